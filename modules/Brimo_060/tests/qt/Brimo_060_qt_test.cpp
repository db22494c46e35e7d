// The unified social tax rates' list window under the Qt driver offscreen,
// choosing the row of a category: <build>/screenshots/brimo_060_list.png.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/QzExport.h"
#include "modules/Brimo_060/tests/brimo_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/system.h"

namespace {

namespace ui = plat::ui;

TEST(BrimoQt, ListWindowChoosingACategorysRow) {
  qztest::TempDir root;
  qztest::WriteBrimoRows(root);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  plat::LibHandle lib = plat::LoadLib(QZ_MODULE_DLL);
  ASSERT_NE(lib, nullptr);
  auto pathDefine = reinterpret_cast<QzBool (*)(const char*, const char*, const char*)>(
      plat::FindExport(lib, "PathDefine"));
  auto holvenSet = reinterpret_cast<void (*)(const char*)>(plat::FindExport(lib, "HolvenSet"));
  auto executeCard = reinterpret_cast<QzBool (*)(const char*, std::int32_t, char*)>(
      plat::FindExport(lib, "ExecuteCard"));
  ASSERT_TRUE(pathDefine && holvenSet && executeCard);
  const std::string data = root.path() + "/Tiral10/Data/";
  // The folder is given relative to the data folder: from Tiral10/Data two steps up and into
  // System lead to the Brimo.QzB that WriteBrimoRows has written.
  EXPECT_TRUE(AsBool(pathDefine(data.c_str(), "..\\..\\System", "")));
  holvenSet("12");
  // The answer is registered before executeCard is called, because that call opens the window and
  // the handler has to be waiting for it.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 0);
    qztest::SaveWindow(*qt, f, "brimo_060_list");
    person.Click(ui::FindControl(f, "BitBtnOK"));
  });
  // Room for 1023 characters and the closing zero, the same limit the host tests pass as b:1023.
  std::string buffer(1024, '\0');
  const std::string caption("Категория предприятия"_cp);
  EXPECT_TRUE(AsBool(executeCard(caption.c_str(), 0, buffer.data())));
  // Category 12 shows the rows with keys 1 and 4, so row 0 gives "1".
  EXPECT_EQ(std::string(buffer.c_str()), "1");
  plat::FreeLib(lib);
}

}  // namespace
