// The progress window of long operations: layout, font and place at creation,
// the gauge, and the stop button ending a loop that pumps messages.
#include <gtest/gtest.h>

#include <memory>

#include "library/base/QzBuild.h"
#include "library/lists/QzMaster.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

// Runs each test inside a headless UI scope and turns a failure reported by that scope into a
// failure of the test.
class Wait : public ::testing::Test {
 protected:
  Wait() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // One test below installs other master builds through QzBuildSet. Putting the default one back
  // after each test keeps a window without a stop button from leaking into tests that need it.
  ~Wait() override { QzBuildSet(BuildWith(&QzBuild::master, QzMasterBuild{})); }
  ui::HeadlessScope ui_;
};

// The window is built directly, without FormWaitCreate, so the checks see the design before a font
// or a place is chosen. The label and the gauge run from 4 to 288 in a client width of 292, which
// leaves a margin of 4 on both sides.
TEST_F(Wait, DesignedWindow) {
  TFormWait w;
  EXPECT_EQ(w.ClientWidth(), 292);
  EXPECT_EQ(w.ClientHeight(), 63);
  EXPECT_EQ(w.GetBorderStyle(), ui::BorderStyle::None);
  EXPECT_EQ(w.Style, ui::FormStyle::StayOnTop);
  EXPECT_FALSE(w.Scaled);
  EXPECT_TRUE(w.GetFont().Bold());
  EXPECT_EQ(w.GetFont().size, 8);
  EXPECT_EQ(w.PanelMain->GetAlign(), ui::Align::Client);
  EXPECT_EQ(w.LabelRem->BoundsRect(), ui::Rect::Of(4, 12, 284, 13));
  EXPECT_FALSE(w.LabelRem->AutoSize());
  EXPECT_EQ(w.LabelRem->GetAnchors(), ui::akLeft | ui::akTop | ui::akRight);
  EXPECT_EQ(w.GaugeProgress->BoundsRect(), ui::Rect::Of(4, 32, 284, 16));
  EXPECT_EQ(w.GaugeProgress->GetAnchors(), ui::akLeft | ui::akTop | ui::akRight);
  EXPECT_EQ(w.GaugeProgress->ForeColor, ui::clr::Blue);
  EXPECT_EQ(w.GaugeProgress->Progress(), 0);
  EXPECT_FALSE(w.GaugeProgress->Visible());
  ASSERT_NE(w.BitBtnStop, nullptr);
  // The designed left edge is 28, under the hidden state; StopShow later moves the button to 4.
  EXPECT_EQ(w.BitBtnStop->BoundsRect(), ui::Rect::Of(28, 28, 64, 25));
  EXPECT_EQ(w.BitBtnStop->Caption(), "Стоп"_cp);
  EXPECT_TRUE(w.BitBtnStop->Default());
  EXPECT_TRUE(w.BitBtnStop->Cancel());
  EXPECT_FALSE(w.BitBtnStop->Enabled());
  EXPECT_FALSE(w.BitBtnStop->Visible());
  EXPECT_FALSE(w.Stopped);
}

// The order of preference belongs to the window, not to the screen: in the first case Arial is
// listed first, yet Microsoft Sans Serif wins. With none of the three names present the designed
// font stays.
TEST_F(Wait, CreateTakesTheFirstFontTheScreenHasAndStandsAtTheCorner) {
  struct Case {
    std::vector<std::string> fonts;
    std::string expected;  // empty: as designed
  };
  const Case cases[] = {
      {{"Arial", "MS Sans Serif", "Microsoft Sans Serif"}, "Microsoft Sans Serif"},
      {{"Arial", "MS Sans Serif"}, "MS Sans Serif"},
      {{"Arial", "Courier New"}, "Arial"},
      {{"Courier New"}, ""},
  };
  ui::Form owner;
  for (const Case& c : cases) {
    ui_->SetFonts(c.fonts);
    // Made after SetFonts, so that the fallback case compares two windows built under the same set
    // of screen fonts.
    TFormWait designed;
    // The window has an owner and is also held by this pointer, which deletes it at the end of
    // each pass while the owner is still alive.
    std::unique_ptr<TFormWait> w(FormWaitCreate(&owner));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Owner(), &owner);
    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), 0);
    EXPECT_FALSE(w->Stopped);
    if (c.expected.empty()) {
      EXPECT_EQ(w->GetFont(), designed.GetFont());
    } else {
      EXPECT_EQ(w->GetFont().name, c.expected);
      EXPECT_EQ(w->GetFont().size, 8);
      EXPECT_TRUE(w->GetFont().Bold());
      EXPECT_EQ(w->GetFont().charset, ui::kCharsetRussian);
      EXPECT_EQ(w->LabelRem->GetFont().name, c.expected);  // the controls follow
    }
  }
}

struct MyWait : TFormWait {
  explicit MyWait(ui::Component* owner) : TFormWait(owner) { SetName("MyWait"); }
};

// The base window is complete when this constructor throws, so creation fails at the latest
// possible point.
struct FailingWait : TFormWait {
  explicit FailingWait(ui::Component* owner) : TFormWait(owner) { throw std::runtime_error("no window"); }
};

// A null owner is accepted, a derived class is placed at the corner like the base, and an
// exception from the constructor comes out as a null pointer instead of reaching the caller.
TEST_F(Wait, CreateMakesTheGivenClassOrNothing) {
  std::unique_ptr<MyWait> w(FormWaitCreate<MyWait>(nullptr));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Name(), "MyWait");
  EXPECT_EQ(w->Left(), 0);
  EXPECT_EQ(FormWaitCreate<FailingWait>(nullptr), nullptr);
}

// A remark or gauge set before Show is lost, so a long operation has to show the window first and
// fill it afterwards.
TEST_F(Wait, ShowingEmptiesTheRemarkAndHidesTheGauge) {
  std::unique_ptr<TFormWait> w(FormWaitCreate(nullptr));
  w->RemarkSet("old");
  w->GaugeSet(0, 10, 3);
  w->Show();
  EXPECT_EQ(w->LabelRem->Caption(), "");
  EXPECT_FALSE(w->GaugeProgress->Visible());
  w->RemarkSet("Этап 1 / 3"_cp);
  EXPECT_EQ(w->LabelRem->Caption(), "Этап 1 / 3"_cp);
}

// Hiding the gauge keeps its position: 7 plus a step of 2 gives 9, and the step of 1 after
// GaugeHide shows the gauge again at 10. In the last range the old position 10 lies below the new
// minimum 100, and all three values must still arrive as given.
TEST_F(Wait, GaugeShowsWhenSetOrSteppedAndHides) {
  std::unique_ptr<TFormWait> w(FormWaitCreate(nullptr));
  w->Show();
  w->GaugeSet(5, 20, 7);
  EXPECT_TRUE(w->GaugeProgress->Visible());
  EXPECT_EQ(w->GaugeProgress->MinValue(), 5);
  EXPECT_EQ(w->GaugeProgress->MaxValue(), 20);
  EXPECT_EQ(w->GaugeProgress->Progress(), 7);
  w->GaugeStep(2);
  EXPECT_EQ(w->GaugeProgress->Progress(), 9);
  w->GaugeHide();
  EXPECT_FALSE(w->GaugeProgress->Visible());
  w->GaugeStep(1);
  EXPECT_TRUE(w->GaugeProgress->Visible());
  EXPECT_EQ(w->GaugeProgress->Progress(), 10);
  w->GaugeSet(100, 200, 150);  // a range above the old one
  EXPECT_EQ(w->GaugeProgress->MinValue(), 100);
  EXPECT_EQ(w->GaugeProgress->MaxValue(), 200);
  EXPECT_EQ(w->GaugeProgress->Progress(), 150);
}

// The gauge gives up 68 on its left, the button's width of 64 and a gap of 4. It then starts at 72
// and is 216 wide, so its right edge stays at 288.
TEST_F(Wait, StopShowPutsTheButtonBeforeTheGauge) {
  std::unique_ptr<TFormWait> w(FormWaitCreate(nullptr));
  w->Show();
  w->Stopped = true;
  w->StopShow();
  EXPECT_FALSE(w->Stopped);
  EXPECT_TRUE(w->BitBtnStop->Visible());
  EXPECT_TRUE(w->BitBtnStop->Enabled());
  EXPECT_EQ(w->BitBtnStop->Left(), 4);
  EXPECT_EQ(w->BitBtnStop->Top(), 28);
  EXPECT_EQ(w->GaugeProgress->BoundsRect(), ui::Rect::Of(4 + 68, 32, 284 - 68, 16));
  EXPECT_EQ(w->ActiveControl(), w->BitBtnStop);
  // A second offer clears the flag again and leaves the layout as it is.
  w->Stopped = true;
  // If the shift were applied again, the gauge would start at 140 and be 148 wide.
  w->StopShow();
  EXPECT_FALSE(w->Stopped);
  EXPECT_EQ(w->GaugeProgress->BoundsRect(), ui::Rect::Of(4 + 68, 32, 284 - 68, 16));
}

// The stop arrives during the 25th pump, when i is 24. The gauge has then been stepped 25 times,
// but the loop breaks before counting that round, which leaves done at 24.
TEST_F(Wait, StopEndsALongLoopThatPumpsMessages) {
  enum How { kClick, kEsc, kEnter };
  for (How how : {kClick, kEsc, kEnter}) {
    std::unique_ptr<TFormWait> w(FormWaitCreate(nullptr));
    w->Show();
    const int n = 100000;
    w->RemarkSet("Расчет"_cp);
    w->GaugeSet(0, n - 1, 0);
    w->StopShow();
    int pumps = 0;
    // The handler captures locals of this pass by reference, so it is removed below before they go
    // out of scope.
    ui_->OnPump = [&] {
      if (++pumps != 25) return;
      if (how == kClick) ui::Click(w->BitBtnStop);
      if (how == kEsc) ui::PressEsc();
      if (how == kEnter) ui::PressEnter();
    };
    int done = 0;
    for (int i = 0; i < n; ++i) {
      w->GaugeStep(1);
      ui::App().ProcessMessages();
      if (w->Stopped) break;
      ++done;
    }
    ui_->OnPump = nullptr;
    EXPECT_EQ(done, 24) << how;
    EXPECT_EQ(w->GaugeProgress->Progress(), 25) << how;
  }
}

TEST_F(Wait, BuildsWithoutTheStopButton) {
  struct Case {
    const char* deliverable;
    bool stop, centred, rowDraw;
  };
  // The flags vary separately: Soval08a has no stop button and stays at the corner, while
  // Dramin16a has none and is centred.
  const Case cases[] = {
      {"Soval16a", true, false, true},   {"Karsen16a", true, false, false}, {"Karsen08a", true, false, false},
      {"Soval08a", false, false, false}, {"Dramin16a", false, true, true},  {"Gorva617a", true, false, true},
      {"Orvel", true, false, true},
  };
  for (const Case& c : cases) {
    QzMasterBuild b = QzBuildOf(c.deliverable).master;
    EXPECT_EQ(b.waitStop, c.stop) << c.deliverable;
    EXPECT_EQ(b.waitCentred, c.centred) << c.deliverable;
    EXPECT_EQ(b.rowDraw, c.rowDraw) << c.deliverable;
  }

  // The build is set before the window is created, because the button is already absent when
  // creation returns.
  QzBuildSet(BuildWith(&QzBuild::master, QzBuildOf("Soval08a").master));
  std::unique_ptr<TFormWait> w(FormWaitCreate(nullptr));
  EXPECT_EQ(w->BitBtnStop, nullptr);
  EXPECT_EQ(w->FindComponent("BitBtnStop"), nullptr);
  EXPECT_EQ(w->Left(), 0);
  w->Show();
  w->GaugeSet(0, 9, 0);
  w->StopShow();  // nothing to offer
  EXPECT_EQ(w->GaugeProgress->BoundsRect(), ui::Rect::Of(4, 32, 284, 16));
  // With no button to act as Cancel, Esc must leave the flag alone.
  ui::PressEsc();
  EXPECT_FALSE(w->Stopped);

  QzBuildSet(BuildWith(&QzBuild::master, QzBuildOf("Dramin16a").master));
  std::unique_ptr<TFormWait> centred(FormWaitCreate(nullptr));
  // The headless screen measures 1024 by 768. For an outer size of 292 by 63 the formulas give 366
  // and, rounded down, 352.
  EXPECT_EQ(centred->Left(), (1024 - centred->Width()) / 2);
  EXPECT_EQ(centred->Top(), (768 - centred->Height()) / 2);
}

}  // namespace
