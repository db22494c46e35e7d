// The older tariff-code stand-in as the 2014 and 2015 contribution builds
// drive it through TDllMirel14a: its thirteen exports, the set-up of the
// System folder and "Mirel", Alarm, the list of every code of the
// installed Mirel.QzB started on the buffer's code and answering the chosen
// code, a cancelled list, and the names of a known and an unknown code.
// The file is only read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "library/tests/script_answers.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Binary mode keeps the bytes as stored, so two results can be compared exactly. A file that does
// not open gives an empty string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Works on a copy of the installed code file in a temporary folder. The members are destroyed in
// reverse order, so the binding goes before the window scope and the folder it uses.
class Mirel14a : public ::testing::Test {
 protected:
  Mirel14a() {
    // Turns a failure reported by the headless windows into a failure of the running test.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    fs::create_directories(root_ / "System");
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Mirel.QzB", root_ / "System/Mirel.QzB");
    dll_.Candidates = {QZ_MIREL14A};
    dll_.SetMissingModule("Mirel14a");
    EXPECT_TRUE(dll_.Load());
  }
  ~Mirel14a() override {
    dll_.Unload();
    // An answer left over means that an expected window never opened.
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }
  // The parameter makes this a different function from the framework's SetUp(), which therefore
  // does not run it. A test that needs the folders calls it itself, before Alarm. The stem carries
  // no extension: the module adds ".QzB".
  void SetUp(const std::string& stem = "Mirel") {
    dll_.PathAppSet(root_ / "Tiral10/");
    dll_.PathDataSet(root_ / "System/");
    dll_.FileNameSet(stem);
    dll_.YearSet(2015);
    dll_.MonthSet(3);
    dll_.PrnAppSet("viewer");
  }

  qztest::TempDir root_;
  ui::HeadlessScope ui_;
  TDllMirel14a dll_;
};

TEST_F(Mirel14a, ExactlyTheThirteenExports) {
  for (const char* e : {"CloneCreate", "CloneFree", "AppIconDefine", "Alarm", "Retreat", "PathAppSet", "PathDataSet",
                        "FileNameSet", "YearSet", "MonthSet", "PrnAppSet", "ExecuteTarlo", "FindNameOfTarlo"})
    EXPECT_TRUE(dll_.ProcExists(e)) << e;
  for (const char* e : {"LogPathSet", "LogEnable", "ParamSet", "VersionYYYYMMDD", "Execute", "ExecuteCard"})
    EXPECT_FALSE(dll_.ProcExists(e)) << e;
}

TEST_F(Mirel14a, EveryCodeListedFromTheBuffersCodeAndTheChosenCodeAnswered) {
  const std::string before = Bytes(root_ / "System/Mirel.QzB");
  SetUp();
  ASSERT_NE(dll_.Alarm(), 0);
  std::vector<std::string> codes;
  std::string started;
  // Runs while ExecuteTarlo has the window open, so the list and its starting row are captured
  // before the script changes the selection.
  ui_->Answer("FormMirel14a", [&](ui::Form& f) {
    auto& view = dynamic_cast<TFormQzBook&>(f).View();
    codes = view.Shown(0);
    const auto shown = view.Shown(0);
    const std::string key = view.SelectedKey();
    const auto keys = view.ShownKeys();
    // The selection is known by record key, not by tariff code, so the code shown on the starting
    // row is found through the key's position.
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) started = shown[i];
    // Rows count from zero: #2 is the third row, code "03".
    qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #2\nclick BitBtnChoose\n");
  });
  std::string code = "02";
  ASSERT_TRUE(dll_.ExecuteTarlo(code));
  EXPECT_EQ(codes, (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(started, "02");
  EXPECT_EQ(code, "03");
  // cancelled: false, the code as it was
  ui_->Answer("FormMirel14a", [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnCancel\n"); });
  EXPECT_FALSE(dll_.ExecuteTarlo(code));
  EXPECT_EQ(code, "03");
  EXPECT_EQ(dll_.Retreat(), 1);
  // Neither the choice nor the cancelled list may have written to the file.
  EXPECT_EQ(Bytes(root_ / "System/Mirel.QzB"), before);
}

TEST_F(Mirel14a, TheNamesOfAKnownAndAnUnknownCode) {
  SetUp();
  ASSERT_NE(dll_.Alarm(), 0);
  EXPECT_EQ(dll_.FindNameOfTarlo("02", "?"), S("УСН, основной тариф"_cp));
  // The code is trimmed before the search, so " 01 " finds "01"; here it matters only that a name
  // comes back.
  EXPECT_EQ(dll_.FindNameOfTarlo(" 01 ", "?").empty(), false);
  EXPECT_EQ(dll_.FindNameOfTarlo("99", "?"), "?");
  // An empty code is refused before the file is searched, and the default comes back.
  EXPECT_EQ(dll_.FindNameOfTarlo("", "?"), "?");
  dll_.Retreat();
}

TEST_F(Mirel14a, AnotherFileNameOrAFileThatIsNotThereKnowsNoCode) {
  SetUp("Other");
  ASSERT_NE(dll_.Alarm(), 0);
  EXPECT_EQ(dll_.FindNameOfTarlo("02", "?"), "?");
  std::string code;
  EXPECT_FALSE(dll_.ExecuteTarlo(code));
  // Asking for names and opening the list must not create the file that was not there.
  EXPECT_FALSE(fs::exists(root_ / "System/Other.QzB"));
  dll_.Retreat();
}

}  // namespace
