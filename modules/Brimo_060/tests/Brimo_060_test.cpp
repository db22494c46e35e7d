// The unified social tax rates as the 2010 contribution build drives them
// through the module test host's clone-less commands, in its order: the icon,
// PathDefine once with the data folder, "..\..\System" and an empty text,
// the category, the choice of its row, the rates of the key chosen. The list
// shows the category's rows only; a key of another category opens on no row;
// a look-up without a key leaves the buffer; the record text names the
// category in quotes and the lower bound; a refused folder is false.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "modules/Brimo_060/tests/brimo_files.h"
#include "modules/common/host/ModuleHost.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

class Brimo : public ::testing::Test {
 protected:
  Brimo() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~Brimo() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The host with the library loaded, the icon handed over, no folder set-up.
  void Start() {
    THostSettings s;
    s.Candidates = {QZ_MODULE_DLL};
    s.SetUp = THostSetUp::None;
    s.Icon = ui::Bitmap(16, 16, ui::clr::Teal);
    ASSERT_TRUE(host_.Load(s));
    host_.SetUp(s);
  }
  // One command; what the host answered.
  std::string Said(const std::string& command) {
    out_.str("");
    EXPECT_EQ(host_.Command(command), kHostOk) << command << ": " << err_.str();
    return out_.str();
  }
  // ExecuteCard as the rate dialog calls it, the buffer starting as given.
  std::string Card(const std::string& start = "") {
    return Said("FindTextInt ExecuteCard t:\"" + U("Категория предприятия"_cp) + "\" i:0 b:1023" +
                (start.empty() ? "" : "=" + start));
  }
  std::string PathDefine() {
    return Said("FuncText3 PathDefine t:" + root_.path() + "/Tiral10/Data/ t:..\\\\..\\\\System t:");
  }
  // The list answered: its rows counted and the row at `pick` chosen (-1: cancelled).
  void Choose(int pick, int& rows, int& opened) {
    ui_->Answer("FormMain", [&, pick](ui::Form& f) {
      EXPECT_EQ(f.Caption(), S("Категория предприятия"_cp));
      auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
      rows = list->Count();
      opened = list->ItemIndex();
      if (pick < 0) {
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      ui::Focus(list);
      list->UserSelect(pick);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }

  qztest::TempDir root_;
  ui::HeadlessScope ui_;
  std::ostringstream out_, err_;
  TModuleHost host_{out_, err_};
};

TEST_F(Brimo, TheContributionBuildsPickOfItsCategorysRow) {
  qztest::WriteBrimoRows(root_);
  Start();
  EXPECT_EQ(PathDefine(), "PathDefine 1\n");
  EXPECT_EQ(Said("CallText HolvenSet t:12"), "HolvenSet -\n");
  int rows = 0, opened = 0;
  Choose(1, rows, opened);
  EXPECT_EQ(Card(), "ExecuteCard true 1 \"4\"\n");
  EXPECT_EQ(rows, 2);  // 12 exactly: " 12" is hidden
  EXPECT_EQ(opened, -1);
  EXPECT_EQ(Said("FindText FindFbOf t:4 b:1023"), "FindFbOf true 3 \"7.9\"\n");
  EXPECT_EQ(Said("FindText FindFomsOf t:1 b:1023"), "FindFomsOf true 3 \"1.1\"\n");
  EXPECT_EQ(Said("FindText FindTomsOf t:2 b:1023"), "FindTomsOf true 3 \"3.4\"\n");
  EXPECT_EQ(Said("FindText FindFssOf t:9 b:1023=kept"), "FindFssOf false 4 \"kept\"\n");

  // a key of another category: no row of the list is current
  Choose(-1, rows, opened);
  EXPECT_EQ(Card("3"), "ExecuteCard false 1 \"3\"\n");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(opened, -1);
  Choose(-1, rows, opened);
  Card("4");
  EXPECT_EQ(opened, 1);
}

// The table a new installation brings: the 2010 to 2013 bands of category
// 01 in the module's own dictionary, read by key.
TEST_F(Brimo, TheInstalledTableOfAFreshTree) {
  fs::create_directories(root_ / "Tiral10/Data");
  fs::create_directories(root_ / "System");
  fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/Brimo.QzB", root_ / "System/Brimo.QzB");
  Start();
  EXPECT_EQ(PathDefine(), "PathDefine 1\n");
  Said("CallText HolvenSet t:01");
  int rows = 0, opened = 0;
  Choose(-1, rows, opened);
  Card();
  EXPECT_EQ(rows, 8);  // two bands a year
  EXPECT_EQ(Said("FindText FindFomsOf t:1 b:1023"), "FindFomsOf true 3 \"1.1\"\n");
  EXPECT_EQ(Said("FindText FindTomsOf t:1 b:1023"), "FindTomsOf true 1 \"2\"\n");
  EXPECT_EQ(Said("FindText FindFomsOf t:6 b:1023"), "FindFomsOf true 1 \"0\"\n");  // 2012's top band
}

TEST_F(Brimo, TheLookUpsWriteTheBufferWhateverTheyFind) {
  qztest::WriteBrimoRows(root_);
  Start();
  PathDefine();
  auto find = reinterpret_cast<QzBool (*)(const char*, char*)>(plat::FindExport(host_.Dll().Handle, "FindFssOf"));
  ASSERT_NE(find, nullptr);
  struct Case {
    const char* key;
    std::string buffer;
    bool found;
    std::string after;
  } cases[] = {
      {"", "kept", false, "kept"},  // no key: false, the buffer as it came
      {"9", "kept", false, "kept"},
      {"1", "", true, "2.9"},
      {"3", "kept", true, "0"},
      {"", std::string(1500, 'x'), false, std::string(1023, 'x')},  // cut to what a result holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.key + "\"");
    std::string bytes = c.buffer;
    bytes.resize(2048, '\0');
    EXPECT_EQ(AsBool(find(c.key, bytes.data())), c.found);
    EXPECT_EQ(std::string(bytes.c_str()), c.after);
  }
}

TEST_F(Brimo, TheRecordTextIsTheCategoryInQuotesAndTheLowerBound) {
  qztest::WriteBrimoRows(root_);
  Start();
  PathDefine();
  Said("CallText HolvenSet t:01");
  std::string asked;
  ui_->Answer("FormMain", [](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    EXPECT_EQ(list->Count(), 1);
    ui::Focus(list);
    list->UserSelect(0);
    // the card commands work in choose mode too, from the tool bar
    ui::Click(ui::FindControl(f, "ToolButtonDel"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    asked = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "NoButton"));
  });
  EXPECT_EQ(Card(), "ExecuteCard false 0 \"\"\n");
  EXPECT_NE(asked.find(S("Производить удаление операции\r(\"01\": 0)?"_cp)), std::string::npos) << asked;
}

TEST_F(Brimo, AReferenceFolderTheUserWillNotHaveMadeIsFalse) {
  fs::create_directories(root_ / "Tiral10/Data");
  Start();
  std::string asked;
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    asked = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "Cancel2Button"));
  });
  EXPECT_EQ(PathDefine(), "PathDefine 0\n");
  EXPECT_NE(asked.find(S("не существует."_cp)), std::string::npos) << asked;
  EXPECT_FALSE(fs::exists(root_ / "System"));

  ui_->Answer("FormQzMsg", [](ui::Form& f) { ui::Click(ui::FindControl(f, "OK2Button")); });
  EXPECT_EQ(PathDefine(), "PathDefine 1\n");
  EXPECT_TRUE(fs::is_directory(root_ / "System"));
}

// QzModuleHost as a program, the list answered by the script: the contribution build's order.
TEST(BrimoHost, ThePickInTheOrderOfTheContributionBuild) {
  qztest::TempDir root;
  qztest::WriteBrimoRows(root);
  root.Write("answers.txt", "window FormMain\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n");
  const qztest::ProgramRun r = qztest::RunProgram(
      root, QZ_MODULE_HOST,
      {"--dll", QZ_MODULE_DLL, "--setup", "none",
       "FuncText3 PathDefine t:" + root.path() + "/Tiral10/Data/ t:..\\\\..\\\\System t:", "CallText HolvenSet t:12",
       "FindTextInt ExecuteCard t:\"" + U("Категория предприятия"_cp) + "\" i:0 b:1023", "FindText FindFbOf t:1 b:1023",
       "FindText FindFomsOf t:1 b:1023", "FindText FindTomsOf t:1 b:1023"},
      {"QZ_UI_SCRIPT=" + (root / "answers.txt")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "PathDefine 1\nHolvenSet -\nExecuteCard true 1 \"1\"\nFindFbOf true 2 \"20\"\n"
                   "FindFomsOf true 3 \"1.1\"\nFindTomsOf true 1 \"2\"\n");
}

}  // namespace
