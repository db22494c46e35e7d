// The benefit calculation of a sheet on real files, driven as the card
// drives it: the load of the tables, the earnings and the days, the checks,
// the recalculation with its emptying rules, the row sums by reason, the
// monthly allowance, the end of child care and the totals; a stored sheet
// loaded through the sheet's model.
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "modules/Brenik/Earnings.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/Brenik11a/Benefit.h"
#include "modules/Brenik11a/tests/brenik_host.h"

namespace {

using namespace qztest;
using brenik::TBenefitModel;
using brenik::TSheetModel;

class Benefit : public BrenikFixture {
 protected:
  Benefit() {
    sheet_.EditDec = "2";
    sheet_.EditStav = "1";
    sheet_.EditT1 = "730";
    model_ = std::make_unique<TBenefitModel>(sheet_, Data(), System());
  }
  std::string System() const { return Root() + "System/"; }
  void Tables() {
    WriteValidity(System() + "WFSS.qzb", {S("ПРВ"_cp), S("ВТР"_cp), S("УХД"_cp)},
                  {{"2011", "2011", "2194.34", "4388.67", "13833.33"},
                   {"2013", "2013", "2453.93", "4907.85", "17990.66"}});
    WriteValidity(System() + "Mrot.qzb", {S("МРОТ"_cp)}, {{"20110601", "20121231", "4611"}, {"2013", "2013", "5205"}});
  }
  // A person filled in as the card's choice does.
  void Person(const std::string& start, int reason, const std::string& percent = "60") {
    sheet_.Kod = "7";
    sheet_.EditFio = "X";
    m().Set(sheet_.EditSt, start);
    m().SetReason(reason);
    sheet_.EditPr = percent;
  }
  TBenefitModel& m() { return *model_; }

  QzBuildScope build_{QzBuildOf("Brenik11a")};
  TSheetModel sheet_;
  std::unique_ptr<TBenefitModel> model_;
};

TEST_F(Benefit, TheLoadReadsTheTwoYearsFromTheirSources) {
  Tables();
  WriteCards(Root(), 2011, {{"7", "01", {{1, "400000.00"}}, {}}});
  WriteCards(Root(), 2010, {{"7", "01", {{1, "380000.00"}}, {}}, {"8", "01", {{1, "1"}}, {}}});
  Write2009(Root(), {{{S("КФ"_cp), "7"}, {S("ВС1"_cp), "300000.00"}}});
  struct Case {
    const char* start;
    const char* k1;
    const char* k2;
    const char* edit1;
    const char* edit2;
    const char* total;
    const char* average;
  } cases[] = {
      {"15.03.2012", "2011", "2010", "400000.00", "380000.00", "780000.00", "1068.49"},
      {"10.02.2011", "2010", "2009", "380000.00", "300000.00", "680000.00", "931.51"},
  };
  for (const Case& c : cases) {
    Person(c.start, 0);
    sheet_.Edit1.clear();
    sheet_.Edit2.clear();
    m().LoadData();
    EXPECT_EQ(m().ButtonK1, c.k1);
    EXPECT_EQ(m().ButtonK2, c.k2);
    EXPECT_EQ(sheet_.Edit1, c.edit1) << c.start;
    EXPECT_EQ(sheet_.Edit2, c.edit2) << c.start;
    EXPECT_EQ(m().Label20, c.total) << c.start;
    EXPECT_EQ(m().EditSped, c.average) << c.start;
  }
  EXPECT_TRUE(said_.Take().empty());
  EXPECT_EQ(m().MROT, "4611");
  EXPECT_EQ(m().EditMROT, "151.59");
  EXPECT_EQ(m().RadioButton3Caption, S("Перв&ый ребенок  (мин.2194.34 )"_cp));
  EXPECT_EQ(m().Label21, S("Максимальная сумма 13833.33 рублей."_cp));
  // a year without a card file: not counted, which sums as 0
  Person("15.03.2015", 0);
  m().LoadData();
  EXPECT_EQ(sheet_.Edit1, S(brenik::kNotCounted));
  EXPECT_EQ(m().Label20, "0.00");
}

// A year whose file holds no card of the person is not counted, as a year
// without a file: the earnings show "Не посчитал" (summed as 0) and the sheet
// stores it so.
TEST_F(Benefit, AYearWithoutTheCardOfThePersonIsNotCounted) {
  WriteCards(Root(), 2011, {{"8", "01", {{1, "1000.00"}}, {}}});
  WriteCards(Root(), 2010, {{"7", "01", {{1, "380000.00"}}, {}}});
  Write2009(Root(), {{{S("КФ"_cp), "8"}, {S("ВС1"_cp), "300000.00"}}});
  const std::string none = S(brenik::kNotCounted);
  struct Case {
    const char* start;
    std::string edit1, edit2, total;
  } cases[] = {
      {"15.03.2012", none, "380000.00", "380000.00"},  // 2011 without the person's card
      {"10.02.2011", "380000.00", none, "380000.00"},  // 2009 without the person's record
      {"15.03.2013", none, none, "0.00"},              // 2012 without a file too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Person(c.start, 0);
    sheet_.Edit1.clear();
    sheet_.Edit2.clear();
    m().LoadData();
    EXPECT_EQ(sheet_.Edit1, c.edit1);
    EXPECT_EQ(sheet_.Edit2, c.edit2);
    EXPECT_EQ(m().Label20, c.total);
    TQzBase stored;
    sheet_.Store(stored);
    EXPECT_EQ(stored.FieldGet("СУМ1"_cp, "-"), c.edit1);
    EXPECT_EQ(stored.FieldGet("СУМ2"_cp, "-"), c.edit2);
  }
}

TEST_F(Benefit, TwoCardsOfOnePersonCountTheirExemptionsBoth) {
  WriteCards(Root(), 2011,
             {{"7", "01", {{1, "60000"}}, {FssRow("501", {{1, "1000"}})}}, {"7", "02", {{2, "40000"}}, {}}});
  Person("15.03.2012", 0);
  m().LoadData();
  EXPECT_EQ(sheet_.Edit1, "99000.00");
}

TEST_F(Benefit, TheChecksOnlyInformInTheirOrder) {
  WriteCards(Root(), 2011, {{"7", "01", {{1, "1000"}}, {}}});
  struct Case {
    const char* name;
    std::function<void(TSheetModel&)> spoil;
    std::string said;
    const char* focus;
  } cases[] = {
      {"name",
       [](TSheetModel& s) {
         s.EditFio.clear();
         s.EditPr.clear();
       },
       Said("Ошибка!"_cp, "Не выбран человек, кому нужна справка."_cp), "EditFio"},
      {"reason",
       [](TSheetModel& s) {
         s.ComboBox1 = -1;
         s.EditPr.clear();
       },
       Said("Ошибка!"_cp, "Не указана причина больничного."_cp), "ComboBox1"},
      {"percent", [](TSheetModel& s) { s.EditPr.clear(); }, Said("Ошибка!"_cp, "Не указан процент больничного."_cp),
       "EditPr"},
  };
  for (const Case& c : cases) {
    Person("15.03.2012", 0);
    sheet_.Edit1.clear();
    c.spoil(sheet_);
    m().LoadData();
    EXPECT_EQ(said_.Take(), std::vector<std::string>{c.said}) << c.name;
    EXPECT_EQ(m().Focus, c.focus) << c.name;
    EXPECT_EQ(sheet_.Edit1, "1000.00") << c.name;  // loaded all the same
  }
  Person("15.03.201", 0);
  m().LoadData();
  EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Ошибка!"_cp, "Не указана дата начала больничного."_cp)});
  EXPECT_EQ(m().ButtonK1, "???");
  Person("15.03.2012", 0);
  m().Focus = "Edit3";
  m().LoadData();
  EXPECT_TRUE(said_.Take().empty());
  EXPECT_EQ(m().Focus, "Edit3");
}

TEST_F(Benefit, RecalculationAndItsEmptyingRules) {
  Person("15.03.2012", 0);
  m().Set(sheet_.Edit1, "400000.00");
  m().Set(sheet_.Edit2, "380000.00");
  EXPECT_EQ(m().Label20, "780000.00");
  EXPECT_EQ(m().EditSped, "1068.49");
  sheet_.EditD_Or = "3";
  sheet_.EditD_Fss = "5";
  m().RowSums();
  EXPECT_EQ(sheet_.EditSym_Or, "1923.28");  // 3 × 1068.49 × 60 / 100
  EXPECT_EQ(sheet_.EditSym_Fss, "3205.47");
  EXPECT_EQ(m().EditItN, "5128.75");
  EXPECT_EQ(m().EditItR, "5128.75");
  EXPECT_EQ(m().Focus, "EditItN");
  // the same earnings again change nothing
  m().Set(sheet_.Edit2, "380000.00");
  EXPECT_EQ(m().EditItN, "5128.75");
  // a new average empties the sums
  m().Set(sheet_.Edit3, "1000");
  EXPECT_EQ(m().EditSped, "1069.86");
  EXPECT_EQ(sheet_.EditSym_Or, "");
  EXPECT_EQ(sheet_.EditSym_Fss, "");
  EXPECT_EQ(m().EditItN, "");
  // a divisor typed without entering the box is kept for later
  m().Set(sheet_.EditT1, "0");
  EXPECT_EQ(m().EditSped, "1069.86");
  m().DivisorEnter();
  m().Set(sheet_.EditT1, "");
  EXPECT_EQ(m().EditSped, "");
  m().Set(sheet_.EditT1, "0");
  EXPECT_EQ(m().EditSped, "");
  m().Set(sheet_.EditT1, "731");
  EXPECT_EQ(m().EditSped, "1068.40");
  // a new reason empties the total accrued
  m().RowSums();
  EXPECT_NE(m().EditItN, "");
  m().SetReason(2);
  EXPECT_EQ(m().EditItN, "");
  // totals deducted
  m().Set(sheet_.EditSym_Or, "");
  m().Set(sheet_.EditSym_Fss, "1000.00");
  m().Set(sheet_.EditSNDFL, "130");
  m().Set(sheet_.EditSF2, "20.50");
  EXPECT_EQ(m().EditItU, "150.50");
  EXPECT_EQ(m().EditItR, "849.50");
}

TEST_F(Benefit, TheMinimumWagePanelAndTheRateShare) {
  Tables();
  Person("15.03.2012", 0);
  m().LoadData();
  EXPECT_EQ(m().EditMROT, "151.59");
  m().Set(sheet_.EditT1, "1");
  m().DivisorEnter();
  m().Set(sheet_.Edit1, "150.00");
  m().Set(sheet_.EditT1, "1");
  m().Recalculate();
  EXPECT_EQ(m().EditSped, "150.00");
  EXPECT_TRUE(m().Panel2);
  m().Set(sheet_.Edit1, "151.59");
  EXPECT_FALSE(m().Panel2);
  EXPECT_EQ(m().EditMpot_It, "151.59");
  m().Set(sheet_.EditStav, "0.5");
  EXPECT_EQ(m().EditMpot_It, "75.80");
  // "Да" takes the minimum wage's amount as the daily base
  m().Set(sheet_.Edit1, "100.00");
  ASSERT_TRUE(m().Panel2);
  sheet_.EditD_Or = "2";
  sheet_.EditD_Fss = "10";
  sheet_.RadioButton1 = true;
  m().RowSums();
  EXPECT_EQ(sheet_.EditSym_Or, "90.96");  // 2 × 75.80 × 60 / 100
  EXPECT_EQ(sheet_.EditSym_Fss, "454.80");
  sheet_.RadioButton1 = false;
  m().RowSums();
  EXPECT_EQ(sheet_.EditSym_Fss, "600.00");
}

TEST_F(Benefit, RowsByReason) {
  struct Case {
    int reason;
    const char* or_;
    const char* fss;
  } cases[] = {{0, "600.00", "300.00"}, {1, "600.00", "250.00"}, {2, "", "300.00"}, {3, "", "300.00"}};
  for (const Case& c : cases) {
    Person("15.03.2012", c.reason);
    m().Set(sheet_.EditT1, "730");
    m().Set(sheet_.Edit1, "73000.00");
    m().Set(sheet_.Edit2, "0");
    ASSERT_EQ(m().EditSped, "100.00");
    sheet_.EditD_Or = "10";
    sheet_.EditD_Fss = "5";
    m().RowSums();
    EXPECT_EQ(sheet_.EditSym_Or, c.or_) << c.reason;
    EXPECT_EQ(sheet_.EditSym_Fss, c.fss) << c.reason;
  }
}

TEST_F(Benefit, TheMonthlyAllowanceOfChildCare) {
  Tables();
  Person("17.05.2013", 4, "40");
  m().LoadData();
  EXPECT_EQ(m().RadioButton4Caption, S("Втор&ой ребенок (мин.4907.85 )"_cp));
  m().Set(sheet_.EditT1, "730");
  m().DivisorEnter();
  m().Set(sheet_.Edit1, "730000");
  m().Set(sheet_.Edit2, "0");
  m().Set(sheet_.EditT1, "730");
  EXPECT_EQ(m().EditSped, "1000.00");
  EXPECT_EQ(sheet_.EditRasSym, "12160.00");
  m().SetChild(true);
  m().AllowanceTotal();
  EXPECT_EQ(sheet_.EditPocob, "12160.00");
  m().Set(sheet_.Edit1, "7300");
  EXPECT_EQ(sheet_.EditRasSym, "121.60");
  EXPECT_EQ(sheet_.EditPocob, "");  // a new average empties it
  m().AllowanceTotal();
  EXPECT_EQ(sheet_.EditPocob, "2453.93");
  m().SetChild(false);
  EXPECT_EQ(sheet_.EditPocob, "");
  m().AllowanceTotal();
  EXPECT_EQ(sheet_.EditPocob, "4907.85");
  m().Set(sheet_.Edit1, "7300000");
  m().AllowanceTotal();
  EXPECT_EQ(sheet_.EditPocob, "17990.66");
  // the fund row takes the rest of the start month
  m().Set(sheet_.EditPocob, "2326.00");
  m().RowSums();
  EXPECT_EQ(sheet_.EditD_Fss, "15");
  EXPECT_EQ(sheet_.EditSym_Fss, "1125.48");
  EXPECT_EQ(sheet_.EditSym_Or, "");
  EXPECT_EQ(m().EditItN, "1125.48");
}

TEST_F(Benefit, DaysOfTheTimesheetsGiveTheDivisor) {
  TimesheetBuild build;
  std::filesystem::create_directories(Data() + "2011");
  MakeList(ListFile(Data(), 2011, 3), {ListRow("1", "A", "", "")});
  MakeSheet(SheetFile(Data(), 2011, 3, "1"), {SheetRow("1", "7", "15", "X", "", "", Days(1, 20, "8"))});
  std::filesystem::create_directories(Data() + "2010");
  MakeList(ListFile(Data(), 2010, 5), {ListRow("1", "A", "", "")});
  MakeSheet(SheetFile(Data(), 2010, 5, "1"), {SheetRow("1", "7", "15", "X", "", "", Days(1, 10, "8"))});
  WriteCards(Root(), 2011, {{"7", "01", {{1, "3000"}}, {}}});
  // the days panel only for reasons 3 and 4
  Person("15.03.2012", 0);
  m().LoadData();
  EXPECT_EQ(sheet_.EditK_D1, "");
  EXPECT_EQ(sheet_.EditT1, "730");
  Person("15.03.2012", 3);
  m().LoadData();
  EXPECT_EQ(sheet_.EditK_D1, "20");
  EXPECT_EQ(sheet_.EditK_D2, "10");
  EXPECT_EQ(sheet_.EditT1, "30");
  EXPECT_EQ(m().EditSped, "100.00");
  m().Set(sheet_.EditK_D2, "abc");
  EXPECT_EQ(sheet_.EditT1, "20");
  EXPECT_EQ(m().EditSped, "150.00");
}

TEST_F(Benefit, TheEndOfChildCare) {
  Person("01.09.2012", 4, "40");
  m().Set(sheet_.EditDRR, "31.08.2012");
  EXPECT_EQ(sheet_.EditFn, "28.02.2014");
  m().Set(sheet_.EditDRR, "17.03.2012");
  EXPECT_EQ(sheet_.EditFn, "17.09.2013");
  m().Set(sheet_.EditDRR, "17.03.201");
  EXPECT_EQ(sheet_.EditFn, "");
  // another reason keeps the end date the user typed
  m().SetReason(0);
  sheet_.EditFn = "20.09.2012";
  m().Set(sheet_.EditDRR, "17.03.2012");
  EXPECT_EQ(sheet_.EditFn, "20.09.2012");
  m().Set(sheet_.EditDRR, "");
  EXPECT_EQ(sheet_.EditFn, "");
}

TEST_F(Benefit, AStoredSheetKeepsItsSums) {
  Fields f = {
      {S("К"_cp), "4"},      {S("ДЕС"_cp), "2"},          {S("ЧТВ"_cp), "1"},          {S("КОД"_cp), "7"},
      {S("ФИО"_cp), "X"},    {S("ДНБ"_cp), "15.03.2012"}, {S("ДКБ"_cp), "20.03.2012"}, {S("РРП"_cp), "60"},
      {S("ПРЧ"_cp), "0"},    {S("СУМ1"_cp), "400000.00"}, {S("ТБ1"_cp), "730"},        {S("СУМ2"_cp), "380000.00"},
      {S("ДН2"_cp), "3"},    {S("ДНФ"_cp), "3"},          {S("СМ2"_cp), "1923.28"},    {S("СМФ"_cp), "1923.28"},
      {S("НДФС"_cp), "500"}, {S("ПСДр"_cp), ""}};
  TQzBase r;
  for (const auto& [c, v] : f) r.FieldAdd(c, v);
  brenik::TMainJob::Load(sheet_, r);
  EXPECT_EQ(sheet_.EditSym_Or, "1923.28");
  EXPECT_EQ(sheet_.EditSym_Fss, "1923.28");
  EXPECT_EQ(sheet_.EditFn, "20.03.2012");
  EXPECT_EQ(m().Label20, "780000.00");
  EXPECT_EQ(m().EditSped, "1068.49");
  EXPECT_EQ(m().ButtonK1, "2011");
  EXPECT_EQ(m().EditItN, "3846.56");
  EXPECT_EQ(m().EditItU, "500.00");
  EXPECT_EQ(m().EditItR, "3346.56");
  EXPECT_FALSE(sheet_.DivisorEntered);
}

}  // namespace

namespace {

// The duration reference of each reason of this sheet.
TEST(BenefitReference, EachReasonShowsItsText) {
  const int numbers[] = {0, 1, 5, 6, -1};
  for (int reason = 0; reason < 5; ++reason) EXPECT_EQ(brenik::SprDayNumber(reason), numbers[reason]) << reason;
  EXPECT_EQ(brenik::SprDayNumber(-1), -1);
  // care keeps its 10-day split, the monthly allowance has no text
  EXPECT_EQ(brenik::SprDayLines(brenik::SprDayNumber(1))[5],
            S("     страхового стажа, последующие дни-50% среднего зароботка"_cp));
  for (const std::string& line : brenik::SprDayLines(brenik::SprDayNumber(4))) EXPECT_EQ(line, " ");
}

}  // namespace
