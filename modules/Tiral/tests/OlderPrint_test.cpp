// The older builds' print matrix over cards built in memory: the one limit
// of 2010 and 2014 with its question, the two caps of 2015, the
// territorial fund's texts, and the accident table's rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/print_readback.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tiral/OlderPrint.h"
#include "modules/Tiral/PrintDocuments.h"
#include "modules/Tiral/tests/fund_cards.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace older = tiral::older;
using tiral::PrintCell;
using tiral::TExemptRow;

class OlderPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    calc_.Year = "2010";
    calc_.RateAccident = "0.2";
    calc_.ForeignRateAccident = "1.5";
    calc_.DisabledPercent = "60";
    in_.Month = 7;
    in_.LimitPF = "415000";
  }
  void Card(const std::vector<std::string>& pay, const tiraltest::TGroupRows& rows = {},
            const std::string& tariff = "01") {
    tiraltest::CardFill(card_, tariff, pay, rows);
  }
  static TExemptRow Row(const std::string& code, const std::vector<std::string>& months) {
    return tiraltest::ExemptRow(code, months);
  }
  bool Gather() { return older::GatherCardPrint(calc_, in_, &card_, matrix_, exempt_, tariff_); }
  const std::string& At(int row, int month) const { return matrix_[PrintCell(row, month)]; }
  double N(int row, int month) const { return TextToNum(At(row, month)); }

  older::TOlderCalc calc_;
  older::TOlderGather in_;
  TQzBFieldList card_;
  tiral::CardPrintMatrix matrix_;
  tiral::CardExemptMatrix exempt_;
  std::string tariff_ = "kept";
};

// 400000 by May, 50000 in June, 30000 in July under one limit of 415000.
TEST_F(OlderPrint, OneLimitOverEveryBase) {
  for (const auto* rules : {&older::Rules2010(), &older::Rules2014()}) {
    calc_.Rules = rules;
    Card({"80000", "80000", "80000", "80000", "80000", "50000", "30000"});
    ASSERT_TRUE(Gather());
    EXPECT_EQ(tariff_, "01");
    struct {
      int month, row;
      double value;
    } cases[] = {
        {5, 13, 400000},
        {5, 10, 0},
        {6, 12, 15000},
        {6, 13, 415000},
        {6, 10, 35000},
        {6, 11, 35000},
        {7, 13, 415000},
        {7, 10, 30000},
        {7, 11, 65000},
        // the medical and social bases alike
        {6, 14, 15000},
        {6, 15, 415000},
        {6, 16, 15000},
        {6, 17, 415000},
        {7, 15, 415000},
        {7, 17, 415000},
    };
    for (const auto& c : cases) EXPECT_EQ(N(c.row, c.month), c.value) << "row " << c.row << " month " << c.month;
    // past the limit the month's bases are empty texts
    EXPECT_EQ(At(12, 7), "");
    EXPECT_EQ(At(14, 7), "");
    EXPECT_EQ(At(16, 7), "");
    EXPECT_EQ(At(12, 8), "0.00");
  }
}

// Bases that differ are capped only on "Выполнить"; the question comes
// again for every month over the limit.
TEST_F(OlderPrint, TheQuestionForBasesThatDiffer) {
  Card({"80000", "80000", "80000", "80000", "80000", "50000", "30000"},
       {{tiral::kGroupFo, Row("9.2", {"1000"})}, {tiral::kGroupFss, Row("9.2", {"2000"})}});
  std::vector<bool> answers = {false, true};
  int asked = 0;
  in_.Ask = [&] { return answers[std::size_t(asked++)]; };
  ASSERT_TRUE(Gather());
  EXPECT_EQ(asked, 2);
  // June kept uncapped, no amount over the limit
  EXPECT_EQ(N(12, 6), 50000);
  EXPECT_EQ(N(13, 6), 450000);
  EXPECT_EQ(N(10, 6), 0);
  // July capped: the limit crossed "in" July, as June's base stayed over it
  EXPECT_EQ(N(13, 7), 415000);
  EXPECT_EQ(N(15, 7), 415000);
  EXPECT_EQ(N(10, 7), 30000);
  // equal bases ask nothing
  asked = 0;
  Card({"500000"});
  in_.Month = 1;
  ASSERT_TRUE(Gather());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(N(10, 1), 85000);
}

// 650000 by May, 50000 in June, 40000 in July under 711000 and 670000.
TEST_F(OlderPrint, TheTwoCapsOf2015) {
  calc_.Rules = &older::Rules2015();
  calc_.Year = "2015";
  in_.LimitPF = "711000";
  in_.LimitFSS = "670000";
  int asked = 0;
  in_.Ask = [&] { return ++asked, true; };
  Card({"130000", "130000", "130000", "130000", "130000", "50000", "40000"});
  ASSERT_TRUE(Gather());
  struct {
    int month, row;
    const char* value;
  } cases[] = {
      {6, 16, "20000.00"}, {6, 17, "670000.00"}, {6, 12, "50000.00"},  {6, 13, "700000.00"}, {6, 10, "0.00"},
      {7, 16, "0.00"},     {7, 17, "670000.00"}, {7, 12, "11000.00"},  {7, 13, "711000.00"}, {7, 10, "29000.00"},
      {7, 11, "29000.00"}, {7, 14, "40000.00"},  {7, 15, "740000.00"}, {7, 26, "0.00"},      {7, 27, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.row, c.month), c.value) << "row " << c.row << " month " << c.month;
  EXPECT_EQ(asked, 0);

  // social exemptions only: the social base is capped when it itself exceeds its limit
  Card({"130000", "130000", "130000", "130000", "130000", "50000", "40000"},
       {{tiral::kGroupFss, Row("9.2", {"50000"})}});
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(17, 6), "650000.00");
  EXPECT_EQ(At(17, 7), "670000.00");
  EXPECT_EQ(At(16, 7), "20000.00");

  // no limits shown yet: every base "0.00", all over the limit
  in_.LimitPF.clear();
  in_.LimitFSS.clear();
  Card({"1000", "2000"});
  in_.Month = 2;
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(12, 1), "0.00");
  EXPECT_EQ(At(12, 2), "0.00");
  EXPECT_EQ(At(16, 2), "0.00");
  EXPECT_EQ(N(10, 2), 2000);
  EXPECT_EQ(N(11, 2), 3000);
}

// The territorial fund's rows: a territorial exemption alone gives the
// combined texts; 2015 has none of them.
TEST_F(OlderPrint, TheTerritorialTexts) {
  in_.Month = 3;
  in_.LimitPF = "1000000";
  const tiraltest::TGroupRows rows = {{tiral::kGroupTo, Row("9.2", {"100.00"})},
                                      {tiral::kGroupTo, Row("9.1.01.1", {"", "", "30.00"})}};
  Card({"1000.00", "1000.00", "1000.00"}, rows);
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(14, 1), S("ФОМС=1000.00 ТОМС=900.00"_cp));
  EXPECT_EQ(At(15, 1), S("ФОМС=1000.00 ТОМС=900.00"_cp));
  EXPECT_EQ(At(14, 2), "1000.00");
  EXPECT_EQ(At(30, 3), S("0.00 ТОМС=30.00"_cp));
  EXPECT_EQ(At(31, 3), "0.00");
  for (int m = 4; m <= 12; ++m)
    for (int r = 0; r < 32; ++r) EXPECT_EQ(At(r, m), "0.00") << "row " << r << " month " << m;

  calc_.Rules = &older::Rules2015();
  in_.LimitFSS = "1000000";
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(14, 1), "1000.00");
  EXPECT_EQ(At(30, 3), "0.00");
}

// The exemption classes: the benefit code in its ground and on its own, an
// empty code or a leading blank in the "9.1" ground, two "8.7" lines added.
TEST_F(OlderPrint, ExemptionClasses) {
  in_.Month = 1;
  in_.LimitPF = "1000000";
  Card({"5000.00"}, {{tiral::kGroupPfrf, Row("9.1.01.1", {"100.00"})},
                     {tiral::kGroupPfrf, Row("", {"10.00"})},
                     {tiral::kGroupPfrf, Row(" 8.7", {"1.00"})},
                     {tiral::kGroupPfrf, Row("8.7.1", {"20.00"})},
                     {tiral::kGroupPfrf, Row("8.7.2", {"30.00"})}});
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(2, 1), "50.00");
  EXPECT_EQ(At(4, 1), "111.00");
  EXPECT_EQ(At(5, 1), "111.00");
  EXPECT_EQ(At(30, 1), S("ПФРФ=100.00 ФОМС=0.00 ТОМС=0.00 ФСС=0.00"_cp));
  EXPECT_EQ(At(31, 1), "100.00");
  EXPECT_EQ(N(12, 1), 5000 - 161);
}

// The benefit code's own count ignores surrounding blanks; its ground is
// read from the code as stored, a leading blank counting as "9.1".
TEST_F(OlderPrint, TheBenefitCodeWithBlanksAround) {
  in_.Month = 1;
  in_.LimitPF = "1000000";
  Card({"5000.00"}, {{tiral::kGroupPfrf, Row(" 9.1.01.1 ", {"100.00"})},
                     {tiral::kGroupFo, Row("9.1.01.1  ", {"100.00"})},
                     {tiral::kGroupTo, Row("9.1.01.1", {"100.00"})},
                     {tiral::kGroupFss, Row(" 9.1.01.1", {"100.00"})}});
  ASSERT_TRUE(Gather());
  EXPECT_EQ(At(4, 1), "100.00");
  EXPECT_EQ(At(30, 1), "100.00");
  EXPECT_EQ(At(31, 1), "100.00");
  EXPECT_EQ(At(14, 1), "4900.00");
}

TEST_F(OlderPrint, AnUnreadableCardKeepsTheTariff) {
  EXPECT_FALSE(older::GatherCardPrint(calc_, in_, nullptr, matrix_, exempt_, tariff_));
  EXPECT_EQ(tariff_, "kept");
  EXPECT_EQ(At(0, 1), "0.00");
  Card({"100"}, {}, "");
  ASSERT_TRUE(Gather());
  EXPECT_EQ(tariff_, "01");
}

// The accident rows: two lines, tariff "03" and residency 2.
TEST_F(OlderPrint, TheAccidentRows) {
  tiral::TTravmData out;
  Card({"1000.00", "1000.00", "1000.00"},
       {{tiral::kGroupTr, Row("1", {"100.00", "", "50.00"})}, {tiral::kGroupTr, Row("2", {"100.00", "", "50.00"})}});
  ASSERT_TRUE(older::GatherTravmPrint(calc_, &card_, 3, matrix_, out));
  EXPECT_EQ(At(2, 1), "200.00");
  EXPECT_EQ(At(2, 2), "0.00");
  EXPECT_EQ(At(2, 3), "100.00");
  EXPECT_EQ(At(3, 1), "200.00");
  EXPECT_EQ(At(3, 2), "200.00");
  EXPECT_EQ(At(3, 3), "300.00");
  EXPECT_EQ(out.Rate, "0.2");
  EXPECT_EQ(out.Percent, "");
  EXPECT_EQ(At(4, 3), "");
  EXPECT_EQ(At(7, 3), "5.40");
  EXPECT_EQ(At(0, 4), "");

  Card({"1000.00"}, {}, "03");
  calc_.Residency = "2";
  ASSERT_TRUE(older::GatherTravmPrint(calc_, &card_, 1, matrix_, out));
  EXPECT_EQ(out.Rate, "1.5");
  EXPECT_EQ(out.Percent, "60");
  EXPECT_EQ(out.Tariff, "03");
  EXPECT_EQ(At(4, 1), "1000.00");
  EXPECT_EQ(At(5, 1), "1000.00");
  EXPECT_EQ(At(7, 1), "9.00");
  // a citizenship code is no residency: 643 is not 2
  calc_.Residency = "643";
  ASSERT_TRUE(older::GatherTravmPrint(calc_, &card_, 1, matrix_, out));
  EXPECT_EQ(out.Rate, "0.2");
}

}  // namespace

namespace {

using qztest::DbfFile;

// The selections over the old payroll's dBase files and the month's cards.
class OlderSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    orvel_ = plat::Utf8ToCp1251(dir_ / "Orvel/");
    data_ = plat::Utf8ToCp1251(dir_ / "Data/");
    std::filesystem::create_directories(dir_ / "Orvel");
    std::filesystem::create_directories(dir_ / "Data/2010");
  }
  void Dbf(const std::string& name, const DbfFile& f) { dir_.Write("Orvel/" + name, f.Bytes()); }
  void OldPayroll() {
    // person 15 twice: the first record decides, deleted or not
    Dbf("KARSEN.DBF", {{{"NOM", 'C', 5}, {"YCH", 'C', 4}},
                       {{'*', {"015", " 3"}}, {' ', {"15", "4"}}, {' ', {"7", "4"}}, {' ', {"", "5"}}}});
    Dbf("OTDEL.DBF", {{{"N", 'C', 4}, {"IT", 'C', 4}}, {{' ', {" 3", "A"}}, {' ', {"4", "B"}}, {' ', {"5", "A"}}}});
  }
  older::TOlderSelection Of(const std::string& department, const std::string& group, bool newPayroll) const {
    older::TOlderSelection::TInput in;
    in.Department = department;
    in.Group = group;
    in.NewPayroll = newPayroll;
    in.PathOrvel = orvel_;
    in.PathOrvelData = data_;
    in.Year = "2010";
    in.Month = 3;
    return older::TOlderSelection(in);
  }

  qztest::TempDir dir_;
  std::string orvel_, data_;
};

TEST_F(OlderSelection, TheOldPayrollsFiles) {
  OldPayroll();
  struct {
    const char *department, *group;
    const char* tab;
    bool in;
  } cases[] = {
      {"", "", "99", true},
      {"3", "", "15", true},
      {"4", "", "15", false},
      {"4", "", " 7", true},
      {"5", "", "", false},
      {"5", "", "0", false},
      {"", "A", "15", true},
      {"", "B", "15", false},
      {"", "B", "7", true},
      {"", "A", "", false},
      {"", "A", "8", false},
      // a group wins over a department
      {"4", "A", "15", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Of(c.department, c.group, false).Passes(c.tab), c.in)
        << c.department << "/" << c.group << " '" << c.tab << "'";
  // the group filter reads the old files whatever the payroll
  EXPECT_TRUE(Of("", "A", true).Passes("15"));
}

TEST_F(OlderSelection, MissingFilesLetNobodyThrough) {
  EXPECT_FALSE(Of("3", "", false).Passes("15"));
  EXPECT_FALSE(Of("", "A", false).Passes("15"));
  // the new payroll's month cards are not there either
  OldPayroll();
  EXPECT_FALSE(Of("3", "", true).Passes("15"));
  // the department file missing: no group
  std::filesystem::remove(dir_ / "Orvel/OTDEL.DBF");
  EXPECT_FALSE(Of("", "A", false).Passes("15"));
  EXPECT_TRUE(Of("3", "", false).Passes("15"));
}

TEST_F(OlderSelection, TheMonthsPayrollCards) {
  qztest::KarsenBuild build;
  qztest::MakeCards(data_ + "2010/Karsen03.QzB", karsen::TCardFields::Newer,
                    {{{S("К"_cp), "1"}, {S(karsen::kTabNumber), "15"}, {S(karsen::kOtdel), "3"}}});
  EXPECT_TRUE(Of("3", "", true).Passes("15"));
  EXPECT_FALSE(Of("4", "", true).Passes("15"));
  EXPECT_FALSE(Of("3", "", true).Passes(""));
}

}  // namespace

namespace {

// Cards in memory walked as a window's list: the older gatherers behind the
// summaries' loops, "Стоп" after a given person.
class FakeRows final : public tiral::TPrintRows {
 public:
  std::vector<std::unique_ptr<TQzBFieldList>> Cards;  // null: a card not read
  std::vector<std::string> Names;
  std::vector<bool> Selected;
  int StopAfter = -1, Walked = 0;
  older::TOlderCalc Calc;
  older::TOlderGather In;
  tiral::CardPrintMatrix M;
  tiral::CardExemptMatrix E;

  std::int32_t Count() override { return std::int32_t(Cards.size()); }
  bool Passes(std::int32_t row) override { return Selected.empty() || Selected[std::size_t(row)]; }
  const tiral::CardPrintMatrix& Gather(std::int32_t row) override {
    std::string tariff;
    older::GatherCardPrint(Calc, In, Cards[std::size_t(row)].get(), M, E, tariff);
    return M;
  }
  bool Travm(std::int32_t row, tiral::TTravmData& out, const tiral::CardPrintMatrix*& matrix) override {
    matrix = &M;
    return older::GatherTravmPrint(Calc, Cards[std::size_t(row)].get(), In.Month, M, out);
  }
  std::string TabNumber(std::int32_t row) override { return std::to_string(row + 1); }
  std::string Name(std::int32_t row) override { return Names[std::size_t(row)]; }
  bool Next() override { return ++Walked != StopAfter; }
};

std::unique_ptr<TQzBFieldList> CardOf(const std::string& tariff, const std::vector<std::string>& pay,
                                      const tiraltest::TGroupRows& rows = {}) {
  auto card = std::make_unique<TQzBFieldList>();
  tiraltest::CardFill(*card, tariff, pay, rows);
  return card;
}

class OlderPrintLoops : public ::testing::Test {
 protected:
  void SetUp() override {
    rows_.In.Month = 2;
    rows_.In.LimitPF = "415000";
    rows_.Calc.RateAccident = "0.2";
    rows_.Calc.ForeignRateAccident = "1.5";
    rows_.Cards.push_back(CardOf("01", {"100.00", "200.00"}));
    rows_.Cards.push_back(CardOf("01", {}));  // nothing paid
    rows_.Cards.push_back(nullptr);           // not read
    rows_.Cards.push_back(CardOf("03", {"1000.00", "50.00"}, {{tiral::kGroupTr, ExemptRowOf("1", {"10.00"})}}));
    rows_.Names = {"A", "B", "C", "D"};
  }
  static TExemptRow ExemptRowOf(const std::string& code, const std::vector<std::string>& months) {
    return tiraltest::ExemptRow(code, months);
  }
  std::string Written(const std::function<void(TQzFile&)>& write) {
    return dir_.Read(std::filesystem::path(qztest::WrittenDocument(dir_, "d.rtf", write)).filename());
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  qztest::TempDir dir_;
  FakeRows rows_;
};

TEST_F(OlderPrintLoops, TheSummarysSum) {
  tiral::CardPrintMatrix sum;
  ASSERT_TRUE(tiral::SummarySum(rows_, sum));
  EXPECT_EQ(TextToNum(sum[PrintCell(1, 2)]), 1350);
  EXPECT_EQ(TextToNum(sum[PrintCell(0, 1)]), 1100);
  // nobody selected: empty cells
  rows_.Selected = {false, false, false, false};
  ASSERT_TRUE(tiral::SummarySum(rows_, sum));
  EXPECT_EQ(sum[PrintCell(1, 2)], "");
  // stopped after the first person
  rows_.Selected.clear();
  rows_.StopAfter = 1;
  rows_.Walked = 0;
  EXPECT_FALSE(tiral::SummarySum(rows_, sum));
}

TEST_F(OlderPrintLoops, TheStatementLeavesOutWhoWasNotPaid) {
  const std::string d = Written([&](TQzFile& f) { tiral::AccrualRows(f, rows_, 2); });
  EXPECT_EQ(Count(d, "\\row"), 3u);  // A, D and the total
  EXPECT_EQ(Count(d, " B\\cell") + Count(d, " C\\cell"), 0u);
  EXPECT_THAT(d, ::testing::HasSubstr("1350.00"));
  // "Стоп" after the first: its row and the total
  rows_.StopAfter = 1;
  rows_.Walked = 0;
  const std::string stopped = Written([&](TQzFile& f) { tiral::AccrualRows(f, rows_, 2); });
  EXPECT_EQ(Count(stopped, "\\row"), 2u);
  EXPECT_THAT(stopped, ::testing::HasSubstr("300.00"));
}

TEST_F(OlderPrintLoops, TheAccidentTable) {
  const std::string d = Written([&](TQzFile& f) { tiral::TravmRows(f, rows_, 2); });
  EXPECT_EQ(Count(d, "\\row"), 3u);
  // the disabled person's share and percent
  EXPECT_THAT(d, ::testing::HasSubstr("60"));
  EXPECT_THAT(d, ::testing::HasSubstr("1350.00"));
  // "Стоп" after the first person: its row, then the total
  rows_.StopAfter = 1;
  rows_.Walked = 0;
  const std::string stopped = Written([&](TQzFile& f) { tiral::TravmRows(f, rows_, 2); });
  EXPECT_EQ(Count(stopped, "\\row"), 2u);
  EXPECT_THAT(stopped, ::testing::HasSubstr(" A\\cell"));
  EXPECT_THAT(stopped, ::testing::HasSubstr("300.00"));
  EXPECT_THAT(stopped, ::testing::Not(::testing::HasSubstr("1350.00")));
  // nobody paid: the total alone, its amounts empty
  rows_.StopAfter = -1;
  rows_.Cards.erase(rows_.Cards.begin());
  rows_.Cards.resize(2);
  const std::string nobody = Written([&](TQzFile& f) { tiral::TravmRows(f, rows_, 2); });
  EXPECT_EQ(Count(nobody, "\\row"), 1u);
  EXPECT_THAT(nobody, ::testing::Not(::testing::HasSubstr("0.00")));
}

}  // namespace
