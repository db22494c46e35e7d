#pragma once
// Lists of personnel numbers as the card module writes them ("1-3,5,10-11")
// and as users type them: membership of a number, and taking the numbers off
// a list one by one. A range holds numbers of its own width only: "002" lies
// inside "001-003", "2" does not (leading zeros make another number).

#include <string>
#include <string_view>

// The trimmed number is one of the list's items or lies within one of its
// ranges (same length, between the bounds as texts).
bool NumberInRanges(std::string_view number, std::string_view ranges);

// Takes the next item off a list whose items end with "," ("1-3,7,"): the
// characters before the first "," form it; a "-" in them ends a range's
// start, and a range whose start is a number above 0 is first written out in
// the list as its numbers from the start to the end (the start alone when
// the end lies below it), each as wide as a start of digits, zero-padded
// ("001-003" gives 001, 002, 003); a start of 0 or no number means no range
// ("x-3" gives 3). The item and its "," leave the list; empty once the list
// is. A list without its closing "," is given one.
std::string NumberListNext(std::string& list);
