#include "modules/Brenik08a/SheetPrint.h"

#include "modules/Brenik08a/Benefit.h"
#include "platform/codepage.h"

namespace brenik08 {

using brenik::TRtfCellSet;
using brenik::TRtfChars;
using brenik::TSheetRtf;

void SheetPanelOf(const TPanel& panel, TSheet08& s) {
  for (std::size_t k = 0; k < panel.Rows.size(); ++k) {
    const TPanelRow& r = panel.Rows[k];
    s.Month[k] = r.Label + " - " + r.Min;
    s.Days[k] = std::string("Факт.="_cp) + r.F + std::string(" / Бол.="_cp) + r.Ot;
    s.Sum[k] = r.S;
  }
  s.Total = panel.Total;
}

void BenefitSheetWrite(TQzFile& file, const brenik::TSheetPrint& v, const brenik::TSheetLeft& left,
                       const TSheet08& own) {
  TSheetRtf r(file);
  brenik::SheetTop(r, v, left);
  auto month = [&](std::size_t i) { r.LeftBlock(left.ButtonK[i], left.Edit[i], left.EditT[i]); };
  // a value of the special regime's calculation, none for another reason
  auto special = [&](const std::string& value) { return own.Special ? &value : nullptr; };

  // row 4: the fund's accrual
  const std::string fund = v.EditC_Fss + " " + v.EditNch_Fss;
  month(3);
  r.RightBlock(&fund, &v.EditD_Fss, &v.EditSym_Fss);
  r.CellPara(brenik::TRtfAlign::Left);
  r.Piece("{\\rtlch\\fcs1 \\af1\\afs20 \\ltrch\\fcs0 \\row \\ltrrow}");

  // row 5: the special regime's accrual; rows 6 and 7 empty
  const std::string regime = own.EditC_SN + " " + own.EditNch_SN;
  month(4);
  r.RightBlock(&regime, &own.EditD_SN, &own.EditSym_SN);
  r.RowEnd(TRtfChars::Text10, 5, TRtfCellSet::S2);
  month(5);
  r.RightBlock(nullptr, nullptr, nullptr);
  r.RowEnd(TRtfChars::Text10, 6, TRtfCellSet::S2);

  // rows 7 to 11: an empty row, "Расчет", an empty row, month lines 1 and 2
  const std::string calculation("Расчет"_cp);
  const std::string* cells[5][3] = {{nullptr, nullptr, nullptr},
                                    {nullptr, special(calculation), nullptr},
                                    {nullptr, nullptr, nullptr},
                                    {special(own.Month[0]), special(own.Days[0]), special(own.Sum[0])},
                                    {special(own.Month[1]), special(own.Days[1]), special(own.Sum[1])}};
  for (int i = 0; i < 5; ++i) {
    month(6 + std::size_t(i));
    r.RightBlock(cells[i][0], cells[i][1], cells[i][2]);
    r.RowEnd(TRtfChars::Text10, 7 + i, TRtfCellSet::S2);
  }

  // row 12: month line 3
  r.RowDefinition(12, TRtfCellSet::S2);
  month(11);
  r.RightBlock(special(own.Month[2]), special(own.Days[2]), special(own.Sum[2]));
  r.RowEnd(TRtfChars::Text10, 12, TRtfCellSet::S2);

  // the last row: the earnings' total and the month total
  brenik::TSheetPrint last = v;
  last.EditItR = own.Special ? own.Total : std::string();
  brenik::SheetEnd(r, last, nullptr, nullptr, false, left.TotalDays);
}

}  // namespace brenik08
