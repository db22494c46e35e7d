#pragma once
// A saved vacation calculation pays through the working month's totals
// file: its lines "ОТ_<key>_<n>" under the mark "ОТ_<key>" (the pay lines
// 1..5, the tax 6, the deductions 7..9), replaced as a whole on every save
// and removed before the calculation is deleted. Only the calculation's
// person's lines of the mark go (the person as loaded and as saved).
#include <string>
#include <string_view>

#include "modules/Lumev10a/Calc.h"

namespace lumev10 {

struct TLumevItem;

// "ОТ_" + key.
std::string CalcMark(std::string_view key);

// The calculation's lines written anew: line 1 always, lines 2..5 and 7..9
// while their amount is filled, line 6 while the tax is not zero. True
// when written, or when there is no person or no key yet; false (nothing
// appended) when the card module is missing or refuses, the file does not
// open or a line could not be deleted; false when an append fails.
bool SovalUpdate(TLumevItem& c, const TCalcModel& m);

// The lines of a calculation about to be deleted. False, with the message,
// when the month's totals file is there but does not open, a line could
// not be deleted, or none went while lines of its mark stay (a damaged
// record that no longer names its person): the calculation then stays. A
// month without a totals file is no failure.
bool SovalRemove(TLumevItem& c, std::string_view key, std::string_view kod);

}  // namespace lumev10
