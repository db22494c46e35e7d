// The reference pattern's list window in one process under the headless
// driver: the quick search keeps Enter and Space from the commands, a double
// click in browse mode only moves the current record, activation reselects
// the current record after a card, the status pictures, the card's trimmed
// fields, combo boxes, read-only edits, note and check, the points that set
// one build apart from another, and the accrual lists' window over one
// owner's rows.
#include "modules/common/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/common/MainJob.h"
#include "modules/common/Spis.h"
#include "modules/common/tests/list_rows.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
namespace key = plat::ui::key;

// Codes the book's records are stored under. kNote does double duty: it is the memo field in Book
// and the combo box's field in ControlsCard.
constexpr std::string_view kCode = "КОД"_cp, kName = "НАЗ"_cp, kNote = "ПРМ"_cp;

// A small code book that the tests copy and alter. The column of kCode is the sorted one at
// opening, so the quick search runs over codes. With job set, the card becomes a job form and also
// gets a note text; without it the note is empty and the card is the plain one.
TRefBook Book(TRefWindow window, bool job = false) {
  return {.File = TRefFileRule::InFolder,
          .Fields = {{kCode, "Код"_cp}, {kName, "Наименование"_cp}, {kNote, "Примечание"_cp}},
          .Nouns = kRefNounsCode,
          .TextFields = {kCode, kName},
          .TextSeparator = " : ",
          .Columns = {{.Caption = "Код"_cp, .Width = 6, .Field = kCode, .SortedAtOpen = true},
                      {.Caption = "Наименование"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName}},
          .Card = {.Job = job,
                   .Edits = {{"EditK", "Код"_cp, kCode, {}, 80},
                             {"EditName", "Наименование"_cp, kName},
                             {"EditP", "Примечание"_cp, kNote}},
                   .FocusEdit = "EditName",
                   .Note = job ? "Примечание к форме"_cp : ""},
          .MatchField = kCode,
          .MemoField = kNote,
          .Window = window};
}

// One record: key К, then the fields given.
struct Rec {
  // Stored under kQzFieldCode, not under kCode: the record of key "1" can carry the code "10". The
  // list helpers and Stored look rows up by this key.
  std::string key;
  std::vector<std::pair<std::string_view, std::string>> fields;
};

// Each test opens a real window over a real record file in a temporary folder. Answers are queued
// by window name first; they run when a window of that name is shown, which for the list happens
// inside Execute, so checks placed in an answer see the window while it is open.
class RefWindow : public ::testing::Test {
 protected:
  // Whatever the headless driver reports as a failure fails the running test with the driver's
  // message.
  RefWindow() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // An answer that was queued but never used means an expected window did not appear. Without this
  // check the expectations inside that answer would be skipped silently.
  ~RefWindow() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The window of the book over a new file holding the records; the accrual
  // lists' window over the owner's rows when an owner is given.
  TFormMain& Open(const TRefBook& book, const std::vector<Rec>& records, const char* owner = nullptr) {
    form_.reset();  // the window of an earlier case goes before its book and record class
    use_.reset();
    // Callers pass temporaries such as Book(...), while the window and TMainUse are made from
    // *book_, so a copy has to stay in the fixture for as long as they do.
    book_ = std::make_unique<TRefBook>(book);
    use_ = std::make_unique<TMainUse>(*book_, dir_ / "Codes.QzB");
    EXPECT_TRUE(use_->BasePrepare(true, true, true));
    // The records are written through a separate TQzBase on the same file name, and it is closed
    // before the window is made, so the window starts over a complete file.
    TQzBase b;
    b.Assign(use_->FileName);
    EXPECT_TRUE(b.BaseOpen());
    for (const Rec& r : records) {
      // The same object appends all the records; without clearing, the fields of one record would
      // be carried into the next.
      b.FieldsClear();
      b.FieldAdd(kQzFieldCode, r.key);
      for (const auto& [code, value] : r.fields) b.FieldAdd(code, value);
      EXPECT_TRUE(b.RecordAppend());
    }
    b.BaseClose();
    // TFormSpis goes into the same TFormMain pointer, so the tests and helpers work on either
    // window. The owner's code decides which rows the window keeps.
    if (owner) form_ = std::make_unique<TFormSpis>(nullptr, *book_, *use_, owner);
    else form_ = std::make_unique<TFormMain>(nullptr, *book_, *use_);
    return *form_;
  }
  // Keys 1 and 2 differ from codes 10 and 20 on purpose, so that a mix-up of key and code shows up
  // in a comparison.
  static std::vector<Rec> TwoCodes() {
    return {{"1", {{kCode, "10"}, {kName, "Ten"}, {kNote, "note 10"}}},
            {"2", {{kCode, "20"}, {kName, "Twenty"}, {kNote, "note 20"}}}};
  }
  // Gives -1 when the list holds no row of that key.
  int IndexOf(const std::string& key) { return qztest::IndexOfKey(*form_->View, key); }
  // Gives "-" when no row is selected, as just after opening.
  std::string SelectedKey() { return qztest::SelectedKey(*form_->View); }
  void UserSelects(const std::string& key) { qztest::UserSelectsKey(*form_->View, key); }
  // A field of the record of that key as the file holds it; "-" when missing.
  std::string Stored(const std::string& key, std::string_view field) {
    // Read back through use_ and not from the window, so it shows what was really saved. The "-"
    // default tells a removed field from one stored empty.
    std::string value;
    use_->FieldOfCodeDef(0, key, field, "-", value);
    return value;
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // window goes before its record class and book, and all of them before the driver and the folder
  // with the file.
  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
  std::unique_ptr<TRefBook> book_;
  std::unique_ptr<TMainUse> use_;
  std::unique_ptr<TFormMain> form_;
};

// The third code, 21, shares its first digit with 20, so the search has to move on when the second
// digit is typed.
TEST_F(RefWindow, PlainQuickSearchKeepsEnterAndSpaceFromTheCommands) {
  std::vector<Rec> codes = TwoCodes();
  codes.push_back({"3", {{kCode, "21"}, {kName, "Twenty-one"}}});
  TFormMain& form = Open(Book(RefWindowPlain()), codes);
  ui_->Answer("FormMain", [&](ui::Form&) {
    UserSelects("1");
    // Space is a menu shortcut here, which would take the key away from an edit the user is typing
    // in. That is why it has to be dropped while the search is open.
    EXPECT_EQ(form.MenuEditEdit->GetShortCut(), ui::MakeShortCut(key::Space));
    ASSERT_NE(form.Memo1, nullptr);
    EXPECT_EQ(form.Memo1->Lines().ToVector(), std::vector<std::string>{"note 10"});

    ui::Type(form.View->ListBox, "2");  // the quick search opens and finds code 20
    ASSERT_TRUE(form.View->SearchActive());
    EXPECT_TRUE(form.View->EditSearch->Focused());
    EXPECT_EQ(form.View->LabelSearch->Caption(), S("Поиск по коду"_cp));
    EXPECT_EQ(SelectedKey(), "2");
    // The search text is now "21", so the selection goes from key 2 (code 20) to key 3 (code 21).
    ui::Type(form.View->EditSearch, "1");  // a row found while typing there changes the row
    EXPECT_EQ(SelectedKey(), "3");
    // The command itself stays available during the search; just its shortcut is taken off, so the
    // menu can still be clicked while Space goes into the text.
    EXPECT_TRUE(form.MenuEditEdit->Enabled());
    EXPECT_EQ(form.MenuEditEdit->GetShortCut(), 0u);
    ui::Press(form.View->EditSearch, key::Space);   // typed into the search: no card
    ui::Press(form.View->EditSearch, key::Return);  // ends the search: nothing chosen
    EXPECT_FALSE(form.View->SearchActive());
    EXPECT_EQ(form.ModalResult(), ui::mrNone);
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.Execute(true, true, false));
}

// Both builds are run through the same steps. They differ in the memo under the list and in the
// panel of edit buttons, which is expected to be visible exactly when Execute is given true as its
// third argument.
TEST_F(RefWindow, DoubleClickInBrowseModeOnlyMovesTheCurrentRecord) {
  struct Case {
    const char* build;
    TRefWindow window;
    bool memo;
    bool editPanel;
  } cases[] = {{"plain", RefWindowPlain(), true, false}, {"older", RefWindowOlder(), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    TFormMain& form = Open(Book(c.window), TwoCodes());
    EXPECT_FALSE(form.View->Timer->Enabled());  // the refresh starts with the first activation
    ui_->Answer("FormMain", [&](ui::Form&) {
      EXPECT_TRUE(form.View->Timer->Enabled());
      // opened on no row: only adding works
      EXPECT_EQ(SelectedKey(), "-");
      EXPECT_TRUE(form.MenuEditAdd->Enabled());
      EXPECT_FALSE(form.MenuEditEdit->Enabled());
      EXPECT_FALSE(form.BitBtnEdit->Enabled());
      EXPECT_EQ(form.Memo1 != nullptr, c.memo);
      EXPECT_EQ(form.PanelEdit->Visible(), c.editPanel);
      EXPECT_EQ(form.Width(), c.window.Width);

      ui::Focus(form.View->ListBox);
      form.View->ListBox->UserDblClickItem(IndexOf("2"));
      // The double click has made the row current in the model, yet the window stays open, since
      // nothing can be chosen in this mode.
      EXPECT_EQ(form.Model.CurrentKind, 0);
      EXPECT_EQ(form.Model.CurrentCode, "2");
      EXPECT_EQ(form.ModalResult(), ui::mrNone);
      // The cast gives both pointers one element type, which the braced list needs.
      for (ui::Control* ok : {static_cast<ui::Control*>(form.BitBtnOK), static_cast<ui::Control*>(form.ToolButtonOK)})
        EXPECT_FALSE(ok->Enabled()) << ok->Name();
      EXPECT_FALSE(form.MenuFileOK->Enabled());
      ui::PressEnter(form.View->ListBox);  // bound to nothing in browse mode
      EXPECT_EQ(form.ModalResult(), ui::mrNone);
      // Esc in the list is what ends the window here, and Execute then answers false as it does
      // after Cancel.
      ui::PressEsc(form.View->ListBox);
    });
    EXPECT_FALSE(form.Execute(true, true, c.editPanel));
    EXPECT_FALSE(form.View->Timer->Enabled());  // and stops when the window closes
  }
}

// The answers nest: the click on the add command shows the card, the card's answer fills it in and
// presses OK, and then the list's answer goes on with the checks. The card's answer may be queued
// second, because neither runs before Execute.
TEST_F(RefWindow, ActivationAfterTheCardSelectsTheAddedRecord) {
  TFormMain& form = Open(Book(RefWindowPlain()), TwoCodes());
  ui_->Answer("FormMain", [&](ui::Form&) {
    ui::ClickMenu(form.MenuEditAdd);
    // This is the key of the new record, not its code: keys 1 and 2 are taken, while the code
    // typed in the card is 30.
    EXPECT_EQ(form.Model.CurrentCode, "0");  // the shortest free key
    EXPECT_EQ(SelectedKey(), "0");
    // The memo follows the reselected row. " x " was typed in the card, so the trimmed text has
    // already been saved and read again.
    EXPECT_EQ(form.Memo1->Lines().ToVector(), std::vector<std::string>{"x"});
    ui::Click(form.BitBtnCancel);
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    auto& card = static_cast<TFormMainCard&>(f);
    EXPECT_EQ(f.Caption(), S("Добавление кода"_cp));
    EXPECT_EQ(f.ActiveControl(), card.EditOf("EditName"));
    card.EditOf("EditK")->SetText("  30 ");
    card.EditOf("EditName")->SetText("Thirty");
    card.EditOf("EditP")->SetText(" x ");
    ui::Click(card.BitBtnOK);
  });
  EXPECT_FALSE(form.Execute(true, true, false));
  EXPECT_EQ(Stored("0", kCode), "30");
  EXPECT_EQ(Stored("0", kNote), "x");
}

// The code is stored with spaces around it and its edit is never touched, so the trimmed "10" in
// the file at the end comes from loading and saving alone. The blank note must leave no field
// behind, hence "-" from Stored.
TEST_F(RefWindow, CardShowsFieldsTrimmedAndAnEmptyEditRemovesItsField) {
  TFormMain& form = Open(Book(RefWindowOlder()), {{"1", {{kCode, " 10 "}, {kName, "Ten"}, {kNote, "n"}}}});
  ui_->Answer("FormMain", [&](ui::Form&) {
    UserSelects("1");
    // The key goes to the list, where the shortcut of the edit command opens the card.
    ui::Press(form.View->ListBox, key::Space);  // Edit
    EXPECT_EQ(SelectedKey(), "1");
    ui::Click(form.BitBtnCancel);
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    auto& card = static_cast<TFormMainCard&>(f);
    EXPECT_EQ(f.Caption(), S("Исправление кода"_cp));
    EXPECT_EQ(card.EditOf("EditK")->Text(), "10");
    card.EditOf("EditName")->SetText("  Ten  ");
    card.EditOf("EditP")->SetText("   ");
    ui::Click(card.BitBtnOK);
  });
  form.Execute(true, true, true);
  EXPECT_EQ(Stored("1", kCode), "10");
  EXPECT_EQ(Stored("1", kName), "Ten");
  EXPECT_EQ(Stored("1", kNote), "-");
}

// The records cover the four combinations of the two marks: none gives picture 2, edit 3, busy 4,
// and both together 3, so the edit mark wins over the busy one.
TEST_F(RefWindow, StatusMarkPicksTheEditOrBusyPicture) {
  TFormMain& form = Open(Book(RefWindowPlain()), {{"1", {{kCode, "a"}}},
                                                  {"2", {{kCode, "b"}, {kQzFieldEdit, "1"}}},
                                                  {"3", {{kCode, "c"}, {kQzFieldBusy, "1"}}},
                                                  {"4", {{kCode, "d"}, {kQzFieldEdit, "1"}, {kQzFieldBusy, "2"}}}});
  // Execute is not called in this test, so the rows are loaded by hand.
  form.View->Refill(false, true, true, true);
  const std::pair<const char*, int> want[] = {{"1", 2}, {"2", 3}, {"3", 4}, {"4", 3}};
  for (const auto& [key, image] : want) {
    const int row = form.View->ItemCodes->ItemIndexOf(0, key);
    // CellImage changes its argument in place, so it is given the column's own picture to start
    // from.
    int got = form.View->ColumnOf(0)->CellImage;
    form.View->CellImage(0, row, got);
    EXPECT_EQ(got, image) << key;
    // The "?" makes sure that the empty text was really set by the call and not just left over.
    std::string text = "?";
    form.View->CellTextOf(form.View->ColumnOf(0), row, "", text);
    EXPECT_EQ(text, "") << key;  // the mark shows as its picture only
  }
}

// The window is not shown here: buttons, card and memo are examined straight after construction.
// The tariff build is the plain one with three switches turned on, so a difference between these
// two cases comes from those switches.
TEST_F(RefWindow, BuildPointsOfTheResultButtonsAndTheCardsClone) {
  TRefWindow tariff = RefWindowPlain();
  tariff.ResultFromRight = tariff.CloneForCard = tariff.MemoBracket = true;
  struct Case {
    const char* build;
    TRefWindow window;
    bool job;
    int cardClone;
  } cases[] = {
      {"plain", RefWindowPlain(), false, -1}, {"tariff", tariff, false, 5}, {"older job", RefWindowOlder(), true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    TFormMain& form = Open(Book(c.window, c.job), TwoCodes());
    const int panel = form.PanelResult->ClientWidth();
    // Counted from the right, Cancel ends 8 before the panel's edge and OK ends 4 before Cancel.
    // With a panel of 400 and a Cancel 80 wide, Cancel spans 312 to 392 and OK ends at 308.
    // Otherwise OK simply starts at 8 from the left.
    if (c.window.ResultFromRight) {
      EXPECT_EQ(form.BitBtnCancel->Left() + form.BitBtnCancel->Width(), panel - 8);
      EXPECT_EQ(form.BitBtnOK->Left() + form.BitBtnOK->Width(), form.BitBtnCancel->Left() - 4);
    } else {
      EXPECT_EQ(form.BitBtnOK->Left(), 8);
    }
    // Any number other than -1 would do: the card must take it over when CloneForCard is set and
    // must keep -1 when it is not.
    form.View->CloneNo = 5;
    TQzForm* card = nullptr;
    form.View->CardCreate(0, card);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CloneNo, c.cardClone);
    EXPECT_EQ(card->Name(), c.job ? "FormMainJob" : "FormMainCard");
    // Entered for the job form; the name check above has already settled which of the two classes
    // was made.
    if (auto* job = dynamic_cast<TFormMainJob*>(card)) {
      ASSERT_NE(job->LabelNote, nullptr);
      EXPECT_EQ(job->LabelNote->Caption(), S("Примечание к форме"_cp));
      EXPECT_TRUE(job->LabelNote->WordWrap());
      EXPECT_EQ(job->BitBtnCancel->Left() + job->BitBtnCancel->Width(), job->PanelDown->ClientWidth() - 8);
      EXPECT_EQ(job->Constraints().maxHeight, job->Constraints().minHeight);
    }
    // CardFree also clears the caller's pointer, so a freed card cannot be used by mistake.
    form.View->CardFree(0, card);
    EXPECT_EQ(card, nullptr);
    // The older build has no memo. Where there is one, the row change is reported by hand, and the
    // caret must be at the start of the new text.
    if (form.Memo1) {
      form.RowChanged(0, "2");
      EXPECT_EQ(form.Memo1->Lines().ToVector(), std::vector<std::string>{"note 20"});
      EXPECT_EQ(form.Memo1->SelStart(), 0);
    }
  }
}

// A least height of 0 means none was given, and the card's own height takes its place: 240, 0, 300
// gives 240 to 300. A job form without a least height is fixed, so the same numbers give 240 to
// 240 and the 300 is not used. With a least height given, both kinds keep both limits: a job form
// of 350, 240, 350 may go from 240 to 350.
TEST_F(RefWindow, TheLeastHeightOfACardAndOfAJobForm) {
  struct Case {
    const char* what;
    bool job;
    int height, least, most;
    int wantLeast, wantMost;
  } cases[] = {
      {"card", false, 240, 0, 300, 240, 300},
      {"card of a given least height", false, 297, 240, 300, 240, 300},
      {"job form, fixed", true, 240, 0, 300, 240, 240},
      {"job form of a given least height", true, 350, 240, 350, 240, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRefBook book = Book(RefWindowPlain(), c.job);
    book.Card.Height = c.height;
    book.Card.MinHeight = c.least;
    book.Card.MaxHeight = c.most;
    TFormMain& form = Open(book, TwoCodes());
    TQzForm* card = nullptr;
    form.View->CardCreate(0, card);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Height(), c.height);
    EXPECT_EQ(card->Constraints().minHeight, c.wantLeast);
    EXPECT_EQ(card->Constraints().maxHeight, c.wantMost);
    form.View->CardFree(0, card);
  }
}

// A card of every kind of control: a read-only key, an edit, a combo box
// (a missing or unknown value shows "Нет"), the note, and a check that wants
// a name.
TRefCard ControlsCard(bool row) {
  // EditK shows the record's key here, not kCode as in Book. OtherItem is an index into Items, so
  // 1 stands for the second item.
  return {.Name = "FormTestCard",
          .Width = 480,
          .Height = 240,
          .Row = row,
          .Edits = {{.Name = "EditK", .Label = "Код"_cp, .Field = kQzFieldCode, .Width = 60, .ReadOnly = true},
                    {"EditName", "Наименование"_cp, kName, {}, 160},
                    {.Name = "ComboBox1",
                     .Label = "Обнулять"_cp,
                     .Field = kNote,
                     .Width = 80,
                     .Items = {"Да"_cp, "Нет"_cp},
                     .OtherItem = 1}},
          .FocusEdit = "EditName",
          .NoteLines = {"first", "second"},
          .Check = [](TFormMainCard& card) {
            // An empty name leads to Refuse, which shows the message and gives false; a name that
            // is filled in never gets that far.
            return !card.EditOf("EditName")->Text().empty() || card.Refuse("EditName", "Title", "\rName!\r", "Back");
          }};
}

// The card is made without a list window, and Load, Store and the OK handler are called directly,
// so each step can be checked by itself.
TEST_F(RefWindow, CardComboBoxReadOnlyEditNoteAndCheck) {
  const TRefCard layout = ControlsCard(false);
  TFormMainCard card(nullptr, layout);
  EXPECT_EQ(card.Name(), "FormTestCard");
  ASSERT_NE(card.Memo1, nullptr);
  EXPECT_TRUE(card.Memo1->ReadOnly());
  EXPECT_EQ(card.Memo1->Lines().ToVector(), (std::vector<std::string>{"first", "second"}));
  EXPECT_GE(card.Memo1->Top(), card.ComboOf("ComboBox1")->Top() + card.ComboOf("ComboBox1")->Height());
  EXPECT_TRUE(card.EditOf("EditK")->ReadOnly());
  // Read-only also means disabled.
  EXPECT_FALSE(card.EditOf("EditK")->Enabled());

  // the combo box shows the item of the value's number, the other item for anything else
  struct Case {
    const char* value;  // nullptr: no field
    // The value is trimmed and must be a whole number naming an existing item: " 0 " gives item 0,
    // while "0x" is no number and 7 and -1 lie outside 0 to 1, so these fall back to item 1.
    int item;
  } cases[] = {{"0", 0}, {"1", 1}, {" 0 ", 0}, {nullptr, 1}, {"", 1}, {"x", 1}, {"0x", 1}, {"7", 1}, {"-1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "none");
    // A new record for each case; otherwise the field of an earlier case would still be there when
    // the one without a field is loaded.
    TQzBase record;
    record.FieldSet(kQzFieldCode, "5");
    if (c.value) record.FieldAdd(kNote, c.value);
    card.Load(record);
    EXPECT_EQ(card.ComboOf("ComboBox1")->ItemIndex(), c.item);
    EXPECT_EQ(card.EditOf("EditK")->Text(), "5");
  }

  // stored: the item's number ("-1" with none), never the read-only key
  TQzBase record;
  record.FieldSet(kQzFieldCode, "5");
  // Differs from the stored 5, so a Store that wrote the read-only edit would be noticed.
  card.EditOf("EditK")->SetText("9");
  card.EditOf("EditName")->SetText(" Name ");
  card.ComboOf("ComboBox1")->SetItemIndex(0);
  card.Store(record);
  EXPECT_EQ(record.FieldGet(kQzFieldCode, ""), "5");
  EXPECT_EQ(record.FieldGet(kName, ""), "Name");
  EXPECT_EQ(record.FieldGet(kNote, ""), "0");
  // With no item chosen "-1" is written, which by the cases above loads again as the other item,
  // not as an empty combo box.
  card.ComboOf("ComboBox1")->SetItemIndex(-1);
  card.Store(record);
  EXPECT_EQ(record.FieldGet(kNote, ""), "-1");

  // the check keeps the card open with its message
  card.EditOf("EditName")->SetText("");
  std::string message;
  // "Back" is the button caption that the card's check passes to Refuse, and the title and text
  // joined here are its other arguments.
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    message = f.Caption() + "|" + ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "Back"));
  });
  // The card is not shown modally, so its modal result tells whether it would have closed: none
  // after the refusal, OK once there is a name.
  card.BitBtnOKClick();
  EXPECT_EQ(message, "Title|\rName!\r");
  EXPECT_EQ(card.ModalResult(), ui::mrNone);
  card.EditOf("EditName")->SetText("Name");
  card.BitBtnOKClick();
  EXPECT_EQ(card.ModalResult(), ui::mrOk);
}

// The same controls as in the test above, now side by side. The variable left holds the right edge
// of the previous control, so each one must start beyond it and none may overlap.
TEST_F(RefWindow, CardInARowPutsEachControlUnderItsLabel) {
  const TRefCard layout = ControlsCard(true);
  TFormMainCard card(nullptr, layout);
  int left = 0;
  for (const TRefCardControl& c : card.Controls) {
    SCOPED_TRACE(c.Def->Name);
    ui::Control* control = c.Control();
    // A label is found by its control's name with "Label" in front, such as "LabelEditK".
    auto* label = ui::FindIn<ui::Label>(card, "Label" + std::string(c.Def->Name));
    EXPECT_EQ(control->Top(), card.Controls.front().Control()->Top());
    EXPECT_EQ(label->Left(), control->Left());
    EXPECT_LT(label->Top(), control->Top());
    EXPECT_GT(control->Left(), left);
    EXPECT_EQ(control->Width(), c.Def->Width);
    left = control->Left() + control->Width();
  }
}

// The card has an owner A and an edit for the owner field itself. An editable one wins, so " B "
// is stored as B; a read-only one is passed over and the owner's key A is stored, whatever text
// the edit holds.
TEST_F(RefWindow, ACardThatStoresTheOwnerFieldItselfKeepsWhatIsTyped) {
  struct Case {
    const char* what;
    bool readOnly;  // the owner field's edit
    const char* stored;
  } cases[] = {
      {"typed in its edit", false, "B"},
      {"its edit read-only: the owner's key", true, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TRefCard layout{.Edits = {{.Name = "EditK", .Label = "Код"_cp, .Field = kCode, .ReadOnly = c.readOnly},
                                    {"EditName", "Наименование"_cp, kName}}};
    TFormMainCard card(nullptr, layout);
    card.OwnerField = kCode;
    card.OwnerCode = "A";
    card.EditOf("EditK")->SetText(" B ");
    card.EditOf("EditName")->SetText("of B");
    // The record starts empty, so both values below can have come from Store alone.
    TQzBase record;
    card.Store(record);
    EXPECT_EQ(record.FieldGet(kCode, ""), c.stored);
    EXPECT_EQ(record.FieldGet(kName, ""), "of B");
  }
}

TEST_F(RefWindow, BatchWindowKeepsTheRowsOfItsOwner) {
  TRefBook book = Book(RefWindowBatch());
  book.OwnerField = kCode;
  // The rows stay unsorted, and the footer under the columns shows the number of rows, which is
  // checked before and after one is added.
  for (TRefColumn& c : book.Columns) {
    c.Sort = TRefSort::None;
    c.SortedAtOpen = false;
    c.Footer = kColFooterCount;
  }
  // The whole card is replaced by one with just the name edit. It has no control for kCode, so the
  // owner of an added row has to come from the window.
  book.Card = {.Name = "FormSpisCard", .Width = 224, .Edits = {{"EditName", "Наименование"_cp, kName}}};
  TFormMain& form = Open(book,
                         {{"1", {{kCode, "A"}, {kName, "first of A"}}},
                          {"2", {{kCode, "B"}, {kName, "of B"}}},
                          {"3", {{kCode, "A"}, {kName, "second of A"}}}},
                         "A");
  EXPECT_EQ(form.Name(), "FormSpis");
  ui_->Answer("FormSpis", [&](ui::Form&) {
    // Two of the three records belong to owner A; the one of B is in the file but not in the list.
    EXPECT_EQ(form.View->ListBox->Count(), 2);
    EXPECT_EQ(IndexOf("2"), -1);
    EXPECT_TRUE(form.View->HeaderDown->Visible());
    EXPECT_EQ(form.View->HeaderDown->Section(1).text, "2");  // the row count
    // "Выход" ahead of "Да", the edit buttons without accelerators, the list's own menu
    EXPECT_EQ(form.ToolBar1->Controls().front(), form.ToolButtonCancel);
    EXPECT_EQ(form.ToolButtonCancel->Caption(), S("Выход"_cp));
    EXPECT_EQ(form.BitBtnCancel->Hint(), S("Завершить работу с пачкой"_cp));
    EXPECT_EQ(form.BitBtnAdd->Caption(), S("Добавить"_cp));
    ASSERT_NE(form.LabelProgress, nullptr);
    ASSERT_EQ(form.View->ListBox->Popup(), form.PopupMenu1);
    // the menu items name the noun; those not allowed without a row are hidden
    EXPECT_EQ(form.MenuEditAdd->Caption(), S("Добавить код"_cp));
    EXPECT_EQ(form.BitBtnAdd->Hint(), S("Добавить код"_cp));
    EXPECT_FALSE(form.MenuEditEdit->Visible());
    EXPECT_FALSE(form.PopupEdit->Visible());
    EXPECT_FALSE(form.MenuFileOK->Visible());
    UserSelects("3");
    EXPECT_TRUE(form.MenuEditEdit->Visible());
    EXPECT_EQ(form.PopupUnlock->Caption(), S("Разрешить доступ к коду"_cp));
    EXPECT_EQ(form.BitBtnUnlock->Caption(), S("Разблокировать"_cp));
    EXPECT_FALSE(form.MenuFileOK->Visible());  // browse mode: no choosing
    // Opens FormSpisCard, whose answer is queued below. The count of 3 right after it shows that
    // the new row already belongs to A, or the list would have left it out.
    ui::ClickMenu(form.PopupAdd);
    EXPECT_EQ(form.View->ListBox->Count(), 3);
    EXPECT_EQ(form.View->HeaderDown->Section(1).text, "3");
    ui::ClickMenu(form.PopupExit);
  });
  ui_->Answer("FormSpisCard", [&](ui::Form& f) {
    auto& card = static_cast<TFormMainCard&>(f);
    card.EditOf("EditName")->SetText("third of A");
    ui::Click(card.BitBtnOK);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  EXPECT_EQ(Stored("0", kCode), "A");  // a new row gets its owner
  EXPECT_EQ(Stored("0", kName), "third of A");
}

}  // namespace
