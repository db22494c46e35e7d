// The card's pickers without their windows: one person's pay stub from a
// dBase month file with its marks, toggle and sum, and the person's vacation
// orders from the personnel data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/tests/ModuleFixture.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "modules/Lumev/PrikT6.h"
#include "modules/common/documents/DItg.h"
#include "modules/common/documents/Pickers.h"
#include "platform/ui/headless.h"

namespace {

using namespace lumev;
using ::testing::ElementsAre;

// Builds dBase month files below the fixture's folder and reduces rows to their marks, so that a
// test can compare a whole mark column in one assertion.
class LumevPickers : public ModuleFixture {
 protected:
  void WriteDbf(const std::string& path, const qztest::DbfFile& f) {
    // An output stream makes no folders. Without this step the open would fail and the write would
    // be lost without a word.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the table's bytes unchanged on platforms that translate line ends. The
    // stream is a temporary, so the file is flushed and closed before the caller goes on to read
    // it.
    std::ofstream(path, std::ios::binary) << f.Bytes();
  }
  // A month of the older payroll: NOM, NACH, NAME, SYM.
  qztest::DbfFile Stub(std::vector<qztest::DbfRecord> records) {
    // The order of the columns fixes the order of the values in the records below: person, code,
    // name, sum. SYM is a character column here, so a sum stands in the file as the text the test
    // gives.
    return {{{"NOM", 'C', 6}, {"NACH", 'C', 4}, {"NAME", 'C', 20}, {"SYM", 'C', 12}}, std::move(records)};
  }
  static std::vector<std::string> Marks(const std::vector<TDItgRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.Mark);
    return out;
  }
};

TEST_F(LumevPickers, ThePayStubsMarksToggleAndSum) {
  const std::string file = dir_ + "orvel/it200901.dbf";
  // The leading character of a record is dBase's deletion flag: a blank for a live record, "*" for
  // a deleted one.
  WriteDbf(file, Stub({{' ', {"7", "1", Cp("Оклад"_cp), "100.5"}},
                       {' ', {"7", "2", Cp("Премия"_cp), "20.25"}},
                       {' ', {"8", "1", Cp("Оклад"_cp), "999"}},  // another person
                       {'*', {"7", "3", Cp("Удалена"_cp), "5"}},  // deleted
                       {' ', {"7", "60", Cp("Налог"_cp), "13"}}}));
  lumev::TDItgList list;
  list.SetFileName(file);
  // Choice picks the person and ListC the codes that start out counted. Both have to be set before
  // Scan, which builds the rows and their marks from them.
  list.Choice = "7";
  list.ListC = {"1"};
  list.Scan();
  // Of the five records, person 8's and the deleted one drop out.
  ASSERT_EQ(list.Rows.size(), 3u);
  // Code 1 is in ListC and counts, code 2 is not and gets "0", and code 60 lies in the range that
  // carries no mark at all.
  EXPECT_THAT(Marks(list.Rows), ElementsAre(MarkCounted(), "0", ""));
  // Only the counted row enters the sum. The 20.25 marked "0" and the unmarked 13 stay out.
  EXPECT_EQ(DItgSum(list.Rows), "100.5");
  // The button's look follows from the mark alone: an unmarked row offers to skip, a counted one
  // to exclude, a "0" row to include.
  EXPECT_EQ(DItgToggleLook(list.Rows[2].Mark).Caption, Cp("Пропустить"_cp));
  EXPECT_EQ(DItgToggleLook(MarkCounted()).Hint, Cp("Исключить из расчета (Ins)"_cp));
  EXPECT_EQ(DItgToggleLook("0").Caption, Cp("Включить"_cp));
  int selected = 1;
  // The index is passed by reference: the toggle changes the row and then moves the selection one
  // row on, here from 1 to 2.
  DItgToggle(list.Rows, selected);  // row 2 counts now
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(DItgSum(list.Rows), "120.75");
  DItgToggle(list.Rows, selected);  // row 60: no mark, stays on the last row
  EXPECT_EQ(selected, 2);
  EXPECT_THAT(Marks(list.Rows), ElementsAre(MarkCounted(), MarkCounted(), ""));
  selected = 0;
  // The toggle works in both directions. Row 0 was counted and now drops out, which leaves 20.25
  // of the 120.75.
  DItgToggle(list.Rows, selected);
  EXPECT_EQ(DItgSum(list.Rows), "20.25");
}

// The total has as many decimals as the most precise summand: 1.10 and 2 give 3.10 with its zero
// kept, and 100 and 20 give 120 with no point. No rows give an empty text and not "0".
TEST_F(LumevPickers, TheSumKeepsTheLargerDecimalCount) {
  struct Case {
    std::vector<std::string> sums;
    std::string total;
  } cases[] = {
      {{"100.5", "20.25"}, "120.75"},
      {{"100", "20.5"}, "120.5"},
      {{"100", "20"}, "120"},
      {{"1.10", "2"}, "3.10"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::vector<TDItgRow> rows;
    // Every row is marked as counted, so only the number format is under test.
    for (const auto& s : c.sums) rows.push_back({"7", "1", "", s, MarkCounted()});
    EXPECT_EQ(DItgSum(rows), c.total) << c.total;
  }
}

TEST_F(LumevPickers, AMissingStubGivesNoRows) {
  // The script is set up before Scan because the message about the missing file comes up while
  // Scan runs.
  qztest::MsgScript messages(ui_);
  messages.Then(Cp("Отмена"_cp));  // the reader's own message
  lumev::TDItgList list;
  list.SetFileName(dir_ + "orvel/none.dbf");
  list.Choice = "7";
  list.Scan();
  EXPECT_TRUE(list.Rows.empty());
  EXPECT_EQ(DItgSum(list.Rows), "");
  EXPECT_TRUE(messages.Done());
}

// The border between "not counted" and "no mark" lies between 49 and 50. A code with a leading
// blank, " 2", is still taken as a number below it, while an empty code gets no mark.
TEST_F(LumevPickers, TheMarkOfACode) {
  const std::set<std::string> listC = {"1", "12"};
  EXPECT_EQ(DItgMark("12", listC), MarkCounted());
  EXPECT_EQ(DItgMark(" 2", listC), "0");
  EXPECT_EQ(DItgMark("49", listC), "0");
  EXPECT_EQ(DItgMark("50", listC), "");
  EXPECT_EQ(DItgMark("", listC), "");
}

// Lays out a personnel file beside the program's data folder and gives the year's settings that
// lead to it.
class LumevOrders : public ModuleFixture {
 protected:
  // Only the data folder and the year are filled in, as the path of the orders file is made from
  // these two.
  TQzHeadVarItem Clone(int year) {
    TQzHeadVarItem c;
    c.PathData = dir_ + "WinOrvel/Data/";
    c.Year = year;
    return c;
  }
  void Orders(const std::string& file, const std::vector<qztest::Fields>& records) {
    TMainUse use(SpisBook(), file, 0);
    qztest::MakeByUse(use, file, records);
  }
  // The four dates are the same in every order and are stored as YYYYMMDD, so 20080101 is expected
  // back as 01.01.2008. The number goes into both К and МН.
  static qztest::Fields Order(const std::string& fk, const std::string& number, const std::string& oo,
                              const std::string& kind) {
    return {{Cp("К"_cp), number},      {Cp("ФК"_cp), fk},         {Cp("МН"_cp), number},
            {Cp("ОО"_cp), oo},         {Cp("ДОо"_cp), kind},      {Cp("ПН"_cp), "20080101"},
            {Cp("ПК"_cp), "20081231"}, {Cp("В1"_cp), "20090112"}, {Cp("В2"_cp), "20090125"}};
  }
};

TEST_F(LumevOrders, ThePersonsOrdersAndTheirValues) {
  const TQzHeadVarItem c = Clone(2009);
  // The two steps up stay in the path as written, with their backslashes. The year is not padded:
  // 95 gives the folder "95".
  EXPECT_EQ(OrdersFile(c), dir_ + "WinOrvel/Data/..\\..\\Bestor\\Data\\2009\\Lumev.QzB");
  EXPECT_EQ(OrdersFile(Clone(95)), dir_ + "WinOrvel/Data/..\\..\\Bestor\\Data\\95\\Lumev.QzB");
  // The same place as OrdersFile names, once the two steps up from WinOrvel/Data are taken.
  const std::string file = dir_ + "Bestor/Data/2009/Lumev.QzB";
  // ФК ends in the person's number, after a backslash in one order and after a bar in another.
  // Both forms have to be found for 15, and 16 has to be left out.
  Orders(file,
         {Order("\\ \\15", "1", "1", Cp("Учебный"_cp)), Order("\\ \\16", "2", "", Cp("Учебный"_cp)),  // another person
          Order("|grp|15", "3", "", Cp("Учебный | без оплаты"_cp))});
  const auto lines = OrderLines(OrdersFile(c), "15");
  ASSERT_EQ(lines.size(), 2u);
  // An order with "1" in ОО shows the fixed text for the yearly main vacation, although its own
  // kind says otherwise. With ОО empty the order's own kind is used.
  EXPECT_EQ(lines[0].Text, Cp("1 | Ежегодный основной оплачиваемый отпуск"_cp) +
                               " | 01.01.2008 | 31.12.2008 | 12.01.2009 | 25.01.2009");
  TOrderEdits edits;
  OrderClick(lines, 1, edits);
  // the kind's own "|" leaves the dates where they belong
  EXPECT_EQ(edits,
            (TOrderEdits{Cp("Учебный | без оплаты"_cp), "3", "01.01.2008", "31.12.2008", "12.01.2009", "25.01.2009"}));
  const TOrderEdits before = edits;
  // An index of -1 stands for no selection and must leave the edits as they were.
  OrderClick(lines, -1, edits);
  EXPECT_EQ(edits, before);
}

TEST_F(LumevOrders, NoFileNoOrders) {
  // Six different letters, so that a change to any one field would show.
  TOrderEdits edits{"a", "b", "c", "d", "e", "f"};
  const auto lines = OrderLines(OrdersFile(Clone(2009)), "15");
  EXPECT_TRUE(lines.empty());
  // Index 0 is already past the end of an empty list and has to change nothing.
  OrderClick(lines, 0, edits);
  EXPECT_EQ(edits, (TOrderEdits{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(LumevOrders, TheDialogHandsOnTheClickedOrderOrKeepsThePresets) {
  namespace ui = plat::ui;
  const TQzHeadVarItem c = Clone(2009);
  Orders(dir_ + "Bestor/Data/2009/Lumev.QzB",
         {Order("\\ \\15", "1", "1", ""), Order("|grp|15", "3", "", Cp("Учебный | без оплаты"_cp))});
  const TOrderEdits preset{"kind", "n", "a", "b", "c", "d"};
  // One pass picks the second order, the other presses OK with nothing picked. A new form in each
  // pass keeps the first result out of the second.
  for (int click : {1, -1}) {
    SCOPED_TRACE(click);
    TFormPrikT6 form;
    // The form gets the address of c, so c has to outlive it.
    form.Clone = &c;
    form.Person = "15";
    form.SetEdits(preset);
    // The answer has to be in place before ShowModal, as it is what presses OK in the open window.
    ui_->Answer("FormPrikT6", [&](ui::Form& f) {
      auto* list = ui::FindIn<ui::ListBox>(f, "ListBox1");
      EXPECT_EQ(list->Count(), 2);
      if (click >= 0) list->UserSelect(click);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
    EXPECT_EQ(form.ShowModal(), ui::mrOk);
    // OK without a selection still returns mrOk, so the presets must come back whole and not as
    // blanks.
    if (click >= 0)
      EXPECT_EQ(form.Edits(), (TOrderEdits{Cp("Учебный | без оплаты"_cp), "3", "01.01.2008", "31.12.2008", "12.01.2009",
                                           "25.01.2009"}));
    else EXPECT_EQ(form.Edits(), preset);
  }
}

}  // namespace

namespace {

TEST_F(LumevPickers, ThePayStubWindowMarksTogglesAndHandsOverTheSum) {
  namespace ui = plat::ui;
  const std::string file = dir_ + "orvel/it200901.dbf";
  WriteDbf(file, Stub({{' ', {"7", "1", Cp("Оклад"_cp), "100.5"}},
                       {' ', {"7", "2", Cp("Премия"_cp), "20.25"}},
                       {' ', {"8", "1", Cp("Оклад"_cp), "999"}},
                       {' ', {"7", "60", Cp("Налог"_cp), "13"}}}));
  lumev::TFormDItg form;
  ui_->Answer("FormDItg", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), Cp("Корешок"_cp));
    auto* sum = ui::FindControl(f, "EditSum");
    auto* toggle = ui::FindControl(f, "BitBtnToggle");
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    // A failed ASSERT leaves only this lambda, not the test. It guards the steps below, which rely
    // on three rows.
    ASSERT_EQ(list->Count(), 3);
    // A copy taken before any toggle, whereas the sum and the captions below are read from the
    // live controls.
    const auto rows = form.ItgView()->Rows();
    EXPECT_THAT(Marks(rows), ElementsAre(MarkCounted(), "0", ""));
    EXPECT_EQ(sum->Text(), "100.5");
    EXPECT_EQ(list->ItemIndex(), 0);  // the person's first row
    EXPECT_EQ(toggle->Caption(), Cp("Исключить"_cp));
    form.View->IndexSelect(1);
    // The selection was moved from code, so the buttons are brought up to date by hand before the
    // caption is checked.
    form.ButtonsUpdate(0);
    EXPECT_EQ(toggle->Caption(), Cp("Включить"_cp));
    ui::Click(toggle);  // row 2 counts; on to row 60
    EXPECT_EQ(sum->Text(), "120.75");
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(toggle->Caption(), Cp("Пропустить"_cp));
    ui::Press(list, ui::key::Insert);  // no mark: stays, sum unchanged
    EXPECT_EQ(sum->Text(), "120.75");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  // Execute returns true after OK. The total, 100.5 + 20.25, is then read from the closed window's
  // own edit.
  EXPECT_TRUE(form.Execute(file, "7", {"1"}));
  EXPECT_EQ(form.EditSum->Text(), "120.75");
}

}  // namespace
