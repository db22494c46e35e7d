// The window object model under the headless driver: events and their order,
// focus, keys, modal loops, timers, layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/ui/closehold.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;
using namespace plat::literals;

namespace {

// Gives a test a headless driver with a virtual clock and collects the failures the driver
// reports. There is no ready form: tests build a TwoEdits or a form of their own, queue answers
// for the modal windows they will open, and then call ShowModal, which runs the answers. A
// reported failure does not fail the test there, so tests that depend on it look into failures.
class UiModel : public ::testing::Test {
 protected:
  UiModel() {
    ui_->OnFailure = [this](const std::string& m) { failures.push_back(m); };
  }
  ui::HeadlessScope ui_;
  std::vector<std::string> failures;
};

// A form with two edits and a default OK button, whose edits log enter, exit and change. The
// handlers hold a pointer to this object, so it must stay where it was built and not be copied or
// moved.
struct TwoEdits {
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::Edit* a;
  ui::Edit* b;
  ui::Button* ok;
  std::vector<std::string> log;
  TwoEdits() {
    // Name and caption differ on purpose of use: an answer can be queued under either, "FormTest"
    // or "Test", and the failure text shows both.
    form->SetName("FormTest");
    form->SetCaption("Test");
    a = new ui::Edit(form.get());
    a->SetName("EditA");
    a->SetParent(form.get());
    b = new ui::Edit(form.get());
    b->SetName("EditB");
    b->SetParent(form.get());
    ok = new ui::Button(form.get());
    ok->SetName("ButtonOK");
    ok->SetCaption("OK");
    ok->SetParent(form.get());
    // A click hands this result to the form and so ends its modal loop, unless OnClick or
    // OnCloseQuery takes it back.
    ok->ModalResult = ui::mrOk;
    ok->SetDefault(true);
    for (ui::Edit* e : {a, b}) {
      e->OnEnter = [this, e](ui::Object*) { log.push_back("enter " + e->Name()); };
      e->OnExit = [this, e](ui::Object*) { log.push_back("exit " + e->Name()); };
      e->OnChange = [this, e](ui::Object*) { log.push_back("change " + e->Name() + "=" + e->Text()); };
    }
  }
};

TEST_F(UiModel, SettingTheSameTextFiresNoChange) {
  TwoEdits t;
  // Only the first and third calls change the text. Emptying the edit is a change like any other.
  t.a->SetText("x");
  t.a->SetText("x");
  t.a->SetText("");
  EXPECT_EQ(t.log, (std::vector<std::string>{"change EditA=x", "change EditA="}));
}

TEST_F(UiModel, FocusMovesFireExitBeforeEnter) {
  TwoEdits t;
  t.form->Show();
  EXPECT_EQ(t.form->ActiveControl(), t.a);  // first in tab order
  // Without a control named, the key goes to the one with the focus, EditA, and moves on to EditB.
  // Show itself had already logged the first "enter EditA".
  ui::Press(nullptr, ui::key::Tab);
  ui::Click(t.a);
  EXPECT_EQ(t.log, (std::vector<std::string>{"enter EditA", "exit EditA", "enter EditB", "exit EditB", "enter EditA"}));
}

TEST_F(UiModel, ExitHandlerMayKeepTheFocus) {
  TwoEdits t;
  t.a->OnExit = [&](ui::Object*) {
    t.log.push_back("exit EditA");
    // Taking the focus back inside OnExit cancels the move. EditB never gets OnEnter, and EditA
    // gets no second one since it never really left.
    t.a->SetFocus();  // refuse to leave
  };
  t.form->Show();
  ui::Click(t.b);
  EXPECT_EQ(t.form->ActiveControl(), t.a);
  EXPECT_EQ(t.log, (std::vector<std::string>{"enter EditA", "exit EditA"}));
}

TEST_F(UiModel, KeyPressHandlerChangesOrDropsCharacters) {
  TwoEdits t;
  // The handler gets the character by reference: ',' goes in as '.', and 0 drops 'x'. Three
  // characters remain, so the caret stands at 3.
  t.a->OnKeyPress = [](ui::Object*, char& k) {
    if (k == ',') k = '.';
    if (k == 'x') k = 0;
  };
  t.form->Show();
  ui::Type(t.a, "1,5x");
  EXPECT_EQ(t.a->Text(), "1.5");
  EXPECT_EQ(t.a->SelStart(), 3);
}

TEST_F(UiModel, FormPreviewSeesKeysFirst) {
  TwoEdits t;
  std::vector<std::string> order;
  t.form->KeyPreview = true;
  t.form->OnKeyDown = [&](ui::Object*, ui::Key& k, ui::ShiftState) { order.push_back("form down"); };
  t.form->OnKeyPress = [&](ui::Object*, char& c) {
    order.push_back("form press");
    // KeyPreview lets the form see the key press before the edit. Zeroing the character here ends
    // its way: the edit gets no key press event and no text, though its key down had already come.
    if (c == 'q') c = 0;
  };
  t.a->OnKeyDown = [&](ui::Object*, ui::Key& k, ui::ShiftState) { order.push_back("edit down"); };
  t.a->OnKeyPress = [&](ui::Object*, char&) { order.push_back("edit press"); };
  t.form->Show();
  ui::Type(t.a, "q");
  EXPECT_EQ(order, (std::vector<std::string>{"form down", "edit down", "form press"}));
  EXPECT_EQ(t.a->Text(), "");
}

TEST_F(UiModel, EditingWithCaretAndSelection) {
  TwoEdits t;
  t.form->Show();
  t.a->SetText("12345");
  // Selects 2 characters from position 1, "23", which the typed "x" replaces: "1x45". The caret is
  // then behind the x, so Back removes it.
  t.a->Select(1, 2);
  ui::Type(t.a, "x");
  EXPECT_EQ(t.a->Text(), "1x45");
  ui::Press(t.a, ui::key::Back);
  EXPECT_EQ(t.a->Text(), "145");
  ui::Press(t.a, ui::key::Home);
  ui::Press(t.a, ui::key::Delete);
  EXPECT_EQ(t.a->Text(), "45");
  ui::Press(t.a, ui::key::End, ui::ssShift);
  EXPECT_EQ(t.a->SelText(), "45");
  // Shift moves one end of the selection while the other stays at 0: "45" shrinks to "4". Home
  // without Shift drops it, and Shift+Right selects "4" anew.
  ui::Press(t.a, ui::key::Left, ui::ssShift);
  EXPECT_EQ(t.a->SelText(), "4");
  ui::Press(t.a, ui::key::Home);
  ui::Press(t.a, ui::key::Right, ui::ssShift);
  EXPECT_EQ(t.a->SelText(), "4");
  t.a->SetReadOnly(true);
  ui::Type(t.a, "9");
  EXPECT_EQ(t.a->Text(), "45");
  t.a->SetReadOnly(false);
  t.a->MaxLength = 3;
  // Puts the caret behind "45", so that the typing adds to the text instead of replacing the "4"
  // still selected. MaxLength 3 leaves room for "6"; "7" and "8" are dropped.
  t.a->SetSelStart(2);
  ui::Type(t.a, "678");
  EXPECT_EQ(t.a->Text(), "456");
}

TEST_F(UiModel, ModalResultOfButtonsAndOnClickMayTakeItBack) {
  TwoEdits t;
  int clicks = 0;
  t.ok->OnClick = [&](ui::Object*) {
    // OnClick runs after the button has set the form's result, so clearing it here keeps the
    // window open. On the second click, made by Enter through the default button, mrOk stays.
    if (++clicks == 1) t.form->SetModalResult(ui::mrNone);  // first click: refuse to close
  };
  ui_->Answer("FormTest", [&](ui::Form& f) {
    ui::Click(t.ok);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    ui::PressEnter(t.a);  // the default button
  });
  EXPECT_EQ(t.form->ShowModal(), ui::mrOk);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(t.form->Visible());
}

TEST_F(UiModel, CloseQueryCanKeepTheModalFormOpen) {
  TwoEdits t;
  bool allow = false;
  // A refusal also puts ModalResult back to mrNone, already within the click. Otherwise the
  // leftover mrOk would count as a wish to close before the second click.
  t.form->OnCloseQuery = [&](ui::Object*, bool& can) { can = allow; };
  ui_->Answer("Test", [&](ui::Form& f) {
    ui::Click(t.ok);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    allow = true;
    ui::Click(t.ok);
  });
  EXPECT_EQ(t.form->ShowModal(), ui::mrOk);
}

TEST_F(UiModel, AQuestionOfCloseQueryIsAskedOnce) {
  TwoEdits t;
  int asked = 0;
  t.form->OnCloseQuery = [&](ui::Object*, bool& can) {
    ++asked;
    ui::Form question;
    question.SetName("FormQuestion");
    // Opens a second modal window from inside the close query. Two clicks must lead to two
    // questions; if the query ran again for the same click, it would use up an answer too early or
    // find none.
    can = question.ShowModal() == ui::mrYes;
  };
  ui_->Answer("Test", [&](ui::Form& f) {
    ui::Click(t.ok);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    ui::Click(t.ok);
  });
  // Answers for the same window are used in the order they were queued: No keeps the form open,
  // Yes lets it close.
  ui_->Answer("FormQuestion", [](ui::Form& q) { q.SetModalResult(ui::mrNo); });
  ui_->Answer("FormQuestion", [](ui::Form& q) { q.SetModalResult(ui::mrYes); });
  EXPECT_EQ(t.form->ShowModal(), ui::mrOk);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(failures.empty());
}

TEST_F(UiModel, UnansweredModalWindowFailsAndCloses) {
  TwoEdits t;
  // Nobody answers, so the driver reports a failure and closes the window with mrCancel instead of
  // waiting forever.
  EXPECT_EQ(t.form->ShowModal(), ui::mrCancel);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("\"Test\" (FormTest)"), std::string::npos) << failures[0];
}

TEST_F(UiModel, AnswerThatLeavesTheWindowOpenFails) {
  TwoEdits t;
  ui_->Answer("Test", [](ui::Form&) {});
  EXPECT_EQ(t.form->ShowModal(), ui::mrCancel);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("still open"), std::string::npos);
}

TEST_F(UiModel, ResultSetWhileShowingNeedsNoAnswer) {
  TwoEdits t;
  // The result is there before the loop would ask for an answer, so ShowModal returns it and no
  // failure is reported.
  t.form->OnShow = [&](ui::Object*) { t.form->SetModalResult(ui::mrYes); };
  EXPECT_EQ(t.form->ShowModal(), ui::mrYes);
  EXPECT_TRUE(failures.empty());
}

TEST_F(UiModel, TimersRunDuringModalLoopsInTimeOrder) {
  TwoEdits t;
  auto owner = std::make_unique<ui::Form>();
  std::vector<std::string> fired;
  auto* slow = new ui::Timer(owner.get());
  slow->SetInterval(300);
  slow->OnTimer = [&](ui::Object*) { fired.push_back("slow@" + std::to_string(ui_->NowMs())); };
  auto* fast = new ui::Timer(owner.get());
  fast->SetInterval(200);
  fast->OnTimer = [&](ui::Object*) { fired.push_back("fast@" + std::to_string(ui_->NowMs())); };
  ui_->Answer("Test", [&](ui::Form&) {
    // 650 ms contain fast at 200, 400, 600 and slow at 300, 600. When both are due at 600, slow,
    // created first, fires first. The timers belong to another form and still run while this one
    // is modal.
    ui_->Advance(650);
    ui::Click(t.ok);
  });
  t.form->ShowModal();
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@200", "slow@300", "fast@400", "slow@600", "fast@600"}));
}

// A loop that waits for a timer moves the virtual clock on to it, so waits
// end under the headless and script drivers as they would on a desktop.
TEST_F(UiModel, WaitingMovesTheClockToTheNextTimer) {
  auto owner = std::make_unique<ui::Form>();
  auto* wait = new ui::Timer(owner.get());
  wait->SetInterval(2000);
  // Switching itself off ends the loop below. One wait is enough, because it moves the clock the
  // full 2000 ms and fires the timer.
  wait->OnTimer = [&](ui::Object*) { wait->SetEnabled(false); };
  int waits = 0;
  while (wait->Enabled()) {
    ui::App().WaitMessage();
    ++waits;
  }
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(ui_->NowMs(), 2000);
  ui::App().WaitMessage();  // no timer left: returns at once
  EXPECT_EQ(ui_->NowMs(), 2000);
}

TEST_F(UiModel, NestedModalWindowsAreAnsweredInTurn) {
  TwoEdits outer;
  auto inner = std::make_unique<ui::Form>();
  inner->SetName("Inner");
  int innerResult = 0;
  // The inner window opens after the click has set the outer result to mrOk. Its own mrRetry goes
  // to innerResult and leaves the outer one alone.
  outer.ok->OnClick = [&](ui::Object*) { innerResult = inner->ShowModal(); };
  ui_->Answer("FormTest", [&](ui::Form&) { ui::Click(outer.ok); });
  ui_->Answer("Inner", [&](ui::Form& f) {
    EXPECT_EQ(ui::App().ActiveForm(), &f);
    f.SetModalResult(ui::mrRetry);
  });
  EXPECT_EQ(outer.form->ShowModal(), ui::mrOk);
  EXPECT_EQ(innerResult, ui::mrRetry);
  // The log has the captions in the order of opening. The inner form has a name but no caption,
  // hence the empty entry.
  EXPECT_EQ(ui_->ModalLog(), (std::vector<std::string>{"Test", ""}));
}

// A close asked while holds are on the form waits for the last of them:
// nobody is asked meanwhile, then the close goes on as it would have.
TEST_F(UiModel, AHeldCloseGoesOnOnceTheLastHoldIsGone) {
  TwoEdits t;
  std::vector<std::string> asked;
  t.form->OnCloseQuery = [&](ui::Object*, bool& can) {
    asked.push_back("query");
    can = true;
  };
  t.form->OnClose = [&](ui::Object*, ui::CloseAction&) { asked.push_back("close"); };
  ui_->Answer("Test", [&](ui::Form& f) {
    EXPECT_EQ(ui::CallingForm(), &f);  // the modal form on top
    {
      const ui::CloseHold outer(&f);
      {
        const ui::CloseHold inner(&f);
        EXPECT_TRUE(ui::CloseHeld(&f));
        // Asked under two holds, so the close is only remembered. Releasing the inner hold is not
        // enough, and processing messages must not let it through either.
        f.UserClose();
        ui::App().ProcessMessages();
        EXPECT_TRUE(asked.empty());
      }
      ui::App().ProcessMessages();
      EXPECT_TRUE(asked.empty());
      EXPECT_TRUE(f.Visible());
    }
    EXPECT_FALSE(ui::CloseHeld(&f));
    // Logged before "query": releasing the last hold does not close the form on the spot, the
    // close goes on after that. The user's close gives mrCancel.
    asked.push_back("released");
  });
  EXPECT_EQ(t.form->ShowModal(), ui::mrCancel);
  EXPECT_EQ(asked, (std::vector<std::string>{"released", "query", "close"}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(UiModel, AHeldCloseOfAFormNotShownModallyIsPosted) {
  TwoEdits t;
  int closes = 0;
  t.form->OnClose = [&](ui::Object*, ui::CloseAction&) { ++closes; };
  t.form->Show();
  ui::App().SetMainForm(nullptr);
  EXPECT_EQ(ui::CallingForm(), nullptr);  // no modal form, no main form
  {
    const ui::CloseHold hold(t.form.get());
    t.form->Close();
    ui::App().ProcessMessages();
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(t.form->Visible());
  }
  EXPECT_EQ(closes, 0);  // once the current event is over
  ui::App().ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(t.form->Visible());
  // a form that goes while held, or while its close is posted: nothing more happens
  auto gone = std::make_unique<ui::Form>();
  {
    const ui::CloseHold hold(gone.get());
    gone->Show();
    gone->Close();
    // The form goes while the hold is still in scope, so the hold's end has to cope with a form
    // that no longer exists.
    gone.reset();
  }
  auto again = std::make_unique<ui::Form>();
  again->OnClose = [&](ui::Object*, ui::CloseAction&) { ++closes; };
  again->Show();
  {
    const ui::CloseHold hold(again.get());
    again->Close();
  }
  // The hold's end has posted the close, and the form is deleted before messages are processed.
  // The posted close must then be dropped, so closes keeps the 1 from the first form.
  again.reset();
  ui::App().ProcessMessages();
  EXPECT_EQ(closes, 1);
  // A hold on no form is allowed and does nothing, so a null result of CallingForm can be passed
  // in as it is.
  const ui::CloseHold none(nullptr);
}

TEST_F(UiModel, AlignAndAnchorsFollowTheParent) {
  ui::Form form;
  form.SetBorderStyle(ui::BorderStyle::None);
  form.SetClientSize(400, 300);
  auto* top = new ui::Panel(&form);
  top->SetParent(&form);
  top->SetHeight(30);
  top->SetAlign(ui::Align::Top);
  auto* bottom = new ui::Panel(&form);
  bottom->SetParent(&form);
  bottom->SetHeight(40);
  bottom->SetAlign(ui::Align::Bottom);
  auto* client = new ui::Panel(&form);
  client->SetParent(&form);
  client->SetAlign(ui::Align::Client);
  auto* edit = new ui::Edit(&form);
  edit->SetParent(bottom);
  // Set once the panel has its aligned width: 100 to the left of the edit and 8 to the right. With
  // both sides anchored these margins stay, so the edit grows with the panel.
  edit->SetBounds(100, 4, bottom->ClientWidth() - 108, 21);
  edit->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EXPECT_EQ(top->BoundsRect(), ui::Rect::Of(0, 0, 400, 30));
  EXPECT_EQ(bottom->BoundsRect(), ui::Rect::Of(0, 260, 400, 40));
  // The client panel gets what the others leave: 300 - 30 - 40 = 230 high, starting at 30.
  EXPECT_EQ(client->BoundsRect(), ui::Rect::Of(0, 30, 400, 230));
  form.SetClientSize(500, 300);
  EXPECT_EQ(client->Width(), 500);
  EXPECT_EQ(edit->Width(), bottom->ClientWidth() - 108);
  // a status bar added later goes below the bottom panel
  auto* bar = new ui::StatusBar(&form);
  bar->SetParent(&form);
  EXPECT_EQ(bar->Top(), 300 - bar->Height());
  EXPECT_EQ(bottom->BoundsRect().bottom, bar->Top());
}

TEST_F(UiModel, LabelsWrapAndSizeThemselves) {
  ui::Form form;
  auto* l = new ui::Label(&form);
  l->SetParent(&form);
  ui::Font f;
  f.height = 10;  // headless: characters 5 wide, lines 12 high
  l->SetFont(f);
  l->SetCaption("abc de");
  // 6 characters of 5 make 30. At width 20 only 4 fit, so "abc de" breaks at the space, which is
  // dropped, and two lines make the height 24.
  EXPECT_EQ(l->Width(), 30);
  EXPECT_EQ(l->Height(), 12);
  l->SetWordWrap(true);
  l->SetWidth(20);
  EXPECT_EQ(l->Lines(), (std::vector<std::string>{"abc", "de"}));
  EXPECT_EQ(l->Height(), 24);
}

TEST_F(UiModel, LabelsShowAndMeasureTheirCaptionWithoutAccelerators) {
  struct Case {
    std::string caption, shown;
  };
  // A single "&" marks the accelerator and is not shown, "&&" shows one. In "&&&x" the first two
  // give "&" and the third marks the x, so 2 characters are measured: width 10.
  for (const Case& c : {Case{S("&2. Фамилия"_cp), S("2. Фамилия"_cp)}, Case{"A && B", "A & B"}, Case{"&&&x", "&x"}}) {
    SCOPED_TRACE(c.shown);
    ui::Form form;
    auto* l = new ui::Label(&form);
    l->SetParent(&form);
    ui::Font f;
    f.height = 10;  // headless: characters 5 wide
    l->SetFont(f);
    l->SetCaption(c.caption);
    EXPECT_EQ(l->Caption(), c.caption);
    EXPECT_EQ(l->Lines(), std::vector<std::string>{c.shown});
    EXPECT_EQ(l->Width(), 5 * static_cast<int>(c.shown.size()));
  }
}

TEST_F(UiModel, HintsFollowTheMouseAndReachEveryListener) {
  ui::Form form;
  auto* p = new ui::Panel(&form);
  p->SetParent(&form);
  p->SetHint("Panel hint");
  auto* b = new ui::Button(&form);
  b->SetParent(p);
  auto* e = new ui::Edit(&form);
  e->SetParent(p);
  // The part after the bar is the long hint, the one that goes to the application's Hint.
  e->SetHint("Short|Long edit hint");
  int heard = 0;
  ui::ApplicationEvents ev(&form);
  ev.OnHint = [&](ui::Object*) { ++heard; };
  ui::Hover(e);
  EXPECT_EQ(ui::App().Hint(), "Long edit hint");
  ui::Hover(b);  // no hint of its own: the panel's
  EXPECT_EQ(ui::App().Hint(), "Panel hint");
  ui::Hover(p);  // same hint: no event
  // Two events for three moves: the button falls back to its parent's hint, so moving on to the
  // panel itself changes nothing.
  EXPECT_EQ(heard, 2);
}

TEST_F(UiModel, ShortcutsOfMenusComeBeforeKeyEvents) {
  TwoEdits t;
  auto* menu = new ui::MainMenu(t.form.get());
  auto* file = new ui::MenuItem(t.form.get());
  file->SetCaption("&File");
  menu->Items()->Add(file);
  auto* add = new ui::MenuItem(t.form.get());
  add->SetCaption("&Add");
  add->SetShortCut(ui::MakeShortCut(ui::key::Insert));
  int added = 0, downs = 0;
  add->OnClick = [&](ui::Object*) { ++added; };
  file->Add(add);
  t.form->SetMenu(menu);
  t.a->OnKeyDown = [&](ui::Object*, ui::Key&, ui::ShiftState) { ++downs; };
  t.form->Show();
  // The enabled item takes the key, although it sits one level down under File, and the edit's
  // OnKeyDown never sees it. Once the item is disabled the same key reaches the edit.
  ui::Press(t.a, ui::key::Insert);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(downs, 0);
  add->SetEnabled(false);
  ui::Press(t.a, ui::key::Insert);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ui::ShortCutText(ui::MakeShortCut(ui::key::F2, ui::ssCtrl)), "Ctrl+F2");
}

TEST_F(UiModel, OwnerDrawnListBoxPaintsThroughItsCanvas) {
  ui::Form form;
  auto* lb = new ui::ListBox(&form);
  lb->SetParent(&form);
  lb->Style = ui::ListStyle::OwnerDrawFixed;
  lb->ItemHeight = 20;
  lb->SetSorted(true);
  lb->Items().Add("b");
  lb->Items().Add("a");
  lb->Items().Add("c");
  // Sorting has made the rows a, b, c, so index 1 is "b", although "a" was the second one added.
  lb->SetItemIndex(1);
  lb->OnDrawItem = [lb](ui::WinControl*, int i, ui::Rect r, unsigned state) {
    ui::Canvas& c = lb->GetCanvas();
    // Fills with the colour the list box set before calling the handler. For the selected row that
    // is the highlight colour, which the loop below checks on row 1, at 1 * 20 from the top.
    c.FillRect(r);
    c.TextOut(r.left + 2, r.top + 2, (state & ui::odSelected ? "*" : "") + lb->Items()[i]);
  };
  EXPECT_EQ(ui::PaintedTexts(lb), (std::vector<std::string>{"a", "*b", "c"}));
  auto ops = ui::Paint(lb);
  int fills = 0;
  for (auto& op : ops)
    if (op.type == ui::DrawOp::Type::Fill && op.rect == ui::Rect::Of(0, 20, lb->ClientWidth(), 20)) {
      EXPECT_EQ(op.color, ui::clr::Highlight);
      ++fills;
    }
  EXPECT_EQ(fills, 1);
}

TEST_F(UiModel, ListBoxKeysMoveTheSelectionAndClick) {
  TwoEdits t;
  auto* lb = new ui::ListBox(t.form.get());
  lb->SetParent(t.form.get());
  for (const char* s : {"one", "two", "three"}) lb->Items().Add(s);
  int clicks = 0;
  lb->OnClick = [&](ui::Object*) { ++clicks; };
  lb->SetItemIndex(0);  // no event
  t.form->Show();
  ui::Focus(lb);
  ui::Press(lb, ui::key::Down);
  ui::Press(lb, ui::key::End);
  ui::Press(lb, ui::key::Down);  // already last
  EXPECT_EQ(lb->ItemIndex(), 2);
  // Down goes to 1 and End to 2; the last Down has nowhere to go and fires no click, nor did
  // SetItemIndex.
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiModel, CheckBoxAndRadioButtonsFireClicks) {
  TwoEdits t;
  auto* cb = new ui::CheckBox(t.form.get());
  cb->SetParent(t.form.get());
  int clicks = 0;
  cb->OnClick = [&](ui::Object*) { ++clicks; };
  // Checking from code counts as a click, but only when the state changes, so the repeated call
  // adds nothing.
  cb->SetChecked(true);
  cb->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  auto* r1 = new ui::RadioButton(t.form.get());
  r1->SetParent(t.form.get());
  auto* r2 = new ui::RadioButton(t.form.get());
  r2->SetParent(t.form.get());
  r1->SetChecked(true);
  t.form->Show();
  // Both buttons have the same parent, so checking one clears the other.
  ui::Click(r2);
  EXPECT_FALSE(r1->Checked());
  EXPECT_TRUE(r2->Checked());
}

TEST_F(UiModel, DisabledControlsTakeNoInput) {
  TwoEdits t;
  t.form->Show();
  t.b->SetEnabled(false);
  // Clicking a disabled control is reported as a failure of the test's script and does nothing
  // else: the focus stays on EditA.
  ui::Click(t.b);
  EXPECT_EQ(failures.size(), 1u);
  EXPECT_EQ(t.form->ActiveControl(), t.a);
}

}  // namespace

namespace {

TEST(UiDrivers, RunningTimersKeepTheirRemainingTimeAcrossDrivers) {
  ui::HeadlessScope first;
  first->Advance(5000);
  ui::Form owner;
  ui::Timer t(&owner);
  t.SetInterval(1000);
  int fired = 0;
  t.OnTimer = [&](ui::Object*) { ++fired; };
  // The timer was started at 5000 and is due at 6000. At 5400 it has 600 ms left, and this rest,
  // not the due time, is what passes to the next driver.
  first->Advance(400);
  {
    ui::HeadlessScope second;  // its clock starts at 0
    EXPECT_EQ(t.Due(), 600);
    second->Advance(599);
    EXPECT_EQ(fired, 0);
    second->Advance(1);
    EXPECT_EQ(fired, 1);
  }
}

}  // namespace

namespace {

TEST_F(UiModel, AlphaBlendingIsKeptWithItsValueInRange) {
  ui::Form form;
  EXPECT_FALSE(form.AlphaBlend());
  EXPECT_EQ(form.AlphaBlendValue(), 255);
  form.SetAlphaBlend(true);
  // Values outside 0 to 255 are moved to the nearest end: -20 becomes 0 and 275 becomes 255.
  // Setting the value, even to 255, does not switch the blending off.
  for (auto [set, kept] : {std::pair{235, 235}, std::pair{0, 0}, std::pair{-20, 0}, std::pair{275, 255}}) {
    form.SetAlphaBlendValue(set);
    EXPECT_EQ(form.AlphaBlendValue(), kept) << set;
  }
  EXPECT_TRUE(form.AlphaBlend());
}

}  // namespace
