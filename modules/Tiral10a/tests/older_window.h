#pragma once
// The older builds over a build's frame (the 2010 build's unless told),
// in-process: a tree with the four base folders and a log, the sister
// libraries placed where the sister tables look (the tariff codes too),
// the code lists in the System folder, the personnel and card files
// written by their record classes; and the main window over that tree,
// made with a row of the variant table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/qzbase_files.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace qztest {

// The tree's folders (the four base folders and the log), the sister
// libraries placed in it, the files written into it.
class OlderFolders {
 public:
  OlderFolders() {
    for (const char* f : {"Q", "B", "S", "E", "Log"}) std::filesystem::create_directories(tree / f);
  }

  static std::string Native(const std::string& path) { return plat::NativePath(path).value_or(path); }
  // A clone's four base folders in the tree.
  void Root(tiral::THeadVarItem& c) const {
    c.PathQzBase = tree / "Q/";
    c.PathBD = tree / "B/";
    c.PathSys = tree / "S/";
    c.PathExp = tree / "E/";
  }
  void Place(const char* built, const std::string& folder) {
    std::filesystem::create_directories(tree / folder);
    std::filesystem::copy_file(built, tree / folder / std::filesystem::path(built).filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The personnel stand-in, the code lists, the budgets and the departments.
  void Sisters(bool yolan = true) {
    Place(QZ_DRAMIN08A, "Q/Bestor");
    Place(QZ_TARLO08A, "Q/WinOrvel");
    if (yolan) Place(QZ_YOLAN08A, "Q/WinOrvel");
    Place(QZ_PARVIS08A, "Q/WinOrvel/Dll");
  }
  // The sisters and the tariff codes.
  void PlaceAll(bool yolan = true) {
    Sisters(yolan);
    Place(QZ_MIREL14A, "Q/Tiral10");
  }
  void Persons(const std::string& year, const std::vector<qztest::Fields>& persons) {
    qztest::MakePersonnel(tree / ("B/Bestor/Data/" + year + "/Main.QzB"), persons);
  }
  void Cards(const std::string& file, const std::vector<qztest::Fields>& cards) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, Native(file), cards);
  }
  // One person, P1 with tab number 1, and that person's card.
  static std::vector<qztest::Fields> OnePerson() { return {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"}}}; }
  static std::vector<qztest::Fields> OneCard() { return {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}}}; }

  // The log as written.
  std::string Log() const {
    std::string text;
    for (const auto& e : std::filesystem::directory_iterator(tree / "Log")) {
      std::ifstream in(e.path(), std::ios::binary);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

  qztest::TempDir tree;
};

// The tree with the frame logging into it (at `logLevel`) and one clone on it.
template <class Frame>
class OlderTreeOf : public OlderFolders {
 public:
  explicit OlderTreeOf(std::int32_t logLevel = 0) {
    frame_.LogPathSet((tree / "Log/").c_str());
    frame_.LogLevelSet(logLevel);
    frame_.LogDefine();
    frame_.LogEnable();
    std::int32_t n = -1;
    frame_.CloneCreate(&n);
    c_ = frame_.HeadVarItemOf(n);
    Root(*c_);
  }
  ~OlderTreeOf() { frame_.LogDisable(); }
  OlderTreeOf(const OlderTreeOf&) = delete;
  OlderTreeOf& operator=(const OlderTreeOf&) = delete;

  void Year(const std::string& year) {
    frame_.YearSet(c_->Clone, year);
    ASSERT_EQ(frame_.AlarmOlder(c_->Clone), 1);
  }
  // The clone on the year, its personnel file and its folders.
  void Year(const std::string& year, const std::vector<qztest::Fields>& persons) {
    ASSERT_NO_FATAL_FAILURE(Year(year));
    Persons(year, persons);
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
  }
  // The two code lists: rows of key, code, name.
  void CodeLists(const std::vector<std::vector<std::string>>& fund,
                 const std::vector<std::vector<std::string>>& accident) {
    const std::string system = Native(c_->PathSystem);
    std::filesystem::create_directories(system);
    const Fields header = {{S("КОД"_cp), S("Код"_cp)}, {S("НАЗ"_cp), S("Наименование"_cp)}};
    WriteReference(system + "Tiral.QzB", header, fund);
    WriteReference(system + "TRFSS.QzB", header, accident);
  }
  using OlderFolders::Cards;
  // The year's card file.
  void Cards(const std::vector<qztest::Fields>& cards) { Cards(c_->FileCards, cards); }

  Frame frame_;
  tiral::THeadVarItem* c_ = nullptr;
};

// The window's headless driver, a base of its own so that it is made before
// the tree's frame and gone only after it.
struct HeadlessFirst {
  plat::ui::HeadlessScope ui_;
};

template <class Frame>
class OlderWindowOf : public ::testing::Test, protected HeadlessFirst, public OlderTreeOf<Frame> {
 protected:
  using OlderTreeOf<Frame>::tree;
  using OlderTreeOf<Frame>::frame_;
  using OlderTreeOf<Frame>::c_;
  using OlderTreeOf<Frame>::Year;
  using OlderTreeOf<Frame>::Persons;
  using OlderTreeOf<Frame>::Cards;

  OlderWindowOf() : OlderTreeOf<Frame>(10) {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~OlderWindowOf() override {
    form_.reset();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  // The last component of a clone's path.
  static std::string NameOf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }
  // The window of `rules` activated in `year` over one person and that
  // person's card; `placed` runs once the sisters are placed.
  void OpenOne(const tiral::older::TOlderMainRules& rules, const std::string& year,
               const std::function<void()>& placed = nullptr) {
    this->PlaceAll();
    if (placed) placed();
    ASSERT_NO_FATAL_FAILURE(Year(year, this->OnePerson()));
    Cards(this->OneCard());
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

  tiral::older::TOlderMainRules rules_ = tiral::older::Main2010Rules();
  std::unique_ptr<tiral::older::TFormMain> form_;
};

// The 2010 build's: a class of its own, so a test class deriving from it names it.
class OlderWindow : public OlderWindowOf<TTiral10a> {};

}  // namespace qztest
