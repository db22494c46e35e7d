/*
 * Carries a budget record into plain text rows and back, and keeps the rules of the card and its
 * row dialogs free of any widget. Load fills the model, the Put methods change a row unless its
 * code is taken, and Store writes the name, the accounts and both row lists back. A row dialog is
 * filled by ValuesSet, changed by its Chosen methods, tested by Check and then read by ValuesGet.
 */
#include "modules/Yolan08a/CardModel.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/budgets/Budgets.h"

namespace yolan {

using namespace budgets;

void TBudgetCardModel::Load(TQzBase& record) {
  Key = StrTrim(record.FieldGet(kQzFieldCode, ""));
  Name = StrTrim(record.FieldGet(kName, ""));
  Debit = StrTrim(record.FieldGet(kDebit, ""));
  Credit = StrTrim(record.FieldGet(kCredit, ""));
  // RowsOf only feeds the callback, which appends, so a second Load without this would double the
  // rows.
  Accruals.clear();
  RowsOf(record, {kNchs, kNzv}, [&](const std::vector<std::string>& r) {
    Accruals.push_back({StrTrim(r[0]), StrTrim(r[1])});
  });
  Deductions.clear();
  // The codes are listed in the member order of TDeductionRow, because each row is built by
  // position from r[0] to r[4].
  RowsOf(record, {kUdj, kUnz, kBdj, kBnz, kInch}, [&](const std::vector<std::string>& r) {
    Deductions.push_back({StrTrim(r[0]), StrTrim(r[1]), StrTrim(r[2]), StrTrim(r[3]), StrTrim(r[4])});
  });
}

// Key is left out: Load reads it, but a changed Key never reaches the record.
void TBudgetCardModel::Store(TQzBase& record) const {
  record.FieldSet(kName, StrTrim(Name));
  record.FieldSet(kDebit, StrTrim(Debit));
  record.FieldSet(kCredit, StrTrim(Credit));
  // The old values go first because the rows are appended with FieldAdd; otherwise they would stay
  // in front of the new ones.
  for (std::string_view code : kAccrualRow) record.FieldLimit(code, 0);
  for (const TAccrualRow& r : Accruals) {
    record.FieldAdd(kNchs, StrTrim(r.Code));
    record.FieldAdd(kNzv, StrTrim(r.Name));
  }
  for (std::string_view code : kDeductionRow) record.FieldLimit(code, 0);
  for (const TDeductionRow& r : Deductions) {
    // The pointers stand in the order of kDeductionRow, whose size drives the loop: a code added
    // there needs its pointer here too.
    const std::string* values[] = {&r.General, &r.GeneralName, &r.Budget, &r.BudgetName, &r.Excluded};
    for (std::size_t i = 0; i < kDeductionRow.size(); ++i) record.FieldAdd(kDeductionRow[i], StrTrim(*values[i]));
  }
}

bool TBudgetCardModel::AccrualPut(int index, const TAccrualRow& row) {
  return RowPut(Accruals, index, row, [](const TAccrualRow& r) { return r.Code; });
}

bool TBudgetCardModel::DeductionPut(int index, const TDeductionRow& row) {
  // Only the general code is compared, so several rows may share one budget code.
  return RowPut(Deductions, index, row, [](const TDeductionRow& r) { return r.General; });
}

std::string_view TBudgetCardModel::AccrualDuplicate(int index) {
  return index == kNewRow ? "\rТакое начисление(удержание) уже есть!\r\rДублировать нет смысла.\r"_cp
                          : "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp;
}

std::string_view TBudgetCardModel::DeductionDuplicate(int index) {
  return index == kNewRow ? "\rТакие удержания уже есть!\r\rДублировать нет смысла.\r"_cp
                          : "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp;
}

std::string RowDeleteQuestion() {
  return ::RowDeleteQuestion("Вы действительно желаете удалить\rостаток (сальдо) из списка?"_cp);
}

std::string ExcludedNormalise(std::string_view typed) {
  std::string out;
  std::string rest = StrTrim(typed);
  while (!rest.empty()) {
    const std::string piece = StrTrim(StrNextTokenChar(rest, ','));
    if (piece.empty()) continue;
    // The comma is put in only once out holds a piece, so ",,7," gives "7" with no comma at either
    // end.
    if (!out.empty()) out += ',';
    out += piece;
  }
  return out;
}

std::string ExcludedShown(std::string_view stored) {
  // The first character is cut without a look at it, so the text must be in the stored form.
  return stored.empty() ? std::string() : std::string(stored.substr(1));
}

// An empty list stays empty, so a lone comma is not stored.
std::string ExcludedStored(std::string_view shown) { return shown.empty() ? std::string() : "," + std::string(shown); }

void TAccrualDialog::ValuesSet(const TAccrualRow& row) {
  EditNaz = row.Name;
  // The row's code counts as chosen, so an edited row passes Check without a new pick from the
  // code book.
  Chosen = row.Code;
  EditKod = row.Code;
}

TAccrualRow TAccrualDialog::ValuesGet() const { return {Chosen, EditNaz}; }

void TAccrualDialog::CodeChosen(const std::string& code, const std::string& name) {
  Chosen = code;
  EditKod = code;
  EditNaz = name;
}

bool TAccrualDialog::Check() const {
  // a typed code that was never chosen would store an empty code
  return !StrTrim(EditNaz).empty() && !StrTrim(EditKod).empty() && !StrTrim(Chosen).empty();
}

void TDeductionDialog::ValuesSet(const TDeductionRow& row) {
  EditNaz = row.GeneralName;
  ChosenGeneral = row.General;
  EditKod = row.General;
  EditNz = row.BudgetName;
  ChosenBudget = row.Budget;
  EditKd = row.Budget;
  EditIskluch = ExcludedShown(row.Excluded);
}

// Call it after Check has normalised EditIskluch; read earlier, typed blanks and empty pieces
// would go into the stored list.
TDeductionRow TDeductionDialog::ValuesGet() const {
  return {ChosenGeneral, EditNaz, ChosenBudget, EditNz, ExcludedStored(EditIskluch)};
}

void TDeductionDialog::GeneralChosen(const std::string& code, const std::string& name) {
  ChosenGeneral = code;
  EditKod = code;
  EditNaz = name;
}

void TDeductionDialog::BudgetChosen(const std::string& code, const std::string& name) {
  ChosenBudget = code;
  EditKd = code;
  EditNz = name;
}

// EditIskluch may be empty and is not tested. When a required value is missing it also stays as
// typed, since the return comes before the normalising.
bool TDeductionDialog::Check() {
  for (const std::string* t : {&EditKod, &EditNaz, &EditKd, &EditNz, &ChosenGeneral, &ChosenBudget})
    if (StrTrim(*t).empty()) return false;
  EditIskluch = ExcludedNormalise(EditIskluch);
  return true;
}

}  // namespace yolan
