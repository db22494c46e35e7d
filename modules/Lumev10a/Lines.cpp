/*
 * Turns a calculation into lines of the month's totals file and takes them out again. SovalUpdate
 * gets the card module, LinesOf lays the model out as numbered lines, and LinesWrite replaces what
 * stands under the calculation's mark. SovalRemove finds the lines by the same mark, so both must
 * build it through CalcMark from the trimmed key.
 */
#include "modules/Lumev10a/Lines.h"

#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/file.h"

namespace lumev10 {

namespace {

// The nine lines of the Data model: n, code, name, amount, note; written
// when `wanted`.
struct TLine {
  int N;
  std::string Code, Name, Sum;
  bool HasPrm;
  std::string Prm;
  bool Wanted;
};

// Pay and deduction amounts are tested for blank text but the tax for its value, so a pay line
// holding "0" is written while a tax of "0" is not.
std::vector<TLine> LinesOf(const TCalcModel& m) {
  std::vector<TLine> out;
  for (int i = 1; i <= 5; ++i) {
    const TPayLine& l = m.Lines[i - 1];
    out.push_back({i, l.EditC, l.EditNch, l.EditSym, true, l.EditD, i == 1 || !StrTrim(l.EditSym).empty()});
  }
  out.push_back({6, m.EditKNDFL, m.EditNNDFL, m.EditSNDFL, false, "", NumStrIsNonZero(m.EditSNDFL)});
  for (int j = 1; j <= 3; ++j) {
    const TDeductionRow& d = m.Deductions[j - 1];
    out.push_back({6 + j, d.EditU, d.EditNud, d.EditUS, true, d.EditKodF, !StrTrim(d.EditUS).empty()});
  }
  return out;
}

// The body of SovalUpdate between the card module's Alarm and Retreat.
bool LinesWrite(TLumevItem& c, const TCalcModel& m, TDllKarsen08a& karsen, const std::string& mark) {
  using namespace soval;
  const std::string& kod = m.KKarsen;
  return TotalsMarkRewrite(
      soval::TotalsMonthFile(c), mark, kod, StrTrim(m.KKarsenOpened), [&](soval::TMainUse& totals) {
        for (const TLine& l : LinesOf(m)) {
          if (!l.Wanted) continue;
          std::string deb, krd;
          karsen.FindDebKred_K_NU(kod, StrTrim(l.Code), deb, krd);
          const std::string key = mark + "_" + std::to_string(l.N);
          // The first append that fails ends the loop, with the lines before it already appended.
          if (!TotalsKeyedAppend(totals, key,
                                 TotalsDocumentFields({kod, m.EditTn, l.Code, l.Name, l.Sum, deb, krd, mark, m.KParvis,
                                                       m.EditFio, l.HasPrm, l.Prm})))
            return false;
          if (l.N == 6) LogWrite(0, "  " + TotalsAppendedText(key, l.Code, l.Sum));
        }
        return true;
      });
}

}  // namespace

// Key 15 gives "ОТ_15", to which LinesWrite adds the line number: the tax goes under "ОТ_15_6".
std::string CalcMark(std::string_view key) { return S("ОТ_"_cp) + S(key); }

// The closing log line is written on failure too; only the return value tells the outcome.
bool SovalUpdate(TLumevItem& c, const TCalcModel& m) {
  const std::string tail = S("KKarsen=\""_cp) + m.KKarsen + S("\" ТН=\""_cp) + m.EditTn + S("\" ФИО=\""_cp) +
                           m.EditFio + "\"";
  LogWrite(0, S("SovalUpdateОтпуск: "_cp) + tail + "...");
  // no person or no key yet: nothing to write
  const bool result = (StrTrim(m.KKarsen).empty() || StrTrim(m.LabelCod).empty()) ||
                      soval::TotalsWithCards(c.Karsen(), [&](TDllKarsen08a& karsen) {
                        return LinesWrite(c, m, karsen, CalcMark(StrTrim(m.LabelCod)));
                      });
  LogWrite(0, S("SovalUpdate: "_cp) + tail + S(" завершено"_cp));
  return result;
}

bool SovalRemove(TLumevItem& c, std::string_view key, std::string_view kod) {
  // no other document writes "ОТ_": a line of the mark left behind is this one's
  return soval::TotalsMarkRemoveOwn(soval::TotalsMonthFile(c), CalcMark(StrTrim(key)), StrTrim(kod));
}

}  // namespace lumev10
