#pragma once
// A saved calculation pays its accrual rows through the month's totals file:
// one line per row under the mark "Д2_" + the calculation's key, replaced
// as a whole on every save and removed before the calculation is deleted.
// Only the calculation's person's lines of the mark go (the person as
// loaded and as saved). The file is the clone's working month as it stands
// when the command runs.
#include <string>
#include <string_view>

#include "modules/Madrel12a/Calc.h"

namespace madrel {

struct TMadrelItem;

// "Д2_" + key.
std::string CalcMark(std::string_view key);

// The calculation's lines written anew: line 1 always, lines 2..5 while
// their sum is filled. True when written, or when the card has no person or
// no key yet; false (nothing appended) when the card module is missing or
// refuses, the file does not open or a line could not be deleted.
bool SovalUpdate(TMadrelItem& c, const TCalcModel& m);

// The lines of a calculation about to be deleted. False, with the message,
// when the month's totals file is there but does not open or a line could
// not be deleted: the calculation then stays. A month without a totals file
// is no failure.
bool SovalRemove(TMadrelItem& c, std::string_view key, std::string_view kod);

}  // namespace madrel
