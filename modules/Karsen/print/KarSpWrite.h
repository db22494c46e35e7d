#pragma once
// The card certificate's body (form 0504417), between the landscape header
// and footer: page 1 with the heading and the empty tables for hand entries,
// pages 2 and 3 with the months' values, page 4 with the place for the pay
// slips. Fixed texts as hexadecimal escapes, the card's texts and the values
// raw after RtfEscape. Write errors stay in the file's error state.
#include <functional>
#include <string>

#include "modules/Karsen/print/KarSpFigures.h"

class TQzFile;

namespace karsen {

// What the certificate shows of the card, as the card editor holds it.
struct TKarSpCard {
  std::string Key, TabNumber, Name, Department;
};

// codeName gives the code book's name of a code; asked for each accrual and
// deduction row on each of the two value pages.
void KarSpWrite(TQzFile& f, const TKarSpCard& card, const TKarSpCollect& figures,
                const std::function<std::string(const std::string& code)>& codeName);

}  // namespace karsen
