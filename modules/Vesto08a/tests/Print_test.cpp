// The two statement forms from plain input, read back by an independent word
// processor: the columns of form 0504401 and which totals lines count in
// them, its title block; form 0504403 with trimmed and escaped values; the
// bank builds of both.
#include "modules/Vesto08a/Print.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "library/base/QzMoney.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "platform/codepage.h"

namespace {

using qztest::U;
using vesto::TPrint401Sources;
using vesto::TPrintHeader;
using vesto::TPrintRow;
using vesto::TPrintTotalsLine;

// Each test builds a document as RTF text and has LibreOffice convert it, so the expected rows are
// what a reader of the document would get. Page setup and text formatting are checked in the raw
// RTF instead.
class StatementPrint : public ::testing::Test {
 protected:
  // The table rows of the document as the word processor reads them (UTF-8).
  std::vector<std::string> Rows(const std::string& rtf, const std::string& stem) {
    const std::string path = dir_ / (stem + ".rtf");
    // Binary mode keeps the bytes as the form wrote them, and the unnamed stream closes here,
    // before the converter opens the file.
    std::ofstream(path, std::ios::binary) << rtf;
    return qztest::TableRows(qztest::FlatOdf(dir_, soffice_, path));
  }
  static bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  void SetUp() override {
    soffice_ = qztest::FindSoffice();
    // Skipping in SetUp keeps the test body from running, so no test calls Rows without a
    // converter.
    if (soffice_.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  }
  static TPrintHeader Header(bool bank = false) {
    // Total is a fixed text that need not match the rows. A test that wants them to agree sets it
    // itself.
    TPrintHeader h{.Key = "S1",
                   .Number = "12",
                   .Name = S("Зарплата"_cp),
                   .Date = "05.02.2015",
                   .Debit = "70",
                   .Credit = bank ? "51" : "50",
                   .Institution = S("Школа"_cp),
                   .Head = S("Директоров"_cp),
                   .ChiefName = S("Бухова"_cp),
                   .ChiefPosition = S("Главбух"_cp),
                   .Total = "1000.00",
                   .Bank = bank};
    // The bank build leaves the compiler and the cashier empty, so their places in the form are
    // expected to be blank.
    if (!bank) {
      h.CompilerPosition = S("Расчетчик"_cp);
      h.CompilerName = S("Счетова"_cp);
      h.Cashier = S("Кассова"_cp);
    }
    return h;
  }
  qztest::TempDir dir_;
  std::string soffice_;
};

// A row of form 0504401 as read back: the given cells (counted from 1), the others empty.
std::string Row21(std::initializer_list<std::pair<int, std::string>> cells) {
  // Starts from 21 empty cells, so a value that lands in an unexpected column fails the
  // comparison. Column 1 is index 0, and 20 bars join the cells.
  std::vector<std::string> all(21);
  for (const auto& [c, text] : cells) all[c - 1] = U(text);
  std::string row = all[0];
  for (int i = 1; i < 21; ++i) row += "|" + all[i];
  return row;
}

TPrintTotalsLine L(std::string card, std::string code, std::string amount, std::string debit = "",
                   std::string kved = "", std::string budget = "") {
  // The parameters are ordered for short calls, the fields as the struct declares them. The fields
  // here are all strings, so swapping two would still compile and put values in the wrong place.
  return {std::move(card), std::move(kved), std::move(code), std::move(amount), std::move(budget), std::move(debit)};
}

// Lines are matched to the rows by card key. Codes beginning with "0" go to the accrual columns
// and those with "6" to the deductions; a line without a code counts only as a salary already
// paid, by its debit 70.
TEST_F(StatementPrint, Form0504401ColumnsAndTheLinesThatCount) {
  const std::vector<TPrintRow> rows = {{"K1", "", "D1", "1", S("Иванов"_cp), "900.00"},
                                       {"K2", "", "D1", "2", S("Петров"_cp), "50"},
                                       {"K1", "", "D1", "1", S("Иванов"_cp), "900.00"}};
  TPrint401Sources s;
  // eight accrual codes of 10 each for the first person
  for (const char* code : {"0108", "0101", "0102", "0103", "0104", "0105", "0106", "0107"})
    s.Lines.push_back(L("K1", code, "10"));
  // four deduction codes and a paid salary: five deduction columns
  for (const char* code : {"6001", "6002", "6003", "6004"}) s.Lines.push_back(L("K1", code, std::string(1, code[3])));
  s.Lines.push_back(L("K1", "", "5", "70"));               // paid salary of another statement
  // Carries the key of the statement being printed, S1, and is left out. Counted, it would turn
  // the 10 in column 4 into 1010.
  s.Lines.push_back(L("K1", "0101", "1000", "70", "S1"));  // the statement's own line
  s.Lines.push_back(L("K1", "", "3", "71"));               // no code, another debit: nowhere
  s.Lines.push_back(L("K1", "5001", "7"));                 // "5": nowhere
  // The padded code must fall in with the plain "0101" of the next line: 100 + 50.5 gives 150.50
  // in column 4.
  s.Lines.push_back(L("K2", " 0101 ", "100"));
  s.Lines.push_back(L("K2", "0101", "50.5"));
  s.Lines.push_back(L("K2", "0102", "7.5"));
  s.Lines.push_back(L("K3", "0101", "99"));  // nobody of the statement
  // Positions are found by personnel number, not by place in the list, so they are given in
  // reverse.
  s.Positions = {{"2", S("Сторож"_cp)}, {"1", S("Инженер"_cp)}};
  std::vector<std::string> asked;
  // Names must be added in the order of the codes, one for each. The empty name for "0103" shows
  // up as a blank heading, and the codes received are kept for the check below.
  s.CodeNames = [&](const std::vector<std::string>& codes, std::vector<std::string>& names) {
    asked = codes;
    for (const std::string& c : codes) names.push_back(c == "0103" ? "" : "N" + c);
    return true;
  };
  s.DepartmentName = [](const std::string& key) { return key == "D1" ? S("Отдел"_cp) : std::string(); };
  const std::string rtf = Rtf0504401(Header(), rows, s);
  // Codes are asked for once each and in ascending order, although the lines began with "0108".
  // Only seven accrual codes get a column of their own; the eighth, "0108", falls under "т.д." and
  // needs no name.
  EXPECT_THAT(asked, ::testing::ElementsAre("0101", "0102", "0103", "0104", "0105", "0106", "0107", "6001", "6002",
                                            "6003", "6004"));
  const std::vector<std::string> r = Rows(rtf, "columns");
  EXPECT_TRUE(Has(
      r,
      U(std::string(
          "N0101|N0102||N0104|N0105|N0106|N0107|т.д.|всего начислено|N6001|N6002|N6003|N6004|т.д.|всего удержано"_cp))))
      << ::testing::PrintToString(r);
  // Columns 4 to 10 hold seven accruals of 10, column 11 the eighth, and column 12 their sum,
  // 80.00. The deductions 1, 2, 3 and 4 stand in 13 to 16, the paid salary 5 in 17, and 18 sums
  // them to 15.00.
  EXPECT_TRUE(Has(
      r,
      Row21({{1, "1"},  {2, "1"},  {3, S("Инженер"_cp)}, {4, "10"},     {5, "10"},      {6, "10"},           {7, "10"},
             {8, "10"}, {9, "10"}, {10, "10"},           {11, "10.00"}, {12, "80.00"},  {13, "1"},           {14, "2"},
             {15, "3"}, {16, "4"}, {17, "5.00"},         {18, "15.00"}, {19, "900.00"}, {21, S("Иванов"_cp)}})));
  // A cell added up from several lines gets two decimals, while one with a single line keeps its
  // text: 150.50 beside 7.5, together 158.00. This person has no deductions, so columns 13 to 18
  // stay empty.
  EXPECT_TRUE(Has(r, Row21({{1, "2"},
                            {2, "2"},
                            {3, S("Сторож"_cp)},
                            {4, "150.50"},
                            {5, "7.5"},
                            {12, "158.00"},
                            {19, "50"},
                            {21, S("Петров"_cp)}})));
  // the same person again: the same breakdown, no position
  EXPECT_TRUE(Has(r, Row21({{1, "3"},
                            {2, "1"},
                            {4, "10"},
                            {5, "10"},
                            {6, "10"},
                            {7, "10"},
                            {8, "10"},
                            {9, "10"},
                            {10, "10"},
                            {11, "10.00"},
                            {12, "80.00"},
                            {13, "1"},
                            {14, "2"},
                            {15, "3"},
                            {16, "4"},
                            {17, "5.00"},
                            {18, "15.00"},
                            {19, "900.00"},
                            {21, S("Иванов"_cp)}})));
  // The total comes from the header: the three rows add up to 1850, yet 1000.00 is printed.
  EXPECT_TRUE(Has(r, Row21({{19, "1000.00"}})));
  EXPECT_TRUE(Has(r, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21"));
  EXPECT_TRUE(Has(r, U(S("Руководитель учреждения||Директоров|Учреждение|Школа|по ОКПО|"_cp))));
  // The rows are read from XML text, so the angle brackets appear escaped. There is nothing
  // between them because the rows have no budget.
  EXPECT_TRUE(Has(r, U(S("|(подпись)|(расшифровка подписи)|Структурное подразделение|Отдел &lt;&lt;&gt;&gt;||"_cp))))
      << ::testing::PrintToString(r);
  EXPECT_TRUE(Has(r, U(S("Дебет счета|70|Кредит счета|50|Расходный кассовый ордер №||от Дата|05.02.2015"_cp))));
  EXPECT_TRUE(Has(r, U(S("Проверил|Главбух|____________|Бухова|Кассир|____________|Кассова"_cp))));
  // landscape A4, its margins; headings repeat and rows stay whole
  EXPECT_NE(rtf.find("\\paperw16838\\paperh11906\\landscape\\margl567\\margr567\\margt360\\margb1134"),
            std::string::npos);
  EXPECT_NE(rtf.find("\\trhdr"), std::string::npos);
}

TEST_F(StatementPrint, Form0504401BudgetsTitleAndAnEmptyStatement) {
  // a statement of budget B1: a code of another budget counts by its own БЮД
  TPrint401Sources s;
  // Used for lines that name no budget themselves: "0103" belongs to B1, every other code to B2.
  s.BudgetOf = [](const std::string& code) { return code == "0103" ? std::string("B1") : std::string("B2"); };
  // "0101" counts because its line names B1, and "0103" because its code belongs to B1. "0102"
  // names none and its code belongs to B2, so it is dropped: 1 + 3 gives 4.00.
  s.Lines = {L("K1", "0101", "1", "", "", "B1"), L("K1", "0102", "2", "", "", ""), L("K1", "0103", "3")};
  s.BudgetName = [](const std::string& key) { return key == "B1" ? S("Местный"_cp) : std::string(); };
  TPrintHeader h = Header();
  h.Total = "4.00";
  const std::vector<TPrintRow> rows = {{"K1", "B1", "D9", "1", S("Иванов"_cp), "4.00"}};
  const std::string rtf = Rtf0504401(h, rows, s);
  const std::vector<std::string> r = Rows(rtf, "budget");
  // no code book: every heading "---"
  EXPECT_TRUE(Has(r, U(S("---|---|---|---|---|---|---|т.д.|всего начислено|---|---|---|---|т.д.|всего удержано"_cp))))
      << ::testing::PrintToString(r);
  // "0102" gets no column at all, so "0103" moves up to column 5.
  EXPECT_TRUE(
      Has(r, Row21({{1, "1"}, {2, "1"}, {4, "1"}, {5, "3"}, {12, "4.00"}, {19, "4.00"}, {21, S("Иванов"_cp)}})));
  // an unnamed department: the cell starts with " <<"
  EXPECT_NE(rtf.find("\\fs16  <<" + S("Местный"_cp) + ">>"), std::string::npos);

  // an empty statement in July, the bank build
  TPrintHeader bank = Header(true);
  // The month in words on the title is taken from this date: July gives "Июль 2019 г.".
  bank.Date = "15.07.2019";
  bank.Total = "1234.56";
  // No rows and no sources: the callbacks are unset, and the form must still be built.
  const std::vector<std::string> e = Rows(Rtf0504401(bank, {}, {}), "empty");
  EXPECT_TRUE(Has(e, U(S("В сумме|"_cp)) + U(AmountInWords(1234.56L)) + U(S("|за|Июль 2019 г.|Дата|"_cp))))
      << ::testing::PrintToString(e);
  // The total row is printed without any people above it, again with the header's amount.
  EXPECT_TRUE(Has(e, Row21({{19, "1234.56"}})));
  EXPECT_TRUE(Has(e, U(S("Дебет счета|70|Кредит счета|51|Расходный кассовый ордер №||от Дата|15.07.2019"_cp))));
  EXPECT_TRUE(Has(e, U(S("Составил||____________||Раздатчик||____________|"_cp))));
  EXPECT_TRUE(Has(e, U(S("Проверил|Главбух|____________|Бухова|Кассир|____________|"_cp))));
  const std::vector<std::string> b = Rows(
      Rtf0504401(bank, std::vector<TPrintRow>{{"K1", "", "", "1", S("Иванов"_cp), "4.00"}}, {}), "bank");
  // The bank build writes its note in column 20, which stays empty in the cash build. Without
  // sources, columns 3 to 18 are blank.
  EXPECT_TRUE(Has(b, Row21({{1, "1"}, {2, "1"}, {19, "4.00"}, {20, S("Перечис-лено"_cp)}, {21, S("Иванов"_cp)}})))
      << ::testing::PrintToString(b);
}

TEST_F(StatementPrint, Form0504403) {
  TPrintHeader h = Header();
  h.Number = " 12 ";
  h.Total = " 150.50 ";
  // Braces and the backslash are control characters in RTF. Unescaped, they would break the
  // document, so the name must read back with all three in place and without the outer spaces.
  const std::vector<TPrintRow> rows = {{"", "", "", " 7 ", S("  Ив{ан}ов\\Сын  "_cp), " 100.00 "},
                                       {"", "", "", "8", S("Петров"_cp), "50.50"}};
  const std::string rtf = vesto::Rtf0504403(h, rows);
  const std::vector<std::string> r = Rows(rtf, "short");
  EXPECT_TRUE(Has(r, U(S("1|Ив{ан}ов\\Сын|7|100.00|"_cp)))) << ::testing::PrintToString(r);
  EXPECT_TRUE(Has(r, U(S("2|Петров|8|50.50|"_cp))));
  EXPECT_TRUE(Has(r, U(S("||Итого:|150.50|"_cp))));
  EXPECT_TRUE(Has(r, U(S("Платежная ведомость № 12||Коды"_cp))));
  EXPECT_TRUE(Has(r, U(S("Зарплата|Форма по ОКУД|0504403"_cp))));
  EXPECT_TRUE(Has(r, U(S("Структурное подразделение:|по КСП|"_cp))));
  EXPECT_TRUE(Has(r, U(S("Источник финансирования||"_cp))));
  EXPECT_TRUE(Has(r, U(S("Дебет счета|70|Кредит счета|50|Расходный кассовый ордер №||Дата|05.02.2015"_cp))));
  const std::string words = AmountInWords(150.50L);
  // Looked for in the raw RTF because bold and underline do not show in the rows read back.
  EXPECT_NE(rtf.find("{\\b\\ul " + words + "}"), std::string::npos);
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb567\\headery397"),
            std::string::npos);

  // an empty bank statement
  TPrintHeader bank = Header(true);
  bank.Total = "0.00";
  const std::string brtf = vesto::Rtf0504403(bank, {});
  const std::vector<std::string> e = Rows(brtf, "shortbank");
  EXPECT_TRUE(Has(e, U(S("||Итого:|0.00|"_cp)))) << ::testing::PrintToString(e);
  EXPECT_TRUE(Has(e, U(S("Дебет счета|70|Кредит счета|51|Расходный кассовый ордер №||Дата|05.02.2015"_cp))));
  // The header passes no compiler here, so finding this position would mean that the form itself
  // holds it as fixed text.
  EXPECT_EQ(brtf.find(S("Расчетчик"_cp)), std::string::npos);
  const std::vector<std::string> b = Rows(
      vesto::Rtf0504403(bank, std::vector<TPrintRow>{{"", "", "", "3", S("Сидоров"_cp), "10"}}), "shortbank1");
  // The note is one unbroken word in this form, whereas form 0504401 splits it with a hyphen.
  EXPECT_TRUE(Has(b, U(S("1|Сидоров|3|10|Перечислено"_cp)))) << ::testing::PrintToString(b);
}

}  // namespace
