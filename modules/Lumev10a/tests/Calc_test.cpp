// The calculation without widgets: the rows' months, the days counted with
// their days per month, the average and the pay, the split of the vacation
// over the months, the tax rule and the balance; the calculate button on
// small real files of both payrolls (totals files and timesheets written
// through their record classes, dBase tables in code page 866); a record
// loaded and stored.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "modules/Lumev10a/tests/lumev_host.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using lumev10::TCalcModel;

std::vector<std::string> Captions(const TCalcModel& m) {
  std::vector<std::string> out;
  for (const auto& r : m.Rows) out.push_back(r.ButtonK);
  return out;
}

TEST(LumevRows, TheStartDateGivesTheTwelveMonthsBefore) {
  struct Case {
    std::string start;
    std::vector<std::string> rows;
  };
  const std::string no = S(lumev::kNoMonth);
  for (const Case& c : std::vector<Case>{{"15.03.2016",
                                          {"02.2016", "01.2016", "12.2015", "11.2015", "10.2015", "09.2015", "08.2015",
                                           "07.2015", "06.2015", "05.2015", "04.2015", "03.2015"}},
                                         {"15.01.2016",
                                          {"12.2015", "11.2015", "10.2015", "09.2015", "08.2015", "07.2015", "06.2015",
                                           "05.2015", "04.2015", "03.2015", "02.2015", "01.2015"}},
                                         {"15.3.2016", std::vector<std::string>(12, no)},
                                         {"", std::vector<std::string>(12, no)}}) {
    TCalcModel m;
    m.SetEditSt("01.07.2014");
    m.SetEditSt(c.start);
    EXPECT_EQ(Captions(m), c.rows) << c.start;
  }
}

TEST(LumevRows, TheDaysCountedFollowTheTimesheetDays) {
  struct Case {
    int year;
    std::string start, tb, t;  // row 1 is the month before the start
  };
  for (const Case& c : std::vector<Case>{{2013, "15.04.2016", "31", "29.40"},
                                         {2014, "15.04.2016", "31", "29.30"},
                                         {2015, "15.03.2015", "28", "29.30"},  // February 2015 is whole
                                         {2013, "15.03.2015", "28", "29.40"},
                                         {2016, "15.04.2016", "15", "14.18"},
                                         {2016, "", "2", "58.60"},  // no month: divided by 1
                                         {2016, "15.04.2016", S("Не посчитал"_cp), "0.00"}}) {
    TCalcModel m;
    m.DaysPerMonth = lumev10::DaysPerMonthOf(c.year);
    m.SetEditSt(c.start);
    m.SetEditTb(1, c.tb);
    EXPECT_EQ(m.Rows[0].EditT, c.t) << c.year << " " << c.start << " " << c.tb;
    EXPECT_EQ(m.Label22, c.t);
  }
}

// Twelve months of 30000.00 with coefficient 1, full months of 2016.
TCalcModel WorkedFigure() {
  TCalcModel m;
  m.Year = 2016;
  m.Month = 3;
  m.DaysPerMonth = lumev10::DaysPerMonthOf(2016);
  m.SetEditSt("01.03.2016");
  for (int n = 1; n <= 12; ++n) {
    m.SetEdit(n, "30000.00");
    m.SetEditK(n, "1");
    const std::string& caption = m.Rows[n - 1].ButtonK;
    m.SetEditTb(n, std::to_string(DateMonthDays(TextToInt(caption.substr(3)), TextToInt(caption.substr(0, 2)))));
  }
  return m;
}

TEST(LumevAverage, TheWorkedFigure) {
  TCalcModel m = WorkedFigure();
  EXPECT_EQ(m.Label20, "360000.00");
  EXPECT_EQ(m.LabelCorrSum, "360000.00");
  EXPECT_EQ(m.Label22, "351.60");
  EXPECT_EQ(m.EditSped, "1023.89");
  m.SetEditD(1, "28");
  EXPECT_EQ(m.Lines[0].EditSym, "28668.92");
  EXPECT_EQ(m.EditItN, "28668.92");
  EXPECT_EQ(m.EditItR, "28668.92");
  // a coefficient of 1.1 in one row; an empty one corrects to 0.00
  m.SetEditK(1, "1.1");
  EXPECT_EQ(m.Rows[0].EditCorr, "33000.00");
  EXPECT_EQ(m.LabelCorrSum, "363000.00");
  m.SetEditK(2, "");
  EXPECT_EQ(m.Rows[1].EditCorr, "0.00");
  EXPECT_EQ(m.LabelCorrSum, "333000.00");
  EXPECT_EQ(m.EditSped, "947.10");
  EXPECT_EQ(m.Lines[0].EditSym, "26518.80");
  // no days counted: the average empty, a line with days pays 0.00
  for (int n = 1; n <= 12; ++n) m.SetEditT(n, "");
  EXPECT_EQ(m.Label22, "0.00");
  EXPECT_EQ(m.EditSped, "");
  EXPECT_EQ(m.Lines[0].EditSym, "0.00");
}

TEST(LumevAverage, ATypedPayStandsWithoutDays) {
  TCalcModel m = WorkedFigure();
  m.SetEditSym(2, "100.00");
  m.SetEditD(1, "1");
  EXPECT_EQ(m.EditItN, "1123.89");
  m.SetEditD(2, "2");
  EXPECT_EQ(m.Lines[1].EditSym, "2047.78");
  m.SetEditD(2, "");  // emptied: the pay stays and counts
  m.SetEdit(1, "0");
  EXPECT_EQ(m.Lines[1].EditSym, "2047.78");
  EXPECT_EQ(m.EditItN, "2986.35");  // 938.57 + 2047.78
}

// The split, each case on a fresh model with line 1 preset.
TEST(LumevSplit, TheVacationDaysOverTheMonths) {
  struct Case {
    int w;
    std::string from, to;
    std::vector<std::pair<std::string, std::string>> lines;  // EditD, LabelM of lines 1..5
  };
  const auto M = [](std::string_view n) { return S(n); };
  const std::pair<std::string, std::string> kept = {"9", M("Январь"_cp)}, none = {"", ""};
  for (const Case& c : std::vector<Case>{
           {3, "25.03.2016", "07.04.2016", {{"7", M("Март"_cp)}, {"7", M("Апрель"_cp)}, none, none, none}},
           {2, "25.03.2016", "07.04.2016", {kept, {"7", M("Март"_cp)}, {"7", M("Апрель"_cp)}, none, none}},
           {12, "28.12.2015", "10.01.2016", {{"4", M("Декабрь"_cp)}, {"10", M("Январь"_cp)}, none, none, none}},
           {3, "10.03.2016", "23.03.2016", {{"14", M("Март"_cp)}, none, none, none, none}},
           {4, "10.03.2016", "23.03.2016", {kept, {"14", M("Март"_cp)}, none, none, none}},
           {5, "20.05.2016", "", {{"12", M("Май"_cp)}, none, none, none, none}},
           // June and July would fall beyond line 5
           {1,
            "15.01.2016",
            "10.07.2016",
            {{"17", M("Январь"_cp)},
             {"29", M("Февраль"_cp)},
             {"31", M("Март"_cp)},
             {"30", M("Апрель"_cp)},
             {"31", M("Май"_cp)}}}}) {
    SCOPED_TRACE(c.from + " " + c.to + " W" + std::to_string(c.w));
    TCalcModel m;
    m.Month = c.w;
    m.SetEditSped("1023.89");
    m.SetEditD(1, "9");
    m.Lines[0].LabelM = M("Январь"_cp);
    m.EditSt = c.from;
    m.EditFn = c.to;
    m.Split();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(m.Lines[i].EditD, c.lines[i].first) << i + 1;
      EXPECT_EQ(m.Lines[i].LabelM, c.lines[i].second) << i + 1;
    }
    if (c.w == 3 && c.to == "23.03.2016") {
      EXPECT_EQ(m.Lines[0].EditSym, "14334.46");
    }
  }
}

TEST_F(LumevFixture, TheChecksBeforeSavingAndPrinting) {
  struct Case {
    std::string sum, days;
    bool ok;
    std::size_t said;
  };
  lumev10::TLumevItem& c = Clone(2016, 3);
  for (const Case& k : std::vector<Case>{{"100", "5", true, 0},
                                         {"", "", true, 0},
                                         {"0", "5", false, 1},
                                         {"0.00", "0", false, 2},
                                         {S("Не посчитал"_cp), "5", false, 1},
                                         {"100", S("Нет"_cp), false, 1},
                                         {"100", "0.00", false, 1}}) {
    TCalcModel m = Card(c);
    m.EditDtV = "01.03.2016";
    m.EditDtNal = " 05.03.2016 ";
    m.SetEdit(1, k.sum);
    m.SetEditT(1, k.days);
    EXPECT_EQ(m.prov_sym() && m.prov_tab(), k.ok) << k.sum << "/" << k.days;
    EXPECT_EQ(lumev10::CheckBeforeSave(c, m), k.ok) << k.sum << "/" << k.days;
    EXPECT_EQ(said_.Take().size(), k.said) << k.sum << "/" << k.days;
    EXPECT_EQ(m.EditDtNal, "05.03.2016");
  }
  // a date that is no date asks; "Оставить так" lets it pass
  TCalcModel m = Card(c);
  m.EditDtV = "32.01.2016";
  m.EditDtNal = "01.03.2016";
  EXPECT_TRUE(lumev10::CheckBeforeSave(c, m));
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said(
                              "Ошибка!"_cp, "\rНекорректно заполнено поле\r\"Дата начисления отпускных\"!\r"_cp)}));
}

TEST(LumevTax, TheTaxRuleAndTheBalance) {
  struct Case {
    std::string rate, total, tax;
  };
  for (const Case& c : std::vector<Case>{{"13", "3850.00", "501"},
                                         {"13", "-3850.00", "-501"},  // half away from zero
                                         {"13", "28668.92", "3727"},
                                         {"", "3850.00", "0"},
                                         {"", "-3850.00", "0"},
                                         {"13", "", "0"}}) {
    TCalcModel m;
    m.SetEditSym(1, c.total);
    m.TaxCalc(c.rate);
    EXPECT_EQ(m.EditSNDFL, c.tax) << c.rate << " " << c.total;
  }
  TCalcModel m;
  m.SetEditSym(1, "3850.00");
  m.TaxCalc("13");
  m.SetEditUS(1, "100.00");
  m.SetEditUS(3, "0.50");
  EXPECT_EQ(m.EditItU, "601.50");
  EXPECT_EQ(m.EditItR, "3248.50");
  m.SetEditSym(2, "150.00");
  EXPECT_EQ(m.EditItN, "4000.00");
  EXPECT_EQ(m.EditItR, "3398.50");
}

TEST_F(LumevFixture, StandardDeductionsAreNotCalculatedYet) {
  TCalcModel m;
  m.SetEditSym(1, "3850.00");
  m.SetEditSNDFL("77");
  m.RadioButtonY = true;
  m.TaxCalc("13");
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{Said("Внимание"_cp, "\rДанный расчет в стадии разработки\r"_cp)}));
  EXPECT_EQ(m.EditSNDFL, "");
  EXPECT_EQ(m.EditItU, "0.00");
}

TEST_F(LumevFixture, TheDatesOfTheVacationInOrder) {
  TCalcModel m;
  m.SetEditSt("05.03.2016");
  m.SetEditFn("01.03.2016");
  EXPECT_EQ(said_.Take(),
            (std::vector<std::string>{Said("Внимание!"_cp, "\rДата начала отпуска больше окончания!\r\r"_cp)}));
  EXPECT_EQ(m.EditFn, "06.03.2016");
  m.SetEditFn("05.03.2016");  // the same day is accepted
  m.SetEditFn("05.03.201");   // not ten characters: not checked
  EXPECT_TRUE(said_.Take().empty());
  m.SetCheckBoxUvol(true);
  EXPECT_FALSE(m.EditFnEnabled);
  m.SetCheckBoxUvol(false);
  EXPECT_TRUE(m.EditFnEnabled);
}

// ---- the calculate button on files ----

class LumevFill : public LumevFixture {
 protected:
  // Rows of 02.2016 .. 03.2015 in a clone of March 2016.
  TCalcModel Start(lumev10::TLumevItem& c, bool current = true) {
    TCalcModel m = Card(c);
    m.RadioButton2 = current;
    m.SetEditSt("15.03.2016");
    m.SetEditFn("28.03.2016");
    return m;
  }
};

TEST_F(LumevFill, TheCalculateButtonRefusesWithoutAPersonOrAStartDate) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Start(c);
  m.EditFio = "  ";
  m.ButtonCalcClick(lumev10::SourcesOf(c));
  TCalcModel n = Start(c);
  n.SetEditSt("1.3.2016");
  n.ButtonCalcClick(lumev10::SourcesOf(c));
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{S("Ошибка!|Не выбран человек, кому нужна справка."_cp),
                                                    S("Ошибка!|Не указана дата начала отпуска."_cp)}));
  // refused: no row read, no day split
  for (const TCalcModel* x : {&m, &n}) {
    EXPECT_TRUE(x->Enabled);
    EXPECT_EQ(x->Rows[0].EditTb, "");
    for (const auto& l : x->Lines) EXPECT_EQ(l.EditD, "");
  }
  // dismissal: the rows are read, the days are not split
  TCalcModel d = Start(c);
  d.SetCheckBoxUvol(true);
  d.ButtonCalcClick(lumev10::SourcesOf(c));
  EXPECT_EQ(d.Rows[0].EditTb, S("Не посчитал"_cp));
  for (const auto& l : d.Lines) EXPECT_EQ(l.EditD, "");
  TCalcModel s = Start(c);
  s.ButtonCalcClick(lumev10::SourcesOf(c));
  EXPECT_EQ(s.Lines[0].EditD, "14");
  EXPECT_TRUE(said_.Take().empty());
}

TEST_F(LumevFill, TheCurrentPayrollCountsTheListedCodesOfThePerson) {
  AccrualList(2016, 3, "SnOt", {"2100", "512", S("А1"_cp)});
  const std::string feb = Totals(2016, 2);
  Line(feb, "1", "K7", "2100", "1000.00");
  Line(feb, "2", "K7", "512", "50.00");                  // a "5" code is never counted
  Line(feb, "3", "K7", S("А1"_cp), "7.50");              // a letter code counts when listed
  Line(feb, "4", "K7", "200", "3.00");                   // not listed
  Line(feb, "5", "K8", "2100", "99.00");                 // another person
  Line(feb, "6", "K7", "2100", "100.00", S("БЛ_4"_cp));  // lines of every origin
  Line(Totals(2016, 1), "1", "K8", "2100", "10.00");
  root_.Write("WinOrvel/Data/2015/Soval12.QzB", "not a record file");
  lumev10::TLumevItem& c = Clone(2016, 3);
  struct Case {
    std::string before, after;
  };
  for (const Case& k : std::vector<Case>{{"", "1107.50"},
                                         {"0", "1107.50"},
                                         {"0.00", "1107.50"},
                                         {"1234.50", "1234.50"},
                                         {S("Не посчитал"_cp), "1107.50"}}) {
    TCalcModel m = Start(c);
    m.SetEdit(1, k.before);
    m.ButtonCalcClick(lumev10::SourcesOf(c));
    EXPECT_EQ(m.Rows[0].Edit, k.after) << k.before;
    EXPECT_EQ(m.Rows[1].Edit, "0.00");
    EXPECT_EQ(m.Rows[2].Edit, S("Не посчитал"_cp));
    EXPECT_EQ(m.Rows[3].Edit, "");  // no totals file: left as it was
    EXPECT_FALSE(m.prov_sym());
    EXPECT_EQ(m.Label20, lumev::Money(TextToNum(k.after)));
    // the library tells the file that is no record file
    const std::vector<std::string> said = said_.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("2015\\Soval12.qzb"), std::string::npos) << said[0];
  }
}

// An amount of a counted line that the suite's money cannot hold, or a line
// of nobody (neither КОД nor ТНМ), stops the button before any row changes,
// told with the file, the line and the field; a sum that is no number counts
// 0 and is logged once, with its file, line and field.
TEST_F(LumevFill, AbsurdAmountsAndLinesOfNobodyStopTheButton) {
  AccrualList(2016, 3, "SnOt", {"2100"});
  lumev10::TLumevItem& c = Clone(2016, 3);
  const std::string feb = Data() + "2016\\Soval02.qzb";
  const std::string stopped = S("Внимание!|\rНедопустимая сумма в файле\r\""_cp) + feb + "\"!\r" +
                              S("\rЗапись: К=\"2\"\rПоле: \"СУМ\""_cp);
  const std::string nobody =
      S("Внимание!|\rВ итоговом файле есть запись, у которой\rне указан код и табельный номер!"_cp) + "\r\r\"" + feb +
      "\"\r";
  struct Case {
    const char* what;
    std::string kod, sum;
    std::string said;  // the start of the one message; none: counted
    std::string row;   // row 1 after the button
  } cases[] = {
      {"beyond a double", "K7", "1e309", stopped, ""},
      {"not finite at all", "K7", "1e5000", stopped, ""},
      {"forty digits", "K7", std::string(40, '9'), stopped, ""},
      {"a negative beyond the limit", "K7", "-1000000000000000", stopped, ""},
      {"a large one within it", "K7", "999999999999.99", "", "1000000000999.99"},
      {"nan", "K7", "nan", "", "1000.00"},
      {"inf", "K7", "inf", "", "1000.00"},
      {"hexadecimal", "K7", "0x10", "", "1000.00"},
      {"bytes no number has", "K7", "\x98\x81", "", "1000.00"},
      {"a line of nobody", " ", "7.00", nobody, ""},
  };
  std::filesystem::create_directories(Root() + "log");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::filesystem::remove(Root() + "log/20240131.txt");
    std::filesystem::remove(MonthlyFile(2016, 2, "Soval"));
    const std::string totals = Totals(2016, 2);
    Line(totals, "1", "K7", "2100", "1000.00");
    Line(totals, "2", k.kod, "2100", k.sum);
    TCalcModel m = Start(c);
    plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
    LogSetup(Root() + "log/", "Lumev10a: ", 0, 0);
    LogBegin();
    m.ButtonCalcClick(lumev10::SourcesOf(c));
    LogEnd();
    plat::SetNowForTest(std::nullopt);
    const std::vector<std::string> said = said_.Take();
    if (k.said.empty()) {
      EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
    } else {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].substr(0, k.said.size()), k.said);
      // no row read at all, no day split
      EXPECT_EQ(m.Rows[1].Edit, "");
      EXPECT_EQ(m.Rows[0].EditTb, "");
      EXPECT_EQ(m.Lines[0].EditD, "");
    }
    EXPECT_EQ(m.Rows[0].Edit, k.row);
    const std::string log = root_.Read("log/20240131.txt");
    const std::string zero = S("Сумма не является числом, принята равной 0: файл \""_cp) + feb +
                             S("\" запись К=\"2\" поле \"СУМ\""_cp);
    const bool number = k.row != "1000.00";
    std::size_t count = 0;
    for (std::size_t at = log.find(zero); at != std::string::npos; at = log.find(zero, at + 1)) ++count;
    EXPECT_EQ(count, number ? 0u : 1u) << log;
  }
}

TEST_F(LumevFill, TheDaysOfTheMonthsTimesheets) {
  Fields marks;
  const std::string_view values[] = {"8", "В"_cp, "7", "6", "П"_cp, "Б"_cp, "О"_cp, "в"_cp, "5"};
  for (int d = 1; d <= 9; ++d) marks.emplace_back(timesheet::DayField(d), S(values[d - 1]));
  // February: two timesheets of the person, both counted
  MakeList(List(2016, 2), {ListRow("1", "a", "", ""), ListRow("2", "b", "", "")});
  MakeSheet(Sheet(2016, 2, "1"),
            {SheetRow("1", "K8", "8", "", "", "", {{S("Т01"_cp), "8"}}), SheetRow("2", "K7", "7", "", "", "", marks)});
  MakeSheet(Sheet(2016, 2, "2"), {SheetRow("1", "K7", "7", "", "", "", {{S("Т10"_cp), "8"}})});
  // January: timesheets without the person
  MakeList(List(2016, 1), {ListRow("1", "a", "", "")});
  MakeSheet(Sheet(2016, 1, "1"), {SheetRow("1", "K8", "8", "", "", "", {{S("Т01"_cp), "8"}})});
  // December: a key that is no plain name names no timesheet
  MakeList(List(2015, 12), {ListRow("..", "a", "", "")});
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Start(c);
  m.SetEditTb(4, "3");  // a value there stays
  m.ButtonCalcClick(lumev10::SourcesOf(c));
  EXPECT_EQ(m.Rows[0].EditTb, "6");
  EXPECT_EQ(m.Rows[0].EditT, "6.06");  // 6 × 29.3 / 29
  EXPECT_EQ(m.Rows[1].EditTb, "0");
  EXPECT_EQ(m.Rows[1].EditT, "0.00");
  EXPECT_EQ(m.Rows[2].EditTb, S("Не посчитал"_cp));
  EXPECT_EQ(m.Rows[3].EditTb, "3");
  EXPECT_FALSE(m.prov_tab());
}

TEST_F(LumevFill, TheWorkedFigureFromFiles) {
  Place({"Tessar10a"});
  std::filesystem::create_directories(Data() + "2016");
  WriteCodeBook(Data() + "2016/Tessar.QzB", true,
                {Code("1", "2100", S("Отпускные"_cp), {P("НДФЛ"_cp, "13")}), Code("2", "2101", "x")});
  AccrualList(2016, 3, "SnOt", {"2100"});
  FullSheets(2016, 3);
  int y = 2016, mo = 3;
  for (int n = 1; n <= 12; ++n) {
    if (--mo < 1) mo = 12, --y;
    Line(Totals(y, mo), "1", "K7", "2100", "30000.00");
  }
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Card(c);
  m.SetEditSt("01.03.2016");
  m.SetEditFn("28.03.2016");
  for (int n = 1; n <= 12; ++n) m.SetEditK(n, "1");
  m.ButtonCalcClick(lumev10::SourcesOf(c));
  EXPECT_EQ(m.LabelCorrSum, "360000.00");
  EXPECT_EQ(m.Label22, "351.60");
  EXPECT_EQ(m.EditSped, "1023.89");
  EXPECT_EQ(m.Lines[0].EditD, "28");
  EXPECT_EQ(m.Lines[0].LabelM, S("Март"_cp));
  EXPECT_EQ(m.EditItN, "28668.92");
  m.Lines[0].EditC = "2100";
  lumev10::BitBtnNDFLCalcClick(c, m);
  EXPECT_EQ(m.EditSNDFL, "3727");
  EXPECT_EQ(m.EditItU, "3727.00");
  EXPECT_EQ(m.EditItR, "24941.92");
  // the rate is line 1's: an empty line 1 beside a coded line 2 gives 0
  m.Lines[1].EditC = "2100";
  m.Lines[0].EditC = "";
  lumev10::BitBtnNDFLCalcClick(c, m);
  EXPECT_EQ(m.EditSNDFL, "0");
  EXPECT_TRUE(m.prov_sym() && m.prov_tab());
  EXPECT_TRUE(said_.said.empty());
  module_.Retreat(c.Clone);
}

// The accrual list "Н" damaged: the months whose codes it decides are not
// counted, after the list's read failure is told, so the calculation is not
// saved; a changed block size that happens to read right gives the worked
// figure. A list that a removal broke off between its first two writes
// reads as the list without that code.
TEST_F(LumevFill, ADamagedAccrualListCountsNoMonth) {
  Place({"Tessar10a"});
  std::filesystem::create_directories(Data() + "2016");
  WriteCodeBook(Data() + "2016/Tessar.QzB", true, {Code("1", "2100", S("Отпускные"_cp), {P("НДФЛ"_cp, "13")})});
  const std::string list = AccrualList(2016, 3, "SnOt", {"999", "2100", "998"});
  FullSheets(2016, 3);
  int y = 2016, mo = 3;
  for (int n = 1; n <= 12; ++n) {
    if (--mo < 1) mo = 12, --y;
    Line(Totals(y, mo), "1", "K7", "2100", "30000.00");
  }
  // each calculation in a clone of its own, whose list has read nothing yet
  auto calculate = [&](const std::string& bytes) {
    WriteAll(list, bytes);
    lumev10::TLumevItem& c = Clone(2016, 3);
    TCalcModel m = Card(c);
    m.SetEditSt("01.03.2016");
    m.SetEditFn("28.03.2016");
    for (int n = 1; n <= 12; ++n) m.SetEditK(n, "1");
    m.ButtonCalcClick(lumev10::SourcesOf(c));
    module_.Retreat(c.Clone);
    return m;
  };
  const std::string sound = ReadAll(list);
  std::int32_t at = 0, gone = 0;
  for (const auto& r : RawRead(sound).records)
    for (const auto& [code, value] : r.fields) {
      if (code == S("НАЧ"_cp) && value == "2100") at = r.first;
      if (code == S("НАЧ"_cp) && value == "999") gone = r.first;
    }
  ASSERT_GT(at, 0);
  ASSERT_GT(gone, 0);
  for (const std::string& bytes : {sound, RemovalBrokenOff(sound, gone)}) {
    const TCalcModel m = calculate(bytes);
    EXPECT_EQ(m.EditItN, "28668.92");
    EXPECT_TRUE(m.prov_sym());
    EXPECT_TRUE(said_.Take().empty());
  }
  for (const DamagedCopy& d : DamagedCopies(sound, at)) {
    SCOPED_TRACE(d.name);
    const TCalcModel m = calculate(d.bytes);
    const std::vector<std::string> said = said_.Take();
    if (d.mayRead && said.empty() && m.EditItN == "28668.92") continue;
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].find("Ошибка чтения заголовка записи!"_cp), std::string::npos) << said[0];
    EXPECT_FALSE(m.prov_sym());
    for (const auto& row : m.Rows) EXPECT_EQ(row.Edit, S("Не посчитал"_cp));
  }
}

TEST_F(LumevFill, ThePreviousPayrollReadsItsDbaseTables) {
  AccrualList(2016, 3, "SpOt", {"1", "2", "50"});
  const std::vector<DbfField> it = {{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 12}, {"SYM", 'N', 10, 2}};
  WriteDbf(Orvel() + "it201602.dbf", {it,
                                      {{' ', {"007", "1", S("Оклад"_cp), "100.10"}},
                                       {' ', {"007", "0", "", "5.00"}},   // 0 is no accrual
                                       {' ', {"007", "50", "", "2.00"}},  // above 49
                                       {' ', {"007", "3", "", "8.00"}},   // not listed
                                       {' ', {"007", "2", S("Премия"_cp), "4.00"}},
                                       {'*', {"007", "1", "", "10.00"}},  // marked deleted: read all the same
                                       {' ', {"008", "1", "", "9.00"}}}});
  WriteDbf(Orvel() + "it201601.dbf", {it, {{' ', {"007", "1", "", "50.00"}}}});
  WriteDbf(Orvel() + "it201512.dbf", {it, {{' ', {"008", "1", "", "50.00"}}}});
  WriteDbf(Orvel() + "tab_ok.DBA", {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'C', 4}},
                                    {{' ', {"007", "201602", "19"}},
                                     {' ', {"007", "201602", "20"}},  // the last one wins
                                     {' ', {"007", "201601", "19"}}}});
  WriteDbf(Orvel() + "KAL.DBA", {{{"KAL1", 'C', 4},
                                  {"KAL", 'C', 2},
                                  {"RD5", 'C', 4},
                                  {"RD6", 'C', 4},
                                  {"D28", 'N', 3},
                                  {"D29", 'N', 3},
                                  {"D30", 'N', 3},
                                  {"D31", 'N', 3}},
                                 {{' ', {"2016", "2", "20", "24", "28", "-29", "0", "0"}},
                                  {' ', {"2016", "01", "20", "24", "28", "29", "30", "31"}}}});
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Start(c, false);
  m.SetEdit(1, "1.00");  // always replaced from the table
  m.ButtonCalcClick(lumev10::SourcesOf(c));
  EXPECT_EQ(m.Rows[0].Edit, "114.10");
  EXPECT_EQ(m.Rows[0].EditTb, "29");
  EXPECT_EQ(m.Rows[0].EditT, "29.30");
  EXPECT_EQ(m.Rows[0].ButtonT, S("29/Таб."_cp));
  EXPECT_EQ(m.Rows[1].Edit, "50.00");
  EXPECT_EQ(m.Rows[1].EditT, S("Нет"_cp));  // days other than RD5
  EXPECT_EQ(m.Rows[2].Edit, S("Не посчитал"_cp));
  EXPECT_EQ(m.Rows[3].ButtonK, S("Не найден"_cp));
  EXPECT_EQ(m.Label20, "164.10");
  EXPECT_EQ(m.Label22, "29.30");
  EXPECT_FALSE(m.prov_tab());
  EXPECT_EQ(lumev::Number3("12345"), "345");
  EXPECT_EQ(lumev::Number3(" 7 "), "007");
  EXPECT_EQ(lumev::zap_file(c.PathData, "02.2016"), Data() + "..\\..\\orvel\\it201602.dbf");
  EXPECT_EQ(lumev::zap_fileNew(c.PathData, "03.2015"), Data() + "2015\\Soval03.qzb");
}

// The tables as an independent reader sees them: code page 866, the
// deleted mark where the fixture put it.
TEST_F(LumevFill, TheDbaseFixturesReadTheSameElsewhere) {
  const auto has = plat::StartProgram("/usr/bin/python3", {"-c", "import dbfread"}, true);
  if (!has.started || has.exitCode != 0) GTEST_SKIP() << "python3-dbfread is not installed";
  WriteDbf(Orvel() + "it201602.dbf",
           {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 12}, {"SYM", 'N', 10, 2}},
            {{' ', {"007", "1", S("Оклад"_cp), "100.10"}}, {'*', {"007", "1", "", "10.00"}}}});
  const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp866', char_decode_errors='strict')
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    out.write('%d %d %s %s\n' % (len(t), len(t.deleted), list(t)[0]['NAME'], list(t)[0]['SYM']))
)";
  const auto r = plat::StartProgram("/usr/bin/python3", {"-c", script, Orvel() + "it201602.dbf", Root() + "out.txt"},
                                    true);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(plat::Utf8ToCp1251(root_.Read("out.txt")), S("1 1 Оклад 100.1\n"_cp));
}

// ---- load and store ----

TEST(LumevRecord, ALoadedRecordRecomputesFromItsInputs) {
  LumevBuild build;
  TQzBase record;
  const auto put = [&](std::string_view code, std::string_view value) { record.FieldAdd(code, value); };
  put(kQzFieldCode, "15");
  put("КОД"_cp, " K7 ");
  put("ТНМ"_cp, "7");
  put("ФИО"_cp, "ИВАНОВ И.И."_cp);
  put("ОТД"_cp, "1");
  put("ДНБ"_cp, "15.04.2016");
  put("ДКБ"_cp, "24.04.2016");
  put("СУМ1"_cp, "1000.00");
  put("ТБ1"_cp, "5.00");   // typed by hand
  put("ИТС1"_cp, "1.00");  // stored before the coefficient
  put("ЗНТ1"_cp, "31");
  put("КФ1"_cp, "1.5");
  put("СУМ2"_cp, "500.00");
  put("ТБ2"_cp, "10.00");
  put("ИТС2"_cp, "400.00");  // no КФ2: kept
  put("ДН1"_cp, "10");
  put("СМ1"_cp, "1.00");
  put("СУД1"_cp, "100.00");
  put("СНДФЛ"_cp, "13");
  put("ЭЮЯ1"_cp, "Апрель"_cp);
  for (int year : {2013, 2016}) {
    TCalcModel m;
    m.Year = year;
    m.Load(record);
    EXPECT_EQ(m.DaysPerMonth, year >= 2014 ? "29.3" : "29.4");
    EXPECT_EQ(m.KKarsen, "K7");
    EXPECT_EQ(m.Rows[0].ButtonK, "03.2016");
    EXPECT_EQ(m.Rows[0].EditT, year >= 2014 ? "29.30" : "29.40");
    EXPECT_EQ(m.Rows[0].EditCorr, "1500.00");
    EXPECT_EQ(m.Rows[1].EditT, "10.00");
    EXPECT_EQ(m.Rows[1].EditCorr, "400.00");
    EXPECT_EQ(m.LabelCorrSum, "1900.00");
    EXPECT_EQ(m.Label22, year >= 2014 ? "39.30" : "39.40");
    EXPECT_EQ(m.EditSped, year >= 2014 ? "48.35" : "48.22");
    EXPECT_EQ(m.Lines[0].EditSym, year >= 2014 ? "483.50" : "482.20");
    EXPECT_EQ(m.EditItU, "113.00");
    EXPECT_EQ(m.EditItR, year >= 2014 ? "370.50" : "369.20");
    EXPECT_TRUE(m.RadioButton2);  // no СТНВ: the current payroll
    EXPECT_TRUE(m.RadioButtonY);  // no КакНДФЛ: "Да"
    EXPECT_EQ(m.Lines[0].LabelM, S("Апрель"_cp));
  }
  // stored back: the recomputed values, the flags, no empty field
  TCalcModel m;
  m.Year = 2016;
  m.Load(record);
  m.RadioButtonY = false;
  TQzBase out;
  m.Store(out);
  EXPECT_EQ(out.FieldGet("КОД"_cp, "-"), "K7");
  EXPECT_EQ(out.FieldGet("ТБ1"_cp, "-"), "29.30");
  EXPECT_EQ(out.FieldGet("ИТС1"_cp, "-"), "1500.00");
  EXPECT_EQ(out.FieldGet("СМ1"_cp, "-"), "483.50");
  EXPECT_EQ(out.FieldGet("СТНВ"_cp, "-"), "1");
  EXPECT_EQ(out.FieldGet("КакНДФЛ"_cp, "-"), "0");
  EXPECT_EQ(out.FieldGet("УВЛ"_cp, "-"), "0");
  EXPECT_EQ(out.FieldGet("ДН2"_cp, "-"), "-");
  EXPECT_EQ(out.FieldGet("ЭЮЯ1"_cp, "-"), S("Апрель"_cp));
}

// A timesheet figure or coefficient that is no number runs no rule as the
// record loads: the stored days counted and corrected earnings stand; a
// number (0 too) recomputes them; stored back, the record is what it was.
TEST(LumevRecord, OnlyANumberRecomputesTheStoredDaysAndEarnings) {
  LumevBuild build;
  struct Case {
    std::string_view tb;  // ЗНТ1
    std::string_view k;   // КФ1
    std::string_view days, corrected;
  } cases[] = {
      {"31", "1.5", "29.30", "1500.00"},    {"0", "0", "0.00", "0.00"},   {"Не посчитал"_cp, "", "5.00", "1.00"},
      {"Нет"_cp, "1.5", "5.00", "1500.00"}, {"31", "?", "29.30", "1.00"}, {"", "", "5.00", "1.00"},
      {"-", ".", "5.00", "1.00"},
  };
  for (const Case& c : cases) {
    const std::string tb = S(c.tb), k = S(c.k);
    SCOPED_TRACE(tb + " " + k);
    TQzBase record;
    record.FieldAdd("ДНБ"_cp, "15.04.2016");
    record.FieldAdd("СУМ1"_cp, "1000.00");
    record.FieldAdd("ТБ1"_cp, "5.00");
    record.FieldAdd("ИТС1"_cp, "1.00");
    if (!tb.empty()) record.FieldAdd("ЗНТ1"_cp, tb);
    if (!k.empty()) record.FieldAdd("КФ1"_cp, k);
    TCalcModel m;
    m.Year = 2016;
    m.Load(record);
    EXPECT_EQ(m.Rows[0].EditTb, tb);
    EXPECT_EQ(m.Rows[0].EditK, k);
    EXPECT_EQ(m.Rows[0].EditT, c.days);
    EXPECT_EQ(m.Rows[0].EditCorr, c.corrected);
    EXPECT_EQ(m.Label22, c.days);
    EXPECT_EQ(m.LabelCorrSum, c.corrected);
    TQzBase out;
    m.Store(out);
    EXPECT_EQ(out.FieldGet("ТБ1"_cp, "-"), c.days);
    EXPECT_EQ(out.FieldGet("ИТС1"_cp, "-"), c.corrected);
    EXPECT_EQ(out.FieldGet("ЗНТ1"_cp, "-"), tb.empty() ? "-" : tb);
  }
}

}  // namespace
