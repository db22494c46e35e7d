// The 2016 code book's window under the Qt driver offscreen, its rows in the
// colours of their class and type: <build>/screenshots/tessar16a_list.png;
// and its code card in the accrual and the deduction layout
// (tessar16a_card_accrual.png, tessar16a_card_deduction.png).
#include <gtest/gtest.h>

#include "modules/Tessar16a/tests/tessar_host.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

TEST(TessarQt, ColouredList) {
  qztest::TempDir root;
  qztest::InstallTree(root);
  qztest::WriteCodeBook(qztest::CodeBookFile(root, 2017), true, qztest::Book2017());
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllTessar16a dll;
  qztest::BindCodeBook(dll, root, 2017, 3);
  ASSERT_TRUE(dll.Alarm());
  // the untyped deductions' warning at the opening
  qt->Answer("FormQzMsg", [&](ui::Form& f) { person.Click(ui::FindControl(f, "Продолжить"_cp)); });
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "tessar16a_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
}

TEST(TessarQt, CodeCardInBothLayouts) {
  qztest::TempDir root;
  qztest::InstallTree(root);
  qztest::WriteCodeBook(qztest::CodeBookFile(root, 2017), true, qztest::Book2017(false));
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllTessar16a dll;
  qztest::BindCodeBook(dll, root, 2017, 3);
  ASSERT_TRUE(dll.Alarm());
  // rows in code order: 101 an accrual with its funds, 682 the income tax of the calculation
  for (const auto& [row, name] : {std::pair{0, "tessar16a_card_accrual"}, std::pair{10, "tessar16a_card_deduction"}}) {
    qt->Answer("FormMain", [&, row = row](ui::Form& f) {
      qztest::SelectRow(f, row);
      person.Click(ui::FindControl(f, "BitBtnEdit"));
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormMainCard", [&, name = name](ui::Form& f) {
      qztest::SaveWindow(*qt, f, name);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    EXPECT_EQ(dll.Execute(), 0);
  }
  dll.Retreat();
}

}  // namespace
