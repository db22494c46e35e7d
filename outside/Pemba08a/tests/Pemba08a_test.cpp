// The category list stand-in through the library's binding: names come from
// the category book of the System folder (a small fixture of the book's
// layout); an unknown code, or no book, gives the caller's default.
#include <gtest/gtest.h>

#include <string>

#include "library/modules/bindings/DllPemba08a.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

TEST(Pemba, NamesComeFromTheCategoryBook) {
  qztest::TempDir dir;
  {
    // К, КОД, НАЗ, the validity dates СТР and КОН, then the rate and kind letters and ПРМ
    TQzBase b;
    b.Assign(dir / "System/Category.QzB");
    std::filesystem::create_directories(dir / "System");
    ASSERT_TRUE(b.BaseCreate() && b.BaseOpen());
    b.FieldAdd("К"_cp, S("Код"_cp));
    ASSERT_TRUE(b.RecordAppend());
    for (const auto& [k, code, name, first] :
         {std::tuple{"1", "НР"_cp, "Наемные работники"_cp, "20100101"},
          std::tuple{"2", "ВЖНР"_cp, "Временно проживающие"_cp, "20100101"},
          std::tuple{"3", "НР"_cp, "Наемные работники (новая запись)"_cp, "20170101"}}) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, k);
      b.FieldAdd("КОД"_cp, code);
      b.FieldAdd("НАЗ"_cp, name);
      b.FieldAdd("СТР"_cp, first);
      ASSERT_TRUE(b.RecordAppend());
    }
    ASSERT_TRUE(b.BaseClose());
  }
  TDllPemba08a dll;
  dll.Candidates.push_back(QZ_PEMBA08A);
  ASSERT_TRUE(dll.LoadQuiet());
  EXPECT_EQ(dll.FindNameOf(S("НР"_cp), "def"), "def");  // no System folder given yet
  dll.PathSystemSet(dir / "System/");
  EXPECT_EQ(dll.FindNameOf(S("НР"_cp), "def"), S("Наемные работники"_cp));  // the first record of the code
  EXPECT_EQ(dll.FindNameOf(S("ВЖНР"_cp), "def"), S("Временно проживающие"_cp));
  EXPECT_EQ(dll.FindNameOf("99", "99"), "99");
  EXPECT_EQ(dll.FindNameOf("", ""), "");
  dll.PathSystemSet(dir / "Elsewhere/");
  EXPECT_EQ(dll.FindNameOf(S("НР"_cp), "def"), "def");
}

}  // namespace
