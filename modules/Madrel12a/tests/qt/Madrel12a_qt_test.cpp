// The list of calculations and the calculation card under the Qt driver
// offscreen: <build>/screenshots/madrel_list.png and madrel_card.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/Madrel12a/MainJob.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/tests/temp_dir.h"

namespace {

// Stores one calculation directly in the module's file, then walks from the list to its card the
// way a user would. The test sets no average itself, so the 47.62 read at the end has to come from
// the figures put in the model.
TEST(MadrelQt, TheListAndTheCard) {
  QzBuildScope build(QzBuildOf("Madrel12a"));
  qztest::TempDir root;
  madrel::TMadrelModule module;
  std::int32_t n = -1;
  module.CloneCreate(&n);
  auto* c = module.FindAs<madrel::TMadrelItem>(n);
  c->PathApp = root.path() + "/WinOrvel/";
  c->PathData = root.path() + "/WinOrvel/Data/";
  c->Year = 2013;
  c->Month = 5;
  std::filesystem::create_directories(c->PathData + "2013");
  ASSERT_NE(module.Alarm(n), 0);

  // one calculation of two months, an accrual row with its days
  madrel::TCalcModel m;
  m.Kod = "K7";
  m.EditTn = "7";
  m.EditFio = std::string("ИВАНОВ И.И."_cp);
  m.SetEditKLM("2");
  m.SetEditSt("15.03.2013");
  // Two sums over 11 and 10 days: (600 + 400) / (11 + 10) = 1000 / 21 = 47.619, shown on the card
  // as 47.62.
  m.SetEdit(1, "600");
  m.SetEdit(2, "400");
  m.SetEditTb(1, "11");
  m.SetEditTb(2, "10");
  m.Accruals[0] = {"2001", std::string("Оклад"_cp), "", ""};
  m.SetEditD(1, "3");
  ASSERT_TRUE(c->Use->BasePrepare(true, true, true));
  TQzBase b;
  b.Assign(c->Use->FileName);
  ASSERT_TRUE(b.BaseOpen());
  // The key and the model's fields are gathered in one cleared record before RecordAppend writes
  // them together.
  b.FieldsClear();
  b.FieldAdd(kQzFieldCode, "1");
  m.Store(b);
  ASSERT_TRUE(b.RecordAppend());
  b.BaseClose();

  // Row 0 is the only record, so Edit opens the card of the calculation just stored.
  qztest::SaveListAndNext([&] { module.Execute(*c); }, 0, "madrel_list", "BitBtnEdit", "FormMainJob", "madrel_card",
                          [](plat::ui::Form& f) { EXPECT_EQ(plat::ui::FindControl(f, "EditSped")->Text(), "47.62"); });
  module.Retreat(n);
}

}  // namespace
