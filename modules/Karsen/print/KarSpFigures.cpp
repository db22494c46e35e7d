/*
 * Collects one employee's payroll lines into month tables by code and lays them out as the rows of
 * a half-year page. Within a month, Line and Days come first and CloseMonth last, with the months
 * ascending; KarSpHalf then reads the finished tables, January to June before July to December.
 * The caller's line counter and carry vector link the two halves, so the second depends on what
 * the first left in them.
 */
#include "modules/Karsen/print/KarSpFigures.h"

#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace karsen {

namespace {

std::string Field(const TKarSpCode& c, int month) {
  return std::size_t(month) <= c.Months.size() ? c.Months[std::size_t(month - 1)] : std::string();
}

std::string Sum2(std::string_view a, std::string_view b) { return NumToText(2, TextToNum(a) + TextToNum(b)); }

std::string LineCode(int n) { return n < 10 ? "0" + IntToText(n) : IntToText(n); }

}  // namespace

void TKarSpCollect::Line(int month, std::string_view nach, std::string_view sum) {
  if (nach.empty()) return;
  const char k = nach.front();
  // The first character picks the table; a code starting with 5 or a letter is dropped silently.
  std::vector<TKarSpCode>* table = k >= '0' && k <= '4' ? &Accruals : k >= '6' && k <= '9' ? &Deductions : nullptr;
  if (!table) return;
  for (TKarSpCode& c : *table) {
    if (c.Code != nach) continue;
    if (c.Months.size() < std::size_t(month)) c.Months.resize(std::size_t(month));
    c.Months[std::size_t(month - 1)] = Sum2(c.Months[std::size_t(month - 1)], sum);
    return;
  }
  // A code first met in March gets two empty fields before its amount, so that index month - 1
  // holds from the start.
  TKarSpCode c{std::string(nach), std::vector<std::string>(std::size_t(month - 1))};
  c.Months.emplace_back(sum);
  table->push_back(std::move(c));
}

void TKarSpCollect::Days(int month, std::string_view days) {
  const int d = TextToInt(days);
  DaysTable[0] = IntToText(TextToInt(DaysTable[0]) + d);
  DaysTable[std::size_t(month)] = IntToText(TextToInt(DaysTable[std::size_t(month)]) + d);
}

void TKarSpCollect::CloseMonth(int month) {
  for (auto* table : {&Accruals, &Deductions})
    for (TKarSpCode& c : *table) c.Months.resize(std::size_t(month));
  // With 20 days in January and 19 in February, entry 2 becomes 19\39. Close a month once, after
  // its last Days call: a second close would append the running days again.
  DaysTable[std::size_t(month)] += "\\" + DaysTable[0];
}

std::vector<TKarSpRow> KarSpHalf(const TKarSpCollect& c, bool first, int& line,
                                 const std::vector<std::string>& accrualNames,
                                 const std::vector<std::string>& deductionNames, std::vector<std::string>& carry) {
  const int from = first ? 1 : 7;
  const std::size_t rows = c.Accruals.size() + c.Deductions.size();
  if (carry.size() < rows) carry.resize(rows);
  std::vector<TKarSpRow> out;

  // With two accruals and one deduction the first half takes codes 01 to 07: days, two accruals,
  // their total, the deduction, its total, the amount to pay. The second half goes on from 08.
  TKarSpRow days{std::string("Отработано дней"_cp), LineCode(line++), {}};
  for (int m = from; m < from + 6; ++m) {
    const std::string& e = c.DaysTable[std::size_t(m)];
    const std::size_t cut = e.find('\\');
    days.Values.push_back(cut == std::string::npos ? e : e.substr(0, cut));
    days.Values.push_back(cut == std::string::npos ? std::string() : e.substr(cut + 1));
  }
  out.push_back(days);

  // Month and running sums of a table, column by column; empty without rows.
  std::vector<std::string> sums[2];
  // Runs on across both tables, so the deductions' carry slots follow those of the accruals.
  std::size_t carried = 0;
  for (int t = 0; t < 2; ++t) {
    const std::vector<TKarSpCode>& table = t == 0 ? c.Accruals : c.Deductions;
    const std::vector<std::string>& names = t == 0 ? accrualNames : deductionNames;
    sums[t].assign(12, std::string());
    for (std::size_t r = 0; r < table.size(); ++r, ++carried) {
      TKarSpRow row{table[r].Code + "-" + (r < names.size() ? names[r] : std::string()), LineCode(line++), {}};
      std::string run = first ? std::string() : carry[carried];
      for (int m = from; m < from + 6; ++m) {
        const std::string field = Field(table[r], m);
        run = Sum2(run, field);
        row.Values.push_back(field);
        row.Values.push_back(run);
        // August in the second half: 2 * (8 - 7) = 2, so slot 2 takes the month and slot 3 the
        // running sum.
        const std::size_t i = std::size_t(2 * (m - from));
        sums[t][i] = Sum2(sums[t][i], field);
        sums[t][i + 1] = Sum2(sums[t][i + 1], run);
      }
      if (first) carry[carried] = run;
      out.push_back(row);
    }
    if (table.empty()) sums[t].assign(12, std::string());
    const std::string total = t == 0 ? std::string("Итого начислено"_cp)
                                     : std::string(first ? "Итого удержано"_cp : "Всего удержано"_cp);
    out.push_back({total, LineCode(line++), sums[t]});
  }
  TKarSpRow pay{std::string("Сумма к выдаче"_cp), LineCode(line++), {}};
  for (std::size_t i = 0; i < 12; ++i)
    pay.Values.push_back(NumToText(2, TextToNum(sums[0][i]) - TextToNum(sums[1][i])));
  out.push_back(pay);
  return out;
}

}  // namespace karsen
