// January to March computed by the monthly run through the built module, then
// the quarterly and the annual income-tax data sets over the months it wrote:
// the quarter's section 1 tax for plain salaries equals the tax lines the
// runs wrote, and the annual tax row their sum.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzSys.h"
#include "library/tests/msg_script.h"
#include "modules/Soval16a/tests/soval_host.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/Totals.h"

namespace {

using ::testing::ElementsAre;

class SovalTaxEndToEnd : public qztest::SovalFixture {
 protected:
  void SetUp() override {
    SovalFixture::SetUp();
    using namespace karsen;
    const std::string k = S(kQzFieldCode);
    for (const char* module : {"Karsen16a", "Tessar16a", "Parvis08a", "Nolve08a", "Yolan08a"})
      Place(module, std::string("root/WinOrvel/Dll/") + module + ".so");
    for (const char* module : {"Brenik16a", "Lumev10a"}) PlaceFake("FakeLeave", root_ + "WinOrvel/Dll/", module);
    std::filesystem::create_directories(Data() + "2019");
    qztest::MakeRecordFile(Data() + "Nolve.QzB", {{{k, S("Код"_cp)}}});
    qztest::MakeRecordFile(
        Data() + "2019/Tessar.QzB",
        {{{k, S("Код"_cp)}},
         {{k, "1"}, {S("КОД"_cp), "100"}, {S("НАЗ"_cp), "N100"}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}},
         {{k, "2"},
          {S("КОД"_cp), "930"},
          {S("НАЗ"_cp), "N930"},
          {S("НДФЛ"_cp), "13"},
          {S("Тип"_cp), "1"},
          {S("Тип1"_cp), "1"}}});
    auto card = [](const char* key, const char* selector) {
      return qztest::Fields{{S(kKey), key},
                            {S(kTabNumber), key},
                            {S(kName), std::string("N") + key},
                            {S(kSelector), selector},
                            {S(kOtdel), "3"}};
    };
    for (int m = 1; m <= 3; ++m) {
      {
        qztest::KarsenBuild build;
        qztest::MakeCards(qztest::CardFile(Data(), 2019, m), TCardFields::Newer, {card("1", "|G1"), card("2", "|G2")});
      }
      char name[32];
      std::snprintf(name, sizeof name, "2019/Parvis%02d.QzB", m);
      qztest::WriteDepartments(Data() + name, {{"3", "D3", "", "45000", "7701"}});
    }
  }
  // The month's salaries entered by hand, then the month's run.
  bool Run(int month, const char* first, const char* second) {
    {
      soval::TMainUse use;
      use.SetFileName(TotalsFile(2019, month));
      EXPECT_TRUE(use.BasePrepare(true, true, true));
      for (const auto& [kod, sum] : {std::pair{"1", first}, std::pair{"2", second}}) {
        soval::TTotalsLine l;
        l.Kod = kod, l.Tnm = kod, l.Nach = "100", l.Sum = sum, l.Otd = "3", l.Kved = S("ПРНУ"_cp);
        EXPECT_TRUE(soval::TotalsLineAppend(use, l));
      }
    }
    return Soval(2019, month)->Dll().CalculateOfKarsen(",", "1,2") != 0;
  }
  // СУМ of the tax lines of a month, by person.
  std::vector<std::string> TaxLines(int month) {
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(TotalsFile(2019, month));
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead())
        if (StrTrim(b.FieldGet(soval::kNach, "")) == "930")
          out.push_back(StrTrim(b.FieldGet(soval::kKod, "")) + "/" + StrTrim(b.FieldGet(soval::kSum, "")));
    b.BaseClose();
    return out;
  }
};

TEST_F(SovalTaxEndToEnd, TheQuarterAndTheYearOfThreeComputedMonths) {
  // the tax of the year so far, less what was withheld before: 30000, 31000,
  // 32500 give 3900, 4030, 4225; 10000.50 a month gives 1300 each time
  // (2600.13 and 3900.195 written whole)
  ASSERT_TRUE(Run(1, "30000", "10000.50")) << plat::Cp1251ToUtf8(::testing::PrintToString(Log("Soval16a: ")));
  ASSERT_TRUE(Run(2, "31000", "10000.50"));
  ASSERT_TRUE(Run(3, "32500", "10000.50"));
  EXPECT_THAT(TaxLines(1), ElementsAre("1/3900", "2/1300"));
  EXPECT_THAT(TaxLines(2), ElementsAre("1/4030", "2/1300"));
  EXPECT_THAT(TaxLines(3), ElementsAre("1/4225", "2/1300"));
  std::string written;
  for (int m = 1; m <= 3; ++m)
    for (const std::string& l : TaxLines(m)) written = NumStrAdd(written, l.substr(l.find('/') + 1));
  EXPECT_EQ(written, "16055");

  ui_->Answer(
      "FormSelNDFL1", [](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrOk); }, -1);
  auto host = Soval(2019, 3);
  TDllSoval16a& d = host->Dll();
  Ndfl616Data quarter;
  TDllSoval16a::NDFL616Parse(d.NDFL616Text(), quarter);
  ASSERT_FALSE(quarter.s1Rate.empty());
  EXPECT_EQ(quarter.s1Rate[0], "13");
  EXPECT_EQ(quarter.s1Line020[0], "123501.50");
  EXPECT_EQ(quarter.s1Line040[0], written);
  // withheld by the end of March: January's and February's tax
  EXPECT_EQ(quarter.line070[0], "10530");

  ASSERT_EQ(d.NDFL215Calculate({"G1", "G2"}), 1);
  std::string annual;
  for (const char* key : {"G1", "G2"}) {
    Ndfl215Data data;
    ASSERT_TRUE(d.NDFL215Read(key, "13", data));
    annual = NumStrAdd(annual, data.totals[2]);
  }
  EXPECT_EQ(annual, written);
}

}  // namespace
