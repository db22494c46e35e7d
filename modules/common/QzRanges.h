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
// characters before the first "," form it. A "-" in them ends a range's
// start; a start written in digits ("0" too) makes a range, any other start
// none ("x-3" gives 3). A range gives its start and stays in the list as the
// rest of it ("1-3,7," gives 1 and leaves "2-3,7,"; the start alone when the
// end lies below it), so a long range costs nothing until it is read. The
// numbers keep the width of a start with leading zeros ("01-03" gives 01,
// 02, 03). The item and its "," leave the list; empty once the list is. A
// list without its closing "," is given one.
std::string NumberListNext(std::string& list);
