// The OKTMO and KPP choice: the pairs of a list text, their order, the
// current pair found, "any" for an empty half, and the window headless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/Soval/SelNDFL1.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless.h"

namespace {

using namespace soval;

TEST(SelNDFL1Model, PairsSortedAndFound) {
  TSelNDFL1Model m;
  m.Load("\r\t45000\t7701\r\t\t\r\t45000\t\r\t\t7701");
  ASSERT_EQ(m.Rows.size(), 4u);
  EXPECT_EQ(m.Rows[0], (TSelNDFL1Pair{"", ""}));
  EXPECT_EQ(m.Rows[1], (TSelNDFL1Pair{"", "7701"}));
  EXPECT_EQ(m.Rows[3], (TSelNDFL1Pair{"45000", "7701"}));
  struct Case {
    const char *oktmo, *kpp;
    int row;
  };
  for (const Case& c : {Case{"", "", 0}, Case{"45000", "", 2}, Case{"45000", "7701", 3}, Case{"1", "", -1}})
    EXPECT_EQ(m.IndexOf(c.oktmo, c.kpp), c.row) << c.oktmo << "/" << c.kpp;
  EXPECT_EQ(TSelNDFL1Model::Shown(""), std::string(kSelNDFL1Any));
  EXPECT_EQ(TSelNDFL1Model::Shown("7701"), "7701");
  EXPECT_FALSE(TSelNDFL1Model::OKEnabled(-1));
  // kept in the text's order when asked
  m.InTextOrder = true;
  m.Load("\r\t45000\t7701\r\t\t\r\t45000\t");
  ASSERT_EQ(m.Rows.size(), 3u);
  EXPECT_EQ(m.Rows[0], (TSelNDFL1Pair{"45000", "7701"}));
  EXPECT_EQ(m.Rows[1], (TSelNDFL1Pair{"", ""}));
  EXPECT_EQ(m.IndexOf("45000", ""), 2);
  m.InTextOrder = false;
  // each row its own field separator; a row without a KPP field
  m.Load("|;1;2|,3|");
  ASSERT_EQ(m.Rows.size(), 2u);
  EXPECT_EQ(m.Rows[0], (TSelNDFL1Pair{"1", "2"}));
  EXPECT_EQ(m.Rows[1], (TSelNDFL1Pair{"3", ""}));
}

TEST(SelNDFL1Window, ChoosesCancelsAndPreselects) {
  plat::ui::HeadlessScope ui;
  struct Case {
    int row;     // selected in the window; -1 none
    int result;  // modal result pressed; 0: a double click on the row
    int answer;
    const char *oktmo, *kpp;
  };
  const Case cases[] = {
      {3, plat::ui::mrOk, 1, "45000", "7701"},
      {-1, plat::ui::mrOk, 0, "", "7701"},
      {1, plat::ui::mrCancel, -1, "", "7701"},
      {0, 0, 1, "", ""},
  };
  for (const Case& c : cases) {
    bool preselected = false, okWithout = true;
    ui->Answer("FormSelNDFL1", [&](plat::ui::Form& f) {
      auto& form = dynamic_cast<TFormSelNDFL1&>(f);
      preselected = form.VisIt->SelectedRow() == 1 && form.BitBtnOK->Enabled();
      std::string shown;
      form.VisIt->CellText(1, 0, "", shown);  // the empty pair's OKTMO
      EXPECT_EQ(shown, std::string(kSelNDFL1Any));
      // the picture column's default picture is in the list's images
      plat::ui::Bitmap* picture = nullptr;
      plat::ui::Color colour = 0;
      EXPECT_TRUE(form.VisIt->Images->Find(2, picture, colour));
      ASSERT_NE(picture, nullptr);
      ASSERT_NE(form.ImageNormal, nullptr);
      EXPECT_EQ(picture->Name, form.ImageNormal->Picture().Name);
      form.VisIt->RowSelect(c.row);
      form.ButtonsShow();
      okWithout = form.BitBtnOK->Enabled();
      if (c.result == 0) form.VisIt->ListBox->OnDblClick(form.VisIt->ListBox);
      else f.SetModalResult(c.result);
    });
    std::string oktmo, kpp = "7701";
    EXPECT_EQ(SelNDFL1Choose("\r\t45000\t7701\r\t\t\r\t45000\t\r\t\t7701", oktmo, kpp), c.answer);
    EXPECT_TRUE(preselected);
    EXPECT_EQ(okWithout, c.row >= 0);
    EXPECT_EQ(oktmo, c.oktmo);
    EXPECT_EQ(kpp, c.kpp);
  }
}

}  // namespace
