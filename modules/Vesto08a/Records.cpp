/*
 * Supplies the captions, nouns and record labels for statement headers, for the salary, bank and
 * payroll lines, and builds the paths of the month's files. Each HeaderFill lets the library fill
 * the record first and then, when n is 1, stores a caption under each field code. The two kinds of
 * totals line share one caption list and add their own few fields to it, while payroll entries
 * carry a separate, longer dictionary. Payroll file names are built from a statement's key, so
 * they pass a name check before a path is made.
 */
#include "modules/Vesto08a/Records.h"

#include <array>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/common/budgets/Budgets.h"
#include "modules/common/totals/Totals.h"

namespace vesto {

using namespace soval;

namespace {

// Position gives the meaning: six singular forms, then six plural, each in the order nominative,
// genitive, dative, accusative, instrumental, prepositional. NounOf picks by wordCase, so equal
// spellings must stay repeated in their places.
constexpr budgets::TNouns kDocumentNouns = {"документ"_cp,   "документа"_cp, "документу"_cp,   "документ"_cp,
                                            "документом"_cp, "документе"_cp, "документы"_cp,   "документов"_cp,
                                            "документам"_cp, "документы"_cp, "документами"_cp, "документах"_cp};
constexpr budgets::TNouns kLineNouns = {"запись"_cp,  "записи"_cp, "записи"_cp,   "запись"_cp,
                                        "записью"_cp, "записи"_cp, "записи"_cp,   "записей"_cp,
                                        "записям"_cp, "записи"_cp, "записями"_cp, "записях"_cp};

// ТНМ " " ФИО: how both kinds of lines name their record.
std::string PersonCode(TQzBase& record) { return record.FieldGet(kTnm, "") + " " + record.FieldGet(kFio, ""); }

}  // namespace

// The library's part runs for every n; the captions are added for n equal to 1 alone.
void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  // The array's size is written out, so it must change together with the list: a surplus pair does
  // not compile, and a shortfall leaves pairs with an empty code that the loop would still pass to
  // FieldSet.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kCaptions = {
      {{kNom, "Номер"_cp},
       {kDvd, "дата"_cp},
       {kNaz, "Название"_cp},
       {kTip, "Тип"_cp},
       {kNchl, "Начсл"_cp},
       {kUdr, "Удер"_cp},
       {kNchnz, "Название НЧ"_cp},
       {kUdnz, "Название УД"_cp},
       {kPln, "Номер платежки"_cp},
       {kPld, "Дата платежки"_cp}}};
  for (const auto& [code, caption] : kCaptions) record.FieldSet(code, caption);
}

std::string TMainUse::Noun(int, int wordCase) { return budgets::NounOf(kDocumentNouns, wordCase); }

// The two spaces are added whatever the fields hold, so with НОМ "12", an empty ДВД and НАЗ
// "Аванс" the result is "12", two spaces, "Аванс".
void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = record.FieldGet(kNom, "") + " " + record.FieldGet(kDvd, "") + " " + record.FieldGet(kNaz, "");
}

namespace {

// КОД .. КЗР with their captions, as both statements' lines describe them.
void LineCaptionsSet(TQzBase& record) {
  // Holds only what both kinds of line caption alike; a change here reaches salary and bank
  // statements together. НАЧ, НАЗ, УДР and ПРМ are left to the callers because the two
  // dictionaries differ there.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kCaptions = {
      {{kKod, "Код человека"_cp},
       {kTnm, "Табельный номер"_cp},
       {kFio, "Фамилия имя"_cp},
       {kSum, "Сумма"_cp},
       {kDeb, "Дебет"_cp},
       {kKrd, "Кредит"_cp},
       {kKved, "Код ведомости"_cp},
       {kOtd, "Отдел"_cp},
       {kKzr, "Куда записываем результат"_cp}}};
  for (const auto& [code, caption] : kCaptions) record.FieldSet(code, caption);
}

}  // namespace

void TVDPAUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  LineCaptionsSet(record);
  record.FieldSet(kNach, "Удержание"_cp);
  record.FieldSet(kNaz, "Удержание"_cp);
}

// Calls the grandparent directly, since going through TVDPAUse would also caption НАЧ and НАЗ.
// Noun and CodeOf are still inherited from TVDPAUse.
void TDPVDUse::HeaderFill(TQzBase& record, int n) {
  // the library's fields without the salary statement's captions
  TQzBUseIt::HeaderFill(record, n);  // NOLINT(bugprone-parent-virtual-call)
  if (n != 1) return;
  LineCaptionsSet(record);
  // the dictionary names УДР, while the lines hold the code in НАЧ
  record.FieldSet(kUdr, "Удержание"_cp);
  record.FieldSet(kPrm, "Лицевой счет"_cp);
}

std::string TVDPAUse::Noun(int, int wordCase) { return budgets::NounOf(kLineNouns, wordCase); }

void TVDPAUse::CodeOf(int, TQzBase& record, std::string& code) { code = PersonCode(record); }

// Captions 35 codes for n equal to 1: 17 from the list and 6 for each of the three deduction rows.
void TPltVUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  static constexpr std::pair<std::string_view, std::string_view> kCaptions[] = {{kKod, "Код человека"_cp},
                                                                                {kTnm, "Табельный номер"_cp},
                                                                                {kFio, "Фамилия имя"_cp},
                                                                                {kOtd, "Отдел"_cp},
                                                                                {kNuk,
                                                                                 "Начисление удержание (K-код)"_cp},
                                                                                {kNach, "Начисление удержание"_cp},
                                                                                {kNaz, "Название ???"_cp},
                                                                                {kSum, "Сумма"_cp},
                                                                                {kDeb, "Дебет"_cp},
                                                                                {kKrd, "Кредит"_cp},
                                                                                {kVvv, "Признак выдачи"_cp},
                                                                                {kUuk, "Удержание (K-код)"_cp},
                                                                                {kUdr, "Удержание"_cp},
                                                                                {kUkn, "Удержание название"_cp},
                                                                                {kUsm, "Сумма"_cp},
                                                                                {kUdeb, "Дебет"_cp},
                                                                                {kUkrd, "Кредит"_cp}};
  for (const auto& [code, caption] : kCaptions) record.FieldSet(code, caption);
  // All three rows get the same six captions, so only the field codes tell them apart: the first
  // row fills ПНУК, УПН, ПНН, ПНС, ПНД and ПНК. A row added to kPltVRows is captioned here without
  // further change.
  for (const TPltVRow& row : kPltVRows) {
    record.FieldSet(row.KeyCode, "Удержание (K-код)"_cp);
    record.FieldSet(row.Code, "Удержание"_cp);
    record.FieldSet(row.Name, "Удержание название"_cp);
    record.FieldSet(row.Sum, "Сумма"_cp);
    record.FieldSet(row.Debit, "Дебет"_cp);
    record.FieldSet(row.Credit, "Кредит"_cp);
  }
}

std::string TPltVUse::Noun(int, int wordCase) { return budgets::NounOf(kLineNouns, wordCase); }

void TPltVUse::CodeOf(int, TQzBase& record, std::string& code) { code = PersonCode(record); }

std::string TotalsFile(const std::string& dataFolder, int year, int month) {
  return soval::TotalsMonthFile(dataFolder, year, month);
}

// The stem is a constant, so no name check is needed, unlike in PayrollFile.
std::string CardFile(const std::string& dataFolder, int year, int month) {
  return QzMonthFile(dataFolder, year, "Karsen", month, ".QzB");
}

// The key is trimmed before the suffix is joined, so " 15 " gives the stem "15PltV". A refused
// name yields an empty string, which callers must test before using it as a path.
std::string PayrollFile(const std::string& dataFolder, int year, int month, std::string_view key) {
  const std::string stem = StrTrim(key) + "PltV";
  return QzNameFromDataPlain(stem) ? QzMonthFile(dataFolder, year, stem, month, ".QzB") : std::string();
}

// Must build the stem exactly as PayrollFile does, or the two could disagree about a key. The
// description passed along quotes the key untrimmed, as the statement holds it.
bool PayrollKeyPlain(std::string_view key) {
  return QzNameFromDataPlain(StrTrim(key) + "PltV", std::string("ведомость с кодом \""_cp) + std::string(key) + "\"");
}

}  // namespace vesto
