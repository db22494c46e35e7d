// The register and annual income-tax data sets through the built module and
// its binding class, with the real card module, code book and departments
// over January and March 2019: the OKTMO and KPP choice, the rates, the
// texts against the ones written by hand in golden/, and read back by the
// binding's parsers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/msg_script.h"
#include "modules/Soval16a/tests/soval_tax.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/Totals.h"

namespace {

using ::testing::ElementsAre;

class SovalTaxData : public qztest::SovalTaxFixture {
 protected:
  void SetUp() override {
    SovalTaxFixture::SetUp();
    using namespace karsen;
    auto card = [](const char* key, const char* selector) {
      return qztest::Fields{
          {S(kKey), key}, {S(kTabNumber), key}, {S(kName), std::string("N") + key}, {S(kSelector), selector}};
    };
    const std::string k = S(kQzFieldCode);
    std::filesystem::create_directories(Data() + "2019");
    qztest::MakeRecordFile(
        Data() + "2019/Tessar.QzB",
        {{{k, S("Код"_cp)}},
         {{k, "1"}, {S("КОД"_cp), "100"}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}},
         {{k, "2"}, {S("КОД"_cp), "930"}, {S("НДФЛ"_cp), "13"}, {S("Тип"_cp), "1"}, {S("Тип1"_cp), "1"}},
         // the fixed advance as the book's conversion makes it
         {{k, "16"}, {S("КОД"_cp), "582"}, {S("НАЗ"_cp), "A"}}});
    for (int m : {1, 3}) {
      {
        qztest::KarsenBuild build;
        qztest::MakeCards(qztest::CardFile(Data(), 2019, m), TCardFields::Newer,
                          {card("1", "|B|G1"), card("2", "|G2")});
      }
      char name[32];
      std::snprintf(name, sizeof name, "2019/Parvis%02d.QzB", m);
      qztest::WriteDepartments(Data() + name, {{"3", "D3", "", "45000", "7701"}});
      soval::TMainUse use;
      use.SetFileName(TotalsFile(2019, m));
      ASSERT_TRUE(use.BasePrepare(true, true, true));
      auto line = [&](const char* kod, const char* nach, const char* sum) {
        soval::TTotalsLine l;
        l.Kod = kod, l.Nach = nach, l.Sum = sum, l.Otd = "3";
        ASSERT_TRUE(soval::TotalsLineAppend(use, l));
      };
      line("1", "100", m == 1 ? "1000" : "2000");
      line("1", "930", m == 1 ? "130" : "260");
      line("1", "582", "50");
      line("2", "100", "700");
    }
    Place("Karsen16a", "root/WinOrvel/Dll/Karsen16a.so");
    Place("Tessar16a", "root/WinOrvel/Dll/Tessar16a.so");
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
  }
};

TEST_F(SovalTaxData, RegisterOfAPersonThroughTheBinding) {
  AnswerChoice();
  auto host = Soval(2019, 3);
  TDllSoval16a& d = host->Dll();
  ASSERT_EQ(d.NDFL1CalculateOfQKBestor("\rG1"), 1);
  EXPECT_EQ(d.NDFL116Select(), 1);  // four pairs: the dialog; the empty pair stays chosen
  EXPECT_THAT(choices_, ElementsAre(S("Внимание! Варианты используемых ОКТМО и КПП..."_cp)));
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G1", "?"), "\r13");
  ASSERT_NE(d.FuncCloneText2("NDFL116Define", "G1", "13"), 0);
  std::string text;
  ASSERT_TRUE(d.FuncCloneBuffer("NDFL116Get", text, d.FuncClone("NDFL116Memory")));
  EXPECT_EQ(text, qztest::SovalGolden("register_G1_13.txt"));
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G2", "?"), "?");  // not requested: no entry
  Ndfl116Data data;
  ASSERT_TRUE(d.NDFL116Read("G1", "13", data));
  EXPECT_THAT(data.incomeCodes, ElementsAre("2000"));
  EXPECT_THAT(data.income[0], ElementsAre("1000"));
  EXPECT_THAT(data.income[1], ElementsAre(""));
  EXPECT_THAT(data.income[2], ElementsAre("2000"));
  EXPECT_EQ(data.taxWithheld[0], "130");
  EXPECT_EQ(data.taxWithheld[2], "260");
  EXPECT_EQ(data.fixedAdvance[2], "50");
  // a filter of another OKTMO: no entry
  d.CallCloneText("NDFL116OKTMOSet", "46000");
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G1", "?"), "?");
  d.CallCloneText("NDFL116OKTMOSet", "45000");
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G1", "?"), "\r13");
  d.NDFL1Free();
  EXPECT_EQ(d.NDFL1QTaxOfKBestor("G1", "?"), "?");
}

TEST_F(SovalTaxData, AnnualDataThroughTheBinding) {
  AnswerChoice();
  auto host = Soval(2019, 12);
  TDllSoval16a& d = host->Dll();
  d.NDFL215SetMonthMax(2);
  ASSERT_EQ(d.NDFL215Calculate({"G1", "G2"}), 1);
  EXPECT_EQ(d.NDFL215Select(), 2);
  StrList rates;
  ASSERT_TRUE(d.NDFL215TaxList("G2", rates));
  EXPECT_THAT(rates, ElementsAre("13"));
  Ndfl215Data data;
  ASSERT_TRUE(d.NDFL215Read("G1", "13", data));
  EXPECT_THAT(data.months, ElementsAre("1"));  // March is past the last month
  EXPECT_THAT(data.incomeSums, ElementsAre("1000"));
  EXPECT_EQ(data.totals[1], "50");
  EXPECT_EQ(data.totals[2], "130");
  d.NDFL215SetMonthMax(12);
  ASSERT_EQ(d.NDFL215Calculate({"G1"}), 1);
  EXPECT_EQ(d.NDFL215Text("G1", "13"), qztest::SovalGolden("annual_G1_13.txt"));
  ASSERT_TRUE(d.NDFL215Read("G1", "13", data));
  EXPECT_THAT(data.months, ElementsAre("1", "3"));
  EXPECT_EQ(data.totals[2], "390");
  EXPECT_FALSE(d.NDFL215TaxList("G2", rates));
  d.NDFL215Free();
}

TEST_F(SovalTaxData, QuarterThroughTheBinding) {
  // the leave modules come later: fakes that answer no dates
  PlaceFake("FakeOlder", root_ + "WinOrvel/Dll/Brenik16a/", "Brenik16a");
  PlaceFake("FakeOlder", root_ + "WinOrvel/", "Lumev10a");
  AnswerChoice();
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));  // February is missing
  auto host = Soval(2019, 3);
  TDllSoval16a& d = host->Dll();
  const std::string text = d.NDFL616Text();
  EXPECT_EQ(text, qztest::SovalGolden("quarter_2019_03.txt"));
  Ndfl616Data data;
  TDllSoval16a::NDFL616Parse(text, data);
  EXPECT_THAT(data.oktmo, ElementsAre("", "45000", "", "45000"));
  EXPECT_THAT(data.line060, ElementsAre("2", "2", "2", "2"));
  EXPECT_THAT(data.line070, ElementsAre("130", "130", "130", "130"));  // March's tax is withheld in April
  ASSERT_EQ(data.s1Rate.size(), 4u);
  EXPECT_EQ(data.s1Line020[0], "4400");
  EXPECT_EQ(data.s1Line040[0], "572");
  EXPECT_EQ(data.s1Line050[0], "100");
  EXPECT_THAT(std::vector<std::string>(data.s2Line100.begin(), data.s2Line100.begin() + 2),
              ElementsAre("20190131", "20190331"));
  // the choice: the current pair kept; nothing to choose among empty pairs
  std::string oktmo = "45000", kpp = "7701";
  EXPECT_EQ(d.NDFL616Choice_to_OKTMO_KPP(data.oktmo, data.kpp, oktmo, kpp), 2);
  EXPECT_EQ(oktmo + "/" + kpp, "45000/7701");
  EXPECT_THAT(choices_, ElementsAre(S("Внимание! Варианты используемых ОКТМО и КПП..."_cp)));
  EXPECT_EQ(d.NDFL616Choice_to_OKTMO_KPP({"", ""}, {"", ""}, oktmo, kpp), 1);
  EXPECT_EQ(oktmo + "/" + kpp, "/");
  // an OKTMO buffer of three bytes: read no further than it, the current
  // pair matches no row, OK without a row gives 0 and nothing is written
  std::string small = "450", both = "7701";
  EXPECT_EQ(d.FuncCloneOut2("NDFL616Choice_to_OKTMO_KPP", "\r\t\t\r\t45000\t7701", {small, 3}, {both, 1023}), 0);
  EXPECT_EQ(small + "/" + both, "450/7701");
  EXPECT_TRUE(messages.Done());
  EXPECT_EQ(choices_.size(), 2u);
}

}  // namespace
