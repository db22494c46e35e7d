/*
 * Replaces and removes the totals lines that carry one document's mark, logging the steps.
 * TotalsMarkRewrite, TotalsMarkRemove and TotalsMarkRemoveOwn each point a local TMainUse at the
 * file, check that it exists and go through TotalsMarkDelete, which puts log lines around
 * TotalsDeleteByMark. A rewrite calls the caller's append only after the deletion succeeded. The
 * two removals show TotalsFailureMessage themselves, while a rewrite just returns false and leaves
 * telling the user to its caller.
 */
#include "modules/common/totals/MarkLines.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace soval {

namespace {
std::string Q(std::string_view code, std::string_view value) { return S(code) + "=\"" + S(value) + "\""; }
}  // namespace

std::string TotalsDeletedText(const TTotalsDeleted& l) {
  return Q(kTnm, l.Tnm) + " " + Q(kFio, l.Fio) + " " + Q(kNuk, l.Nuk) + " " + Q(kNach, l.Nach) + " " + Q(kSum, l.Sum) +
         " " + Q(kKved, l.Kved) + (l.Deleted ? S(" удалено"_cp) : S(" НЕ удалено!"_cp));
}

// Values pass through TotalsStored so that the log agrees with what TotalsKeyedAppend puts into
// the file: an empty nach shows as НАЧ=" ", not НАЧ="".
std::string TotalsAppendedText(std::string_view key, std::string_view nach, std::string_view sum) {
  return Q(kQzFieldCode, key) + " " + Q(kNuk, TotalsStored("")) + " " + Q(kNach, TotalsStored(nach)) + " " +
         Q(kSum, TotalsStored(sum));
}

std::vector<TTotalsField> TotalsDocumentFields(const TDocumentLine& l) {
  std::vector<TTotalsField> fields = {{kKod, l.Kod},   {kTnm, l.Tnm}, {kNuk, ""},    {kNach, l.Nach},
                                      {kNaz, l.Naz},   {kSum, l.Sum}, {kDeb, l.Deb}, {kKrd, l.Krd},
                                      {kSskd, ""},     {kKskd, ""},   {kSvych, ""},  {kKvych, ""},
                                      {kKved, l.Kved}, {kOtd, l.Otd}, {kKzr, ""},    {kFio, l.Fio}};
  // Without HasPrm the field is absent from the line; with it, an empty Prm is still written, as
  // one blank.
  if (l.HasPrm) fields.emplace_back(kPrm, l.Prm);
  return fields;
}

bool TotalsMarkDelete(TMainUse& totals, const std::string& mark, const std::vector<std::string>& persons,
                      int* deleted) {
  LogWrite(0, S("Удаление по КВЕД=\""_cp) + mark + "\"...");
  int taken = 0;
  const bool ok = TotalsDeleteByMark(totals, mark, persons, taken, [](const TTotalsDeleted& l) {
    LogWrite(0, "- " + Q(kKod, l.Kod) + " " + TotalsDeletedText(l));
  });
  LogWrite(0, S("Удаление по КВЕД=\""_cp) + mark + S("\" завершено"_cp));
  // Set on failure too, when it counts the lines deleted before the one that failed.
  if (deleted) *deleted = taken;
  return ok;
}

bool TotalsMarkRewrite(const std::string& fileName, const std::string& mark, const std::string& kod,
                       const std::string& kodOpened, const std::function<bool(TMainUse&)>& append) {
  TMainUse totals;
  totals.SetFileName(fileName);
  LogWrite(0, S("БД=\""_cp) + totals.FileName + "\"");
  if (!plat::FileExists(totals.FileName)) return false;
  std::vector<std::string> persons = {kod};
  // An empty kodOpened must stay out of the set, because there it would match the lines of this
  // mark whose КОД is blank.
  if (!kodOpened.empty() && kodOpened != kod) persons.push_back(kodOpened);
  if (!TotalsMarkDelete(totals, mark, persons)) return false;
  const std::string head = S("Запись по KKarsen=\""_cp) + kod + S("\" КВЕД=\""_cp) + mark + "\"";
  LogWrite(0, head + "...");
  // The deletion has closed its own base by now, so append can open the file. If append fails, the
  // old lines are not put back here; only an open TTotalsSave can restore them.
  const bool ok = append(totals);
  LogWrite(0, head + "=" + (ok ? "True" : "False"));
  return ok;
}

bool TotalsMarkRemove(const std::string& fileName, const std::string& mark, const std::string& kod) {
  TMainUse totals;
  totals.SetFileName(fileName);
  LogWrite(0, S("БД=\""_cp) + totals.FileName + "\"");
  if (!plat::FileExists(totals.FileName)) return true;
  const bool ok = TotalsMarkDelete(totals, mark, {kod});
  if (!ok) TotalsFailureMessage();
  return ok;
}

bool TotalsLineWithoutPerson(std::string_view kod, std::string_view tnm) {
  return StrTrim(kod).empty() && StrTrim(tnm).empty();
}

void TotalsNoPersonMessage(const std::string& file) {
  MsgTextCancel("Внимание!"_cp,
                S("\rВ итоговом файле есть запись, у которой\rне указан код и табельный номер!\r"_cp) +
                    (file.empty() ? std::string() : "\r\"" + file + "\"\r") +
                    S("\rСООБЩИТЕ об этой ошибке обслуживающему \rперсоналу или поставщику программы!\r"_cp),
                "Отменить"_cp);
}

bool TotalsMarkRemoveOwn(const std::string& fileName, const std::string& mark, const std::string& kod) {
  TMainUse totals;
  totals.SetFileName(fileName);
  LogWrite(0, S("БД=\""_cp) + totals.FileName + "\"");
  if (!plat::FileExists(totals.FileName)) return true;
  int deleted = 0;
  bool ok = TotalsMarkDelete(totals, mark, {kod}, &deleted);
  // Zero deletions may mean that the document had no lines or that its lines stand under another
  // КОД, so the file is walked again by mark alone.
  if (ok && deleted == 0) {
    // lines of the mark that the record's person does not own
    TQzBase b;
    b.Assign(totals.FileName);
    const std::string field = std::string(kKved) + '\0';
    if (b.BaseOpen()) {
      for (bool more = b.RecordGo(totals.HeaderCount) && b.RecordNext(); ok && more; more = b.RecordNext()) {
        // The first readable line with this mark turns ok false and ends the walk. An unreadable
        // record proves nothing either way, so its error is cleared and the walk goes on.
        if (b.RecordReadSome(field, true)) ok = StrTrim(b.FieldGet(kKved, "")) != StrTrim(mark);
        else b.Error.Clear();
      }
      b.Error.Clear();
      b.BaseClose();
    }
  }
  if (!ok) TotalsFailureMessage();
  return ok;
}

void TotalsFailureMessage() {
  MsgTextOK("Внимание!"_cp, "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp,
            "Продолжить"_cp);
}

}  // namespace soval
