// The medical institutions' book under the Qt driver offscreen, as the
// sick-leave module opens it for a choice:
// <build>/screenshots/zentra16a_lborg.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/bindings/DllZentra16a.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// Opens the book in a real Qt window, saves its picture and then chooses the row selected at the
// start.
TEST(ZentraQt, LbOrgListChoosingAnInstitution) {
  qztest::TempDir dir;
  std::filesystem::create_directories(dir / "WinOrvel/Data/2016");
  // The second and third rows begin with "0" and "9", so the picture shows both tints beside an
  // untinted row. The third row has no value in the last column.
  qztest::WriteReference(dir / "WinOrvel/Data/2016/LbOrg.QzB",
                         {{S("АПЛ"_cp), S("Поле А"_cp)}, {S("БПЛ"_cp), S("Поле Б"_cp)}, {S("ВПЛ"_cp), S("Поле В"_cp)}},
                         {{"1", S("Городская поликлиника № 3"_cp), S("ул. Ленина, 10"_cp), "1027700000001"},
                          {"2", S("0 Ведомственная больница"_cp), S("пр. Мира, 2"_cp), "1027700000002"},
                          {"3", S("9 Закрытый медпункт"_cp), S("ул. Садовая, 5"_cp)}});
  // The Qt driver is in place before the library is loaded and any form opens.
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllZentra16a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  for (auto set : {&TDllZentra16a::PathQzBaseSet, &TDllZentra16a::PathBDSet, &TDllZentra16a::PathSysSet,
                   &TDllZentra16a::PathExpSet})
    (dll.*set)(dir.path() + "/");
  dll.FileNameSet("LbOrg");
  dll.APoleSet(S("Наименование лечебного учереждения"_cp));
  dll.BPoleSet(S("Адрес лечебного учереждения"_cp));
  dll.VPoleSet(S("ОГРН лечебного учереждения"_cp));
  ASSERT_TRUE(dll.Alarm());
  qt->Answer("FormMain", [&](ui::Form& f) {
    // The picture is taken before the click, because OK closes the form.
    qztest::SaveWindow(*qt, f, "zentra16a_lborg");
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  // The key selects its row when the list opens, which enables OK; without it the click would
  // choose nothing.
  std::string key = "1";
  EXPECT_TRUE(dll.ExecuteCard(key));
  EXPECT_EQ(key, "1");
  dll.Retreat();
}

}  // namespace
