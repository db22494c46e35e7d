// "Основной" of the sick leave for the working year 2008 under the main
// program: the real 2008 sick-leave module and timesheet list over the older payroll's tables
// and the older people file beside the data folder. Under the window script
// a calculation is added (the person from the people file, the period, the
// percentage, "Расчитать ", the fund's days), printed and saved; only the
// module's own files change.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "library/base/QzDate.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/print_readback.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/common/settings/IniMUse.h"
#include "modules/common/tests/ref_files.h"
#include "orvel/tests/orvel_tree.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

class Sick2008 : public qztest::OrvelTree {
 protected:
  void Dbf(const std::string& path, const qztest::DbfFile& f) {
    fs::create_directories(fs::path(root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << f.Bytes();
  }
  void Place(const std::string& module) {
    fs::copy_file(std::string(QZ_DLL_DIR) + "/" + module + ".so", App() + "Dll/" + module + ".so",
                  fs::copy_options::overwrite_existing);
  }
  // A recorder as the machine's viewer: what it was given is Seen(tools).
  void RecordingViewer() {
    qztest::Recorder(tools, "viewer");
    TMachineIni machine;
    machine.SetFileName(Data() + "Init.QzB");
    machine.Load();
    machine.Viewer = tools / "viewer";
    ASSERT_TRUE(machine.Save());
  }
  qztest::TempDir tools;
  // The twelve months before March 2008: 10000 of code 1, fully worked; the
  // person 7.
  void OlderData() {
    std::vector<qztest::DbfRecord> totals, calendar;
    int month = 3, year = 2008;
    for (int n = 1; n <= 12; ++n) {
      if (--month < 1) month = 12, --year;
      char ym[24];
      std::snprintf(ym, sizeof ym, "%04d%02d", year, month);
      Dbf(std::string("orvel/it") + ym + ".dbf",
          {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 12, 2}},
           {{' ', {"007", "1", S("Оклад"_cp), "10000"}}, {' ', {"007", "60", S("Налог"_cp), "1300"}}}});
      totals.push_back({' ', {"007", ym, "21"}});
      const int days = DateMonthDays(year, month);
      calendar.push_back({' ',
                          {std::to_string(year), std::to_string(month), "21", "24", "28", days >= 29 ? "29" : "",
                           days >= 30 ? "30" : "", days >= 31 ? "-31" : ""}});
    }
    Dbf("orvel/tab_ok.DBA", {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'N', 3}}, totals});
    Dbf("orvel/KAL.DBA", {{{"KAL1", 'C', 4},
                           {"KAL", 'N', 2},
                           {"RD5", 'N', 3},
                           {"RD6", 'N', 3},
                           {"D28", 'N', 3},
                           {"D29", 'N', 3},
                           {"D30", 'N', 3},
                           {"D31", 'N', 3}},
                          calendar});
    Dbf("People/People.dbf", {{{"CODE", 'C', 6}, {"SURNAME", 'C', 20}, {"NAME", 'C', 20}, {"NAME2", 'C', 20}},
                              {{' ', {"7", S("Иванов"_cp), S("Иван"_cp), S("Иванович"_cp)}}}});
    qztest::MakeRecordFile(Data() + "2008/SpHs03.QzB",
                           {{{S("К"_cp), S("Код"_cp)}, {S("НАЧ"_cp), S("Номер начисления"_cp)}},
                            {{S("К"_cp), "1"}, {S("НАЧ"_cp), "1"}, {S("НАЗ"_cp), S("Оклад"_cp)}}});
  }
  // Every file of the year's folder with its size.
  std::map<std::string, std::uintmax_t> DataFiles() const {
    std::map<std::string, std::uintmax_t> out;
    for (const auto& e : fs::recursive_directory_iterator(Data() + "2008"))
      if (e.is_regular_file()) out[e.path().string()] = e.file_size();
    return out;
  }
};

TEST_F(Sick2008, ACalculationAddedCalculatedPrintedAndSaved) {
  Settings(2008, 3);
  YearFolder(2008);
  Place("Brenik08a");
  Place("Gendo08a");
  OlderData();
  RecordingViewer();
  Start();
  const auto before = DataFiles();
  // 120000.00 over 365 days; 6 days at 60 percent
  qztest::AnswerByScript(ui, "window FormMain\n"
                             "  click BitBtnAdd\n"
                             "  click BitBtnCancel\n"
                             "end\n"
                             "window FormMainJob\n"
                             "  click ButtonFIO\n"
                             "  set EditSt 01.03.2008\n"
                             "  set EditFn 06.03.2008\n"
                             "  set EditPr 60\n"
                             "  click ButtonCalc\n"
                             "  expect ButtonK1 02.2008\n"
                             "  expect Edit1 10000.00\n"
                             "  expect EditT1 29\n"
                             "  expect EditSped 327.8689\n"
                             "  set EditD_Fss 6\n"
                             "  expect EditSym_Fss 1180.33\n"
                             "  click BButtonRTF\n"
                             "  click BitBtnOK\n"
                             "end\n"
                             "window FormDFio\n"
                             "  select PanelMainQzColLiListBox #0\n"
                             "  click BitBtnOK\n"
                             "end\n");
  Click("NBlOsn");
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(qztest::Seen(tools), Data() + "Brenik0803.rtf\n");
  const std::vector<qztest::Fields> saved = qztest::FileRecords(Data() + "2008/Brenik03.QzB");
  ASSERT_EQ(saved.size(), 1u);
  std::map<std::string, std::string> fields(saved[0].begin(), saved[0].end());
  EXPECT_EQ(fields[S("ТНМ"_cp)], "007");
  EXPECT_EQ(fields[S("ФИО"_cp)], S("Иванов Иван Иванович"_cp));
  EXPECT_EQ(fields[S("ПРЧ"_cp)], "0");
  EXPECT_EQ(fields[S("СУМ1"_cp)], "10000.00");
  EXPECT_EQ(fields[S("СМФ"_cp)], "1180.33");
  // in the year's folder only the module's own file is new or changed
  auto after = DataFiles();
  after.erase(Data() + "2008/Brenik03.QzB");
  auto was = before;
  was.erase(Data() + "2008/Brenik03.QzB");
  EXPECT_EQ(after, was);
}

}  // namespace
