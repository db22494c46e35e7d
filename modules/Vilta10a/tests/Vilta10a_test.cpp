// The social-insurance rates driven as the 2010 contribution build drives
// them for a pick of its rate: loaded with the message from the program
// folder, the reference folder and "FssTax" handed over, Alarm, the choice
// started on the edit's rate, Retreat, released. A cancelled choice hands
// the buffer's own text back; the card leaves the mark alone; the module
// test host looks a code up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Vilta10a/tests/vilta_files.h"
#include "modules/common/tests/ref_calls.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

class Vilta : public ::testing::Test {
 protected:
  Vilta() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    fs::create_directories(dir_ / "Tiral10/Dll");
    fs::create_directories(dir_ / "System");
    fs::copy_file(QZ_MODULE_DLL, dir_ / "Tiral10/Dll/Vilta10a.so");
    // sorted by type, start and end: Основной, Инвалиды, Сверх предела, Прочие
    qztest::WriteFssRates(dir_ / "System/FssTax.QzB",
                          {{"1", S("Прочие"_cp), "2010", "2010", "", "0", "0.4", "", "02", "A"},
                           {"2", S("Основной"_cp), "2010", "2010", "415000", "0", "2.9", "0", "01"},
                           {"3", S("Инвалиды"_cp), "201001", "2010", "", "0", "0.2", "", "01", "M"},
                           {"4", S("Сверх предела"_cp), "20100101", "2010", "", "415000.01", "0", "12035.00", "01"}});
  }
  ~Vilta() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // One pick of the social-insurance rate as the rate dialog makes it.
  bool Pick(std::string& rate) {
    TDllVilta10a dll;
    for (const char* c : {"Vilta10a.so", "Vilta10a/Vilta10a.so", "Dll/Vilta10a.so", "Dll/Vilta10a/Vilta10a.so"})
      dll.Candidates.push_back(dir_ / ("Tiral10/" + std::string(c)));
    dll.SetMissingModule("Vilta10a");
    if (!dll.Load()) return false;
    dll.AppIconDefine(ui::Bitmap(16, 16, ui::clr::Teal));
    dll.PathDataSet(dir_ / "System/");
    dll.FileNameSet("FssTax");
    bool chosen = false;
    if (dll.Alarm()) {
      chosen = dll.ExecuteTarlo(rate);
      dll.Retreat();
    }
    dll.Unload();
    return chosen;
  }

  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
};

TEST_F(Vilta, ThePickOfTheRateStartsOnTheRowOfTheEditsRate) {
  int opened = -2;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Коды (Версия 2014.02.11)"_cp));
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    opened = list->ItemIndex();
    EXPECT_EQ(ui::FindIn<ui::Memo>(f, "Memo1")->Lines().ToVector(), std::vector<std::string>{S("Инвалиды"_cp)});
    ui::Focus(list);
    list->UserSelect(0);  // Основной
    ui::PressEnter();
  });
  std::string rate = "0.2";
  EXPECT_TRUE(Pick(rate));
  EXPECT_EQ(rate, "2.9");
  EXPECT_EQ(opened, 1);  // on Инвалиды

  ui_->Answer("FormMain", [&](ui::Form& f) {
    opened = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->ItemIndex();
    ui::PressEsc();
  });
  rate.clear();
  EXPECT_FALSE(Pick(rate));
  EXPECT_EQ(opened, -1);  // an empty edit: no row
  EXPECT_EQ(rate, "");

  fs::remove(dir_ / "Tiral10/Dll/Vilta10a.so");
  std::string missing;
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    missing = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "CancelButton"));
  });
  rate = "0.2";
  EXPECT_FALSE(Pick(rate));
  EXPECT_EQ(rate, "0.2");
  EXPECT_EQ(missing, S("\rВыполнение невозможно!\rНеобходим модуль \"Vilta10a.so\".\r\r"_cp
                       "Обратитесь к обслуживающему персоналу.\r"_cp));
}

TEST_F(Vilta, ACancelledChoiceHandsBackTheBuffersOwnTextAndItsLength) {
  // the folder without its separator: one is put between
  auto raised = qztest::RefRaised<TDllVilta10a>(dir_ / "Tiral10/Dll/Vilta10a.so", dir_ / "System", "FssTax");
  TDllVilta10a& dll = *raised;
  ui_->Answer("FormMain", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  std::string buffer = "0.4";
  std::int32_t length = 1023;
  EXPECT_FALSE(qztest::RefExport(dll, "ExecuteTarlo", buffer, length));
  EXPECT_EQ(buffer, "0.4");
  EXPECT_EQ(length, 3);
  // the rows carry no КОД: the name look-up finds nothing and keeps the caller's text
  buffer = "?";
  length = 1023;
  EXPECT_FALSE(qztest::RefExport(dll, "FindNameOfTarlo", buffer, length, "01"));
  EXPECT_EQ(buffer, "?");
  EXPECT_EQ(length, 1);
  dll.Retreat();
}

TEST_F(Vilta, TheCardLeavesTheMarkAlone) {
  auto raised = qztest::RefRaised<TDllVilta10a>(dir_ / "Tiral10/Dll/Vilta10a.so", dir_ / "System/", "FssTax");
  TDllVilta10a& dll = *raised;
  ui_->Answer("FormMain", [](ui::Form& f) {
    auto* list = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ui::Focus(list);
    list->UserSelect(3);  // the row of type 02
    ui::Click(ui::FindControl(f, "ToolButtonEdit"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainCard", [](ui::Form& f) {
    EXPECT_EQ(f.ActiveControl(), ui::FindControl(f, "EditName"));
    EXPECT_EQ(ui::FindControl(f, "EditK")->Text(), "02");
    EXPECT_EQ(ui::FindControl(f, "EditMet"), nullptr);
    ui::FindControl(f, "EditP")->SetText(" 0.6 ");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_EQ(dll.FuncClone("Execute"), 0);
  dll.Retreat();
  const std::string file = dir_ / "System/FssTax.QzB";
  EXPECT_EQ(qztest::ReferenceField(file, "1", qztest::kFssRate), "0.6");
  EXPECT_EQ(qztest::ReferenceField(file, "1", qztest::kFssMark), "A");
}

// The module test host: the module's own file without a stem, a rate chosen
// under the script driver.
TEST(ViltaHost, TheDefaultFileAndAChoiceThroughTheModuleHost) {
  qztest::TempDir dir;
  qztest::WriteFssRates(dir / "Tarlo.QzB", {{"1", S("Основной"_cp), "2010", "", "", "0", "2.9", "0", "01"}});
  const qztest::ProgramRun r = qztest::RefHostRun(dir, QZ_MODULE_HOST, QZ_MODULE_DLL, "",
                                                  {"Alarm", "find ExecuteTarlo b:1023=2.9", "find FileNameGet b:3",
                                                   "Retreat"},
                                                  "window FormMain\n  click BitBtnOK\nend\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecuteTarlo true 3 \"2.9\"\nFileNameGet true 3 \"Tar\"\nRetreat 1\n");
}

}  // namespace
