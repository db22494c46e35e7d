#pragma once
// What the older builds' window tests over a built tree share: a folder
// tree with the 2010 build's frame logging into it and one clone on it, the
// sister modules placed where the window's sister table looks, a year's
// personnel file for the stand-in, the code lists "Tiral" and "TRFSS" in
// the System folder, and the year's card file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/qzbase_files.h"
#include "modules/Dramin16a/tests/personnel_files.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

namespace tiral10atest {

namespace fs = std::filesystem;
using qztest::Fields;

struct TOlderTree {
  TOlderTree() {
    for (const char* f : {"Q", "B", "S", "E", "Log"}) fs::create_directories(tree / f);
    frame.LogPathSet((tree / "Log/").c_str());
    frame.LogDefine();
    frame.LogEnable();
    std::int32_t n = -1;
    frame.CloneCreate(&n);
    c = frame.HeadVarItemOf(n);
    c->PathQzBase = tree / "Q/";
    c->PathBD = tree / "B/";
    c->PathSys = tree / "S/";
    c->PathExp = tree / "E/";
  }
  ~TOlderTree() { frame.LogDisable(); }

  static std::string Native(const std::string& path) { return plat::NativePath(path).value_or(path); }
  void Place(const char* built, const std::string& folder) {
    fs::create_directories(tree / folder);
    fs::copy_file(built, tree / folder / fs::path(built).filename(), fs::copy_options::overwrite_existing);
  }
  // The personnel stand-in, the code lists, the budgets and the departments.
  void Sisters() {
    Place(QZ_DRAMIN08A, "Q/Bestor");
    Place(QZ_TARLO08A, "Q/WinOrvel");
    Place(QZ_YOLAN08A, "Q/WinOrvel");
    Place(QZ_PARVIS08A, "Q/WinOrvel/Dll");
  }
  // The clone on the year, its personnel file and its folders.
  void Year(const std::string& year, const std::vector<Fields>& persons) {
    frame.YearSet(c->Clone, year);
    ASSERT_EQ(frame.AlarmOlder(c->Clone), 1);
    qztest::MakePersonnel(tree / ("B/Bestor/Data/" + year + "/Main.QzB"), persons);
    ASSERT_TRUE(tiral::SetYearPaths(*c, year));
  }
  // The two code lists: rows of key, code, name.
  void CodeLists(const std::vector<std::vector<std::string>>& fund,
                 const std::vector<std::vector<std::string>>& accident) {
    const std::string system = Native(c->PathSystem);
    fs::create_directories(system);
    const Fields header = {{qztest::S("КОД"_cp), qztest::S("Код"_cp)},
                           {qztest::S("НАЗ"_cp), qztest::S("Наименование"_cp)}};
    qztest::WriteReference(system + "Tiral.QzB", header, fund);
    qztest::WriteReference(system + "TRFSS.QzB", header, accident);
  }
  // The year's card file, made by the record class.
  void Cards(const std::vector<Fields>& cards) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, Native(c->FileCards), cards);
  }

  qztest::TempDir tree;
  TTiral10a frame;
  tiral::THeadVarItem* c = nullptr;
};

}  // namespace tiral10atest
