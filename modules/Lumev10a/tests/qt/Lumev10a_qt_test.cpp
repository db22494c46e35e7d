// The list of the month's calculations and the calculation form after
// "Расcчитать " under the Qt driver offscreen: <build>/screenshots/lumev10a_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/Lumev10a/Main.h"
#include "modules/Lumev10a/MainJob.h"
#include "modules/Lumev10a/Pickers.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

TEST(LumevQt, TheListAndTheFormAfterTheCalculation) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  lumev10::TLumevModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<lumev10::TLumevItem>(n);
  c->PathApp = c->PathData = data;
  std::filesystem::create_directories(data + "2016");
  c->Year = 2016;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  {
    lumev10::TFormMainJob card(nullptr, *c);
    card.Model.KKarsen = "K7";
    card.Model.EditTn = "7";
    card.Model.EditFio = std::string("ИВАНОВ И.И."_cp);
    card.Model.SetEditSt("15.03.2016");
    card.Model.SetEditFn("28.03.2016");
    card.Model.ButtonCalcClick(lumev10::SourcesOf(*c));
    card.FromModel();
    qt->Answer("FormMainJob", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "lumev10a_form");
      person.Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "lumev10a_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(module.Execute(*c));
  module.Retreat(n);
}

}  // namespace
