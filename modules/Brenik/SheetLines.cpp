/*
 * Replaces one sheet's rows in the month's totals file: rows carrying its mark are deleted first,
 * then the new lines are appended one by one. SheetLinesUpdate checks the input and holds the card
 * module between Alarm and Retreat, since LinesWrite looks up the accounts of each line there. The
 * outcome travels back as a bool, with the steps logged.
 */
#include "modules/Brenik/SheetLines.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/records/QzBase.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"

namespace brenik {

namespace {

std::string Q(std::string_view code, std::string_view value) { return S(code) + "=\"" + S(value) + "\""; }

// The body between the card module's Alarm and Retreat.
bool LinesWrite(const TSheetLines& s, TKarsenCards& cards) {
  using namespace soval;
  soval::TMainUse totals;
  totals.SetFileName(s.File);
  LogWrite(0, S(" БД=\""_cp) + totals.FileName + "\"");
  LogWrite(0, S(" Удаление..."_cp));
  std::vector<std::string> persons = {s.Kod};
  const std::string opened = StrTrim(s.KodOpened);
  // A sheet opened under "12" and saved under "15" gives {"15", "12"}; a blank or unchanged opened
  // code adds no second person.
  if (!opened.empty() && opened != s.Kod) persons.push_back(opened);
  int deleted = 0;
  const bool cleared = TotalsDeleteByMark(totals, s.Mark, persons, deleted, [](const TTotalsDeleted& l) {
    LogWrite(0, "  " + Q(kQzFieldCode, l.K) + " " + Q(kKod, l.Kod) + " " + soval::TotalsDeletedText(l));
  });
  LogWrite(0, S(" Удаление завершено"_cp));
  if (!cleared) return false;
  LogWrite(0, S(" Запись..."_cp));
  bool ok = true;
  for (const TSheetLine& line : s.Lines) {
    const std::string code = StrTrim(line.Code);
    std::string deb, krd;
    cards.FindDebKred_K_NU(s.Kod, code, deb, krd);
    const std::string key = s.Mark + line.Suffix;
    ok = TotalsKeyedAppend(totals, key,
                           TotalsDocumentFields({s.Kod, s.Tn, line.Code, line.Name, line.Sum, deb, krd, s.Mark, s.Otd,
                                                 s.Fio, line.HasPrm, line.Prm}));
    // Lines appended before the failure are not taken back here.
    if (!ok) break;
    LogWrite(0, "  " + TotalsAppendedText(key, line.Code, line.Sum));
  }
  LogWrite(0, S(" Запись="_cp) + (ok ? "True" : "False"));
  return ok;
}

}  // namespace

bool SheetLinesUpdate(TKarsenCards* cards, const TSheetLines& s) {
  const std::string head = S("SovalUpdateБольничный: КВЕД=\""_cp) + s.Mark + "\" KKarsen=\"" + s.Kod +
                           S("\" ТН=\""_cp) + s.Tn + S("\" ФИО=\""_cp) + s.Fio + "\"";
  LogWrite(0, head + "...");
  if (s.Kod.empty() || s.Key.empty()) return true;
  // Stays false when cards is null, not loaded, or Alarm returns 0; Retreat follows a nonzero
  // Alarm alone.
  bool result = false;
  if (cards && cards->Unloaded()) {
    cards->MissingMessage();
  } else if (cards && cards->Alarm() != 0) {
    result = LinesWrite(s, *cards);
    cards->Retreat();
  }
  LogWrite(0, head + S(" завершено"_cp));
  return result;
}

}  // namespace brenik
