// A month run end to end through the module test host: the income tax and the
// budget split over a fixture with two departments, two budgets, a previous
// employer, an advance, a dividend rate, a statement's line and a line
// entered by hand, with the real card module, code book, departments and
// budgets; the run without the budgets module.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "library/base/QzSys.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Soval16a/tests/soval_host.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"

namespace {

using ::testing::ElementsAre;

class SovalMonth : public qztest::SovalFixture {
 protected:
  void SetUp() override {
    SovalFixture::SetUp();
    using namespace karsen;
    // number 1, department 3, no rows to calculate; a previous employer
    // whose tax of 123 counts as withheld
    qztest::Fields card = {{S(kKey), "1"}, {S(kTabNumber), "1"}, {S(kName), "N1"}, {S(kOtdel), "3"}};
    const qztest::Fields income = qztest::Rows(kIncome, {{"", "", "", "", "13", "123", "", ""}});
    card.insert(card.end(), income.begin(), income.end());
    {
      qztest::KarsenBuild build;
      qztest::MakeCards(qztest::CardFile(Data(), 2019, 4), TCardFields::Newer, {card});
    }
    const std::string k = S(kQzFieldCode);
    qztest::MakeRecordFile(Data() + "Nolve.QzB", {{{k, S("Код"_cp)}}});
    for (const char* module : {"Karsen16a", "Tessar16a", "Parvis08a", "Nolve08a", "Yolan08a"})
      Place(module, std::string("root/WinOrvel/Dll/") + module + ".so");
    // pay 100 and 101, dividends 120; the taxes 930 (13 %) and 940 (13d),
    // the budgets' taxes 931 and 932
    std::filesystem::create_directories(Data() + "2019");
    auto code = [&](const char* key, const char* kod, const char* nud, const char* rate, const char* type1) {
      qztest::Fields f = {{k, key}, {S("КОД"_cp), kod}, {S("НАЗ"_cp), std::string("N") + kod}, {S("НДФЛ"_cp), rate}};
      if (*nud) f.push_back({S("НУД"_cp), nud});
      if (*type1) f.push_back({S("Тип"_cp), "1"}), f.push_back({S("Тип1"_cp), type1});
      return f;
    };
    qztest::MakeRecordFile(Data() + "2019/Tessar.QzB", {{{k, S("Код"_cp)}},
                                                        code("1", "100", "2000", "13", ""),
                                                        code("2", "101", "2000", "13", ""),
                                                        code("3", "120", "1010", "13d", ""),
                                                        code("4", "930", "", "13", "1"),
                                                        code("5", "940", "", "13d", "1"),
                                                        code("6", "931", "", "13", "2"),
                                                        code("7", "932", "", "13", "2")});
    Month();
  }
  // The month's lines: the pay of department 3 entered by hand, that of
  // department 4 a statement's, the dividends, an advance.
  void Month() {
    std::filesystem::remove(TotalsFile(2019, 4));
    soval::TMainUse use;
    use.SetFileName(TotalsFile(2019, 4));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    const std::string hand = S("ПРНУ"_cp);
    for (const auto& [nach, sum, otd, kved] : std::vector<std::array<std::string, 4>>{{"100", "30000.00", "3", hand},
                                                                                      {"101", "10000.00", "4", "55"},
                                                                                      {"120", "1000.00", "3", hand},
                                                                                      {"582", "600", "3", hand}}) {
      soval::TTotalsLine l;
      l.Kod = "1", l.Tnm = "1", l.Nach = nach, l.Sum = sum, l.Otd = otd, l.Kved = kved;
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
  }
  // Two budgets: the first pays 100, the second 101; each takes the tax 930
  // on its own code.
  void Budgets() {
    qztest::WriteBudgets(Data() + "2019/Yolan04.QzB",
                         {qztest::Budget("1", "B1", {{"100", "N100"}}, {{"930", "N930", "931", "N931", ""}}),
                          qztest::Budget("2", "B2", {{"101", "N101"}}, {{"930", "N930", "932", "N932", ""}})});
  }
  // НАЧ/СУМ/ОТД of every line.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(TotalsFile(2019, 4));
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead())
        out.push_back(StrTrim(b.FieldGet(soval::kNach, "")) + "/" + StrTrim(b.FieldGet(soval::kSum, "")) + "/" +
                      StrTrim(b.FieldGet(soval::kOtd, "")));
    b.BaseClose();
    return out;
  }
  bool Run() { return Soval(2019, 4)->Dll().CalculateOfKarsen(",", "1") != 0; }
  bool Logged(std::string_view text) const {
    const std::vector<std::string> log = Log("Soval16a: ");
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.ends_with(text); });
  }
};

TEST_F(SovalMonth, TheTaxSplitByDepartmentsAndBudgets) {
  Budgets();
  // 40000 at 13 % is 5200, less the previous employer's 123 and the advance
  // of 600: 4477, shared 30000/10000 by the departments; each department's
  // tax goes to the budget that paid it. The dividends' 130 has no budget.
  const std::vector<std::string> expected = {"100/30000.00/3", "101/10000.00/4", "120/1000.00/3", "582/600/3",
                                             "940/130/3",      "931/3358/3",     "932/1119/4"};
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // the dividends' accrual belongs to no budget: go on
    qztest::AnswerByScript(ui_, "window FormQzMsg\n  click " + qztest::U(S("Продолжить"_cp)) + "\nend\n");
    ASSERT_TRUE(Run()) << plat::Cp1251ToUtf8(::testing::PrintToString(Log("Soval16a: ")));
    EXPECT_EQ(Lines(), expected);
    for (const char* rate : {"13", "13d"})
      EXPECT_FALSE(std::filesystem::exists(Data() + "2019/Soval04_" + rate + ".QzB")) << rate;
  }
  EXPECT_TRUE(Logged(S("Разбивка по бюджетам выполнена"_cp)));
}

TEST_F(SovalMonth, WithoutTheBudgetsModule) {
  // no budget file, the module there: nothing to split
  ASSERT_TRUE(Run());
  EXPECT_TRUE(Logged(S("Разбивка по бюджетам НЕ требуется"_cp)));
  EXPECT_THAT(Lines(), ElementsAre("100/30000.00/3", "101/10000.00/4", "120/1000.00/3", "582/600/3", "930/3358/3",
                                   "930/1119/4", "940/130/3"));
  std::filesystem::remove(root_ + "WinOrvel/Dll/Yolan08a.so");
  for (const bool file : {false, true}) {
    SCOPED_TRACE(file);
    if (file) Budgets();
    Month();
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    EXPECT_FALSE(Run());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("Yolan08a"));
    EXPECT_TRUE(Logged(S("Разбивка по бюджетам НЕ выполнена"_cp)));
  }
}

}  // namespace
