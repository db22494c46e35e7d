#include "modules/Madrel12a/Lines.h"

#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/file.h"

namespace madrel {

namespace {

// The body of SovalUpdate between the card module's Alarm and Retreat:
// line 1 always, lines 2..5 while their sum is filled.
bool LinesWrite(TMadrelItem& c, const TCalcModel& m, TDllKarsen08a& karsen, const std::string& mark,
                const std::string& kod) {
  using namespace soval;
  return TotalsMarkRewrite(soval::TotalsMonthFile(c), mark, kod, StrTrim(m.KodOpened), [&](soval::TMainUse& totals) {
    for (int n = 1; n <= 5; ++n) {
      const TAccrualRow& a = m.Accruals[n - 1];
      if (n > 1 && StrTrim(a.EditSym).empty()) continue;
      std::string deb, krd;
      karsen.FindDebKred_K_NU(kod, StrTrim(a.EditC), deb, krd);
      if (!TotalsKeyedAppend(totals, mark + "_" + std::to_string(n),
                             TotalsDocumentFields({kod, m.EditTn, a.EditC, a.EditNch, a.EditSym, deb, krd, mark, m.Otd,
                                                   m.EditFio, true, a.EditD})))
        return false;
    }
    return true;
  });
}

}  // namespace

std::string CalcMark(std::string_view key) { return S("Д2_"_cp) + S(key); }

bool SovalUpdate(TMadrelItem& c, const TCalcModel& m) {
  const std::string key = StrTrim(m.LabelCod), kod = StrTrim(m.Kod);
  const std::string head = S("SovalUpdateД2: KKarsen=\""_cp) + kod + S("\" ТН=\""_cp) + m.EditTn + S("\" ФИО=\""_cp) +
                           m.EditFio + "\"";
  LogWrite(0, head + "...");
  // no person or no key yet: nothing to write
  const bool result = (kod.empty() || key.empty()) || soval::TotalsWithCards(c.Karsen(), [&](TDllKarsen08a& karsen) {
                        return LinesWrite(c, m, karsen, CalcMark(key), kod);
                      });
  LogWrite(0, head + S(" завершено"_cp));
  return result;
}

bool SovalRemove(TMadrelItem& c, std::string_view key, std::string_view kod) {
  return soval::TotalsMarkRemove(soval::TotalsMonthFile(c), CalcMark(StrTrim(key)), StrTrim(kod));
}

}  // namespace madrel
