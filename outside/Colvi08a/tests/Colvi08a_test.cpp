// The length-of-service editor stand-in through the library's binding: the
// dialog, answered by the window script driver, hands back the thirteen texts
// with its days as YYYYMMDD; cancelled, nothing changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllColvi08a.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"
#include "platform/ui/script.h"

namespace {

namespace ui = plat::ui;

TEST(Colvi, TheServiceEditorHandsBackThirteenTexts) {
  TDllColvi08a dll;
  dll.Candidates.push_back(QZ_COLVI08A);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PeriodSet("20170101");
  std::vector<ui::ScriptBlock> blocks;
  std::string error;
  // scripts are UTF-8
  const auto u = [](std::string_view cp) { return plat::Cp1251ToUtf8(cp); };
  // Two blocks for the same window answer the two Execute calls below in turn. The dialog's edits
  // count from 1 and the row's texts from 0, so Edit5 fills row[4] and Edit13 fills row[12]. Edit1
  // shows the stored 20170201 as 01.02.2017, and an empty day stays empty.
  ASSERT_TRUE(ui::ParseScript(std::string("window FormColvi\n"
                                          "  expect Edit1 01.02.2017\n"
                                          "  expect Edit2 \"\"\n"
                                          "  set Edit2 31.12.2017\n"
                                          "  set Edit5 ") +
                                  u("ДЕТИ"_cp) +
                                  "\n"
                                  "  set Edit13 " +
                                  u("2260000А"_cp) +
                                  "\n"
                                  "  click OK\n"
                                  "end\n"
                                  "window FormColvi\n"
                                  "  set Edit1 01.01.2000\n"
                                  "  click Cancel\n"
                                  "end\n",
                              blocks, error))
      << error;
  ui::ScriptDriver driver(std::move(blocks));
  // The script driver is a local object, so the driver in place before it is remembered and put
  // back at the end, before the local one is destroyed.
  ui::Driver* previous = ui::App().DriverIfAny();
  ui::App().SetDriver(&driver);

  TServiceRow row;
  row[0] = "20170201";
  // The script doesn't touch Edit4, so this text must come back as it went in.
  row[3] = "kept";
  EXPECT_TRUE(dll.Execute(row));
  TServiceRow expected;
  expected[0] = "20170201";
  expected[1] = "20171231";
  expected[3] = "kept";
  expected[4] = std::string("ДЕТИ"_cp);
  expected[12] = std::string("2260000А"_cp);
  EXPECT_EQ(row, expected);
  // The second block types 01.01.2000 and cancels; the module's Execute then returns false before
  // it writes to the buffers, so the row keeps the first call's texts.
  EXPECT_FALSE(dll.Execute(row));
  EXPECT_EQ(row, expected);
  ui::App().SetDriver(previous);
}

}  // namespace
