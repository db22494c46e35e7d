// The month's list of 2010 sheets under the window script: a new year
// folder gets both files with their headers; an empty file offers only Add
// and Cancel; the two accrual buttons open their lists "Начисления", the
// newer list's file made when its window first runs; without the code book
// a pick shows the library's box and adds nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/tests/coded_files.h"
#include "library/tests/script_answers.h"
#include "modules/Brenik10a/Main.h"
#include "modules/Brenik10a/tests/brenik10_host.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

class Brenik10List : public Brenik10Fixture {
 protected:
  Brenik10List() : build_(QzBuildOf("Brenik10a")) { std::filesystem::create_directories(Data() + "2010"); }
  std::string Sheets() const { return Data() + "2010/Brenik03.QzB"; }
  QzBuildScope build_;
};

TEST_F(Brenik10List, AnEmptyFileOffersAddAndCancel) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  std::map<std::string, bool> enabled;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "...");
    for (const char* b : {"BitBtnOK", "BitBtnAdd", "BitBtnEdit", "BitBtnDel", "BitBtnUnlock", "BitBtnCancel"})
      enabled[b] = ui::FindControl(f, b)->Enabled();
    EXPECT_EQ(ui::FindControl(f, "BitBtnSpis")->Caption(), S("Начисления &С"_cp));
    EXPECT_EQ(ui::FindControl(f, "BitBtnSpiN")->Caption(), S("Начисления &Н"_cp));
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(enabled, (std::map<std::string, bool>{{"BitBtnOK", false},
                                                  {"BitBtnAdd", true},
                                                  {"BitBtnEdit", false},
                                                  {"BitBtnDel", false},
                                                  {"BitBtnUnlock", false},
                                                  {"BitBtnCancel", true}}));
  EXPECT_TRUE(std::filesystem::exists(Sheets()));
  EXPECT_TRUE(std::filesystem::exists(Data() + "2010/SpHs03.QzB"));
  EXPECT_FALSE(std::filesystem::exists(Data() + "2010/SpHn03.QzB"));  // not before its window
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// With a sheet listed the edit buttons come, OK still not (browse mode);
// the row names the tab number, the name and the first day.
TEST_F(Brenik10List, ASheetListedInBrowseMode) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  MakeByUse(
      *c.Use, Sheets(),
      {{{S(kQzFieldCode), "1"}, {S("ТНМ"_cp), "7"}, {S("ФИО"_cp), S("Иванов И.И."_cp)}, {S("ДНБ"_cp), "01.03.2010"}}});
  std::map<std::string, bool> enabled;
  std::string shown;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    auto& list = *static_cast<brenik10::TFormMain&>(f).List();
    shown = list.CellGetByColumn(1, 0, "-") + "|" + list.CellGetByColumn(2, 0, "-") + "|" +
            list.CellGetByColumn(3, 0, "-");
    RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n");
    for (const char* b : {"BitBtnOK", "BitBtnEdit", "BitBtnDel"}) enabled[b] = ui::FindControl(f, b)->Enabled();
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(shown, S("7|Иванов И.И.|01.03.2010"_cp));
  EXPECT_EQ(enabled, (std::map<std::string, bool>{{"BitBtnOK", false}, {"BitBtnEdit", true}, {"BitBtnDel", true}}));
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10List, TheTwoAccrualLists) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  std::vector<std::string> captions;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui_->Answer("FormSpis", [&](ui::Form& s) {
      captions.push_back(s.Caption());
      RunScriptOn(ui_, s, "  click BitBtnCancel\n");
    });
    ui_->Answer("FormSpiN", [&](ui::Form& s) {
      captions.push_back(s.Caption());
      RunScriptOn(ui_, s, "  click BitBtnCancel\n");
    });
    RunScriptOn(ui_, f, "  click BitBtnSpis\n  click BitBtnSpiN\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(captions, (std::vector<std::string>{S("Начисления"_cp), S("Начисления"_cp)}));
  EXPECT_TRUE(std::filesystem::exists(Data() + "2010/SpHn03.QzB"));
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// Without the code book the pick shows the library's box and nothing is
// chosen.
TEST_F(Brenik10List, ThePickWithoutTheCodeBook) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  std::string code = "120", name = "old";
  said_.Prefer = S("Отмена"_cp);
  EXPECT_FALSE(brenik10::ChooseNU(c, module_, code, name));
  EXPECT_EQ(code, "120");
  EXPECT_EQ(name, "old");
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(MissingText("Tessar10a")), std::string::npos) << said[0];
  module_.Retreat(c.Clone);
}

// The pick through a binding of its own: the clone's set-up and no log
// set-up; the book's code and its name in place of the row's.
TEST_F(Brenik10List, ThePickInTheCodeBook) {
  PlaceFakeAs("FakeCodeBook", "Tessar10a");
  FakeJournal journal(Root() + "journal.txt");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  std::string code = "1001", name = "old";
  EXPECT_TRUE(brenik10::ChooseNU(c, module_, code, name));
  EXPECT_EQ(code, "2001");
  EXPECT_EQ(name, S("Оклад"_cp));
  std::vector<std::string> calls;
  for (const std::string& l : journal.Lines()) {
    const std::string call = l.substr(0, l.find('('));
    if (!call.ends_with("VersionYYYYMMDD") && !call.ends_with("CloneCreate") && !call.ends_with("AppIconDefine"))
      calls.push_back(call.substr(call.find(':') + 2));
  }
  EXPECT_THAT(calls, ::testing::ElementsAre("PathAppSet", "PathDataSet", "PathSystemSet", "PathKimsaSet",
                                            "PathSysDllSet", "YearSet", "MonthSet", "Alarm", "ExecuteNU",
                                            "FindNameOfNU", "Retreat", "LogDisable", "CloneFree"));
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// Add and edit open the benefit editor through the list's job: a new sheet
// saved untouched stores the current payroll, ДЕС and the first reason;
// reopened it shows what it stored; deleted it leaves the header alone.
TEST_F(Brenik10List, TheEditorAddsEditsAndTheListDeletes) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  std::vector<std::string> captions;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui_->Answer("FormMainJob", [&](ui::Form& card) {
      captions.push_back(card.Caption());
      EXPECT_EQ(card.Width(), 740);
      EXPECT_EQ(card.Height(), 584);
      RunScriptOn(ui_, card, "  set EditPr 60\n  click BitBtnOK\n");
    });
    ui_->Answer("FormMainJob", [&](ui::Form& card) {
      captions.push_back(card.Caption());
      EXPECT_EQ(ui::FindControl(card, "EditPr")->Text(), "60");
      EXPECT_TRUE(ui::FindIn<ui::RadioButton>(card, "RadioButton2")->Checked());
      RunScriptOn(ui_, card, "  check RadioButton1 1\n  click BitBtnOK\n");
    });
    RunScriptOn(ui_, f,
                "  click BitBtnAdd\n  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n"
                "  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(captions, (std::vector<std::string>{S("Добавление больничного"_cp), S("Исправление больничного"_cp)}));
  std::vector<Fields> sheets = FileRecords(Sheets());
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(Of(sheets[0], "ЗРПЛ"_cp), "0");
  EXPECT_EQ(Of(sheets[0], "ДЕС"_cp), "2");
  EXPECT_EQ(Of(sheets[0], "ПРЧ"_cp), "0");
  EXPECT_EQ(Of(sheets[0], "РРП"_cp), "60");
  said_.Prefer = S("Да"_cp);
  ui_->Answer("FormMain", [&](ui::Form& f) {
    RunScriptOn(ui_, f, "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_TRUE(FileRecords(Sheets()).empty());
  module_.Retreat(c.Clone);
}

}  // namespace
