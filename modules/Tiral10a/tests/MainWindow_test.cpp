// The older builds' main window over the 2010 build's frame, in-process,
// with the real code lists, budgets and departments and the personnel
// stand-in placed where the sister table looks: the activation (the limit
// by year, the year record copied and logged, the budget panel, the card
// base), the command states, a missing sister; the card list as a table of
// cases; the amount routines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "library/base/QzLog.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/DBaseLists.h"
#include "modules/Tiral/Funds.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::Fields;
using namespace tiral::older;

// Amounts travel as texts and come back with two decimals. An empty text counts as zero, so ""
// plus "2.5" gives "2.50" and "" minus "" gives "0.00", and a sum carries over the point: "100.10"
// plus "0.9" gives "101.00".
TEST(OlderMainWindow, TheAmountRoutinesAndTheLimitByYear) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {tiral::Amount2("7"), "7.00"},          {tiral::AmountAdd2("100.10", "0.9"), "101.00"},
      {tiral::AmountSub2("1", "1"), "0.00"},  {tiral::Amount2(""), "0.00"},
      {tiral::AmountAdd2("", "2.5"), "2.50"}, {tiral::AmountSub2("", ""), "0.00"},
  };
  // The expressions were already evaluated when the table was built, so a failure here names the
  // two texts but not the routine that made them.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // 2009 has no limit of its own between its neighbours: it yields the same 624000.00 as 2014, not
  // the 415000.00 of 2010. TheLimitOfOtherYears checks the same pair on the window.
  const std::pair<int, const char*> limits[] = {{2009, "624000.00"}, {2010, "415000.00"}, {2011, "463000.00"},
                                                {2012, "512000.00"}, {2013, "568000.00"}, {2014, "624000.00"}};
  for (auto [year, want] : limits) EXPECT_EQ(PredSymOf(year), want) << year;
  // each step trimmed, a blank inside a part kept
  EXPECT_EQ(PersonName("А"_cp, "", " В "_cp), S("А В"_cp));
  // The blanks at the two ends go, but both blanks between the parts stay, so the result has two
  // of them in the middle.
  EXPECT_EQ(PersonName(" А "_cp, " Б"_cp, ""), S("А  Б"_cp));
  // With no part given the result is empty, without the blanks that would otherwise part the
  // names.
  EXPECT_EQ(PersonName("", "", ""), "");
  // A missing first part must not leave a blank before the second.
  EXPECT_EQ(PersonName("", "Б"_cp, ""), S("Б"_cp));
}

using qztest::OlderWindow;

// A first start on a year without persons. The list stays empty, and the checks of the row
// commands at the end depend on that.
TEST_F(OlderWindow, TheActivationOf2013) {
  PlaceAll();
  Year("2013");
  Persons("2013", {});
  Make();
  ASSERT_TRUE(form_->Activate());
  EXPECT_TRUE(form_->Started);
  // The edit takes its text from the table of limits by year, here the entry for 2013.
  EXPECT_EQ(form_->EditPredSym->Text(), "568000.00");
  EXPECT_EQ(form_->Label11->Caption(), S("С начала 2013 года"_cp));
  EXPECT_FALSE(form_->PanelEdit->Visible());
  EXPECT_FALSE(form_->View->ChooseFlag);
  // a first start copies the year record and logs it
  EXPECT_TRUE(plat::FileExists(c_->PathYear + "Init.QzB"));
  const std::string log = Log();
  // The two log lines are looked for separately, so the test requires both the note of the missing
  // record and the note of its copy, but not their order.
  EXPECT_NE(log.find(S("Нет Ini-файла \""_cp) + c_->PathYear + "Init.QzB\""), std::string::npos) << log;
  EXPECT_NE(log.find(S("Копирование Ini-файла \""_cp) + c_->PathYear + "Init.QzB\"" + S(" из \""_cp) + c_->FileIniM +
                     "\"" + S(" выполнено"_cp)),
            std::string::npos)
      << log;
  // no budgets file: the panel hidden and the full base open
  EXPECT_FALSE(form_->PanelBud->Visible());
  // The test body writes no cards, yet the base must have its plain name, without a suffix, and
  // exist once the window is active.
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf.QzB");
  EXPECT_TRUE(plat::FileExists(c_->FileCards));
  // no joined base: the four controls hidden; an empty list: the row commands off, no shortcuts
  form_->CommandsUpdate(0, true);
  for (ui::Control* b :
       {static_cast<ui::Control*>(form_->BitBtnJoinBD), static_cast<ui::Control*>(form_->ToolButtonJoinBD)})
    EXPECT_FALSE(b->Visible());
  EXPECT_FALSE(form_->MenuEditJoinBD->Visible());
  EXPECT_FALSE(form_->PopupJoinBD->Visible());
  for (ui::MenuItem* m :
       {form_->MenuFileOK, form_->MenuEditEdit, form_->MenuEditDel, form_->MenuEditUnlock, form_->MenuEditJoin})
    EXPECT_FALSE(m->Enabled()) << m->Name();
  // Adding needs no selected row, so it stays enabled while the commands that act on a row are
  // off.
  EXPECT_TRUE(form_->MenuEditAdd->Enabled());
  // A shortcut of 0 means no key at all: the key is taken away together with the command, not just
  // left on a disabled item.
  EXPECT_EQ(form_->MenuFileOK->GetShortCut(), 0);
  EXPECT_EQ(form_->MenuEditEdit->GetShortCut(), 0);
  form_->FormClose();
}

// The two years outside 2010 to 2013 that share one limit, each with a window of its own, so that
// the value is seen to reach the edit and not just to come out of the routine.
TEST_F(OlderWindow, TheLimitOfOtherYears) {
  for (const char* year : {"2009", "2014"}) {
    SCOPED_TRACE(year);
    PlaceAll();
    Year(year);
    Persons(year, {});
    Make();
    ASSERT_TRUE(form_->Activate());
    EXPECT_EQ(form_->EditPredSym->Text(), "624000.00");
    form_->FormClose();
    // The window of this pass is destroyed before the next pass lays out another year, and Make
    // then builds a new one for it.
    form_.reset();
  }
}

// The year record says that payroll files are used and names a month, but that month has no
// budgets file. The activation must then fall back to the full base and hide the budget panel
// instead of failing.
TEST_F(OlderWindow, PayrollFilesWithoutTheMonthsBudgetsFile) {
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  // The paths are set by hand because PathYear is needed below, before there is a window to
  // activate.
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  {
    // The record is written inside a block, so its object is gone before the window opens the same
    // file. The settings are declared first and so outlive the record built from their Year part.
    tiral::TTiralSettings settings = tiral::TiralOlderSettings();
    tiral::TYearParameters year(settings.Year);
    year.SetFileName(c_->PathYear + "Init.QzB");
    // The record must be prepared before its fields are set and saved; without it the window would
    // not find the values this test is about.
    ASSERT_TRUE(year.BasePrepare(true, true, true));
    year.PayrollType = "1";
    // Months count from 0, so 5 is June. The same number is expected below as the index of the
    // month box.
    year.Month = 5;
    year.Save();
  }
  // A suffix left over from an earlier choice of budget. The activation must clear it, or the
  // window would not be back on the full base SocProf.QzB.
  c_->CardSuffix = "7";
  Make();
  ASSERT_TRUE(form_->Activate());
  // The payroll files stay in force although the month's budgets file is missing: the fallback
  // changes the base that is opened, not the setting.
  EXPECT_TRUE(form_->PayrollFiles());
  EXPECT_FALSE(form_->PanelBud->Visible());
  EXPECT_TRUE(c_->CardSuffix.empty());
  EXPECT_EQ(NameOf(c_->FileCards), "SocProf.QzB");
  // The box shows the month saved in the record, which proves that the activation read the record
  // written above.
  EXPECT_EQ(form_->ComboBox1->ItemIndex(), 5);
  EXPECT_EQ(form_->EditBud->Text(), S("---=== ПОЛНАЯ БАЗА ===---"_cp));
  form_->FormClose();
}

// PlaceAll(false) leaves out a sister module, and the message and the log must both name it.
// Activate then returns false and Started stays unset, which is how a caller knows not to go on
// with the window.
TEST_F(OlderWindow, AMissingSisterClosesTheWindow) {
  PlaceAll(false);
  Year("2012");
  Make();
  // The script has to be in place before Activate, because the message comes up inside that call
  // and needs its answer there.
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_FALSE(form_->Activate());
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_NE(msg.shown[0].text.find("Yolan08a"), std::string::npos);
  EXPECT_NE(Log().find("Yolan08a.so " + S("НЕ загружен"_cp)), std::string::npos);
  EXPECT_FALSE(form_->Started);
  // Closing must also work on a window whose activation failed half-way.
  form_->FormClose();
}

// ---- The card list ----

TEST_F(OlderWindow, TheCardListAsATableOfCases) {
  PlaceAll();
  Year("2012");
  // P1 and P2 share tab number 10 so that the second sort key decides between them. The three full
  // names have 12 characters each (6+1+2+1+2 for the first, 7+1+4 for the others), because keys
  // padded on the left would order names of different lengths by length and not by letters.
  Persons("2012", {{{S("К"_cp), "P1"},
                    {S("П"_cp), " "},
                    {S("ФН"_cp), "10"},
                    {S("ФФ"_cp), S("Волков"_cp)},
                    {S("ФИ"_cp), S("Ян"_cp)},
                    {S("ФО"_cp), S("Ив"_cp)},
                    {S("ФДр"_cp), "19700102"},
                    {S("ПКат"_cp), "HP"},
                    {S("ФС"_cp), "1"}},
                   {{S("К"_cp), "P2"},
                    {S("П"_cp), " "},
                    {S("ФН"_cp), "10"},
                    {S("ФФ"_cp), S("Абрамов"_cp)},
                    {S("ФИ"_cp), S(" Петр"_cp)},
                    {S("ФС"_cp), "2"}},
                   {{S("К"_cp), "P3"},
                    {S("П"_cp), " "},
                    {S("ФН"_cp), "9"},
                    {S("ФФ"_cp), S("Борисов"_cp)},
                    {S("ФИ"_cp), S("Иван"_cp)},
                    {S("ФС"_cp), "3"}}});
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  // Each card names its person in "КФ", which matches the person's "К". The file has to be written
  // before Activate, which fills the list from it.
  Cards(c_->FileCards, {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}},
                        {{S("К"_cp), "2"}, {S("КФ"_cp), "P2"}, {S("ТРФ"_cp), "02"}},
                        {{S("К"_cp), "3"}, {S("КФ"_cp), "P3"}, {S("ТРФ"_cp), "03"}}});
  Make();
  ASSERT_TRUE(form_->Activate());
  ASSERT_EQ(List().ListBox->Count(), 3);
  struct Expect {
    const char* key;
    std::string tab, name, tariff, born, category;
    // The image index expected in the resident column: "ФС" of 1 gives the plus, 2 the minus, and
    // 3 gives -1, which is no image.
    int resident;
  } rows[] = {
      {"1", "10", S("Волков Ян Ив"_cp), "01", "02.01.1970", "HP", kImagePlus},
      {"2", "10", S("Абрамов Петр"_cp), "02", "", "", kImageMinus},
      {"3", "9", S("Борисов Иван"_cp), "03", "", "", -1},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.key);
    // Rows are looked up by card key, since the sorted order differs from the order of this table.
    const int row = Row(e.key);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Stored(kColTab, row), e.tab);
    EXPECT_EQ(Stored(kColName, row), e.name);
    EXPECT_EQ(Stored(kColTariff, row), e.tariff);
    // The date is checked as shown, not as stored: 19700102 in the personnel record appears as
    // 02.01.1970, and a person without a birth date has an empty cell.
    EXPECT_EQ(Text(kColBorn, row), e.born);
    EXPECT_EQ(Stored(kColCategory, row), e.category);
    EXPECT_EQ(Image(kColResident, row), e.resident);
    // The resident state is drawn as an image and the person's code is not shown, so the displayed
    // text of both columns must be empty even where a value is stored.
    EXPECT_EQ(Text(kColResident, row), "");
    EXPECT_EQ(Text(kColPerson, row), "");
  }
  // 9 before 10; equal tab numbers by name (names of one length: the
  // library keys a text padded on the left)
  EXPECT_EQ(Order(), (std::vector<std::string>{"3", "2", "1"}));
  // the tab number's sort off: by name alone, then on again
  List().SectionClick(List().HeaderTop->Section(kColTab));
  EXPECT_EQ(List().ColumnOf(kColTab)->SortDir, QzColLiDir::Off);
  // The click switches off one column's sort and leaves the other alone, so the names alone now
  // decide: Абрамов (2), Борисов (3), Волков (1).
  EXPECT_EQ(List().ColumnOf(kColName)->SortDir, QzColLiDir::Ascending);
  EXPECT_EQ(Order(), (std::vector<std::string>{"2", "3", "1"}));
  List().SectionClick(List().HeaderTop->Section(kColTab));
  // Switched on again, the tab number ranks before the name as it did at first, not after it as
  // the sort clicked last.
  EXPECT_EQ(Order(), (std::vector<std::string>{"3", "2", "1"}));
  // the footer counts the rows after a refill
  EXPECT_EQ(List().HeaderDown->Section(kColTab).text, "3");
  // The base is replaced under the open window by one of two cards. The refill must read the file
  // again, so the card that has gone leaves both the list and the footer's count.
  fs::remove(plat::NativePath(c_->FileCards).value());
  Cards(c_->FileCards, {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}}, {{S("К"_cp), "2"}, {S("КФ"_cp), "P2"}}});
  List().BeginUpdate();
  List().Refill(true, true, true, true);
  List().EndUpdate();
  EXPECT_EQ(List().ListBox->Count(), 2);
  EXPECT_EQ(List().HeaderDown->Section(kColTab).text, "2");
  // a double click only notes the row
  form_->SetModalResult(0);
  List().RowSelect(Row("2"));
  List().ListBoxDblClick(List().ListBox);
  EXPECT_EQ(form_->ModalResult(), 0);
  // With card 3 gone, card 2 heads the list, as Абрамов comes before Волков under the same tab
  // number 10. That is why the noted index is 0.
  EXPECT_EQ(form_->RowIndex, 0);
  EXPECT_EQ(form_->RowKey, "2");
  // rights: clone 0 unlocks, clone 1 does not
  form_->CommandsUpdate(List().SelectedRow(), true);
  EXPECT_TRUE(form_->MenuEditUnlock->Enabled());
  EXPECT_TRUE(form_->MenuEditEdit->Enabled());
  EXPECT_NE(form_->MenuEditEdit->GetShortCut(), 0);
  // Changing the clone's number alters no command by itself. The states follow at the next
  // CommandsUpdate, which is why it is called again before the checks.
  List().CloneNo = 1;
  form_->CommandsUpdate(List().SelectedRow(), true);
  EXPECT_FALSE(form_->MenuEditUnlock->Enabled());
  EXPECT_TRUE(form_->MenuEditEdit->Enabled());
  form_->FormClose();
}

// A 2012 card of 100000.00 a month of a person born in 1980, the month box
// on June: the pension page on the installed tables.
TEST_F(OlderWindow, ThePagesOfA2012CardInJune) {
  PlaceAll();
  Year("2012");
  Persons("2012",
          {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"}, {S("ФДр"_cp), "19800115"}, {S("ФС"_cp), "1"}}});
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  // The installed tables are copied into the test's system folder before the window is activated,
  // since the contributions checked below are reckoned from them.
  const std::string system = plat::NativePath(c_->PathSystem).value();
  fs::create_directories(system);
  for (const char* t : {"VozPf", "Brimo", "FssTax"})
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", system + t + ".QzB",
                  fs::copy_options::overwrite_existing);
  Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}};
  // All twelve months are filled, not just the six in question, so that a total running past the
  // chosen month would show: it would be 1200000.00 instead of 600000.00.
  for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "100000.00");
  Cards(c_->FileCards, {card});
  Make();
  ASSERT_TRUE(form_->Activate());
  form_->ComboBox1->SetItemIndex(5);
  // The box's handler is called by hand after the index is set. It carries the month into the year
  // record, which the next check confirms.
  form_->ComboBox1Change();
  EXPECT_EQ(form_->Records.Year.Month, 5);
  ASSERT_EQ(List().ListBox->Count(), 1);
  List().RowSelect(0);
  form_->ShowCardFunds(List().SelectedRow());
  // Fields are reached by name. An unknown name throws, and the name of a label must not be
  // passed, because the cast would give null and be dereferenced.
  auto text = [&](const char* name) { return dynamic_cast<ui::Edit*>(form_->PageControls.at(name))->Text(); };
  // Six months make 600000, which is 88000 over the 2012 limit of 512000. The figure equals 16% of
  // 512000 (81920) plus 10% of 88000 (8800), together 90720.
  EXPECT_EQ(text("EditSG"), "90720.00");
  // This part stops at the limit: 6% of 512000 is 30720, and the 88000 above it add nothing.
  EXPECT_EQ(text("EditNG"), "30720.00");
  // June alone is the year's sum less that of the first five months: 16% of 500000 is 80000, and
  // 90720 less 80000 leaves 10720. June is the month that crosses the limit, so a plain 16% of its
  // 100000 would be wrong.
  EXPECT_EQ(text("EditSM"), "10720.00");
  EXPECT_EQ(text("EditGIt_P"), "600000.00");
  // five pages in the tab order
  EXPECT_EQ(form_->PageControl1->PageCount(), 5);
  EXPECT_EQ(form_->Tabs[kPageTerritorial]->Caption(), S("&2. ТФОМС"_cp));
  form_->FormClose();
}

// ---- The old payroll's dBase lists ----

TEST_F(OlderWindow, TheDBaseListsOfTheOldPayroll) {
  // No window is made and no sister module is placed: the lists read the dBase files straight from
  // the old payroll's folder.
  Year("2012");
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  const std::string orvel = plat::NativePath(c_->PathOrvel).value();
  fs::create_directories(orvel);
  // Opening the stream truncates the file, so a second call with the same name replaces the
  // content. The last part of the test relies on this. Binary mode keeps the bytes as the fixture
  // made them.
  auto write = [&](const std::string& name, const qztest::DbfFile& f) {
    std::ofstream out(orvel + name, std::ios::binary);
    out << f.Bytes();
  };
  // Code "02" stands twice, first in a record marked "*" as deleted and then in a live one. A
  // lookup that ignored the mark would stop at the first and return the wrong name.
  write("6BUD.DBF",
        {.fields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}},
         .records = {{' ', {"01", S("Местный"_cp)}}, {'*', {"02", S("Удалён"_cp)}}, {' ', {"02", S("Областной"_cp)}}}});
  write("OTDEL.DBF", {.fields = {{"N", 'C', 4}, {"NAME", 'C', 20}, {"IT", 'C', 4}},
                      .records = {{' ', {"1", S("Цех"_cp), "G1"}}, {' ', {"2", S("Склад"_cp), "G2"}}}});
  EXPECT_EQ(tiral::DBudNameOf(*c_, "01"), S("Местный"_cp));
  EXPECT_EQ(tiral::DBudNameOf(*c_, "02"), S("Областной"_cp));  // a deleted record is skipped
  // An unknown code gives an empty name, not an error.
  EXPECT_EQ(tiral::DBudNameOf(*c_, "09"), "");
  EXPECT_EQ(tiral::DOtdGroupOf(*c_, "2"), "G2");
  // The two files are keyed by differently named fields, so each list has to carry its own key
  // field.
  EXPECT_EQ(tiral::TDBudUse::CreateFor(*c_)->KeyField, "CODE");
  EXPECT_EQ(tiral::TDOtdUse::CreateFor(*c_)->KeyField, "N");
  // the pickers: chosen, and cancelled
  {
    tiral::TFormDBud picker(*c_);
    EXPECT_EQ(picker.Width(), 480);
    EXPECT_EQ(picker.Height(), 360);
    // -1 tells an answer that never ran from a picker that opened with an empty list, which would
    // give 0.
    int rows = -1;
    // The answer is registered under the form's name before Execute, because it runs while Execute
    // is showing the form.
    ui_->Answer("FormDBud", [&](ui::Form& f) {
      rows = picker.View->ListBox->Count();
      picker.View->KeySelect("02");
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
    std::string key = "01";
    EXPECT_TRUE(picker.Execute(key));
    // The file has three records, and the deleted one must not be listed.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(key, "02");
  }
  {
    tiral::TFormDOtd picker(*c_);
    ui_->Answer("FormDOtd", [&](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
    std::string key = "1";
    // After a cancel the caller's key must stay as it was, so the result has to be checked before
    // the key is taken as a choice.
    EXPECT_FALSE(picker.Execute(key));
    EXPECT_EQ(key, "1");
  }
  // an unreadable file: an empty picker
  write("6BUD.DBF", qztest::DbfFile{});
  // Five bytes are less than the 32-byte header of a dBase file, so not even the field list can be
  // read.
  fs::resize_file(orvel + "6BUD.DBF", 5);
  // A message box that comes up over the broken file is answered with OK, so that it cannot hold
  // up the test. Whether one comes is not checked.
  ui_->Answer("FormQzMsg", [](ui::Form& f) { f.SetModalResult(ui::mrOk); });
  {
    tiral::TFormDBud picker(*c_);
    int rows = -1;
    ui_->Answer("FormDBud", [&](ui::Form& f) {
      rows = picker.View->ListBox->Count();
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    std::string key;
    EXPECT_FALSE(picker.Execute(key));
    // 0 and not -1: the picker still opened, with nothing to choose from.
    EXPECT_EQ(rows, 0);
  }
}

// ---- Deleting the year's bases ----

TEST_F(OlderWindow, DeletingTheYearsBasesAsksThreeTimes) {
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  const std::string year = plat::NativePath(c_->PathYear).value();
  fs::create_directories(year);
  // Two card bases, the full one and one with the suffix 7. Both must go when the deletion is
  // confirmed.
  Cards(c_->PathYear + "SocProf.QzB", {{{S("К"_cp), "1"}}});
  Cards(c_->PathYear + "SocProf7.QzB", {{{S("К"_cp), "1"}}});
  // Neighbours that must survive: a base with another name, and a file that shares the name of a
  // card base but not its extension.
  for (const char* f : {"Fss_.QzB", "SocProf7.Qzi"}) std::ofstream(year + f) << f;
  // One base is made read-only, and the confirmed deletion must remove it all the same.
  fs::permissions(year + "SocProf7.QzB", fs::perms::owner_read, fs::perm_options::replace);
  // Each list is a run broken off one question later than the one before. The second question is
  // the reverse of the others: "Да" stops there, and "Нет" goes on to the third.
  const std::vector<std::vector<std::string>> refused = {
      {S("Отменить"_cp)}, {S("Удалить"_cp), S("Да"_cp)}, {S("Удалить"_cp), S("Нет"_cp), S("Отменить"_cp)}};
  Make();
  ASSERT_TRUE(form_->Activate());
  for (const auto& answers : refused) {
    qztest::MsgScript msg(ui_);
    for (const std::string& a : answers) msg.Then(a);
    form_->MenuOptionsBDelClick();
    // As many messages as answers, so 1, 2 and 3: a refusal ends the command at once, with no
    // further question and no report.
    EXPECT_EQ(msg.shown.size(), answers.size());
    EXPECT_TRUE(fs::exists(year + "SocProf7.QzB"));
  }
  qztest::MsgScript msg(ui_);
  // The way through to the end: three questions, then the report of what was deleted, then the
  // closing message, five in all.
  msg.Then(S("Удалить"_cp)).Then(S("Нет"_cp)).Then(S("Удалить"_cp)).Then(S("Закрыть"_cp)).Then("OK");
  form_->MenuOptionsBDelClick();
  ASSERT_EQ(msg.shown.size(), 5u);
  EXPECT_NE(msg.shown[3].text.find(S("\"SocProf7.QzB\" удален"_cp)), std::string::npos) << msg.shown[3].text;
  EXPECT_FALSE(fs::exists(year + "SocProf.QzB"));
  EXPECT_FALSE(fs::exists(year + "SocProf7.QzB"));
  // The year record Init.QzB is kept too, so the window can go on working with the year after its
  // card bases are gone.
  for (const char* kept : {"Fss_.QzB", "SocProf7.Qzi", "Init.QzB"}) EXPECT_TRUE(fs::exists(year + kept)) << kept;
  form_->FormClose();
}

// The variant of the builds that pick budgets and departments from the
// modules only: with the old payroll and an existing "6BUD.DBF" the panel
// shows, but the pick does nothing and the edit keeps its text; a group
// print with payroll files shows its message and prints nothing.
TEST_F(OlderWindow, TheModulesOnlyVariant) {
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  const std::string orvel = plat::NativePath(c_->PathOrvel).value();
  fs::create_directories(orvel);
  {
    // The old payroll's budgets file exists here, and that is what makes the panel visible below
    // although the pick finds nothing to offer.
    qztest::DbfFile f{.fields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}}, .records = {{' ', {"01", "B"}}}};
    std::ofstream(orvel + "6BUD.DBF", std::ios::binary) << f.Bytes();
  }
  // The rules are changed before Make, which builds the window from them.
  rules_.ModulePicksOnly = true;
  rules_.Payments = false;
  Make();
  bool printed = false;
  // The print is replaced by a flag, so the test sees whether a command reached it without
  // producing a document.
  form_->OnPrintSummary = [&](bool, const std::string&, const std::string&) { printed = true; };
  ASSERT_TRUE(form_->Activate());
  EXPECT_TRUE(form_->PanelBud->Visible());
  form_->EditBud->SetText("kept");
  form_->ButtonBudClick();  // no picker comes
  EXPECT_EQ(form_->EditBud->Text(), "kept");
  form_->N3->Click();  // ЗАР "0": nothing
  EXPECT_FALSE(printed);
  // The payroll type is changed in the window's own copy of the record, without saving or
  // activating again, and the next click must already follow it.
  form_->Records.Year.PayrollType = "1";
  qztest::MsgScript msg(ui_);
  msg.Then(S("Ок"_cp));
  form_->N3->Click();
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].text, S("Если эта функция Вам нужна\rобратитесь к разработчикам\rэтой программы"_cp));
  EXPECT_FALSE(printed);
  // The general summary still prints under the same settings. It also shows that the flag works,
  // without which the two checks for no print would prove nothing.
  form_->N1->Click();
  EXPECT_TRUE(printed);
  form_->FormClose();
}

}  // namespace

namespace {

// "Запись новая" on the window: the question, the payroll's missing files
// named, the closing message, and the window given back as it was.
TEST_F(OlderWindow, TheRecordFilesImportCommandWithoutThePayrollsFiles) {
  // None of the payroll's files are written here, so the run cannot get beyond looking for them.
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  Make();
  ASSERT_TRUE(form_->Activate());
  qztest::MsgScript msgs(ui_);
  // The answers in order: start the import, cancel at the message about the missing file, accept
  // the closing message.
  msgs.Then(S("Выполнить"_cp)).Then(S("Отмена"_cp)).Then("OK");
  // The handler is called directly below, and an empty one would throw, so its presence is
  // required first.
  ASSERT_TRUE(form_->MenuFunImpNew->OnClick);
  form_->MenuFunImpNew->OnClick(form_->MenuFunImpNew);
  EXPECT_TRUE(msgs.Done());
  ASSERT_EQ(msgs.shown.size(), 3u);
  EXPECT_NE(msgs.shown[0].text.find("Орвел+"_cp), std::string::npos);
  EXPECT_NE(msgs.shown[1].text.find(S("Отсутствует один из файлов в период: 2012 год "_cp)), std::string::npos);
  // The closing message is the usual one even though the missing files were answered with a
  // cancel.
  EXPECT_EQ(msgs.shown[2].text, S("\rПроцесс загрузки данных завершен.\r"_cp));
  EXPECT_TRUE(form_->PanelMain->Enabled());
  EXPECT_FALSE(form_->ButtonStop->Visible());
  EXPECT_FALSE(form_->LabelProcess->Visible());
  // declined: nothing shown after the question
  msgs.Then(S("Отменить"_cp));
  form_->MenuFunImpNew->OnClick(form_->MenuFunImpNew);
  // The script keeps counting from the first run: 3 messages shown there and the question here
  // make 4.
  EXPECT_EQ(msgs.shown.size(), 4u);
  form_->FormClose();
}

}  // namespace

namespace {

using qztest::OlderWindow;

// Gives the captions of the menu's direct items in their order. Submenus are not entered, and a
// separating line appears as "-".
std::vector<std::string> Captions(const ui::MenuItem* menu) {
  std::vector<std::string> out;
  for (const ui::MenuItem* i : menu->Items()) out.push_back(i->Caption());
  return out;
}

// The 2010 window as it is made: size, caption, the menus with their keys,
// the pop-up, the tool bar in its order, the panels, the pages' fields; the
// opening and closing log lines.
TEST_F(OlderWindow, TheLayoutOfThe2010Window) {
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  Make();
  // A short name for the window. It is a reference into form_, so it must not be used after the
  // reset near the end of the test.
  TFormMain& f = *form_;
  EXPECT_EQ(f.Width(), 896);
  EXPECT_EQ(f.Constraints().minWidth, 400);
  EXPECT_EQ(f.Constraints().minHeight, 200);
  EXPECT_EQ(f.Position, ui::FormPosition::ScreenCenter);
  // The caption carries two years: 2010 is the build's and 2012 the one being worked on. Both are
  // there before the activation, which comes much later in this test.
  EXPECT_EQ(f.Caption(), S("Тиралия (2010. Версия: 2016.12.14) Год: 2012"_cp));
  EXPECT_EQ(ui::App().Title, f.Caption());
  // the menus
  EXPECT_EQ(
      Captions(f.MainMenu1->Items()),
      (std::vector<std::string>{S("&Файл"_cp), S("&Правка"_cp), S("&Настройка"_cp), S("Пе&чать"_cp), S("Функции"_cp)}));
  EXPECT_EQ(Captions(f.MenuFile), (std::vector<std::string>{S("Выбор"_cp), "-", S("В&ыход"_cp)}));
  EXPECT_EQ(Captions(f.MenuEdit), (std::vector<std::string>{S("&Добавить документ"_cp), S("&Исправить документ"_cp),
                                                            S("&Удалить документ"_cp), S("&Разблокировать документ"_cp),
                                                            S("&Объединить с..."_cp), S("Из друго&й БД..."_cp)}));
  EXPECT_EQ(Captions(f.MainMenuOptions),
            (std::vector<std::string>{S("&Параметры..."_cp), S("Удалить базы текущего года..."_cp)}));
  EXPECT_EQ(
      Captions(f.MainMenuPrint),
      (std::vector<std::string>{S("Сводная карточка предприятия"_cp), S("Карточка человека"_cp),
                                S("Сводная карточка (альтернативная)"_cp), S("Сводная карточка (Травматизм)"_cp)}));
  // The two summary submenus offer the same three choices, so one list serves for both.
  const std::vector<std::string> summaries = {S("Общий свод по предприятию"_cp), S("По отделу предприятия"_cp),
                                              S("По группам предприятия"_cp)};
  EXPECT_EQ(Captions(f.MenuPrintSv), summaries);
  EXPECT_EQ(Captions(f.MenuPrintPelvano), summaries);
  EXPECT_EQ(Captions(f.MainMenuFun),
            (std::vector<std::string>{S("Запись данных"_cp), S("Обнуление данных"_cp), S("Запись новая"_cp)}));
  EXPECT_EQ(f.MenuFileCancel->GetShortCut(), ui::MakeShortCut(ui::key::Escape));
  EXPECT_EQ(f.MenuEditAdd->GetShortCut(), ui::MakeShortCut(ui::key::Insert));
  EXPECT_EQ(f.MenuEditDel->GetShortCut(), ui::MakeShortCut(ui::key::Delete));
  EXPECT_EQ(
      Captions(f.PopupMenu1->Items()),
      (std::vector<std::string>{S("Отмена"_cp), S("Да"_cp), "-", S("Добавить"_cp), S("Исправить"_cp), S("Удалить"_cp),
                                S("Разблокировать"_cp), S("Объединить с..."_cp), S("Из другой БД..."_cp)}));
  EXPECT_EQ(f.View->ListBox->Popup(), f.PopupMenu1);
  // the card list's nine columns
  const std::string columns[] = {"",
                                 "",
                                 S("Таб.N"_cp),
                                 S("Фамилия И.О."_cp),
                                 S("Код"_cp),
                                 S("Дата рождения"_cp),
                                 S("Категория"_cp),
                                 S("Резидент"_cp),
                                 ""};
  // The position in the table is the column's number. Three columns, 0, 1 and 8, have no caption,
  // yet they must exist, hence the check for null before the caption is read.
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(f.View->ColumnOf(i), nullptr) << i;
    EXPECT_EQ(f.View->ColumnOf(i)->Caption, columns[i]) << i;
  }
  // the tool bar
  std::vector<std::string> tools;
  // Names are compared in the order of the bar's controls, so a moved button fails the test as
  // much as a missing one.
  for (const ui::Control* c : f.ToolBar1->Controls()) tools.push_back(c->Name());
  EXPECT_EQ(tools, (std::vector<std::string>{"ToolButtonCancel", "ToolButtonOK", "ToolButtonLine", "ToolButtonAdd",
                                             "ToolButtonEdit", "ToolButtonDel", "ToolButtonUnlock", "ToolButtonJoin",
                                             "ToolButtonJoinBD", "ToolButtonLine2", "ToolButtonInit", "ToolButtonLine3",
                                             "ToolButtonImport", "ToolButtonZero", "ToolButtonImpNew"}));
  EXPECT_EQ(f.ToolButtonCancel->Caption(), S("В&ыход"_cp));
  EXPECT_EQ(f.ToolButtonOK->Caption(), S("Выбор"_cp));
  EXPECT_EQ(f.ToolButtonImport->Caption(), S("Запись данных"_cp));
  EXPECT_EQ(f.ToolButtonImpNew->Caption(), S("Запись новая"_cp));
  // the panels
  EXPECT_EQ(f.ButtonBud->Caption(), S("Выбор баз (бюджеты)"_cp));
  EXPECT_EQ(f.PanelMain->Hint(), S("Список документов"_cp));
  EXPECT_EQ(f.PanelEdit->Hint(), S("Кнопки правки карточек"_cp));
  EXPECT_EQ(f.PanelEdit->Width(), 128);
  EXPECT_EQ(f.PanelCard->Width(), 640);
  const std::pair<ui::Control*, std::string_view> buttons[] = {{f.BitBtnAdd, "Доба&вить"_cp},
                                                               {f.BitBtnEdit, "Ис&править"_cp},
                                                               {f.BitBtnDel, "У&далить"_cp},
                                                               {f.BitBtnUnlock, "Раз&блокировать"_cp},
                                                               {f.BitBtnJoin, "Объ&единить c..."_cp},
                                                               {f.BitBtnJoinBD, "Из друго&й БД..."_cp},
                                                               {f.BitBtnImport, "Запись данных"_cp},
                                                               {f.BitBtnZero, "Обнуление данных"_cp},
                                                               {f.ButtonStop, "Стоп"_cp},
                                                               {f.BitBtnImpNew, "Запись новая"_cp},
                                                               {f.BitBtnOK, "Выбор"_cp},
                                                               {f.BitBtnCancel, "Выход"_cp}};
  for (auto [b, caption] : buttons) EXPECT_EQ(b->Caption(), S(caption)) << b->Name();
  EXPECT_FALSE(f.ButtonStop->Visible());
  // Hidden and also disabled while no import runs, so the button cannot be triggered by other
  // means than the mouse.
  EXPECT_FALSE(f.ButtonStop->Enabled());
  // Enter chooses and Escape leaves, through the default and cancel marks of these two buttons.
  EXPECT_TRUE(f.BitBtnOK->Default());
  EXPECT_TRUE(f.BitBtnCancel->Cancel());
  EXPECT_EQ(f.Label41->Caption(), S("Предельная сумма:"_cp));
  EXPECT_TRUE(f.EditPredSym->ReadOnly());
  ASSERT_EQ(f.ComboBox1->Items().Count(), 12);
  EXPECT_EQ(f.ComboBox1->Items()[0], S("Январь"_cp));
  EXPECT_EQ(f.ComboBox1->Items()[11], S("Декабрь"_cp));
  EXPECT_EQ(f.ComboBox1->DropDownCount, 12);
  // the pages' fields, and the pension page's contribution labels
  for (const char* name :
       {"EditGIt_P",     "EditLG_P",   "EditBG_P",      "EditSG",     "EditNG",        "EditMIt_P",   "EditLM_P",
        "EditBM_P",      "EditSM",     "EditNM",        "LabelStavS", "LabelStavN",    "LabelMonthS", "LabelMonthN",
        "LabelCategory", "EditGIt_T",  "EditLG_T",      "EditBG_T",   "EditGT",        "EditMIt_T",   "EditLM_T",
        "EditBM_T",      "EditMT",     "LabelStavTOMS", "EditGit_F",  "EditLG_F",      "EditBG_F",    "EditGF",
        "EditMIt_F",     "EditLM_F",   "EditBM_F",      "EditMF",     "LabelStavFOMS", "EditGIt_FS",  "EditLG_Fs",
        "EditBG_Fs",     "EditGFs",    "EditMIt_FS",    "EditLM_Fs",  "EditBM_Fs",     "EditMFs",     "LabelStavFSS",
        "EditGIt_TR",    "EditLG_TR",  "EditBG_TR",     "EditGTR",    "EditMIt_TR",    "EditLM_TR",   "EditBM_TR",
        "EditMTR",       "LabelStavTR"})
    EXPECT_TRUE(f.PageControls.contains(name)) << name;
  // The names above are 51: 15 on the pension page and 9 on each of the other four. Together with
  // the count they leave no room for another field, so a new one has to be added to both. The
  // names are case-sensitive, with their uneven spelling (EditGit_F beside EditGIt_P).
  EXPECT_EQ(f.PageControls.size(), 51u);
  for (std::string_view label : {"Страховая часть"_cp, "Накопительная часть"_cp, "Стр.часть"_cp, "Нак.часть"_cp})
    EXPECT_NE(ui::FindIn<ui::Label>(*f.Tabs[kPagePension], S(label)), nullptr) << S(label);
  // Each page's panel must sit on its own tab; a panel under the wrong tab would show one fund's
  // figures under another's title.
  for (TOlderPage p : {kPagePension, kPageTerritorial, kPageFederal, kPageSocial, kPageAccident})
    EXPECT_EQ(f.PagePanels[std::size_t(p)]->Parent(), f.Tabs[std::size_t(p)]) << p;
  // "Отмена" of the pop-up leaves the window
  ASSERT_TRUE(f.Activate());
  f.SetModalResult(0);
  f.PopupExit->Click();
  EXPECT_EQ(f.ModalResult(), ui::mrCancel);
  f.FormClose();
  // The window is destroyed before the log is read, so that whatever it writes on closing is
  // already there.
  form_.reset();
  const std::string log = Log();
  // Each search starts where the one before ended its find, so the order is checked as well: the
  // dotted line, the opening line, the closing line, the line of colons.
  const size_t opened = log.find(std::string(20, '.'));
  ASSERT_NE(opened, std::string::npos) << log;
  EXPECT_NE(log.find(S("Начало"_cp), opened), std::string::npos) << log;
  const size_t closed = log.find(S("Конец"_cp), opened);
  ASSERT_NE(closed, std::string::npos) << log;
  EXPECT_NE(log.find(std::string(20, ':'), closed), std::string::npos) << log;
}

// The card list without the personnel module, and a card without a
// person: the rows listed with empty personnel cells, and still deleted.
// The commands note the row they acted on, -1 and no key without one; an
// add that made no card notes kind 0 and no key.
TEST_F(OlderWindow, TheCardListWithoutAPersonAndWithoutThePersonnelModule) {
  PlaceAll();
  Year("2012");
  Persons("2012", {{{S("К"_cp), "P1"},
                    {S("П"_cp), " "},
                    {S("ФН"_cp), "4"},
                    {S("ФФ"_cp), S("Орлов"_cp)},
                    {S("ФДр"_cp), "19700102"},
                    {S("ФС"_cp), "1"}}});
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  // The second card has no "КФ" at all, so it leads to no person.
  Cards(c_->FileCards,
        {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}}, {{S("К"_cp), "2"}, {S("ТРФ"_cp), "02"}}});
  Make();
  ASSERT_TRUE(form_->Activate());
  ASSERT_EQ(List().ListBox->Count(), 2);
  // Joins the five cells that come from the personnel module. Five empty cells leave just the four
  // bars, "||||". The birth date is taken as shown and the others as stored.
  auto personCells = [&](int row) {
    return Stored(kColTab, row) + "|" + Stored(kColName, row) + "|" + Text(kColBorn, row) + "|" +
           Stored(kColCategory, row) + "|" + Stored(kColResident, row);
  };
  EXPECT_EQ(personCells(Row("1")), S("4|Орлов|02.01.1970||1"_cp));
  EXPECT_EQ(personCells(Row("2")), "||||");
  // The tariff code belongs to the card itself, so it is there without a person.
  EXPECT_EQ(Stored(kColTariff, Row("2")), "02");
  // the module gone: every row listed, no personnel cell filled
  c_->DllDramin->Unload();
  List().BeginUpdate();
  List().Refill(true, true, true, true);
  List().EndUpdate();
  ASSERT_EQ(List().ListBox->Count(), 2);
  for (const char* key : {"1", "2"}) {
    EXPECT_EQ(personCells(Row(key)), "||||") << key;
    EXPECT_EQ(Image(kColResident, Row(key)), -1) << key;
  }
  List().RowSelect(Row("1"));
  form_->CommandsUpdate(List().SelectedRow(), true);
  EXPECT_TRUE(form_->MenuEditEdit->Enabled());
  EXPECT_TRUE(form_->MenuEditDel->Enabled());
  {
    qztest::MsgScript msg(ui_);
    msg.Then(S("Да"_cp)).Then(S("Да"_cp));
    // Index 0 both times: after the first deletion the remaining card has moved to the top. Each
    // deletion takes one "Да" from the script.
    for (int i = 0; i < 2; ++i) {
      List().IndexSelect(0);
      form_->MenuEditDelClick();
    }
    EXPECT_TRUE(msg.Done());
  }
  EXPECT_EQ(List().ListBox->Count(), 0);
  // with no row: each command notes -1 and no key
  const std::pair<const char*, void (TFormMain::*)()> commands[] = {{"choose", &TFormMain::MenuFileOKClick},
                                                                    {"edit", &TFormMain::MenuEditEditClick},
                                                                    {"delete", &TFormMain::MenuEditDelClick},
                                                                    {"unlock", &TFormMain::MenuEditUnlockClick}};
  // The index and key are preset to values no command would leave, so the checks fail for a
  // command that returns without noting anything.
  for (auto [name, command] : commands) {
    form_->RowIndex = 5;
    form_->RowKey = "x";
    (form_.get()->*command)();
    EXPECT_EQ(form_->RowIndex, -1) << name;
    EXPECT_EQ(form_->RowKey, "") << name;
  }
  // A maker that returns no form stands for an add that produced no card. Unlike the row commands,
  // it notes 0 and not -1.
  List().CardMaker = [](int) -> TQzForm* { return nullptr; };
  form_->RowIndex = 5;
  form_->RowKey = "x";
  form_->MenuEditAddClick();
  EXPECT_EQ(form_->RowIndex, 0);
  EXPECT_EQ(form_->RowKey, "");
  form_->FormClose();
}

// The mark column: a card being edited elsewhere, a busy card, a free one.
TEST_F(OlderWindow, TheMarkColumnShowsEachCardsState) {
  PlaceAll();
  Year("2012");
  Persons("2012", {});
  ASSERT_TRUE(tiral::SetYearPaths(*c_, "2012"));
  // One card for each state: "И" set, "З" set, and neither. They name no person, which does not
  // keep them out of the list.
  Cards(c_->FileCards,
        {{{S("К"_cp), "1"}, {S("И"_cp), "1"}}, {{S("К"_cp), "2"}, {S("З"_cp), "1"}}, {{S("К"_cp), "3"}}});
  Make();
  ASSERT_TRUE(form_->Activate());
  ASSERT_EQ(List().ListBox->Count(), 3);
  // For each card the letter stored in the mark column and the number of its image. The free card
  // has no letter but still an image of its own, 2.
  const std::tuple<const char*, std::string, int> rows[] = {{"1", S("И"_cp), 3}, {"2", S("З"_cp), 4}, {"3", "", 2}};
  for (const auto& [key, mark, image] : rows) {
    EXPECT_EQ(Stored(kColMark, Row(key)), mark) << key;
    EXPECT_EQ(Image(kColMark, Row(key)), image) << key;
    // The letter is kept in the row but not displayed; the user sees the image alone.
    EXPECT_EQ(Text(kColMark, Row(key)), "") << key;
  }
  form_->FormClose();
}

}  // namespace
