// The calculation without widgets: the month window, the rows shown, the
// fill from either payroll on small fixtures of its sources, the totals,
// the average and the line sums, the checks before saving; and the number
// conversions of the module's build.
#include <gtest/gtest.h>

#include "modules/Madrel12a/tests/madrel_host.h"

namespace {

using namespace qztest;
using madrel::TCalcModel;

TEST(MadrelNumbers, TheBuildReadsDigitsAndAddsAHalf) {
  MadrelBuild build;
  struct Case {
    std::string text;
    long double value;
  };
  for (const Case& c : std::vector<Case>{
           {"1 000.50", 1000.50L}, {S("Не посчитал"_cp), 0}, {"-12.5", -12.5L}, {"", 0}, {"1.2.3", 1.23L}})
    EXPECT_NEAR(double(TextToNum(c.text)), double(c.value), 1e-9) << c.text;
  struct Round {
    long double x;
    const char* text;
  };
  for (const Round& r : std::vector<Round>{
           {0.125L, "0.13"}, {2.675L, "2.68"}, {-0.125L, "-0.13"}, {-0.004L, "0.00"}, {1000.0L / 21, "47.62"}})
    EXPECT_EQ(NumToText(2, r.x), r.text) << double(r.x);
}

TEST(MadrelWindow, TheStartDateGivesTheTwelveMonthsBefore) {
  struct Case {
    std::string start;
    std::string first, last;
  };
  for (const Case& c : std::vector<Case>{{"31.01.2012", "12.2011", "01.2011"},
                                         {"05.01.2012", "12.2011", "01.2011"},
                                         {"15.03.2012", "02.2012", "03.2011"},
                                         {"15.3.2012", S("Корешок"_cp), S("Корешок"_cp)},
                                         {"15.03.20120", S("Корешок"_cp), S("Корешок"_cp)}}) {
    TCalcModel m;
    m.SetEditSt("01.06.2012");
    m.SetEditSt(c.start);
    EXPECT_EQ(m.Rows[0].ButtonK, c.first) << c.start;
    EXPECT_EQ(m.Rows[11].ButtonK, c.last) << c.start;
  }
  TCalcModel m;
  m.SetEditSt("15.03.2012");
  EXPECT_EQ(m.Rows[1].ButtonK, "01.2012");
  EXPECT_EQ(m.Rows[2].ButtonK, "12.2011");
}

TEST(MadrelWindow, TheRowsShown) {
  MadrelBuild build;
  TCalcModel m;
  m.SetEditKLM("15");
  EXPECT_EQ(m.EditKLM, "12");
  EXPECT_TRUE(m.Rows[11].Visible);
  m.SetEdit(5, "100");
  m.SetEditTb(5, "10");
  m.SetEditKLM("4");
  EXPECT_TRUE(m.Rows[3].Visible);
  EXPECT_FALSE(m.Rows[4].Visible);
  EXPECT_EQ(m.Rows[4].Edit, "");
  EXPECT_EQ(m.Rows[4].EditTb, "");
  EXPECT_EQ(m.LabelCorrSum, "0.00");
  m.SetEditKLM("0");
  for (const auto& r : m.Rows) EXPECT_FALSE(r.Visible);
}

TEST(MadrelAverage, TotalsAverageAndLineSums) {
  MadrelBuild build;
  TCalcModel m;
  m.SetEditKLM("2");
  m.SetEditD(1, "3");
  m.SetEditD(2, "");
  m.Accruals[1].EditSym = "9.99";
  m.SetEdit(1, "600.00");
  m.SetEdit(2, "400.00");
  m.SetEditTb(1, "10");
  m.SetEditTb(2, "11");
  EXPECT_EQ(m.LabelCorrSum, "1000.00");
  EXPECT_EQ(m.Label22, "21.00");
  EXPECT_EQ(m.EditSped, "47.62");
  EXPECT_EQ(m.Accruals[0].EditSym, "142.86");
  EXPECT_EQ(m.Accruals[1].EditSym, "9.99");  // no days: left alone
  // days total 0: the average blank, a row with days "0.00"
  m.SetEditTb(1, "");
  m.SetEditTb(2, "0");
  EXPECT_EQ(m.Label22, "0.00");
  EXPECT_EQ(m.EditSped, "");
  EXPECT_EQ(m.Accruals[0].EditSym, "0.00");
}

TEST_F(MadrelFixture, TheChecksBeforeSaving) {
  MadrelBuild build;
  struct Case {
    std::string sum, days;
    bool ok;
    std::size_t said;
  };
  for (const Case& c : std::vector<Case>{{"100", "5", true, 0},
                                         {"", "", true, 0},
                                         {"0", "5", false, 1},
                                         {"0.00", "0", false, 2},
                                         {S("Не посчитал"_cp), "5", false, 1},
                                         {"100", S("Не посчитал"_cp), false, 1}}) {
    TCalcModel m;
    m.SetEditKLM("1");
    m.SetEdit(1, c.sum);
    m.SetEditTb(1, c.days);
    EXPECT_EQ(m.CardCheck(), c.ok) << c.sum << "/" << c.days;
    EXPECT_EQ(said_.Take().size(), c.said) << c.sum << "/" << c.days;
  }
}

class MadrelFill : public MadrelFixture {
 protected:
  MadrelFill() { source_ = {Data(), MonthlyFile(2013, 5, "SpMadr"), MonthlyFile(2013, 5, "SnMadr")}; }
  TCalcModel Card(bool current, const std::string& months = "2") {
    TCalcModel m;
    m.EditTn = "7";
    m.EditFio = S("ИВАНОВ И.И."_cp);
    m.Kod = "K7";
    m.RadioButton2 = current;
    m.SetEditKLM(months);
    m.SetEditSt("15.03.2013");  // rows 02.2013, 01.2013
    return m;
  }
  MadrelBuild build_;
  madrel::TCalcSources source_;
};

TEST_F(MadrelFill, TheFillStopsWithoutAPersonOrAStartDate) {
  TCalcModel m = Card(true);
  m.EditFio = "  ";
  EXPECT_EQ(m.ButtonCalcClick(source_), "EditFio");  // the control the card focuses then
  m = Card(true);
  m.SetEditSt("15.03.2013 ");
  m.SetEditSt("1.3.2013");
  EXPECT_EQ(m.ButtonCalcClick(source_), "EditSt");
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{S("Ошибка!|Не выбран человек, кому нужна справка."_cp),
                                                    S("Ошибка!|Не указана дата начала отпуска."_cp)}));
  EXPECT_TRUE(m.Enabled);
  // 11 characters: the labels read "Корешок", the fill goes on
  m.SetEditSt("15.03.2013 ");
  EXPECT_EQ(m.ButtonCalcClick(source_), "");
  EXPECT_TRUE(said_.Take().empty());
}

TEST_F(MadrelFill, TheCurrentPayrollCountsTheListedCodesOfThePerson) {
  AccrualList(2013, 5, "SnMadr", {"100", "512", "A1"});
  const std::string feb = Totals(2013, 2);
  Line(feb, "1", "K7", "100", "1000.00");
  Line(feb, "2", "K7", "512", "50.00");  // first digit above 4
  Line(feb, "3", "K7", "A1", "7.50");    // a letter passes
  Line(feb, "4", "K7", "200", "3.00");   // not listed
  Line(feb, "5", "K8", "100", "99.00");  // another person
  const std::string jan = Totals(2013, 1);
  Line(jan, "1", "K8", "100", "10.00");
  // two timesheets of February: the later row wins
  MakeList(List(2013, 2), {ListRow("1", "a", "", ""), ListRow("2", "b", "", "")});
  MakeSheet(Sheet(2013, 2, "1"), {SheetRow("1", "K7", "7", "", "10", "")});
  MakeSheet(Sheet(2013, 2, "2"), {SheetRow("1", "K7", "7", "", "8", "")});
  TCalcModel m = Card(true);
  m.ButtonCalcClick(source_);
  EXPECT_EQ(m.Rows[0].Edit, "1007.50");
  EXPECT_EQ(m.Rows[0].EditTb, "8");
  EXPECT_EQ(m.Rows[1].Edit, "0.00");  // no counted line
  EXPECT_EQ(m.Rows[1].EditTb, S("Не посчитал"_cp));
  EXPECT_EQ(m.LabelCorrSum, "1007.50");
  EXPECT_EQ(m.EditSped, "125.94");
  // a kept sum stays
  TCalcModel kept = Card(true);
  kept.SetEdit(1, "5.00");
  kept.ButtonCalcClick(source_);
  EXPECT_EQ(kept.Rows[0].Edit, "5.00");
  EXPECT_EQ(kept.Rows[1].Edit, "0.00");
  EXPECT_TRUE(said_.said.empty());
}

// A timesheet key from the list that would lead out of the year folder
// names no timesheet: the file it points at is neither opened nor counted.
TEST_F(MadrelFill, ATimesheetKeyThatLeavesTheYearFolderIsNoTimesheet) {
  MakeList(List(2013, 2), {ListRow("x/../../victim/x", "a", "", "")});
  const std::string victim = Data() + "victim/x.qzb";
  std::filesystem::create_directories(Data() + "victim");
  MakeSheet(victim, {SheetRow("1", "K7", "7", "", "9", "")});
  const std::string before = root_.Read("WinOrvel/Data/victim/x.qzb");
  TCalcModel m = Card(true);
  m.ButtonCalcClick(source_);
  EXPECT_EQ(m.Rows[0].EditTb, S("Не посчитал"_cp));
  EXPECT_EQ(root_.Read("WinOrvel/Data/victim/x.qzb"), before);
}

TEST_F(MadrelFill, ThePreviousPayrollReadsItsDbaseFiles) {
  AccrualList(2013, 5, "SpMadr", {"1", "5", "50"});
  const std::vector<std::pair<std::string, int>> it = {{"NOM", 5}, {"NACH", 3}, {"SYM", 10}};
  WriteDbf(Orvel() + "it201302.dbf", it,
           {{"007", "1", "100.10"},
            {"007", "5", "20.00"},
            {"007", "0", "1.00"},
            {"007", "50", "2.00"},
            {"007", "2", "4.00"},
            {"008", "1", "9.00"}});
  WriteDbf(Orvel() + "tab_ok.DBA", {{"NOM", 5}, {"PERIOD", 6}, {"DEN", 4}},
           {{"007", "201302", "19"}, {"007", "201302", "20"}, {"345", "201302", "20"}});
  WriteDbf(Orvel() + "KAL.DBA",
           {{"KAL1", 4}, {"KAL", 2}, {"RD5", 4}, {"RD6", 4}, {"D28", 3}, {"D29", 3}, {"D30", 3}, {"D31", 3}},
           {{"2013", "2", "20", "24", "28", "0", "0", "0"}});
  TCalcModel m = Card(false);
  m.ButtonCalcClick(source_);
  EXPECT_EQ(m.Rows[0].Edit, "120.10");
  EXPECT_EQ(m.Rows[0].EditTb, "28");
  EXPECT_EQ(m.Rows[0].ButtonT, S("28/Таб."_cp));
  EXPECT_EQ(m.Rows[1].ButtonK, S("Не найден"_cp));  // no it201301.dbf
  EXPECT_EQ(m.LabelCorrSum, "120.10");
  EXPECT_EQ(m.Label22, "28.00");
  // a typed sum is overwritten; "12345" is looked up as "345"
  TCalcModel other = Card(false, "1");
  other.EditTn = "12345";
  other.SetEdit(1, "3.00");
  other.ButtonCalcClick(source_);
  EXPECT_EQ(other.Rows[0].Edit, S("Не посчитал"_cp));
  EXPECT_EQ(other.Rows[0].EditTb, "28");
}

TEST_F(MadrelFill, TheLengthOfAMonthByItsDayColumns) {
  const madrel::TCalcSources s = source_;
  WriteDbf(Orvel() + "tab_ok.DBA", {{"NOM", 5}, {"PERIOD", 6}, {"DEN", 4}},
           {{"007", "201304", "22"}, {"007", "201305", "21"}});
  WriteDbf(Orvel() + "KAL.DBA",
           {{"KAL1", 4}, {"KAL", 2}, {"RD5", 4}, {"RD6", 4}, {"D28", 3}, {"D29", 3}, {"D30", 3}, {"D31", 3}},
           {{"2013", "4", "22", "26", "28", "29", "30", "0"}, {"2013", "05", "22", "26", "28", "29", "30", "-31"}});
  EXPECT_EQ(lumev::open_tabel(s.PathData, "201304", "007"), "30");
  EXPECT_EQ(lumev::open_tabel(s.PathData, "201305", "007"), S("Не посчитал"_cp));  // DEN differs from RD5
  EXPECT_EQ(lumev::open_tabel(s.PathData, "201306", "007"), S("Не посчитал"_cp));
  EXPECT_EQ(lumev::Number3("7"), "007");
  EXPECT_EQ(lumev::Number3(" 12345 "), "345");
}

}  // namespace
