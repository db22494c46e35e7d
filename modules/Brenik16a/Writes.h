#pragma once
// What a 2016 sick-leave sheet leaves in other subsystems' files, as
// operations on its card's model: its lines in the working month's totals
// file (written after every save, removed before the sheet is deleted) and
// its period in the personnel file (ButtonBestor).
#include <string>
#include <string_view>

#include "modules/Brenik16a/HeadVar.h"
#include "modules/Brenik16a/Sheet.h"

namespace brenik16 {

// "БЛ_" + key.
std::string SheetMark(std::string_view key);

// The sheet's lines written anew: "_1" the employer's benefit while its sum
// is filled (ПРМ its days), "_2" the tax while it is a number other than 0
// (no ПРМ), with the card module's accounts. True when there was nothing to
// write or everything was written; false (nothing appended) when the card
// module is missing or refuses, the file does not open or a line of the
// sheet could not be deleted.
bool SovalUpdate(TBrenikItem& c, const TSheetModel& m);

// The lines of a sheet about to be deleted. False, with the message, when
// the month's totals file is there but does not open or a line could not be
// deleted: the sheet then stays. A month without a totals file is no failure.
bool SovalRemove(TBrenikItem& c, std::string_view key, std::string_view kod);

// ButtonBestor: the period written into the personnel file while it is not,
// taken out while it is; the cancel button is disabled either way, since the
// file is changed at once and the sheet must keep the mode.
void BestorCommand(TBrenikItem& c, TSheetModel& m);

}  // namespace brenik16
