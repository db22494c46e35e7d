// The main window of the 2018, 2017 and 2016 builds with journaling fakes under
// the six sister modules' names, placed where the window looks for them:
// the set-up calls of each binding and their order, the calls of a month
// change, a missing sister, and the release at the close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

struct Build {
  const char* name;
  const char* dll;
  const char* year;
};
const Build k2017{"Tiral17a", QZ_MODULE_DLL, "2017"};
const Build k2016{"Tiral16a", QZ_TIRAL16A_DLL, "2016"};
const Build k2018{"Tiral18a", QZ_TIRAL18A_DLL, "2018"};

class MainSisters : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
    PlaceFake("FakeNewer", tree / "Q/Bestor/", "Dramin16a");
    PlaceFake("FakeCodeList", tree / "Q/WinOrvel/", "Tarlo08a");
    PlaceFake("FakeCodeList", tree / "Q/WinOrvel/", "Yolan08a");
    PlaceFake("FakeNewer", tree / "Q/WinOrvel/", "Parvis08a");
    PlaceFake("FakeCodeList", tree / "Q/Tiral10/", "Mirel16a");
  }
  qztest::ScriptedRun Run(const Build& b, const std::string& script) {
    return qztest::TiralWindowRun(tree, scripts, b.dll, b.year, script);
  }
  // The journal's lines, the tree's path (as given, or as the module writes
  // it) shown as "~/" or "~\\".
  std::vector<std::string> Calls() {
    std::string windows = tree.path() + "/";
    for (char& c : windows)
      if (c == '/') c = '\\';
    std::vector<std::string> out;
    for (std::string line : journal.Lines()) {
      for (const auto& [from, to] :
           {std::pair{tree.path() + "/", std::string("~/")}, std::pair{windows, std::string("~\\")}})
        for (std::size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
      out.push_back(line);
    }
    return out;
  }
  std::string Log() { return qztest::TiralLog(tree); }
  std::string YearFile(const Build& b) {
    return plat::Utf8ToCp1251(tree / ("B/Tiral10/Data/" + std::string(b.year) + "/Init.QzB"));
  }
  static std::string Notice(const Build& b) {
    return b.dll == k2016.dll ? "window FormQzInfo\n  click \"" + U("Продолжить"_cp) + "\"\nend\n" : "";
  }
  qztest::TempDir tree, scripts;
  FakeJournal journal{scripts / "journal.txt"};
};

// What each binding is given after it loaded, as the start-up's table has it.
std::vector<std::string> SetUpCalls(const std::string& year) {
  const std::string y = "," + year + ")";
  std::vector<std::string> calls = {"Dramin16a: CloneCreate()=0",
                                    "Dramin16a: LogPathSet(\"~/Log/\")",
                                    "Dramin16a: LogLevelSet(10)",
                                    "Dramin16a: LogDefine()",
                                    "Dramin16a: LogEnable()",
                                    "Dramin16a: AppIconDefine(bytes=822)",
                                    "Dramin16a: PathQzBaseSet(0,\"~/Q/\")",
                                    "Dramin16a: PathBDSet(0,\"~/B/\")",
                                    "Dramin16a: PathSysSet(0,\"~/S/\")",
                                    "Dramin16a: PathExpSet(0,\"~/E/\")",
                                    "Dramin16a: PrnAppSet(0,\"\")",
                                    "Dramin16a: YearSet(0" + y,
                                    "Dramin16a: Alarm(0)=1 count=1"};
  struct List {
    const char* module;
    const char* clone;
    const char* file;  // FileNameSet's, none for Yolan08a
    const char* data;
  };
  for (const List& l :
       {List{"Mirel16a", "0", "Mirel", "~\\S\\System\\"}, List{"Tarlo08a", "0", "Tiral", "~\\S\\System\\"},
        List{"Tarlo08a", "1", "TRFSS", "~\\S\\System\\"}, List{"Yolan08a", "0", "", "~\\B\\WinOrvel\\Data\\"}}) {
    const std::string m = std::string(l.module) + ": ", c = std::string("(") + l.clone + ",";
    calls.push_back(m + "CloneCreate()=" + l.clone);
    calls.push_back(m + "AppIconDefine(bytes=822)");
    calls.push_back(m + "PathAppSet" + c + "\"~\\Q\\Tiral10\\\")");
    calls.push_back(m + "PathDataSet" + c + "\"" + l.data + "\")");
    if (*l.file) calls.push_back(m + "FileNameSet" + c + "\"" + l.file + "\")");
    calls.push_back(m + "YearSet" + c + year + ")");
    calls.push_back(m + "MonthSet" + c + "1)");
    calls.push_back(m + "PrnAppSet" + c + "\"\")");
    calls.push_back(m + "Alarm(" + l.clone + ")=1 count=1");
  }
  for (const char* c : {"CloneCreate()=0", "LogPathSet(\"~/Log/\")", "LogLevelSet(10)", "LogDefine()", "LogEnable()",
                        "AppIconDefine(bytes=822)", "PathQzBaseSet(0,\"~/Q/\")", "PathBDSet(0,\"~/B/\")",
                        "PathSysSet(0,\"~/S/\")", "PathExpSet(0,\"~/E/\")", "PrnAppSet(0,\"\")"})
    calls.push_back(std::string("Parvis08a: ") + c);
  calls.push_back("Parvis08a: YearSet(0" + y);
  calls.push_back("Parvis08a: MonthSet(0,1)");
  calls.push_back("Parvis08a: Alarm(0)=1 count=1");
  return calls;
}

// A month handed to the four that take it: each reopened, the code lists
// naming their own list again first.
std::vector<std::string> MonthGiven(int month) {
  const std::string m = std::to_string(month) + ")";
  return {"Tarlo08a: Retreat(0)=1 count=0", "Tarlo08a: FileNameSet(0,\"Tiral\")", "Tarlo08a: MonthSet(0," + m,
          "Tarlo08a: Alarm(0)=1 count=1",   "Tarlo08a: Retreat(1)=1 count=0",     "Tarlo08a: FileNameSet(1,\"TRFSS\")",
          "Tarlo08a: MonthSet(1," + m,      "Tarlo08a: Alarm(1)=1 count=1",       "Yolan08a: Retreat(0)=1 count=0",
          "Yolan08a: MonthSet(0," + m,      "Yolan08a: Alarm(0)=1 count=1",       "Parvis08a: Retreat(0)=1 count=0",
          "Parvis08a: MonthSet(0," + m,     "Parvis08a: Alarm(0)=1 count=1"};
}

// Closing: each released in the closing order, the two that log stopping it.
const std::vector<std::string> kReleased = {
    "Dramin16a: Retreat(0)=1 count=0", "Dramin16a: LogDisable()",        "Dramin16a: CloneFree(0)",
    "Tarlo08a: Retreat(0)=1 count=0",  "Tarlo08a: CloneFree(0)",         "Tarlo08a: Retreat(1)=1 count=0",
    "Tarlo08a: CloneFree(1)",          "Yolan08a: Retreat(0)=1 count=0", "Yolan08a: CloneFree(0)",
    "Parvis08a: Retreat(0)=1 count=0", "Parvis08a: LogDisable()",        "Parvis08a: CloneFree(0)",
    "Mirel16a: Retreat(0)=1 count=0",  "Mirel16a: CloneFree(0)"};

TEST_F(MainSisters, EachIsSetUpInTurnGivenTheFirstMonthAndReleasedAtTheClose) {
  for (const Build& b : {k2017, k2016, k2018}) {
    SCOPED_TRACE(b.name);
    journal.Clear();
    const auto r = Run(b, "window FormMain\n  key . Esc\nend\n" + Notice(b));
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    std::vector<std::string> expected = SetUpCalls(b.year);
    for (const std::string& c : MonthGiven(1)) expected.push_back(c);
    for (const std::string& c : kReleased) expected.push_back(c);
    EXPECT_THAT(Calls(), ::testing::ElementsAreArray(expected));
  }
}

TEST_F(MainSisters, MarchGoesToTheCodeListsBudgetsAndDepartmentsAndIsStored) {
  for (const Build& b : {k2017, k2016, k2018}) {
    SCOPED_TRACE(b.name);
    journal.Clear();
    // each build from a fresh data folder: 2018 would start in the month 2017 left in its year record
    fs::remove_all(tree / "B/Tiral10/Data");
    const auto r = Run(b,
                       "window FormMain\n  select ComboBox1 \"" + U("Март"_cp) + "\"\n  key . Esc\nend\n" + Notice(b));
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    // after the start-up's month, March: Dramin16a and Mirel16a keep the month they were given
    std::vector<std::string> calls = Calls();
    const std::vector<std::string> first = MonthGiven(1), march = MonthGiven(3);
    auto at = std::search(calls.begin(), calls.end(), first.begin(), first.end());
    ASSERT_NE(at, calls.end());
    EXPECT_THAT(std::vector<std::string>(at + std::ptrdiff_t(first.size()),
                                         at + std::ptrdiff_t(first.size() + march.size())),
                ::testing::ElementsAreArray(march));
    EXPECT_THAT(std::vector<std::string>(calls.end() - std::ptrdiff_t(kReleased.size()), calls.end()),
                ::testing::ElementsAreArray(kReleased));
    for (const std::string& c : calls) {
      EXPECT_FALSE(c.starts_with("Dramin16a: MonthSet")) << c;
      EXPECT_FALSE(c.starts_with("Mirel16a: MonthSet") && !c.ends_with(",1)")) << c;
    }
    EXPECT_EQ(qztest::GetSetting(YearFile(b), "Основные"_cp, "МЕС"_cp), "3");
    EXPECT_NE(Log().find(U("Год="_cp) + b.year + U(" Месяц=3"_cp)), std::string::npos);
  }
}

// The parameters command, the dialog cancelled: every sister but the
// tariff codes raised again with the viewer, the two code lists naming their
// own list first, whatever a card's code button left them on.
TEST_F(MainSisters, TheParametersReopenTheCodeListsUnderTheirOwnNames) {
  for (const Build& b : {k2017, k2016, k2018}) {
    SCOPED_TRACE(b.name);
    journal.Clear();
    fs::remove_all(tree / "B/Tiral10/Data");
    const auto r = Run(b, "window FormMain\n  menu \"" + U("Настройка/Параметры..."_cp) +
                              "\"\n  key . Esc\nend\nwindow FormInitJob\n  key . Esc\nend\n" + Notice(b));
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::vector<std::string> lists = {"Tarlo08a: Retreat(0)=1 count=0", "Tarlo08a: FileNameSet(0,\"Tiral\")",
                                            "Tarlo08a: PrnAppSet(0,\"\")",    "Tarlo08a: Alarm(0)=1 count=1",
                                            "Tarlo08a: Retreat(1)=1 count=0", "Tarlo08a: FileNameSet(1,\"TRFSS\")",
                                            "Tarlo08a: PrnAppSet(1,\"\")",    "Tarlo08a: Alarm(1)=1 count=1"};
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::search(calls.begin(), calls.end(), lists.begin(), lists.end()), calls.end())
        << ::testing::PrintToString(calls);
    for (const char* m : {"Dramin16a", "Yolan08a", "Parvis08a"}) {
      const std::vector<std::string> again = {std::string(m) + ": Retreat(0)=1 count=0",
                                              std::string(m) + ": PrnAppSet(0,\"\")",
                                              std::string(m) + ": Alarm(0)=1 count=1"};
      EXPECT_NE(std::search(calls.begin(), calls.end(), again.begin(), again.end()), calls.end()) << m;
    }
  }
}

TEST_F(MainSisters, AMissingSisterIsNamedTheOthersAreFreedAndNoWindowStays) {
  fs::remove(tree / "Q/WinOrvel/Yolan08a.so");
  for (const Build& b : {k2017, k2016, k2018}) {
    SCOPED_TRACE(b.name);
    journal.Clear();
    fs::remove_all(tree / "Log");
    fs::create_directories(tree / "Log");
    // no block for the main window: the 2017 and 2018 ones never show, the 2016 one closes itself
    const auto r = Run(b, "window FormQzMsg\n  print Label1\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find(U("Необходим модуль \"Yolan08a.so\""_cp)), std::string::npos) << r.out;
    EXPECT_NE(Log().find(U("Yolan08a.so НЕ загружен"_cp)), std::string::npos);
    std::vector<std::string> ends;
    for (const std::string& c : Calls())
      if (c.find(": Retreat(") != std::string::npos || c.find(": CloneFree(") != std::string::npos ||
          c.find(": LogDisable(") != std::string::npos)
        ends.push_back(c);
    if (b.dll != k2016.dll) {
      // the window never opened: the five freed without Retreat, in the order the window frees them
      EXPECT_THAT(ends,
                  ::testing::ElementsAre("Dramin16a: CloneFree(0)", "Tarlo08a: CloneFree(0)", "Tarlo08a: CloneFree(1)",
                                         "Parvis08a: CloneFree(0)", "Mirel16a: CloneFree(0)"));
    } else {
      // the window that appeared closes and releases the five as its close does
      std::vector<std::string> released;
      for (const std::string& c : kReleased)
        if (!c.starts_with("Yolan08a")) released.push_back(c);
      EXPECT_THAT(ends, ::testing::ElementsAreArray(released));
    }
    // the five were set up all the same
    const std::vector<std::string> calls = Calls();
    for (const char* m : {"Dramin16a: Alarm(0)", "Mirel16a: Alarm(0)", "Tarlo08a: Alarm(1)", "Parvis08a: Alarm(0)"})
      EXPECT_NE(std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(m); }),
                calls.end())
          << m;
  }
}

TEST_F(MainSisters, AYearFolderThatCannotBeMadeLeavesNoWindowOpen) {
  for (const Build& b : {k2017, k2016, k2018}) {
    SCOPED_TRACE(b.name);
    journal.Clear();
    // a file where the year's folder would go: no program can make the folder there
    fs::create_directories(tree / "B/Tiral10/Data");
    std::ofstream(tree / ("B/Tiral10/Data/" + std::string(b.year))) << "x";
    // no block for the main window: the 2017 and 2018 ones never show, the 2016 one closes as it appears
    const auto r = Run(b, "");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
    EXPECT_THAT(Calls(), ::testing::IsEmpty());  // stopped before the sisters
    EXPECT_TRUE(fs::is_regular_file(tree / ("B/Tiral10/Data/" + std::string(b.year))));
  }
}

}  // namespace
