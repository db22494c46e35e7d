// The main window's rules without widgets: the commands' states over the
// window and the list, and the year limits of both builds.
#include <gtest/gtest.h>

#include "modules/Tiral/MainForm.h"
#include "platform/ui/types.h"

namespace {

using tiral::ControlsOf;
using tiral::TControlsInput;
using tiral::TControlsState;

// Calls two rules of the main window directly and compares the answers with tables: ControlsOf,
// which turns the state of the window and its list into command states, and the yearly PF and FSS
// limits of three builds. Row makes a starting input that each test alters field by field; what a
// test leaves alone keeps the TControlsInput defaults. No window is made and the cases share
// nothing, so they can run in any order.
struct Case {
  const char* name;
  TControlsInput in;
  bool base, add, choose, edit, del, unlock, join, joinBD, joinBDVisible;
};

// A row of -1 stands for no selection. The "a row" case shows what the defaults of the other
// fields mean: every command is on except the joined base, which is hidden too.
TControlsInput Row(std::int32_t row, bool empty) {
  TControlsInput in;
  in.Row = row;
  in.ListEmpty = empty;
  return in;
}

// Add needs an enabled window and its own permission but no row, while Choose, Edit, Delete,
// Unlock and Join also need a row in a list that is not empty. Row 0 of an empty list therefore
// still leaves them off.
TEST(MainControls, TheCommandGroupsFollowTheWindowAndTheRow) {
  // Joined is set here too, to show that a disabled main panel switches JoinBD off but leaves it
  // visible.
  TControlsInput disabledMain = Row(0, false);
  disabledMain.MainEnabled = false;
  disabledMain.Joined = true;
  TControlsInput disabledWindow = Row(0, false);
  disabledWindow.WindowEnabled = false;
  TControlsInput joined = Row(0, false);
  joined.Joined = true;
  TControlsInput joinedNoRow = Row(-1, false);
  joinedNoRow.Joined = true;
  TControlsInput noEdits = Row(0, false);
  // Choose and Join do not hang on these three permissions and stay on in this case.
  noEdits.Edit = noEdits.Delete = noEdits.Unlock = false;
  TControlsInput noAdd = Row(-1, true);
  noAdd.Add = false;
  const Case cases[] = {
      // during the import only the stop button (not a command here) stays
      {"main panel disabled", disabledMain, false, false, false, false, false, false, false, false, true},
      {"window disabled", disabledWindow, false, false, false, false, false, false, false, false, false},
      {"empty list", Row(-1, true), true, true, false, false, false, false, false, false, false},
      {"empty list with a row index", Row(0, true), true, true, false, false, false, false, false, false, false},
      {"a row", Row(0, false), true, true, true, true, true, true, true, false, false},
      {"no row selected", Row(-1, false), true, true, false, false, false, false, false, false, false},
      {"joined base", joined, true, true, true, true, true, true, true, true, true},
      {"joined base without a row", joinedNoRow, true, true, false, false, false, false, false, false, true},
      {"the list refuses edits", noEdits, true, true, true, false, false, false, true, false, false},
      {"the list refuses adding", noAdd, true, false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TControlsState s = ControlsOf(c.in);
    EXPECT_EQ(s.Base, c.base);
    EXPECT_EQ(s.Add, c.add);
    EXPECT_EQ(s.Choose, c.choose);
    EXPECT_EQ(s.Edit, c.edit);
    EXPECT_EQ(s.Delete, c.del);
    EXPECT_EQ(s.Unlock, c.unlock);
    EXPECT_EQ(s.Join, c.join);
    EXPECT_EQ(s.JoinBD, c.joinBD);
    EXPECT_EQ(s.JoinBDVisible, c.joinBDVisible);
  }
}

// A key of 0 means that none is bound. A key needs both Shortcuts and its own command: with Edit
// refused Space drops out and Return stays.
TEST(MainControls, EnterAndSpaceOnlyWhileEnabledAndAskedFor) {
  namespace key = plat::ui::key;
  TControlsInput in = Row(0, false);
  in.Shortcuts = true;
  TControlsState s = ControlsOf(in);
  EXPECT_EQ(s.ChooseKey, plat::ui::MakeShortCut(key::Return));
  EXPECT_EQ(s.EditKey, plat::ui::MakeShortCut(key::Space));
  in.Shortcuts = false;
  s = ControlsOf(in);
  EXPECT_EQ(s.ChooseKey, 0);
  EXPECT_EQ(s.EditKey, 0);
  in = Row(0, false);
  in.Shortcuts = true;
  in.Edit = false;
  s = ControlsOf(in);
  EXPECT_NE(s.ChooseKey, 0);
  EXPECT_EQ(s.EditKey, 0);
  in = Row(-1, true);
  in.Shortcuts = true;
  s = ControlsOf(in);
  EXPECT_EQ(s.ChooseKey, 0);
  EXPECT_EQ(s.EditKey, 0);
}

// The two builds agree for 2016 and 2017 only. For 2015 the 2017 build answers with its 2018
// figures, the 2016 build with those of 2016.
TEST(MainLimits, EachBuildsTableOfYears) {
  struct {
    std::int32_t year;
    const char *pf17, *fss17, *pf16, *fss16;
  } cases[] = {{2015, "1021000", "815000", "796000", "718000"},
               {2016, "796000", "718000", "796000", "718000"},
               {2017, "876000", "755000", "876000", "755000"},
               {2018, "1021000", "815000", "876000", "755000"},
               {2030, "1021000", "815000", "876000", "755000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(tiral::Limits2017Build(c.year).PF, c.pf17);
    EXPECT_EQ(tiral::Limits2017Build(c.year).FSS, c.fss17);
    EXPECT_EQ(tiral::Limits2016Build(c.year).PF, c.pf16);
    EXPECT_EQ(tiral::Limits2016Build(c.year).FSS, c.fss16);
  }
}

// 2015 and 2019 get the same pair, so the tested years on both sides of 2016 to 2018 share one
// default.
TEST(MainLimits, The2018BuildsTableOfYears) {
  struct {
    std::int32_t year;
    const char *pf, *fss;
  } cases[] = {{2015, "1150000", "865000"},
               {2016, "796000", "718000"},
               {2017, "876000", "755000"},
               {2018, "1021000", "815000"},
               {2019, "1150000", "865000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(tiral::Limits2018Build(c.year).PF, c.pf);
    EXPECT_EQ(tiral::Limits2018Build(c.year).FSS, c.fss);
  }
}

}  // namespace
