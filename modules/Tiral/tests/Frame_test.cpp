// The builds' frame in-process: the year text, the clone list, the folders
// the first Alarm makes, the year's names with a budget and a joined
// database, and the look-ups over staged tariff and rate tables; the 2018
// build's names with a department and its look-ups on 1 January 2018.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "library/tests/msg_script.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/tests/frame_tree.h"
#include "modules/Tiral16a/Tiral16a.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/Tiral18a/Tiral18a.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using tiral::TTiralFrame;
using tiral::TTiralItem;

// A suite path with "/" for every separator, so names compare as written.
std::string Slashed(std::string path) {
  // The text is taken by value, so turning the separators leaves the clone's own field as it was;
  // only the compared copy changes.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The result has four characters for each length tried. Short text is filled with zeros on the
// left, so "17" becomes "0017" and not "2017"; long text keeps its last four characters, so
// "123456" gives "3456".
TEST(TiralYear, PaddedOrCutToFour) {
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {{"17", "0017"}, {"2017", "2017"}, {"123456", "3456"}, {"", "0000"}};
  for (const Case& c : cases) EXPECT_EQ(tiral::TiralYear4(c.given), c.stored) << c.given;
}

TEST(TiralClones, NumbersAreTheLargestPlusOne) {
  TTiral17a m;
  // Starts at -1 so that the 0 expected below can only have been written by CloneCreate.
  std::int32_t n = -1;
  m.CloneCreate(&n);
  EXPECT_EQ(n, 0);
  // These three take 1, 2 and 3. Freeing 1 and 2 then leaves a gap that is not filled: the next
  // number is 3 + 1 = 4, not 1.
  for (int i = 0; i < 3; ++i) m.CloneCreate(&n);
  m.CloneFree(1);
  m.CloneFree(2);
  m.CloneCreate(&n);
  EXPECT_EQ(n, 4);  // with 0 and 3
  // Freeing the largest number gives it back: with only 3 left, 4 is handed out a second time. A
  // number kept after its CloneFree can therefore come to mean another clone.
  m.CloneFree(0);
  m.CloneFree(4);
  m.CloneCreate(&n);
  EXPECT_EQ(n, 4);  // the largest left is 3
  // the newest clone stands at the head
  ASSERT_FALSE(m.Clones().empty());
  EXPECT_EQ(m.Clones().front()->Clone, 4);
  // An unknown or negative number gives a null item, so the result has to be checked before use.
  EXPECT_EQ(m.HeadVarItemOf(7), nullptr);
  EXPECT_EQ(m.HeadVarItemOf(-1), nullptr);
  // a number never returned: nothing happens
  EXPECT_EQ(m.Alarm(7), 0);
  EXPECT_EQ(m.Retreat(7), 0);
  EXPECT_FALSE(m.SetYearPaths(7, "2017"));
}

using TiralFrameTree = qztest::FrameTree<TTiralFrame, TTiralItem>;

TEST_F(TiralFrameTree, TheFirstAlarmMakesTheFoldersAndOnlyCounts) {
  for (bool logGiven : {false, true}) {
    SCOPED_TRACE(logGiven);
    // The folder set is compared exactly further down, so anything left by the first pass would
    // count as an extra folder in the second.
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::remove_all(tree / f);
    if (logGiven) fs::create_directories(tree / "Log");
    TTiral17a m;
    TTiralItem& c = Clone(m, logGiven);
    ASSERT_EQ(m.Alarm(c.Clone), 1);
    // Parents are listed along with their subfolders because the whole set must match: a folder
    // too many fails the test just as a missing one does. The log folder is the one difference
    // between the passes: a given Log stays in use, otherwise E/Tiral10/Log is made.
    std::set<std::string> expected = {
        "Q", "Q/Tiral10", "Q/Tiral10/Dll",  "Q/SysDll", "Q/People",      "Q/Orvel",        "Q/WinOrvel",
        "B", "B/Tiral10", "B/Tiral10/Data", "B/Bestor", "B/Bestor/Data", "B/WinOrvel",     "B/WinOrvel/Data",
        "S", "S/System",  "S/System/Kimsa", "E",        "E/Tiral10",     "E/Tiral10/Data", "E/Tiral10/Rtf"};
    if (logGiven) expected.insert("Log");
    else expected.insert("E/Tiral10/Log");
    EXPECT_EQ(Folders(), expected);
    EXPECT_EQ(Slashed(c.FileLocalInit), tree / "E/Tiral10/Data/Init.QzB");
    EXPECT_EQ(Slashed(c.FileDataInit), tree / "B/Tiral10/Data/Init.QzB");
    EXPECT_EQ(Slashed(c.PathModules), tree / "Q/Tiral10/");
    EXPECT_EQ(Slashed(c.PathDll), tree / "Q/Tiral10/Dll/");
    EXPECT_EQ(Slashed(c.FileBestorMain), tree / "B/Bestor/Data/Main.QzB");
    EXPECT_TRUE(c.FileIniWork.empty());
    EXPECT_TRUE(c.PathJoined.empty());
    // a second Alarm only counts
    fs::remove_all(tree / "Q/People");
    // Q/People was removed just before this call, so a second run over the folders would show by
    // bringing it back.
    EXPECT_EQ(m.Alarm(c.Clone), 1);
    EXPECT_EQ(c.AlarmCount, 2);
    EXPECT_FALSE(fs::exists(tree / "Q/People"));
    // Two Alarms are matched by two Retreats that return 1. The third finds the count at 0,
    // returns 0 and leaves it there instead of going to -1.
    EXPECT_EQ(m.Retreat(c.Clone), 1);
    EXPECT_EQ(m.Retreat(c.Clone), 1);
    EXPECT_EQ(m.Retreat(c.Clone), 0);
    EXPECT_EQ(c.AlarmCount, 0);
  }
}

TEST_F(TiralFrameTree, ABaseThatCannotBeEnteredRefusesTheAlarm) {
  TTiral17a m;
  TTiralItem& c = Clone(m);
  // The path has to be changed before Alarm, which works from it when it enters the base and makes
  // the folders.
  c.PathQzBase = tree / "missing/";
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  EXPECT_EQ(m.Alarm(c.Clone), 0);
  EXPECT_TRUE(msg.Done());
  // A refused Alarm is not counted, so there is no Retreat to match it.
  EXPECT_EQ(c.AlarmCount, 0);
  // the later folders are not tried, the plain names still set
  EXPECT_FALSE(fs::exists(tree / "B/Tiral10"));
  EXPECT_EQ(Slashed(c.FileBestorMain), Slashed(c.PathBestorData) + "Main.QzB");
}

TEST_F(TiralFrameTree, TheSettingsFilesOfTheDataFolderOnlyIn2016) {
  TTiral16a m;
  TTiralItem& c = Clone(m);
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  // This build fills FileIniWork with the Init.QzB of the data folder, while the 2017 build leaves
  // it empty after an Alarm.
  EXPECT_EQ(Slashed(c.FileIniWork), tree / "B/Tiral10/Data/Init.QzB");
  EXPECT_EQ(c.FileIniLocal, c.FileIniWork);
  // derived all the same, read by neither record
  EXPECT_EQ(Slashed(c.FileLocalInit), tree / "E/Tiral10/Data/Init.QzB");
}

TEST_F(TiralFrameTree, TheYearsNamesWithABudget) {
  TTiral17a m;
  TTiralItem& c = Clone(m);
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  // Until SetYearPaths runs, the card name is only a stem, with no year folder, budget or
  // extension, and does not name a finished file.
  EXPECT_EQ(Slashed(c.FileCard), tree / "B/Tiral10/Data/SocProf");
  // The budget goes into the card name at the moment SetYearPaths runs, so it must be set first,
  // and a later change needs another call, as the cleared budget below shows.
  c.BudgetCode = "05";
  ASSERT_TRUE(m.SetYearPaths(c.Clone, "2017"));
  EXPECT_EQ(c.FilesYear, "2017");
  EXPECT_EQ(Slashed(c.PathYear), tree / "B/Tiral10/Data/2017/");
  EXPECT_EQ(Slashed(c.FileCard), tree / "B/Tiral10/Data/2017/SocProf05.QzB");
  EXPECT_EQ(Slashed(c.FileBestorMain), tree / "B/Bestor/Data/2017/Main.QzB");
  EXPECT_TRUE(c.FileJoinedCard.empty());
  c.BudgetCode.clear();
  ASSERT_TRUE(m.SetYearPaths(c.Clone, "17"));
  EXPECT_EQ(Slashed(c.FileCard), tree / "B/Tiral10/Data/0017/SocProf.QzB");
  // a budget that is not one plain name gives no card file
  for (const char* budget : {"../x", "a/b", "a\\b"}) {
    c.BudgetCode = budget;
    // The card name still holds the 0017 file when the first bad budget comes, so the empty name
    // checked next proves that a refusal clears it and does not leave the earlier file in place.
    // The false result concerns the card alone.
    EXPECT_FALSE(m.SetYearPaths(c.Clone, "2017")) << budget;
    EXPECT_TRUE(c.FileCard.empty()) << budget;
    // the other names are made all the same
    EXPECT_EQ(Slashed(c.FileBestorMain), tree / "B/Bestor/Data/2017/Main.QzB");
  }
}

TEST_F(TiralFrameTree, AJoinedDatabaseFromItsMarkerFile) {
  const std::string other = tree / "Other/Tiral10/Data";
  struct Case {
    const char* name;
    std::string marker;  // the file's text; "-": no file
    std::string joined;  // PathJoined
    bool ok;
  } cases[] = {
      {"first line", other + "\r\nsecond\r\n", other + "\\", true},
      {"ending with its separator", other + "\\\n", other + "\\", true},
      {"empty file", "", "", true},
      {"no file", "-", "", true},
      {"drive letter", "E:\\Other\\Tiral10\\Data\r\n", "E:\\Other\\Tiral10\\Data\\", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case begins with the same bare joined folder, so nothing an earlier case left there can
    // help a later one.
    fs::remove_all(tree / "Other");
    fs::create_directories(tree / "Other/Tiral10/Data");
    TTiral17a m;
    TTiralItem& c = Clone(m);
    fs::create_directories(tree / "Q/Tiral10");
    // Earlier cases may have written the marker, and the "no file" case depends on its absence.
    fs::remove(tree / "Q/Tiral10/JoinBD._OK");
    if (k.marker != "-") tree.Write("Q/Tiral10/JoinBD._OK", k.marker);
    // The marker must be in place before this call, which reads it: PathJoined is checked before
    // SetYearPaths runs. Only the first line counts, without its line end, and one backslash is
    // added unless it already ends with one, so the first two cases give the same path.
    ASSERT_TRUE(m.DerivePaths(c.Clone));
    EXPECT_EQ(c.PathJoined, k.joined);
    // a folder that cannot be had asks whether to try again: cancelled
    qztest::MsgScript msg(ui_);
    // The drive letter case must use up both answers, or Done() fails below. It is the one case
    // where SetYearPaths returns false; an empty or absent marker is no failure, since a joined
    // base is optional.
    if (!k.ok) msg.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
    EXPECT_EQ(m.SetYearPaths(c.Clone, "2017"), k.ok);
    EXPECT_TRUE(msg.Done());
    if (!k.joined.empty() && k.ok) {
      EXPECT_EQ(Slashed(c.FileJoinedCard), tree / "Other/Tiral10/Data/2017/SocProf.QzB");
      // The joined Bestor file lies beside the joined Tiral10 folder, not inside it: from
      // Other/Tiral10/Data the path goes up two levels and down into Other/Bestor/Data, then into
      // the year.
      EXPECT_EQ(Slashed(c.FileJoinedBestor), tree / "Other/Bestor/Data/2017/Main.QzB");
    } else if (k.joined.empty()) {
      EXPECT_TRUE(c.FileJoinedCard.empty());
      EXPECT_TRUE(c.FileJoinedBestor.empty());
    }
    // the own names whatever the joined base gives
    EXPECT_EQ(Slashed(c.FileCard), tree / "B/Tiral10/Data/2017/SocProf.QzB");
  }
}

// ---- Look-ups ----

TEST_F(TiralFrameTree, RatesAndTariffTablesOverStagedTables) {
  TTiral17a m;
  TTiralItem& c = Clone(m);
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  const std::string system = tree / "S/System/";
  // Rows 1 and 2 split 2017 at 876000: up to it the rate is 22 with no fixed sum, above it 10 plus
  // 192720, which is 22% of 876000. An upper bound of 0 means no limit. Rows 3 and 4 share a code
  // and leave one end of their dates open, so the date alone decides between them.
  qztest::WriteRates(system + "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"},
                                              {"2", "2017", "2017", "0", "876000.01", "10", "192720", "01"},
                                              {"3", "", "2016", "0", "0", "20", "0", " 02 "},
                                              {"4", "2016", "", "0", "0", "26", "0", "02"}});
  // Row 3 keeps a blank after its code on purpose. Tariff codes are compared as they stand, unlike
  // the trimmed rate codes, so "02 " finds the row and "02" does not.
  qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2017", "", "11", "12", "13"},
                                              {"2", "01", "", "", "2016", "2016", "21", "22", "23"},
                                              {"3", "02 ", "", "", "", "", "31", "32", "33"}});
  struct RateCase {
    const char* name;
    const char* base;
    const char* table;
    const char* date;
    const char* code;
    bool found;
    const char* rate;  // the outputs; "-" when untouched
    const char* fixed;
    const char* lower;
  } rates[] = {
      {"above the bound", "900000", "TaxPFRF", "20170101", "01", true, "10", "192720", "876000.01"},
      {"at the bound", "876000", "TaxPFRF", "20170101", "01", true, "22", "0", "0"},
      {"a 2018 date", "900000", "TaxPFRF", "20180101", "01", false, "-", "-", "-"},
      {"empty start, code trimmed", "1", "TaxPFRF", "20151231", "02", true, "20", "0", "0"},
      {"empty end fits later dates", "1", "TaxPFRF", "20990101", "02", true, "26", "0", "0"},
      {"unknown code", "1", "TaxPFRF", "20170101", "03", false, "-", "-", "-"},
      {"missing file", "1", "TaxFSS", "20170101", "01", false, "-", "-", "-"},
  };
  for (const RateCase& k : rates) {
    SCOPED_TRACE(k.name);
    // The dashes show whether FindRate wrote to its outputs: when no row fits, or the table file
    // is absent, all three must come back as they were given.
    std::string rate = "-", fixed = "-", lower = "-";
    EXPECT_EQ(tiral::FindRate(c, k.base, k.table, k.date, k.code, rate, fixed, lower), k.found);
    EXPECT_EQ(rate, k.rate);
    EXPECT_EQ(fixed, k.fixed);
    EXPECT_EQ(lower, k.lower);
  }
  struct TariffCase {
    const char* name;
    const char* date;
    const char* code;
    const char* codes;  // pension, medical, social as one text
  } tariffs[] = {
      {"fitting row, empty end", "20170101", "01", "111213"},
      {"the first fitting row", "20160601", "01", "212223"},
      {"empty start", "20160601", "02 ", "313233"},
      {"code exact", "20160601", "02", "000000"},
      {"no fitting row keeps 00", "20150101", "01", "000000"},
  };
  for (const TariffCase& k : tariffs) {
    SCOPED_TRACE(k.name);
    std::string p = "00", f = "00", s = "00";
    // The result is false even when a row fits, so it does not tell a hit from a miss. The caller
    // sets "00" beforehand and looks at the codes afterwards.
    EXPECT_FALSE(tiral::FindTariffTables(c, k.date, k.code, p, f, s));
    EXPECT_EQ(p + f + s, k.codes);
  }
  // An absent table behaves like a table without a fitting row: the codes given by the caller
  // stay.
  fs::remove(system + "Mirel.QzB");
  std::string p = "00", f = "00", s = "00";
  EXPECT_FALSE(tiral::FindTariffTables(c, "20170101", "01", p, f, s));
  EXPECT_EQ(p + f + s, "000000");
}

// ---- The 2018 build ----

TEST_F(TiralFrameTree, The2018BuildsNamesWithADepartmentAndABudget) {
  TTiral18a m;
  TTiralItem& c = Clone(m);
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  EXPECT_EQ(Slashed(c.FileCard), tree / "B/Tiral10/Data/SocProf");
  // The Fss_ name has its extension from the start and later gains only the year folder;
  // department and budget do not enter it.
  EXPECT_EQ(Slashed(c.FileFss), tree / "B/Tiral10/Data/Fss_.QzB");
  EXPECT_TRUE(c.DepartmentCode.empty());
  struct Case {
    const char *department, *budget, *file;
  } cases[] = {
      {"", "", "SocProf.QzB"}, {"5", "3", "5SocProf3.QzB"}, {"5", "", "5SocProf.QzB"}, {"", "3", "SocProf3.QzB"}};
  // The department goes before the stem and the budget after it. One clone runs through all the
  // cases, so each call must build the name afresh: after "5SocProf3.QzB", clearing the budget
  // gives "5SocProf.QzB".
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    c.DepartmentCode = k.department;
    c.BudgetCode = k.budget;
    ASSERT_TRUE(m.SetYearPaths(c.Clone, "2018"));
    EXPECT_EQ(Slashed(c.FileCard), tree / ("B/Tiral10/Data/2018/" + std::string(k.file)));
    EXPECT_EQ(Slashed(c.FileFss), tree / "B/Tiral10/Data/2018/Fss_.QzB");
  }
  // a department that is not one plain name gives no card file; the other names are made all the same
  for (const char* department : {"../x", "a/b", "a\\b"}) {
    c.DepartmentCode = department;
    // With the budget empty, only the department can be the cause of the refusal.
    c.BudgetCode.clear();
    EXPECT_FALSE(m.SetYearPaths(c.Clone, "2018")) << department;
    EXPECT_TRUE(c.FileCard.empty()) << department;
    EXPECT_EQ(Slashed(c.FileBestorMain), tree / "B/Bestor/Data/2018/Main.QzB");
  }
  // the next first Alarm forgets the choice
  c.DepartmentCode = "5";
  c.BudgetCode = "3";
  // DerivePaths clears both codes, so they have to be set after it and before SetYearPaths.
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  EXPECT_TRUE(c.DepartmentCode.empty());
  EXPECT_TRUE(c.BudgetCode.empty());
}

// The look-ups' edge cases on the first day of 2018.
TEST_F(TiralFrameTree, The2018BuildsLookUpsOnItsFirstDay) {
  TTiral18a m;
  TTiralItem& c = Clone(m);
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  const std::string system = tree / "S/System/";
  // key, start, end, upper and lower bound, rate, fixed sum, rate code
  qztest::WriteRates(system + "TaxPFRF.QzB", {{"1", "2017", "", "1021000", "0", "22", "0", "01"},
                                              {"2", "2017", "", "0", "1021000", "10", "224620", "01"},
                                              {"3", "2017", "2017", "0", "0", "99", "0", " 02 "},
                                              {"4", "20180101", "", "", "0", "20", "0", " 02 "},
                                              {"5", "2018", "", "0", "0", "8", "0", "00"}});
  // Rows 1 and 2 both name 1021000 as a bound, and that exact sum goes to row 1; one kopeck more
  // goes to row 2, whose fixed sum 224620 is 22% of 1021000. Row 3 has the rate 99 so that taking
  // a row that ended in 2017 would show at once.
  struct RateCase {
    const char* name;
    const char* base;
    const char* code;
    bool found;
    const char *rate, *fixed, *lower;  // "-": untouched
  } rates[] = {
      {"at the upper bound", "1021000", "01", true, "22", "0", "0"},
      {"a kopeck above it", "1021000.01", "01", true, "10", "224620", "1021000"},
      // row 3 ended with 2017; row 4 starts that very day, without an upper bound, its code trimmed
      {"the row of the day itself", "99999999", "02", true, "20", "0", "0"},
      {"code 00 where the table lists it", "1", "00", true, "8", "0", "0"},
      {"code not in the table", "1", "03", false, "-", "-", "-"},
  };
  for (const RateCase& k : rates) {
    SCOPED_TRACE(k.name);
    std::string rate = "-", fixed = "-", lower = "-";
    EXPECT_EQ(tiral::FindRate(c, k.base, "TaxPFRF", "20180101", k.code, rate, fixed, lower), k.found);
    EXPECT_EQ(rate, k.rate);
    EXPECT_EQ(fixed, k.fixed);
    EXPECT_EQ(lower, k.lower);
  }
  std::string rate = "-", fixed = "-", lower = "-";
  EXPECT_FALSE(tiral::FindRate(c, "1", "TaxFSS", "20180101", "01", rate, fixed, lower));  // no such table
  EXPECT_EQ(rate + fixed + lower, "---");

  // key, code, short and full name, start, end, the three tables' codes
  qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2016", "2017", "91", "92", "93"},
                                              {"2", " 01", "", "", "2017", "", "81", "82", "83"},
                                              {"3", "01", "", "", "2017", "", "11", "12", "13"},
                                              {"4", "02", "", "", "20180101", "20180101", "21", "22", "23"}});
  // Rows 1 and 2 stand before the right one for code "01", so accepting the ended row would give
  // 919293 and trimming the blank would give 818283. Row 4 starts and ends on the day asked for,
  // which shows that both dates are inclusive.
  struct TariffCase {
    const char *name, *code, *codes;
  } tariffs[] = {
      {"ended in 2017 and a blank before the code skipped", "01", "111213"},
      {"valid on its first and last day", "02", "212223"},
      {"not in the table keeps 00", "04", "000000"},
  };
  for (const TariffCase& k : tariffs) {
    SCOPED_TRACE(k.name);
    std::string p = "00", f = "00", s = "00";
    EXPECT_FALSE(tiral::FindTariffTables(c, "20180101", k.code, p, f, s));
    EXPECT_EQ(p + f + s, k.codes);
  }
}

}  // namespace
