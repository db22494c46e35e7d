/*
 * Turns the card's calculation into a printable RTF sheet and starts the viewer on it. SheetValues
 * copies the texts out of the model, SheetDocument lays them out row by row, and SheetPrint joins
 * the check, the writing and the start. The document is built from the copied values alone, so it
 * needs no access to the card.
 */
#include "modules/Brenik16a/SheetPrint.h"

#include <optional>
#include <vector>

#include "library/base/QzFile.h"
#include "library/system/QzExec.h"
#include "modules/Brenik16a/Benefit.h"
#include "modules/Brenik16a/HeadVar.h"
#include "modules/common/QzPrint.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace brenik16 {

using brenik::TRtfAlign;
using brenik::TRtfCellSet;
using brenik::TRtfChars;
using brenik::TSheetRtf;

// The model holds the reason as an item number, which is why its text has to come from the caller.
brenik::TSheetPrint SheetValues(const TBenefitModel& m, std::string_view reason) {
  brenik::TSheetPrint v;
  v.EditTn = m.EditTn;
  v.EditFio = m.EditFio;
  v.EditSt = m.EditSt;
  v.EditFn = m.EditFn;
  v.EditPr = m.EditPr;
  v.ComboBox1 = std::string(reason);
  v.EditSped = m.EditSped;
  v.ButtonK = {m.ButtonK1, m.ButtonK2, m.ButtonK3, m.ButtonK4};
  v.Edit = {m.Edit1, m.Edit2, m.Edit3, m.Edit4};
  v.EditT1 = m.EditT1;
  v.Label20 = m.Label20;
  v.EditC_Or = m.EditC_Or;
  v.EditNch_Or = m.EditNch_Or;
  v.EditD_Or = m.EditD_Or;
  v.EditSym_Or = m.EditSym_Or;
  v.EditD_Fss = m.EditD_Fss;
  v.EditSym_Fss = m.EditSym_Fss;
  v.EditItN = m.EditItN;
  v.EditItR = m.EditItR;
  return v;
}

void SheetDocument(TQzFile& file, const brenik::TSheetPrint& v) {
  TSheetRtf r(file);
  brenik::SheetTop(r, v);
  const std::string fund("За счет ФСС"_cp), blank = " ", empty;
  // Each row is defined, filled left and then right, and ended with the same number and cell set.
  // Index 3 is the fourth year, since the arrays count from 0.
  r.RowDefinition(4, TRtfCellSet::S2);
  r.LeftBlock(v.ButtonK[3], v.Edit[3]);
  r.RightBlock(&fund, &v.EditD_Fss, &v.EditSym_Fss, true);
  r.RowEnd(TRtfChars::Text10, 4, TRtfCellSet::S2);

  // row 5: the total accrued; rows 6 to 11 empty
  r.RowDefinition(5, TRtfCellSet::S2);
  r.LeftBlock("", "");
  r.RightBlock(&blank, &empty, &v.EditItN);
  r.RowEnd(TRtfChars::Text10, 5, TRtfCellSet::S2);
  for (int row = 6; row <= 11; ++row) {
    r.RowDefinition(row, TRtfCellSet::S2);
    r.LeftBlock("", "");
    r.RightBlock(&empty, &empty, &empty);
    r.RowEnd(TRtfChars::Text10, row, TRtfCellSet::S2);
  }

  // row 12: the total withheld, no sum
  const std::string withheld("Итого удержано"_cp), paid("Итого на руки"_cp);
  r.RowDefinition(12, TRtfCellSet::S2);
  r.LeftBlock("", "");
  r.RightBlock(&withheld, &empty, &empty, true);
  r.RowEnd(TRtfChars::Text10, 12, TRtfCellSet::S2);

  brenik::SheetEnd(r, v, &paid, &empty, true);
}

bool SheetPrint(const TBrenikItem& clone, const brenik::TSheetPrint& values, const std::function<bool()>& checkCard) {
  // An empty function means there is no check to pass, and the printing goes on.
  if (checkCard && !checkCard()) return false;
  const std::string name = brenik::SheetFileName(clone.PathData, clone.Year, clone.Month);
  if (!QzDocumentWrite(name, [&](TQzFile& f) { brenik16::SheetDocument(f, values); })) {
    QzDocumentFailure(name, std::string("\rОшибка создания файла:\r"_cp) + name + "\r");
    return false;
  }
  // the viewer is a program of this system: the path as the system spells it
  const std::optional<std::string> native = plat::NativePath(name);
  // The path travels as one list entry, so spaces in it do not split it; without a native spelling
  // the suite's own name is passed. The result tells that the sheet was written, not that the
  // viewer started.
  ExecCommand(clone.PrnApp, std::vector<std::string>{native ? plat::Utf8ToCp1251(*native) : name}, true);
  return true;
}

}  // namespace brenik16
