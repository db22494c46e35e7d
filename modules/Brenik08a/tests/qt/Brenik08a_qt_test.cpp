// The 2008 benefit editor with the minimum-wage panel of the special-regime
// reason, filled as a calculation leaves it, under the Qt driver offscreen:
// <build>/screenshots/brenik08a_editor.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "modules/Brenik08a/MainCard.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// The window is filled through its model alone, and nothing here asserts on the picture itself:
// the test fails only if the clone's Alarm returns 0, and otherwise leaves the screenshot for
// viewing.
TEST(Brenik08Qt, TheEditorWithThePanel) {
  qztest::TempDir dir;
  // The trailing slash is needed because the year folder, and so any path built the same way, is
  // appended as plain text.
  const std::string data = dir.path() + "/";
  brenik08::TBrenikModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<brenik08::TBrenikItem>(n);
  c->PathApp = c->PathData = data;
  std::filesystem::create_directories(data + "2008");
  c->Year = 2008;
  c->Month = 3;
  ASSERT_NE(module.Alarm(n), 0);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  {
    // The card holds a reference to the clone, so it lives in an inner block and is destroyed
    // before Retreat gives the clone up.
    brenik08::TFormMainJob card(nullptr, *c, &module);
    brenik08::TBenefit08& m = card.Model;
    card.Editor.EditTn = "007";
    card.Editor.EditFio = std::string("Иванов Иван Иванович"_cp);
    m.ReasonChosen(brenik08::kSpecialRegime);
    m.SetEditPr("100");
    m.SetEditSt("25.01.2008");
    m.SetEditFn("10.03.2008");
    // SetEdit and SetEditT count the months from 1, while the benefit lines and panel rows below
    // count from 0.
    for (int i = 1; i <= 12; ++i) {
      m.SetEdit(i, "10000.00");
      m.SetEditT(i, "30");
    }
    const std::string_view codes[3][2] = {
        {"2300", "Больничный предприятия"_cp}, {"2400", "Больничный ФСС"_cp}, {"2500", "Больничный СП"_cp}};
    for (std::size_t j = 0; j < 3; ++j) {
      card.Editor.Lines[j].EditC = std::string(codes[j][0]);
      card.Editor.Lines[j].EditNch = std::string(codes[j][1]);
    }
    const char* panel[3][2] = {{"3100", "7"}, {"2900", "20"}, {"3100", "10"}};
    for (int j = 0; j < 3; ++j) {
      m.SetPanelMin(j, panel[j][0]);
      m.SetPanelOt(j, panel[j][1]);
    }
    // The lines and the name were written straight into the editor's fields, so the controls are
    // loaded from the model once everything is set.
    card.FromModel();
    // The answer is registered before ShowModal, which does not return until the window closes;
    // the Cancel click after the screenshot ends it.
    qt->Answer("FormMainJob", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "brenik08a_editor");
      person.Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  module.Retreat(n);
}

}  // namespace
