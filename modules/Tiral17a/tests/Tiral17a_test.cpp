// The 2017, 2016 and 2018 contribution builds as their hosts load them:
// through the binding classes TDllTiral17a and TDllTiral16a (the 2018 one,
// which no program binds, through one of the tests), and in the module test
// host with the set-up given as commands. One table over the builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Build {
  const char* name;
  const char* dll;
  const char* version;
  std::unique_ptr<TTiralCards> (*bind)();
};

template <class T>
std::unique_ptr<TTiralCards> Bind() {
  return std::make_unique<T>();
}

const Build kBuilds[] = {{"Tiral17a", QZ_MODULE_DLL, "20180514", Bind<TDllTiral17a>},
                         {"Tiral16a", QZ_TIRAL16A_DLL, "20170306", Bind<TDllTiral16a>},
                         {"Tiral18a", QZ_TIRAL18A_DLL, "20181225", Bind<TDllOf<TTiralCards, "Tiral18a">>}};

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(TiralBuilds, ExactlyTheEighteenExports) {
  const char* present[] = {"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",  "LogLevelSet", "LogDefine",
                           "LogEnable",       "LogDisable",    "CloneCreate", "CloneFree",   "Alarm",
                           "Retreat",         "PathQzBaseSet", "PathBDSet",   "PathSysSet",  "PathExpSet",
                           "PrnAppSet",       "YearSet",       "Execute"};
  const char* absent[] = {"FileNameSet", "FileNameGet", "FileExtSet",  "MonthSet",
                          "PrnPathSet",  "PathAppSet",  "PathDataSet", "ExecuteCard"};
  for (const Build& b : kBuilds) {
    SCOPED_TRACE(b.name);
    std::unique_ptr<TTiralCards> dll = b.bind();
    dll->Candidates = {b.dll};
    ASSERT_TRUE(dll->Load());
    for (const char* e : present) EXPECT_TRUE(dll->ProcExists(e)) << e;
    for (const char* e : absent) EXPECT_FALSE(dll->ProcExists(e)) << e;
    EXPECT_EQ(dll->Version(), b.version);
    dll->Unload();
  }
}

class TiralHost : public ::testing::Test {
 protected:
  // The host with the set-up as commands (the four parents, viewer, year),
  // then `commands`.
  qztest::ScriptedRun Run(const Build& b, const std::vector<std::string>& commands, bool log = true,
                          const std::string& qzBase = "", const std::string& script = "") {
    return qztest::TiralRun(
        tree, scripts,
        {.Dll = b.dll, .Year = "2017", .Commands = commands, .Script = script, .Log = log, .QzBase = qzBase});
  }
  std::string Log() { return qztest::TiralLog(tree); }
  qztest::TempDir tree, scripts;
};

TEST_F(TiralHost, VersionLogAndCounting) {
  for (const Build& b : kBuilds) {
    SCOPED_TRACE(b.name);
    fs::remove_all(tree / "Log");
    // no sister module in this tree: each one's message, and no window stays open
    const auto r = Run(b,
                       {"CallBuffer VersionYYYYMMDD b:9", "CallVoid LogEnable", "CallVoid LogDisable", "Alarm", "Alarm",
                        "Execute", "Retreat", "Retreat", "Retreat"},
                       true, "", "window FormQzMsg every\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find(std::string("VersionYYYYMMDD - 8 \"") + b.version + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Alarm 1\nAlarm 1\nExecute 1\nRetreat 1\nRetreat 1\nRetreat 0\n"), std::string::npos) << r.out;
    const std::string log = Log(), prefix = std::string(b.name) + ": ";
    // the marker once under nested enabling, the closing line once
    EXPECT_EQ(Count(log, std::string(20, '.') + U(" Версия="_cp) + b.version), 1u) << log;
    EXPECT_EQ(Count(log, std::string(20, '~')), 1u) << log;
    for (const std::string line :
         {"(10) Alarm(0)...", "(10) Alarm(0): AlarmCount=1", "(10) Alarm(0)=True", "(10) Alarm(0): AlarmCount=2",
          "(10) Retreat(0): AlarmCount=0", "(10) Retreat(0)=False"})
      EXPECT_NE(log.find(prefix + line), std::string::npos) << line << "\n" << log;
  }
}

TEST_F(TiralHost, TheFirstAlarmMakesTheFoldersOrIsRefused) {
  for (const Build& b : kBuilds) {
    SCOPED_TRACE(b.name);
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::remove_all(tree / f);
    // without a log folder the local one is made
    auto r = Run(b, {"Alarm"}, false);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    for (const char* f :
         {"Q/Tiral10/Dll", "Q/SysDll", "Q/People", "Q/Orvel", "Q/WinOrvel", "B/Tiral10/Data", "B/Bestor/Data",
          "B/WinOrvel/Data", "S/System/Kimsa", "E/Tiral10/Data", "E/Tiral10/Rtf", "E/Tiral10/Log"})
      EXPECT_TRUE(fs::is_directory(tree / f)) << f;
    EXPECT_FALSE(fs::exists(tree / "B/Tiral10/Data/2017"));  // the year's folders come with the main window
    // with one, none there
    fs::remove_all(tree / "E");
    r = Run(b, {"Alarm"});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_TRUE(fs::is_directory(tree / "E/Tiral10/Rtf"));
    EXPECT_FALSE(fs::exists(tree / "E/Tiral10/Log"));
    // a base that cannot be entered: the folder routine's question cancelled, the Alarm refused
    r = Run(b, {"Alarm", "Retreat"}, true, tree / "none/",
            "window FormQzMsg\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
    EXPECT_EQ(r.exitCode, 4) << r.err << r.out;
    EXPECT_NE(r.out.find("Alarm 0"), std::string::npos) << r.out;
    EXPECT_NE(Log().find(std::string(b.name) + ": (10) Alarm(0)=False"), std::string::npos);
    EXPECT_NE(Log().find(std::string(b.name) + ": (10) Alarm(0): AlarmCount=0"), std::string::npos);  // restored
  }
}

}  // namespace
