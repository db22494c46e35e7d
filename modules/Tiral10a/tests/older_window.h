#pragma once
// The older builds' main window over a build's frame (the 2010 build's
// unless told), in-process: a tree with the four base folders and a log,
// the sister libraries placed where the sister tables look (the tariff
// codes too), the personnel and card files written by their record
// classes, the window made with a row of the variant table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Dramin16a/tests/personnel_files.h"
#include "modules/Tiral/MainOlder.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

template <class Frame>
class OlderWindowOf : public ::testing::Test {
 protected:
  OlderWindowOf() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    for (const char* f : {"Q", "B", "S", "E", "Log"}) std::filesystem::create_directories(tree / f);
    frame_.LogPathSet((tree / "Log/").c_str());
    frame_.LogLevelSet(10);
    frame_.LogDefine();
    frame_.LogEnable();
    std::int32_t n = -1;
    frame_.CloneCreate(&n);
    c_ = frame_.HeadVarItemOf(n);
    c_->PathQzBase = tree / "Q/";
    c_->PathBD = tree / "B/";
    c_->PathSys = tree / "S/";
    c_->PathExp = tree / "E/";
  }
  ~OlderWindowOf() override {
    form_.reset();
    frame_.LogDisable();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  void Year(const std::string& year) {
    frame_.YearSet(c_->Clone, year);
    ASSERT_EQ(frame_.AlarmOlder(c_->Clone), 1);
  }
  void Place(const char* built, const std::string& folder) {
    std::filesystem::create_directories(tree / folder);
    std::filesystem::copy_file(built, tree / folder / std::filesystem::path(built).filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void PlaceAll(bool yolan = true) {
    Place(QZ_DRAMIN08A, "Q/Bestor");
    Place(QZ_TARLO08A, "Q/WinOrvel");
    if (yolan) Place(QZ_YOLAN08A, "Q/WinOrvel");
    Place(QZ_PARVIS08A, "Q/WinOrvel/Dll");
    Place(QZ_MIREL14A, "Q/Tiral10");
  }
  void Persons(const std::string& year, const std::vector<qztest::Fields>& persons) {
    qztest::MakePersonnel(tree / ("B/Bestor/Data/" + year + "/Main.QzB"), persons);
  }
  void Cards(const std::string& file, const std::vector<qztest::Fields>& cards) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, plat::NativePath(file).value_or(file), cards);
  }
  // The last component of a clone's path.
  static std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }
  std::string Log() {
    std::string text;
    for (const auto& e : std::filesystem::directory_iterator(tree / "Log")) {
      std::ifstream in(e.path(), std::ios::binary);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }
  // The window of `rules` activated in `year` over one person and that
  // person's card; `placed` runs once the sisters are placed.
  void OpenOne(const tiral::older::TOlderMainRules& rules, const std::string& year,
               const std::function<void()>& placed = nullptr) {
    PlaceAll();
    if (placed) placed();
    Year(year);
    Persons(year, {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"}}});
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
    Cards(c_->FileCards, {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}}});
    rules_ = rules;
    Make();
    ASSERT_TRUE(form_->Activate());
  }
  void Make(std::int32_t clone = 0) {
    form_ = std::make_unique<tiral::older::TFormMain>(rules_, frame_, *c_);
    form_->View->CloneNo = clone;
  }
  tiral::older::TMainView& List() { return *form_->View; }
  int Row(const std::string& key) { return List().ItemCodes->ItemIndexOf(0, key); }
  std::string Text(int column, int row) {
    std::string text;
    List().CellTextOf(List().ColumnOf(column), row, "", text);
    return text;
  }
  std::string Stored(int column, int row) { return List().CellGetByColumn(column, row); }
  int Image(int column, int row) {
    std::int32_t image = List().ColumnOf(column)->CellImage;
    List().CellImage(column, row, image);
    return image;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (int i = 0; i < List().ListBox->Count(); ++i) {
      int kind;
      std::string code;
      List().ItemCodes->ItemGet(List().RowOfIndex(i), kind, code);
      out.push_back(code);
    }
    return out;
  }

  plat::ui::HeadlessScope ui_;
  qztest::TempDir tree;
  Frame frame_;
  tiral::THeadVarItem* c_ = nullptr;
  tiral::older::TOlderMainRules rules_ = tiral::older::Main2010Rules();
  std::unique_ptr<tiral::older::TFormMain> form_;
};

// The 2010 build's: a class of its own, so a test class deriving from it names it.
class OlderWindow : public OlderWindowOf<TTiral10a> {};

}  // namespace qztest
