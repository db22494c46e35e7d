// The category stand-in as the 2010 contribution build drives it through the
// module test host's clone-less commands: PathDefine with the data folder and
// "..\..\System" (a missing folder is not made), the list of every tariff
// code of the installed Mirel.QzB answering the record's key, and the code
// and name of a key. The file is only read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "library/tests/script_answers.h"
#include "modules/common/host/ModuleHost.h"
#include "outside/common/QzBookWindow.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Holven : public ::testing::Test {
 protected:
  Holven() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    fs::create_directories(root_ / "Tiral10/Data");
    fs::create_directories(root_ / "System");
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Mirel.QzB", root_ / "System/Mirel.QzB");
    THostSettings s;
    s.Candidates = {QZ_HOLVEN_060};
    s.SetUp = THostSetUp::None;
    s.Icon = ui::Bitmap(16, 16, ui::clr::Teal);
    EXPECT_TRUE(host_.Load(s));
    host_.SetUp(s);
  }
  ~Holven() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  std::string Said(const std::string& command) {
    out_.str("");
    EXPECT_EQ(host_.Command(command), kHostOk) << command << ": " << err_.str();
    return out_.str();
  }
  std::string PathDefine(const std::string& data) {
    return Said("FuncText3 PathDefine t:" + data + " t:..\\\\..\\\\System t:");
  }

  qztest::TempDir root_;
  ui::HeadlessScope ui_;
  std::ostringstream out_, err_;
  TModuleHost host_{out_, err_};
};

TEST_F(Holven, EveryCodeListedTheKeyAnsweredItsCodeAndName) {
  const std::string before = Bytes(root_ / "System/Mirel.QzB");
  EXPECT_EQ(PathDefine(root_ / "Tiral10/Data/"), "PathDefine 1\n");
  std::string caption;
  std::vector<std::string> codes;
  ui_->Answer("FormHolven", [&](ui::Form& f) {
    caption = f.Caption();
    auto& view = dynamic_cast<TFormQzBook&>(f).View();
    codes = view.Shown(0);
    qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #1\nclick BitBtnChoose\n");
  });
  const std::string chosen = Said("FindTextInt ExecuteCard t:\"" + U("Код тарифа"_cp) + "\" i:0 b:1023");
  EXPECT_EQ(caption, S("Код тарифа"_cp));
  EXPECT_EQ(codes, (std::vector<std::string>{"01", "02", "03"}));
  ASSERT_EQ(chosen.rfind("ExecuteCard true ", 0), 0u) << chosen;
  const std::string key = chosen.substr(chosen.find('"') + 1, chosen.rfind('"') - chosen.find('"') - 1);
  EXPECT_EQ(Said("FindText FindKodOf t:" + key + " b:1023"), "FindKodOf true 2 \"02\"\n");
  EXPECT_EQ(Said("FindText FindNameOf t:" + key + " b:1023"),
            "FindNameOf true 19 \"" + U("УСН, основной тариф"_cp) + "\"\n");
  // an unknown key: false, the buffer as it was
  EXPECT_EQ(Said("FindText FindKodOf t:99 b:1023=x"), "FindKodOf false 1 \"x\"\n");
  // cancelled: false, the buffer as it was
  ui_->Answer("FormHolven", [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnCancel\n"); });
  EXPECT_EQ(Said("FindTextInt ExecuteCard t:x i:0 b:1023=" + key), "ExecuteCard false 1 \"" + key + "\"\n");
  EXPECT_EQ(Bytes(root_ / "System/Mirel.QzB"), before);
}

TEST_F(Holven, AMissingFolderIsNotMade) {
  EXPECT_EQ(PathDefine(root_ / "Elsewhere/Tiral10/Data/"), "PathDefine 0\n");
  EXPECT_FALSE(fs::exists(root_ / "Elsewhere"));
  // nothing to list or ask
  EXPECT_EQ(Said("FindTextInt ExecuteCard t:x i:0 b:1023"), "ExecuteCard false 0 \"\"\n");
  EXPECT_EQ(Said("FindText FindKodOf t:1 b:1023"), "FindKodOf false 0 \"\"\n");
}

}  // namespace
