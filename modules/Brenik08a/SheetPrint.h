#pragma once
// The benefit sheet of the 2008 build: the older builds' sheet (the twelve
// months and their days on the left) with its own right block: the three
// accruals (the employer's, the fund's, the special regime's) and, for the
// special-regime reason only, "Расчет" and the minimum-wage panel's three
// month lines and their total. Every cell is written whatever the reason,
// so the table keeps fourteen rows of eight cells. No tax, withholdings or
// sum to hand.
#include <array>
#include <string>

#include "modules/Brenik/SheetRtf.h"

class TQzFile;

namespace brenik08 {

struct TPanel;

// What the right block takes beyond the older builds' sheet.
struct TSheet08 {
  std::string EditC_SN, EditNch_SN, EditD_SN, EditSym_SN;
  bool Special = false;  // the sixth reason is chosen
  // Month line k: "<label> - <minimum wage>", "Факт.=<days> / Бол.=<sick days>", the sum.
  std::array<std::string, 3> Month, Days, Sum;
  std::string Total;
};

// The panel's texts as the sheet prints them.
void SheetPanelOf(const TPanel& panel, TSheet08& s);

void BenefitSheetWrite(TQzFile& file, const brenik::TSheetPrint& values, const brenik::TSheetLeft& months,
                       const TSheet08& own);

}  // namespace brenik08
