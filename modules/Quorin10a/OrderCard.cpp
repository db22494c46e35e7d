#include "modules/Quorin10a/OrderCard.h"

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzBUseIt.h"
#include "modules/common/CardQueries.h"
#include "platform/stringlist.h"

namespace quorin {

namespace {

std::string Trimmed(TQzBase& record, std::string_view code) { return StrTrim(record.FieldGet(code, "")); }

}  // namespace

void TOrderCard::Load(TQzBase& record) {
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
  const double factor = k.empty() ? 1.0 : double(TextToNum(k));
  const long double hours = TextToNum(StrTrim(time));
  return NumToText(2, hours * r * factor);
}

void TOrderCard::Store(TQzBase& record) {
  record.FieldSet(kNumber, StrTrim(Number));
  record.FieldSet(kName, StrTrim(Name));
  record.FieldSet(kAccrualKey, StrTrim(AccrualKey));
  for (std::string_view code : kWorkerCodes) record.FieldLimit(code, 0);
  paid_.clear();
  for (const TWorkerRow& row : Workers) {
    for (int c : {kWTabNumber, kWName, kWKtu, kWTime}) record.FieldAdd(kWorkerCodes[c], StrTrim(row[c]));
    const std::string share = Share(row[kWTime], RateText, row[kWKtu]);
    record.FieldAdd(kWorkerCodes[kWShare], share);
    record.FieldAdd(kWorkerCodes[kWCard], StrTrim(row[kWCard]));
    record.FieldAdd(kWorkerCodes[kWDepartment], StrTrim(row[kWDepartment]));
    paid_.push_back({StrTrim(row[kWCard]), StrTrim(row[kWTabNumber]), StrTrim(row[kWName]), share,
                     StrTrim(row[kWDepartment])});
  }
  CardRowsPut(record, kOperationCodes, Operations);
}

TOrderPay TOrderCard::Pay() const {
  TOrderPay pay{StrTrim(Key), StrTrim(AccrualKey), StrTrim(AccrualCode), StrTrim(AccrualName), {}};
  plat::StringList order;
  order.SetSorted(true);
  order.SetCaseSensitive(true);
  order.SetDuplicates(plat::StringList::Duplicates::Ignore);
  for (std::size_t i = 0; i < paid_.size(); ++i) {
    const TWorkerPay& w = paid_[i];
    order.Add(w.Card + "\\" + w.TabNumber + "\\" + w.Name + "\\" + w.Share + "\\" + w.Department,
              std::intptr_t(i));
  }
  for (int i = 0; i < order.Count(); ++i) pay.Workers.push_back(paid_[std::size_t(order.Data(i))]);
  return pay;
}

}  // namespace quorin
