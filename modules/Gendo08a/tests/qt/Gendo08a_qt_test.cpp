// The list of timesheets under the Qt driver offscreen, saved as
// <build>/screenshots/gendo08a_list.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllGendo08a.h"
#include "modules/common/tests/ref_screens.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using qztest::ListRow;

class GendoQt : public qztest::SheetFixture {};

TEST_F(GendoQt, ListOfTimesheets) {
  PlaceAll();
  qztest::MakeList(List(2019, 3),
                   {ListRow("0", S("Основной"_cp), "21", "168"), ListRow("1", S("Совместители"_cp), "21", "84"),
                    ListRow("2", S("Сторож {ночь}"_cp), "10", "120")});
  TDllGendo08a dll;
  Raise(dll, 2019, 3);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "gendo08a_list");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
}

}  // namespace
