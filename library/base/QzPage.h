#pragma once
// Code-page conversion between 1251 and 866 for files that outside programs
// read in the older DOS code page. The upper half moves block by block: the
// letters А to я land on their 866 codes, the other characters of the upper
// half (Ё, ё, № among them) are exchanged with the rest of the blocks.

#include <string>
#include <string_view>

// c converted from the source page to the target page. Only the pairs
// (target 866, source 1251) and (target 1251, source 866) convert; any other
// pair and every character below 128 stay unchanged.
char CodePageChar(char c, int target, int source);
std::string CodePageStr(std::string_view text, int target, int source);
