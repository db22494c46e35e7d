// "Основной" of the sick leave for the working year 2008 in the installed
// program: the real 2008 sick-leave module over the older payroll's tables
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
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "library/tests/scripted_run.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::S;
using qztest::ScriptWindow;

class Sick2008 : public qztest::InstalledOrvel {
 protected:
  void Dbf(const std::string& path, const qztest::DbfFile& f) {
    fs::create_directories(fs::path(tree / path).parent_path());
    std::ofstream(tree / path, std::ios::binary) << f.Bytes();
  }
  // The twelve months of 2007: 10000 of code 1, fully worked; the person 7.
  void OlderData() {
    std::vector<qztest::DbfRecord> totals, calendar;
    for (int month = 1; month <= 12; ++month) {
      char ym[8];
      std::snprintf(ym, sizeof ym, "2007%02d", month);
      Dbf(std::string("orvel/it") + ym + ".dbf",
          {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 12, 2}},
           {{' ', {"007", "1", S("Оклад"_cp), "10000"}}, {' ', {"007", "60", S("Налог"_cp), "1300"}}}});
      totals.push_back({' ', {"007", ym, "21"}});
      const int days = DateMonthDays(2007, month);
      calendar.push_back({' ',
                          {"2007", std::to_string(month), "21", "24", "28", days >= 29 ? "29" : "",
                           days >= 30 ? "30" : "", days >= 31 ? "-31" : ""}});
    }
    Dbf("orvel/tab_ok.DBA", {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'N', 3}}, totals});
    Dbf("orvel/KAL.DBA", {{{"KAL1", 'C', 4}, {"KAL", 'N', 2}, {"RD5", 'N', 3}, {"RD6", 'N', 3}, {"D28", 'N', 3},
                           {"D29", 'N', 3}, {"D30", 'N', 3}, {"D31", 'N', 3}},
                          calendar});
    Dbf("People/People.dbf", {{{"CODE", 'C', 6}, {"SURNAME", 'C', 20}, {"NAME", 'C', 20}, {"NAME2", 'C', 20}},
                              {{' ', {"7", S("Иванов"_cp), S("Иван"_cp), S("Иванович"_cp)}}}});
    qztest::MakeRecordFile(Data() + "2008/SpHs01.QzB",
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
  FirstRun(2008);
  OlderData();
  RecordingViewer();
  const auto before = DataFiles();
  const std::string card =
      "  click ButtonFIO\n  set EditSt 15.01.2008\n  set EditFn 20.01.2008\n  set EditPr 60\n  click ButtonCalc\n"
      "  print ButtonK1\n  print Edit1\n  print EditT12\n  print EditSped\n  set EditD_Fss 6\n  print EditSym_Fss\n"
      "  click BButtonRTF\n  click BitBtnOK\n";
  const auto r = Run(qztest::OrvelWindow("  menu NBlOsn\n") +
                     ScriptWindow("...", "  click BitBtnAdd\n  click BitBtnCancel\n") +
                     ScriptWindow("FormMainJob", card) +
                     ScriptWindow("FormDFio", "  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // 120000.00 over 365 days; 6 days at 60 percent
  EXPECT_EQ(r.out, "12.2007\n10000.00\n31\n328.7671\n1183.56\n") << r.out;
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Brenik0801.rtf\n");
  const auto records = qztest::RawRead(qztest::ReadAll(Data() + "2008/Brenik01.QzB")).records;
  ASSERT_EQ(records.size(), 2u);  // the header and the calculation
  std::map<std::string, std::string> saved;
  for (const auto& [code, value] : records[1].fields) saved[code] = value;
  EXPECT_EQ(saved[S("ТНМ"_cp)], "007");
  EXPECT_EQ(saved[S("ФИО"_cp)], S("Иванов Иван Иванович"_cp));
  EXPECT_EQ(saved[S("ПРЧ"_cp)], "0");
  EXPECT_EQ(saved[S("СУМ12"_cp)], "10000.00");
  EXPECT_EQ(saved[S("СМФ"_cp)], "1183.56");
  EXPECT_TRUE(fs::exists(Data() + "Brenik0801.rtf"));
  // in the year's folder only the module's own file is new or changed
  auto after = DataFiles();
  after.erase(Data() + "2008/Brenik01.QzB");
  auto was = before;
  was.erase(Data() + "2008/Brenik01.QzB");
  EXPECT_EQ(after, was);
}

}  // namespace
