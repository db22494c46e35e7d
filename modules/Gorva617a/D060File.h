#pragma once
// The 6-NDFL return (format 5.02, KND 1151099) built from the calculation
// document: its identifier ("NO_NDFL6_" A_K_O_D_G, the file name without
// ".xml") and its lines, one element per line, two blanks per level, in code
// page 1251. The line routines escape the values; nothing is stripped here.

#include <string>
#include <string_view>

class TD060Model;
class TEFFileLines;

// today: YYYYMMDD, used when the document date is no date.
std::string D060FileId(const TD060Model& model, std::string_view today);
// The return's lines appended to out.
void D060FileLines(const TD060Model& model, const std::string& id, TEFFileLines& out);
