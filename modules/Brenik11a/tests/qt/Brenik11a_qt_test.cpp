// The calculation card of reasons 0 and 4 and the list of the month's
// sheets under the Qt driver offscreen: <build>/screenshots/brenik11a_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBase.h"
#include "modules/Brenik11a/MainCard.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

TEST(BrenikQt, TheCardOfTheReasonsAndTheList) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  brenik::TBrenikModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<brenik::TBrenikItem>(n);
  c->PathApp = c->PathData = data;
  std::filesystem::create_directories(data + "2013");
  c->Year = 2013;
  c->Month = 5;
  ASSERT_NE(module.Alarm(n), 0);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  for (int reason : {0, 4}) {
    brenik::TFormMainJob card(nullptr, *c);
    TQzBase blank;
    brenik::TMainJob::Load(card.Card.Sheet, blank);
    card.Card.Benefit.Set(card.Card.Sheet.EditSt, "05.04.2013");
    card.Card.ReasonChosen(reason);
    card.FromModel();
    qt->Answer("FormMainJob", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "brenik11a_card_reason" + std::to_string(reason));
      person.Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "brenik11a_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(module.Execute(*c));
  module.Retreat(n);
}

}  // namespace
