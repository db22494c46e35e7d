// The older window's month, budgets and departments: the budget panel at a
// month change, the budget names, the payroll type choosing each pick's
// source (an empty ЗАР: budgets from the old payroll, departments from the
// modules), a cancelled picker keeping the base; the old payroll's dBase
// lists as a second reader sees them; deleting the year's bases when there
// is none, and the refused answers leaving every file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllParvis08a.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/DBaseLists.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::OlderWindow;
using namespace tiral::older;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class OlderWindowBases : public OlderWindow {
 protected:
  // The year's record with the payroll type and month, then the window open.
  void Open(const std::string& year, const std::string& payroll, int month) {
    PlaceAll();
    Year(year);
    Persons(year, {});
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
    // written as another program would, so a blank ЗАР stays a field of its own
    qztest::MakeCoded(Native(c_->PathYear) + "Init.QzB", {{{S("К"_cp), S("Основные"_cp)},
                                                           {S("ГОД"_cp), year},
                                                           {S("ЗАР"_cp), payroll.empty() ? " " : payroll},
                                                           {S("МЕС"_cp), std::to_string(month + 1)}}});
    Make();
  }
  std::string Native(const std::string& path) { return plat::NativePath(path).value(); }
  // The next list window `form` answered: its row chosen by Enter, or by
  // the button named; or left with "BitBtnCancel".
  void ListChoose(const char* form, int row, const char* button = nullptr) {
    ui_->Answer(form, [row, button](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      ui::Focus(list);
      list->UserSelect(row);
      if (button) ui::Click(ui::FindControl(f, button));
      else ui::PressEnter();
    });
  }
  void ListCancel(const char* form) {
    ui_->Answer(form, [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  }

  // The month's budgets file of the payroll (month 1..12).
  std::string BudgetsFile(const std::string& year, int month) {
    char name[32];
    std::snprintf(name, sizeof name, "\\Yolan%02d.QzB", month);
    std::string file = Native(c_->PathWinOrvelData + year + name);
    fs::create_directories(fs::path(file).parent_path());
    return file;
  }
  void OldPayrollLists() {
    const std::string orvel = Native(c_->PathOrvel);
    fs::create_directories(orvel);
    qztest::DbfFile bud{
        .fields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}},
        .records = {{' ', {"01", S("Местный"_cp)}}, {'*', {"02", S("Удалён"_cp)}}, {' ', {"02", S("Областной"_cp)}}}};
    std::ofstream(orvel + "6BUD.DBF", std::ios::binary) << bud.Bytes();
    qztest::DbfFile otd{.fields = {{"N", 'C', 4}, {"NAME", 'C', 20}, {"IT", 'C', 4}},
                        .records = {{' ', {"1", S("Цех"_cp), "G1"}}, {' ', {"2", S("Склад"_cp), "G2"}}}};
    std::ofstream(orvel + "OTDEL.DBF", std::ios::binary) << otd.Bytes();
  }
};

// ЗАР 1: a month with its budgets file shows the panel and a chosen budget's
// base and name; a key the budgets module does not know leaves the edit
// empty; its pick cancelled keeps the base; a month without a budgets file
// hides the panel and reopens the full base.
TEST_F(OlderWindowBases, TheMonthsBudgetsFileDecidesThePanel) {
  Open("2012", "1", 4);
  qztest::WriteBudgets(BudgetsFile("2012", 5), {qztest::Budget("07", S("Местный"_cp), {})});
  c_->CardSuffix = "07";
  ASSERT_TRUE(form_->Activate());
  EXPECT_TRUE(form_->PanelBud->Visible());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf07.QzB");
  EXPECT_EQ(form_->EditBud->Text(), S("Местный"_cp));
  c_->CardSuffix = "99";
  ASSERT_TRUE(form_->CardBaseOpen());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf99.QzB");
  EXPECT_EQ(form_->EditBud->Text(), "");
  // the budgets module's pick: cancelled, the base stays; chosen, its base
  ListCancel("FormMain");
  form_->ButtonBudClick();
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf99.QzB");
  ListChoose("FormMain", 0);
  form_->ButtonBudClick();
  EXPECT_EQ(c_->CardSuffix, "07");
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf07.QzB");
  EXPECT_EQ(form_->EditBud->Text(), S("Местный"_cp));
  // June has no budgets file
  form_->ComboBox1->SetItemIndex(5);
  form_->ComboBox1Change();
  EXPECT_FALSE(form_->PanelBud->Visible());
  EXPECT_TRUE(c_->CardSuffix.empty());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf.QzB");
  EXPECT_EQ(form_->EditBud->Text(), S("---=== ПОЛНАЯ БАЗА ===---"_cp));
  // May again: the panel back, the full base kept
  form_->ComboBox1->SetItemIndex(4);
  form_->ComboBox1Change();
  EXPECT_TRUE(form_->PanelBud->Visible());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf.QzB");
  form_->FormClose();
}

// An empty ЗАР: the budget pick is the old payroll's list (ЗАР is not 1),
// the department pick the departments module (ЗАР is not "0"); a cancelled
// picker keeps the base.
TEST_F(OlderWindowBases, AnEmptyPayrollTypeSplitsThePicks) {
  Open("2012", "", 0);
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  OldPayrollLists();
  fs::create_directories(tree / "B/WinOrvel/Data/2012");
  qztest::WriteDepartments(tree / "B/WinOrvel/Data/2012/Parvis01.QzB", {{"3", S("Цех"_cp), "G", "", ""}});
  std::vector<std::string> printed;
  ASSERT_TRUE(form_->Activate());
  form_->OnPrintSummary = [&](bool, const std::string& d, const std::string& g) { printed.push_back(d + "|" + g); };
  EXPECT_EQ(form_->Records.Year.PayrollType, "");
  EXPECT_TRUE(form_->PanelBud->Visible());  // "6BUD.DBF" is there
  // the dBase picker, cancelled: the base stays
  ListCancel("FormDBud");
  form_->ButtonBudClick();
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf.QzB");
  // and chosen: the budget's base and its name from the list
  ListChoose("FormDBud", 1, "BitBtnOK");
  form_->ButtonBudClick();
  EXPECT_EQ(c_->CardSuffix, "02");
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf02.QzB");
  EXPECT_EQ(form_->EditBud->Text(), S("Областной"_cp));
  // the departments module's list, cancelled: the message with no key, nothing printed
  {
    qztest::MsgScript msg(ui_);
    msg.Then("");
    ListCancel("FormMain");
    form_->N2->Click();
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, S("ОТДЕЛ"_cp));
    EXPECT_EQ(msg.shown[0].text, S("Выбор из WinOrvel"_cp));
    EXPECT_EQ(msg.shown[0].buttons, std::vector<std::string>{""});
  }
  EXPECT_TRUE(printed.empty());
  // chosen: its key on the button, then the print for it
  {
    qztest::MsgScript msg(ui_);
    msg.Then("3");
    ListChoose("FormMain", 0);
    form_->N6->Click();
    ASSERT_EQ(msg.shown.size(), 1u);
  }
  EXPECT_EQ(printed, std::vector<std::string>{"3|"});
  // the group pick: its message, nothing printed
  {
    qztest::MsgScript msg(ui_);
    msg.Then(S("Ок"_cp));
    form_->N3->Click();
    EXPECT_EQ(msg.shown.size(), 1u);
  }
  EXPECT_EQ(printed.size(), 1u);
  form_->FormClose();
}

// The departments module not there: nothing chosen, the message all the same.
TEST_F(OlderWindowBases, ADepartmentModuleNotBoundStillShowsItsMessage) {
  Open("2012", "1", 0);
  ASSERT_TRUE(form_->Activate());
  c_->DllParvis->Unload();
  bool printed = false;
  form_->OnPrintSummary = [&](bool, const std::string&, const std::string&) { printed = true; };
  qztest::MsgScript msg(ui_);
  msg.Then("");
  form_->N2->Click();
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("ОТДЕЛ"_cp));
  EXPECT_FALSE(printed);
  form_->FormClose();
}

// ЗАР "0": the group of the chosen department from "OTDEL.DBF".
TEST_F(OlderWindowBases, TheOldPayrollsGroupPick) {
  Open("2012", "0", 0);
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  OldPayrollLists();
  ASSERT_TRUE(form_->Activate());
  std::vector<std::string> printed;
  form_->OnPrintSummary = [&](bool alternative, const std::string& d, const std::string& g) {
    printed.push_back((alternative ? "alt " : "") + d + "|" + g);
  };
  ListChoose("FormDOtd", 1, "BitBtnOK");
  form_->N7->Click();
  ListChoose("FormDOtd", 0, "BitBtnOK");
  form_->N2->Click();
  ListCancel("FormDOtd");
  form_->N3->Click();
  EXPECT_EQ(printed, (std::vector<std::string>{"alt |G2", "1|"}));
  form_->FormClose();
}

// The fixtures of the old payroll's lists as python3-dbfread reads them:
// the same live records, names and groups our readers and pickers find.
TEST_F(OlderWindowBases, TheDBaseListsReadTheSameElsewhere) {
  const auto has = plat::StartProgram("/usr/bin/python3", {"-c", "import dbfread"}, true);
  if (!has.started || has.exitCode != 0) GTEST_SKIP() << "python3-dbfread is not installed";
  Year("2012");
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  OldPayrollLists();
  const char* script = R"(
import sys, dbfread
with open(sys.argv[3], 'w', encoding='utf-8') as out:
    for name in ('6BUD.DBF', 'OTDEL.DBF'):
        t = dbfread.DBF(sys.argv[1] + name, encoding='cp866', char_decode_errors='strict')
        out.write('%s %d %d\n' % (name, len(t), len(t.deleted)))
        for r in t:
            out.write('|'.join(str(v).strip() for v in r.values()) + '\n')
)";
  const std::string out = tree / "dbf.txt";
  const auto r = plat::StartProgram("/usr/bin/python3", {"-c", script, Native(c_->PathOrvel), "", out}, true);
  ASSERT_EQ(r.exitCode, 0);
  std::vector<std::string> lines;
  std::stringstream ss(plat::Utf8ToCp1251(Slurp(out)));
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"6BUD.DBF 2 1", S("01|Местный"_cp), S("02|Областной"_cp), "OTDEL.DBF 2 0",
                                             S("1|Цех|G1"_cp), S("2|Склад|G2"_cp)}));
  // and so do ours
  EXPECT_EQ(tiral::DBudNameOf(*c_, "01"), S("Местный"_cp));
  EXPECT_EQ(tiral::DBudNameOf(*c_, "02"), S("Областной"_cp));
  EXPECT_EQ(tiral::DOtdGroupOf(*c_, "1"), "G1");
  EXPECT_EQ(tiral::DOtdGroupOf(*c_, "2"), "G2");
  tiral::TFormDOtd picker(*c_);
  std::vector<std::string> rows;
  ui_->Answer("FormDOtd", [&](ui::Form& f) {
    for (int i = 0; i < picker.View->ListBox->Count(); ++i) {
      const int row = picker.View->RowOfIndex(i);
      rows.push_back(picker.View->CellGetByColumn(1, row) + "|" + picker.View->CellGetByColumn(2, row) + "|" +
                     picker.View->CellGetByColumn(3, row));
    }
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::string key;
  EXPECT_FALSE(picker.Execute(key));
  EXPECT_EQ(rows, (std::vector<std::string>{S("1|Цех|G1"_cp), S("2|Склад|G2"_cp)}));
}

// Refused answers leave every file byte for byte; with no card file the
// report holds only its leading line break and the window still closes.
TEST_F(OlderWindowBases, DeletingTheBasesRefusedAndWithNoFile) {
  Open("2012", "0", 0);
  ASSERT_TRUE(form_->Activate());
  const std::string year = Native(c_->PathYear);
  Cards(c_->PathYear + "SocProf3.QzB", {{{S("К"_cp), "1"}}});
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& e : fs::directory_iterator(year)) before.emplace_back(e.path().string(), Slurp(e.path().string()));
  std::sort(before.begin(), before.end());
  const std::vector<std::vector<std::string>> refused = {
      {S("Отменить"_cp)}, {S("Удалить"_cp), S("Да"_cp)}, {S("Удалить"_cp), S("Нет"_cp), S("Отменить"_cp)}};
  for (const auto& answers : refused) {
    qztest::MsgScript msg(ui_);
    for (const std::string& a : answers) msg.Then(a);
    form_->MenuOptionsBDelClick();
    EXPECT_TRUE(msg.Done());
    std::vector<std::pair<std::string, std::string>> after;
    for (const auto& e : fs::directory_iterator(year)) after.emplace_back(e.path().string(), Slurp(e.path().string()));
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
  // no card file left at all: the report is the line break alone
  for (const auto& e : fs::directory_iterator(year))
    if (e.path().filename().string().rfind("SocProf", 0) == 0) fs::remove(e.path());
  bool closed = false;
  form_->OnClose = [&](ui::Object*, ui::CloseAction&) { closed = true; };
  qztest::MsgScript msg(ui_);
  msg.Then(S("Удалить"_cp)).Then(S("Нет"_cp)).Then(S("Удалить"_cp)).Then(S("Закрыть"_cp)).Then("OK");
  form_->MenuOptionsBDelClick();
  ASSERT_EQ(msg.shown.size(), 5u);
  EXPECT_EQ(msg.shown[3].title, S("Сообщение"_cp));
  EXPECT_EQ(msg.shown[3].text, "\r");
  EXPECT_EQ(msg.shown[4].text, S("\rСейчас программа будет завершена.\rЗапустите ее заново!\r"_cp));
  EXPECT_TRUE(closed);
  form_->FormClose();
}

}  // namespace

namespace {

using qztest::OlderWindow;

// Every file below a folder, by its path.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A budget key that is not one plain file name, from the dBase list or
// from the budgets module, opens no card file: the window closes as for a
// card base that cannot be made ready, and "&Параметры..." with that key
// closes it too. The same key at the activation: the window does not start.
TEST_F(OlderWindowBases, ABudgetKeyThatIsNoPlainNameOpensNoCardFile) {
  const std::string bad = "..\\x";
  for (const bool payroll : {false, true}) {
    SCOPED_TRACE(payroll);
    Open("2012", payroll ? "1" : "0", 4);
    if (payroll) {
      qztest::WriteBudgets(BudgetsFile("2012", 5), {qztest::Budget(bad, S("Чужой"_cp), {})});
    } else {
      const std::string orvel = Native(c_->PathOrvel);
      fs::create_directories(orvel);
      qztest::DbfFile bud{.fields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}},
                          .records = {{' ', {"01", S("Местный"_cp)}}, {' ', {bad, S("Чужой"_cp)}}}};
      std::ofstream(orvel + "6BUD.DBF", std::ios::binary) << bud.Bytes();
    }
    ASSERT_TRUE(form_->Activate());
    ASSERT_TRUE(form_->PanelBud->Visible());
    // the card files stay as they were; nothing is made beside them
    const std::vector<std::string> before = FilesUnder(tree / "B/Tiral10");
    int closed = 0;
    form_->OnClose = [&](ui::Object*, ui::CloseAction&) { ++closed; };
    if (payroll) ListChoose("FormMain", 0);
    else ListChoose("FormDBud", 1, "BitBtnOK");
    form_->ButtonBudClick();
    EXPECT_EQ(c_->CardSuffix, bad);
    EXPECT_GE(closed, 1);
    // "&Параметры..." cancelled: the year set up again with that key
    closed = 0;
    ui_->Answer("FormInitJob", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
    form_->MenuOptionsInitClick();
    EXPECT_GE(closed, 1);
    EXPECT_EQ(FilesUnder(tree / "B/Tiral10"), before);
    form_->FormClose();
    form_.reset();
    // the activation with that key
    Make();
    EXPECT_FALSE(form_->Activate());
    EXPECT_FALSE(form_->Started);
    form_->FormClose();
    form_.reset();
    c_->CardSuffix.clear();
  }
}

// The clear button: the full base again, named as such.
TEST_F(OlderWindowBases, TheClearButtonReopensTheFullBase) {
  Open("2012", "0", 0);
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  OldPayrollLists();
  ASSERT_TRUE(form_->Activate());
  c_->CardSuffix = "02";
  ASSERT_TRUE(form_->CardBaseOpen());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf02.QzB");
  EXPECT_EQ(form_->EditBud->Text(), S("Областной"_cp));
  form_->BitBtnBudClear->OnClick(form_->BitBtnBudClear);
  EXPECT_TRUE(c_->CardSuffix.empty());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf.QzB");
  EXPECT_EQ(form_->EditBud->Text(), S("---=== ПОЛНАЯ БАЗА ===---"_cp));
  form_->FormClose();
}

// The dBase pickers' texts and columns; the current key comes selected;
// "Выбор" stays off while no row is selected.
TEST_F(OlderWindowBases, ThePickersTextsAndColumns) {
  Year("2012");
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  OldPayrollLists();
  struct Texts {
    std::string caption, hint, ok, cancel;
    std::vector<std::string> columns;
    std::string selected;
  };
  auto texts = [&](TFormDBF_& f, ui::Form& shown, int columns) {
    Texts t{shown.Caption(),      f.PanelMain->Hint(), f.BitBtnOK->Hint(), f.BitBtnCancel->Hint(), {},
            f.View->SelectedKey()};
    for (int i = 1; i < columns; ++i) t.columns.push_back(f.View->ColumnOf(i)->Caption);
    return t;
  };
  Texts bud, otd;
  bool offWithoutRow = false;
  {
    tiral::TFormDBud picker(*c_);
    ui_->Answer("FormDBud", [&](ui::Form& f) {
      bud = texts(picker, f, 3);
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    std::string key = "02";
    EXPECT_FALSE(picker.Execute(key));
    EXPECT_EQ(key, "02");
  }
  {
    tiral::TFormDOtd picker(*c_);
    ui_->Answer("FormDOtd", [&](ui::Form& f) {
      otd = texts(picker, f, 4);
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    std::string key = "2";
    EXPECT_FALSE(picker.Execute(key));
  }
  EXPECT_EQ(bud.caption, S("Бюджеты"_cp));
  EXPECT_EQ(bud.hint, S("Список бюджетов"_cp));
  EXPECT_EQ(bud.ok, S("Выбрать бюджет"_cp));
  EXPECT_EQ(bud.cancel, S("Отказаться от выбора бюджета"_cp));
  EXPECT_EQ(bud.columns, (std::vector<std::string>{S("Код"_cp), S("Наименование"_cp)}));
  EXPECT_EQ(bud.selected, "02");
  EXPECT_EQ(otd.caption, S("Отделы"_cp));
  EXPECT_EQ(otd.hint, S("Список отделов"_cp));
  EXPECT_EQ(otd.ok, S("Выбрать отдел"_cp));
  EXPECT_EQ(otd.cancel, S("Отказаться от выбора отдела"_cp));
  EXPECT_EQ(otd.columns, (std::vector<std::string>{S("Код"_cp), S("Наименование"_cp), S("Группа"_cp)}));
  EXPECT_EQ(otd.selected, "2");
  // a list that cannot be read: no row, "Выбор" off
  fs::resize_file(Native(c_->PathOrvel) + "6BUD.DBF", 5);
  ui_->Answer("FormQzMsg", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });
  {
    tiral::TFormDBud picker(*c_);
    ui_->Answer("FormDBud", [&](ui::Form& f) {
      offWithoutRow = picker.View->ListBox->Count() == 0 && !picker.BitBtnOK->Enabled();
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    std::string key = "01";
    EXPECT_FALSE(picker.Execute(key));
  }
  EXPECT_TRUE(offWithoutRow);
}

}  // namespace
