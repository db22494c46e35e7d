// The code-book window in the test process: which commands are enabled when,
// hiding and showing a code, adding and editing through a card, the delete
// behind its switch and the usage check, the type warning and the rate check,
// and the printed list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "library/tests/print_readback.h"
#include "modules/Tessar/MainPrint.h"
#include "modules/Tessar/tests/tessar_window.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

using qztest::Code;
using qztest::P;
namespace key = plat::ui::key;

// The base's members book_, clone_, build_ and ui_ carry the state of a test. A test writes the
// book file first, then drives the form inside the callback given to Show and ends that callback
// with a click on BitBtnCancel; stored values are read back by code with FieldOfCode.
class CodeWindow : public qztest::CodeBookWindow {
 protected:
  // Searches the rows as listed at the moment, so a hidden code gives -1 until hidden codes are
  // shown. The tests pass the result straight to Select; look the index up again after the list
  // changes, because showing or hiding a code can move the other rows.
  static int IndexOf(tessar::TFormMain& f, const std::string& code) {
    for (int i = 0; i < List(f)->Count(); ++i)
      if (CodeAt(f, i) == code) return i;
    return -1;
  }
  // "OK Add Edit ..." of the commands enabled: menu item, panel button and
  // tool button must agree.
  static std::string Enabled(tessar::TFormMain& f) {
    struct Row {
      const char* name;
      ui::MenuItem* item;
      ui::Control* button;
      ui::Control* tool;
    } rows[] = {{"OK", f.MenuFileOK, f.BitBtnOK, f.ToolButtonOK},
                {"Cancel", f.MenuFileCancel, f.BitBtnCancel, f.ToolButtonCancel},
                {"Add", f.MenuEditAdd, f.BitBtnAdd, f.ToolButtonAdd},
                {"Edit", f.MenuEditEdit, f.BitBtnEdit, f.ToolButtonEdit},
                {"Del", f.MenuEditDel, f.BitBtnDel, f.ToolButtonDel},
                {"Unlock", f.MenuEditUnlock, f.BitBtnUnlock, f.ToolButtonUnlock},
                {"Hide", f.MenuEditHide, f.BitBtnHide, nullptr},
                {"Print", f.MenuServicePrn, nullptr, f.ToolButtonServicePrn}};
    std::string out;
    for (const Row& r : rows) {
      for (ui::Control* c : {r.button, r.tool})
        if (c) {
          EXPECT_EQ(c->Enabled(), r.item->Enabled()) << r.name;
        }
      if (r.item->Enabled()) out += std::string(out.empty() ? "" : " ") + r.name;
    }
    return out;
  }
};

TEST_F(CodeWindow, CommandsFollowTheModeTheRowAndTheDeleteSwitch) {
  // Code 102 carries ЪЫ=1, the mark of a hidden code, so the list starts with 101 alone and 102
  // appears only once CheckBoxShowAll is on.
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a"), Code("2", "102", "b", {P("ЪЫ"_cp, "1")})});
  // With row 101 and the delete switch on, clone 1 lacks the Unlock that clone 0 has, and choose
  // mode drops Add, Edit, Del, Unlock and Hide, leaving OK Cancel Print. The words in enabled must
  // stand in the order of the rows in Enabled().
  struct Case {
    const char* name;
    bool choose;
    std::int32_t clone;
    const char* row;  // the code selected, none when empty
    bool showHidden, deleteSwitch;
    std::string enabled;
    std::string_view hide;  // the hide button's caption
  } cases[] = {
      {"no row", false, 0, "", false, false, "Cancel Add Print", "Скр&ывать"_cp},
      {"a row", false, 0, "101", false, false, "Cancel Add Edit Unlock Hide Print", "Скр&ывать"_cp},
      {"deleting allowed", false, 0, "101", false, true, "Cancel Add Edit Del Unlock Hide Print", "Скр&ывать"_cp},
      {"a hidden row", false, 0, "102", true, false, "Cancel Add Edit Unlock Hide Print", "Показ&ывать"_cp},
      {"a second clone", false, 1, "101", false, true, "Cancel Add Edit Del Hide Print", "Скр&ывать"_cp},
      {"choosing", true, 0, "101", false, true, "OK Cancel Print", "Скр&ывать"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenClone(2017, 3, c.clone);
    Show(
        [&](tessar::TFormMain& f) {
          EXPECT_FALSE(f.MenuServiceDeleteEnable->Checked());  // off each time the window opens
          // Hidden codes must be shown before the row is selected: 102 is not in the list
          // otherwise and IndexOf would give -1.
          if (c.showHidden) ui::Click(f.CheckBoxShowAll);
          if (c.deleteSwitch) ui::ClickMenu(f.MenuServiceDeleteEnable);
          EXPECT_EQ(f.MenuServiceDeleteEnable->Checked(), c.deleteSwitch);
          if (*c.row) Select(f, IndexOf(f, c.row));
          EXPECT_EQ(Enabled(f), c.enabled);
          EXPECT_EQ(f.BitBtnHide->Caption(), c.hide);
          EXPECT_EQ(f.MenuEditHide->Caption(), S(c.hide) + S(" карточку"_cp));
          std::string hint = S(c.hide) + S(" карточку"_cp);
          // The hint is the menu text without its accelerator mark: "Скр&ывать карточку" becomes
          // "Скрывать карточку". A caption in the table needs an ampersand, since erase throws
          // when find returns npos.
          hint.erase(hint.find('&'), 1);
          EXPECT_EQ(f.BitBtnHide->Hint(), hint);
          // Enter chooses and Space edits while they are enabled and the list has the focus
          EXPECT_EQ(f.MenuFileOK->GetShortCut(), f.MenuFileOK->Enabled() ? ui::MakeShortCut(key::Return) : 0);
          EXPECT_EQ(f.MenuEditEdit->GetShortCut(), f.MenuEditEdit->Enabled() ? ui::MakeShortCut(key::Space) : 0);
          ui::Click(f.BitBtnCancel);
        },
        c.choose);
  }
}

TEST_F(CodeWindow, HidingTheLastRowSelectsTheOneBefore) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a"), Code("2", "102", "b"), Code("3", "103", "c")});
  Show([&](tessar::TFormMain& f) {
    Select(f, 2);
    ui::Click(f.BitBtnHide);
    // Checked while the window is still open: hiding stores ЪЫ=1 at once, not when the window
    // closes. Row 2 was the last of three, so the selection falls back to row 1, which is 102.
    EXPECT_EQ(FieldOfCode("103", "ЪЫ"_cp), "1");
    EXPECT_EQ(List(f)->Count(), 2);
    EXPECT_EQ(List(f)->ItemIndex(), 1);
    EXPECT_EQ(CodeAt(f, 1), "102");
    // a row in the middle: the next one
    Select(f, 0);
    // 103 is hidden already, so the list holds 101 and 102. Hiding row 0 leaves 102, the old row
    // 1, which is now row 0; hence the check by code and not by index.
    ui::ClickMenu(f.MenuEditHide);
    EXPECT_EQ(List(f)->Count(), 1);
    EXPECT_EQ(CodeAt(f, List(f)->ItemIndex()), "102");
    // shown again: the field goes, and the last row stays selected while hidden codes are shown
    ui::Click(f.CheckBoxShowAll);
    Select(f, IndexOf(f, "103"));
    EXPECT_EQ(f.BitBtnHide->Caption(), S("Показ&ывать"_cp));
    ui::Click(f.BitBtnHide);
    // FieldOfCode gives "-" for a field that is not there: showing a code again removes ЪЫ and
    // does not store a zero.
    EXPECT_EQ(FieldOfCode("103", "ЪЫ"_cp), "-");
    EXPECT_EQ(CodeAt(f, List(f)->ItemIndex()), "103");
    EXPECT_EQ(f.BitBtnHide->Caption(), S("Скр&ывать"_cp));
    ui::Click(f.BitBtnCancel);
  });
}

TEST_F(CodeWindow, AddingSwitchesHiddenCodesOnAndTheCardWritesTheRecord) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a"), Code("2", "102", "b", {P("ЪЫ"_cp, "1")})});
  // Both answers are set up under the same form name before the window runs, because each card
  // opens inside a click. They stand in the order of the clicks, Add then Edit; swapped, the
  // caption and code checks would meet the wrong card.
  ui_->Answer("FormMainCard", [](ui::Form& card) {
    EXPECT_EQ(card.Caption(), S("Добавление начисления"_cp));
    static_cast<qztest::TestCard&>(card).Code->SetText("105");
    static_cast<qztest::TestCard&>(card).Name->SetText(S("Премия"_cp));
    ui::Click(ui::FindControl(card, "BitBtnOK"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& card) {
    EXPECT_EQ(static_cast<qztest::TestCard&>(card).Code->Text(), "101");
    EXPECT_EQ(static_cast<qztest::TestCard&>(card).CloneNo, 0);
    static_cast<qztest::TestCard&>(card).Name->SetText(S("Оклад"_cp));
    ui::Click(ui::FindControl(card, "BitBtnOK"));
  });
  Show([&](tessar::TFormMain& f) {
    EXPECT_EQ(List(f)->Count(), 1);
    ui::Click(f.BitBtnAdd);
    EXPECT_TRUE(f.View->ShowHidden);
    EXPECT_TRUE(f.CheckBoxShowAll->Checked());
    EXPECT_EQ(List(f)->Count(), 3);
    // Keys 1 and 2 are taken by the book above, while "0" is still free as a single character.
    EXPECT_EQ(f.Model.CurrentKey, "0");  // the shortest free key
    EXPECT_EQ(CodeAt(f, List(f)->ItemIndex()), "105");
    Select(f, IndexOf(f, "101"));
    ui::Click(f.BitBtnEdit);
    ui::Click(f.BitBtnCancel);
  });
  EXPECT_EQ(FieldOfCode("105", "НАЗ"_cp), S("Премия"_cp));
  EXPECT_EQ(FieldOfCode("101", "НАЗ"_cp), S("Оклад"_cp));
}

TEST_F(CodeWindow, DeleteAsksTheMonthFilesFirst) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a"), Code("2", "102", "b")});
  qztest::WriteMonthFile(qztest::MonthFile(root_, 2017, "Soval", 2), qztest::kTotalsDictionary,
                         {{P("КОД"_cp, "5"), P("НАЧ"_cp, "101")}});
  std::string refused, asked;
  // The two messages are answered in the order they come up: the refusal for 101 with "Отмена",
  // then the question for 102 with "Да". The deletions below must keep that order.
  Message(S("Отмена"_cp), &refused);
  Message(S("Да"_cp), &asked);
  Show([&](tessar::TFormMain& f) {
    ui::ClickMenu(f.MenuServiceDeleteEnable);
    Select(f, 0);
    ui::Click(f.BitBtnDel);  // used in February's totals
    EXPECT_EQ(List(f)->Count(), 2);
    Select(f, 1);
    ui::Press(List(f), key::Delete);  // the menu's shortcut; 102 is used nowhere
    EXPECT_EQ(List(f)->Count(), 1);
    ui::Click(f.BitBtnCancel);
  });
  // The text collected is the title, a bar, then the message with \r as its line break. The
  // refusal names the place where the code was found, so the stem and the month of the file
  // written above decide its last line.
  EXPECT_EQ(refused, S("Внимание|\rУдаление невозможно!\rДанный код используется!\r\rИтоги: Февраль 2017 года.\r"_cp));
  EXPECT_EQ(asked, S("Внимание|\rПроизводить удаление начисления\r(102 b/)?\r"_cp));
  EXPECT_EQ(FieldOfCode("101", "НАЗ"_cp), "a");
  EXPECT_EQ(FieldOfCode("102", "НАЗ"_cp), "-");
}

TEST_F(CodeWindow, TypeWarningAndRateCheck) {
  // 682 is an НДФЛ deduction at 13 and covers the accrual 101, but the 13d of 102 has no
  // deduction, which the check reports. 640 is a deduction without Тип, which brings on the type
  // warning.
  qztest::WriteCodeBook(book_, true,
                        {Code("1", "101", "a", {P("НДФЛ"_cp, "13")}), Code("2", "102", "b", {P("НДФЛ"_cp, "13d")}),
                         Code("7", "682", "c", {P("НДФЛ"_cp, "13"), P("Тип"_cp, "1"), P("Тип1"_cp, "1")}),
                         Code("6", "640", "d")});
  const std::string warning = S("Внимание!|\rВ справочнике обнаружены НЕДОЧЕТЫ!\r\rПроверьте ТИП удержаний!\r"_cp
                                "Не должно быть строк с СЕРЫМ фоном!\r"_cp);
  const std::string check = S(
      "Внимание!|\rНет соответствующих \"Удержаний\"\rдля следующих ставок НДФЛ:\r\r13% (дивиденды).\r"_cp);
  std::vector<std::string> said;
  Messages(S("Продолжить"_cp), said);
  Show([&](tessar::TFormMain& f) {
    EXPECT_EQ(said, std::vector<std::string>{warning});  // at the first activation
    said.clear();
    // the check warns first; each message closed activates the window again,
    // which refills and warns (but not again for its own warning)
    ui::Click(f.BitBtnCheck);
    // Four messages from one click: the check's own type warning, the warning from the activation
    // after it is closed, the missing rate, and the warning from the activation after that.
    EXPECT_EQ(said, (std::vector<std::string>{warning, warning, check, warning}));
    said.clear();
    ui::Click(f.CheckBoxShowAll);
    EXPECT_EQ(said, (std::vector<std::string>{warning, warning}));
    ui::Click(f.BitBtnCancel);
  });
}

TEST_F(CodeWindow, PrintWritesTheListAsShownAndHandsItToTheViewer) {
  // 640 stands first in the file and 101 after it, so file order and order by code differ. The
  // name of 101 has braces and backslashes to exercise the RTF escaping, and 102 is hidden to show
  // that it is left out.
  qztest::WriteCodeBook(
      book_, true,
      {Code("6", "640", S("Профсоюзные взносы"_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "0")}),
       Code("1", "101", S("Оклад {база} \\2017\\"_cp),
            {P("НУД"_cp, "2000"), P("НУС"_cp, "126"), P("НУУ"_cp, "1400"), P("НУПФ"_cp, "01"), P("НДФЛ"_cp, "13d")}),
       Code("2", "102", "b", {P("ЪЫ"_cp, "1")})});
  // The viewer is a shell script that writes its first argument, the document's path, to shown.txt
  // in its own folder. Without the execute permission set next it could not be started.
  root_.Write("viewer", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/shown.txt\"\n");
  std::filesystem::permissions(root_ / "viewer", std::filesystem::perms::owner_all);
  clone_.PrnApp = plat::Utf8ToCp1251(root_ / "viewer");
  std::filesystem::create_directories(root_ / "WinOrvel/Rtf");
  Show([&](tessar::TFormMain& f) {
    // the list in file order: its first row a deduction
    f.View->HeaderTop->UserSectionClick(tessar::BuildColumn(f.Build, tessar::TColumnValue::Field, tessar::kKod));
    ASSERT_EQ(CodeAt(f, 0), "640");
    ui::Click(f.ToolButtonServicePrn);
    ui::Click(f.BitBtnCancel);
  });
  const std::string rtf = root_.Read("WinOrvel/Rtf/Tessar17.rtf");
  const std::string u = S("Удержания"_cp), n = S("Начисления"_cp);
  ASSERT_NE(rtf.find(u), std::string::npos);
  EXPECT_LT(rtf.find(u), rtf.find(n + "\\cell"));  // the group of the first row comes first
  EXPECT_NE(rtf.find(S("Начисления / Удержания: 2017 год.\\par }"_cp)), std::string::npos);
  EXPECT_NE(rtf.find(S("Оклад \\{база\\} \\\\2017\\\\\\cell "_cp)), std::string::npos);
  // Eight cells in all: code, name, then six values. The rate 13d is printed as 13, and 01//// is
  // НУПФ followed by four empty fund places.
  EXPECT_NE(rtf.find("101\\cell " + S("Оклад \\{база\\} \\\\2017\\\\"_cp) +
                     "\\cell 13\\cell 2000\\cell 126\\cell "
                     "1400\\cell +/\\cell 01////\\cell }"),
            std::string::npos);
  EXPECT_NE(rtf.find("640\\cell " + S("Профсоюзные взносы"_cp) + "\\cell \\cell \\cell \\cell \\cell \\cell \\cell }"),
            std::string::npos);
  EXPECT_EQ(rtf.find("102\\cell"), std::string::npos);  // hidden codes only when shown
  // the viewer got the document
  const std::string shown = (root_ / "WinOrvel/Rtf/Tessar17.rtf") + "\n";
  // The script runs as a process of its own and may finish after the window has closed, so the
  // expected text is handed to WrittenUntil and not compared with a single read. The newline comes
  // from echo.
  EXPECT_EQ(qztest::WrittenUntil(root_ / "shown.txt", shown), shown);
}

TEST_F(CodeWindow, PrintIntoAFolderThatIsNotThereSaysSo) {
  qztest::WriteCodeBook(book_, true, {Code("1", "101", "a")});
  clone_.PrnPath = plat::Utf8ToCp1251(root_.path()) + "\\no_such_folder_for_the_printed_lists\\";
  clone_.PrnApp = "/bin/true";
  std::string said;
  Message(S("Отмена"_cp), &said);
  Show([&](tessar::TFormMain& f) {
    ui::ClickMenu(f.MenuServicePrn);
    ui::Click(f.BitBtnCancel);
  });
  const std::string name = clone_.PrnPath + "Tessar17.rtf";
  EXPECT_EQ(said, S("Внимание!|\rОшибка создания файла:\r"_cp) + TextWrap(name, 40, "\\_", "\r") + "\r");
  // Two \r come from the fixed text, one from the wrap and one from the end: 2 + 1 + 1 = 4. This
  // needs a path longer than 40 characters that still fits on two lines.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\r'), 4) << said;  // the name on two lines
}

TEST(ListRtf, TableOfEightColumnsUnderTheTitle) {
  const std::string rtf = tessar::ListRtf(
      {{"640", "x", "", "", "", "", "", ""}, {"101", "y", "13", "2000", "", "", "+/", ""}}, 2017);
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_NE(rtf.find("\\deff1"), std::string::npos);
  EXPECT_NE(rtf.find("\\deflang1049"), std::string::npos);
  // Sizes are in twips, 567 to the centimetre: an A4 page with 2 cm at the sides and 1 cm above
  // and below. The text width is 11907 - 2 * 1134 = 9639.
  EXPECT_NE(rtf.find("\\paperw11907\\paperh16840\\margl1134\\margr1134\\margt567\\margb567"), std::string::npos);
  EXPECT_TRUE(rtf.ends_with("}\r\n"));
  std::string cells;
  // cellx is a right edge, not a width: after the first column each edge is the one before plus
  // the column's own width, 567 + 2835 = 3402, 3402 + 567 = 3969, up to 9640. Changing one width
  // therefore moves the edges to its right as well.
  for (const char* c : {"\\clwWidth595\\cellx567", "\\clwWidth2835\\cellx3402", "\\clwWidth567\\cellx3969",
                        "\\clwWidth709\\cellx4678", "\\clwWidth709\\cellx5387", "\\clwWidth1134\\cellx6521",
                        "\\clwWidth709\\cellx7230", "\\clwWidth2410\\cellx9640"})
    EXPECT_NE(rtf.find(c), std::string::npos) << c;
  // every row has its definition: the two header rows, two group rows, two codes
  std::size_t rows = 0;
  for (std::size_t p = rtf.find("\\trowd"); p != std::string::npos; p = rtf.find("\\trowd", p + 1)) ++rows;
  EXPECT_EQ(rows, 6u);
  EXPECT_NE(rtf.find("1\\cell 2\\cell 3\\cell 4\\cell 5\\cell 6\\cell 7\\cell 8\\cell }"), std::string::npos);
  EXPECT_NE(rtf.find(S("Внебюджетные фонды (льготы)\\cell }"_cp)), std::string::npos);
  EXPECT_LT(rtf.find(S("Удержания"_cp)), rtf.find(S("Начисления\\cell"_cp)));
}

// The window's older ways as the builds' settings: the 2010 and 2008 builds
// hint their edit and result panels, the 2008 one has no quick search and
// keeps its size.
TEST_F(CodeWindow, OlderWindowsPanelHintsQuickSearchAndSize) {
  struct Case {
    const tessar::TTessarBuild& build;
    std::string editHint, resultHint;
    bool search;
  } cases[] = {
      {tessar::TessarBuild16(), "", "", true},
      {tessar::TessarBuild12(), "", "", true},
      {tessar::TessarBuild10(), S("Кнопки правки карточек"_cp), S("Кнопки завершения"_cp), true},
      {tessar::TessarBuild08(), S("Кнопки правки карточек"_cp), S("Кнопки завершения"_cp), false},
  };
  qztest::WriteCodeBook(book_, true, qztest::Book2017(false));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build.Module.Name);
    build_ = &c.build;
    OpenClone(2017, 3, 0);
    Show([&](tessar::TFormMain& f) {
      EXPECT_EQ(f.PanelEdit->Hint(), c.editHint);
      EXPECT_EQ(f.PanelResult->Hint(), c.resultHint);
      EXPECT_EQ(f.View->SearchEnableCount > 0, c.search);
      EXPECT_EQ(f.View->SearchColumn != nullptr, c.search);
      if (ui::Scr().Height() > 600 && ui::Scr().Width() > 800) {
        // On a screen of 800 by 600 or less the width is not checked. On a larger one the three
        // builds with quick search open 800 wide, and the one without must have some other width,
        // so one flag serves both checks.
        EXPECT_EQ(f.Width() == 800, c.search);
      }
      ui::Click(f.BitBtnCancel);
    });
  }
}

// The 2010 and 2008 builds add through the list only: hidden codes stay as
// they were shown.
TEST_F(CodeWindow, OlderWindowsAddWithoutShowingHiddenCodes) {
  for (const tessar::TTessarBuild* build : {&tessar::TessarBuild10(), &tessar::TessarBuild08()}) {
    SCOPED_TRACE(build->Module.Name);
    build_ = build;
    OpenClone(2015, 3, 0);
    // book_ is pointed at the 2015 book, so that the write here and FieldOfCode below work on the
    // year the window opens. The year is 2015 because these builds do not edit books from 2016 on.
    book_ = qztest::CodeBookFile(root_, 2015);
    qztest::WriteCodeBook(book_, false, {Code("1", "101", "a")});
    ui_->Answer("FormMainCard", [](ui::Form& card) {
      static_cast<qztest::TestCard&>(card).Code->SetText("105");
      static_cast<qztest::TestCard&>(card).Name->SetText("b");
      ui::Click(ui::FindControl(card, "BitBtnOK"));
    });
    Show([&](tessar::TFormMain& f) {
      ui::Click(f.BitBtnAdd);
      EXPECT_FALSE(f.View->ShowHidden);
      EXPECT_FALSE(f.CheckBoxShowAll->Checked());
      EXPECT_EQ(List(f)->Count(), 2);
      ui::Click(f.BitBtnCancel);
    });
    EXPECT_EQ(FieldOfCode("105", "НАЗ"_cp), "b");
  }
}

}  // namespace

namespace {

// The older builds serve the books of every year but edit only those before
// 2016; the 2012 one hides, in choose mode too, the 2010 and 2008 ones have
// no hiding, showing or printing and list the four older funds, or none.
TEST_F(CodeWindow, TheOlderBuildsEditOnlyTheBooksBefore2016) {
  struct Case {
    const tessar::TTessarBuild& build;
    std::string caption;
    bool hides;
    std::string funds;  // the fund cell of the first row; "-": no such column
  } cases[] = {
      {tessar::TessarBuild12(), S("Начисления (Модуль 2012) (Версия 2016.11.24)"_cp), true, "-"},
      {tessar::TessarBuild10(), S("Начисления (Модуль 2010) (Версия 2016.11.24)"_cp), false, "///"},
      {tessar::TessarBuild08(), S("Начисления (Модуль 2008) (Версия 2016.11.24)"_cp), false, "-"},
  };
  for (const Case& c : cases) {
    build_ = &c.build;
    // The years lie on either side of the 2016 limit and both books get the same records, so a
    // difference in the enabled commands comes from the year alone.
    for (int year : {2015, 2017}) {
      SCOPED_TRACE(c.caption + " " + std::to_string(year));
      OpenClone(year, 3, 0);
      book_ = qztest::CodeBookFile(root_, year);
      qztest::WriteCodeBook(book_, false, qztest::Book2015());
      const std::vector<qztest::Fields> before = qztest::BookRecords(book_);
      // Both modes run on the same file without rewriting it, so a change to a code made in either
      // would show in the comparison after the loop.
      for (bool choose : {false, true}) {
        Show(
            [&](tessar::TFormMain& f) {
              Select(f, 0);
              EXPECT_EQ(f.BitBtnAdd->Enabled(), year < 2016 && !choose);
              EXPECT_EQ(f.BitBtnEdit->Enabled(), year < 2016 && !choose);
              EXPECT_EQ(f.BitBtnHide->Visible(), c.hides);
              EXPECT_EQ(f.BitBtnHide->Enabled(), c.hides);
              EXPECT_EQ(f.CheckBoxShowAll->Visible(), c.hides);
              EXPECT_FALSE(f.BitBtnCheck->Visible());
              EXPECT_EQ(f.Caption(), c.caption);
              if (c.funds != "-") {
                EXPECT_EQ(f.View->Cell(tessar::TColumnValue::FundsFour, f.View->RowOfIndex(0)), c.funds);
              }
              ui::Click(f.BitBtnCancel);
            },
            choose);
      }
      // opened and closed: the codes as they were; the header keeps the completion fields
      const std::vector<qztest::Fields> after = qztest::BookRecords(book_);
      // Record 0 is the header, which may gain fields on opening, so it is left out here and
      // checked by itself below.
      EXPECT_EQ(std::vector(after.begin() + 1, after.end()), std::vector(before.begin() + 1, before.end()));
      EXPECT_NE(std::find(after[0].begin(), after[0].end(), P("+20161227!", "1")), after[0].end());
    }
  }
}

}  // namespace
