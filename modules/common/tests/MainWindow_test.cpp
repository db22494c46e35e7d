// The card-file window template with a small module of its own (records of
// a name, the example card) in one process under the headless driver: the
// commands in browse and choose mode, on an empty list, with and without
// the list's focus; the remembered record after an add; the status
// pictures; a file that cannot be prepared; and the older window's options
// (texts from the noun, hidden items, keys kept from the quick search, the
// choose entry, further files, the module's own controls). The commands'
// model alone first.
#include "modules/common/mainwindow/Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "library/tests/example/MainCard.h"
#include "library/tests/example/MainUse.h"
#include "library/tests/msg_script.h"
#include "modules/common/tests/list_rows.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using mainwindow::TCommandRules;
using mainwindow::TKeyRule;
using mainwindow::TMainCommand;
using mainwindow::TMainCommands;

// Drives a card-file window over real record files in a temporary folder, with queued handlers
// acting as the user. Open writes the records, then builds the window, its list view and the
// binding to the file. A handler queued with Answer runs once Execute or ExecuteChoose shows the
// window, so it has to be queued before that call. The command model is checked first with no
// window at all, as a result of rules and state alone. The fixture holds one window and one file
// object, replaced together at each Open.
const ui::ShortCut kEnter = ui::MakeShortCut(key::Return), kSpace = ui::MakeShortCut(key::Space),
                   kIns = ui::MakeShortCut(key::Insert), kDel = ui::MakeShortCut(key::Delete),
                   kEsc = ui::MakeShortCut(key::Escape);

using qztest::CommandState;

// Guarded gives a command its key only while the command is enabled, the list has the focus and no
// search is shown. The "older" rows below show each of these taking the key away from Esc or Del.
const TCommandRules kOlder{
    .WindowGate = true, .NounTexts = true, .HideDisabled = true, .Esc = TKeyRule::Guarded, .Del = TKeyRule::Guarded};
// Differs from kOlder in the Esc rule alone. Del stays Guarded, so with the list left the two keys
// part: Esc is kept and Del is gone.
const TCommandRules kUnsearched{
    .WindowGate = true, .NounTexts = true, .HideDisabled = true, .Esc = TKeyRule::Unsearched, .Del = TKeyRule::Guarded};

// Each expected text is a sign for enabled or disabled, then "h" for a hidden command or the name
// of the key it holds. "-Del" is thus a disabled command that still owns its key, as the default
// rules leave it, while "-h" is both disabled and hidden.
TEST(MainCommands, EachRuleOnNoRowARowTheFocusAndTheSearch) {
  struct Case {
    const char* what;
    TCommandRules rules;
    // Kind -1 stands for no selected row and 0 for a row of the only kind. Shortcuts is true while
    // the list has the focus.
    mainwindow::TCommandState state;
    const char *ok, *cancel, *add, *edit, *del, *unlock;
  } cases[] = {
      {"no row", {}, {.Kind = -1, .Shortcuts = true}, "-", "+Esc", "+Ins", "-", "-Del", "-"},
      {"a row in the list", {}, {.Kind = 0, .Shortcuts = true}, "+Enter", "+Esc", "+Ins", "+Space", "+Del", "+"},
      {"a row, the list left", {}, {.Kind = 0}, "+", "+Esc", "+Ins", "+", "+Del", "+"},
      {"a row under the search",
       {},
       {.Kind = 0, .Shortcuts = true, .SearchShown = true},
       "+",
       "+Esc",
       "+Ins",
       "+",
       "+Del",
       "+"},
      {"older, no row", kOlder, {.Kind = -1, .Shortcuts = true}, "-", "+Esc", "+Ins", "-h", "-h", "-h"},
      {"older, a row", kOlder, {.Kind = 0, .Shortcuts = true}, "+Enter", "+Esc", "+Ins", "+Space", "+Del", "+"},
      {"older, under the search",
       kOlder,
       {.Kind = 0, .Shortcuts = true, .SearchShown = true},
       "+",
       "+",
       "+Ins",
       "+",
       "+",
       "+"},
      {"older, the window disabled",
       kOlder,
       {.Kind = 0, .Shortcuts = true, .WindowEnabled = false},
       "-",
       "-",
       "-Ins",
       "-h",
       "-h",
       "-h"},
      // Esc kept while the list is left, given up only to the quick search
      {"Esc unsearched, the list left", kUnsearched, {.Kind = 0}, "+", "+Esc", "+Ins", "+", "+", "+"},
      {"Esc unsearched, under the search",
       kUnsearched,
       {.Kind = 0, .Shortcuts = true, .SearchShown = true},
       "+",
       "+",
       "+Ins",
       "+",
       "+",
       "+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new model for each case, so a hidden flag, key or text of the case before cannot satisfy
    // this one.
    TMainCommands m;
    // Only word case 2 gives the form ending in "у", so the Unlock text below proves that the
    // model asks for that case there and for another one in the OK text.
    m.Update(c.rules, {}, c.state, [](int wordCase) { return wordCase == 2 ? S("коду"_cp) : S("код"_cp); });
    EXPECT_EQ(CommandState(m.OK), c.ok);
    EXPECT_EQ(CommandState(m.Cancel), c.cancel);
    EXPECT_EQ(CommandState(m.Add), c.add);
    EXPECT_EQ(CommandState(m.Edit), c.edit);
    EXPECT_EQ(CommandState(m.Delete), c.del);
    EXPECT_EQ(CommandState(m.Unlock), c.unlock);
    if (c.rules.NounTexts) {
      EXPECT_EQ(m.OK.Text, S("Открыть код"_cp));
      EXPECT_EQ(m.Unlock.Text, S("Разрешить доступ к коду"_cp));
    } else {
      // The noun function is passed in either way; without NounTexts the model must leave the text
      // empty.
      EXPECT_EQ(m.OK.Text, "");
    }
  }
}

// ---- the test module: a name per record ----

class TStaffUse : public staff::TMainUse {
 public:
  using staff::TMainUse::TMainUse;
  // Case 2 serves the unlock text and 256 is the plural that becomes the window's caption. The
  // remaining cases share one form, which the add, edit and open texts use.
  std::string Noun(int, int wordCase) override {
    switch (wordCase) {
      case 2: return S("сотруднику"_cp);
      case 256: return S("сотрудники"_cp);
      default: return S("сотрудника"_cp);
    }
  }
};

// Carries the one field of this module between record and card. Each override calls the base
// first, so the template's own handling is kept and the name is added to it.
class TStaffRob : public mainwindow::TMainRob {
 public:
  // The cast gives null for a missing card or a card of another class, and the name is then
  // skipped. CardStore relies on the same check in the other direction.
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<staff::TFormMainCard*>(card))
      c->EditName->SetText(record.FieldGet(staff::kFieldName, ""));
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
    if (auto* c = dynamic_cast<staff::TFormMainCard*>(card)) record.FieldSet(staff::kFieldName, c->EditName->Text());
  }
};

// The list side of the module: it owns the card job object, defines the columns, turns a record
// into a row and makes the card.
class TStaffView : public mainwindow::TMainView {
 public:
  explicit TStaffView(ui::Panel* panel) : mainwindow::TMainView(panel, std::make_unique<TStaffRob>()) {}
  // The chain is built from its last column to its first, because each new column needs the one
  // after it as Next. The result reads: status, name (1), then column 2.
  void ColumnsDefine() override {
    ColumnsClear();
    // A fixed strip at the end of the chain; FillRecord puts no value in it.
    TQzColLiItem* chain = ColumnAdd({.Number = 2, .WidthKind = kColWidthFixed, .Width = 10});
    chain = ColumnAdd({.Number = 1,
                       .WidthKind = kColWidthShare,
                       .Width = 1,
                       .SortMode = QzColLiSort::Cycle,
                       .SortDir = QzColLiDir::Ascending,
                       .Caption = S("Имя"_cp),
                       .ValueMode = kColKeepShown,
                       .Next = chain});
    // The status column goes in front of the chain and is hung on the list head before
    // ColumnsBuild, so that the build finds the whole chain.
    Columns->Next = mainwindow::StatusColumnAdd(chain);
    ColumnsBuild();
    ColumnsFit();
  }
  // The key goes into ItemCodes and the cells into the list, one entry each per record. The tests
  // look up a row by its key through ItemCodes, so the two have to stay in step. RowAdd comes
  // last, after the cells of the row.
  void FillRecord(TQzBase& record) override {
    ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
    CellAdd(0, mainwindow::RecordMark(record));
    CellAdd(1, record.FieldGet(staff::kFieldName, ""));
    RowAdd();
  }

 protected:
  // One card class serves each kind, and it is the class the casts in TStaffRob look for.
  TQzForm* CardMake(int) override { return new staff::TFormMainCard(nullptr); }
};

// One record: key К, the name, then the counters given.
struct Rec {
  std::string key, name;
  // The field code is only a view, so it must refer to text that outlives the record, as the
  // kQzField constants do. The value is an owned copy.
  std::vector<std::pair<std::string_view, std::string>> more{};
};

class MainWindow : public ::testing::Test {
 protected:
  // A failure reported by the driver becomes a failure of the running test instead of passing
  // unnoticed.
  MainWindow() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // An answer left over means that a window the test counted on was never shown, so handlers that
  // did not run, and their checks with them, cannot go unnoticed.
  ~MainWindow() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The window over a new file holding the records.
  mainwindow::TFormMain& Open(const std::vector<Rec>& records, const mainwindow::TWindowLook& look = {}) {
    // The old window is bound to the old file object, so it has to go before use_ is replaced
    // below. References returned by an earlier Open end here too.
    form_.reset();
    // A file left by an earlier Open in the same test would bring its records along.
    std::filesystem::remove(dir_ / "Staff.QzB");
    use_ = std::make_unique<TStaffUse>(dir_ / "Staff.QzB");
    EXPECT_TRUE(use_->BasePrepare(true, true, true));
    TQzBase b;
    b.Assign(use_->FileName);
    EXPECT_TRUE(b.BaseOpen());
    for (const Rec& r : records) {
      // The same object writes all the records; without clearing, an edit or busy mark of one
      // record would pass on to the next.
      b.FieldsClear();
      b.FieldAdd(kQzFieldCode, r.key);
      b.FieldAdd(staff::kFieldName, r.name);
      for (const auto& [code, value] : r.more) b.FieldAdd(code, value);
      EXPECT_TRUE(b.RecordAppend());
    }
    // The writer lets go of the file before a window is bound to it.
    b.BaseClose();
    form_ = std::make_unique<mainwindow::TFormMain>(nullptr, look);
    // The view is built on a panel of the window, so the window comes first. Bind follows, since
    // it hands the clone number 3 on to the view.
    form_->ViewSet(std::make_unique<TStaffView>(form_->PanelMain));
    form_->Bind(3, *use_);
    form_->CaptionFromNoun();
    return *form_;
  }
  // The keys 1 to 3 leave "0" free for the add test, and the different first letters let the quick
  // search find a name by one key.
  static std::vector<Rec> Three() { return {{"1", "Anna"}, {"2", "Boris"}, {"3", "Vera"}}; }
  int IndexOf(const std::string& key) { return qztest::IndexOfKey(*form_->View, key); }
  std::string SelectedKey() { return qztest::SelectedKey(*form_->View); }
  void UserSelects(const std::string& key) { qztest::UserSelectsKey(*form_->View, key); }
  // The enabled state of a command's menu item, panel button and tool button
  // ("+", "-", or "?" when they differ).
  std::string Enabled(ui::MenuItem* item, ui::Control* button, ui::Control* tool) {
    // The menu item is the reference for the other two. A single button that disagrees gives "?",
    // which matches no expected text.
    const bool e = item->Enabled();
    return e != button->Enabled() || e != tool->Enabled() ? "?" : e ? "+" : "-";
  }
  // Six signs in the order OK, Cancel, Add, Edit, Delete, Unlock. "-++---" therefore means that
  // only Cancel and Add are enabled.
  std::string Commands() {
    auto& f = *form_;
    return Enabled(f.MenuFileOK, f.BitBtnOK, f.ToolButtonOK) +
           Enabled(f.MenuFileCancel, f.BitBtnCancel, f.ToolButtonCancel) +
           Enabled(f.MenuEditAdd, f.BitBtnAdd, f.ToolButtonAdd) +
           Enabled(f.MenuEditEdit, f.BitBtnEdit, f.ToolButtonEdit) +
           Enabled(f.MenuEditDel, f.BitBtnDel, f.ToolButtonDel) +
           Enabled(f.MenuEditUnlock, f.BitBtnUnlock, f.ToolButtonUnlock);
  }

  // Members are destroyed from the last to the first: the window, its file object, the headless
  // driver, and the folder at the end, when the fixture's objects no longer need it.
  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
  std::unique_ptr<TStaffUse> use_;
  std::unique_ptr<mainwindow::TFormMain> form_;
};

TEST_F(MainWindow, BrowseModeKeepsChoosingOffAndADoubleClickDoesNothing) {
  mainwindow::TFormMain& form = Open(Three());
  EXPECT_EQ(form.Caption(), S("Сотрудники"_cp));
  EXPECT_EQ(form.Width(), 680);
  EXPECT_EQ(form.View->CloneNo, 3);
  ui_->Answer("FormMain", [&](ui::Form&) {
    EXPECT_TRUE(form.View->Timer->Enabled());  // the refresh runs while the window is active
    EXPECT_EQ(SelectedKey(), "-");             // a new window remembers no record
    for (const char* key : {"1", "2", "3"}) {
      UserSelects(key);
      // Only OK is off in browse mode; a selected row enables the five others.
      EXPECT_EQ(Commands(), "-+++++") << key;
      form.View->ListBox->UserDblClickItem(IndexOf(key));
      ui::PressEnter(form.View->ListBox);
      // Neither the double click nor Enter may set a result, since either would close the window
      // as if a record had been chosen.
      EXPECT_EQ(form.ModalResult(), ui::mrNone) << key;
    }
    ui::PressEsc(form.View->ListBox);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  // The refresh timer must stop with the window, or it would go on refilling a list nobody sees.
  EXPECT_FALSE(form.View->Timer->Enabled());
}

TEST_F(MainWindow, ChooseModeAnswersTheChosenRecord) {
  mainwindow::TFormMain& form = Open(Three());
  ui_->Answer("FormMain", [&](ui::Form&) {
    UserSelects("2");
    EXPECT_EQ(Commands(), "++++++");
    form.View->ListBox->UserDblClickItem(IndexOf("2"));
  });
  EXPECT_TRUE(form.ExecuteChoose(true, true, true));
  // RowIndex stays 0 for the second of three records, so it is not the position in the list. The
  // record itself is named by RowKey.
  EXPECT_EQ(form.RowIndex, 0);
  EXPECT_EQ(form.RowKey, "2");
}

TEST_F(MainWindow, AnEmptyListEnablesOnlyCancelAndAdd) {
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "choose" : "browse");
    mainwindow::TFormMain& form = Open({});
    ui_->Answer("FormMain", [&](ui::Form&) {
      EXPECT_EQ(Commands(), "-++---");
      // Enter must do nothing here even in choose mode, where OK would otherwise accept a row.
      ui::PressEnter(form.View->ListBox);
      EXPECT_EQ(form.ModalResult(), ui::mrNone);
      ui::Click(form.BitBtnCancel);
    });
    EXPECT_FALSE(choose ? form.ExecuteChoose(true, true, true) : form.Execute(true, true, true));
  }
}

TEST_F(MainWindow, LeavingTheListRemovesEnterAndSpaceAndEnteringRestoresThem) {
  mainwindow::TFormMain& form = Open(Three());
  ui_->Answer("FormMain", [&](ui::Form&) {
    UserSelects("1");
    EXPECT_EQ(form.MenuFileOK->GetShortCut(), kEnter);
    EXPECT_EQ(form.MenuEditEdit->GetShortCut(), kSpace);
    // Moving the focus to a button takes Enter and Space off the menu, which leaves them to the
    // control that now has the focus.
    ui::Focus(form.BitBtnAdd);
    // A shortcut of 0 means that the item has no key.
    EXPECT_EQ(form.MenuFileOK->GetShortCut(), 0u);
    EXPECT_EQ(form.MenuEditEdit->GetShortCut(), 0u);
    EXPECT_EQ(form.MenuEditDel->GetShortCut(), kDel);  // Del, Ins and Esc stay
    EXPECT_EQ(form.MenuEditAdd->GetShortCut(), kIns);
    EXPECT_EQ(form.MenuFileCancel->GetShortCut(), kEsc);
    ui::Focus(form.View->ListBox);
    EXPECT_EQ(form.MenuFileOK->GetShortCut(), kEnter);
    EXPECT_EQ(form.MenuEditEdit->GetShortCut(), kSpace);
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.ExecuteChoose(true, true, true));
}

TEST_F(MainWindow, AfterAnAddTheNextActivationSelectsTheNewRecord) {
  mainwindow::TFormMain& form = Open(Three());
  ui_->Answer("FormMain", [&](ui::Form&) {
    // The click returns only after the card has closed. The first FormMainCard handler below
    // answers it, so the new record is already remembered on the next line.
    ui::ClickMenu(form.MenuEditAdd);
    EXPECT_EQ(form.RowIndex, 0);
    EXPECT_EQ(form.RowKey, "0");  // the shortest free key
    // The selection is moved away on purpose; otherwise the activation could do nothing and the
    // check would still pass.
    UserSelects("3");
    form.FormActivate();
    EXPECT_EQ(SelectedKey(), "0");
    // an edit remembers the record it worked on, a cancelled one too
    UserSelects("2");
    // Space opens the card of record 2, which the second FormMainCard handler cancels.
    ui::Press(form.View->ListBox, key::Space);
    UserSelects("1");
    form.FormActivate();
    EXPECT_EQ(SelectedKey(), "2");
    ui::Click(form.BitBtnCancel);
  });
  // The two card handlers are used in the order they are queued: the first saves the added record,
  // the second cancels the edit.
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    auto& card = static_cast<staff::TFormMainCard&>(f);
    EXPECT_EQ(f.Caption(), S("Добавление сотрудника"_cp));
    EXPECT_EQ(card.CloneNo, 3);
    card.EditName->SetText("Galina");
    ui::Click(card.BitBtnOK);
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) { ui::Click(static_cast<staff::TFormMainCard&>(f).BitBtnCancel); });
  EXPECT_FALSE(form.Execute(true, true, true));
  std::string name;
  // The name is read back through the file object, not from the list, so the card's text must
  // really have been stored. "-" is the default passed for a record that is not found.
  use_->FieldOfCodeDef(0, "0", staff::kFieldName, "-", name);
  EXPECT_EQ(name, "Galina");
}

TEST_F(MainWindow, AnActivationWhileTheListRunsACommandChangesNothing) {
  mainwindow::TFormMain& form = Open(Three());
  ui_->Answer("FormMain", [&](ui::Form&) {
    UserSelects("2");
    form.View->FormDisable();  // as the list's commands do around the card job
    // With the list disabled the activation must return early. A refill at this point would drop
    // the selection from under the running command.
    form.FormActivate();
    EXPECT_EQ(SelectedKey(), "2");
    form.View->FormEnable();
    form.FormActivate();
    EXPECT_EQ(SelectedKey(), "-");  // refilled, the remembered record (none) selected
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
}

TEST_F(MainWindow, EditAndBusyMarksShowTheirPicturesTheEditOneWinning) {
  mainwindow::TFormMain& form = Open({{"1", "a"},
                                      {"2", "b", {{kQzFieldEdit, "1"}}},
                                      {"3", "c", {{kQzFieldBusy, "1"}}},
                                      {"4", "d", {{kQzFieldEdit, "1"}, {kQzFieldBusy, "2"}}}});
  // The list is filled directly, without showing the window.
  form.View->Refill(false, true, true, true);
  const std::pair<const char*, int> want[] = {{"1", mainwindow::kImageNormal},
                                              {"2", mainwindow::kImageEdit},
                                              {"3", mainwindow::kImageBusy},
                                              {"4", mainwindow::kImageEdit}};
  for (const auto& [key, image] : want) {
    const int row = form.View->ItemCodes->ItemIndexOf(0, key);
    // Starts from the column's own picture, as CellImage gets the value by reference and may leave
    // it as it is.
    int got = form.View->ColumnOf(0)->CellImage;
    form.View->CellImage(0, row, got);
    EXPECT_EQ(got, image) << key;
    // The "?" shows that the text was really set to empty, so the mark's value does not appear
    // beside its picture.
    std::string text = "?";
    form.View->CellTextOf(form.View->ColumnOf(0), row, "", text);
    EXPECT_EQ(text, "") << key;
  }
}

TEST_F(MainWindow, AFileThatCannotBePreparedShowsNoWindow) {
  struct Case {
    const char* what;
    bool further;  // the view's file is fine, a further one is not
  } cases[] = {{"its own file", false}, {"a further file", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainwindow::TFormMain& form = Open(Three());
    const std::string broken = dir_ / (c.further ? "Other.QzB" : "Staff.QzB");
    // Spoiled only after Open, which needs a good file for its records. Execute prepares the files
    // again and meets the broken one.
    std::ofstream(broken, std::ios::binary | std::ios::trunc) << "not a record file";
    TStaffUse other(dir_ / "Other.QzB");
    if (c.further) form.Files.push_back(&other);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Завершить"_cp));
    EXPECT_FALSE(form.Execute(true, true, true));  // and no FormMain was answered
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Системная ошибка"_cp));
    // The window may hold a pointer to "other", which ends with this pass of the loop, so the
    // window has to go first.
    form_.reset();
    ui_->ClearAnswers();
  }
}

TEST_F(MainWindow, TheCardJobDropsTheLaterCountersOfACancelledCardAndAppliesADeletesCollector) {
  Open(Three());
  mainwindow::TMainRob rob;
  TQzBase record;
  // A cancelled card empties its later counters. After OK they are still pending, left for the
  // caller to apply.
  for (int result : {ui::mrCancel, ui::mrOk}) {
    TQzBCnt later;
    later.Add(use_->FileName, kQzFieldCode, "2", 1, 0);
    rob.CountersAfter(rob, 0, nullptr, false, false, later, result);
    EXPECT_EQ(later.Empty(), result != ui::mrOk) << result;
  }
  TQzBCnt collector;
  collector.Add(use_->FileName, kQzFieldCode, "2", 1, 0);
  // The collector is applied and emptied here: record 2 then has a claim of 1 in the file.
  rob.DeleteFinish(0, record, &collector);
  EXPECT_TRUE(collector.Empty());
  std::string claim;
  use_->FieldOfCodeDef(0, "2", kQzFieldClaim, "-", claim);
  EXPECT_EQ(claim, "1");
}

TEST_F(MainWindow, OlderOptionsHideItemsTakeTheNounAndKeepKeysFromTheQuickSearch) {
  mainwindow::TWindowLook look{.Width = 540,
                               .MenuOK = "Выбрать карточку"_cp,
                               .ToolOK = "Выбрать карточку"_cp,
                               .ResultOK = "Выбрать"_cp,
                               .Cancel = "Закрыть"_cp,
                               .CancelHint = "Закрыть список"_cp,
                               .Rules = kOlder,
                               .Popup = true,
                               .BrowseChooses = true};
  mainwindow::TFormMain& form = Open(Three(), look);
  ui::MenuItem* service = form.MenuAdd("MenuServ", "Сервис"_cp);
  ui::BitBtn* extra = form.EditButtonAdd("BitBtn2", "&Удержания"_cp, "удержания"_cp);
  // An added button takes its place 32 below the last one of the template.
  EXPECT_EQ(extra->Top(), form.BitBtnUnlock->Top() + 32);
  EXPECT_EQ(form.MainMenu1->Items()->Count(), 3);
  EXPECT_EQ(service->Caption(), S("Сервис"_cp));
  form.View->SearchColumnSet(1);
  form.View->SearchEnable();
  // Not prepared here, so the file found at the end of the test can only come from Execute.
  TStaffUse further(dir_ / "Further.QzB");
  form.Files.push_back(&further);
  ui_->Answer("FormMain", [&](ui::Form&) {
    // no row: the row commands' menu items hidden, the texts from the noun
    EXPECT_FALSE(form.MenuEditEdit->Visible());
    EXPECT_FALSE(form.MenuEditDel->Visible());
    EXPECT_FALSE(form.MenuEditUnlock->Visible());
    // OK is disabled without a row but stays visible, unlike the three row commands.
    EXPECT_TRUE(form.MenuFileOK->Visible());
    EXPECT_EQ(form.MenuEditAdd->Caption(), S("Добавить сотрудника"_cp));
    EXPECT_EQ(form.BitBtnAdd->Caption(), S("Добавить сотрудника"_cp));
    EXPECT_EQ(form.PopupAdd->Caption(), S("Добавить сотрудника"_cp));
    EXPECT_EQ(form.MenuFileCancel->Caption(), S("Закрыть"_cp));
    UserSelects("2");
    EXPECT_TRUE(form.MenuEditDel->Visible());
    EXPECT_EQ(form.MenuFileOK->Caption(), S("Открыть сотрудника"_cp));
    EXPECT_EQ(form.MenuEditUnlock->Caption(), S("Разрешить доступ к сотруднику"_cp));
    EXPECT_EQ(form.ToolButtonEdit->Hint(), S("Исправить сотрудника"_cp));
    EXPECT_EQ(form.MenuFileOK->GetShortCut(), kEnter);  // browse mode chooses here
    EXPECT_EQ(form.MenuFileCancel->GetShortCut(), kEsc);
    EXPECT_EQ(form.MenuEditDel->GetShortCut(), kDel);
    ui::Type(form.View->ListBox, "V");  // the quick search opens and finds Vera
    ASSERT_TRUE(form.View->SearchActive());
    EXPECT_EQ(SelectedKey(), "3");
    // While the search takes the typing, these four keys belong to it; a Del or Esc left on the
    // menu would run the command instead.
    for (ui::MenuItem* m : {form.MenuFileOK, form.MenuFileCancel, form.MenuEditEdit, form.MenuEditDel})
      EXPECT_EQ(m->GetShortCut(), 0u) << m->Name();
    ui::Focus(form.View->ListBox);  // back in the list the search closes
    EXPECT_FALSE(form.View->SearchActive());
    EXPECT_EQ(form.MenuFileCancel->GetShortCut(), kEsc);
    EXPECT_EQ(form.MenuEditDel->GetShortCut(), kDel);
    form.PopupOK->Click();
  });
  // BrowseChooses lets plain Execute return true for a chosen record. The key is 3 because the
  // search moved the selection there from 2.
  EXPECT_TRUE(form.Execute(true, true, true));
  EXPECT_EQ(form.RowKey, "3");
  EXPECT_TRUE(std::filesystem::exists(further.FileName));  // prepared with the window
}

TEST_F(MainWindow, ABatchLeavesFirstAndWarnsBeyond200RowsOnceClosed) {
  const mainwindow::TWindowLook look{.Cancel = "Выход"_cp, .Batch = true};
  // The two sides of the limit: 201 rows bring the warning, exactly 200 do not.
  for (int rows : {201, 200}) {
    SCOPED_TRACE(rows);
    std::vector<Rec> records;
    for (int i = 1; i <= rows; ++i) records.push_back({std::to_string(i), "n" + std::to_string(i)});
    mainwindow::TFormMain& form = Open(records, look);
    const std::vector<ui::Control*> tools = form.ToolBar1->Controls();
    ASSERT_GE(tools.size(), 2u);
    EXPECT_EQ(tools[0], form.ToolButtonCancel);  // leaving comes first
    EXPECT_EQ(tools[1], form.ToolButtonOK);
    ASSERT_NE(form.LabelProgress, nullptr);
    qztest::MsgScript messages(ui_);
    bool closed = false;
    // Queued before the window opens but checked when the message appears. A warning given while
    // the window is still opening would find closed false and fail.
    if (rows > 200) messages.Then(S("Да"_cp), [&] { EXPECT_TRUE(closed); });  // only after the window closed
    ui_->Answer("FormMain", [&](ui::Form&) {
      EXPECT_EQ(form.View->ItemCodes->Count(), rows);
      closed = true;
      ui::Click(form.BitBtnCancel);
    });
    EXPECT_FALSE(form.Execute(true, true, true));
    EXPECT_TRUE(messages.Done());
    ASSERT_EQ(messages.shown.size(), rows > 200 ? 1u : 0u);
    if (rows > 200) {
      EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
      EXPECT_EQ(messages.shown[0].text, S("\rДокументов в пачке: 201\rПачка должна быть разделена на несколько!"_cp
                                          "\r(По 200 документов в каждой)\r"_cp));
    }
  }
}

}  // namespace
