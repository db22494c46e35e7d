#pragma once
// A saved benefit of the older builds pays through the working month's
// totals file: its lines "БЛА_<key>_<n>" under the mark "БЛА_<key>" (the
// employer's and the fund's benefit _1 and _2, the income tax on each _6 and _7, the three
// withholdings all _8), replaced as a whole on every save and removed
// before the benefit is deleted. Only the benefit's person's lines of the
// mark go (the person as loaded and as saved). Logged at level 0.
#include <array>
#include <string>
#include <string_view>

#include "modules/Brenik/SheetRtf.h"

class TKarsenCards;
struct TQzHeadVarItem;

namespace brenik {

// The editor's texts the lines are made of, as its controls show them: the
// codes, names, days and sums where its sheet prints them, the
// withholdings' formulas beside.
struct TBenefitLinesForm {
  std::string PersonKey, PersonKeyOpened;  // КОД as saved and as loaded
  std::string LabelCod;                    // the benefit's key К
  std::string KParvis;                     // the department key
  TSheetPrint Shown;
  std::array<std::string, 3> EditKodF;  // the withholdings' formulas 1 to 3
};

// "БЛА_" + key.
std::string BenefitMark(std::string_view key);

// The benefit's lines written anew: each line whose sum is filled, in the
// order _1, _2, _6, _7, _8 × 3, with the accounts of its code in the
// person's card. An employer's sum of "0.00" is cleared on the form first
// and writes no line. True when written, or when there is no person or no
// key yet; false (nothing appended) when the card module is missing (its
// box) or refuses, the file does not open or a line of the mark could not
// be deleted; false when an append fails (the lines before it stay).
bool BenefitLinesUpdate(TKarsenCards* cards, const std::string& totalsFile, TBenefitLinesForm& form);

// The lines of a benefit about to be deleted (its key and person). False,
// with the totals failure message, when the month's totals file is there
// but does not open or a line could not be deleted: the benefit then
// stays. A month without a totals file is no failure.
bool BenefitLinesRemove(const std::string& totalsFile, std::string_view key, std::string_view kod);

}  // namespace brenik
