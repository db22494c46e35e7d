// The card's small dialogs and its calculation sheet under the headless
// driver: the care parts and the care window (a typed total taken, cancel
// keeping the fund's sum), the application item texts by code with the
// children list, and the sheet written into the data folder, replaced, read
// back by LibreOffice, refused with its message and handed to the viewer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "modules/Brenik16a/Blank.h"
#include "modules/Brenik16a/Care.h"
#include "modules/Brenik16a/SheetPrint.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;

// Nothing is added to BrenikFixture here. The separate name only groups the care tests.
class CareDays : public BrenikFixture {};

TEST_F(CareDays, ThePartsOfTheFundsDays) {
  // In-patient days are paid first, then at most ten of the remaining fund days at the case's
  // percent, and days beyond those at 50%. Second row: 25 fund days less 5 in-patient leave 20.
  // The sums are 5 x 600 = 3000.00, 10 x 600 = 6000.00 and 10 x 500 = 5000.00, together 14000.00.
  // With no days over ten, Edit50P is empty while its label still shows 0.00. With no days left at
  // all, Edit10d is "0" and not empty.
  struct Case {
    int fund, inPatient;
    const char *percent, *daily;
    brenik16::TCareParts want;
  } cases[] = {
      {15, 5, "60", "1000.00", {"10", "", "3000.00", "6000.00", "0.00", "9000.00"}},
      {25, 5, "60", "1000.00", {"10", "10", "3000.00", "6000.00", "5000.00", "14000.00"}},
      {8, 0, "100", "333.33", {"8", "", "0.00", "2666.64", "0.00", "2666.64"}},
      {5, 5, "80", "100", {"0", "", "400.00", "0.00", "0.00", "400.00"}},
  };
  for (const Case& c : cases) {
    brenik16::TCareParts p;
    // The percent goes in as text and the daily sum as a number. A refused case stops the test
    // here, since its parts would mean nothing to the comparisons below.
    ASSERT_TRUE(brenik16::CareParts(c.percent, TextToNum(c.daily), c.fund, c.inPatient, p)) << c.fund;
    EXPECT_EQ(p.Edit10d, c.want.Edit10d) << c.fund;
    EXPECT_EQ(p.Edit50P, c.want.Edit50P) << c.fund;
    EXPECT_EQ(p.LabelSt, c.want.LabelSt) << c.fund;
    EXPECT_EQ(p.Label10Dn, c.want.Label10Dn) << c.fund;
    EXPECT_EQ(p.Label50P, c.want.Label50P) << c.fund;
    EXPECT_EQ(p.EditIt, c.want.EditIt) << c.fund;
  }
  // Told() hands over the messages gathered so far and empties the list, so each check covers only
  // what was said since the last one.
  EXPECT_TRUE(Told().empty());
}

TEST_F(CareDays, MoreInPatientDaysThanTheSheetsShowNoWindow) {
  // 12 in-patient days stand against 10 days of the fund, so no split is possible.
  const brenik16::TCareCase care{"60", "01.03.2016", "12.03.2016", 12, "10", "1000", "x"};
  std::string total = "kept";
  // No answer is prepared for the window because the refusal has to come before it opens. The
  // total passed by reference must be left alone.
  EXPECT_FALSE(brenik16::CareDialogRun(care, total));
  EXPECT_EQ(total, "kept");
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        Said("Внимание"_cp, "\rКол-во дней в стационаре больше!\rчем сам больничный"_cp)}));
}

TEST_F(CareDays, TheWindowShowsTheCaseAndTakesATypedTotal) {
  // 15 fund days with 5 in-patient ones at 1000.00 and 60% repeat the first row of the parts
  // table, so the window's figures can be compared with it. The last field becomes the window's
  // caption.
  const brenik16::TCareCase care{
      "60", "01.03.2016", "05.03.2016", 5, "15", "1000.00", S("Расчет по уходу за членом семьи "_cp)};
  // The answer has to be given before CareDialogRun: the window opens and closes inside that call,
  // and the lambda acts as the user while it is open.
  ui_->Answer("FormBrenikUhd", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Расчет по уходу за членом семьи "_cp));
    EXPECT_EQ(f.ClientWidth(), 588);
    EXPECT_EQ(f.ClientHeight(), 214);
    auto text = [&](const char* name) { return ui::FindControl(f, name)->Text(); };
    EXPECT_EQ(text("EditDateB"), "15");
    EXPECT_EQ(text("EditBolS"), "01.03.2016");
    EXPECT_EQ(text("EditBolF"), "05.03.2016");
    EXPECT_EQ(text("EditDateStc"), "5");
    EXPECT_EQ(text("Edit10d"), "10");
    EXPECT_EQ(text("Edit50P"), "");
    EXPECT_EQ(ui::FindControl(f, "LabelSt")->Caption(), "3000.00");
    EXPECT_EQ(ui::FindControl(f, "Label10Dn")->Caption(), "6000.00");
    EXPECT_EQ(ui::FindControl(f, "Label50P")->Caption(), "0.00");
    EXPECT_EQ(text("EditIt"), "9000.00");
    // The day count is worked out and cannot be typed over. Of the figures here the test edits
    // only the total, EditIt.
    EXPECT_TRUE(static_cast<ui::Edit*>(ui::FindControl(f, "Edit10d"))->ReadOnly());
    // 8888.88 cannot come out of the parts (3000 + 6000), so finding it in the result proves that
    // the text of the edit is returned and not a sum worked out again.
    ui::FindControl(f, "EditIt")->SetText("8888.88");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string total;
  EXPECT_TRUE(brenik16::CareDialogRun(care, total));
  EXPECT_EQ(total, "8888.88");

  // cancelled: the card's hook answers false, the fund's sum stays
  ui_->Answer("FormBrenikUhd", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  // The marker is put back because the first run has overwritten it. Without that, a cancelled
  // window that wrote the total could go unnoticed.
  total = "kept";
  EXPECT_FALSE(brenik16::CareDialogRun(care, total));
  EXPECT_EQ(total, "kept");
}

// The card's care hook given the real window: the fund's sum becomes the
// window's total; with more in-patient days than the sheet's it stays.
TEST_F(CareDays, TheCardsHookRunsTheWindow) {
  brenik16::TBenefitModel& m = Model();
  Person(m, "01.03.2016", "20.03.2016", 1, "60");
  // 730000 earned over 730 days gives the 1000.00 a day, which at 60% pays 600.00.
  m.Set(m.EditT1, "730");
  m.Set(m.Edit1, "730000");  // 1000.00 a day
  m.Set(m.EditD_Fss, "15");
  // Both ends count: 2 to 6 March are 5 in-patient days. Of the fund's 15 days 10 remain, so the
  // window totals 5 x 600 + 10 x 600 = 9000.00.
  m.Set(m.EditHsp1, "02.03.2016");
  m.Set(m.EditHsp2, "06.03.2016");
  // The model reaches the window only through this function member, so it has to be set before the
  // button is pressed.
  m.CareDialog = brenik16::CareDialogRun;
  ui_->Answer("FormBrenikUhd", [](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditIt")->Text(), "9000.00");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  m.ButtonITGClick();
  EXPECT_EQ(m.EditSym_Fss, "9000.00");
  EXPECT_TRUE(Told().empty());

  // Four fund days are fewer than the five in-patient ones, so the hook refuses with its message
  // before any window opens, and no second answer is prepared. The 9000.00 of the first press must
  // survive.
  m.Set(m.EditD_Fss, "4");
  m.ButtonITGClick();
  EXPECT_EQ(m.EditSym_Fss, "9000.00");
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        Said("Внимание"_cp, "\rКол-во дней в стационаре больше!\rчем сам больничный"_cp)}));
}

// ---- The application items ----

class BlankItems : public BrenikFixture {
 protected:
  // Builds an item as the window would hold it just before OK. The period and the date are fixed,
  // so expected texts can quote them, and a combo of -1 stands for nothing chosen.
  static brenik16::TBlankModel Filled(int code, std::initializer_list<std::pair<int, const char*>> edits,
                                      int combo = -1) {
    brenik16::TBlankModel m = brenik16::BlankSetup(code, "01.03.2016 31.03.2016", "02.02.2016");
    // Pair is used from 1, matching Edit1, Edit2 and so on in the window. Only the listed entries
    // are overwritten, so texts filled in by BlankSetup stay, such as the first one of code 321.
    for (const auto& [n, text] : edits) m.Pair[std::size_t(n)].Text = text;
    m.ComboIndex = combo;
    return m;
  }
};

TEST_F(BlankItems, EveryCodesText) {
  // Codes differ in how they join their edits. 316 puts the chosen index plus one before the
  // bracket, so index 2 gives "3(Doc AB 1)", and gives dashes when nothing is chosen. 317 adds the
  // period in brackets, 320 the date. 321 joins with semicolons and adds its fifth text only when
  // filled. For 31 a filled fourth edit replaces the two dates. An empty 319 still leaves its two
  // separating blanks.
  struct Case {
    brenik16::TBlankModel model;
    std::string want;
  } cases[] = {
      {Filled(316, {{1, " Doc "}, {2, "AB 1"}}), "-----"},
      {Filled(316, {{1, " Doc "}, {2, "AB 1"}}, 2), "3(Doc AB 1)"},
      {Filled(317, {{1, "12"}, {2, "01.03.2016"}}), "12 01.03.2016 (01.03.2016 31.03.2016)"},
      {Filled(320, {{1, "5"}, {2, "03.03.2016"}}), "5 03.03.2016 (02.02.2016)"},
      {Filled(321, {{3, "I-AB 123"}, {4, "Cert"}}),
       S("Заявление о назначении пособия;Свидетельство о рождении I-AB 123;Cert"_cp)},
      {Filled(321, {{3, "I-AB 123"}, {4, "Cert"}, {5, " Work "}}),
       S("Заявление о назначении пособия;Свидетельство о рождении I-AB 123;Cert;Work"_cp)},
      {Filled(31, {{1, "01.01.2016"}, {2, "30.04.2016"}}), "01.01.2016,30.04.2016"},
      {Filled(31, {{1, "01.01.2016"}, {2, "30.04.2016"}, {4, "10.01.2016"}}), "10.01.2016"},
      {Filled(319, {}), "  "},
  };
  // The loop variable is not const because the press writes Accepted and Result into the model
  // itself.
  for (Case& c : cases) {
    c.model.BitBtnOKClick();
    // Acceptance does not depend on the item being filled: the unchosen 316 and the empty 319 are
    // accepted too.
    EXPECT_TRUE(c.model.Accepted) << c.model.Code;
    EXPECT_EQ(c.model.Result, c.want) << c.model.Code;
  }
  EXPECT_TRUE(Told().empty());
}

TEST_F(BlankItems, TheSetUpOfEachItem) {
  const brenik16::TBlankModel m316 = brenik16::BlankSetup(316);
  EXPECT_EQ(m316.Caption, S("16. Лицо подвегшееся воздействию радиации вследствии катастроф..."_cp));
  // The size is asserted first because the next line reads an element, which must not happen on an
  // empty list.
  ASSERT_EQ(m316.ComboItems.size(), 4u);
  EXPECT_EQ(m316.ComboItems[0].substr(0, 4), "\"1\"-");
  EXPECT_TRUE(m316.ComboShown);
  const brenik16::TBlankModel m317 = brenik16::BlankSetup(317, "01.03.2016 31.03.2016");
  // The period comes from the caller and is only shown, so its edit is closed to typing.
  EXPECT_TRUE(m317.Pair[3].ReadOnly);
  EXPECT_EQ(m317.Pair[3].Text, "01.03.2016 31.03.2016");
  const brenik16::TBlankModel m321 = brenik16::BlankSetup(321);
  EXPECT_EQ(m321.Pair[1].Text, S("Заявление о назначении пособия"_cp));
  // Code 321 uses five pairs, and the sixth must stay hidden.
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(m321.Pair[std::size_t(n)].Shown) << n;
  EXPECT_FALSE(m321.Pair[6].Shown);
  const brenik16::TBlankModel m318 = brenik16::BlankSetup(318);
  EXPECT_EQ(m318.ComboItems.size(), 10u);
  // The index counts from 0, so the tenth order of birth sits at 9.
  EXPECT_EQ(m318.ComboItems[9], S("Десятый"_cp));
  EXPECT_TRUE(m318.ChildrenShown);
  const brenik16::TBlankModel m31 = brenik16::BlankSetup(31);
  // Code 31 skips the third pair and shows the fourth, the one whose date replaces the other two
  // in the result.
  EXPECT_TRUE(m31.Pair[4].Shown);
  EXPECT_FALSE(m31.Pair[3].Shown);
}

TEST_F(BlankItems, TheDeprivedListWithTwoLinesAndEmptyEdits) {
  brenik16::TBlankModel m = Filled(319, {{1, "A"}});
  // Pair[1] alone is not enough: without a text in Pair[2] the button adds no line and tells
  // nothing.
  m.ButtonChildClick();  // no first name: nothing
  EXPECT_TRUE(m.Children.empty());
  m.Pair[1].Text = m.Pair[3].Text = "";
  m.Pair[2].Text = "A";
  // A line is the three edits joined by blanks. With the outer two empty, "A" becomes " A ", both
  // blanks kept.
  m.ButtonChildClick();
  // Only the first name is cleared after adding, ready for the next child. The other edits keep
  // their texts.
  EXPECT_EQ(m.Pair[2].Text, "");
  m.Pair[2].Text = "B";
  m.ButtonChildClick();
  EXPECT_EQ(m.Children, (std::vector<std::string>{" A ", " B "}));
  // The list is replaced by lines without outer blanks, so that the separators in the result can
  // be told from blanks inside the lines.
  m.Children = {"A", "B"};
  m.BitBtnOKClick();
  // Each listed child is followed by " ,", and then come the three edits joined by blanks. All
  // three are empty here, which leaves the two blanks at the end.
  EXPECT_EQ(m.Result, "A ,B ,  ");
}

// Code 318: the first child with its order of birth, the next with the
// birth document; each child once in the result.
TEST_F(BlankItems, TheChildrenInBothBranches) {
  // only the edits, the order chosen
  brenik16::TBlankModel first = Filled(318, {{1, "Ivanov"}, {2, "Petr"}, {3, "I"}}, 0);
  // With an empty list OK takes the child straight from the edits. It also tells the number of
  // listed children, here 0.
  first.BitBtnOKClick();
  EXPECT_EQ(first.Result, S("Ivanov Petr I(Первый)"_cp));
  EXPECT_EQ(Told(), (std::vector<std::string>{Said("ListBoxChild.Items.Count", "0")}));

  // the order not chosen: empty brackets
  brenik16::TBlankModel none = Filled(318, {{1, "Ivanov"}, {2, "Petr"}, {3, "I"}});
  none.BitBtnOKClick();
  EXPECT_EQ(none.Result, "Ivanov Petr I()");
  // The message is the same as above, so it is only taken off the list to keep it out of the next
  // check.
  Told();

  // one child added, a second in the edits with its birth document
  brenik16::TBlankModel two = Filled(318, {{1, "Ivanov"}, {2, "Petr"}, {3, "I"}}, 1);
  // Adding the first child uses up the order of birth: the combo disappears and pairs 5 and 6
  // appear in its place for the birth document of the next child.
  two.ButtonChildClick();
  EXPECT_EQ(two.Children, (std::vector<std::string>{S("Ivanov Petr I(Второй)"_cp)}));
  EXPECT_FALSE(two.ComboShown);
  EXPECT_TRUE(two.Pair[5].Shown);
  EXPECT_EQ(two.Pair[5].Caption, S("Вид документа о рождении"_cp));
  EXPECT_EQ(two.Pair[6].Caption, S("Реквизиты документа"_cp));
  EXPECT_EQ(two.Pair[2].Text, "");
  EXPECT_EQ(two.Pair[1].Text, "Ivanov");
  two.Pair[2].Text = "Anna";
  two.Pair[5].Text = "Svid";
  two.Pair[6].Text = "II-1";
  two.BitBtnOKClick();
  // The listed child comes first and the one still in the edits after it, each once. The surname
  // and patronymic were kept from the first child, so only the first name and the document had to
  // be typed.
  EXPECT_EQ(two.Result, S("Ivanov Petr I(Второй) Ivanov Anna I(Svid II-1)"_cp));
  // The number told is that of the list, so the second child, present only in the edits, is not
  // counted. The earlier press of the add button told nothing.
  EXPECT_EQ(Told(), (std::vector<std::string>{Said("ListBoxChild.Items.Count", "1")}));

  // added through the button once the order is gone: the document in the line
  two.Pair[2].Text = "Olga";
  two.ButtonChildClick();
  // The button leaves a blank before the closing bracket, "II-1 )", where OK writes "II-1)". The
  // two texts are built separately, so a change to one has to be checked against the other.
  EXPECT_EQ(two.Children.back(), "Ivanov Olga I(Svid II-1 )");
}

TEST_F(BlankItems, TheWindowSavesOrCancels) {
  brenik16::TBlankModel m = brenik16::BlankSetup(317, "01.03.2016 31.03.2016");
  ui_->Answer("FormBlank", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("17. N и дата приказ о предоставлении отпуска по уходу за ребенком"_cp));
    EXPECT_EQ(f.ClientWidth(), 465);
    EXPECT_EQ(f.ClientHeight(), 393);
    // Edit3 holds the read-only period handed to BlankSetup. The user types only the number and
    // the date, and OK joins all three.
    EXPECT_TRUE(ui::FindControl(f, "Edit3")->Visible());
    EXPECT_FALSE(ui::FindControl(f, "Edit4")->Visible());
    EXPECT_FALSE(ui::FindControl(f, "ComboBoxSt")->Visible());
    EXPECT_EQ(ui::FindControl(f, "LabelBlank1")->Caption(), S("Номер приказа"_cp));
    ui::FindControl(f, "Edit1")->SetText("7");
    ui::FindControl(f, "Edit2")->SetText("02.03.2016");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(brenik16::BlankRun(m));
  EXPECT_EQ(m.Result, "7 02.03.2016 (01.03.2016 31.03.2016)");

  // A fresh model is needed: the first one already holds a result, which would hide whether cancel
  // writes one.
  brenik16::TBlankModel again = brenik16::BlankSetup(317, "x");
  ui_->Answer("FormBlank", [](ui::Form& f) {
    ui::FindControl(f, "Edit1")->SetText("9");
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(brenik16::BlankRun(again));
  EXPECT_EQ(again.Result, "");

  // the children through the window's button
  brenik16::TBlankModel kids = brenik16::BlankSetup(319);
  ui_->Answer("FormBlank", [](ui::Form& f) {
    ui::FindControl(f, "Edit1")->SetText("A");
    ui::FindControl(f, "Edit2")->SetText("B");
    // The button works on what was typed into the window, so the edits have to reach the model
    // before the line is built, and the cleared first name has to come back to the window.
    ui::Click(ui::FindControl(f, "ButtonChild"));
    EXPECT_EQ(ui::FindControl(f, "Edit2")->Text(), "");
    EXPECT_EQ(static_cast<ui::ListBox*>(ui::FindControl(f, "ListBoxChild"))->Items().Count(), 1);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(brenik16::BlankRun(kids));
  // The listed line is "A B " with an empty patronymic, followed by " ,". The surname "A" stayed
  // in its edit and the other two are empty, which gives "A  " at the end.
  EXPECT_EQ(kids.Result, "A B  ,A  ");
}

// ---- The calculation sheet ----

class SheetPrintout : public BrenikFixture {
 protected:
  // The sums agree with each other: 730000 over 730 days is 1000.00 a day, 600.00 at 60%. Three
  // days of the employer give 1800.00 and seven of the fund 4200.00, together 6000.00, and 780.00
  // withheld leaves 5220.00.
  static brenik::TSheetPrint Values() {
    brenik::TSheetPrint v;
    v.EditTn = "7";
    // Braces and the backslash are control characters in RTF. The name carries all three, so a
    // value written without escaping would break the document or lose letters.
    v.EditFio = S("ИВАНОВ {И}\\И."_cp);
    v.EditSt = "01.03.2016";
    v.EditFn = "10.03.2016";
    v.EditPr = "60";
    v.ComboBox1 = S("По уходу за членом семьи"_cp);
    v.EditSped = "1000.00";
    v.ButtonK = {"2015", "2014", "2015", "2014"};
    // Two entries stay empty on purpose, to show that empty cells do not shift the table.
    v.Edit = {"365000.00", "365000.00", "", ""};
    v.EditT1 = "730";
    v.Label20 = "730000.00";
    v.EditC_Or = "200";
    v.EditNch_Or = S("Пособие"_cp);
    v.EditD_Or = "3";
    v.EditSym_Or = "1800.00";
    v.EditD_Fss = "7";
    v.EditSym_Fss = "4200.00";
    v.EditItN = "6000.00";
    v.EditItR = "5220.00";
    return v;
  }
  // A viewer writing its arguments into `out`.
  std::string Viewer(const std::string& out) const {
    // The script writes the number of its arguments and then each on a line of its own, so a path
    // split at a blank or an extra argument would show.
    std::string path = Root() + "viewer.sh";
    // The temporary stream is closed at the end of this statement. The system refuses to run a
    // script that is still open for writing.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << "'\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  // What the viewer wrote once it has run: its last line ends the file.
  static std::string WaitFor(const std::string& path) {
    // A single line is not enough: the count comes first and the path after it. The text counts as
    // finished when it ends in a line break and holds an earlier one too.
    return qztest::WrittenWhen(path, 2000, [](const std::string& seen) {
      return !seen.empty() && seen.back() == '\n' && seen.find('\n') != seen.size() - 1;
    });
  }
};

TEST_F(SheetPrintout, TheMonthsSheetIsWrittenReplacedAndShown) {
  brenik16::TBrenikItem& c = Clone(2016, 3);
  const std::string out = Root() + "viewer.out";
  c.PrnApp = Viewer(out);
  // The name carries the year and month of the clone, two digits each: March 2016 gives 1603.
  const std::string file = Data() + "Brenik1603.rtf";
  EXPECT_TRUE(brenik16::SheetPrint(c, Values(), [] { return true; }));
  // The viewer runs beside the test, so its output is waited for and not read at once.
  EXPECT_EQ(qztest::WrittenUntil(out, "1\n" + file + "\n"), "1\n" + file + "\n");
  const std::string first = ReadAll(file);
  EXPECT_EQ(first.substr(0, 6), "{\\rtf1");
  EXPECT_NE(first.find("\\ansicpg1251"), std::string::npos);
  // The page is given in twips, twenty to a point: 11906 x 16838 is A4 upright.
  EXPECT_NE(first.find("\\paperw11906\\paperh16838"), std::string::npos);
  // values escaped, Cyrillic template text as 1251 escapes
  EXPECT_NE(first.find("\\{"), std::string::npos);
  EXPECT_NE(first.find(RtfHex("За счет ФСС"_cp)), std::string::npos);
  // The raw 1251 bytes must not appear, which shows that the letters went out only as escapes.
  EXPECT_EQ(first.find(S("За счет ФСС"_cp)), std::string::npos);

  brenik::TSheetPrint other = Values();
  other.EditTn = "8";
  // The first run's output has to go, or the wait below would be satisfied by it before the second
  // viewer has run.
  std::filesystem::remove(out);
  // An empty check function is allowed and means that nothing is asked before writing.
  EXPECT_TRUE(brenik16::SheetPrint(c, other, nullptr));
  WaitFor(out);
  const std::string second = ReadAll(file);
  EXPECT_NE(second, first);
  EXPECT_TRUE(Told().empty());
}

// The sheet takes the card's controls as they stand.
TEST_F(SheetPrintout, TheValuesAreTheCardsControls) {
  brenik16::TBenefitModel& m = Model();
  m.EditTn = "15";
  m.EditFio = "X";
  m.EditSt = "01.03.2016";
  m.EditPr = "60";
  // The numbered controls of the card become arrays counted from 0: ButtonK1 lands in ButtonK[0],
  // ButtonK4 in ButtonK[3] and Edit3 in Edit[2].
  m.ButtonK1 = "2015";
  m.ButtonK4 = "2014";
  m.Edit3 = "3.00";
  m.EditC_Or = "200";
  m.EditD_Fss = "7";
  m.Label20 = "9.00";
  m.EditItR = "5.00";
  // The reason is passed as text beside the model, because the model's ComboBox1 holds only the
  // index of the choice.
  const brenik::TSheetPrint v = brenik16::SheetValues(m, "reason");
  EXPECT_EQ(v.EditTn, "15");
  EXPECT_EQ(v.ComboBox1, "reason");
  EXPECT_EQ(v.ButtonK[0], "2015");
  EXPECT_EQ(v.ButtonK[3], "2014");
  EXPECT_EQ(v.Edit[2], "3.00");
  EXPECT_EQ(v.EditC_Or, "200");
  EXPECT_EQ(v.EditD_Fss, "7");
  EXPECT_EQ(v.Label20, "9.00");
  EXPECT_EQ(v.EditItR, "5.00");
  // This value was not set above. It is the one the model already had, carried over like the rest.
  EXPECT_EQ(v.EditT1, "730");
}

TEST_F(SheetPrintout, AFailedCheckWritesNothing) {
  brenik16::TBrenikItem& c = Clone(2016, 3);
  // The check runs before the file is touched. SheetPrint adds no message of its own when it
  // fails.
  EXPECT_FALSE(brenik16::SheetPrint(c, Values(), [] { return false; }));
  EXPECT_FALSE(std::filesystem::exists(Data() + "Brenik1603.rtf"));
  EXPECT_TRUE(Told().empty());
}

TEST_F(SheetPrintout, AFileThatCannotBeMadeGivesTheMessageAndNoViewer) {
  brenik16::TBrenikItem& c = Clone(2016, 3);
  const std::string out = Root() + "viewer.out";
  c.PrnApp = Viewer(out);
  const std::string file = Data() + "Brenik1603.rtf";
  // a folder in the file's place cannot be replaced
  std::filesystem::create_directories(file + "/x");
  // The folder has another inside it, so it cannot be removed as an empty one either. Failing to
  // make the file returns false, with one message naming the full path.
  EXPECT_FALSE(brenik16::SheetPrint(c, Values(), nullptr));
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + c.PathData + "Brenik1603.rtf\r")}));
  // There is nothing to wait for when no viewer should start. The pause gives one started by
  // mistake the time to leave its output.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(out));
}

// The viewer still holding last sheet of the month: the message, no viewer.
TEST_F(SheetPrintout, ASheetHeldByAnotherGivesTheMessage) {
  brenik16::TBrenikItem& c = Clone(2016, 3);
  const std::string out = Root() + "viewer.out";
  c.PrnApp = Viewer(out);
  EXPECT_TRUE(brenik16::SheetPrint(c, Values(), nullptr));
  // The first viewer has to finish before its output is removed, otherwise it could write the file
  // again and look like a second start.
  WaitFor(out);
  std::filesystem::remove(out);
  TQzFile other;
  other.Assign(c.PathData + "Brenik1603.rtf");
  other.OpenReadWrite();
  // The refusal below rests on this open handle, so the test stops if the file could not be
  // opened.
  ASSERT_TRUE(other.IsOpen);
  EXPECT_FALSE(brenik16::SheetPrint(c, Values(), nullptr));
  // Closed right after the attempt and before the checks, so the sheet is not held longer than
  // needed.
  other.Close();
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + c.PathData + "Brenik1603.rtf\r")}));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(SheetPrintout, WithoutAViewerTheStartFails) {
  brenik16::TBrenikItem& c = Clone(2016, 3);
  c.PrnApp.clear();
  // The result speaks of the sheet, not of the viewer: the file is written and stays, and the
  // failed start is only told.
  EXPECT_TRUE(brenik16::SheetPrint(c, Values(), nullptr));
  const std::vector<std::string> told = Told();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Ошибка выполнения команды:"_cp), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Data() + "Brenik1603.rtf"));
}

// LibreOffice reads the sheet: the fourteen rows with their values, A4
// portrait, the escaped characters shown as typed, empty cells kept.
TEST_F(SheetPrintout, LibreOfficeReadsTheTable) {
  // A machine without LibreOffice skips the test and does not fail it.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "no LibreOffice";
  qztest::TempDir dir;
  const std::string rtf = dir / "sheet.rtf";
  {
    TQzFile f;
    f.Assign(rtf);
    f.CreateNew();
    f.OpenReadWrite();
    // The document is written straight into an open file, without a card, a check or a viewer.
    brenik16::SheetDocument(f, Values());
    f.Close();
    // The error is read after Close, so that a failure while closing is seen as well. The file
    // must be closed before LibreOffice opens it.
    ASSERT_TRUE(f.Error.Ok());
  }
  // HOME points into the temporary folder so that LibreOffice keeps its profile there and neither
  // uses nor disturbs the one of the user.
  const std::string cmd = "cd '" + dir.path() + "' && HOME='" + dir.path() +
                          "' soffice --headless --convert-to 'html:XHTML Writer File:UTF8' sheet.rtf >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string html = ReadAll(dir / "sheet.html");
  ASSERT_FALSE(html.empty());
  // Counts every place where the text begins, moving on by one character after each find. "<tr" is
  // searched without its closing bracket, so rows with attributes count too.
  auto count = [&](std::string_view what) {
    int n = 0;
    for (std::size_t p = html.find(what); p != std::string::npos; p = html.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<tr"), 14);
  // the page is UTF-8
  for (std::string_view text :
       {"РАСЧЕТ БОЛЬНИЧНОГО ЛИСТА"_cp, "ИВАНОВ {И}\\И."_cp, "За счет ФСС"_cp, "Итого удержано"_cp, "Итого на руки"_cp,
        std::string_view("365000.00"), std::string_view("730000.00"), std::string_view("5220.00"),
        std::string_view("4200.00"), "200 Пособие"_cp, "По уходу за членом семьи"_cp})
    EXPECT_NE(html.find(plat::Cp1251ToUtf8(text)), std::string::npos) << plat::Cp1251ToUtf8(text);
  // its fonts and whole words, as every document read back
  EXPECT_FALSE(qztest::FlatOdf(dir, qztest::FindSoffice(), rtf).empty());
  const std::string pdf = "cd '" + dir.path() + "' && HOME='" + dir.path() +
                          "' soffice --headless --convert-to pdf sheet.rtf >/dev/null 2>&1";
  ASSERT_EQ(std::system(pdf.c_str()), 0);
  const std::string bytes = ReadAll(dir / "sheet.pdf");
  // A4 portrait: 595 x 842 points
  EXPECT_NE(bytes.find("/MediaBox[0 0 595"), std::string::npos);
}

}  // namespace
