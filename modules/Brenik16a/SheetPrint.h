#pragma once
// The benefit calculation sheet of the 2016 card: the family's sheet with
// this build's lower rows (the fund's accrual under its fixed name, the
// total accrued, the withheld and paid totals), written anew as
// Brenik<YY><MM>.rtf in the data folder and handed to the viewer program.
#include <functional>
#include <string>
#include <string_view>

#include "modules/Brenik/SheetRtf.h"

class TQzFile;

namespace brenik16 {

struct TBrenikItem;
class TBenefitModel;

// The sheet's values as the card shows them; `reason` is the text of the
// card's reason list.
brenik::TSheetPrint SheetValues(const TBenefitModel& card, std::string_view reason);

// The whole document into a file open for writing.
void SheetDocument(TQzFile& file, const brenik::TSheetPrint& values);

// "Доку&мент": nothing when `checkCard` fails; otherwise the month's sheet
// written anew (the failure message and no viewer when a file step fails)
// and started with the clone's viewer program, the document its one
// argument. True when the sheet was written.
bool SheetPrint(const TBrenikItem& clone, const brenik::TSheetPrint& values, const std::function<bool()>& checkCard);

}  // namespace brenik16
