// The tariff card in a real host program run end to end under the script
// driver, Mirel16a and Drovan16a staged in the program's Dll folder: a rate
// button shows the program folder, then lets the user choose an enterprise
// type in that fund's rate table, which goes into its edit; a cancelled
// choice leaves the edit; nothing reaches the file before the card is saved;
// without Drovan16a the button shows the missing-module message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "library/tests/scripted_run.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

class MirelCard : public ::testing::Test {
 protected:
  // The program folder WinOrvel/ with the libraries in its Dll/, the tables in System/.
  void Stage(bool withRates) {
    fs::create_directories(root_ / "WinOrvel/Dll");
    fs::create_directories(root_ / "System");
    fs::create_directories(root_ / "Log");
    fs::copy_file(QZ_MODULE_DLL, root_ / "WinOrvel/Dll/Mirel16a.so");
    if (withRates) fs::copy_file(QZ_DROVAN_DLL, root_ / "WinOrvel/Dll/Drovan16a.so");
    qztest::WriteTariffs(tariffs_, {{"1", "01", S("Основной тариф"_cp), "", "2017", "", "01", "01", "01"}});
    // sorted by their start the rows of 2016 come first
    qztest::WriteRates(root_ / "System/TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"},
                                                      {"2", "2016", "2016", "796000", "0", "22", "0", "02"}});
    qztest::WriteRates(root_ / "System/TaxFOMS.QzB",
                       {{"1", "2017", "", "", "0", "5.1", "0", "01"}, {"2", "2018", "", "", "0", "0", "0", "04"}});
    qztest::WriteRates(root_ / "System/TaxFSS.QzB", {{"1", "2017", "2017", "755000", "0", "2.9", "0", "01"}});
  }
  // The module test host: the older set-up with the program and data folders, Execute.
  qztest::ScriptedRun Run(const std::string& script) {
    const std::string root = root_.path() + "/";
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST,
                               {"--dll", root + "WinOrvel/Dll/Mirel16a.so", "--setup", "older", "--app",
                                root + "WinOrvel/", "--data", root + "System/", "--log", root + "Log/", "--level", "10",
                                "Alarm", "Execute", "Retreat"});
  }
  std::string Log() {
    std::string text;
    for (const auto& e : fs::directory_iterator(root_ / "Log")) {
      std::ifstream in(e.path(), std::ios::binary);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

  qztest::TempDir root_, scripts_;
  std::string tariffs_ = root_ / "System/Mirel.QzB";
};

TEST_F(MirelCard, ARateButtonPutsTheChosenTypeIntoItsEdit) {
  Stage(true);
  const qztest::ScriptedRun r = Run(
      // the tariff list: the row edited twice
      "window FormMain\n"
      "  select PanelMainQzColLiListBox #0\n"
      "  click ToolButtonEdit\n"
      "  click ToolButtonEdit\n"
      "  click BitBtnCancel\n"
      "end\n"
      // the first card: two picks, then cancelled
      "window FormMainCard\n"
      "  expect EditPFRF 01\n"
      "  click ButtonPFRF\n"
      "  expect EditPFRF 02\n"
      "  click ButtonFSS\n"
      "  expect EditFSS 01\n"
      "  click BitBtnCancel\n"
      "end\n"
      // the second card: a pick, saved
      "window FormMainCard\n"
      "  expect EditPFRF 01\n"
      "  click ButtonFOMS\n"
      "  expect EditFOMS 04\n"
      "  click BitBtnOK\n"
      "end\n"
      // each button first shows the program folder
      "window FormQzMsg\n  print Label1\n  click OKButton\nend\n"
      "window FormQzMsg\n  click OKButton\nend\n"
      "window FormQzMsg\n  click OKButton\nend\n"
      // the rate tables of the pension, the social-insurance and the medical fund
      "window FormMain\n"
      "  select PanelMainQzColLiListBox #0\n"
      "  click BitBtnOK\n"
      "end\n"
      "window FormMain\n"
      "  click BitBtnCancel\n"
      "end\n"
      "window FormMain\n"
      "  select PanelMainQzColLiListBox #1\n"
      "  click BitBtnOK\n"
      "end\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\n" + root_.path() + "/WinOrvel/\nExecute 0\nRetreat 1\n");
  EXPECT_EQ(qztest::ReferenceField(tariffs_, "1", qztest::kTariffPfrf), "01");
  EXPECT_EQ(qztest::ReferenceField(tariffs_, "1", qztest::kTariffFoms), "04");
  EXPECT_EQ(qztest::ReferenceField(tariffs_, "1", qztest::kTariffFss), "01");
  // the module's log: its version line, the counted Alarm
  const std::string log = Log();
  EXPECT_NE(log.find(S("Mirel16a: (0) .................... Версия=20170505"_cp)), std::string::npos) << log;
  EXPECT_NE(log.find("Mirel16a: (10) Alarm(0): AlarmCount=1"), std::string::npos) << log;
}

TEST_F(MirelCard, WithoutDrovan16aTheButtonTellsAndTheEditStays) {
  Stage(false);
  const qztest::ScriptedRun r = Run("window FormMain\n"
                                    "  select PanelMainQzColLiListBox #0\n"
                                    "  click ToolButtonEdit\n"
                                    "  click BitBtnCancel\n"
                                    "end\n"
                                    "window FormMainCard\n"
                                    "  click ButtonPFRF\n"
                                    "  expect EditPFRF 01\n"
                                    "  click BitBtnCancel\n"
                                    "end\n"
                                    "window FormQzMsg\n  click OKButton\nend\n"
                                    "window FormQzMsg\n  print Label1\n  click CancelButton\nend\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\n" +
                       U("\rВыполнение невозможно!\rНеобходим модуль \"Drovan16a.so\".\r\r"_cp
                         "Обратитесь к обслуживающему персоналу.\r\n"_cp) +
                       "Execute 0\nRetreat 1\n");
}

}  // namespace
