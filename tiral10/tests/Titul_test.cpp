// The fading splash on the virtual clock: its face, the wait of ten ticks,
// the fade out by 20, the move to the corner and the fade in, the wait
// again; the closing by 10; a click or a key ending a wait at once.
#include "tiral10/Titul.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

using TState = TFormTitul::TState;

class Splash : public ::testing::Test {
 protected:
  Splash() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    form->Show();
  }
  // The alpha value after each of n ticks.
  std::vector<int> Ticks(int n) {
    std::vector<int> alphas;
    for (int i = 0; i < n; ++i) {
      ui_->Advance(100);
      alphas.push_back(form->AlphaBlendValue());
    }
    return alphas;
  }
  static std::vector<int> Steps(int from, int to, int by) {
    std::vector<int> v;
    for (int a = from; by > 0 ? a <= to : a >= to; a += by) v.push_back(a);
    return v;
  }
  ui::HeadlessScope ui_;
  std::unique_ptr<TFormTitul> form = std::make_unique<TFormTitul>();
};

TEST_F(Splash, ItsFace) {
  EXPECT_EQ(form->ClientWidth(), 352);
  EXPECT_EQ(form->ClientHeight(), 233);
  EXPECT_EQ(form->GetBorderStyle(), ui::BorderStyle::None);
  EXPECT_EQ(form->BorderIcons, 0u);
  EXPECT_EQ(form->Position, ui::FormPosition::ScreenCenter);
  EXPECT_EQ(form->LabelName->Caption(), "Тиралия"_cp);
  EXPECT_EQ(form->ImageTitul->Picture().Name, "Titul");
  EXPECT_TRUE(form->ImageTitul->Stretch);
  EXPECT_FALSE(form->ImageLogo->Picture().Empty());
  EXPECT_EQ(form->StatusBar1->GetAlign(), ui::Align::Bottom);
  EXPECT_EQ(form->TimerBlend->Interval(), 100);
  EXPECT_FALSE(form->TimerBlend->Enabled());
  EXPECT_FALSE(form->AlphaBlend());
  // centred on the screen
  EXPECT_EQ(form->Left(), (ui::Scr().Width() - form->Width()) / 2);
}

TEST_F(Splash, WaitsFadesOutMovesFadesInAndWaitsAgain) {
  form->FadeStart();
  EXPECT_TRUE(form->IsWaiting());
  EXPECT_TRUE(form->TimerBlend->Enabled());
  const std::vector<int> waiting = Ticks(9);
  EXPECT_TRUE(form->IsWaiting());
  EXPECT_FALSE(form->AlphaBlend());
  Ticks(1);  // the tenth tick ends the wait
  EXPECT_EQ(form->State(), TState::FadingOut);
  EXPECT_TRUE(form->AlphaBlend());
  EXPECT_EQ(form->AlphaBlendValue(), 255);
  std::vector<int> down = Steps(235, 15, -20);
  down.push_back(0);
  EXPECT_EQ(Ticks(int(down.size())), down);
  EXPECT_EQ(form->State(), TState::FadingIn);
  const int centredLeft = form->Left();
  EXPECT_GT(centredLeft, 0);
  const std::vector<int> up = Steps(20, 240, 20);
  EXPECT_EQ(Ticks(1), std::vector<int>{20});
  EXPECT_EQ(form->Left(), 0);  // moved to the corner, same size
  EXPECT_EQ(form->Top(), 0);
  EXPECT_EQ(form->ClientWidth(), 352);
  EXPECT_EQ(Ticks(int(up.size()) - 1), std::vector<int>(up.begin() + 1, up.end()));
  EXPECT_EQ(Ticks(1), std::vector<int>{255});
  EXPECT_TRUE(form->IsWaiting());
  EXPECT_EQ(form->Counter(), TFormTitul::kDelay);
  Ticks(10);
  EXPECT_EQ(form->State(), TState::FadingOut);
  EXPECT_TRUE(form->Visible());
}

TEST_F(Splash, FinishFadesOutByTenAndCloses) {
  form->FadeStart();
  Ticks(3);
  form->FadeFinish();
  EXPECT_EQ(form->State(), TState::Closing);
  EXPECT_EQ(form->AlphaBlendValue(), 255);
  std::vector<int> down = Steps(245, 5, -10);
  down.push_back(0);
  EXPECT_EQ(Ticks(int(down.size())), down);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->TimerBlend->Enabled());
}

TEST_F(Splash, FinishWhileFadingGoesOnFromTheAlphaReached) {
  form->FadeStart();
  Ticks(12);  // the wait, then 235 and 215
  ASSERT_EQ(form->AlphaBlendValue(), 215);
  form->FadeFinish();
  EXPECT_EQ(form->AlphaBlendValue(), 215);  // FadeOut does nothing while fading
  EXPECT_EQ(Ticks(2), (std::vector<int>{205, 195}));
}

TEST_F(Splash, AClickOrAKeyEndsTheWaitAtOnce) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{form.get(), form->Panel1, form->ImageTitul, form->ImageLogo,
                                                            form->LabelName, form->LabelVersion}) {
    form->FadeStart();
    const auto before = ui_->NowMs();
    ui::Click(c);
    EXPECT_EQ(ui_->NowMs(), before) << c->Name();
    EXPECT_EQ(form->State(), TState::FadingOut) << c->Name();
    EXPECT_EQ(form->AlphaBlendValue(), 255) << c->Name();
    form->SetAlphaBlend(false);
    form->FadeFinish();  // back to a state FadeStart leaves
  }
  form->FadeStart();
  ui::Press(form.get(), 'A');
  EXPECT_EQ(form->State(), TState::FadingOut);
  // while fading a click is one step more at once
  ui::Click(form->LabelName);
  EXPECT_EQ(form->AlphaBlendValue(), 235);
}

TEST_F(Splash, AWindowShownDuringTheStartKeepsItCyclingUntilTheFinish) {
  form->FadeStart();
  bool cornered = false, waitedAgain = false;
  ui_->Answer("Modal", [&](ui::Form& f) {
    for (int i = 0; i < 80; ++i) {
      ui_->Advance(100);
      cornered |= form->Left() == 0 && form->Top() == 0;
      waitedAgain |= cornered && form->IsWaiting();
    }
    f.SetModalResult(ui::mrOk);
  });
  ui::Form modal;
  modal.SetName("Modal");
  modal.ShowModal();
  EXPECT_TRUE(cornered);
  EXPECT_TRUE(waitedAgain);
  EXPECT_TRUE(form->Visible());
  form->FadeFinish();
  ASSERT_TRUE(ui_->AdvanceUntil([&] { return !form->Visible(); }, 5000, 100));
}

}  // namespace
