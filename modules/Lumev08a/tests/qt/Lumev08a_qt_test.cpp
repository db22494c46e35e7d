// The 2008 calculation card filled as "Расcчитать " and the coefficients
// leave it, and the month's list, under the Qt driver offscreen:
// <build>/screenshots/lumev08a_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/Lumev08a/Main.h"
#include "modules/Lumev08a/MainJob.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

TEST(Lumev08Qt, TheCardAndTheList) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  lumev08::TLumevModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<lumev08::TLumevItem>(n);
  // Both paths are the temporary folder. They, the year and the month are set before Alarm, and
  // both windows are shown only after it has succeeded.
  c->PathApp = c->PathData = data;
  std::filesystem::create_directories(data + "2009");
  c->Year = 2009;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  {
    lumev08::TFormMainJob card(nullptr, *c);
    // The model is filled in the order of the calculation: the start date, then the twelve months,
    // and the leave days last, when the average they are multiplied by is ready.
    lumev08::TCardModel& m = card.Model;
    m.EditTn = "007";
    m.EditFio = std::string("ИВАНОВ ИВАН ИВАНОВИЧ"_cp);
    m.SetEditSt("01.03.2009");
    m.EditFn = "28.03.2009";
    for (int i = 1; i <= 12; ++i) {
      m.SetEdit(i, "10000.00");
      m.SetEditK(i, "1");
      m.SetEditT(i, "29.4");
    }
    m.Lines[0].EditC = "7";
    m.Lines[0].EditNch = std::string("Отпускные"_cp);
    m.SetEditD(1, "28");
    // Copies the model into the controls; the values set above went to the model alone.
    card.FromModel();
    // Registered before ShowModal, which does not return until this answer has closed the card.
    qt->Answer("FormMainJob", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "lumev08a_card");
      person.Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "lumev08a_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_FALSE(lumev08::ListShow(*c));
  module.Retreat(n);
}

}  // namespace
