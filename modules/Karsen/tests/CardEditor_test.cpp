// The card editor's model without its window: the check before a card is
// saved, the weekday of a date, the six lists through a scripted row dialog
// (moves, refusals, deletes, the duplicate codes of the deduction and
// parameter lists, what the dialogs are given and give back) and what the
// lists show of their cells.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/card_editor.h"

namespace {

using namespace karsen;
using qztest::DialogScript;
using qztest::Fields;
using ::testing::ElementsAre;

// Drives TCardEditor directly, with no form behind it. A test builds an editor, usually loads a
// card made by the qztest helpers, selects a line through Model.Rows, calls a row method or
// CardCheck, and reads the lines back. Two scripts answer for the user: MsgScript gives the button
// for a message, and DialogScript, handed over as RowDialog, gives the values of a row dialog.
// Answers are queued before the call that uses them. Both scripts also record what they were
// given, so the tests check the wording and count of messages and dialogs along with the lines.
class CardEditorTest : public ::testing::Test {
 protected:
  // Failures reported by the headless scope become googletest failures. ADD_FAILURE is not fatal,
  // so the test goes on and its later expectations are still checked.
  CardEditorTest() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // As a fixture member it exists before the test body starts and outlives the editors and message
  // scripts created there.
  plat::ui::HeadlessScope ui_;
};

// The codes of the deduction lines in the order shown.
std::vector<std::string> ShownCodes(const TCardRows& rows) {
  std::vector<std::string> out;
  // Shown() gives indexes into Lines in display order, which after a move differs from the order
  // of Lines itself. Column 2 is the code: column 0 is the line's number and column 1 its name.
  for (std::size_t at : rows.Shown()) out.push_back(rows.Lines[at][2]);
  return out;
}
// Column 0 in the order of Lines, not in the order shown. A moved line keeps its index and changes
// its number, so use ShownCodes to check a display order.
std::vector<std::string> Numbers(const TCardRows& rows) {
  std::vector<std::string> out;
  for (const TCardLine& l : rows.Lines) out.push_back(l[0]);
  return out;
}

// Covers the three ways through CardCheck: an empty key is refused at once, a key equal to the
// loaded one passes without a look-up, and a changed key is looked up in the card file.
TEST_F(CardEditorTest, TheCheckBeforeSaving) {
  qztest::FixtureCards cards;
  // The number 7 and the name come from the card already in the file; the cases set nothing but
  // the keys in the model.
  const std::string taken = S(
      "\rКарточка с таким кодом (20171) уже существует!\r\rТабельный номер: 7\rПЕТРОВА АННА\r"_cp);
  struct Case {
    const char* name;
    // "loaded" is the key the card was opened with, empty for a new card; "key" is the one it
    // would be saved under.
    std::string loaded, key;
    bool passes;
    std::string said;  // the message's text; empty: none
  } cases[] = {
      {"no person chosen", "", "", false, S("\rВыберите ФИО из картотеки отдела кадров!\r"_cp)},
      {"a new card of a person who has one", "", "20171", false, taken},
      {"then another person", "", "20179", true, ""},
      {"another person on an edit, who has a card", "20170", "20171", false, taken},
      // the card's own key is in the file: a test would refuse it
      {"an edit without a change of person makes no test", "20170", "20170", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh script for each case, so that the count of messages below starts from zero.
    qztest::MsgScript messages(ui_);
    if (!c.said.empty()) messages.Then(S("Вернуться"_cp));
    // The look-up needs the card file's TMainUse, passed by pointer, so the cards are declared
    // ahead of the editor. The tests that pass {} here never call CardCheck.
    TCardEditor editor(TCardFields::Newer, {.Use = &cards.use});
    editor.Model.KeyLoaded = c.loaded;
    editor.Model.Key = c.key;
    EXPECT_EQ(editor.CardCheck(), c.passes);
    // Fatal on purpose: the lines below index shown[0].
    ASSERT_EQ(messages.shown.size(), c.said.empty() ? 0u : 1u);
    if (!c.said.empty()) {
      EXPECT_EQ(messages.shown[0].title, S("Ошибка"_cp));
      EXPECT_EQ(messages.shown[0].text, c.said);
    }
  }
}

// The same editor is asked twice about key 20179, with the file changed in between. If the first
// answer were remembered, a second card with the same key could be saved.
TEST_F(CardEditorTest, TheDuplicateTestReadsTheFileAsItStandsAtSaving) {
  qztest::FixtureCards cards;
  TCardEditor editor(TCardFields::Newer, {.Use = &cards.use});
  editor.Model.Key = "20179";
  EXPECT_TRUE(editor.CardCheck());
  // another user adds that person's card meanwhile
  qztest::MakeCards(cards.file, TCardFields::Newer,
                    {{{S(kKey), "20179"}, {S(kTabNumber), "44"}, {S(kName), S("ОРЛОВ"_cp)}}});
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp));
  EXPECT_FALSE(editor.CardCheck());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            S("\rКарточка с таким кодом (20179) уже существует!\r\rТабельный номер: 44\rОРЛОВ\r"_cp));
}

// Twelve lines are used because their numbers reach two digits. Column 0 holds the number as text,
// and moves across 9 and 10 show whether it is ordered as a number.
TEST_F(CardEditorTest, TwelveDeductionsMovedAcrossTheTenthAndSavedAsShown) {
  TCardEditor editor(TCardFields::Newer, {});
  qztest::LoadCard(editor, qztest::CardWithDeductions(12));
  TCardRows& rows = editor.Model.Rows[kTaxDeductions];
  // Ordered as text, numbers 10 and 11 would follow 1 and the list would begin 100, 101, 110, 111,
  // 102.
  EXPECT_EQ(ShownCodes(rows), (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "106", "107", "108",
                                                        "109", "110", "111"}));
  rows.Selected = 9;  // number 9, the tenth
  // Code 109 changes places with 110 and then with 111, so the list now ends 108, 110, 111, 109.
  EXPECT_TRUE(editor.RowDown(kTaxDeductions));
  EXPECT_TRUE(editor.RowDown(kTaxDeductions));
  EXPECT_EQ(rows.Selected, 9);  // the moved line stays selected
  // The line is still at index 9 of Lines; only its number went from 9 to 11.
  EXPECT_EQ(rows.Lines[9][0], "11");
  rows.Selected = 11;  // now number 10
  // Code 111 passes 110 and then 108, which gives the ending 107, 111, 108, 110, 109 expected
  // below.
  EXPECT_TRUE(editor.RowUp(kTaxDeductions));
  EXPECT_TRUE(editor.RowUp(kTaxDeductions));
  EXPECT_EQ(ShownCodes(rows), (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "106", "107", "111",
                                                        "108", "110", "109"}));
  TQzBase record;
  // Storing has to follow the numbers. Lines itself still runs from 100 to 111, so writing it by
  // index would lose the moves.
  CardStore(editor.Model, record);
  std::vector<std::string> stored;
  // Each line's code is a repeated КНДФ field of one record; FieldFind takes the first and
  // FieldFindNext the following ones, in record order.
  for (bool f = record.FieldFind("КНДФ"_cp); f; f = record.FieldFindNext("КНДФ"_cp))
    stored.push_back(record.FieldValueGet());
  EXPECT_EQ(stored, ShownCodes(rows));
}

}  // namespace

namespace {

// A refused move and a move without a selection both return false; only the first tells the user
// why. The numbers must be unchanged in all four cases.
TEST_F(CardEditorTest, MovesRefusedAtTheEndsAndNothingWithoutASelection) {
  struct Case {
    const char* name;
    // An index into Lines, with -1 for no selection. Three lines are loaded, so 0 and 2 are the
    // ends.
    int selected;
    bool up;
    std::string_view said;  // empty: no message
  } cases[] = {
      {"up on the first line", 0, true, "\rВыше уже некуда!\r"_cp},
      {"down on the last line", 2, false, "\rНиже уже некуда!\r"_cp},
      {"up without a selection", -1, true, {}},
      {"down without a selection", -1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qztest::MsgScript messages(ui_);
    if (!c.said.empty()) messages.Then(S("Отменить"_cp));
    TCardEditor editor(TCardFields::Newer, {});
    qztest::LoadCard(editor, qztest::CardWithDeductions(3));
    TCardRows& rows = editor.Model.Rows[kTaxDeductions];
    // Set after loading, because LoadCard itself can leave a line selected.
    rows.Selected = c.selected;
    EXPECT_FALSE(c.up ? editor.RowUp(kTaxDeductions) : editor.RowDown(kTaxDeductions));
    EXPECT_THAT(Numbers(rows), ElementsAre("0", "1", "2"));
    ASSERT_EQ(messages.shown.size(), c.said.empty() ? 0u : 1u);
    if (!c.said.empty()) {
      EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
      EXPECT_EQ(messages.shown[0].text, S(c.said));
    }
  }
}

TEST_F(CardEditorTest, DeletingAfterTheQuestion) {
  const std::string question = S("\rВы действительно желаете удалить запись?\r\rЕсли уверены в своих действиях,"_cp
                                 "\rнажмите \"Удалить\", иначе - \"Отменить\"\r"_cp);
  TCardEditor editor(TCardFields::Newer, {});
  qztest::LoadCard(editor, qztest::CardWithDeductions(3));
  TCardRows& rows = editor.Model.Rows[kTaxDeductions];
  qztest::MsgScript messages(ui_);
  // Consumed in order: the first RowDelete is cancelled and keeps all three lines, the second is
  // confirmed.
  messages.Then(S("Отменить"_cp)).Then(S("Удалить"_cp));
  rows.Selected = 1;
  EXPECT_FALSE(editor.RowDelete(kTaxDeductions));
  EXPECT_EQ(rows.Lines.size(), 3u);
  EXPECT_TRUE(editor.RowDelete(kTaxDeductions));
  // the middle of three: the rest numbered 0 and 1, the next one selected
  EXPECT_THAT(Numbers(rows), ElementsAre("0", "1"));
  EXPECT_EQ(ShownCodes(rows), (std::vector<std::string>{"100", "102"}));
  // The index stays 1 but now means code 102, which was the third line before the delete.
  EXPECT_EQ(rows.Selected, 1);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].title, S("Внимание!"_cp));
  EXPECT_EQ(messages.shown[1].text, question);
  EXPECT_THAT(messages.shown[1].buttons, ElementsAre(S("Удалить"_cp), S("Отменить"_cp)));
  rows.Selected = -1;
  EXPECT_FALSE(editor.RowDelete(kTaxDeductions));  // no question without a selection
  EXPECT_TRUE(messages.Done());
}

// For deductions the dialog has four values and the line five columns: the editor owns the number
// in column 0, so dialog value i belongs in column i + 1.
TEST_F(CardEditorTest, AddingAndEditingThroughTheRowDialog) {
  TCardEditor editor(TCardFields::Newer, {});
  // Clone and the card's key are set only so that the checks below can see the editor pass them on
  // to the dialog.
  editor.Clone = 4;
  qztest::LoadCard(editor, qztest::CardWithDeductions(2));
  editor.Model.Key = "20170";
  DialogScript dialogs;
  editor.RowDialog = dialogs.Maker();
  TCardRows& rows = editor.Model.Rows[kTaxDeductions];

  dialogs.Then(true, {S("На себя"_cp), "105", "500", ""});
  EXPECT_TRUE(editor.RowAdd(kTaxDeductions));
  EXPECT_EQ(dialogs.group, kTaxDeductions);
  EXPECT_EQ(dialogs.clone, 4);
  EXPECT_EQ(dialogs.cardKey, "20170");
  EXPECT_THAT(dialogs.filled.back(), ElementsAre("", "", "", ""));  // an add starts empty
  EXPECT_EQ(rows.Lines.back(), (TCardLine{"2", S("На себя"_cp), "105", "500", ""}));
  EXPECT_EQ(rows.Selected, 2);  // the new, last line

  // an edit keeps the line's number and place
  rows.Selected = 0;
  dialogs.Then(true, {"d0", "100", "700", "1"});
  EXPECT_TRUE(editor.RowEdit(kTaxDeductions));
  // An edit fills the dialog with the line as held before the change, here the amount 1400,
  // without the number.
  EXPECT_THAT(dialogs.filled.back(), ElementsAre("d0", "100", "1400", ""));
  EXPECT_EQ(rows.Lines[0], (TCardLine{"0", "d0", "100", "700", "1"}));
  EXPECT_EQ(rows.Selected, 0);

  // a cancel changes nothing
  const auto before = rows.Lines;
  dialogs.Then(false).Then(false);
  EXPECT_FALSE(editor.RowAdd(kTaxDeductions));
  EXPECT_FALSE(editor.RowEdit(kTaxDeductions));
  EXPECT_EQ(rows.Lines, before);
  // nothing to edit without a selection, and no dialog at all where the module has none
  rows.Selected = -1;
  // Counted before the call, so that the check after it proves no dialog was even created, not
  // merely that none was accepted.
  const int made = dialogs.made;
  EXPECT_FALSE(editor.RowEdit(kTaxDeductions));
  EXPECT_EQ(dialogs.made, made);
  editor.RowDialog = nullptr;
  EXPECT_FALSE(editor.RowAdd(kAccruals));
  EXPECT_TRUE(dialogs.answers.empty());
}

// Each case runs twice. The first dialog run gives a code another line has, which brings the
// message; the second run is either cancelled or gives an acceptable code.
TEST_F(CardEditorTest, ADuplicateCodeShowsTheDialogAgainWithWhatWasTyped) {
  struct Case {
    const char* name;
    TGroupIndex group;
    bool adding;
    // In the edited cases "unique" is the line's own code, 100 or БАНК, so they also show that a
    // line is not compared with itself.
    std::vector<std::string> taken, unique;  // the dialog's values
    std::string_view said;
  } cases[] = {
      {"a deduction added",
       kTaxDeductions,
       true,
       {"x", "101", "1", ""},
       {"x", "109", "1", ""},
       "\rТакой код вычета уже есть!\r\rДублировать нет смысла.\r"_cp},
      {"a deduction edited",
       kTaxDeductions,
       false,
       {"x", "101", "1", ""},
       {"x", "100", "2", ""},
       "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp},
      {"a parameter added",
       kParameters,
       true,
       {"5", "x", S("НАДБ"_cp), "1", "", "", ""},
       {"6", "x", "Z", "1", "", "", ""},
       "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp},
      {"a parameter edited",
       kParameters,
       false,
       {"5", "x", S("НАДБ"_cp), "1", "", "", ""},
       {"3", "x", S("БАНК"_cp), "1", "", "", ""},
       "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool cancelled : {false, true}) {
      SCOPED_TRACE(cancelled ? "then cancelled" : "then unique");
      TCardEditor editor(TCardFields::Newer, {});
      qztest::LoadCard(editor,
                       qztest::Join({qztest::CardWithDeductions(2),
                                     qztest::Rows(kParameters, {{"3", "Счет"_cp, "БАНК"_cp, "1", "1", "", ""},
                                                                {"5", "Надбавка"_cp, "НАДБ"_cp, "15", "", "", ""}})}));
      DialogScript dialogs;
      editor.RowDialog = dialogs.Maker();
      TCardRows& rows = editor.Model.Rows[c.group];
      rows.Selected = 0;  // the edited line may keep its own code
      const auto before = rows.Lines;
      qztest::MsgScript messages(ui_);
      // The callback runs while the message is up: one dialog run must be over and the second not
      // yet begun.
      messages.Then(S("Вернуться"_cp), [&] { EXPECT_EQ(dialogs.runs, 1); });
      dialogs.Then(true, c.taken);
      if (cancelled) dialogs.Then(false);
      else dialogs.Then(true, c.unique);
      EXPECT_EQ(c.adding ? editor.RowAdd(c.group) : editor.RowEdit(c.group), !cancelled);
      // One dialog run twice. A new one for the second run would have lost what the user typed.
      EXPECT_EQ(dialogs.made, 1);
      EXPECT_EQ(dialogs.runs, 2);
      EXPECT_EQ(dialogs.filled.size(), 1u);  // shown again without being filled anew
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, S(c.said));
      if (cancelled) {
        // The refused values must not have reached the list before the cancel.
        EXPECT_EQ(rows.Lines, before);
      } else {
        const TCardLine& line = c.adding ? rows.Lines.back() : rows.Lines[0];
        // The code is column 2 of a line in both lists, but it sits at different places in the
        // dialog's values. Parameters give their own column 0, so it is value 2; deductions leave
        // the number out, so it is value 1.
        EXPECT_EQ(line[2], c.unique[c.group == kParameters ? 2 : 1]);
        EXPECT_EQ(rows.Lines.size(), before.size() + (c.adding ? 1 : 0));
      }
    }
  }
}

TEST_F(CardEditorTest, TheEditedLineMayKeepItsCodeAndOtherListsHaveNoDuplicateRule) {
  TCardEditor editor(TCardFields::Newer, {});
  qztest::LoadCard(editor, qztest::Join({qztest::CardWithDeductions(2),
                                         qztest::Rows(kAccounts, {{"001", "Оклад"_cp, "20", "70"}})}));
  DialogScript dialogs;
  editor.RowDialog = dialogs.Maker();
  // No answers are queued, since neither the edit nor the add may bring up a message.
  qztest::MsgScript messages(ui_);
  editor.Model.Rows[kTaxDeductions].Selected = 1;
  dialogs.Then(true, {"d1", "101", "900", ""});
  EXPECT_TRUE(editor.RowEdit(kTaxDeductions));
  dialogs.Then(true, {"001", S("Оклад"_cp), "26", "70"});
  // The second account line repeats code 001 of the first and is still accepted.
  EXPECT_TRUE(editor.RowAdd(kAccounts));
  EXPECT_EQ(editor.Model.Rows[kAccounts].Lines.size(), 2u);
  EXPECT_EQ(editor.Model.Rows[kAccounts].Lines[1][0], "");  // no number in column 0
  EXPECT_TRUE(messages.shown.empty());
}

// Follows one accrual line from the record to the list, into the dialog and back. Dates and flag
// have a different form in the list than in the dialog, so a missed conversion in either direction
// shows up here.
TEST_F(CardEditorTest, DatesAndFlagsBetweenTheListsAndTheDialogs) {
  TCardEditor editor(TCardFields::Newer, {});
  qztest::LoadCard(editor, qztest::Rows(kAccruals, {{"001", "Оклад"_cp, "Оклад"_cp, "1", "Бухгалтерия"_cp, "1", "", "1",
                                                     "20170101", "", "НР"_cp}}));
  DialogScript dialogs;
  editor.RowDialog = dialogs.Maker();
  TCardRows& rows = editor.Model.Rows[kAccruals];
  // The record's "1", value 7 of the row, is held as the word kFlagNo in column 8, one further on
  // because of the number in front.
  EXPECT_EQ(rows.Lines[0][8], S(kFlagNo));
  // the dialog is given the dates as DD.MM.YYYY and the flag as "1"
  dialogs.Then(true, {"001", S("Оклад"_cp), S("Оклад"_cp), "1", S("Бухгалтерия"_cp), "1", "", "-1", "01.02.2017",
                      "31.12.2017", S("НР"_cp)});
  // No selection is set here: RowEdit needs one, so loading must have left the only line selected.
  EXPECT_TRUE(editor.RowEdit(kAccruals));
  EXPECT_THAT(dialogs.filled[0], ElementsAre("001", S("Оклад"_cp), S("Оклад"_cp), "1", S("Бухгалтерия"_cp), "1", "",
                                             "1", "01.01.2017", "", S("НР"_cp)));
  // and gives them back as they are held: YYYYMMDD, an unreadable flag calculated
  EXPECT_EQ(rows.Lines[0][0], "0");
  EXPECT_EQ(rows.Lines[0][8], S(kFlagYes));
  EXPECT_EQ(rows.Lines[0][9], "20170201");
  EXPECT_EQ(rows.Lines[0][10], "20171231");
  // the list shows the dates as DD.MM.YYYY, no text in column 0
  EXPECT_EQ(TCardEditor::CellShown(kAccruals, 9, "20170201"), "01.02.2017");
  EXPECT_EQ(TCardEditor::CellShown(kDeductions, 10, ""), "");
  EXPECT_EQ(TCardEditor::CellShown(kAccruals, 0, "3"), "");
  EXPECT_EQ(TCardEditor::CellShown(kAccruals, 8, S(kFlagNo)), S(kFlagNo));
  // the deduction list holds its flag as stored and shows whether it counts
  EXPECT_EQ(TCardEditor::CellShown(kTaxDeductions, 4, ""), S(kFlagYes));
  // The sense is reversed: an empty stored flag means the deduction counts, "1" that it does not.
  // Column 4 of the parameters, checked next, is shown as it is, so the conversion depends on the
  // list as well as the column.
  EXPECT_EQ(TCardEditor::CellShown(kTaxDeductions, 4, "1"), S(kFlagNo));
  EXPECT_EQ(TCardEditor::CellShown(kParameters, 4, "1"), "1");
}

// The older build's parameter dialog has four values for a line of seven columns. An edit may
// overwrite only those four; replacing the whole line would lose the last three.
TEST_F(CardEditorTest, TheDialogsOfTheOlderBuildTakeTheColumnsItShows) {
  TCardEditor editor(TCardFields::Older, {});
  qztest::LoadCard(editor, qztest::Cards2017()[0]);
  DialogScript dialogs;
  editor.RowDialog = dialogs.Maker();
  TCardRows& rows = editor.Model.Rows[kParameters];
  rows.Selected = 0;
  dialogs.Then(true, {"3", S("Счет"_cp), S("БАНК"_cp), "40817810000000000002"});
  EXPECT_TRUE(editor.RowEdit(kParameters));
  EXPECT_THAT(dialogs.filled[0], ElementsAre("3", S("Счет в банке"_cp), S("БАНК"_cp), "40817810000000000001"));
  // the bank values it does not show stay with their line
  EXPECT_EQ(rows.Lines[0],
            (TCardLine{"3", S("Счет"_cp), S("БАНК"_cp), "40817810000000000002", "1", S("ПАО БАНК"_cp), "044525225"}));
}

}  // namespace
