// The monthly statements of the documents dialog over lines and module
// answers given here, read back by a word processor as table rows; then the
// readers over the month's files laid out in their own formats.
#include "orvel/PrnVedDocs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "library/tests/print_readback.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

// The expected texts are typed in cp1251 like the documents, but the word processor's output is
// UTF-8, so every text compared with a row passes through here.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// Cards K<n> named "Иванов K<n>"; codes 0100, 101 and 601 named; budget B1
// lists 101; departments 01 and 02 of type 1, 03 of type 2.
class TStubVed : public TVedSource {
 public:
  // This is the budget the code itself is listed under, as opposed to the budget a totals line may
  // carry in its own field. The statements below weigh the two differently.
  std::string BudgetOfCode(const std::string& code) override { return code == "101" ? "B1" : ""; }
  std::string CardKeyOf(const std::string& n) override { return "K" + n; }
  std::string ShortNameOf(const std::string& k) override { return S("Иванов "_cp) + k; }
  // An unnamed code still gets a column or row: the statements head it with the bare code, such as
  // "102", and the annual summary writes "102-".
  std::string CodeName(const std::string& code) override {
    if (code == "0100") return S("Премия"_cp);
    if (code == "101") return S("Оклад"_cp);
    if (code == "601") return S("Аванс"_cp);
    return "";
  }
  std::string DepartmentName(const std::string& k) override { return k.empty() ? "" : S("Цех "_cp) + k; }
  // The type decides the group a department is summed in. An empty or unknown department gets an
  // empty type, which makes a group of its own.
  std::string DepartmentType(const std::string& k) override {
    if (k == "01" || k == "02") return "1";
    return k == "03" ? "2" : "";
  }
  // cards K5<n> in department 02, all others in 01
  std::string DepartmentOfCard(const std::string& k) override { return k.rfind("K5", 0) == 0 ? "02" : "01"; }
  std::string JobOf(const std::string& k) override { return S("Инженер "_cp) + k; }
  std::string DepartmentsDataset() override { return Dataset; }
  // Each record starts with \r and each of its fields with \t. For 01 the group label prints the
  // last field first, "123 / 456", and form 0504402 shows that same 123 as the department's КПП.
  // It is a public member so that a test can empty it.
  std::string Dataset = "\r\t01\t456\t123\r\t02\t012\t789";
};

// The arguments are in reading order but the record is not: code and budget come before the number
// there. The braces fill it by position, so a change in TVedTotalsLine has to be followed here.
// The last two members stay empty until a test sets them.
TVedTotalsLine L(std::string otd, std::string tnm, std::string nach, std::string sum, std::string bud = "") {
  return {std::move(otd), std::move(nach), std::move(bud), std::move(tnm), std::move(sum), {}, {}};
}

class VedDocument : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests of this fixture need no
  // check of their own.
  void SetUp() override {
    if (qztest::FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  }
  static std::vector<std::string> Rows(const std::string& rtf, const std::string& stem) {
    const std::string path = dir_ / (stem + ".rtf");
    std::ofstream(path, std::ios::binary) << rtf;
    std::vector<std::string> rows = qztest::TableRows(qztest::FlatOdf(dir_, qztest::FindSoffice(), path));
    // the word processor's runs of blanks (six-per-em spaces) and entities as one typed them
    for (std::string& r : rows) {
      // The search resumes at the place just replaced, so a longer run of blanks shrinks to one:
      // three become two, then one. The special blanks go first because removing one can bring two
      // plain blanks together. The entities matter for the timesheet text, which holds an
      // ampersand, and for the angle brackets around a budget's name.
      for (auto [from, to] : {std::pair{"\xE2\x80\x86", ""}, std::pair{"  ", " "}, std::pair{"&amp;", "&"},
                              std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}})
        for (std::size_t at = r.find(from); at != std::string::npos; at = r.find(from, at))
          r.replace(at, std::string_view(from).size(), to);
    }
    return rows;
  }
  static std::vector<std::string> Utf8(std::initializer_list<std::string_view> rows) {
    std::vector<std::string> out;
    for (std::string_view r : rows) out.push_back(U(r));
    return out;
  }
  // The folder is shared by the tests of the fixture, so documents that should stay apart need
  // different stems.
  static inline qztest::TempDir dir_;
  // The source and the options are built anew for each test, so emptying the data set or changing
  // a key in one does not reach the next.
  TStubVed source;
  // The defaults choose department 01. The blanks around its name and the braces in the
  // organisation's are there to be trimmed and escaped by the writers.
  TVedOptions options = [] {
    TVedOptions o;
    o.OrgName = S("ООО {Ромашка}"_cp);
    o.PeriodText = S("Март 2019"_cp);
    o.MonthText = o.PeriodText;
    o.AllDepartments = false;
    o.DepartmentKey = "01";
    o.DepartmentName = S(" Цех 01 "_cp);
    return o;
  }();
};

TEST_F(VedDocument, OneDepartmentAPersonARow) {
  // 7 has 100.5 + 20 = 120.50 under 101 and 1000 under 0100, so 1120.50 accrued. 3 has 1000
  // against 1200 withheld, and the difference goes to the debt column as -200.00. The pay-out
  // total 1221.00 is 100.50 + 1120.50 and does not take the debt off. Codes 0 and X1 give no
  // column, and the lines of 02 and of no department are left out.
  const std::vector<TVedTotalsLine> lines = {
      L("01", "7", "101", "100.5"), L("01", "7", "101", "20"),   L("01", "10", "101", "100.5"),
      L("01", "9", "512", "300"),   L("01", "3", "101", "1000"), L("01", "3", "601", "1200"),
      L("01", "3", "0", "5"),       L("01", "3", "X1", "5"),     L("01", "7", "0100", "1000"),
      L("02", "5", "101", "999"),   L("", "6", "101", "999"),
  };
  const std::string rtf = PrintDepartmentStatement(options, lines, {}, source);
  EXPECT_EQ(Rows(rtf, "department"),
            Utf8({"Таб.номер|Фамилия И.О.|0100 - Премия|101 - Оклад|Начислено|601 - Аванс|Удержано|На руки|Долг"_cp,
                  // sorted as texts; one line as stored, a sum with two decimals
                  "10|Иванов K10||100.5|100.50|||100.50|"_cp, "3|Иванов K3||1000|1000.00|1200|1200.00||-200.00"_cp,
                  "7|Иванов K7|1000|120.50|1120.50|||1120.50|"_cp,
                  // only a "5" code: a row, no column
                  "9|Иванов K9|||||||"_cp, "Итого:|1000.00|1221.00|2221.00|1200.00|1200.00|1221.00|-200.00"_cp}));
  // the title's department trimmed, the page landscape with the margins and page number
  for (std::string_view piece :
       {"{\\fs24\\b\\ul Цех 01}"_cp, "{\\fs28\\b\\ul ООО \\{Ромашка\\}}"_cp,
        "\\paperw16840\\paperh11907\\margl1418\\margr1418\\margt1134\\margb1134"_cp, "\\fldinst PAGE"_cp, "\\trhdr"_cp})
    EXPECT_NE(rtf.find(piece), std::string::npos) << U(piece);
  // With no budget chosen the caption must be absent altogether, not printed with an empty name.
  EXPECT_EQ(rtf.find(S("Бюджет финансирования"_cp)), std::string::npos);
}

TEST_F(VedDocument, TwelveColumnsMakeTwoBlocksWithRunningTotals) {
  // Seven accrual codes, their sum, one deduction, its sum, the pay-out and the debt make twelve
  // columns. A block holds seven, so the second gets the remaining five and two empty cells to
  // keep its width.
  std::vector<TVedTotalsLine> lines;
  for (const char* code : {"101", "102", "103", "104", "105", "106", "107"}) lines.push_back(L("01", "7", code, "100"));
  lines.push_back(L("01", "7", "601", "50"));
  // 8 has a deduction and no accrual, so the row is blank in the first block but still present,
  // and ends in a debt of -10.00. The totals keep 650.00 and -10.00 apart instead of netting them
  // to 640.00.
  lines.push_back(L("01", "8", "601", "10"));
  options.Timesheet = true;
  // The text is looked up by personnel number and added after the name in both blocks; 8 has no
  // entry and shows the bare name.
  const TVedTimesheets sheets = {{"7", S("(21дн:168ч)&(2дн:16ч)"_cp)}};
  const std::vector<std::string> rows = Rows(PrintDepartmentStatement(options, lines, sheets, source), "blocks");
  EXPECT_EQ(rows, Utf8({"Таб.номер|Фамилия И.О.|101 - Оклад|102|103|104|105|106|107"_cp,
                        "7|Иванов K7 (21дн:168ч)&(2дн:16ч)|100|100|100|100|100|100|100"_cp, "8|Иванов K8|||||||"_cp,
                        "Итого:|100.00|100.00|100.00|100.00|100.00|100.00|100.00"_cp,
                        // the second block: the person's accrued sum carried over
                        "Таб.номер|Фамилия И.О.|Начислено|601 - Аванс|Удержано|На руки|Долг||"_cp,
                        "7|Иванов K7 (21дн:168ч)&(2дн:16ч)|700.00|50|50.00|650.00|||"_cp,
                        "8|Иванов K8||10|10.00||-10.00||"_cp, "Итого:|700.00|60.00|60.00|650.00|-10.00||"_cp}));
}

TEST_F(VedDocument, ABudgetTakesItsLinesAndNamesItself) {
  options.BudgetKey = "B1";
  options.BudgetName = S("Федеральный"_cp);
  // 101 is listed by B1; 102 counts by its own budget only
  const std::vector<TVedTotalsLine> lines = {L("01", "7", "101", "100"), L("01", "7", "102", "20", "B1"),
                                             L("01", "7", "102", "30"), L("01", "7", "103", "40", "B2")};
  const std::string rtf = PrintDepartmentStatement(options, lines, {}, source);
  EXPECT_EQ(Rows(rtf, "budget"),
            Utf8({"Таб.номер|Фамилия И.О.|101 - Оклад|102|Начислено|Удержано|На руки|Долг|"_cp,
                  "7|Иванов K7|100|20|120.00||120.00||"_cp, "Итого:|100.00|20.00|120.00||120.00||"_cp}));
  EXPECT_NE(rtf.find(S("\\line {\\fs24  Отдел (подразделение) }"_cp)), std::string::npos);
  EXPECT_NE(rtf.find(S("{\\fs24  Бюджет финансирования }{\\fs24\\b\\ul Федеральный}"_cp)), std::string::npos);
}

TEST_F(VedDocument, WithoutADepartmentOnlyTheFrame) {
  options.DepartmentKey.clear();
  // The line's department is as empty as the key, so a plain comparison would let it in; an empty
  // key must mean that nothing is chosen.
  const std::vector<TVedTotalsLine> lines = {L("", "7", "101", "100")};
  EXPECT_TRUE(Rows(PrintDepartmentStatement(options, lines, {}, source), "nodepartment").empty());
}

TEST_F(VedDocument, DepartmentsGroupedByTypeWithSubtotals) {
  options.AllDepartments = true;
  options.DepartmentKey.clear();
  // The lines are out of department order. Type 1 gathers 01 with 100 less 30 and 02 with 200,
  // which gives 300.00, 30.00 and 270.00; type 2 has the 10 of 03, and the line without a
  // department adds 1. The grand total is 311.00 accrued and 281.00 to pay. The line with code 0
  // adds nothing to 02.
  const std::vector<TVedTotalsLine> lines = {L("03", "1", "101", "10"),  L("01", "2", "101", "100"),
                                             L("02", "3", "101", "200"), L("01", "4", "601", "30"),
                                             L("", "5", "101", "1"),     L("02", "6", "0", "7")};
  struct Case {
    const char* name;
    bool kppOktmo;
    // The first group holds 01 and 02, both in the data set, so its label lists two pairs. 03 and
    // the empty department are not there, and their label ends in a bare slash.
    std::string_view first, other;  // the label of the first group and of the groups without pairs
  };
  const Case cases[] = {
      {"with pairs", true, "|Итого по группе 123 / 456, 789 / 012"_cp, "|Итого по группе /"_cp},
      {"plain", false, "|Итого по группе"_cp, "|Итого по группе"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.KppOktmo = c.kppOktmo;
    const std::vector<std::string> want = {
        U("N п/п|Отдел|101 - Оклад|Начислено|601 - Аванс|Удержано|На руки|Долг|"_cp),
        U("01|Цех 01|100|100.00|30|30.00|70.00||"_cp), U("02|Цех 02|200|200.00|||200.00||"_cp),
        U(c.first) + "|300.00|300.00|30.00|30.00|270.00||", U("03|Цех 03|10|10.00|||10.00||"_cp),
        U(c.other) + "|10.00|10.00|||10.00||",
        // the lines without a department: an empty type sorts last
        "||1|1.00|||1.00||", U(c.other) + "|1.00|1.00|||1.00||", U("Итого:|311.00|311.00|30.00|30.00|281.00||"_cp)};
    EXPECT_EQ(Rows(PrintAllDepartmentsStatement(options, lines, source), c.name), want);
  }
  // without the data set every pair is " / "
  options.KppOktmo = true;
  source.Dataset.clear();
  const std::vector<std::string> rows = Rows(PrintAllDepartmentsStatement(options, lines, source), "nodataset");
  // One heading, four departments, three group rows and the grand total make nine; the assertion
  // guards the index used next. The first group has two departments without a pair, yet its label
  // shows a single slash.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[3], U("|Итого по группе /"_cp) + "|300.00|300.00|30.00|30.00|270.00||");
}

TEST_F(VedDocument, OneBudgetByDepartments) {
  options.AllDepartments = true;
  options.DepartmentKey.clear();
  options.BudgetKey = "B1";
  options.BudgetName = S("Федеральный"_cp);
  // The 100 comes in through the code's budget and the 10 through the line's own. The 200 has
  // neither, so department 02 gets no row even though the group of its type is printed.
  const std::vector<TVedTotalsLine> lines = {L("01", "2", "101", "100"), L("03", "1", "102", "10", "B1"),
                                             L("02", "3", "102", "200")};
  const std::string rtf = PrintBudgetStatement(options, lines, source);
  EXPECT_EQ(
      Rows(rtf, "budgetdepartments"),
      Utf8({"N п/п|Отдел|101 - Оклад|102|Начислено|Удержано|На руки|Долг|"_cp, "01|Цех 01|100||100.00||100.00||"_cp,
            "|ИТОГО ПО ГРУППЕ|100.00||100.00||100.00||"_cp, "03|Цех 03||10|10.00||10.00||"_cp,
            "|ИТОГО ПО ГРУППЕ||10.00|10.00||10.00||"_cp, "Итого:|100.00|10.00|110.00||110.00||"_cp}));
  EXPECT_NE(rtf.find(S("ООО \\{Ромашка\\} << Федеральный >>"_cp)), std::string::npos);
}

TEST_F(VedDocument, SlipIssueOncePerPersonInOrderOfLines) {
  // The cards supply the name and the department, as the lines below carry no department of their
  // own.
  const std::vector<TVedCard> cards = {{"01", "3", S("Петров Петр"_cp)},
                                       {"01", "7", S("Иванов Иван"_cp)},
                                       {"02", "5", S("Сидоров {Сидор}"_cp)},
                                       {"01", "9", S("Без строк"_cp)}};
  // A person is listed at the first line met, so 7 comes before 3 although the cards have them the
  // other way round, and the two later lines of 7 add nothing. 8 has lines but no card and 9 a
  // card but no lines; neither gets a row.
  const std::vector<TVedTotalsLine> lines = {L("", "7", "101", "1"), L("", "7", "102", "1"), L("", "3", "101", "1"),
                                             L("", "7", "601", "1"), L("", "5", "101", "1"), L("", "8", "101", "1")};
  const std::string heading = U("№ п/п|Фамилия, имя, отчество|Дата получения|Подпись в получении"_cp);
  struct Case {
    const char* name;
    bool all;
    std::string key;
    std::vector<std::string_view> rows;
  };
  const Case cases[] = {
      {"one department", false, "01", {"7|Иванов Иван||"_cp, "3|Петров Петр||"_cp}},
      {"all", true, "", {"7|Иванов Иван||"_cp, "3|Петров Петр||"_cp, "5|Сидоров {Сидор}||"_cp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.AllDepartments = c.all;
    options.DepartmentKey = c.key;
    std::vector<std::string> want = {heading};
    for (std::string_view r : c.rows) want.push_back(U(r));
    const std::string rtf = PrintSlipIssueStatement(options, cards, lines);
    EXPECT_EQ(Rows(rtf, c.all ? "slipsall" : "slipsone"), want);
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1701\\margr850\\margt1134\\margb1134"), std::string::npos);
    // The document's title property is checked here apart from the rows, since it is not part of
    // the table that Rows reads back.
    EXPECT_NE(rtf.find(S("{\\title Ведомость выдачи расчетных листков за Март 2019}"_cp)), std::string::npos);
  }
}

// ---- the annual summary ----

// Six month cells: the month's amount, then the running total.
std::string Six(std::initializer_list<std::pair<std::string, std::string>> cells) {
  std::string r;
  for (const auto& [amount, running] : cells) r += "|" + amount + "|" + running;
  return r;
}
// Suits a half-year in which nothing new happens: the six months share one amount and one running
// total, as in the second table of the cases below.
std::string SixSame(const std::string& amount, const std::string& running) {
  std::string r;
  for (int i = 0; i < 6; ++i) r += "|" + amount + "|" + running;
  return r;
}

// The body rows of both tables, the header block and header rows left out.
std::vector<std::string> AnnualBody(const std::vector<std::string>& rows) {
  std::vector<std::string> body;
  bool in = false;
  for (const std::string& r : rows) {
    // The row of column numbers closes a table's heading, so the body starts after it. The heading
    // of the second table turns the flag off again until its own row of numbers, which keeps both
    // headings out of the result.
    if (r == "1|2|3|4|5|6|7|8|9|10|11|12|13|14") {
      in = true;
      continue;
    }
    if (r.rfind(U("Наименование показателя"_cp), 0) == 0) in = false;
    if (in) body.push_back(r);
  }
  return body;
}

TEST_F(VedDocument, AnnualSummaryCases) {
  using Months = std::vector<std::vector<TVedTotalsLine>>;
  // The two tables name the withheld sum differently, hence two texts for it. A code's row is
  // headed by the code, a dash and its name.
  const std::string accrued = U("Итого начислено"_cp), deducted1 = U("Итого удержано"_cp),
                    deducted2 = U("Всего удержано"_cp), pay = U("Сумма к выдаче"_cp), salary = U("101-Оклад"_cp),
                    advance = U("601-Аванс"_cp);
  struct Case {
    const char* name;
    std::string month, department, budget;
    // The first entry is January. The list may be shorter than the year or empty, and a month that
    // is missing counts as one without records.
    Months months;
    std::vector<std::string> want;
  };
  // In the first case code 101 has 100 in January and 1500 in March: the first amount is shown as
  // stored, the later one with two decimals, and the running total goes 100.00, 100.00, 1600.00.
  // The April line lies after working month 03 and is dropped. Codes 501, X1 and the empty one
  // count nowhere, so January has 100.00 accrued, 50.00 withheld and 50.00 to pay.
  const Case cases[] = {
      {"working month 03",
       "03",
       "",
       "",
       {{L("01", "1", "101", "100"), L("01", "1", "601", "50"), L("01", "1", "501", "9"), L("01", "1", "X1", "9"),
         L("01", "1", "", "9")},
        {L("01", "1", "102", "700"), L("01", "2", "102", "800")},
        {L("01", "1", "101", "1500"), L("01", "1", "103", "1500")},
        {L("01", "1", "101", "1")}},  // after the working month
       {salary + "|02" +
            Six({{"100", "100.00"},
                 {"", "100.00"},
                 {"1500.00", "1600.00"},
                 {"", "1600.00"},
                 {"", "1600.00"},
                 {"", "1600.00"}}),
        // first met in February: two records make a sum; before it 0.00
        "102-|03" + Six({{"", "0.00"},
                         {"1500.00", "1500.00"},
                         {"", "1500.00"},
                         {"", "1500.00"},
                         {"", "1500.00"},
                         {"", "1500.00"}}),
        // one record in the month first met: as stored
        "103-|04" +
            Six({{"", "0.00"}, {"", "0.00"}, {"1500", "1500.00"}, {"", "1500.00"}, {"", "1500.00"}, {"", "1500.00"}}),
        accrued + "|05" +
            Six({{"100.00", "100.00"},
                 {"1500.00", "1600.00"},
                 {"3000.00", "4600.00"},
                 {"0.00", "4600.00"},
                 {"0.00", "4600.00"},
                 {"0.00", "4600.00"}}),
        advance + "|06" +
            Six({{"50", "50.00"}, {"", "50.00"}, {"", "50.00"}, {"", "50.00"}, {"", "50.00"}, {"", "50.00"}}),
        deducted1 + "|07" +
            Six({{"50.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"}}),
        pay + "|08" +
            Six({{"50.00", "50.00"},
                 {"1500.00", "1550.00"},
                 {"3000.00", "4550.00"},
                 {"0.00", "4550.00"},
                 {"0.00", "4550.00"},
                 {"0.00", "4550.00"}}),
        salary + "|09" + SixSame("", "1600.00"), "102-|10" + SixSame("", "1500.00"), "103-|11" + SixSame("", "1500.00"),
        accrued + "|12" + SixSame("0.00", "4600.00"), advance + "|13" + SixSame("", "50.00"),
        deducted2 + "|14" + SixSame("0.00", "50.00"), pay + "|15" + SixSame("0.00", "4550.00")}},
      {"no file at all",
       "03",
       "",
       "",
       {},
       {accrued + "|02" + SixSame("", ""), deducted1 + "|03" + SixSame("", ""), pay + "|04" + SixSame("0.00", "0.00"),
        accrued + "|05" + SixSame("", ""), deducted2 + "|06" + SixSame("", ""), pay + "|07" + SixSame("0.00", "0.00")}},
      // 0100 first met in April, before the known 101 in the file: its row after 101's, its
      // amount under April as stored, 0.00 running before it
      {"a code first met in April",
       "05",
       "",
       "",
       {{L("01", "1", "101", "100"), L("01", "1", "601", "50")},
        {},
        {},
        {L("01", "1", "0100", "300"), L("01", "1", "101", "200")},
        {L("01", "1", "0100", "40")}},
       {salary + "|02" +
            Six({{"100", "100.00"},
                 {"", "100.00"},
                 {"", "100.00"},
                 {"200.00", "300.00"},
                 {"", "300.00"},
                 {"", "300.00"}}),
        U("0100-Премия"_cp) + "|03" +
            Six({{"", "0.00"}, {"", "0.00"}, {"", "0.00"}, {"300", "300.00"}, {"40.00", "340.00"}, {"", "340.00"}}),
        accrued + "|04" +
            Six({{"100.00", "100.00"},
                 {"0.00", "100.00"},
                 {"0.00", "100.00"},
                 {"500.00", "600.00"},
                 {"40.00", "640.00"},
                 {"0.00", "640.00"}}),
        advance + "|05" +
            Six({{"50", "50.00"}, {"", "50.00"}, {"", "50.00"}, {"", "50.00"}, {"", "50.00"}, {"", "50.00"}}),
        deducted1 + "|06" +
            Six({{"50.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"}}),
        pay + "|07" +
            Six({{"50.00", "50.00"},
                 {"0.00", "50.00"},
                 {"0.00", "50.00"},
                 {"500.00", "550.00"},
                 {"40.00", "590.00"},
                 {"0.00", "590.00"}}),
        salary + "|08" + SixSame("", "300.00"), U("0100-Премия"_cp) + "|09" + SixSame("", "340.00"),
        accrued + "|10" + SixSame("0.00", "640.00"), advance + "|11" + SixSame("", "50.00"),
        deducted2 + "|12" + SixSame("0.00", "50.00"), pay + "|13" + SixSame("0.00", "590.00")}},
      // three accrual and two deduction codes, the classes mixed in the file: one counter
      // through both tables, 02 to 09 in the first and 10 to 17 in the second
      {"three accruals and two deductions",
       "01",
       "",
       "",
       {{L("01", "1", "601", "10"), L("01", "1", "101", "100"), L("01", "1", "602", "20"), L("01", "1", "102", "200"),
         L("01", "1", "103", "300")}},
       {salary + "|02" +
            Six({{"100", "100.00"}, {"", "100.00"}, {"", "100.00"}, {"", "100.00"}, {"", "100.00"}, {"", "100.00"}}),
        "102-|03" +
            Six({{"200", "200.00"}, {"", "200.00"}, {"", "200.00"}, {"", "200.00"}, {"", "200.00"}, {"", "200.00"}}),
        "103-|04" +
            Six({{"300", "300.00"}, {"", "300.00"}, {"", "300.00"}, {"", "300.00"}, {"", "300.00"}, {"", "300.00"}}),
        accrued + "|05" +
            Six({{"600.00", "600.00"},
                 {"0.00", "600.00"},
                 {"0.00", "600.00"},
                 {"0.00", "600.00"},
                 {"0.00", "600.00"},
                 {"0.00", "600.00"}}),
        advance + "|06" +
            Six({{"10", "10.00"}, {"", "10.00"}, {"", "10.00"}, {"", "10.00"}, {"", "10.00"}, {"", "10.00"}}),
        "602-|07" + Six({{"20", "20.00"}, {"", "20.00"}, {"", "20.00"}, {"", "20.00"}, {"", "20.00"}, {"", "20.00"}}),
        deducted1 + "|08" +
            Six({{"30.00", "30.00"},
                 {"0.00", "30.00"},
                 {"0.00", "30.00"},
                 {"0.00", "30.00"},
                 {"0.00", "30.00"},
                 {"0.00", "30.00"}}),
        pay + "|09" +
            Six({{"570.00", "570.00"},
                 {"0.00", "570.00"},
                 {"0.00", "570.00"},
                 {"0.00", "570.00"},
                 {"0.00", "570.00"},
                 {"0.00", "570.00"}}),
        salary + "|10" + SixSame("", "100.00"), "102-|11" + SixSame("", "200.00"), "103-|12" + SixSame("", "300.00"),
        accrued + "|13" + SixSame("0.00", "600.00"), advance + "|14" + SixSame("", "10.00"),
        "602-|15" + SixSame("", "20.00"), deducted2 + "|16" + SixSame("0.00", "30.00"),
        pay + "|17" + SixSame("0.00", "570.00")}},
      // the budget goes by the code's budget, never by the record's own field
      {"department and budget",
       "01",
       "02",
       "B1",
       {{L("02", "1", "101", "10"), L("01", "1", "101", "20"), L("02", "1", "102", "30", "B1"),
         L("02", "1", "601", "5")}},
       {salary + "|02" +
            Six({{"10", "10.00"}, {"", "10.00"}, {"", "10.00"}, {"", "10.00"}, {"", "10.00"}, {"", "10.00"}}),
        accrued + "|03" +
            Six({{"10.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"}}),
        deducted1 + "|04" + SixSame("", ""),
        pay + "|05" +
            Six({{"10.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"},
                 {"0.00", "10.00"}}),
        salary + "|06" + SixSame("", "10.00"), accrued + "|07" + SixSame("0.00", "10.00"),
        deducted2 + "|08" + SixSame("", ""), pay + "|09" + SixSame("0.00", "10.00")}},
  };
  // The options outlive a round, so each case sets every field it depends on, including the empty
  // ones that clear what the case before had chosen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.Month = c.month;
    options.Year = "2019";
    // An empty key takes the lines of every department here, while the department statement prints
    // no table for it. The same holds for the budget: when one is chosen, just the code's own
    // budget decides, so in the last case the 30 under 102 stays out although its record names B1.
    options.DepartmentKey = c.department;
    options.BudgetKey = c.budget;
    const std::string rtf = PrintAnnualSummary(options, c.months, source);
    // Sums that have no records behind them are blank and not 0.00, as in the case without files
    // and for the withheld rows of the last case; the pay-out is 0.00 even then. Once a class has
    // a record its empty months read 0.00. The row numbers start at 02 and run on through the
    // second table.
    EXPECT_EQ(AnnualBody(Rows(rtf, "annual")), c.want);
    EXPECT_NE(rtf.find("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt360\\margb851\\landscape"),
              std::string::npos);
    EXPECT_NE(rtf.find(S("СВОДНАЯ ВЕДОМОСТЬ ЗА 2019 ГОД"_cp)), std::string::npos);
  }
}

TEST_F(VedDocument, AnnualSummaryHeaderAndRepeatedHeadings) {
  options.Month = "12";
  options.Year = "2019";
  std::vector<TVedTotalsLine> lines;
  // Sixty accrual codes in every month make both tables long enough to run over a page.
  for (int code = 100; code < 160; ++code) lines.push_back(L("01", "1", std::to_string(code), "1"));
  const std::vector<std::vector<TVedTotalsLine>> months(12, lines);
  const std::string path = dir_ / "long.rtf";
  const std::string rtf = PrintAnnualSummary(options, months, source);
  std::ofstream(path, std::ios::binary) << rtf;
  // The converted text is kept, not just its rows, because the page mark looked for below stands
  // outside the tables.
  const std::string xml = qztest::FlatOdf(dir_, qztest::FindSoffice(), path);
  const std::vector<std::string> rows = qztest::TableRows(xml);
  ASSERT_GE(rows.size(), 9u);
  EXPECT_EQ(rows[2], U("Учреждение|ООО {Ромашка}|поОКПО|"_cp));
  EXPECT_EQ(rows[5], U("Наименование показателя|Код стро-ки|Январь||Февраль||Март||Апрель||Май||Июнь|"_cp));
  EXPECT_EQ(rows[6], U("|||итого||итого||итого||итого||итого||итого"_cp));
  // three header rows a table, marked to repeat on every page; the second table after "с.2"
  std::size_t headers = 0;
  // The mark makes a row repeat at the top of each page its table reaches. The rows reading
  // Наименование and итого and the row of numbers carry it, so two tables give six.
  for (std::size_t at = rtf.find("\\trhdr"); at != std::string::npos; at = rtf.find("\\trhdr", at + 1)) ++headers;
  EXPECT_EQ(headers, 6u);
  // Positions in the converted text stand for order on paper: the mark has to follow June, the
  // last month of the first table, and precede July, which opens the second.
  const std::size_t page2 = xml.find(U("с.2"_cp));
  ASSERT_NE(page2, std::string::npos);
  EXPECT_LT(page2, xml.find(U("Июль"_cp)));
  EXPECT_GT(page2, xml.find(U("Июнь"_cp)));
}

// ---- form 0504402 ----

TEST_F(VedDocument, Form0504402Cases) {
  // A line whose Deb equals this account is a payment already made and goes to the paid-out
  // column. Another account, such as 71, gives the person a row but no amount.
  options.WageAccount = "70";
  // The line has no department, so the form must take it from the card: K51 answers 02 and falls
  // out of department 01. The key is built from l.Tnm because the argument has been moved away by
  // then.
  const auto line = [](std::string tnm, std::string nach, std::string sum, std::string deb = "", std::string bud = "") {
    TVedTotalsLine l = L("", std::move(tnm), std::move(nach), std::move(sum), std::move(bud));
    l.Kod = "K" + l.Tnm;
    l.Deb = std::move(deb);
    return l;
  };
  // The form picks its columns by how often a code occurs, so the number of lines matters here as
  // much as their sum.
  const auto many = [&](std::vector<TVedTotalsLine>& lines, const std::string& tnm, const std::string& code, int n,
                        const std::string& sum) {
    for (int i = 0; i < n; ++i) lines.push_back(line(tnm, code, sum));
  };
  const std::string heading = U(
      "№ п/п|Фамилия, имя, отчество|Учетный номер|Должность (профессия)|Начислено|||Удержано и зачтено|||"_cp
      "Выплачено заработная плата|Всего удержано|Задолженность||Сумма к выдаче"_cp);
  struct Case {
    const char* name;
    std::vector<TVedTotalsLine> lines;
    std::string_view codes;  // the second heading row
    // An empty list means that the case checks just the heading codes.
    std::vector<std::string_view> rows;
  };
  // Two codes get columns of their own. 200 and 300 with five lines each take them, and the three
  // lines of 100 fall under "и т.д." although its code is the lowest. The sums are 10.00, 15.00
  // and 3.00, together 28.00.
  std::vector<TVedTotalsLine> frequent;
  many(frequent, "7", "100", 3, "1");
  many(frequent, "7", "200", 5, "2");
  many(frequent, "7", "300", 5, "3");
  // 103 leads with three lines. 101 and 102 have two each, and the second column is expected to be
  // 102.
  std::vector<TVedTotalsLine> ties;
  many(ties, "7", "101", 2, "1");
  many(ties, "7", "102", 2, "2");
  many(ties, "7", "103", 3, "3");
  // In the third case 20 has 1500.00 accrued, 100 withheld and 1000.00 paid out: the last two make
  // 1100.00 and leave 400.00. For 9 the line of budget B2 is not counted while no budget is
  // chosen, so 1500.00 stays. The persons are sorted as texts, 100 before 20 before 9. In the last
  // case the sole line belongs to another department, and the totals row is left blank.
  const Case cases[] = {
      {"most frequent codes",
       frequent,
       "||||200|300|и т.д.|||и т.д.|||за ргани-зацией|за работ-ником|"_cp,
       {"1|Иванов K7|7|Инженер K7|10.00|15.00|3.00|||||0.00|||28.00"_cp,
        "|ИТОГО|||10.00|15.00|3.00|||||0.00|||28.00"_cp}},
      {"ties keep the earlier code", ties, "||||103|102|и т.д.|||и т.д.|||за ргани-зацией|за работ-ником|"_cp, {}},
      {"pay-out, other account, persons as texts",
       {line("9", "101", "1500.00"), line("20", "", "1000.00", "70"), line("20", "101", "1500.00"),
        line("20", "601", "100"), line("100", "", "5", "71"), line("9", "101", "1", "", "B2"), line("51", "101", "7")},
       "||||101 - Оклад||и т.д.|601 - Аванс||и т.д.|||за ргани-зацией|за работ-ником|"_cp,
       {"1|Иванов K100|100|Инженер K100||||||||0.00|||0.00"_cp,
        "2|Иванов K20|20|Инженер K20|1500.00|||100.00|||1000.00|1100.00|||400.00"_cp,
        "3|Иванов K9|9|Инженер K9|1500.00|||||||0.00|||1500.00"_cp,
        "|ИТОГО|||3000.00|||100.00|||1000.00|1100.00|||1900.00"_cp}},
      {"no record",
       {line("51", "101", "7")},
       "||||||и т.д.|||и т.д.|||за ргани-зацией|за работ-ником|"_cp,
       {"|ИТОГО|||||||||||||"_cp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rtf = PrintForm0504402(options, c.lines, source);
    std::vector<std::string> rows = Rows(rtf, "form");
    // Seven rows of the form's head come first, then two heading rows at 7 and 8, so the persons
    // start at 9. The assertion has to hold before those places are read.
    ASSERT_GE(rows.size(), 9u);
    EXPECT_EQ(rows[7], heading);
    EXPECT_EQ(rows[8], U(c.codes));
    if (c.rows.empty()) continue;
    std::vector<std::string> want;
    for (std::string_view r : c.rows) want.push_back(U(r));
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 9, rows.end()), want);
  }
}

TEST_F(VedDocument, Form0504402HeaderKppAndBudget) {
  options.OrgInn = "7701";
  options.OrgKpp = "770101001";
  options.BudgetName = S("Федеральный"_cp);
  // No lines are needed, since the head is printed from the options and the data set alone.
  const std::string rtf = PrintForm0504402(options, {}, source);
  const std::vector<std::string> rows = Rows(rtf, "formhead");
  ASSERT_GE(rows.size(), 7u);
  // the department's own KPP from the departments data set
  EXPECT_EQ(rows[4], U("ИНН|7701|КПП|123"_cp));
  // The name set with blanks around it arrives trimmed, followed by the budget's name in double
  // angle brackets.
  EXPECT_EQ(rows[5], U("Структурное подразделение|Цех 01 <<Федеральный>>||383"_cp));
  EXPECT_NE(rtf.find("\\paperw16838\\paperh11906\\margl993\\margr1134\\margt851\\margb1701\\landscape"),
            std::string::npos);
  EXPECT_NE(rtf.find("Calibri"), std::string::npos);
  // a department without its own KPP: the organisation's
  options.DepartmentKey = "09";
  EXPECT_EQ(Rows(PrintForm0504402(options, {}, source), "formhead2")[4], U("ИНН|7701|КПП|770101001"_cp));
}

// ---- the month's files ----

TEST(VedFiles, TotalsCardsAndTimesheetsRead) {
  // These checks stand outside the fixture because they read files directly, and so they run even
  // where no word processor is installed.
  qztest::TempDir root;
  // The closing slash is part of the value because paths are made from it by plain joining.
  const std::string data = root.path() + "/";
  {
    // The first number has blanks around it and must be read as "7", or it would match no card.
    // The second record lacks the department and the budget, and both must come back as empty
    // texts.
    std::vector<qztest::Fields> records = {
        {{S("К"_cp), "1"},
         {S(soval::kOtd), "01"},
         {S(soval::kTnm), " 7 "},
         {S(soval::kNach), "101"},
         {S(soval::kSum), "100.5"},
         {S(soval::kBud), "B1"}},
        {{S("К"_cp), "2"}, {S(soval::kTnm), "3"}, {S(soval::kNach), "601"}, {S(soval::kSum), "20"}}};
    // The block ends the life of use before the file is opened again for reading below.
    soval::TMainUse use;
    qztest::MakeByUse(use, data + "2019/Soval03.QzB", records);
  }
  const std::vector<TVedTotalsLine> lines = VedTotalsRead(VedMonthFile(data, "2019", "Soval", "03"));
  ASSERT_EQ(lines.size(), 2u);
  // The fields are joined with bars so that one comparison also shows a value that slipped into
  // its neighbour.
  EXPECT_EQ(lines[0].Otd + "|" + lines[0].Tnm + "|" + lines[0].Nach + "|" + lines[0].Sum + "|" + lines[0].Bud,
            "01|7|101|100.5|B1");
  EXPECT_EQ(lines[1].Otd + "|" + lines[1].Tnm + "|" + lines[1].Bud, "|3|");
  // A month without a file is an ordinary case and gives no lines instead of an error; the annual
  // summary relies on such empty months.
  EXPECT_TRUE(VedTotalsRead(VedMonthFile(data, "2019", "Soval", "04")).empty());

  {
    qztest::KarsenBuild build;
    qztest::MakeCards(qztest::CardFile(data, 2019, 3), karsen::TCardFields::Newer,
                      {{{S(karsen::kKey), "1"},
                        {S(karsen::kTabNumber), "7"},
                        {S(karsen::kName), S("Иванов"_cp)},
                        {S(karsen::kOtdel), "01"}}});
  }
  const std::vector<TVedCard> cards = VedCardsRead(VedMonthFile(data, "2019", "Karsen", "03"));
  ASSERT_EQ(cards.size(), 1u);
  // The name is compared in cp1251, as the readers hand the stored bytes on without converting
  // them.
  EXPECT_EQ(cards[0].Otd + "|" + cards[0].Number + "|" + cards[0].Name, "01|7|" + S("Иванов"_cp));

  // the second timesheet appends to the person of the first; one that cannot be read is skipped
  qztest::MakeSheet(qztest::SheetFile(data, 2019, 3, "A"), {qztest::SheetRow("1", "K7", "7", "", "21", "168"),
                                                            qztest::SheetRow("2", "K3", "3", "", "5", "40")});
  qztest::MakeSheet(qztest::SheetFile(data, 2019, 3, "B"),
                    {qztest::SheetRow("1", "K7", "7", "", "2", "16"), qztest::SheetRow("2", "K9", "9", "", "1", "8")});
  // The list decides which sheets are read and in what order. The blanks around A must be dropped
  // to find its file, and the entry without a file must not keep B from being read.
  qztest::MakeCoded(qztest::ListFile(data, 2019, 3),
                    {{{S("К"_cp), " A "}}, {{S("К"_cp), "missing"}}, {{S("К"_cp), "B"}}});
  const TVedTimesheets sheets = VedTimesheetsRead(data, "2019", "03");
  // The result goes by personnel number, not by card key. Sheet A gives 7 the text for 21 and 168,
  // and B adds the one for 2 and 16 after an ampersand; 3 and 9 are each in one sheet and get a
  // single piece.
  const TVedTimesheets want = {{"7", S("(21дн:168ч)&(2дн:16ч)"_cp)}, {"3", S("(5дн:40ч)"_cp)}, {"9", S("(1дн:8ч)"_cp)}};
  EXPECT_EQ(sheets, want);
}

}  // namespace
