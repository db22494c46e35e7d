// The older builds' frame in-process: the clone list, the year text, the
// sixteen folders every Alarm forms (and the bare bases after a failure),
// the print folder, the joined database and the year's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "library/base/QzLog.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/OlderFrame.h"
#include "modules/Tiral/tests/frame_tree.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using tiral::THeadVarItem;

// Drives TTiral10a through its clones and checks the fields of THeadVarItem and the folders on
// disk. CloneCreate hands out a number, AlarmOlder forms the folders below the clone's bases and
// fills its paths, and SetYearPaths then derives the file names of a working year. AlarmOlder has
// to come before SetYearPaths, because it reads the marker file that gives PathJoin. Slashed turns
// backslashes into slashes so that stored paths compare with those of the tree.
std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

TEST(TiralOlderClones, NumbersAreTheLargestPlusOne) {
  // with 0, 1 and 2: freeing 1 gives 3, freeing 2 gives 2 again
  for (auto [freed, next] : {std::pair{1, 3}, std::pair{2, 2}}) {
    SCOPED_TRACE(freed);
    TTiral10a m;
    // Starts at -1, so the first expected 0 can only come from CloneCreate itself.
    std::int32_t n = -1;
    for (int expected = 0; expected < 3; ++expected) {
      m.CloneCreate(&n);
      EXPECT_EQ(n, expected);
    }
    m.CloneFree(freed);
    EXPECT_EQ(m.HeadVarItemOf(freed), nullptr);
    m.CloneCreate(&n);
    EXPECT_EQ(n, next);
    EXPECT_EQ(m.Clones().front()->Clone, next);  // the newest at the head
    // an absent number changes nothing
    m.CloneFree(9);
    EXPECT_EQ(m.Clones().size(), 3u);
  }
  TTiral10a m;
  // A module without clones answers null, 0 or false for any number asked here, so callers can
  // test the answer instead of checking first that the clone exists.
  EXPECT_EQ(m.HeadVarItemOf(-1), nullptr);
  EXPECT_EQ(m.HeadVarItemOf(0), nullptr);
  EXPECT_EQ(m.AlarmOlder(0), 0);
  EXPECT_EQ(m.RetreatOlder(0), 0);
  EXPECT_FALSE(m.SetYearPaths(0, "2012"));
}

// The text is padded with zeros on the left or keeps its last four characters, so "20123" becomes
// "0123". The number is read from the stored text up to the first character that is not a digit:
// "20x1" stays as text and gives 20.
TEST(TiralOlderYear, PaddedOrCutToFour) {
  struct Case {
    const char* given;
    const char* stored;
    std::int32_t number;
  } cases[] = {
      {"12", "0012", 12}, {"20123", "0123", 123}, {"2012", "2012", 2012}, {"", "0000", 0}, {"20x1", "20x1", 20}};
  TTiral10a m;
  std::int32_t n = -1;
  m.CloneCreate(&n);
  for (const Case& c : cases) {
    m.YearSet(n, c.given);
    EXPECT_EQ(m.HeadVarItemOf(n)->Year, c.stored) << c.given;
    // The cast reaches the numeric Year of the base class, which the text Year of THeadVarItem
    // hides.
    EXPECT_EQ(static_cast<TQzHeadVarItem*>(m.HeadVarItemOf(n))->Year, c.number) << c.given;
  }
}

using TiralOlderTree = qztest::FrameTree<TTiral10a, THeadVarItem>;

TEST_F(TiralOlderTree, EveryAlarmFormsTheSixteenFoldersAndTheNames) {
  TTiral10a m;
  m.LogPathSet((tree / "HostLog/").c_str());
  THeadVarItem& c = Clone(m);
  c.PrnPath = tree / "Elsewhere/";
  ASSERT_EQ(m.AlarmOlder(c.Clone), 1);
  // The set has twenty-two entries because it also holds parents, such as the four bases Q, B, S
  // and E. The comparison is exact, so a folder too many fails as well as a missing one.
  const std::set<std::string> expected = {"Q",
                                          "Q/Tiral10",
                                          "Q/Tiral10/Dll",
                                          "Q/SysDll",
                                          "Q/People",
                                          "Q/Orvel",
                                          "Q/WinOrvel",
                                          "B",
                                          "B/Tiral10",
                                          "B/Tiral10/Data",
                                          "B/Bestor",
                                          "B/Bestor/Data",
                                          "B/WinOrvel",
                                          "B/WinOrvel/Data",
                                          "S",
                                          "S/System",
                                          "S/System/Kimsa",
                                          "E",
                                          "E/Tiral10",
                                          "E/Tiral10/Data",
                                          "E/Tiral10/Log",
                                          "E/Tiral10/Rtf"};
  EXPECT_EQ(Folders(), expected);
  // the print folder the host gave is replaced, and copied
  EXPECT_EQ(Slashed(c.PrnPath), tree / "E/Tiral10/Rtf/");
  EXPECT_EQ(c.PathRtf, c.PrnPath);
  // the sisters' log folder, not the host's
  EXPECT_EQ(Slashed(m.LogFolder), tree / "E/Tiral10/Log/");
  EXPECT_EQ(Slashed(c.PathDll), tree / "Q/Tiral10/Dll/");
  EXPECT_EQ(Slashed(c.FileIniM), tree / "B/Tiral10/Data/Init.QzB");
  EXPECT_EQ(c.FileInit, c.FileIniM);
  EXPECT_EQ(c.CardStem, "SocProf");
  // Until a year is chosen this is a stem without an extension; SetYearPaths makes the full name
  // of it, such as 2012/SocProf.QzB.
  EXPECT_EQ(Slashed(c.FileCards), tree / "B/Tiral10/Data/SocProf");
  EXPECT_EQ(Slashed(c.FileFss), tree / "B/Tiral10/Data/Fss_.QzB");
  EXPECT_EQ(Slashed(c.FileBestor), tree / "B/Bestor/Data/Main.QzB");
  EXPECT_EQ(c.BestorFileName, "Main.QzB");
  EXPECT_TRUE(c.PathJoin.empty());
  EXPECT_TRUE(c.WorkYear.empty());
  // no count: a second Alarm forms again, Retreat only answers
  fs::remove_all(tree / "Q/People");
  // The second Alarm clears this suffix, so a caller has to set CardSuffix after AlarmOlder, not
  // before.
  c.CardSuffix = "01";
  EXPECT_EQ(m.AlarmOlder(c.Clone), 1);
  EXPECT_TRUE(fs::is_directory(tree / "Q/People"));
  EXPECT_TRUE(c.CardSuffix.empty());
  EXPECT_EQ(c.AlarmCount, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.RetreatOlder(c.Clone), 1);
}

// The fields show how far the call came. PathApp already has Tiral10/ added, while PathData and
// the fields formed after it hold only their bases, and nothing is created below E.
TEST_F(TiralOlderTree, AFailingDataBaseLeavesTheLaterFieldsBare) {
  TTiral10a m;
  THeadVarItem& c = Clone(m);
  // a drive letter cannot be had: the folder routine's question cancelled
  c.PathBD = "Z:\\Missing\\";
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_EQ(m.AlarmOlder(c.Clone), 0);
  EXPECT_TRUE(msg.Done());
  EXPECT_EQ(Slashed(c.PathApp), tree / "Q/Tiral10/");
  EXPECT_EQ(c.PathData, "Z:\\Missing\\");
  EXPECT_EQ(Slashed(c.PathLocal), tree / "E/");
  EXPECT_EQ(Slashed(c.PathLocalData), tree / "E/");
  EXPECT_EQ(c.PathSystem, c.PathSys);
  EXPECT_EQ(Slashed(c.PrnPath), tree / "E/");
  EXPECT_EQ(c.PathBestorData, "Z:\\Missing\\");
  EXPECT_EQ(Slashed(c.PathPeople), tree / "Q/");
  EXPECT_EQ(c.PathWinOrvelData, "Z:\\Missing\\");
  EXPECT_FALSE(fs::exists(tree / "E/Tiral10"));
  EXPECT_FALSE(fs::exists(tree / "Q/People"));
  // the names are set from the bare bases
  EXPECT_EQ(c.FileIniM, "Z:\\Missing\\Init.QzB");
  EXPECT_EQ(c.FileBestor, "Z:\\Missing\\Main.QzB");
}

TEST_F(TiralOlderTree, TheJoinedDatabaseAndTheYearsNames) {
  TTiral10a m;
  THeadVarItem& c = Clone(m);
  fs::create_directories(tree / "Q/Tiral10");
  fs::create_directories(tree / "Other/Tiral10/Data");
  // the marker's first line without the closing separator
  {
    std::ofstream marker(tree / "Q/Tiral10/JoinBD._OK", std::ios::binary);
    marker << Slashed(tree / "Other/Tiral10/Data") << "\r\nsecond line\r\n";
  }
  ASSERT_EQ(m.AlarmOlder(c.Clone), 1);
  EXPECT_EQ(Slashed(c.PathJoin), tree / "Other/Tiral10/Data/");
  ASSERT_TRUE(m.SetYearPaths(c.Clone, "2012"));
  EXPECT_EQ(c.WorkYear, "2012");
  EXPECT_EQ(Slashed(c.PathYear), tree / "B/Tiral10/Data/2012/");
  EXPECT_EQ(Slashed(c.FileCards), tree / "B/Tiral10/Data/2012/SocProf.QzB");
  EXPECT_EQ(Slashed(c.FileFss), tree / "B/Tiral10/Data/2012/Fss_.QzB");
  EXPECT_EQ(Slashed(c.FileBestor), tree / "B/Bestor/Data/2012/Main.QzB");
  EXPECT_EQ(Slashed(c.FileJoinCards), tree / "Other/Tiral10/Data/2012/SocProf.QzB");
  // The joined Bestor base is found beside the Tiral10 folder that the marker names:
  // Other/Tiral10/Data/ leads to Other/Bestor/Data/2012/. SetYearPaths also creates both joined
  // year folders.
  EXPECT_EQ(Slashed(c.FileJoinBestor), tree / "Other/Bestor/Data/2012/Main.QzB");
  EXPECT_TRUE(fs::is_directory(tree / "Other/Tiral10/Data/2012"));
  EXPECT_TRUE(fs::is_directory(tree / "Other/Bestor/Data/2012"));
  // a budget suffix: the year's own base, the joined one without it
  c.CardSuffix = "01";
  ASSERT_TRUE(m.SetYearPaths(c.Clone, "2011"));
  EXPECT_EQ(Slashed(c.FileCards), tree / "B/Tiral10/Data/2011/SocProf01.QzB");
  EXPECT_EQ(Slashed(c.FileJoinCards), tree / "Other/Tiral10/Data/2011/SocProf.QzB");
  // a suffix that is not one plain name gives no card file
  c.CardSuffix = "..\\x";
  // FileCards is emptied on this refusal, so the name from the 2011 call before it cannot be used
  // by mistake.
  EXPECT_FALSE(m.SetYearPaths(c.Clone, "2011"));
  EXPECT_TRUE(c.FileCards.empty());
  // a joined folder with a drive letter cannot be had
  c.CardSuffix.clear();
  c.PathJoin = "D:\\Other\\Tiral10\\Data\\";
  qztest::MsgScript msg(ui_);
  // Two answers are scripted because both joined year folders, Tiral10's and Bestor's, lie on that
  // drive.
  msg.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
  EXPECT_FALSE(m.SetYearPaths(c.Clone, "2012"));
  EXPECT_TRUE(msg.Done());
  // The clone's own card file is named although the call answers false, so false does not mean
  // that the fields are unchanged.
  EXPECT_EQ(Slashed(c.FileCards), tree / "B/Tiral10/Data/2012/SocProf.QzB");
}

// A marker without text counts as no joined database: SetYearPaths still succeeds and leaves both
// joined names empty.
TEST_F(TiralOlderTree, AnEmptyMarkerJoinsNothing) {
  TTiral10a m;
  THeadVarItem& c = Clone(m);
  fs::create_directories(tree / "Q/Tiral10");
  // The stream is a temporary, so the file is closed at the end of this statement, before
  // AlarmOlder looks for it.
  std::ofstream(tree / "Q/Tiral10/JoinBD._OK", std::ios::binary).flush();
  ASSERT_EQ(m.AlarmOlder(c.Clone), 1);
  EXPECT_TRUE(c.PathJoin.empty());
  ASSERT_TRUE(m.SetYearPaths(c.Clone, "12"));
  EXPECT_EQ(c.WorkYear, "0012");
  EXPECT_TRUE(c.FileJoinCards.empty());
  EXPECT_TRUE(c.FileJoinBestor.empty());
}

}  // namespace
