// The list window of the month's sick-leave sheets in the installed program,
// each build as its menu item opens it in its year: the 2016 build's window
// carries its name and version, the older builds' windows keep "...". The
// window is answered by its caption, so a run whose window is captioned
// otherwise is left unanswered and fails.
#include <gtest/gtest.h>

#include <string>

#include "library/tests/scripted_run.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

struct List {
  int year;
  const char* menu;
  const char* build;  // for the log of a failure
  std::string_view caption;
};

class OrvelSickList : public qztest::InstalledOrvel, public ::testing::WithParamInterface<List> {};

TEST_P(OrvelSickList, TheListWindowIsCaptionedAsItsBuildSays) {
  const List& l = GetParam();
  Begun(l.year);
  const auto r = Run(qztest::OrvelWindow("  menu " + std::string(l.menu) + "\n") +
                     qztest::ScriptWindow(l.caption, "  click BitBtnCancel\n"));
  EXPECT_EQ(r.exitCode, 0) << l.build << "\n" << r.err << r.out;
}

INSTANTIATE_TEST_SUITE_P(Builds, OrvelSickList,
                         ::testing::Values(List{2008, "NBlOsn", "Brenik08a", "..."},
                                           List{2010, "NBlOsn", "Brenik10a", "..."},
                                           List{2012, "NBlAlt", "Brenik10a", "..."},
                                           List{2013, "NBlOsn", "Brenik11a", "..."},
                                           List{2017, "NBlAlt", "Brenik16a", "Больничные (Версия 2018.07.02)"_cp}),
                         [](const ::testing::TestParamInfo<List>& p) {
                           return std::string(p.param.build) + "_" + std::to_string(p.param.year);
                         });

}  // namespace
