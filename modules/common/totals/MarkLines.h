#pragma once
// What the document modules (sick leave, average earnings) tell about the
// lines of their mark: a line the deletion took, as their logs write it,
// and the message of a failed write into the totals file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/totals/Totals.h"

namespace soval {

// ТНМ="…" ФИО="…" НУК="…" НАЧ="…" СУМ="…" КВЕД="…" then " удалено" or
// " НЕ удалено!".
std::string TotalsDeletedText(const TTotalsDeleted& l);
// A line just appended under `key`, as its log shows it with the values the
// line holds: К="…" НУК=" " НАЧ="…" СУМ="…".
std::string TotalsAppendedText(std::string_view key, std::string_view nach, std::string_view sum);

// A document's line as the sick-leave, average-earnings and vacation
// modules write it.
struct TDocumentLine {
  std::string Kod, Tnm, Nach, Naz, Sum, Deb, Krd, Kved, Otd, Fio;
  bool HasPrm = true;  // false: no ПРМ at all
  std::string Prm;
};
// Its fields for TotalsKeyedAppend, in the documents' order: КОД ТНМ НУК
// НАЧ НАЗ СУМ ДЕБ КРД ССКД КСКД СВЫЧ КВЫЧ КВЕД ОТД КЗР ФИО, then ПРМ; НУК,
// the exemption and deduction fields and КЗР empty.
std::vector<TTotalsField> TotalsDocumentFields(const TDocumentLine& l);

// The mark's lines of the persons deleted, logged at level 0 as the
// document modules' saves write it: "Удаление по КВЕД=\"<mark>\"...", a
// line "- КОД=\"…\" " + TotalsDeletedText per line taken, then
// "Удаление по КВЕД=\"<mark>\" завершено". False as TotalsDeleteByMark.
bool TotalsMarkDelete(TMainUse& totals, const std::string& mark, const std::vector<std::string>& persons,
                      int* deleted = nullptr);

// A document's lines written anew, as the average-earnings and vacation
// modules log it: "БД=\"<file>\""; a missing file: false; the mark's lines
// of the person and of the person as opened (when another) deleted, false
// with nothing appended when one stays (it would be paid twice beside the
// new ones); then "Запись по KKarsen=\"<kod>\" КВЕД=\"<mark>\"..." and the
// same with "=True" or "=False" around append, which writes the lines and
// answers whether every append succeeded.
bool TotalsMarkRewrite(const std::string& fileName, const std::string& mark, const std::string& kod,
                       const std::string& kodOpened, const std::function<bool(TMainUse&)>& append);

// The card module raised for a document's lines: not loaded, its
// missing-module message and false; refusing to rise, false; otherwise
// write(cards) between its Alarm and Retreat.
template <class TCards, class Write>
bool TotalsWithCards(TCards* cards, Write&& write) {
  if (cards == nullptr || cards->Unloaded()) {
    if (cards) cards->MissingMessage();
    return false;
  }
  if (cards->Alarm() == 0) return false;
  const bool ok = write(*cards);
  cards->Retreat();
  return ok;
}

// A document's lines removed before it is deleted: "БД=\"<file>\"" logged,
// then TotalsMarkDelete of the one person. A month without a totals file
// has no lines: true. False, with TotalsFailureMessage, when the file is
// there but does not open or a line could not be deleted.
bool TotalsMarkRemove(const std::string& fileName, const std::string& mark, const std::string& kod);
// The same for a document whose mark no other document writes: false too,
// told the same way, when it took no line while lines of its mark stay (the
// record no longer names the person they are paid to, as a damaged one).
bool TotalsMarkRemoveOwn(const std::string& fileName, const std::string& mark, const std::string& kod);

// "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"
// ("Внимание!", "Продолжить").
void TotalsFailureMessage();

// A line whose КОД and ТНМ are both blank: nobody can tell whose it is, so
// the monthly calculation stops at it, and so do the readers that count a
// person's lines.
bool TotalsLineWithoutPerson(std::string_view kod, std::string_view tnm);
// The monthly calculation's message of such a line ("Внимание!",
// "Отменить"), with the file when given.
void TotalsNoPersonMessage(const std::string& file = {});

}  // namespace soval
