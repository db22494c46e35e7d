// The splash under the headless driver: the wait for its first tick, a click
// that ends the wait, a key that closes it, and its closing tick.
#include "orvel/Titul.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

// ui_ is declared before form, so the headless driver exists when the form is built and is
// destroyed after it.
class Splash : public ::testing::Test {
 protected:
  Splash() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    form->Show();
  }
  ui::HeadlessScope ui_;
  std::unique_ptr<TFormTitul> form = std::make_unique<TFormTitul>();
};

TEST_F(Splash, ShowsItsPictureNameAndVersion) {
  EXPECT_EQ(form->ImageTitul->Picture().Name, "Titul");
  EXPECT_FALSE(form->ImageTitul->Picture().Empty());
  EXPECT_EQ(form->ClientWidth(), form->ImageTitul->Picture().Width());
  EXPECT_FALSE(form->ImageLogo->Picture().Empty());
  // The logo keeps 8 pixels from the right edge, whatever the width of the picture that sets the
  // form's width.
  EXPECT_EQ(form->ImageLogo->BoundsRect().right, form->ClientWidth() - 8);
  EXPECT_EQ(form->LabelName->Caption(), "Орвел"_cp);
  EXPECT_EQ(form->LabelVersion->Caption(), " Версия "_cp);
  EXPECT_EQ(form->LabelVersion->BoundsRect().bottom, form->LabelName->Top());
  EXPECT_FALSE(form->TimerWait->Enabled());
  EXPECT_EQ(form->TimerWait->Interval(), 2000);
  EXPECT_EQ(form->TimerClose->Interval(), 1000);
}

// Time is the driver's own clock, so nothing really waits. The first tick comes at 2000 ms and
// leaves the splash open. The closing timer needs its full 1000 ms: after 999 the form is still
// visible, one more closes it and stops the timer.
TEST_F(Splash, TheWaitEndsAtTheFirstTick) {
  form->WaitFirstTick();
  EXPECT_EQ(ui_->NowMs(), 2000);
  EXPECT_TRUE(form->Visible());
  form->TimerClose->SetEnabled(true);
  ui_->Advance(999);
  EXPECT_TRUE(form->Visible());
  ui_->Advance(1);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->TimerClose->Enabled());
}

TEST_F(Splash, AClickEndsTheWaitAndTheSplashStays) {
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{form->ImageTitul, form->ImageLogo, form->LabelName, form->LabelVersion}) {
    // OnPump runs inside the wait, so the click arrives while WaitFirstTick is looping. An
    // unchanged clock shows that the wait ended without its tick.
    ui_->OnPump = [&] { ui::Click(c); };
    const auto before = ui_->NowMs();
    form->WaitFirstTick();
    EXPECT_EQ(ui_->NowMs(), before) << c->Name();
    EXPECT_TRUE(form->Visible());
  }
}

// A key goes further than a click: the wait returns at 0 ms and the form is closed. Both timers
// must be off, so that no later tick reaches a closed splash.
TEST_F(Splash, AKeyClosesItAtOnce) {
  ui_->OnPump = [&] { ui::Press(form.get(), 'A'); };
  form->WaitFirstTick();
  EXPECT_EQ(ui_->NowMs(), 0);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->TimerWait->Enabled());
  EXPECT_FALSE(form->TimerClose->Enabled());
}

}  // namespace
