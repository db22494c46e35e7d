/*
 * Works out what each worker of an order earns and carries the order between its record and the
 * card. Load fills the rows, the add, set and delete methods bring RateText up to date through
 * RowsChange, Store turns time, rate and factor into shares, and Pay hands those shares on. The
 * order of calls counts: Store multiplies by whatever RateText holds, and Pay reads its lines from
 * paid_, which Store fills.
 */
#include "modules/Quorin10a/OrderCard.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/CardQueries.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"
#include "platform/stringlist.h"

namespace quorin {

namespace {

std::string Trimmed(TQzBase& record, std::string_view code) { return StrTrim(record.FieldGet(code, "")); }

}  // namespace

template <class Row>
std::string ColumnTotal(const std::vector<Row>& rows, int column) {
  std::string total;
  for (const Row& row : rows) total = NumStrAdd(total, StrTrim(row[std::size_t(column)]));
  return total;
}
// The template's body is in this file, so a row type used elsewhere needs its line here. The two
// are distinct types only because their arrays differ in length, 7 and 6 cells.
template std::string ColumnTotal(const std::vector<TWorkerRow>&, int);
template std::string ColumnTotal(const std::vector<TOperationRow>&, int);

// Operations of "450.00" over a time of "36" give "12.5000".
std::string RateOf(const std::string& sum, const std::string& time, const std::string& shown) {
  if (StrTrim(time).empty()) return shown;
  const long double hours = TextToNum(StrTrim(time));
  // an order of no hours has no rate: nothing to share, and no infinity in the shares
  if (hours == 0) return NumToText(4, 0.0L);
  return NumToText(4, TextToNum(StrTrim(sum)) / hours);
}

void TOrderCard::RateCalc() {
  RateText = RateOf(ColumnTotal(Operations, kOSum), ColumnTotal(Workers, kWTime), RateText);
}

bool TOrderCard::WorkerUnique(const std::string& tabNumber, int skip) const {
  for (std::size_t i = 0; i < Workers.size(); ++i)
    if (int(i) != skip && Workers[i][kWTabNumber] == tabNumber) return false;
  return true;
}

namespace {

// A row equal to the size appends, a smaller one replaces, and null values erase. Beyond the size
// nothing happens, and Printable stays as it was.
template <class Row>
void RowsChange(TOrderCard& card, std::vector<Row>& rows, std::size_t row, const Row* values) {
  if (row > rows.size()) return;
  card.Printable = false;
  if (values == nullptr) {
    if (row < rows.size()) rows.erase(rows.begin() + std::ptrdiff_t(row));
  } else if (row == rows.size()) {
    rows.push_back(*values);
  } else {
    rows[row] = *values;
  }
  card.RateCalc();
}

}  // namespace

void TOrderCard::WorkerAdd(const TWorkerRow& row) { RowsChange(*this, Workers, Workers.size(), &row); }
void TOrderCard::WorkerSet(std::size_t row, const TWorkerRow& values) {
  // Without this check a row equal to the size would be appended by RowsChange.
  if (row < Workers.size()) RowsChange(*this, Workers, row, &values);
}
void TOrderCard::WorkerDelete(std::size_t row) {
  // Row is named because it cannot be deduced from nullptr.
  if (row < Workers.size()) RowsChange<TWorkerRow>(*this, Workers, row, nullptr);
}
void TOrderCard::OperationAdd(const TOperationRow& row) { RowsChange(*this, Operations, Operations.size(), &row); }
void TOrderCard::OperationSet(std::size_t row, const TOperationRow& values) {
  if (row < Operations.size()) RowsChange(*this, Operations, row, &values);
}
void TOrderCard::OperationDelete(std::size_t row) {
  if (row < Operations.size()) RowsChange<TOperationRow>(*this, Operations, row, nullptr);
}

bool TOrderCard::ValuesCheck(const TNumberLookUp& other, TCheckFocus& focus) {
  focus = TCheckFocus::None;
  const auto fail = [&](TCheckFocus where, std::string_view text) {
    AskCancel("Ошибка"_cp, "Вернуться"_cp, text);
    focus = where;
    return false;
  };
  if (StrTrim(AccrualKey).empty()) {
    Number = StrTrim(Number);
    return fail(TCheckFocus::Accrual, "\rНе указано начисление наряда!\r"_cp);
  }
  Number = StrTrim(Number);
  if (Number.empty()) return fail(TCheckFocus::Number, "\rНе указан номер наряда!\r"_cp);
  // An unchanged number is accepted without a look-up, which could otherwise find this very order
  // and report it as a duplicate.
  if (Number == NumberLoaded) return true;
  std::string name;
  if (other && other(Number, name))
    return fail(TCheckFocus::Number, std::string("\rВ списке нарядов с таким номером-("_cp) + Number +
                                         std::string(") уже существует!\r\""_cp) + name + "\"\r");
  return true;
}

void TOrderCard::AccrualFill(TDllTessar10a& book) {
  SisterCall(book, [&] {
    AccrualCode = book.FindNUOf(AccrualKey, "");
    AccrualName = book.FindNameOf(AccrualKey, "");
    return true;
  });
}

bool TOrderCard::AccrualChoose(TDllTessar10a& book) {
  return SisterCall(book, [&] {
    std::string key = AccrualKey;
    if (!book.ExecuteCard(key)) return false;
    AccrualKey = key;
    AccrualCode = book.FindNUOf(AccrualKey, "");
    AccrualName = book.FindNameOf(AccrualKey, "");
    return true;
  });
}

bool TOrderCard::AccrualTyped(TDllTessar10a& book, const std::string& code) {
  return SisterCall(book, [&] {
    const std::string key = book.FindKOfNU(StrTrim(code), "");
    if (key.empty()) {
      AskCancel("Сообщение"_cp, "Отмена"_cp, "Такого начисления нет!"_cp);
      AccrualCode.clear();
      return false;
    }
    AccrualKey = key;
    AccrualCode = book.FindNUOf(AccrualKey, "");
    AccrualName = book.FindNameOf(AccrualKey, "");
    return true;
  });
}

// RateText and the accrual's code and name are not touched here; RateCalc and AccrualFill supply
// them.
void TOrderCard::Load(TQzBase& record) {
  Printable = true;
  Key = Trimmed(record, kQzFieldCode);
  Number = NumberLoaded = Trimmed(record, kNumber);
  Name = Trimmed(record, kName);
  AccrualKey = Trimmed(record, kAccrualKey);
  Workers = CardRowsTrimmed(record, kWorkerCodes);
  Operations = CardRowsTrimmed(record, kOperationCodes);
}

std::string TOrderCard::Share(const std::string& time, const std::string& rate, const std::string& ktu) {
  const double r = double(TextToNum(StrTrim(rate)));
  const std::string k = StrTrim(ktu);
  // Only an empty factor counts as 1: 8 hours at "12.5000" give "100.00", with "1.2" they give
  // "120.00", and with "0" they give "0.00".
  const double factor = k.empty() ? 1.0 : double(TextToNum(k));
  const long double hours = TextToNum(StrTrim(time));
  return NumToText(2, hours * r * factor);
}

void TOrderCard::Store(TQzBase& record) {
  record.FieldSet(kNumber, StrTrim(Number));
  record.FieldSet(kName, StrTrim(Name));
  record.FieldSet(kAccrualKey, StrTrim(AccrualKey));
  // FieldAdd appends, so the old values go first; otherwise the former workers would stay ahead of
  // the new ones.
  for (std::string_view code : kWorkerCodes) record.FieldLimit(code, 0);
  paid_.clear();
  for (const TWorkerRow& row : Workers) {
    // Each row adds one value to each of the seven fields, so the values at the same position
    // across the fields belong to one worker.
    for (int c : {kWTabNumber, kWName, kWKtu, kWTime}) record.FieldAdd(kWorkerCodes[c], StrTrim(row[c]));
    const std::string share = Share(row[kWTime], RateText, row[kWKtu]);
    record.FieldAdd(kWorkerCodes[kWShare], share);
    record.FieldAdd(kWorkerCodes[kWCard], StrTrim(row[kWCard]));
    record.FieldAdd(kWorkerCodes[kWDepartment], StrTrim(row[kWDepartment]));
    paid_.push_back(
        {StrTrim(row[kWCard]), StrTrim(row[kWTabNumber]), StrTrim(row[kWName]), share, StrTrim(row[kWDepartment])});
  }
  CardRowsPut(record, kOperationCodes, Operations);
}

// Rows merge only when all five joined texts are equal; the same card with another share stays a
// line of its own. Sorting is by text, so card "10" comes before "9".
TOrderPay TOrderCard::Pay() const {
  TOrderPay pay{StrTrim(Key), StrTrim(AccrualKey), StrTrim(AccrualCode), StrTrim(AccrualName), {}};
  plat::StringList order;
  order.SetSorted(true);
  order.SetCaseSensitive(true);
  order.SetDuplicates(plat::StringList::Duplicates::Ignore);
  for (std::size_t i = 0; i < paid_.size(); ++i) {
    const TWorkerPay& w = paid_[i];
    order.Add(w.Card + "\\" + w.TabNumber + "\\" + w.Name + "\\" + w.Share + "\\" + w.Department, std::intptr_t(i));
  }
  // Data holds the row's index in paid_, which leads from the sorted text back to the values.
  // TotalsWrite numbers its lines in this order.
  for (int i = 0; i < order.Count(); ++i) pay.Workers.push_back(paid_[std::size_t(order.Data(i))]);
  return pay;
}

}  // namespace quorin
