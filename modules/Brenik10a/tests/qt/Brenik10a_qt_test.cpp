// The 2010 benefit editor under the Qt driver offscreen, a sheet of the
// first reason with its months typed and of the second (no employer's
// line): <build>/screenshots/brenik10a_editor_*.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBase.h"
#include "modules/Brenik10a/MainCard.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

TEST(Brenik10Qt, TheEditorOfTwoReasons) {
  qztest::TempDir dir;
  const std::string data = dir.path() + "/";
  brenik10::TBrenikModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<brenik10::TBrenikItem>(n);
  c->PathApp = c->PathData = data;
  std::filesystem::create_directories(data + "2010");
  c->Year = 2010;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // A new card for each reason, so the second picture keeps nothing of the first. The values go
  // into the card's Editor model, and FromModel must follow them to bring them to the controls.
  for (int reason : {0, 1}) {
    brenik10::TFormMainJob card(nullptr, *c, &module);
    TQzBase blank;
    card.RecordIn(blank);
    brenik::TBenefitEditor& m = card.Editor;
    m.EditTn = "7";
    m.EditFio = std::string("ИВАНОВ И.И."_cp);
    m.SetEditSt("15.03.2010");
    m.EditFn = "24.03.2010";
    m.SetEditPr("60");
    for (int row = 1; row <= 12; ++row) {
      m.SetEdit(row, "30000.00");
      m.SetEditT(row, "30");
    }
    // Two and eight days make up the ten from 15 to 24 March, both ends counted.
    m.SetLineD(0, "2");
    m.SetLineD(1, "8");
    m.ReasonChosen(reason);
    card.FromModel();
    // The answer has to be in place before ShowModal, which returns only once the form is closed:
    // the handler saves the picture, then clicks Cancel to end it.
    qt->Answer("FormMainJob", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "brenik10a_editor_reason" + std::to_string(reason));
      person.Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  module.Retreat(n);
}

}  // namespace
