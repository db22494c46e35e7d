// The payroll menu in the main window: which build each module item starts
// in a working year and what it hands over, checked against fake modules
// under the real names; the books of the outside module; a missing module;
// the captions that follow the working year.
#include "orvel/Menu.h"

#include <gtest/gtest.h>

#include <sstream>

#include "orvel/tests/orvel_tree.h"

namespace {

// The modules the items start, each placed as a fake.
const char* const kModules[] = {"Vesto08a",  "Soval16a",  "Soval08a",  "Tarlo08a",  "Yolan08a",  "Karsen16a",
                                "Karsen08a", "Gendo08a",  "Calvo08a",  "Lumev10a",  "Lumev08a",  "Brenik08a",
                                "Brenik10a", "Brenik11a", "Brenik16a", "Tessar16a", "Tessar12a", "Tessar10a",
                                "Tessar08a", "Parvis08a", "Wislo08a",  "Nubra08a",  "Nolve08a",  "Solim08a",
                                "Jelko08a",  "Fenwo08a",  "Quorin10a", "Hovak10a",  "Madrel12a"};

// Which module an item starts in a range of working years, and the set-up
// calls after the icon, in order (Newer: the four parent folders and the viewer).
struct TRow {
  std::string_view Item;
  // Both years are included in the range.
  int From, To;
  // SetUp is a list of words divided by blanks; SetUpLines turns each into the journal lines
  // expected for it, in the same order.
  std::string_view Module, SetUp;
};
// Stands for a range with no upper end; it only has to lie above the years tested.
constexpr int kEver = 9999;
// The ranges of one item do not overlap, so at most one row applies to a year. N14, for example,
// gives Tessar08a in 2009, Tessar10a in 2010, Tessar12a in 2015 and Tessar16a in 2016. A year in
// no row of an item is not checked for it.
constexpr TRow kRows[] = {
    {"N2", 0, kEver, "Vesto08a", "App Data Sys Adr Lib Year Month Viewer IniM IniD"},
    {"N23", 2016, kEver, "Soval16a", "Newer Year Month"},
    {"N23", 0, 2015, "Soval08a", "App Data Sys Year Month Viewer"},
    {"N29", 0, 2009, "Tarlo08a", "App Data Stem=EsnK Year Month Viewer"},
    {"N29", 2010, kEver, "Tarlo08a", "App DataSys Stem=Tiral Year Month Viewer"},
    {"N33", 0, kEver, "Yolan08a", "App Data Sys Adr Lib Year Month Viewer"},
    {"N5", 2016, kEver, "Karsen16a", "Newer Year Month"},
    {"N5", 0, 2015, "Karsen08a", "App Data Sys Adr Lib Year Month Viewer Prn"},
    {"N6", 0, kEver, "Gendo08a", "App Data Sys Adr Lib Year Month Viewer Prn"},
    {"N7", 0, kEver, "Calvo08a", "App Data Sys Year Month Viewer"},
    {"N8", 2010, kEver, "Lumev10a", "App Data Year Month Viewer"},
    {"N8", 0, 2009, "Lumev08a", "App Data Year Month Viewer"},
    {"NBlOsn", 0, 2009, "Brenik08a", "App Data Year Month Viewer"},
    {"NBlOsn", 2010, 2010, "Brenik10a", "App Data Year Month Viewer"},
    {"NBlOsn", 2011, kEver, "Brenik11a", "App Data Sys Year Month MinWage Viewer"},
    {"NBlAlt", 0, 2012, "Brenik10a", "App Data Stem=HsAl Year Month Viewer"},  // hidden 2013-2015
    {"NBlAlt", 2016, kEver, "Brenik16a", "Newer Stem=HsAl Year Month"},
    {"N14", 2016, kEver, "Tessar16a", "Newer Year Month Account"},
    {"N14", 2012, 2015, "Tessar12a", "App Data Sys Adr Lib Stem=Tessar Year Month Viewer Prn Account"},
    {"N14", 2010, 2011, "Tessar10a", "App Data Sys Adr Lib Stem=Tessar Year Month Viewer Prn"},
    {"N14", 0, 2009, "Tessar08a", "App Data Sys Adr Lib Stem=Tessar Year Month Viewer Prn"},
    {"N16", 0, kEver, "Parvis08a", "Newer Year Month"},
    {"N17", 0, kEver, "Wislo08a", "App Data Year Month Viewer"},
    {"N18", 0, kEver, "Nubra08a", "App Data Year Month"},
    {"N19", 0, kEver, "Nolve08a", "App Data Year Month Viewer Prn"},
    {"N20", 0, kEver, "Solim08a", "App Data Year Month Viewer"},
    {"N31", 0, kEver, "Jelko08a", "App Data Stem=Jelko Year Month Viewer"},
    {"N32", 0, kEver, "Fenwo08a", "App Data Sys Adr Lib Year Month Viewer"},
    {"NNaryd", 0, kEver, "Quorin10a", "App Data Sys Adr Lib Stem=Quorin Year Month Viewer"},
    {"NSprNar", 0, kEver, "Hovak10a", "App Data Sys Adr Lib Stem=1MdOp Year Month Viewer"},
    {"N36", 0, kEver, "Madrel12a", "App Data Sys Adr Lib Year Month Viewer"},
};

// Texts must be quoted just as the fakes quote them in their journal, or equal values would
// compare as different.
std::string Q(std::string_view text) { return FakeQuote(text); }

// The journal lines of a set-up written as words.
std::vector<std::string> SetUpLines(std::string_view words, const THeadVar& hv) {
  // The paths and the period come from the running window's own hv, so the expected lines fit
  // whatever temporary folder the tree lies in.
  std::vector<std::string> lines;
  std::istringstream in{std::string(words)};
  for (std::string w; in >> w;) {
    // The 0 in each line is the number that CloneCreate returned; it comes first in the calls that
    // follow.
    auto text = [&](const char* name, const std::string& value) {
      lines.push_back(std::string(name) + "(0," + Q(value) + ")");
    };
    // One word for five calls. The parent folders are written as the folder with "..\" added and
    // are not resolved, so the text must match to the letter.
    if (w == "Newer") {
      text("PathQzBaseSet", hv.PathApp + "..\\");
      text("PathBDSet", hv.PathData + "..\\..\\");
      text("PathSysSet", hv.PathSystem + "..\\");
      text("PathExpSet", hv.PathData + "..\\..\\");
      text("PrnAppSet", "xdg-open");
    } else if (w == "App") {
      text("PathAppSet", hv.PathApp);
    } else if (w == "Data") {
      text("PathDataSet", hv.PathData);
    } else if (w == "DataSys") {
      // The same call as for "Data", but given the system folder. The Tarlo08a row from 2010 on
      // uses it, together with another file stem.
      text("PathDataSet", hv.PathSystem);
    } else if (w == "Sys") {
      text("PathSystemSet", hv.PathSystem);
    } else if (w == "Adr") {
      text("PathKimsaSet", hv.PathKimsa);
    } else if (w == "Lib") {
      text("PathSysDllSet", hv.PathSysDll);
    } else if (w.starts_with("Stem=")) {
      // Drops the five characters of "Stem=", so "Stem=EsnK" expects the stem EsnK.
      text("FileNameSet", w.substr(5));
    } else if (w == "Year") {
      lines.push_back("YearSet(0," + hv.Year + ")");
    } else if (w == "Month") {
      // The month is kept as text with a leading zero but handed over as a number: "03" becomes 3.
      lines.push_back("MonthSet(0," + std::to_string(std::stoi(hv.Month)) + ")");
    } else if (w == "Viewer") {
      text("PrnAppSet", "xdg-open");
    } else if (w == "Prn") {
      text("PrnPathSet", hv.PathPrn);
    } else if (w == "IniM") {
      text("FileIniMSet", hv.FileIniM);
    } else if (w == "IniD") {
      text("FileIniDSet", hv.FileIniD);
    } else if (w == "Account") {
      // The account and the wage below must agree with the values that MenuTest::Year writes into
      // the settings.
      text("BuhUchSet", "302.11");
    } else if (w == "MinWage") {
      lines.push_back("MROTSet(0,11280)");
    } else {
      // A mistyped word in the table fails the test here; otherwise its line would be missing from
      // the expectation without a reason given.
      ADD_FAILURE() << "no such set-up word " << w;
    }
  }
  return lines;
}

// The calls a command made of one module: the frame around the set-up, and the set-up.
struct TCommand {
  // Head ends with the icon call, SetUp is what lies between, and Tail starts with Alarm.
  std::vector<std::string> Head, SetUp, Tail;
};
// Cuts the journal at two marks, the first AppIconDefine and the first Alarm after it. Without an
// icon line everything lands in Head and the other parts stay empty; without an Alarm line the
// Tail is empty.
TCommand Split(const std::vector<std::string>& lines) {
  TCommand c;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    c.Head.push_back(lines[i]);
    if (lines[i].starts_with("AppIconDefine(")) break;
  }
  // The increment at the start steps over the icon line, which is already in Head.
  for (++i; i < lines.size() && !lines[i].starts_with("Alarm("); ++i) c.SetUp.push_back(lines[i]);
  for (; i < lines.size(); ++i) c.Tail.push_back(lines[i]);
  return c;
}

class MenuTest : public qztest::OrvelTree {
 protected:
  // The tree of a working year with every module present as a fake.
  void Year(int year) {
    // The account and the wage are given so that the modules which take them have a known value to
    // report.
    Settings(year, 3, {{S("СЧ_ЗП"_cp), "302.11"}, {S("МРТ"_cp), "11280"}});
    YearFolder(year);
    // Every build is present in every year. The one that starts is therefore chosen by the working
    // year and not by which file happens to exist.
    for (const char* m : kModules) Fake(m);
    Fake("QzBs10a", "SysDll");
    Start();
  }
};

TEST_F(MenuTest, EachItemStartsTheBuildOfTheWorkingYearWithItsSetUp) {
  // These years lie on the edges where most items change builds: 2009 to 2010 and 2015 to 2016.
  // The years between are not run, so Brenik11a and Tessar12a are seen in 2015 only.
  for (int year : {2009, 2010, 2015, 2016}) {
    Year(year);
    const THeadVar& hv = HV();
    // Stops at once if the window runs on another year, since the rows below would then be picked
    // for the wrong one.
    ASSERT_EQ(hv.Year, std::to_string(year));
    for (const TRow& row : kRows) {
      if (year < row.From || year > row.To) continue;
      SCOPED_TRACE(std::to_string(year) + " " + std::string(row.Item));
      // Leaves only this item's calls in the journal, so the check on the module names below
      // covers just the click that follows.
      journal.Clear();
      Click(row.Item);
      const std::vector<std::string> all = journal.Lines();
      ASSERT_FALSE(all.empty());
      // Looking at every line, and not only at the expected module's, shows that no second build
      // was loaded beside it.
      for (const std::string& line : all) EXPECT_TRUE(line.starts_with(std::string(row.Module) + ": ")) << line;
      const TCommand c = Split(journal.Lines(row.Module));
      EXPECT_EQ(c.SetUp, SetUpLines(row.SetUp, hv));
      // the protocol around it: loaded, log, icon ... raised, shown, lowered, log off, unloaded
      EXPECT_EQ(c.Head, (std::vector<std::string>{"CloneCreate()=0", "LogPathSet(" + Q(hv.PathLog) + ")",
                                                  "LogLevelSet(0)", "LogDefine()", "LogEnable()", c.Head.back()}));
      // The line carries a byte count that the table does not know. The list above therefore takes
      // it as it stands, and only its beginning is checked here.
      EXPECT_TRUE(c.Head.back().starts_with("AppIconDefine(bytes=")) << c.Head.back();
      // The log is switched off and the copy freed after the module is lowered. The order is part
      // of the check.
      EXPECT_EQ(c.Tail, (std::vector<std::string>{"Alarm(0)=1 count=1", "Execute(0)=1", "Retreat(0)=1 count=0",
                                                  "LogDisable()", "CloneFree(0)"}));
    }
  }
}

// "Прямые выплаты ФСС" of 2016 with the real sick-leave module in place of
// its fake: the module runs under the program (its version line in the
// program's log), binds its sisters (the fakes there; Zentra16a, missing,
// silently) with the working period, shows its list of the month's sheets
// (closed with "Отмена", nothing said) and releases them.
TEST_F(MenuTest, TheDirectPaymentsItemRunsTheRealSickLeaveModule) {
  Year(2016);
  // The tree is built with a fake under this name, so the copy has to overwrite it; without that
  // option copy_file reports an error. The window has already started, and the module is loaded by
  // the click further down.
  std::filesystem::copy_file(std::string(QZ_DLL_DIR) + "/Brenik16a.so", App() + "Dll/Brenik16a.so",
                             std::filesystem::copy_options::overwrite_existing);
  qztest::AskAnswers answers;
  journal.Clear();
  EXPECT_EQ(form->Item("NBlAlt")->Caption(), S("Прямые выплаты ФСС"_cp));
  // Counts how often the list appears, because an answer that is never called would otherwise go
  // unnoticed.
  int lists = 0;
  ui->Answer("FormMain", [&](plat::ui::Form& f) {
    ++lists;
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  Click("NBlAlt");
  EXPECT_EQ(lists, 1);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(answers.asked.empty());
  // The real module writes no journal. Any line under its name would mean that the fake was still
  // the one running.
  EXPECT_TRUE(journal.Lines("Brenik16a").empty());
  const std::vector<std::string> sisters = {"Karsen16a", "Gendo08a", "Nolve08a", "Tessar16a", "Yolan08a"};
  std::vector<std::string> made, released;
  for (const std::string& l : journal.Lines()) {
    // A journal line is the module's name, a colon and the call, so the part before the first
    // colon names the module.
    const std::string module = l.substr(0, l.find(':'));
    if (l.ends_with(": CloneCreate()=0")) made.push_back(module);
    if (l.ends_with(": CloneFree(0)")) released.push_back(module);
  }
  // The sisters are bound in this order and released in the same order, not in reverse. Comparing
  // whole lists also shows that none was bound twice or left unreleased.
  EXPECT_EQ(made, sisters);
  EXPECT_EQ(released, sisters);
  for (const std::string& m : sisters) {
    const std::vector<std::string> lines = journal.Lines(m);
    // The position among the calls is left open here; it is enough that each sister was given the
    // year 2016 and month 3.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "YearSet(0,2016)"), lines.end()) << m;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MonthSet(0,3)"), lines.end()) << m;
  }
  EXPECT_TRUE(Has(Log(), "Brenik16a: (0) " + std::string(20, '.') + S(" Версия=20180702"_cp)));
}

TEST_F(MenuTest, AModuleThatIsNotRaisedIsNotShown) {
  Year(2016);
  // Written after Year, which places the fake these answers belong to. From then on its Alarm
  // returns 0.
  WriteFakeAnswers(App() + "Dll/", "Parvis08a", {"Alarm=0"});
  Click("N16");
  const TCommand c = Split(journal.Lines("Parvis08a"));
  // After a failed Alarm there is neither Execute nor Retreat, since nothing was raised that could
  // be lowered. The log is still switched off and the copy freed.
  EXPECT_EQ(c.Tail, (std::vector<std::string>{"Alarm(0)=0 count=0", "LogDisable()", "CloneFree(0)"}));
}

TEST_F(MenuTest, TheBooksOfTheOutsideModuleAreShownForTheWorkingYear) {
  Year(2016);
  const THeadVar& hv = HV();
  // The choice is the full journal line expected of the item. The working month is March, but the
  // date handed over is the first of January of the working year. N28 and N30 make the same call
  // and differ in the title and the last two texts.
  struct Case {
    std::string_view item;
    std::string choice;
  } cases[] = {
      {"N21", "NDFLProExecutePeriodTaxK(0," + Q("Доходы (ФНС)..."_cp) + ",\"NDFLPro\",\"20160101\"," + Q("ДПВБ"_cp) +
                  ",cap=1024)=1"},
      {"N28",
       "NDFLDedExecutePeriodTaxRedK(0," + Q("Скидки (ФНС)..."_cp) + ",\"NDFLDed\",\"20160101\",\"\",\"\",cap=1024)=1"},
      {"N30", "NDFLDedExecutePeriodTaxRedK(0," + Q("Вычеты (ФНС)..."_cp) + ",\"NDFLDed\",\"20160101\"," + Q("П"_cp) +
                  "," + Q("СИФ"_cp) + ",cap=1024)=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item));
    journal.Clear();
    Click(c.item);
    const std::vector<std::string> lines = journal.Lines("QzBs10a");
    // Equal sizes mean that every journal line belongs to QzBs10a, so no other module took part.
    ASSERT_EQ(lines.size(), journal.Lines().size());
    const TCommand command = Split(lines);
    // Only three folders are set. The module gets no separate year or month, as the date is part
    // of the choice itself.
    EXPECT_EQ(command.SetUp, (std::vector<std::string>{"PathSystemSet(0," + Q(hv.PathSystem) + ")",
                                                       "PathKimsaSet(0," + Q(hv.PathKimsa) + ")",
                                                       "PathSysDllSet(0," + Q(hv.PathSysDll) + ")"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.choice), lines.end()) << c.choice;
    EXPECT_EQ(command.Tail.back(), "CloneFree(0)");
  }
  // or in a folder of its own there
  std::filesystem::remove(root / "SysDll/QzBs10a.so");
  Fake("QzBs10a", "SysDll/QzBs10a");
  journal.Clear();
  Click("N21");
  EXPECT_FALSE(journal.Lines("QzBs10a").empty());
}

TEST_F(MenuTest, AMissingModuleIsNamedAndNothingElseHappens) {
  Settings(2019, 1);
  YearFolder(2019);
  // Started without any fakes, so every module is missing. N2 and N21 stand for the two places
  // searched: the program's own modules and the outside one.
  Start();
  qztest::AskAnswers answers;
  for (std::string_view item : {"N2", "N21"}) {
    Click(item);
    // The main window must stay open after the message; a missing module ends the command, not the
    // program.
    EXPECT_TRUE(form->Visible());
  }
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание!"_cp));
  EXPECT_EQ(
      answers.asked[0].text,
      S("\rВыполнение невозможно!\rНеобходим модуль \"Vesto08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Отмена"_cp));
  EXPECT_TRUE(Has(answers.asked[1].text, "\"QzBs10a.so\""));
  EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(MenuTest, TheCaptionsFollowTheWorkingYearAndAreNeverUndone) {
  // All the folders are made beforehand, so that each change of year below finds its own.
  for (int year : {2009, 2010, 2013, 2015, 2016}) YearFolder(year);
  Settings(2009, 1);
  Start();
  // Read through the form on each call, so that every step sees the present caption and not an
  // earlier copy.
  auto n29 = [&] { return form->Item("N29")->Caption(); };
  auto alt = [&] { return form->Item("NBlAlt"); };
  EXPECT_EQ(n29(), S("Справочник ЕСН"_cp));
  EXPECT_TRUE(alt()->Visible());
  EXPECT_EQ(alt()->Caption(), S("Альтернативный(по беременности и родам) "_cp));
  // The order of the steps is the test. The years go up to 2016, back to 2015 and finally to 2009,
  // where the first captions would return if a change were ever undone.
  struct Step {
    int year;
    std::string_view rates;
    bool shown;
    std::string_view alternative;
  } steps[] = {
      {2010, "Справочник НБФ"_cp, true, "Альтернативный(по беременности и родам) "_cp},
      {2013, "Справочник НБФ"_cp, false, "Альтернативный(по беременности и родам) "_cp},
      {2016, "Справочник НБФ"_cp, true, "Прямые выплаты ФСС"_cp},
      {2015, "Справочник НБФ"_cp, false, "Прямые выплаты ФСС"_cp},
      {2016, "Справочник НБФ"_cp, true, "Прямые выплаты ФСС"_cp},
      {2009, "Справочник НБФ"_cp, true, "Прямые выплаты ФСС"_cp},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.year);
    // Only the stored period is changed here; WorkPeriodShow then has to pick it up in the running
    // window.
    Settings(s.year, 1);
    ASSERT_TRUE(form->WorkPeriodShow());
    EXPECT_EQ(n29(), s.rates);
    // Unlike the captions, visibility follows the year both ways: hidden in 2013, shown in 2016,
    // hidden again in 2015 and shown once more in 2009.
    EXPECT_EQ(alt()->Visible(), s.shown);
    EXPECT_EQ(alt()->Caption(), s.alternative);
  }
}

TEST_F(MenuTest, TheTreeHasEveryCaptionAndTheProgramsDialogsAreWired) {
  Settings(2019, 1);
  YearFolder(2019);
  Start();
  EXPECT_EQ(form->Item("N24")->Caption(), "C" + S("правка об алиментах"_cp));  // a Latin "C"
  EXPECT_EQ(form->Item("N24")->ParentItem(), form->Item("MainManu1Service"));
  EXPECT_EQ(form->Item("NBlAlt")->ParentItem(), form->Item("N9"));
  EXPECT_EQ(form->Item("N27")->GetShortCut(), plat::ui::MakeShortCut(plat::ui::key::Escape));
  EXPECT_EQ(form->Item("N27")->Hint(), S("Выход из программы"_cp));
  EXPECT_EQ(form->Item("N14")->Hint(), S("Вызов справочника-начислений/удержаний"_cp));
  EXPECT_TRUE(form->Item("N26")->IsLine());
  // The list is compared as a whole, so the order of the menu bar counts as well as its captions.
  std::vector<std::string> bar;
  for (plat::ui::MenuItem* i : form->MainMenu1->Items()->Items()) bar.push_back(i->Caption());
  EXPECT_EQ(bar, (std::vector<std::string>{S("Ведомости"_cp), S("Зарплата"_cp), S("Справочники"_cp),
                                           S("Функции (Сервис)"_cp), S("Дополнительные программы"_cp), S("Выход"_cp)}));
  // the calculation run, the pay slips, the documents dialog and the three certificates come with the program
  for (const char* item : {"N10", "N11", "N22", "N24", "Old1", "N34", "N37", "N51"})
    EXPECT_TRUE(form->Item(item)->Enabled()) << item;
  // Enabled although it has no command; the click below must simply do nothing.
  EXPECT_TRUE(form->Item("N12")->Enabled());
  Click("N12");  // no command
  // a dialog wired again: its new command runs (inside the guard when it must run alone)
  int runs = 0;
  // Wiring replaces the command the item came with. The counter goes up only through the new ones,
  // so 2 means that each ran once.
  form->DialogWire("N22", [&](TForm1& f) {
    EXPECT_EQ(&f, form.get());
    ++runs;
  });
  form->DialogWire("N10", [&](TForm1&) { ++runs; });
  Click("N22");
  Click("N10");
  EXPECT_EQ(runs, 2);
  // The log tells the two apart: the calculation is recorded as a finished command, while no line
  // names the certificate, whose command runs outside the guard.
  EXPECT_TRUE(Has(Log(), S("Команда \"Расчет зарплаты\" завершена"_cp)));
  EXPECT_FALSE(Has(Log(), S("Команда \"Справка ФСС\""_cp)));
  // "Выход" closes the main window
  Click("N27");
  EXPECT_FALSE(form->Visible());
}

}  // namespace
