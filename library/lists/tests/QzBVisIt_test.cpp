// The list bound to a record file: kind and code per row, builds, the refresh
// lock and the window lock, refills, the stamp-driven refresh, the actions on
// the selected row through the edit job, and the index check on demand.
#include "library/lists/QzBVisIt.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "library/tests/example/MainCard.h"
#include "library/tests/example/MainRob.h"
#include "library/tests/example/MainUse.h"
#include "library/tests/example/MainView.h"
#include "library/tests/msg_answer.h"
#include "library/tests/record_clock.h"
#include "library/tests/staff_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using V = std::vector<std::string>;
using Records = std::vector<std::pair<std::string, std::string>>;

// ---------------------------------------------------------------- item codes

TEST(VisItItemCode, KindWithLeadingZerosThenCode) {
  TQzBVisItItemCode c;
  EXPECT_TRUE(c.CaseSensitive());
  EXPECT_FALSE(c.Sorted());
  // A width of 1 gives the kind one digit before the code, so kind 0 with "12" is stored as "012"
  // and kind 3 with "A" as "3A".
  EXPECT_EQ(c.KindWidth, 1);
  EXPECT_EQ(c.ItemAdd(0, "12"), 0);
  EXPECT_EQ(c.ItemAdd(3, "A"), 1);
  EXPECT_EQ(c[0], "012");
  EXPECT_EQ(c[1], "3A");
  int kind = 9;
  std::string code = "x";
  EXPECT_TRUE(c.ItemGet(1, kind, code));
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(code, "A");
  // Both ends of the range are tried with two items present. The outputs still hold 3 and "A" from
  // the good read, so -1 and "" show that a failed read overwrites them.
  for (int bad : {-1, 2}) {
    EXPECT_FALSE(c.ItemGet(bad, kind, code));
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(code, "");
  }
  c.Add("");  // an empty item has no kind
  EXPECT_FALSE(c.ItemGet(2, kind, code));
  EXPECT_EQ(c.ItemIndexOf(3, "A"), 1);
  EXPECT_EQ(c.ItemIndexOf(3, "a"), -1);  // codes compare case-sensitively
  // Kind 0 with "1" makes "01", which is only the start of the stored "012"; a match needs the
  // whole item.
  EXPECT_EQ(c.ItemIndexOf(0, "1"), -1);
  // There is no row 7, so the caller's default comes back; row 0 exists, and its own code "12"
  // wins over the default.
  c.CodeOf(7, "def", code);
  EXPECT_EQ(code, "def");
  c.CodeOf(0, "def", code);
  EXPECT_EQ(code, "12");

  // With width 3 the kind 7 is padded to "007", while 120 fills the width by itself. Item "120"
  // therefore reads back as kind 120 with an empty code, unlike the wholly empty item above, which
  // cannot be read.
  TQzBVisItItemCode wide;
  wide.KindWidth = 3;
  wide.ItemAdd(7, "X9");
  wide.ItemAdd(120, "");
  EXPECT_EQ(wide[0], "007X9");
  EXPECT_TRUE(wide.ItemGet(0, kind, code));
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(code, "X9");
  EXPECT_TRUE(wide.ItemGet(1, kind, code));
  EXPECT_EQ(kind, 120);
  EXPECT_EQ(code, "");
}

// ---------------------------------------------------------------- fixture

// The window of the list: an edit box beside it, and the codes its
// ButtonsUpdate received.
class ListForm : public TQzFormMain {
 public:
  // The edit box gives the tests a second control that can hold the focus. The panel's name
  // matters too: the list's timer is later looked up under that name followed by "QzBVisItTimer".
  ListForm() {
    SetName("FormList");
    SetClientSize(400, 300);
    EditNote = new ui::Edit(this);
    EditNote->SetName("EditNote");
    EditNote->SetParent(this);
    EditNote->SetAlign(ui::Align::Top);
    PanelList = new ui::Panel(this);
    PanelList->SetName("PanelList");
    PanelList->SetParent(this);
    PanelList->SetAlign(ui::Align::Client);
  }
  void ButtonsUpdate(std::int32_t code) override { buttons.push_back(code); }
  ui::Edit* EditNote;
  ui::Panel* PanelList;
  std::vector<std::int32_t> buttons;
};

// The example list with every hook noted.
class Recorder : public staff::TMainView {
 public:
  using TMainView::TMainView;
  // The hooks note their name before calling the base class, so the log shows the order in which
  // they were entered. Tests compare whole logs, so an extra or missing call fails them.
  void FillBegin(TQzBase& r) override {
    log.push_back("begin");
    TMainView::FillBegin(r);
  }
  void FillRecord(TQzBase& r) override {
    log.push_back("record " + r.FieldGet(kQzFieldCode, ""));
    TMainView::FillRecord(r);
  }
  void FillEnd(TQzBase& r) override {
    log.push_back("end");
    TMainView::FillEnd(r);
  }
  void TimerCheck(ui::Object* sender) override {
    // A sender other than the list's own timer is logged as "check?", so comparing the log also
    // verifies the sender.
    log.push_back(sender == Timer ? "check" : "check?");
    TMainView::TimerCheck(sender);
  }
  // The three item hooks write row, kind and code separated by spaces: "enter 1 0 2" is the second
  // row, kind 0, code "2". They do not call the base class.
  void ItemEnter(TQzBVisIt&, std::int32_t row, int kind, const std::string& code) override {
    items.push_back("enter " + std::to_string(row) + " " + std::to_string(kind) + " " + code);
  }
  void ItemExit(TQzBVisIt&, std::int32_t row, int kind, const std::string& code) override {
    items.push_back("exit " + std::to_string(row) + " " + std::to_string(kind) + " " + code);
  }
  void ItemChange(TQzBVisIt&, std::int32_t row, int kind, const std::string& code) override {
    items.push_back("change " + std::to_string(row) + " " + std::to_string(kind) + " " + code);
  }
  // With allow off, the example list's own rule is not asked at all; with it on, that rule still
  // decides.
  bool AddAllowed(int kind) override { return allow && TMainView::AddAllowed(kind); }
  bool EditAllowed(int kind) override { return allow && TMainView::EditAllowed(kind); }
  bool DeleteAllowed(int kind) override { return allow && TMainView::DeleteAllowed(kind); }
  bool ChooseAllowed(int kind) override { return allow && TMainView::ChooseAllowed(kind); }
  void CardCreate(int kind, TQzForm*& card) override {
    // Throws before the base class makes a card, so the failure arrives while the action is
    // already under way.
    if (cardFails) throw std::runtime_error("no card");
    TMainView::CardCreate(kind, card);
  }
  V log, items;
  bool allow = true;
  bool cardFails = false;
};

class VisIt : public ::testing::Test {
 protected:
  VisIt() {
    // A failure reported by the headless interface fails the running test instead of passing
    // unnoticed.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~VisIt() override {
    // The list sits on a panel of the form, so it goes first. The default build is put back
    // afterwards, so a build chosen by one test does not reach the next.
    view_.reset();
    form_.reset();
    QzBuildSet(BuildWith(&QzBuild::visit, QzBVisItBuild{}));
    // An answer that was queued but never used means an expected window did not open, and that
    // fails the test.
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  // The window, the list bound to the file through the job, filled and running.
  void Open(const Records& records, bool start = true) {
    // the records appended after the file and its index were made: the index is stale
    qztest::MakeStaff(path_, records, &clock_);
    // Assigning a new form destroys the previous one. A test that calls Open again must reset
    // view_ first, or the old list would outlive its panel.
    form_ = std::make_unique<ListForm>();
    view_ = std::make_unique<Recorder>(form_->PanelList);
    view_->BeginUpdate();
    view_->ColumnsDefine();
    view_->EndUpdate();
    use_.SetFileName(path_);
    use_.IndexUse = true;
    // The job, the file access and the list are tied by plain pointers. use_ and job_ are declared
    // before view_, so they outlive the list that refers to them.
    job_.Use = &use_;
    job_.VisIt = view_.get();
    view_->Job = &job_;
    form_->Show();
    // Without start the list stays empty and its timer locked, so a test can watch the first fill
    // or set the lock itself.
    if (!start) return;
    view_->BeginUpdate();
    view_->Refill(true, true, true, true);
    view_->EndUpdate();
    // A new list has a lock depth of 1; this brings it to 0 and starts the timer, after the first
    // fill is done.
    view_->TimerUnlock();
  }
  Recorder& View() { return *view_; }
  V Codes() { return qztest::ShownCodes(View()); }
  std::string SelectedCode() { return qztest::SelectedCode(View()); }
  void SelectCode(const std::string& code) { qztest::SelectCode(View(), code); }
  // Another program's change: a record appended or removed, with a stamp of its own.
  void OtherAppends(const std::string& code) {
    clock_.Tick();
    // A separate file object is used rather than use_, so the stamp that use_ remembers stays old
    // and the change remains to be noticed.
    TQzBase b;
    b.Assign(path_);
    // ASSERT_TRUE returns only from this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(b.BaseOpen());
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, code);
    ASSERT_TRUE(b.RecordAppend());
    ASSERT_TRUE(b.BaseClose());
  }
  void OtherRemoves(const std::string& code) {
    clock_.Tick();
    // The record is removed by clearing its fields.
    qztest::ChangeRecord(path_, kQzFieldCode, code, [](TQzBase& b) { b.FieldsClear(); });
  }
  void CardAnswer(const std::string& name, bool ok = true) {
    // Name and ok are captured by value, because the answer runs later, when the card is shown and
    // this call has long returned.
    ui_->Answer("FormMainCard", [name, ok](ui::Form& f) { qztest::AnswerStaffCard(f, name, ok); });
  }

  // Declaration order matters: path_ is built from dir_, and members are destroyed in reverse, so
  // the directory and the interface outlast the list, form and job.
  qztest::TestClock clock_;
  qztest::TempDir dir_;
  std::string path_ = dir_ / "Staff.QzB";
  ui::HeadlessScope ui_;
  staff::TMainUse use_{""};
  staff::TMainRob job_;
  std::unique_ptr<ListForm> form_;
  std::unique_ptr<Recorder> view_;
};

// ---------------------------------------------------------------- create, locks

TEST_F(VisIt, CreateMakesAHeldTimerAndKnowsItsForm) {
  Open({}, false);
  Recorder& v = View();
  EXPECT_EQ(v.Form, form_.get());
  ASSERT_NE(v.Timer, nullptr);
  // The timer is registered with the form under the panel's name plus a suffix, yet it goes away
  // with the list, as the last check shows.
  EXPECT_EQ(form_->FindComponent("PanelListQzBVisItTimer"), v.Timer);
  EXPECT_EQ(v.Timer->Interval(), 1000);
  EXPECT_FALSE(v.Timer->Enabled());
  EXPECT_EQ(v.TimerLockDepth, 1);
  EXPECT_EQ(v.FormDisableDepth, 0);
  EXPECT_EQ(v.ButtonsCode, 0);
  EXPECT_EQ(v.ItemCodes->Count(), 0);
  ui_->Advance(5000);  // held: never refreshes before the owner starts it
  EXPECT_TRUE(v.log.empty());
  view_.reset();
  EXPECT_EQ(form_->FindComponent("PanelListQzBVisItTimer"), nullptr);
}

TEST_F(VisIt, ListOnAPanelOfAnotherFormHasNoForm) {
  qztest::MakeStaff(path_, {{"1", "a"}}, &clock_);
  // A plain ui::Form is not one of the library's own forms, so the list finds no Form to work
  // with.
  ui::Form plain;
  auto* panel = new ui::Panel(&plain);
  panel->SetParent(&plain);
  Recorder v(panel);
  EXPECT_EQ(v.Form, nullptr);
  // The pointer starts out non-null so that the call can be seen to clear it. The qualified name
  // goes past the overrides in Recorder and the example list.
  TQzForm other;
  TQzForm* card = &other;
  v.TQzBVisIt::CardCreate(0, card);
  EXPECT_EQ(card, nullptr);
  v.FormDisable();  // nothing to disable
  v.FormEnable();
  EXPECT_EQ(v.FormDisableDepth, 0);
}

TEST_F(VisIt, TimerLockNests) {
  Open({{"1", "a"}});
  Recorder& v = View();
  EXPECT_EQ(v.TimerLockDepth, 0);
  EXPECT_TRUE(v.Timer->Enabled());
  // If the depth could fall to -1 here, the next lock would bring it only to 0, and the timer
  // would not be held.
  v.TimerUnlock();  // not below 0
  EXPECT_EQ(v.TimerLockDepth, 0);
  v.TimerLock();
  EXPECT_FALSE(v.Timer->Enabled());
  // The depth is now 2; one unlock leaves 1 and the timer off, and only the second starts it
  // again.
  v.TimerLock();
  v.TimerUnlock();
  EXPECT_EQ(v.TimerLockDepth, 1);
  EXPECT_FALSE(v.Timer->Enabled());
  v.TimerUnlock();
  EXPECT_TRUE(v.Timer->Enabled());
}

TEST_F(VisIt, ListHeldAtMinusOne) {
  struct Case {
    const char* deliverable;
    bool refreshes;  // after two lock-unlock pairs
  };
  for (const Case& c : {Case{"Soval16a", false}, Case{"Karsen16a", true}}) {
    // The build is set before Open, so the list is created and filled under it.
    QzBuildSet(BuildWith(&QzBuild::visit, QzBuildOf(c.deliverable).visit));
    // Each build gets a file of its own, so the second pass starts from one record and not from
    // the two left by the first.
    path_ = dir_ / (std::string(c.deliverable) + ".QzB");
    Open({{"1", "a"}}, false);
    View().BeginUpdate();
    View().Refill(false, true, true, true);
    View().EndUpdate();
    // The depth is set directly, after the fill, so the record appended next can only show up
    // through a later refresh.
    View().TimerLockDepth = -1;
    OtherAppends("2");
    ui_->Advance(3000);
    EXPECT_EQ(View().ListBox->Count(), 1) << c.deliverable;  // never by itself
    for (int i = 0; i < 2; ++i) {
      View().TimerLock();
      View().TimerUnlock();
    }
    // One second is one timer interval. The count becomes 2 only if the lock pairs set the timer
    // going again.
    ui_->Advance(1000);
    EXPECT_EQ(View().ListBox->Count(), c.refreshes ? 2 : 1) << c.deliverable;
    // The list must be gone before the next Open replaces the form under it.
    view_.reset();
    form_.reset();
  }
}

TEST_F(VisIt, FormDisableRemembersTheFocusAndEnableGivesItBack) {
  Open({{"1", "a"}, {"2", "b"}});
  Recorder& v = View();
  SelectCode("2");
  ui::Focus(form_->EditNote);
  v.items.clear();
  v.FormDisable();
  EXPECT_FALSE(form_->Enabled());
  EXPECT_EQ(v.SavedControl, form_->EditNote);
  // The selected row is reported as left even though the edit box, not the list, had the focus.
  EXPECT_EQ(v.items, (V{"exit 1 0 2"}));
  // The second call only deepens the lock. The control remembered by the first must survive it,
  // since the form is given back only when the depth reaches 0.
  v.FormDisable();
  v.FormEnable();
  EXPECT_FALSE(form_->Enabled());  // still one level
  v.items.clear();
  v.FormEnable();
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(v.FormDisableDepth, 0);
  EXPECT_EQ(v.SavedControl, nullptr);
  EXPECT_EQ(form_->ActiveControl(), form_->EditNote);
  // The focus went back to the edit box, so the row is reported as left and not as entered.
  EXPECT_EQ(v.items, (V{"exit 1 0 2"}));
  v.FormEnable();  // not below 0
  EXPECT_EQ(v.FormDisableDepth, 0);

  // The list had the focus: it gets it back and its row is entered.
  ui::Focus(v.ListBox);
  v.FormDisable();
  // Cleared after the disable, so only what the enable reports is looked at. Only the last entry
  // is compared, as others may come before it.
  v.items.clear();
  v.FormEnable();
  EXPECT_EQ(form_->ActiveControl(), v.ListBox);
  ASSERT_FALSE(v.items.empty());
  EXPECT_EQ(v.items.back(), "enter 1 0 2");

  // A remembered control that cannot take the focus any more: the list takes it.
  ui::Focus(form_->EditNote);
  v.FormDisable();
  form_->EditNote->SetEnabled(false);
  v.FormEnable();
  EXPECT_EQ(form_->ActiveControl(), v.ListBox);
}

TEST_F(VisIt, SelectionChangesReachTheFormAndTheItemEvents) {
  Open({{"1", "a"}, {"2", "b"}});
  Recorder& v = View();
  // A value other than the initial 0 shows that the form receives the list's own ButtonsCode, once
  // for the change of row.
  v.ButtonsCode = 7;
  form_->buttons.clear();
  v.items.clear();
  SelectCode("2");
  EXPECT_EQ(form_->buttons, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(v.items, (V{"change 1 0 2"}));
  std::vector<std::string> events;
  v.OnItemChange = [&](TQzBVisIt& sender, std::int32_t row, int kind, const std::string& code) {
    EXPECT_EQ(&sender, &v);
    events.push_back(std::to_string(row) + " " + std::to_string(kind) + " " + code);
  };
  v.IndexSelect(-1);  // no row: kind -1 and an empty code
  // The string ends in a space because the code after it is empty.
  EXPECT_EQ(events, (V{"-1 -1 "}));
  EXPECT_EQ(v.items.size(), 1u);  // the event replaced the operation
}

// ---------------------------------------------------------------- refill

TEST_F(VisIt, RefillReadsEveryRecordAndRemembersTheStamp) {
  Open({{"2", "b"}, {"1", "a"}}, false);
  View().BeginUpdate();
  View().Refill(true, true, true, true);
  View().EndUpdate();
  // Records are read in file order, "2" before "1", while the rows are shown as "1", "2".
  // ItemCodes keeps the reading order, so its position 0 belongs to code "2".
  EXPECT_EQ(View().log, (V{"begin", "record 2", "record 1", "end"}));
  EXPECT_EQ(Codes(), (V{"1", "2"}));
  EXPECT_EQ(View().ItemCodes->Count(), 2);
  EXPECT_EQ(View().ItemCodes->Get(0), "02");  // by row, in file order
  // The refill has taken over the file's stamp, so the next tick sees no change.
  EXPECT_FALSE(use_.BaseChanged());
  EXPECT_EQ(View().MessageText(), "");
}

TEST_F(VisIt, RefillOfTheSmallestBuildRunsOnlyFillRecord) {
  QzBuildSet(BuildWith(&QzBuild::visit, QzBuildOf("Tarlo08a").visit));
  Open({{"1", "a"}}, false);
  View().Refill(false, false, false, false);
  // In this build neither FillBegin nor FillEnd is called around the records.
  EXPECT_EQ(View().log, (V{"record 1"}));
}

TEST_F(VisIt, RefillWithoutAUsableFileLeavesTheListEmpty) {
  Open({{"1", "a"}});
  ASSERT_EQ(View().ListBox->Count(), 1);
  // A row is selected first, so the later -1 shows that the refill dropped the selection along
  // with the rows.
  View().IndexSelect(0);
  use_.SetFileName("");
  View().Refill(false, true, true, true);
  EXPECT_EQ(View().ListBox->Count(), 0);
  EXPECT_EQ(View().ItemCodes->Count(), 0);
  EXPECT_EQ(View().SelectedIndex(), -1);

  dir_.Write("Bad.QzB", "not a record file at all, not at all, not at all, not at all");
  use_.SetFileName(dir_ / "Bad.QzB");
  int shown = 0;
  // The number of messages is not fixed here, so one answer serves every window and the test asks
  // only that at least one was shown.
  ui_->Answer(
      "*",
      [&](ui::Form& f) {
        ++shown;
        f.SetModalResult(2);
      },
      -1);
  View().Refill(false, true, true, true);
  // The repeating answer has to be taken away, or the fixture's check for unused answers would
  // fail.
  ui_->ClearAnswers();
  EXPECT_GT(shown, 0);
  EXPECT_EQ(View().ListBox->Count(), 0);
}

// ---------------------------------------------------------------- refresh

TEST_F(VisIt, TickReadsNothingWhileTheFileStaysAndChecksEverySecond) {
  QzBuildSet(BuildWith(&QzBuild::visit, QzBuildOf("Soval16a").visit));
  Open({{"1", "a"}});
  // Drops the entries of the first fill, so that only the ticks are compared.
  View().log.clear();
  ui_->Advance(3000);
  // Three intervals give three checks and no "begin": the file was not read again.
  EXPECT_EQ(View().log, (V{"check", "check", "check"}));
  OtherAppends("2");
  View().log.clear();
  ui_->Advance(1000);
  // The check comes first in the tick, and the refill then reads the whole file, not just the new
  // record.
  EXPECT_EQ(View().log, (V{"check", "begin", "record 1", "record 2", "end"}));
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(View().FormDisableDepth, 0);
  EXPECT_EQ(View().TimerLockDepth, 0);
}

TEST_F(VisIt, EventsReplaceTheTickAndTheCheck) {
  Open({{"1", "a"}});
  int ticks = 0, checks = 0;
  View().OnTimerCheck = [&](ui::Object* s) {
    EXPECT_EQ(s, View().Timer);
    ++checks;
  };
  ui_->Advance(1000);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(View().log.empty() || View().log.back() != "check");
  View().OnTimer = [&](ui::Object* s) {
    EXPECT_EQ(s, View().Timer);
    ++ticks;
  };
  // The file has really changed, so a count that stays at 1 shows that OnTimer takes the place of
  // the refresh.
  OtherAppends("2");
  ui_->Advance(2000);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(View().ListBox->Count(), 1);  // the event did not refresh
  View().OnTimer = nullptr;
  View().TimerTimer();  // one tick now
  EXPECT_EQ(View().ListBox->Count(), 2);
}

TEST_F(VisIt, BuildsWithoutTimerCheckNeverAskIt) {
  QzBuildSet(BuildWith(&QzBuild::visit, QzBuildOf("Tessar10a").visit));
  Open({{"1", "a"}});
  int checks = 0;
  View().OnTimerCheck = [&](ui::Object*) { ++checks; };
  View().log.clear();
  ui_->Advance(3000);
  EXPECT_EQ(checks, 0);
  // TimerCheck is noted in the log too, so an empty log rules out the method as well as the event,
  // and a refill besides.
  EXPECT_TRUE(View().log.empty());
}

TEST_F(VisIt, SelectedRecordRemovedElsewhereLeavesNothingSelected) {
  Open({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  SelectCode("2");
  OtherRemoves("2");
  ui_->Advance(1000);
  EXPECT_EQ(Codes(), (V{"1", "3"}));
  // The selection does not move to a neighbour here, unlike after the list's own Delete.
  EXPECT_EQ(View().SelectedIndex(), -1);
}

TEST_F(VisIt, LookUpsThroughTheSameUseAbsorbAChange) {
  Open({{"1", "a"}});
  OtherAppends("2");
  EXPECT_TRUE(use_.CodeExists(0, "2"));  // advances the remembered stamp
  ui_->Advance(3000);
  EXPECT_EQ(View().ListBox->Count(), 1);  // shown only after the next change
  // The new stamp triggers a full refill, which also brings in record "2" that was passed over
  // before.
  OtherAppends("3");
  ui_->Advance(1000);
  EXPECT_EQ(Codes(), (V{"1", "2", "3"}));
}

// ---------------------------------------------------------------- actions

TEST_F(VisIt, AddShowsTheCardAndSelectsTheNewRow) {
  Open({{"1", "a"}});
  CardAnswer("new one");
  std::string code;
  // Starts at 7 so that the 0 below proves Add wrote it.
  std::int32_t error = 7;
  EXPECT_TRUE(View().Add(0, code, error));
  EXPECT_EQ(error, 0);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(SelectedCode(), code);
  EXPECT_EQ(View().CellGetByColumn(1, View().SelectedRow()), "new one");
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(View().TimerLockDepth, 0);

  CardAnswer("dropped", false);
  EXPECT_FALSE(View().Add(0, code, error));
  // The count is 2 from the first Add; the cancelled card added no row.
  EXPECT_EQ(View().ListBox->Count(), 2);
}

TEST_F(VisIt, ActionsNotAllowedShowNothing) {
  Open({{"1", "a"}, {"2", "b"}});
  SelectCode("2");
  View().allow = false;
  // Values that differ from the selected row show that a refused action still fills in its kind
  // and code.
  int kind = 5;
  std::string code = "x";
  std::int32_t error = 0;
  EXPECT_FALSE(View().Add(0, code, error));
  EXPECT_EQ(error, -1);
  EXPECT_FALSE(View().Edit(kind, code, error));
  EXPECT_FALSE(View().Delete(kind, code, error));
  EXPECT_EQ(kind, 0);  // the row's kind and code all the same
  EXPECT_EQ(code, "2");
  EXPECT_FALSE(View().Choose(kind, code));
  EXPECT_TRUE(ui_->ModalLog().empty());
  EXPECT_EQ(View().ListBox->Count(), 2);
  // Choose was refused, so it did not set a result that would close the form.
  EXPECT_EQ(form_->ModalResult(), ui::mrNone);
}

TEST_F(VisIt, EditWithNothingSelectedOpensNoCardAndStillRefreshes) {
  Open({{"1", "a"}});
  OtherAppends("2");
  View().IndexSelect(-1);
  // The kind and code passed in are overwritten; "1" exists in the file but is not edited, because
  // the action goes by the selection.
  int kind = 3;
  std::string code = "1";
  std::int32_t error = 0;
  EXPECT_FALSE(View().Edit(kind, code, error));
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(code, "");
  EXPECT_EQ(error, -1);
  EXPECT_TRUE(ui_->ModalLog().empty());
  // No time is advanced in this test, so the second row can only come from a refresh made by Edit
  // itself.
  EXPECT_EQ(View().ListBox->Count(), 2);  // the tick after the action
}

TEST_F(VisIt, EditKeepsTheRowSelected) {
  Open({{"1", "a"}, {"2", "b"}});
  SelectCode("1");
  CardAnswer("A");
  int kind;
  std::string code;
  std::int32_t error;
  EXPECT_TRUE(View().Edit(kind, code, error));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(code, "1");
  EXPECT_EQ(SelectedCode(), "1");
  EXPECT_EQ(View().CellGetByColumn(1, View().SelectedRow()), "A");
}

TEST_F(VisIt, DeleteOfTheLastRowSelectsTheNewLastRow) {
  Open({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  SelectCode("3");
  qztest::MsgAnswers msg(ui_);
  msg.Next(S("Да"_cp));
  int kind;
  std::string code;
  std::int32_t error;
  EXPECT_TRUE(View().Delete(kind, code, error));
  EXPECT_EQ(code, "3");
  EXPECT_EQ(Codes(), (V{"1", "2"}));
  // Row 2 is gone and the last row is now row 1, which holds code "2".
  EXPECT_EQ(SelectedCode(), "2");

  SelectCode("1");  // a row in the middle: the next one takes its place
  msg.Next(S("Да"_cp));
  EXPECT_TRUE(View().Delete(kind, code, error));
  EXPECT_EQ(SelectedCode(), "2");

  msg.Next(S("Нет"_cp));  // not confirmed: false and the row stays
  EXPECT_FALSE(View().Delete(kind, code, error));
  EXPECT_EQ(Codes(), (V{"2"}));
}

TEST_F(VisIt, UnlockReleasesALeftOverLock) {
  Open({{"1", "a"}, {"2", "b"}});
  // The field is written straight through use_ with no card open, which leaves the record locked
  // with nobody editing it.
  use_.FieldSetOfCode(0, "2", S("И"_cp), "1");
  clock_.Tick();  // the release gets a stamp of its own
  SelectCode("2");
  qztest::MsgAnswers msg(ui_);
  // Two messages appear one after the other, and the answers are used in the order they are
  // queued.
  msg.Next("OK");
  msg.Next(S("Разрешить"_cp));
  int kind;
  std::string code;
  std::int32_t error;
  EXPECT_TRUE(View().Unlock(kind, code, error));
  EXPECT_EQ(code, "2");
  EXPECT_EQ(SelectedCode(), "2");
  // The text is preset, so finding it unchanged shows that the lock field no longer holds a value.
  std::string lock = "none";
  use_.FieldOfCode(0, "2", S("И"_cp), lock);
  EXPECT_EQ(lock, "none");
}

TEST_F(VisIt, ChooseClosesAChooserWithOK) {
  Open({{"1", "a"}, {"2", "b"}});
  int kind = 7;
  std::string code;
  EXPECT_FALSE(View().Choose(kind, code));  // no row
  EXPECT_EQ(kind, -1);
  bool chosen = false;
  // Open has already shown the form, so it is hidden before being shown again as modal.
  form_->Hide();
  // Runs while ShowModal is waiting. Choose sets the result that ends the wait, so kind, code and
  // chosen are filled by the time ShowModal returns.
  ui_->Answer("FormList", [&](ui::Form&) {
    SelectCode("2");
    chosen = View().Choose(kind, code);
  });
  EXPECT_EQ(form_->ShowModal(), ui::mrOk);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(code, "2");
}

TEST_F(VisIt, FailureInsideAnActionStillFreesTheWindow) {
  Open({{"1", "a"}});
  SelectCode("1");
  View().cardFails = true;
  int kind;
  std::string code;
  std::int32_t error;
  // The exception passes through Edit to the caller, and the form and the timer must have been
  // released on the way.
  EXPECT_THROW(View().Edit(kind, code, error), std::runtime_error);
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(View().FormDisableDepth, 0);
  EXPECT_EQ(View().TimerLockDepth, 0);
  EXPECT_TRUE(View().Timer->Enabled());
}

TEST_F(VisIt, AddQuietOfTheBaseJobWritesNothing) {
  Open({{"1", "a"}});
  std::string code;
  std::int32_t error;
  EXPECT_FALSE(View().AddQuiet(0, code, error));
  EXPECT_EQ(View().ListBox->Count(), 1);
  EXPECT_TRUE(ui_->ModalLog().empty());
}

// ---------------------------------------------------------------- index

// Entries of the index beside the file, and whether its stamp is the file's.
std::pair<int, bool> IndexState(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseStampRead()) return {-1, false};
  TQzIndUs i;
  i.SetBaseName(path);
  if (!i.Exists()) return {-1, false};
  // StampValid compares the index with this stamp, so it is taken from the file before the index's
  // own stamp is read.
  i.BaseStamp = b.Stamp();
  bool current = i.IndxStampRead() && i.StampValid();
  // Stays -1 if the index cannot be opened or loaded, which keeps a failure apart from a readable
  // index with 0 entries.
  int entries = -1;
  if (i.IndxOpen()) {
    if (i.IndxLoad()) entries = i.EntryCount();
    i.IndxClose();
  }
  return {entries, current};
}

TEST_F(VisIt, IndexRebuildWhenStaleOrForced) {
  Open({{"1", "a"}, {"2", "b"}});
  EXPECT_FALSE(IndexState(path_).second);  // records were appended behind its back
  int ticks = 0;
  // The handler takes the place of the refresh and counts it. No time is advanced, so the single
  // tick comes from IndexRebuild itself.
  View().OnTimer = [&](ui::Object*) { ++ticks; };
  View().IndexRebuild();
  EXPECT_EQ(IndexState(path_), std::make_pair(2, true));
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(View().TimerLockDepth, 0);
  EXPECT_TRUE(form_->Enabled());

  // A current index that lost its entries is rebuilt only when forced.
  {
    TQzIndUs i;
    i.SetBaseName(path_);
    ASSERT_TRUE(i.IndxOpen());
    ASSERT_TRUE(i.IndxLoad());
    // Only the entries go; the saved index still counts as current, so IndexControl leaves it at 0
    // entries.
    i.EntriesClear();
    ASSERT_TRUE(i.IndxSave());
    ASSERT_TRUE(i.IndxClose());
  }
  View().IndexControl();
  EXPECT_EQ(IndexState(path_).first, 0);
  View().IndexRebuild(true);
  EXPECT_EQ(IndexState(path_), std::make_pair(2, true));

  // The last four characters, ".QzB", are swapped for ".Qzi", giving "Staff.Qzi" beside
  // "Staff.QzB".
  std::remove((path_.substr(0, path_.size() - 4) + ".Qzi").c_str());
  View().IndexRefresh();  // a missing index is made
  EXPECT_EQ(IndexState(path_), std::make_pair(2, true));
}

TEST_F(VisIt, IndexRebuildDoesNothingWithoutAnIndex) {
  Open({{"1", "a"}});
  std::remove((path_.substr(0, path_.size() - 4) + ".Qzi").c_str());
  // With IndexUse off even a forced rebuild makes no index file, and no tick follows.
  use_.IndexUse = false;
  int ticks = 0;
  View().OnTimer = [&](ui::Object*) { ++ticks; };
  View().IndexRebuild(true);
  EXPECT_EQ(IndexState(path_).first, -1);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
