// The choice lists of the modules' dialogs: items of a code, " - " and a name.
#include "modules/common/QzCombo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/ui/headless.h"
#include "platform/ui/lists.h"

namespace {

// Splits each item at its first dash into a code and a name, both trimmed, so "4-A-B" gives "4"
// and "A-B". The lookups are checked by index, by the current selection and by code, first on a
// combo box and then on plain texts. An index outside the list, or no selection, gives the
// caller's default.
TEST(QzCombo, CodesAndNamesOfTheItems) {
  plat::ui::HeadlessScope ui;
  plat::ui::ComboBox list;
  for (std::string_view item : {"1 - да"_cp, "2 - нет"_cp, " 3 "_cp, "4-A-B"_cp}) list.Items().Add(item);
  struct Case {
    int index;
    std::string_view code, name;
  } cases[] = {{0, "1", "да"_cp}, {1, "2", "нет"_cp}, {2, "3", ""},
               {3, "4", "A-B"},   {-1, "def", "def"}, {4, "def", "def"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ComboItemCode(list, c.index, "def"), c.code);
    EXPECT_EQ(ComboItemName(list, c.index, "def"), c.name);
  }
  EXPECT_EQ(ComboItemCode(list, "none"), "none");
  list.SetItemIndex(1);
  EXPECT_EQ(ComboItemCode(list, "none"), "2");
  EXPECT_EQ(ComboItemName(list, "none"), S("нет"_cp));
  EXPECT_EQ(ComboIndexOfCode(list, "3"), 2);
  EXPECT_EQ(ComboIndexOfCode(list, "4"), 3);
  // Only the items are trimmed, not the code sought, so " 3" misses the item that "3" finds.
  EXPECT_EQ(ComboIndexOfCode(list, " 3"), -1);
  EXPECT_EQ(ComboIndexOfCode(list, "5"), -1);
  // the same over item texts alone, as window models keep them
  const std::vector<std::string> texts = {S(" - - - нет - - -"_cp), "1 - a", "0 - b"};
  // Nothing stands before the first dash, so the code is empty, and a search for "" finds this
  // item.
  EXPECT_EQ(ComboTextCode(texts[0]), "");
  EXPECT_EQ(ComboTextName(texts[2]), "b");
  EXPECT_EQ(ComboIndexOfCode(texts, ""), 0);
  EXPECT_EQ(ComboIndexOfCode(texts, "0"), 2);
  EXPECT_EQ(ComboIndexOfCode(texts, "2"), -1);
}

}  // namespace
