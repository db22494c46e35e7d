// Controls beyond the basics: combo boxes, header controls, trees, list views,
// pages, menus, dialogs, gauges, memos, splitters; the script commands; the
// main form's run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/headless.h"
#include "platform/ui/script.h"

namespace ui = plat::ui;

namespace {

// Gives a test its own headless driver and a borderless form named FormT with a 400 by 300 client
// area. A typical test adds controls to the form, installs handlers that write to a log, acts
// through the controls' User calls or the ui helpers, and compares the log with the expected
// order. What the driver reports through OnFailure is collected in failures and does not fail the
// test there, so a test that cares has to check the list itself.
class UiControls : public ::testing::Test {
 protected:
  UiControls() {
    ui_->OnFailure = [this](const std::string& m) { failures.push_back(m); };
    form->SetName("FormT");
    form->SetBorderStyle(ui::BorderStyle::None);
    form->SetClientSize(400, 300);
  }
  template <class T>
  T* Add(const char* name) {
    // Two separate links: the constructor argument names the form as owner, SetParent places the
    // control in it. Tests keep the raw pointer and do not delete it, except where the effect of
    // the deletion is what they check.
    auto* c = new T(form.get());
    c->SetName(name);
    c->SetParent(form.get());
    return c;
  }
  // Declared before the form, so it is constructed first and destroyed last: the form and its
  // controls live entirely under this driver.
  ui::HeadlessScope ui_;
  std::vector<std::string> failures;
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
};

TEST_F(UiControls, ComboBoxEventsFollowTheirCause) {
  auto* cb = Add<ui::ComboBox>("Combo");
  for (const char* s : {"one", "two", "three"}) cb->Items().Add(s);
  std::vector<std::string> log;
  cb->OnChange = [&](ui::Object*) { log.push_back("change " + cb->Text()); };
  cb->OnClick = [&](ui::Object*) { log.push_back("click"); };
  cb->SetItemIndex(1);  // no event
  EXPECT_EQ(cb->Text(), "two");
  form->Show();
  // The user's choice fires OnClick first, then OnChange, and by then Text already is "three",
  // since the handler logs it. SetItemIndex above left no entry in the log.
  cb->UserSelect(2);
  // Text that matches no item drops the index to -1 and fires OnChange. The second call with the
  // same text fires nothing, so the log holds a single "change free".
  cb->SetText("free");
  cb->SetText("free");
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "change three", "change free"}));
  cb->Style = ui::ComboStyle::DropDownList;
  // With the DropDownList style, text set from code selects the item that has it, here index 0.
  // Typing "t" then goes on from that item: "two" at 1 is reached before "three" at 2.
  cb->SetText("one");
  EXPECT_EQ(cb->ItemIndex(), 0);
  ui::Type(cb, "t");  // the next item starting with "t"
  EXPECT_EQ(cb->Text(), "two");
}

TEST_F(UiControls, HeaderSectionsDrawClickAndResize) {
  auto* h = Add<ui::HeaderControl>("Header");
  for (int i = 0; i < 3; ++i) {
    auto& s = h->AddSection();
    s.width = 50;
    s.style = ui::SectionStyle::OwnerDraw;
    // Sections 0 and 2 take clicks, section 1 does not. Its click below must therefore leave no
    // trace in the log.
    s.allowClick = i != 1;
    s.minWidth = 4;
  }
  std::vector<std::string> log;
  // Owner-drawn sections get their text from this handler, so the painted texts also show that it
  // ran once for each section, from left to right.
  h->OnDrawSection = [&](ui::HeaderControl* hc, ui::HeaderSection& s, ui::Rect r, bool) {
    hc->GetCanvas().TextOut(r.left + 2, r.top, "S" + std::to_string(s.index));
  };
  h->OnSectionClick = [&](ui::HeaderControl*, ui::HeaderSection& s) {
    log.push_back("click " + std::to_string(s.index));
  };
  h->OnSectionResize = [&](ui::HeaderControl*, ui::HeaderSection& s) {
    log.push_back("resize " + std::to_string(s.index) + " " + std::to_string(s.width));
  };
  form->Show();
  EXPECT_EQ(ui::PaintedTexts(h), (std::vector<std::string>{"S0", "S1", "S2"}));
  h->UserSectionClick(0);
  h->UserSectionClick(1);  // not clickable
  // The asked width 2 is raised to minWidth 4, and the handler already sees the corrected value:
  // "resize 1 4". Section 2 moves along, to 50 + 4 = 54.
  h->UserSectionResize(1, 2);
  EXPECT_EQ(h->Section(2).left, 54);
  // A disabled header ignores clicks on its clickable sections too, so "click 0" stays in the log
  // once.
  h->SetEnabled(false);
  h->UserSectionClick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"click 0", "resize 1 4"}));
}

TEST_F(UiControls, TreeViewSelectionAndKeys) {
  auto* tv = Add<ui::TreeView>("Tree");
  ui::TreeNode* a = tv->Items().AddChild(nullptr, "A");
  ui::TreeNode* a1 = tv->Items().AddChild(a, "A1", 11);
  // Add makes a sibling of the node it is given, AddChild a child. So B lands at the top level
  // beside A, with no parent.
  ui::TreeNode* b = tv->Items().Add(a, "B");
  EXPECT_EQ(a1->Parent(), a);
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(a1->Level(), 1);
  EXPECT_EQ(tv->Items().Count(), 3);
  std::vector<std::string> changes;
  tv->OnChange = [&](ui::Object*, ui::TreeNode* n) { changes.push_back(n ? n->Text() : "-"); };
  // Runs before the selection moves and can refuse it. Only B is refused, which leaves the other
  // moves of the test free.
  tv->OnChanging = [&](ui::Object*, ui::TreeNode* n, bool& allow) { allow = n != b; };
  // Selecting from code fires OnChange as well, hence "A1" in the log. With A expanded the visible
  // order is A, A1, B, which is why Down leads to B.
  tv->SetSelected(a1);  // expands its parent
  EXPECT_TRUE(a->Expanded());
  form->Show();
  ui::Focus(tv);
  ui::Press(tv, ui::key::Down);  // to B: refused by OnChanging
  EXPECT_EQ(tv->Selected(), a1);
  ui::Press(tv, ui::key::Left);  // to the parent
  EXPECT_EQ(tv->Selected(), a);
  // Removing the selected node leaves nothing selected and fires no OnChange: the handler would
  // have logged "-" for a null node, and the log ends with "A".
  tv->Items().Delete(a);
  EXPECT_EQ(tv->Selected(), nullptr);
  EXPECT_EQ(changes, (std::vector<std::string>{"A1", "A"}));
}

TEST_F(UiControls, TreeNodesInsertAndExpandWithTheirEvents) {
  auto* tv = Add<ui::TreeView>("Tree");
  ui::TreeNode* a = tv->Items().AddChild(nullptr, "A");
  ui::TreeNode* c = tv->Items().AddChild(nullptr, "C");
  // Insert puts the new node before the given one, at the same level: A, C becomes A, B, C, so B
  // has index 1 and C moves to 2. The last argument ends up in Data.
  ui::TreeNode* b = tv->Items().Insert(c, "B", 7);
  ui::TreeNode* a1 = tv->Items().AddChild(a, "A1");
  // The variable a2 holds the node with the text "A0", inserted before A1 under the same parent.
  // The log below uses the texts, not the variable names.
  ui::TreeNode* a2 = tv->Items().Insert(a1, "A0");
  ui::TreeNode* a11 = tv->Items().AddChild(a1, "A11");
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(b->Data, 7);
  EXPECT_EQ(c->Index(), 2);
  EXPECT_EQ(a2->Parent(), a);
  EXPECT_EQ(a2->Index(), 0);
  EXPECT_EQ(tv->Items().Count(), 6);

  std::vector<std::string> log;
  tv->OnExpanding = [&](ui::Object*, ui::TreeNode* n, bool& allow) {
    log.push_back("expanding " + n->Text());
    allow = n != a2;
  };
  tv->OnExpanded = [&](ui::Object*, ui::TreeNode* n) { log.push_back("expanded " + n->Text()); };
  tv->OnCollapsing = [&](ui::Object*, ui::TreeNode* n, bool&) { log.push_back("collapsing " + n->Text()); };
  tv->OnCollapsed = [&](ui::Object*, ui::TreeNode* n) { log.push_back("collapsed " + n->Text()); };
  b->Expand();  // no children: nothing happens
  // Marks A0 as having children although none were added. Without the mark it would be passed over
  // silently like B; with it OnExpanding is asked, and refuses.
  a2->SetHasChildren(true);
  a->Expand(true);  // a, then its children; A0 is refused, A11 has none
  EXPECT_TRUE(a->Expanded());
  EXPECT_FALSE(a2->Expanded());
  EXPECT_TRUE(a1->Expanded());
  EXPECT_FALSE(a11->Expanded());
  a->Expand();  // already expanded
  // Collapsing goes down the tree as expanding did, parent first with both its events, then the
  // children. A0 never opened and A11 has no children, so neither is logged.
  a->Collapse(true);
  EXPECT_FALSE(a->Expanded());
  EXPECT_FALSE(a1->Expanded());
  EXPECT_EQ(log, (std::vector<std::string>{"expanding A", "expanded A", "expanding A0", "expanding A1", "expanded A1",
                                           "collapsing A", "collapsed A", "collapsing A1", "collapsed A1"}));
}

TEST_F(UiControls, ListViewSelectsItems) {
  auto* lv = Add<ui::ListView>("List");
  lv->AddColumn("Code", 60);
  lv->AddColumn("Name", 100);
  for (const char* s : {"1", "2"}) {
    ui::ListItem* it = lv->Add();
    it->SetCaption(s);
    it->SubItems.Add(std::string("name ") + s);
  }
  std::vector<std::string> log;
  lv->OnSelectItem = [&](ui::Object*, ui::ListItem* it, bool sel) { log.push_back(it->Caption() + (sel ? "+" : "-")); };
  // Unlike the combo box, a list view reports selections made from code. Moving from item 0 to 1
  // first deselects the old item, then selects the new one: "1-" before "2+".
  lv->SetItemIndex(0);
  lv->SetItemIndex(1);
  EXPECT_EQ(log, (std::vector<std::string>{"1+", "1-", "2+"}));
  EXPECT_EQ(lv->Selected()->SubItems[0], "name 2");
  // The selected item "2" moves up from row 1 to row 0 and the index follows it, so the selection
  // stays on the same item and not on the same row.
  lv->Delete(0);
  EXPECT_EQ(lv->ItemIndex(), 0);
}

TEST_F(UiControls, PagesSwitchWithConsent) {
  auto* pc = Add<ui::PageControl>("Pages");
  pc->SetBounds(0, 0, 300, 200);
  auto* s1 = new ui::TabSheet(form.get());
  s1->SetCaption("First");
  s1->SetPageControl(pc);
  auto* s2 = new ui::TabSheet(form.get());
  s2->SetCaption("Second");
  s2->SetPageControl(pc);
  // The first sheet attached becomes the active page without being asked for. It fills the page
  // area, while the second stays hidden until it is selected.
  EXPECT_EQ(pc->ActivePage(), s1);
  EXPECT_TRUE(s1->Visible());
  EXPECT_FALSE(s2->Visible());
  EXPECT_EQ(s1->BoundsRect(), pc->AlignRect());
  bool allow = false;
  int changes = 0;
  // The answer comes from allow, which the test flips between two identical requests. The refused
  // one keeps page 0 and must not fire OnChange, so changes ends at 1.
  pc->OnChanging = [&](ui::Object*, bool& a) { a = allow; };
  pc->OnChange = [&](ui::Object*) { ++changes; };
  form->Show();
  pc->UserSelectPage(1);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  allow = true;
  pc->UserSelectPage(1);
  EXPECT_EQ(pc->ActivePage(), s2);
  EXPECT_EQ(changes, 1);
  // Deleting the active sheet takes it out of the page control, which falls back to the remaining
  // page. The changes counter was compared before this, so the test does not settle whether
  // OnChange fires here.
  delete s2;
  EXPECT_EQ(pc->PageCount(), 1);
  EXPECT_EQ(pc->ActivePage(), s1);
}

TEST_F(UiControls, PopupMenuHintsAndActions) {
  auto* edit = Add<ui::Edit>("Edit");
  auto* pm = new ui::PopupMenu(form.get());
  auto* item = new ui::MenuItem(form.get());
  pm->Items()->Add(item);
  auto* act = new ui::Action(form.get());
  act->SetCaption("Delete");
  act->SetHint("Delete the row");
  act->SetShortCut(ui::MakeShortCut(ui::key::Delete, ui::ssCtrl));
  int runs = 0;
  act->OnExecute = [&](ui::Object*) { ++runs; };
  // The menu item and the button share one action. Both take its caption, and later its disabled
  // state, without being set one by one; the item also passes on its hint and shortcut.
  item->SetAction(act);
  auto* btn = Add<ui::Button>("Btn");
  btn->SetAction(act);
  EXPECT_EQ(item->Caption(), "Delete");
  EXPECT_EQ(btn->Caption(), "Delete");
  edit->SetPopup(pm);
  form->Show();
  pm->Popup(10, 10);
  EXPECT_EQ(ui_->LastPopup(), pm);
  item->UserHighlight();
  EXPECT_EQ(ui::App().Hint(), "Delete the row");
  ui::Press(edit, ui::key::Delete, ui::ssCtrl);  // the pop-up menu's shortcut
  ui::Click(btn);
  act->SetEnabled(false);
  EXPECT_FALSE(btn->Enabled());
  EXPECT_FALSE(item->Enabled());
  // With the action disabled the shortcut does nothing. The two runs are the earlier key press and
  // the click on the button.
  ui::Press(edit, ui::key::Delete, ui::ssCtrl);
  EXPECT_EQ(runs, 2);
  // The item outlives its action, so the deletion has to clear the item's pointer to it; otherwise
  // GetAction would return a dangling one.
  delete act;
  EXPECT_EQ(item->GetAction(), nullptr);
}

TEST_F(UiControls, FileDialogsAreAnswered) {
  ui::SaveDialog d(form.get());
  d.Title = "Save bank file";
  // The answer is found by the dialog's title and serves one Execute. Its return value becomes
  // that of Execute, and the FileName it sets stays in the dialog.
  ui_->AnswerFile("Save bank file", [](ui::FileDialog& fd) {
    EXPECT_TRUE(fd.Saving());
    fd.FileName = "/tmp/out.txt";
    return true;
  });
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/out.txt");
  EXPECT_FALSE(d.Execute());  // no answer left: a failure, not a hang
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(UiControls, GaugeMemoAndSplitter) {
  auto* g = Add<ui::Gauge>("Gauge");
  g->SetMinValue(0);
  g->SetMaxValue(9);
  g->AddProgress(3);
  // 3 + 20 would be 23, so progress stops at the maximum of 9, which is 100 percent.
  g->AddProgress(20);
  EXPECT_EQ(g->Progress(), 9);
  EXPECT_EQ(g->PercentDone(), 100);
  auto* m = Add<ui::Memo>("Memo");
  m->Lines().Add("one");
  m->Lines().Add("");
  m->Lines().Add("three");
  // Lines are joined with CR LF and no break follows the last one. The empty line counts as a line
  // and shows up as two breaks in a row.
  EXPECT_EQ(m->Text(), "one\r\n\r\nthree");
  EXPECT_EQ(m->Lines().Count(), 3);
  form->Show();
  // Position 3 is the end of "one", so Enter breaks the text there and adds a fourth line.
  m->SetSelStart(3);
  ui::PressEnter(m);  // a memo takes Enter
  EXPECT_EQ(m->Lines().Count(), 4);
  auto* left = Add<ui::Panel>("Left");
  left->SetWidth(100);
  left->SetAlign(ui::Align::Left);
  auto* sp = Add<ui::Splitter>("Split");
  // The drag widens the panel beside the splitter from 100 to 130, and the splitter moves along to
  // stay at its edge. Dragging by -500 would make the width negative, so it stops at MinSize.
  sp->UserDrag(30);
  EXPECT_EQ(left->Width(), 130);
  EXPECT_EQ(sp->Left(), 130);
  sp->UserDrag(-500);
  EXPECT_EQ(left->Width(), sp->MinSize);
}

TEST_F(UiControls, ScriptCommandsDriveAWindow) {
  auto* edit = Add<ui::Edit>("EditSum");
  auto* check = Add<ui::CheckBox>("CheckAll");
  check->SetCaption("All");
  auto* list = Add<ui::ListBox>("ListCodes");
  list->Items().Add("10");
  list->Items().Add("20");
  auto* ok = Add<ui::Button>("ButtonOK");
  ok->SetCaption("&Save");
  ok->ModalResult = ui::mrOk;
  std::vector<ui::ScriptBlock> blocks;
  std::string error;
  // The commands find controls by name (EditSum) or by caption (All). "Save" matches "&Save", so
  // the accelerator mark does not count, and select takes the item's text: "20" is index 1.
  ASSERT_TRUE(ui::ParseScript("window FormT\n"
                              "  set EditSum 12.50\n"
                              "  check All 1\n"
                              "  select ListCodes 20\n"
                              "  expect EditSum \"12.50\"\n"
                              "  click Save\n"
                              "end\n",
                              blocks, error))
      << error;
  ASSERT_EQ(blocks.size(), 1u);
  // The commands run inside ShowModal, once the form is up. The click on Save ends the loop with
  // mrOk; the failed ASSERT in the lambda would only leave the lambda, not the test.
  ui_->Answer("FormT",
              [&](ui::Form& f) { ASSERT_TRUE(ui::RunScriptCommands(f, blocks[0].commands, *ui_, error)) << error; });
  EXPECT_EQ(form->ShowModal(), ui::mrOk);
  EXPECT_EQ(edit->Text(), "12.50");
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(list->ItemIndex(), 1);
}

// A busy block: once the blocks before it were taken, it acts on its window
// while a command of that window lets messages through, once.
TEST_F(UiControls, ABusyBlockPressesAButtonWhileACommandRuns) {
  int lines = 0, stopsSeen = 0;
  bool stop = false;
  auto* run = Add<ui::Button>("ButtonRun");
  auto* halt = Add<ui::Button>("ButtonStop");
  auto* ok = Add<ui::Button>("ButtonOK");
  ok->ModalResult = ui::mrOk;
  halt->OnClick = [&](ui::Object*) {
    stop = true;
    ++stopsSeen;
  };
  run->OnClick = [&](ui::Object*) {
    // Reset at each start, so a stop from the first run does not carry over. The busy block is
    // used up by then, and the second run does all its 10 steps: 1 + 10 = 11 lines.
    stop = false;
    for (int i = 0; i < 10 && !stop; ++i) {
      ++lines;
      ui::App().ProcessMessages();
    }
  };
  std::vector<ui::ScriptBlock> blocks;
  std::string error;
  ASSERT_TRUE(ui::ParseScript("window FormT busy\n  click ButtonStop\nend\n", blocks, error)) << error;
  EXPECT_TRUE(blocks[0].busy);
  EXPECT_FALSE(blocks[0].every);
  blocks.clear();
  ASSERT_TRUE(ui::ParseScript("window FormT\n  click ButtonRun\n  click ButtonRun\n  click ButtonOK\nend\n"
                              "window FormT busy\n  click ButtonStop\nend\n",
                              blocks, error))
      << error;
  // The script driver below is a local object, so the driver that was set before must be put back
  // before the block ends. Otherwise the application would keep a pointer to a destroyed driver.
  ui::Driver* previous = ui::App().DriverIfAny();
  {
    ui::ScriptDriver script(std::move(blocks));
    ui::App().SetDriver(&script);
    // before the window's block was taken the busy block waits
    ui::App().ProcessMessages();
    EXPECT_EQ(stopsSeen, 0);
    form->ShowModal();
    ui::App().SetDriver(previous);
  }
  // the first run stopped after its first line, the second ran through
  EXPECT_EQ(stopsSeen, 1);
  EXPECT_EQ(lines, 11);
}

TEST_F(UiControls, LabeledEditKeepsItsLabelAbove) {
  auto* e = Add<ui::LabeledEdit>("EditF");
  e->EditLabel->SetCaption("Surname");
  e->SetBounds(20, 50, 100, 21);
  // The label is a child of the form, not of the edit, so the edit has to move it and delete it
  // itself. Its bottom at 47 leaves a gap of 3 above the edit's top at 50.
  EXPECT_EQ(e->EditLabel->Parent(), form.get());
  EXPECT_EQ(e->EditLabel->Left(), 20);
  EXPECT_EQ(e->EditLabel->BoundsRect().bottom, 47);
  EXPECT_EQ(ui::FindControl(*form, "Surname"), e->EditLabel);
  delete e;  // the label goes with it
  EXPECT_EQ(ui::FindControl(*form, "Surname"), nullptr);
}

TEST(UiScriptParse, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"click x\n", "line 1: \"click\" outside a window block"},
      {"window a\n  click\nend\n", "line 2: \"click\" takes 1 argument(s)"},
      {"window a\n  jump x\nend\n", "line 2: unknown command \"jump\""},
      {"window a\n", "line 1: window block without \"end\""},
      {"window \"a\n", "line 1: unterminated quote"},
      {"end\n", "line 1: \"end\" without a window block"},
  };
  for (const Case& c : cases) {
    std::vector<ui::ScriptBlock> blocks;
    std::string error;
    EXPECT_FALSE(ui::ParseScript(c.text, blocks, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::vector<ui::ScriptBlock> blocks;
  std::string error;
  // Comments and empty lines are skipped. A file command stands outside window blocks, needs no
  // "end" and becomes a block of its own, hence two blocks.
  EXPECT_TRUE(ui::ParseScript("# c\n\nwindow * every\n  wait 5\nend\nfile Open /tmp/a\n", blocks, error));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(blocks[0].every);
  EXPECT_EQ(blocks[1].path, "/tmp/a");
}

TEST_F(UiControls, RunShowsTheMainFormUntilItsAnswerCloses) {
  bool closed = false;
  form->OnClose = [&](ui::Object*, ui::CloseAction&) { closed = true; };
  ui::App().SetMainForm(form.get());
  // Runs once Run has shown the form, which the test never does itself. Closing the main form
  // there fires OnClose and terminates the application, and that lets Run return.
  ui_->AnswerMain([&](ui::Form& f) {
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(ui::App().ActiveForm(), &f);
    ui::CloseForm(&f);
  });
  ui::App().Run();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(ui::App().Terminated());
  // The application object outlives this test's form, so it must not keep pointing to it.
  ui::App().SetMainForm(nullptr);
}

TEST_F(UiControls, ProcessMessagesLetsATestActInsideALoop) {
  auto* stop = Add<ui::Button>("Stop");
  bool stopped = false;
  stop->OnClick = [&](ui::Object*) { stopped = true; };
  form->Show();
  int pumps = 0;
  // Called as messages are processed, once for each ProcessMessages of the loop below. The third
  // call clicks the button, so the loop ends after 3 steps.
  ui_->OnPump = [&] {
    if (++pumps == 3) ui::Click(stop);
  };
  int steps = 0;
  // The limit of 100 turns a click that never arrives into a failed comparison instead of an
  // endless loop.
  while (!stopped && steps < 100) {
    ++steps;
    ui::App().ProcessMessages();
  }
  EXPECT_EQ(steps, 3);
}

}  // namespace

TEST_F(UiControls, ClearingItemsDropsTheSelectionEvenInsideAnUpdate) {
  auto* list = Add<ui::ListBox>("ListRows");
  auto* combo = Add<ui::ComboBox>("ComboRows");
  for (const char* s : {"a", "b", "c"}) {
    list->Items().Add(s);
    combo->Items().Add(s);
  }
  list->SetItemIndex(1);
  combo->SetItemIndex(1);
  // Refilled with as many rows: the old index would point at another row.
  list->Items().BeginUpdate();
  list->Items().Clear();
  for (const char* s : {"x", "y", "z"}) list->Items().Add(s);
  list->Items().EndUpdate();
  combo->Items().BeginUpdate();
  combo->Items().Clear();
  for (const char* s : {"x", "y", "z"}) combo->Items().Add(s);
  combo->Items().EndUpdate();
  // Clear itself has to drop the index. A check at EndUpdate that compared row counts would see 3
  // before and 3 after, and keep index 1, now "y" instead of "b".
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(combo->ItemIndex(), -1);
  list->SetItemIndex(2);
  EXPECT_EQ(list->ItemIndex(), 2);
}
