// The code list's window under the Qt driver offscreen, choosing a code:
// <build>/screenshots/tarlo08a_list.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllTable.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// The window is driven by simulated mouse clicks, so the case covers the whole way from the
// binding through the real Qt controls and back to the caller's string.
TEST(TarloQt, ListWindowChoosingACode) {
  qztest::TempDir dir;
  // Each row starts with the record key, followed by the fields in the order declared above. The
  // second and third rows end before the finish date, leaving that field out.
  qztest::WriteReference(dir / "Tiral.QzB",
                         {{S("КОД"_cp), S("Код"_cp)},
                          {S("НАЗ"_cp), S("Наименование"_cp)},
                          {S("ПРМ"_cp), S("Примечание"_cp)},
                          {S("СТР"_cp), S("Старт (ГМД)"_cp)},
                          {S("ФИН"_cp), S("Финиш (ГМД)"_cp)}},
                         {{"1", "01", S("Пенсионный фонд"_cp), S("Страховая часть"_cp), "20100101", "20161231"},
                          {"2", "02", S("Фонд социального страхования"_cp), "", "20100101"},
                          {"3", "03", S("Фонд медицинского страхования"_cp), S("Федеральный"_cp), "20110101"}});
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllTarlo08a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(dir.path());
  dll.PathDataSet(dir.path());
  dll.FileNameSet("Tiral");
  ASSERT_TRUE(dll.Alarm());
  // The handler has to be registered before ExecuteTarlo, which opens the window and returns once
  // it is closed.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SaveWindow(*qt, f, "tarlo08a_list");  // opened on the host's code
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  std::string code = "01";
  // OK is clicked without moving the selection, so "01" coming back shows that the list opened on
  // the row of the code passed in.
  EXPECT_TRUE(dll.ExecuteTarlo(code));
  EXPECT_EQ(code, "01");
  dll.Retreat();
}

}  // namespace
