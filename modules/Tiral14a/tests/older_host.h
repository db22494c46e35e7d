#pragma once
// A 2014 or 2015 build run by the module test host over a tree laid out as
// the builds find their sisters (the real code lists, budgets and
// departments, the personnel and tariff-code stand-ins), with one person and
// one card of the year written by their record classes. The build's frame
// runs in-process once only to name the year's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Dramin16a/tests/personnel_files.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/FrameOlder.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

template <class Frame>
class OlderHostOf : public ::testing::Test {
 protected:
  // The tree of `year` with its person and card.
  void Lay(const std::string& year) {
    namespace fs = std::filesystem;
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
    Place(QZ_DRAMIN08A, "Q/Bestor");
    Place(QZ_TARLO08A, "Q/WinOrvel");
    Place(QZ_YOLAN08A, "Q/WinOrvel");
    Place(QZ_PARVIS08A, "Q/WinOrvel/Dll");
    Place(QZ_MIREL14A, "Q/Tiral10");
    Frame frame;
    std::int32_t n = -1;
    frame.CloneCreate(&n);
    tiral::THeadVarItem& c = *frame.HeadVarItemOf(n);
    c.PathQzBase = tree / "Q/";
    c.PathBD = tree / "B/";
    c.PathSys = tree / "S/";
    c.PathExp = tree / "E/";
    frame.YearSet(n, year);
    ASSERT_EQ(frame.AlarmOlder(n), 1);
    ASSERT_TRUE(tiral::SetYearPaths(c, year));
    qztest::MakePersonnel(tree / ("B/Bestor/Data/" + year + "/Main.QzB"),
                          {{{std::string("К"_cp), "P1"}, {std::string("П"_cp), " "}, {std::string("ФН"_cp), "1"}}});
    tiral::TMainUse use;
    const std::string cards = plat::NativePath(c.FileCards).value_or(c.FileCards);
    qztest::MakeByUse(use, cards,
                      {{{std::string("К"_cp), "1"}, {std::string("КФ"_cp), "P1"}, {std::string("ТРФ"_cp), "01"}}});
    frame.CloneFree(n);
  }
  // The host with the four parents and the year, then Execute answered by `script`.
  qztest::ScriptedRun Execute(const std::string& year, const std::string& script) {
    std::vector<std::string> args = {"--dll", QZ_MODULE_DLL, "--setup", "none", "--level", "10", "--log",
                                     tree / "Log/"};
    for (const std::string& c : {"call PathQzBaseSet t:" + tree / "Q/", "call PathBDSet t:" + tree / "B/",
                                 "call PathSysSet t:" + tree / "S/", "call PathExpSet t:" + tree / "E/",
                                 "call YearSet t:" + year})
      args.push_back(c);
    for (const char* c : {"Alarm", "Execute", "Retreat"}) args.push_back(c);
    return qztest::RunScripted(scripts, script, QZ_MODULE_HOST, args);
  }
  void Place(const char* built, const std::string& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(tree / folder);
    fs::copy_file(built, tree / folder / fs::path(built).filename(), fs::copy_options::overwrite_existing);
  }

  qztest::TempDir tree, scripts;
};

}  // namespace qztest
