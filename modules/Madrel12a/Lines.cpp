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

std::string S(std::string_view t) { return std::string(t); }

// The body of SovalUpdate between the card module's Alarm and Retreat.
bool LinesWrite(TMadrelItem& c, const TCalcModel& m, TDllKarsen08a& karsen, const std::string& mark,
                const std::string& kod) {
  using namespace soval;
  soval::TMainUse totals;
  totals.SetFileName(TotalsFileOf(c));
  LogWrite(0, S("БД=\""_cp) + totals.FileName + "\"");
  if (!plat::FileExists(totals.FileName)) return false;
  std::vector<std::string> persons = {kod};
  const std::string opened = StrTrim(m.KodOpened);
  if (!opened.empty() && opened != kod) persons.push_back(opened);
  // a line left undeleted would be paid twice beside the new ones
  if (!TotalsMarkDelete(totals, mark, persons)) return false;
  const std::string head = S("Запись по KKarsen=\""_cp) + kod + S("\" КВЕД=\""_cp) + mark + "\"";
  LogWrite(0, head + "...");
  bool ok = true;
  for (int n = 1; n <= 5; ++n) {
    const TAccrualRow& a = m.Accruals[n - 1];
    if (n > 1 && StrTrim(a.EditSym).empty()) continue;
    std::string deb, krd;
    karsen.FindDebKred_K_NU(kod, StrTrim(a.EditC), deb, krd);
    const std::vector<TTotalsField> fields =
        TotalsDocumentFields({kod, m.EditTn, a.EditC, a.EditNch, a.EditSym, deb, krd, mark, m.Otd, m.EditFio, true, a.EditD});
    ok = TotalsKeyedAppend(totals, mark + "_" + std::to_string(n), fields);
    if (!ok) break;
  }
  LogWrite(0, head + "=" + (ok ? "True" : "False"));
  return ok;
}

}  // namespace

std::string CalcMark(std::string_view key) { return S("Д2_"_cp) + S(key); }


bool SovalUpdate(TMadrelItem& c, const TCalcModel& m) {
  const std::string key = StrTrim(m.LabelCod), kod = StrTrim(m.Kod);
  const std::string head = S("SovalUpdateД2: KKarsen=\""_cp) + kod + S("\" ТН=\""_cp) + m.EditTn +
                           S("\" ФИО=\""_cp) + m.EditFio + "\"";
  LogWrite(0, head + "...");
  bool result = true;
  TDllKarsen08a* karsen = c.Karsen();
  if (kod.empty() || key.empty()) {
  } else if (karsen == nullptr || karsen->Unloaded()) {
    if (karsen) karsen->MissingMessage();
    result = false;
  } else if (karsen->Alarm() == 0) {
    result = false;
  } else {
    result = LinesWrite(c, m, *karsen, CalcMark(key), kod);
    karsen->Retreat();
  }
  LogWrite(0, head + S(" завершено"_cp));
  return result;
}

bool SovalRemove(TMadrelItem& c, std::string_view key, std::string_view kod) {
  return soval::TotalsMarkRemove(TotalsFileOf(c), CalcMark(StrTrim(key)), StrTrim(kod));
}

}  // namespace madrel
