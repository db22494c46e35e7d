#pragma once
// The calculation file Madrel<MM>.QzB of a working month, stated once: the
// field codes a calculation writes, the dictionary of header record 1 and
// the record class. One record per calculation, keyed by К; every value is
// text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/MainUse.h"
#include "modules/common/RefBook.h"
#include "platform/codepage.h"

namespace madrel {

inline constexpr std::string_view kKod = "КОД"_cp;  // the person's employee card key
inline constexpr std::string_view kTnm = "ТНМ"_cp;
inline constexpr std::string_view kFio = "ФИО"_cp;
inline constexpr std::string_view kMonths = "ДКО"_cp;  // months of the window
inline constexpr std::string_view kOtd = "ОТД"_cp;
inline constexpr std::string_view kNewPay = "СТНВ"_cp;  // "1" current payroll, "0" previous
// The start date: stored here though the dictionary declares ДНО.
inline constexpr std::string_view kStart = "ДНБ"_cp;

// Field codes of the numbered fields: month rows 1..12, accrual rows 1..5.
std::string MonthSumCode(int i);   // СУМi
std::string MonthDaysCode(int i);  // ЗНТi
std::string AccrualCode(int n);    // НЧn
std::string AccrualName(int n);    // НАЗn
std::string AccrualDays(int n);    // ДНn
std::string AccrualSum(int n);     // СМn

// Header record 1 after К, В, И, З, in this order.
const std::vector<TQzFieldCaption>& CalcDictionary();

// The calculations' book: the dictionary, the noun (only the plural
// nominative, "расчет"), the record text "\"ТНМ\": ФИО", the list's columns,
// the card (the module's job form) and the older list window.
const TRefBook& MadrelBook();

class TMainUse : public ::TMainUse {
 public:
  explicit TMainUse(std::int32_t clone = -1);
};

}  // namespace madrel
