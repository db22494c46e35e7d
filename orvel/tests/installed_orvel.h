#pragma once
// The installed program in a test's folder, each run of Orvel answered by
// the script driver: the tree installed and its first run on a year, the
// main window then on that year's January.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/installed_tree.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/settings/IniMUse.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// The main window's block of a script.
inline std::string OrvelWindow(const std::string& commands) {
  return ScriptWindow("Орвел (Версия 2019.03.07) "_cp, commands);
}

class InstalledOrvel : public ::testing::Test {
 protected:
  std::string Data() const { return tree / "WinOrvel/Data/"; }
  ProgramRun Run(const std::string& script, const std::string& program = "WinOrvel/Orvel",
                 const std::vector<std::string>& args = {"/2L:10"}) {
    scripts.Write("answers.txt", script);
    return RunProgram(scripts, tree / program, args, {"QZ_UI_SCRIPT=" + (scripts / "answers.txt")});
  }
  void FirstRun(int year) {
    ASSERT_TRUE(InstallTreeInto(scripts, tree.path(), stripped));
    const auto r = Run(ScriptWindow("Внимание!"_cp, "  click \"" + plat::Cp1251ToUtf8("Выполнить"_cp) + "\"\n") +
                       ScriptWindow("Год начала ведения Базы Данных"_cp, "  set EditYear " + std::to_string(year) +
                                                                             "\n  click \"" +
                                                                             plat::Cp1251ToUtf8("Далее"_cp) + "\"\n") +
                       OrvelWindow("  print LabelDate\n"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, plat::Cp1251ToUtf8("Январь "_cp) + std::to_string(year) + "\n");
  }

  // The database begun in January of the year; one before 2011 cannot be
  // begun by the program, so it is begun in 2011 and set back to the year,
  // with the year's folder and January's totals file.
  void Begun(int year) {
    FirstRun(std::max(year, 2011));
    if (year >= 2011) return;
    TDatabaseIni database;
    database.SetFileName(Data() + "Init.QzB");
    database.Load();
    database.SetText(kIniYear, std::to_string(year));
    database.SetText(kIniMonth, "01");
    ASSERT_TRUE(database.Save());
    std::filesystem::create_directories(Data() + std::to_string(year));
    soval::TMainUse totals;
    totals.SetFileName(Data() + std::to_string(year) + "/Soval01.QzB");
    ASSERT_TRUE(totals.BasePrepare(true, true, true));
  }

  // A recorder in the scripts' folder as the machine's viewer: what it was
  // given is Seen(scripts).
  void RecordingViewer() {
    Recorder(scripts, "viewer");
    TMachineIni machine;
    machine.SetFileName(Data() + "Init.QzB");
    machine.Load();
    machine.Viewer = scripts / "viewer";
    ASSERT_TRUE(machine.Save());
  }

  TempDir tree, scripts;
  bool stripped = false;  // the tree installed without debugging sections
};

}  // namespace qztest
