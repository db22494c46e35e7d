#include "modules/Fenwo08a/Repayment.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"

namespace fenwo {

namespace {

int YmdOf(const std::string& dmy) { return TextToInt(DateDMYToYMD(dmy, "")); }

int Part(const std::string& date, int at, int length) {
  return TextToInt(date.size() >= static_cast<std::size_t>(at + length) ? date.substr(at, length) : "");
}

std::string Setting(const TMVIniUse* settings, std::string TMVIniUse::*value) {
  return settings ? settings->*value : std::string();
}

}  // namespace

int YearLen(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 366 : 365; }

int RepaymentDays(const std::string& from, const std::string& to) {
  int d1 = Part(from, 0, 2), m1 = Part(from, 3, 2), y1 = Part(from, 6, 4);
  const int d2 = Part(to, 0, 2), m2 = Part(to, 3, 2), y2 = Part(to, 6, 4);
  const int e = d2 - d1;
  if (y1 == y2 && m1 == m2) return e;
  int days = DateMonthDays(y1, m1) + e;
  // bounded by the later year, so two dates out of order cannot run away
  while ((y1 < y2 || m1 != m2) && y1 <= y2) {
    if (++m1 > 12) {
      m1 = 1;
      ++y1;
    }
    if (y1 < y2 || (y1 == y2 && m1 < m2)) days += DateMonthDays(y1, m1);
  }
  return days;
}

void TRepaymentModel::MonthSet(int year, int month) {
  FirstDay = "01." + TwoDigits(month) + "." + std::to_string(year);
  LastDay = TwoDigits(DateMonthDays(year, month)) + "." + TwoDigits(month) + "." + std::to_string(year);
}

void TRepaymentModel::DateSet(const std::string& text) {
  if (text == Date) return;
  Date = text;
  DateChanged();
}

void TRepaymentModel::SumSet(const std::string& text) {
  if (text == Sum) return;
  Sum = text;
  SumChanged();
}

void TRepaymentModel::DaysSet(const std::string& text) {
  if (text == Days) return;
  Days = text;
  DaysChanged();
}

void TRepaymentModel::DateChanged() {
  if (Date.size() != 10) {
    DaysSet("");
    return;
  }
  const int a = YmdOf(Date), p = YmdOf(Old), s = YmdOf(FirstDay), e = YmdOf(LastDay);
  // without a previous date there is nothing to count from
  if (p == 0 || !(p < a && a <= e && a >= s)) {
    AskTextOK(LastDay, "Дата возрата не верная"_cp, "ОК"_cp);
    DateSet("");
    if (OnDateFocus) OnDateFocus();
    return;
  }
  DaysSet(IntToText(RepaymentDays(Old, Date)));
}

void TRepaymentModel::DaysChanged() {
  if (!Recalculate) return;
  const int year = Part(Date, 6, 4);
  if (Date.size() != 10 || year <= 0) {
    Benefit.clear();
    Tax.clear();
    return;
  }
  const long double y = YearLen(year);
  const long double r = TextToNum(RestOld), n = TextToNum(Setting(Settings, &TMVIniUse::Sec)),
                    m = TextToNum(Setting(Settings, &TMVIniUse::Dec)), f = TextToNum(RefRate), d = TextToNum(Days),
                    l = TextToNum(Rate);
  // a share of 0 gives no saving rather than a division by zero
  const double saving = m != 0 ? static_cast<double>(r * n / m * f / 100 * d / y) : 0.0;
  const double interest = static_cast<double>(r * l / 100 * d / y);
  // the benefit is interest saved: a loan dearer than the share saves none
  Benefit = NumToText(2, std::max(0.0, saving - interest));
  Tax = NumToText(0, TextToNum(Benefit) * TextToNum(Setting(Settings, &TMVIniUse::Nal)) / 100);
}

void TRepaymentModel::SumChanged() {
  if (!Recalculate) return;
  Rest = NumToText(2, TextToNum(RestOld) - TextToNum(Sum));
}

void TRepaymentModel::ValuesSet(const TRepaymentRow& row) {
  Type = row[kRepType];
  SumSet(row[kRepSum]);
  Rest = row[kRepRest];
  RefRate = row[kRepRefRate].empty() ? Setting(Settings, &TMVIniUse::SRR) : row[kRepRefRate];
  DaysSet(row[kRepDays]);
  Benefit = row[kRepBenefit];
  Tax = row[kRepTax];
  DateSet(row[kRepDate]);
  Recalculate = true;
}

TRepaymentRow TRepaymentModel::ValuesGet() const {
  TRepaymentRow row;
  row[kRepDate] = Date;
  row[kRepType] = Type;
  row[kRepSum] = Sum;
  row[kRepRest] = Rest;
  row[kRepRefRate] = RefRate;
  row[kRepDays] = Days;
  row[kRepBenefit] = Benefit;
  row[kRepTax] = Tax;
  return row;
}

bool TRepaymentModel::OkCheck() const {
  if (!StrTrim(Rest).empty() && !StrTrim(Type).empty() && !StrTrim(Date).empty()) return true;
  AskTextOK("Ошибка заполнения карточки"_cp, "Не все поля заполнены !"_cp, "OK");
  return false;
}

}  // namespace fenwo
