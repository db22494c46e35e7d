// The older builds' sister table as the main window runs it: under
// journaling fakes placed where the candidates look, each binding's set-up
// calls in table order and the release order, the 2014 and 2015 builds'
// tariff codes bound second and released last; then the real code lists, budgets and departments and the
// personnel stand-in: all loaded, a missing one with its message and its
// level-0 line, the personnel module set to another year, and the
// certificates of a person with two and of one with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral/OlderSisters.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

class OlderSisters : public qztest::OlderWindow {
 protected:
  OlderSisters() {
    Year("2012");
    EXPECT_TRUE(frame_.SetYearPaths(c_->Clone, "2012"));
  }
  ~OlderSisters() override { tiral::SistersOlderFree(*c_); }
  // The journaling fakes under the sisters' names, where the tables look for
  // them; the budgets module unless told, the tariff codes when told.
  void Fakes(bool yolan = true, bool mirel = false) {
    PlaceFake("FakeOlderPersonnel", tree / "Q/Bestor/", "Dramin08a");
    PlaceFake("FakeCodeList", tree / "Q/WinOrvel/", "Tarlo08a");
    if (yolan) PlaceFake("FakeCodeList", tree / "Q/WinOrvel/", "Yolan08a");
    PlaceFake("FakeNewer", tree / "Q/WinOrvel/", "Parvis08a");
    if (mirel) PlaceFake("FakeCodeList", tree / "Q/Tiral10/Dll/", "Mirel14a");
  }
  // The journal's lines of each call's export name.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const std::string& line : journal.Lines()) out.push_back(line.substr(0, line.find('(')));
    return out;
  }
  std::string Journal() {
    std::string all;
    for (const std::string& line : journal.Lines()) all += line + "\n";
    return all;
  }

  qztest::TempDir scripts;
  FakeJournal journal{scripts / "journal.txt"};
};

// What each fake is given after it loaded, and the release.
std::vector<std::string> Expected(bool mirel) {
  std::vector<std::string> calls;
  auto add = [&](const char* module, std::initializer_list<const char*> names) {
    for (const char* n : names) calls.push_back(std::string(module) + ": " + n);
  };
  add("Dramin08a", {"CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable", "ParamSet", "AppIconDefine",
                    "PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "PathDataSet", "YearSet", "Alarm"});
  if (mirel)
    add("Mirel14a", {"CloneCreate", "AppIconDefine", "PathAppSet", "PathDataSet", "FileNameSet", "YearSet", "MonthSet",
                     "PrnAppSet", "Alarm"});
  for (int i = 0; i < 2; ++i)
    add("Tarlo08a", {"CloneCreate", "AppIconDefine", "PathAppSet", "PathDataSet", "FileNameSet", "YearSet", "MonthSet",
                     "PrnAppSet", "Alarm"});
  add("Yolan08a",
      {"CloneCreate", "AppIconDefine", "PathAppSet", "PathDataSet", "YearSet", "MonthSet", "PrnAppSet", "Alarm"});
  add("Parvis08a",
      {"CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable", "AppIconDefine", "PathQzBaseSet",
       "PathBDSet", "PathSysSet", "PathExpSet", "PrnAppSet", "YearSet", "MonthSet", "Alarm"});
  add("Dramin08a", {"Retreat", "LogDisable", "CloneFree"});
  add("Tarlo08a", {"Retreat", "CloneFree", "Retreat", "CloneFree"});
  add("Yolan08a", {"Retreat", "CloneFree"});
  add("Parvis08a", {"Retreat", "LogDisable", "CloneFree"});
  if (mirel) add("Mirel14a", {"Retreat", "CloneFree"});
  return calls;
}

TEST_F(OlderSisters, EachSetUpInTableOrderAndReleasedInItUnderFakes) {
  for (bool mirel : {false, true}) {
    SCOPED_TRACE(mirel);
    Fakes(true, true);
    journal.Clear();
    const auto& rows = mirel ? tiral::SistersOlder2014() : tiral::SistersOlder2010();
    tiral::SistersOlderMake(*c_, rows);
    EXPECT_EQ(c_->DllMirel != nullptr, mirel);
    ASSERT_TRUE(tiral::SistersOlderLoad(*c_, rows, frame_, {.Viewer = "/usr/bin/viewer", .Month = 3}));
    tiral::SistersOlderClose(*c_, rows);
    tiral::SistersOlderFree(*c_);
    EXPECT_EQ(Names(), Expected(mirel)) << Journal();
    const std::string j = Journal();
    // the log folder the sisters get is the local one; the year as a number, the month 1..12
    for (const std::string& line : std::vector<std::string>{
             "Dramin08a: ParamSet(0,\"\")", "Dramin08a: YearSet(0,2012)", "Dramin08a: LogLevelSet(10)",
             "Tarlo08a: FileNameSet(0,\"Tiral\")", "Tarlo08a: FileNameSet(1,\"TRFSS\")", "Tarlo08a: MonthSet(1,3)",
             "Tarlo08a: PrnAppSet(0,\"/usr/bin/viewer\")", "Yolan08a: MonthSet(0,3)", "Parvis08a: MonthSet(0,3)",
             "Parvis08a: PathBDSet(0,\"" + tree / "B/" + "\")"})
      EXPECT_NE(j.find(line), std::string::npos) << line << "\n" << j;
    if (mirel) {
      EXPECT_NE(j.find("Mirel14a: FileNameSet(0,\"Mirel\")"), std::string::npos) << j;
    }
    EXPECT_NE(j.find("Tiral10\\Log\\\")"), std::string::npos) << j;
    EXPECT_NE(j.find("Bestor\\Data\\\")"), std::string::npos) << j;
  }
}

TEST_F(OlderSisters, AMissingOneShowsItsMessageAndIsLogged) {
  Fakes(false);
  const auto& rows = tiral::SistersOlder2010();
  tiral::SistersOlderMake(*c_, rows);
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_FALSE(tiral::SistersOlderLoad(*c_, rows, frame_, {}));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].text, S("\rВыполнение невозможно!\rНеобходим модуль \"Yolan08a.so\".\r\r"_cp
                                 "Обратитесь к обслуживающему персоналу.\r"_cp));
  EXPECT_NE(Log().find("Tiral10a: (0) Yolan08a.so " + S("НЕ загружен"_cp)), std::string::npos) << Log();
  // the others are set up all the same, and the missing one gets no call
  EXPECT_TRUE(c_->DllYolan->Unloaded());
  EXPECT_FALSE(c_->DllParvis->Unloaded());
  journal.Clear();
  tiral::SistersOlderClose(*c_, rows);
  for (const std::string& line : journal.Lines()) EXPECT_EQ(line.find("Yolan08a"), std::string::npos) << line;
}

TEST_F(OlderSisters, TheRealModulesAndThePersonnelStandIn) {
  Sisters();
  qztest::MakePersonnel(tree / "B/Bestor/Data/2012/Main.QzB",
                        {qztest::Join({{{S("К"_cp), "5"}, {S("П"_cp), " "}, {S("ФН"_cp), "17"}},
                                       qztest::Disability("1"_cp, "20110101", "2", "20110101", "20120331"),
                                       qztest::Disability("2"_cp, "20120401", "2", "20120401", "20130331")}),
                         {{S("К"_cp), "6"}, {S("П"_cp), " "}, {S("ФН"_cp), "18"}}});
  qztest::MakePersonnel(tree / "B/Bestor/Data/2011/Main.QzB",
                        {{{S("К"_cp), "5"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}}});
  const auto& rows = tiral::SistersOlder2010();
  tiral::SistersOlderMake(*c_, rows);
  ASSERT_TRUE(tiral::SistersOlderLoad(*c_, rows, frame_, {.Month = 1}));
  TDllDramin08a& d = *c_->DllDramin;
  EXPECT_EQ(d.FindTNOfK("5", ""), "17");
  StrList l1, l2, l3, l4, l5;
  ASSERT_TRUE(d.FindInvalidDataset1OfKYear("5", "2012", l1, l2, l3, l4, l5));
  EXPECT_EQ(l1.size(), 2u);
  EXPECT_EQ(l2, (StrList{"20110101", "20120401"}));
  // none: the lists emptied
  d.FindInvalidDataset1OfKYear("6", "2012", l1, l2, l3, l4, l5);
  EXPECT_TRUE(l1.empty() && l2.empty() && l3.empty() && l4.empty() && l5.empty());
  // set to another year: that year's file
  d.Retreat();
  d.YearSet(2011);
  ASSERT_NE(d.Alarm(), 0);
  EXPECT_EQ(d.FindTNOfK("5", ""), "7");
  // the code lists answer on their own lists
  EXPECT_FALSE(c_->DllTarlo->Unloaded());
  EXPECT_FALSE(c_->DllTarloTrfss->Unloaded());
  tiral::SistersOlderClose(*c_, rows);
  for (TQzDll* b : {static_cast<TQzDll*>(c_->DllDramin), static_cast<TQzDll*>(c_->DllTarlo),
                    static_cast<TQzDll*>(c_->DllYolan), static_cast<TQzDll*>(c_->DllParvis)})
    EXPECT_TRUE(b->Unloaded());
}

// "&Параметры...": the dialog cancelled, the year and the sisters still set
// up again, the personnel module with the program folder and no system
// library folder.
TEST_F(OlderSisters, TheSettingsCommandSetsTheYearUpAgainAfterACancel) {
  Fakes();
  const tiral::older::TOlderMainRules rules = tiral::older::Main2010Rules();
  tiral::older::TFormMain form(rules, frame_, *c_);
  ASSERT_TRUE(form.Activate());
  form.EditPredSym->SetText("");
  journal.Clear();
  ui_->Answer("FormInitJob", [](plat::ui::Form& f) { plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel")); });
  form.MenuOptionsInitClick();
  EXPECT_EQ(form.EditPredSym->Text(), "512000.00");
  std::vector<std::string> dramin;
  for (const std::string& n : Names())
    if (n.rfind("Dramin08a: ", 0) == 0) dramin.push_back(n.substr(11));
  EXPECT_EQ(dramin, (std::vector<std::string>{"Retreat", "PathAppSet", "PathSystemSet", "PathKimsaSet", "PathDataSet",
                                              "YearSet", "Alarm"}))
      << Journal();
  const std::string j = Journal();
  EXPECT_NE(j.find("Dramin08a: PathAppSet(0,\"" + std::string(c_->PathApp) + "\")"), std::string::npos) << j;
  for (const char* module : {"Tarlo08a: Retreat", "Yolan08a: Retreat", "Parvis08a: Retreat"})
    EXPECT_NE(j.find(module), std::string::npos) << module;
  form.FormClose();
}

}  // namespace

namespace {

// The month box: the month saved in the year record and logged, each
// module bound to the clone set to it again (Retreat first, Alarm last; the
// personnel module and, in 2014, the tariff codes left as they are), the
// card that was selected selected again.
TEST_F(OlderSisters, TheMonthBoxSavesTheMonthAndSetsTheModulesToIt) {
  Fakes(true, true);
  Cards(c_->FileCards, {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}}, {{S("К"_cp), "2"}, {S("КФ"_cp), "P2"}}});
  for (const bool y2014 : {false, true}) {
    SCOPED_TRACE(y2014);
    const int month = y2014 ? 7 : 3;
    const std::string number = std::to_string(month + 1);
    const tiral::older::TOlderMainRules rules = y2014 ? tiral::older::Main2014Rules() : tiral::older::Main2010Rules();
    tiral::older::TFormMain form(rules, frame_, *c_);
    ASSERT_TRUE(form.Activate());
    tiral::older::TMainView& list = *form.View;
    ASSERT_EQ(list.ListBox->Count(), 2);
    // the card not shown first
    int kind = -1;
    std::string second;
    list.ItemCodes->ItemGet(list.RowOfIndex(1), kind, second);
    list.RowSelect(list.RowOfIndex(1));
    journal.Clear();
    form.ComboBox1->SetItemIndex(month);
    form.ComboBox1Change();
    EXPECT_EQ(form.Records.Year.Month, month);
    {
      tiral::TTiralSettings settings = rules.Settings();
      tiral::TYearParameters year(settings.Year);
      year.SetFileName(c_->PathYear + "Init.QzB");
      ASSERT_TRUE(year.BasePrepare(false, true, true));
      year.Load();
      EXPECT_EQ(year.Month, month);
    }
    EXPECT_NE(Log().find(S("Год=2012 Месяц="_cp) + number + "\r\n"), std::string::npos) << Log();
    std::vector<std::string> calls;
    for (const std::string& n : Names())
      if (n.rfind("Dramin08a: Find", 0) != 0) calls.push_back(n);
    const std::vector<std::string> expected = {
        "Tarlo08a: Retreat",        "Tarlo08a: PathAppSet", "Tarlo08a: PathDataSet", "Tarlo08a: FileNameSet",
        "Tarlo08a: YearSet",        "Tarlo08a: MonthSet",   "Tarlo08a: PrnAppSet",   "Tarlo08a: Alarm",
        "Tarlo08a: Retreat",        "Tarlo08a: PathAppSet", "Tarlo08a: PathDataSet", "Tarlo08a: FileNameSet",
        "Tarlo08a: YearSet",        "Tarlo08a: MonthSet",   "Tarlo08a: PrnAppSet",   "Tarlo08a: Alarm",
        "Yolan08a: Retreat",        "Yolan08a: PathAppSet", "Yolan08a: PathDataSet", "Yolan08a: YearSet",
        "Yolan08a: MonthSet",       "Yolan08a: PrnAppSet",  "Yolan08a: Alarm",       "Parvis08a: Retreat",
        "Parvis08a: PathQzBaseSet", "Parvis08a: PathBDSet", "Parvis08a: PathSysSet", "Parvis08a: PathExpSet",
        "Parvis08a: PrnAppSet",     "Parvis08a: YearSet",   "Parvis08a: MonthSet",   "Parvis08a: Alarm"};
    EXPECT_EQ(calls, expected) << Journal();
    const std::string j = Journal();
    for (const std::string& line :
         std::vector<std::string>{"Tarlo08a: FileNameSet(0,\"Tiral\")", "Tarlo08a: FileNameSet(1,\"TRFSS\")",
                                  "Tarlo08a: MonthSet(0," + number + ")", "Tarlo08a: MonthSet(1," + number + ")",
                                  "Tarlo08a: YearSet(0,2012)", "Yolan08a: MonthSet(0," + number + ")",
                                  "Parvis08a: MonthSet(0," + number + ")", "Parvis08a: YearSet(0,2012)"})
      EXPECT_NE(j.find(line), std::string::npos) << line << "\n" << j;
    // the same card selected again
    ASSERT_GE(list.SelectedRow(), 0);
    std::string again;
    list.ItemCodes->ItemGet(list.SelectedRow(), kind, again);
    EXPECT_EQ(again, second);
    form.FormClose();
  }
}

}  // namespace

namespace {

// The activation runs once per window: the focus coming back binds no
// module again; a failed one closes the window and is not tried again.
TEST_F(OlderSisters, TheActivationRunsOncePerWindow) {
  Fakes(false);
  const tiral::older::TOlderMainRules rules = tiral::older::Main2010Rules();
  auto count = [&](const std::string& call) {
    const std::vector<std::string> names = Names();
    return static_cast<int>(std::count(names.begin(), names.end(), call));
  };
  {
    // the budgets module missing: its message, the window closed once
    tiral::older::TFormMain form(rules, frame_, *c_);
    int closed = 0;
    form.OnClose = [&](plat::ui::Object*, plat::ui::CloseAction&) { ++closed; };
    qztest::MsgScript msg(ui_);
    msg.Then(S("Отмена"_cp));
    journal.Clear();
    form.FormActivate();
    form.FormActivate();
    EXPECT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form.Started);
    EXPECT_EQ(count("Tarlo08a: CloneCreate"), 2);
    form.FormClose();
  }
  Fakes();
  tiral::older::TFormMain form(rules, frame_, *c_);
  journal.Clear();
  form.FormActivate();
  ASSERT_TRUE(form.Started);
  form.FormActivate();
  EXPECT_EQ(count("Tarlo08a: CloneCreate"), 2);
  EXPECT_EQ(count("Yolan08a: CloneCreate"), 1);
  EXPECT_EQ(count("Dramin08a: Alarm"), 1);
  form.FormClose();
}

}  // namespace
