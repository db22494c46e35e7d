#pragma once
// A month whose totals a calculation run left incomplete: the run failed
// after it had changed lines, and the reserve copy could not be put back.
// A small file of the run's own beside the month's totals file says so
// ("Soval03.QzB": "Soval03._Incomplete"), so that no record file's layout
// changes: the copy's path on its first line, then the key of each person
// whose lines the run took, one a line. The run makes it once its reserve
// copy is taken, before any line changes, and lets it go when it ends whole
// or the file is back as it was: a run killed half-way leaves it too. The
// month's pay slips and statements warn while it is there.
#include <string>
#include <vector>

namespace soval {

struct TTotalsIncomplete {
  std::string Reserve;              // the copy of the last whole month
  std::vector<std::string> People;  // whose lines may be missing
};

// The mark's path for a totals file's path.
std::string TotalsIncompleteMark(const std::string& totalsFile);
// The mark written anew; false when it could not be.
bool TotalsIncompleteSet(const std::string& totalsFile, const TTotalsIncomplete& mark);
// The mark removed; true when none is left.
bool TotalsIncompleteClear(const std::string& totalsFile);
// Whether the month is marked, and what the mark holds (a mark that cannot
// be read still marks the month).
bool TotalsIncomplete(const std::string& totalsFile, TTotalsIncomplete& mark);

// The message of a restore that failed after a failed run: the month's
// totals are incomplete, and where the reserve copy is.
void TotalsNotRestoredMessage(const std::string& reserve);
// The warning of a document made from a marked month ("Продолжить"); true
// when the month was marked and the warning shown.
bool TotalsIncompleteWarn(const std::string& totalsFile);

}  // namespace soval
