#pragma once
// What a sick-leave sheet leaves in other subsystems' files, as operations
// on its model: its lines in the month's totals file (written after every
// save, removed before the sheet is deleted), its period in the personnel
// file (ButtonBestor) and the monthly child-care allowance in the employee
// card (BitBtnSave). Every file is the clone's year and month as it stands
// when the command runs.
#include <string>
#include <string_view>

#include "modules/Brenik11a/Sheet.h"

namespace brenik {

struct TBrenikItem;

// The mark of the sheet's lines: "БС_" + key in working years after 2018,
// "БЛ_" + key before.
std::string SheetMark(int year, std::string_view key);

// The sheet's lines written anew: the person's lines of the mark (the person
// as opened and as saved) deleted, then one line per filled sum. True when
// every line was written or there was nothing to write; false (nothing
// appended) when the card module is missing or refuses, the file does not
// open or a line could not be deleted.
bool SovalUpdate(TBrenikItem& c, const TSheetModel& m);

// The lines of a sheet about to be deleted. False, with the message, when
// the month's totals file is there but does not open or a line could not be
// deleted: the sheet then stays. A month without a totals file is no
// failure.
bool SovalRemove(TBrenikItem& c, std::string_view key, std::string_view kod);

// ButtonBestor: writes the period into the personnel file while it is not
// written, takes it out while it is; the cancel button is disabled either way.
void BestorCommand(TBrenikItem& c, TSheetModel& m);

// BitBtnSave: the allowance's accrual and parameter rows written into the
// person's employee card, or taken out again; the cancel button is disabled
// at once.
void CardCommand(TBrenikItem& c, TSheetModel& m);

}  // namespace brenik
