// The three income-tax data sets of a fuller year through the built module
// and its binding class, with the real card module, code book and
// departments, the real vacation-pay module and a fake of the sick-leave module:
// December 2018 paid in January by its statement, January and March 2019
// (February missing); departments with OKTMO and KPP, with OKTMO only and
// missing from the book; three persons; the fixed advances 581-595, a "6" tax
// code and a "6" deduction, a standard deduction without ПрВЫЧ, dividends,
// the marks of the documents and a statement's key. The texts equal the ones
// written by hand in golden/ and read back into the same figures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Soval16a/tests/soval_tax.h"
#include "modules/Soval16a/tests/tax_year.h"

namespace {

using ::testing::ElementsAre;

class SovalTaxYear : public qztest::SovalTaxFixture {
 protected:
  void SetUp() override {
    SovalTaxFixture::SetUp();
    qztest::TaxYear2019(Data());
    Place("Karsen16a", "root/WinOrvel/Dll/Karsen16a.so");
    Place("Tessar16a", "root/WinOrvel/Dll/Tessar16a.so");
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
    // the leave modules: one document's dates each; the vacation pay's own
    // module reads them from its calculations of January
    const std::string brenik = root_ + "WinOrvel/Dll/Brenik16a/";
    PlaceFake("FakeLeave", brenik, "Brenik16a");
    WriteFakeAnswers(brenik, "Brenik16a", {"FindK_to_YMDnach_YMDuder=20190125\t20190131"});
    Place("Lumev10a", "root/WinOrvel/Lumev10a.so");
    qztest::MakeRecordFile(Data() + "2019/Lumev01.QzB",
                           {{{S("К"_cp), S("Код"_cp)}},
                            {{S("К"_cp), "8"}, {S("ДаВып"_cp), "15.01.2019"}, {S("ДаНал"_cp), "18.01.2019"}}});
  }
};

TEST_F(SovalTaxYear, Register) {
  AnswerChoice();
  auto host = Soval(2019, 3);
  TDllSoval16a& d = host->Dll();
  ASSERT_EQ(d.NDFL1CalculateOfQKBestor("\rG1\rG2\r\rG3"), 1);
  EXPECT_EQ(d.NDFL116Select(), 1);
  EXPECT_EQ(choices_.size(), 1u);
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G1", "?"), "\r13");
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G2", "?"), "\r13\r30");
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G3", "?"), "\r13\r9\r35");
  for (const auto& [key, rate, golden] :
       {std::tuple{"G1", "13", "year_register_G1_13.txt"}, std::tuple{"G2", "30", "year_register_G2_30.txt"},
        std::tuple{"G3", "13", "year_register_G3_13.txt"}}) {
    SCOPED_TRACE(key);
    ASSERT_NE(d.FuncCloneText2("NDFL116Define", key, rate), 0);
    std::string text;
    ASSERT_TRUE(d.FuncCloneBuffer("NDFL116Get", text, d.FuncClone("NDFL116Memory")));
    EXPECT_EQ(text, qztest::SovalGolden(golden));
  }
  Ndfl116Data data;
  ASSERT_TRUE(d.NDFL116Read("G1", "13", data));
  EXPECT_THAT(data.incomeCodes, ElementsAre("2000", "1010"));
  EXPECT_EQ(data.income[0][0], "30000");
  EXPECT_EQ(data.income[0][1], "1000");
  EXPECT_EQ(data.income[2][0], "30000");
  EXPECT_EQ(data.taxWithheld[0], "3718");
  EXPECT_EQ(data.fixedAdvance[2], "100");
  EXPECT_THAT(Log("Soval16a: "),
              ::testing::Contains(::testing::EndsWith("     2 126 M1 + (G1,45000,7701): \"\" -> \"1400\"")));
  // under the OKTMO of department 4: person 2 only
  d.CallCloneText("NDFL116OKTMOSet", "46000");
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G1", "?"), "?");
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G2", "?"), "\r13\r30");
  d.NDFL1Free();
}

TEST_F(SovalTaxYear, Annual) {
  AnswerChoice();
  auto host = Soval(2019, 12);
  TDllSoval16a& d = host->Dll();
  ASSERT_EQ(d.NDFL215Calculate({"G1", "G2", "G3"}), 1);
  EXPECT_EQ(d.NDFL215Select(), 2);
  EXPECT_EQ(choices_.size(), 1u);
  StrList rates;
  ASSERT_TRUE(d.NDFL215TaxList("G2", rates));
  EXPECT_THAT(rates, ElementsAre("13", "30"));
  ASSERT_TRUE(d.NDFL215TaxList("G3", rates));
  EXPECT_THAT(rates, ElementsAre("13", "9", "35"));
  EXPECT_EQ(d.NDFL215Text("G1", "13"), qztest::SovalGolden("year_annual_G1_13.txt"));
  EXPECT_EQ(d.NDFL215Text("G2", "30"), qztest::SovalGolden("year_annual_G2_30.txt"));
  Ndfl215Data data;
  ASSERT_TRUE(d.NDFL215Read("G1", "13", data));
  EXPECT_THAT(data.months, ElementsAre("1", "1", "3"));
  EXPECT_THAT(data.incomeSums, ElementsAre("30000", "1000", "30000"));
  EXPECT_EQ(data.totals[1], "200");
  EXPECT_EQ(data.totals[2], "7436");
  // each booking logged with the amount before and after
  EXPECT_THAT(Log("Soval16a: "), ::testing::Contains(::testing::EndsWith("     3 13 3 (G1,,): \"3718\" -> \"7436\"")));
  d.NDFL215Free();
}

TEST_F(SovalTaxYear, Quarter) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));  // department 9 missing in January
  messages.Then(S("Продолжить"_cp));  // February is missing
  messages.Then(S("Продолжить"_cp));  // department 9 missing in March
  auto host = Soval(2019, 3);
  TDllSoval16a& d = host->Dll();
  const std::string text = d.NDFL616Text();
  EXPECT_EQ(text, qztest::SovalGolden("year_quarter_2019_03.txt"));
  EXPECT_TRUE(messages.Done());
  Ndfl616Data data;
  TDllSoval16a::NDFL616Parse(text, data);
  EXPECT_THAT(data.oktmo, ElementsAre("", "45000", "", "45000", "46000"));
  EXPECT_THAT(data.kpp, ElementsAre("", "", "7701", "7701", ""));
  // the choice among the five pairs cancelled: -1, the caller's pair kept
  int shown = 0;
  ui_->Answer("FormSelNDFL1", [&](plat::ui::Form& f) {
    ++shown;
    f.SetModalResult(plat::ui::mrCancel);
  });
  std::string oktmo = "46000", kpp;
  EXPECT_EQ(d.NDFL616Choice_to_OKTMO_KPP(data.oktmo, data.kpp, oktmo, kpp), -1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(oktmo + "/" + kpp, "46000/");
  // the rows logged
  const std::vector<std::string> log = Log("Soval16a: ");
  for (const std::string& row :
       {std::string("    0;46000;;1;4490;;"), S("    2(4);20190115;20190118;20190131;5000;;Отпускные (Код=\"8\")"_cp)})
    EXPECT_THAT(log, ::testing::Contains(::testing::EndsWith(row))) << row;
  // the sick-leave module asked for its one document, "БЛА_15" never
  std::vector<std::string> asked;
  for (const std::string& l : journal_->Lines("Brenik16a"))
    if (l.starts_with("FindK_to_YMDnach_YMDuder")) asked.push_back(l);
  EXPECT_THAT(asked, ElementsAre(::testing::HasSubstr(",\"7\",")));
}

// The same quarter with the real sick-leave module in place of its fake: the
// dates of sheet 7 of January's "HsAl" file give the same text.
TEST_F(SovalTaxYear, TheSickLeaveDatesFromTheRealModule) {
  Place("Brenik16a", "root/WinOrvel/Dll/Brenik16a/Brenik16a.so");
  std::filesystem::remove(Data() + "2019/HsAl01.QzB");
  qztest::MakeRecordFile(
      Data() + "2019/HsAl01.QzB",
      {{{S("К"_cp), S("Код"_cp)}},
       {{S("К"_cp), "7"}, {S("КОД"_cp), "2"}, {S("ДаВып"_cp), "25.01.2019"}, {S("ДаНал"_cp), "31.01.2019"}}});
  qztest::MsgScript messages(ui_);
  for (int i = 0; i < 3; ++i) messages.Then(S("Продолжить"_cp));
  std::string text;
  {
    auto host = Soval(2019, 3);
    text = host->Dll().NDFL616Text();
  }
  EXPECT_TRUE(messages.Done());
  EXPECT_EQ(text, qztest::SovalGolden("year_quarter_2019_03.txt"));
  EXPECT_TRUE(journal_->Lines("Brenik16a").empty());  // not the fake
  EXPECT_THAT(Log("Brenik16a: "), ::testing::Contains(::testing::EndsWith("FindK_to_YMDnach_YMDuder Done=True")));
}

// January's "БЛ_7" line of person 2 beside an older sick-leave sheet 7 in
// January's alternative sheets: a sheet of person 2 leaves the golden text;
// one of person 1 keeps the module from being asked, the line's dates then
// the month's last day with both remarks.
TEST_F(SovalTaxYear, ASheetOfAnotherPersonUnderTheKeyIsNotAsked) {
  for (const char* owner : {"2", "1"}) {
    SCOPED_TRACE(owner);
    qztest::MsgScript messages(ui_);
    for (int i = 0; i < 3; ++i) messages.Then(S("Продолжить"_cp));
    std::filesystem::remove(Data() + "2019/HsAl01.QzB");
    qztest::MakeRecordFile(Data() + "2019/HsAl01.QzB",
                           {{{S("К"_cp), S("Код"_cp)}}, {{S("К"_cp), "7"}, {S("КОД"_cp), owner}}});
    journal_->Clear();
    std::string text;
    {
      auto host = Soval(2019, 3);
      text = host->Dll().NDFL616Text();
    }
    EXPECT_TRUE(messages.Done());
    std::vector<std::string> asked;
    for (const std::string& l : journal_->Lines("Brenik16a"))
      if (l.starts_with("FindK_to_YMDnach_YMDuder")) asked.push_back(l);
    if (std::string(owner) == "2") {
      EXPECT_EQ(text, qztest::SovalGolden("year_quarter_2019_03.txt"));
      EXPECT_THAT(asked, ElementsAre(::testing::HasSubstr(",\"7\",")));
    } else {
      EXPECT_NE(text, qztest::SovalGolden("year_quarter_2019_03.txt"));
      EXPECT_THAT(text, ::testing::HasSubstr(S("20190131;20190131;20190131;3000;;Больничные (Код=\"7\") "_cp) +
                                             S("\"Дата начисления\"-? \"Дата удержания\"-?"_cp)));
      EXPECT_TRUE(asked.empty());
    }
  }
}

// A sick-leave module that refuses to rise: its message each pass, and the
// months still read, its documents taking the missing dates.
TEST_F(SovalTaxYear, ARefusedSickLeaveModuleLeavesItsDatesMissing) {
  const std::string brenik = root_ + "WinOrvel/Dll/Brenik16a/";
  WriteFakeAnswers(brenik, "Brenik16a", {"Alarm=0"});
  const std::string refused = S("\rНЕ ЗАПУЩЕН модуль \"Больничные\"!\r\rСообщите обслуживающему персоналу!\r"_cp);
  qztest::MsgScript messages(ui_);
  const std::string cancel = S("Отмена"_cp), go = S("Продолжить"_cp);
  for (const std::string& answer : {cancel, cancel, go, cancel, go, cancel, go}) messages.Then(answer);
  auto host = Soval(2019, 3);
  journal_->Clear();
  Ndfl616Data data;
  TDllSoval16a::NDFL616Parse(host->Dll().NDFL616Text(), data);
  EXPECT_TRUE(messages.Done());
  ASSERT_EQ(messages.shown.size(), 7u);
  for (std::size_t i : {0u, 1u, 3u, 5u}) EXPECT_EQ(messages.shown[i].text, refused) << i;
  // the document of person 2 in department 4's section 2
  const std::string remark = S("Больничные (Код=\"7\") \"Дата начисления\"-? \"Дата удержания\"-?"_cp);
  bool found = false;
  for (std::size_t i = 0; i < data.s2Remark.size(); ++i)
    if (data.s2Group[i] == "4" && data.s2Remark[i] == remark) {
      found = true;
      EXPECT_EQ(data.s2Line100[i] + data.s2Line110[i] + data.s2Line120[i], "201901312019013120190131");
      EXPECT_EQ(data.s2Line130[i], "3000");
    }
  EXPECT_TRUE(found);
  // set to every pass's year and month, never asked for dates
  std::vector<std::string> calls;
  for (const std::string& l : journal_->Lines("Brenik16a")) {
    EXPECT_FALSE(l.starts_with("FindK_to_YMDnach_YMDuder")) << l;
    if (l.starts_with("YearSet") || l.starts_with("MonthSet")) calls.push_back(l);
  }
  EXPECT_THAT(calls, ElementsAre("YearSet(0,2018)", "MonthSet(0,12)", "YearSet(0,2019)", "MonthSet(0,1)",
                                 "YearSet(0,2019)", "MonthSet(0,2)", "YearSet(0,2019)", "MonthSet(0,3)"));
}

}  // namespace
