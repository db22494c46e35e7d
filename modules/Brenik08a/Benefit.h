#pragma once
// The rules of a 2008 benefit calculation over the texts of its controls:
// the eight reasons and what each shows, the days of a month, the average
// daily earnings (four decimals) and an accrual row's sum, the months of
// the minimum-wage panel with their amounts, total and the split between
// the fund and the employer, and the person's tab number.
// Every value is text; numbers are read with TextToNum (empty is 0).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace brenik08 {

// ---- reasons ----

inline constexpr int kReasonCount = 8;
// The reason of companies on a special tax regime: rows 1 to 3 and the panel.
inline constexpr int kSpecialRegime = 5;
inline constexpr std::array<std::string_view, kReasonCount> kReasons = {
    "Обшее заболевание (2дня за счет предприятия)"_cp,
    "По уходу за ребенком до 7 лет при амбулаторном или стационарном лечении"_cp,
    "По уходу за ребенком от7 до 15 при амбулаторном или стационарном лечении"_cp,
    "По уходу за членом семьи(в т.ч. за детьми старше 15 лет)"_cp,
    "По уходу за больным ребенком-инвалидом до 15 лет при амбулаторном или стацианарном лечении"_cp,
    "Общее заболевание (предприятия на спец.налоговых режимах)"_cp,
    "По беремености и родам"_cp,
    "Карантин (при карантине детей в возрасте до 7 лет, посещающих дошкольные учреждения)"_cp,
};

enum class TShow { Keep, Show, Hide };

// What a reason shows: accrual rows 1 and 3 (row 2 always), the four
// maximum labels, and the panel (its row 1, the total and the headings).
struct TReasonLayout {
  bool Row1 = false;
  bool Row3 = false;
  TShow MaxLabels = TShow::Keep;
  bool Panel = false;
};
TReasonLayout ReasonLayout(int reason);

// The four maximum labels of the panel's place, top to bottom.
inline constexpr std::array<std::string_view, 4> kMaxLabels = {
    "Максимальный размер  2006 г 15000  рублей"_cp,
    "Максимальный размер с09.2006( по бер. г 234000  рублей"_cp,
    "Максимальный размер с 2007 г 16125  рублей"_cp,
    "Максимальный размер  2008 г 23400  рублей"_cp,
};

// ---- arithmetic ----

// "31", "30", "29" or "28" by the Gregorian calendar; empty for a month
// number outside 1..12. Both texts are read as integers.
std::string MonthDays(std::string_view month, std::string_view year);
// Total earnings over total days with four decimals; empty unless the days
// are above 0.
std::string AverageDaily(std::string_view earnings, std::string_view days);
// average × days × percentage / 100, in that order, two decimals.
std::string RowSum(std::string_view average, std::string_view days, std::string_view percent);

// ---- the minimum-wage panel ----

inline constexpr std::string_view kPanelMonth = "Месяц"_cp;

struct TPanelRow {
  bool Visible = false;
  std::string Label = std::string(kPanelMonth);  // MM.YYYY
  std::string Min;                               // the month's minimum wage, typed
  std::string F;                                 // calendar days of the month
  std::string Ot;                                // sick days in the month
  std::string S;                                 // amount
};

struct TPanel {
  std::array<TPanelRow, 3> Rows;
  bool TotalVisible = false;
  std::string Total;
};

// The start-date handler with the special reason: row 1 and the total shown
// with the start month (label, calendar days) when the start date has 10
// characters, else both hidden; then the months after it.
void PanelStart(TPanel& p, std::string_view start, std::string_view end);
// The end-date handler with the special reason: rows 2 and 3 for the months
// of the period after the start month (a period of more than three months
// shows three). A row the period does not reach, or either date not of 10
// characters, hides rows 2 and 3 as needed and empties them.
void SickMonthsShow(TPanel& p, std::string_view start, std::string_view end);
// Minimum wage / calendar days × sick days with two decimals when all three
// are non-blank; otherwise the amount stays as it is.
std::string PanelAmount(const TPanelRow& r);
// The three amounts recomputed, then the total.
void PanelRecalc(TPanel& p);
// Sum of the three amounts, two decimals.
std::string PanelTotal(const TPanel& p);
// Row 1's days under the panel: the sick days of the three months, two
// decimals.
std::string PanelSickDays(const TPanel& p);

// The split of row 1's sum: the fund (row 2) pays the panel total, at most
// row 1's sum; the employer (row 3) the rest, empty when nothing is left.
struct TSplit {
  std::string Fund, Employer;
};
TSplit PanelSplit(std::string_view row1Sum, std::string_view panelTotal);

// ---- the person ----

// The tab number of a people-file CODE: a code whose leading number is
// 10..99 gets one "0" before it, above 99 stays, any other two.
std::string TabNumber(std::string_view code);

}  // namespace brenik08
