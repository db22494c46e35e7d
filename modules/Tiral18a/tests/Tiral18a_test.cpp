// The 2018 contribution build: its exports through a binding class, the
// module test host driving it with the set-up as commands (clones, the
// count of Alarms, the folders of the first Alarm, the log), and its frame
// in-process for the year's names and the two look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllFamily.h"
#include "library/tests/scripted_run.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Mirel16a/tests/mirel_files.h"
#include "modules/Tiral18a/Tiral18a.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using tiral::TTiralItem;

// No program of the suite binds the build: the tests' own binding class.
using TDllTiral18a = TDllOf<TTiralCards, "Tiral18a">;
// The same with the exports at hand, for clones beside the binding's own.
struct TExportsOf18a : TDllTiral18a {
  using TQzDll::Proc;
};

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(Tiral18a, ExactlyTheEighteenExportsAndItsVersion) {
  const char* present[] = {"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",    "LogLevelSet", "LogDefine",
                           "LogEnable",       "LogDisable",    "CloneCreate",   "CloneFree",   "Alarm",
                           "Retreat",         "PathQzBaseSet", "PathBDSet",     "PathSysSet",  "PathExpSet",
                           "PrnAppSet",       "YearSet",       "Execute"};
  const char* absent[] = {"FileNameSet", "FileNameGet", "FileExtSet", "MonthSet", "PrnPathSet",
                          "PathAppSet",  "PathDataSet", "ExecuteCard"};
  TExportsOf18a dll;
  dll.Candidates = {QZ_MODULE_DLL};
  ASSERT_TRUE(dll.Load());
  for (const char* e : present) EXPECT_TRUE(dll.ProcExists(e)) << e;
  for (const char* e : absent) EXPECT_FALSE(dll.ProcExists(e)) << e;
  EXPECT_EQ(dll.Version(), "20181225");
  // beside the binding's clone 0 a second one; with 0 freed the next is the largest plus one
  EXPECT_EQ(dll.Clone, 0);
  auto create = reinterpret_cast<void (*)(std::int32_t*)>(dll.Proc("CloneCreate"));
  auto free = reinterpret_cast<void (*)(std::int32_t)>(dll.Proc("CloneFree"));
  std::int32_t second = -1, third = -1;
  create(&second);
  EXPECT_EQ(second, 1);
  free(0);
  create(&third);
  EXPECT_EQ(third, 2);
  free(second);
  free(third);
  dll.Clone = -1;
  dll.Unload();
}

class Tiral18aHost : public ::testing::Test {
 protected:
  // The host with the set-up as commands (the four parents, the viewer and
  // the year as a text), then `commands`.
  qztest::ScriptedRun Run(const std::vector<std::string>& commands, bool log = true, const std::string& qzBase = "",
                          const std::string& script = "", const std::string& year = "2018") {
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
    std::vector<std::string> args = {"--dll", QZ_MODULE_DLL, "--setup", "none", "--level", "10"};
    if (log) args.insert(args.end(), {"--log", tree / "Log/"});
    for (const std::string& c :
         {"call PathQzBaseSet t:" + (qzBase.empty() ? tree / "Q/" : qzBase), "call PathBDSet t:" + tree / "B/",
          "call PathSysSet t:" + tree / "S/", "call PathExpSet t:" + tree / "E/", std::string("call PrnAppSet t:"),
          "call YearSet t:" + year})
      args.push_back(c);
    args.insert(args.end(), commands.begin(), commands.end());
    return qztest::RunScripted(scripts, script, QZ_MODULE_HOST, args);
  }
  std::string Log(const std::string& folder = "Log") {
    std::string text;
    if (!fs::exists(tree / folder)) return text;
    for (const auto& e : fs::directory_iterator(tree / folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return U(text);
  }
  qztest::TempDir tree, scripts;
};

TEST_F(Tiral18aHost, AFreedListStartsAgainAtZero) {
  const auto r = Run({"CloneFree", "CloneCreate", "Alarm"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("CloneFree -\nCloneCreate 0\nAlarm 1\n"), std::string::npos) << r.out;
}

TEST_F(Tiral18aHost, ASecondAlarmOnlyCountsAndTheVersionLineIsWrittenOnce) {
  const auto r = Run({"CallBuffer VersionYYYYMMDD b:9", "CallVoid LogEnable", "CallVoid LogDisable", "Alarm", "Alarm",
                      "Retreat", "Retreat", "Retreat"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("VersionYYYYMMDD - 8 \"20181225\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Alarm 1\nAlarm 1\nRetreat 1\nRetreat 1\nRetreat 0\n"), std::string::npos) << r.out;
  const std::string log = Log();
  // LogEnable twice (the host's and the command's): the marker once, the closing line once
  EXPECT_EQ(Count(log, std::string(20, '.') + U(" Версия=20181225"_cp)), 1u) << log;
  EXPECT_EQ(Count(log, std::string(20, '~')), 1u) << log;
  for (const std::string line : {"(10) Alarm(0)...", "(10) Alarm(0): AlarmCount=1", "(10) Alarm(0)=True",
                                 "(10) Alarm(0): AlarmCount=2", "(10) Retreat(0): AlarmCount=0",
                                 "(10) Retreat(0)=False"})
    EXPECT_NE(log.find("Tiral18a: " + line), std::string::npos) << line << "\n" << log;
}

TEST_F(Tiral18aHost, TheFirstAlarmMakesTheFoldersOrIsRefused) {
  // without a log folder the local one is made
  auto r = Run({"Alarm"}, false);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  for (const char* f : {"Q/Tiral10/Dll", "Q/SysDll", "Q/People", "Q/Orvel", "Q/WinOrvel", "B/Tiral10/Data",
                        "B/Bestor/Data", "B/WinOrvel/Data", "S/System/Kimsa", "E/Tiral10/Data", "E/Tiral10/Rtf",
                        "E/Tiral10/Log"})
    EXPECT_TRUE(fs::is_directory(tree / f)) << f;
  EXPECT_FALSE(fs::exists(tree / "B/Tiral10/Data/2018"));  // the year's folders come with the main window
  // with one given, none there
  fs::remove_all(tree / "E");
  r = Run({"Alarm"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(fs::is_directory(tree / "E/Tiral10/Rtf"));
  EXPECT_FALSE(fs::exists(tree / "E/Tiral10/Log"));
  // a base that cannot be entered: the folder routine's question cancelled, the Alarm refused, the count back
  fs::remove_all(tree / "Log");
  r = Run({"Alarm"}, true, tree / "none/", "window FormQzMsg\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
  EXPECT_EQ(r.exitCode, 4) << r.err << r.out;
  EXPECT_NE(r.out.find("Alarm 0"), std::string::npos) << r.out;
  const std::string log = Log();
  EXPECT_NE(log.find("Tiral18a: (10) Alarm(0): AlarmCount=0"), std::string::npos) << log;
  EXPECT_NE(log.find("Tiral18a: (10) Alarm(0)=False"), std::string::npos) << log;
}

// ---- The frame in-process ----

class Tiral18aFrame : public ::testing::Test {
 protected:
  TTiralItem& Clone(TTiral18a& m) {
    std::int32_t n = -1;
    m.CloneCreate(&n);
    TTiralItem& c = *m.HeadVarItemOf(n);
    c.PathQzBase = tree / "Q/";
    c.PathBD = tree / "B/";
    c.PathSys = tree / "S/";
    c.PathExp = tree / "E/";
    for (const char* f : {"Q", "B", "S", "E"}) fs::create_directories(tree / f);
    return c;
  }
  plat::ui::HeadlessScope ui_;
  qztest::TempDir tree;
};

TEST_F(Tiral18aFrame, TheYearsNamesWithADepartmentAndABudget) {
  TTiral18a m;
  TTiralItem& c = Clone(m);
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  EXPECT_EQ(Slashed(c.FileCard), tree / "B/Tiral10/Data/SocProf");
  EXPECT_EQ(Slashed(c.FileFss), tree / "B/Tiral10/Data/Fss_.QzB");
  EXPECT_TRUE(c.DepartmentCode.empty());
  struct Case {
    const char *department, *budget, *file;
  } cases[] = {{"", "", "SocProf.QzB"}, {"5", "3", "5SocProf3.QzB"}, {"5", "", "5SocProf.QzB"}, {"", "3", "SocProf3.QzB"}};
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
    c.BudgetCode.clear();
    EXPECT_FALSE(m.SetYearPaths(c.Clone, "2018")) << department;
    EXPECT_TRUE(c.FileCard.empty()) << department;
    EXPECT_EQ(Slashed(c.FileBestorMain), tree / "B/Bestor/Data/2018/Main.QzB");
  }
  // the next first Alarm forgets the choice
  c.DepartmentCode = "5";
  c.BudgetCode = "3";
  ASSERT_TRUE(m.DerivePaths(c.Clone));
  EXPECT_TRUE(c.DepartmentCode.empty());
  EXPECT_TRUE(c.BudgetCode.empty());
}

// The look-ups' edge cases on the first day of 2018.
TEST_F(Tiral18aFrame, RatesAndTariffCodesOfTheClonesSystemFolder) {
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
