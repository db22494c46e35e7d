#include "modules/Vesto08a/PltVLine.h"

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Vesto08a/Records.h"
#include "platform/codepage.h"

namespace vesto {

using namespace soval;

void TPltVLine::Load(TQzBase& r) {
  auto get = [&](std::string_view code) { return StrTrim(r.FieldGet(code, "")); };
  TabNumber = get(kTnm);
  Name = get(kFio);
  Department = get(kOtd);
  Accrual = get(kNach);
  AccrualName = get(kNaz);
  Amount = get(kSum);
  Deduction = get(kUdr);
  DeductionName = get(kUkn);
  PaidSum = get(kUsm);
  PersonKey = get(kKod);
  Paid = get(kVvv) == "1";
}

void TPltVLine::Store(TQzBase& r) const {
  auto set = [&](std::string_view code, std::string_view value) { r.FieldSet(code, StrTrim(value)); };
  set(kTnm, TabNumber);
  set(kFio, Name);
  set(kOtd, Department);
  set(kNach, Accrual);
  set(kNaz, AccrualName);
  set(kSum, Amount);
  set(kUdr, Deduction);
  set(kUkn, DeductionName);
  set(kUsm, PaidSum);
  set(kKod, PersonKey);
  set(kVvv, Paid ? "1" : "");
}

void TPltVLine::PaidSet(bool paid) {
  Paid = paid;
  if (paid) return;
  Deduction.clear();
  DeductionName.clear();
  PaidSum.clear();
}

void TPltVLine::PaidSumCompute() {
  long double sum = TextToNum(Amount);
  for (const std::string& w : Withheld) sum -= TextToNum(w);
  PaidSum = NumToText2(sum);
}

std::vector<TPltVFault> PltVCheck(const TPltVLine& line) {
  std::vector<TPltVFault> faults;
  if (TextToNum(line.Amount) == 0) faults.push_back({std::string("Сумма должна отличаться от нуля!"_cp), "EditSym"});
  if (StrTrim(line.Department).empty()) faults.push_back({std::string("Отдел должен быть указанй!"_cp), "EditOtd"});
  if (line.Accrual.empty()) faults.push_back({std::string("Код начисления должен быть указан!"_cp), "ButtonNch"});
  if (line.AccrualName.empty()) faults.push_back({std::string("Название начисления должно быть!"_cp), "ButtonNch"});
  if (line.Paid) {
    if (line.Deduction.empty())
      faults.push_back({std::string("Код и название удержания должны быть указаны!"_cp), "Button6"});
    if (TextToNum(line.PaidSum) == 0)
      faults.push_back({std::string("Сумма удержания должны быть указаны!"_cp), "Button6"});
  }
  return faults;
}

std::string PltVWithheld(TQzBase& record) {
  long double sum = 0;
  for (const TPltVRow& row : kPltVRows) sum += TextToNum(record.FieldGet(row.Sum, ""));
  return NumToText2(sum);
}

}  // namespace vesto
