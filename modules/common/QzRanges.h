#pragma once
// Membership of a number in a list of ranges as the card module writes them
// ("1-3,5,10-11"). A range holds numbers of its own width only: "002" lies
// inside "001-003", "2" does not (leading zeros make another number).

#include <string_view>

// The trimmed number is one of the list's items or lies within one of its
// ranges (same length, between the bounds as texts).
bool NumberInRanges(std::string_view number, std::string_view ranges);
