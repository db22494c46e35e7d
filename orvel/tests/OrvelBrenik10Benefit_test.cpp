// A 2010 sick-leave benefit in the installed program, each run of Orvel
// answered by the script driver: "Основной" opens the month's benefits; one
// is added for the employee chosen in the card module, its twelve months
// calculated from the current payroll's totals files and timesheets,
// printed and saved, which writes its lines into the month's totals file
// under its mark; a second run deletes it and its lines go.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzDate.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::ScriptWindow;

class OrvelBrenik10Benefit : public qztest::InstalledOrvel {
 protected:
  std::string Month(int year, int month, const std::string& stem) const {
    char name[64];
    std::snprintf(name, sizeof name, "%04d/%s%02d.QzB", year, stem.c_str(), month);
    fs::create_directories(Data() + std::to_string(year));
    return Data() + name;
  }
  // January 2010's card of 7 ИВАНОВ И.И. and its list of counted codes; in
  // every month of 2009 a pay of 30000.00 under the code 212 and a
  // timesheet of every day "8".
  void Person() {
    qztest::MakeCardOf7(Data(), 2010, 1);
    qztest::WriteReference(Month(2010, 1, "SpHn"), {{S("НАЧ"_cp), S("Начисление"_cp)}, {S("НАЗ"_cp), S("Название"_cp)}},
                           {{"1", "212", "x"}});
    for (int m = 1; m <= 12; ++m) {
      soval::TMainUse use;
      use.SetFileName(Month(2009, m, "Soval"));
      ASSERT_TRUE(use.BasePrepare(true, true, true));
      ASSERT_TRUE(
          soval::TotalsKeyedAppend(use, "1", {{soval::kKod, "7"}, {soval::kNach, "212"}, {soval::kSum, "30000.00"}}));
      qztest::Fields days;
      for (int d = 1; d <= DateMonthDays(2009, m); ++d) days.emplace_back(timesheet::DayField(d), "8");
      qztest::MakeList(qztest::ListFile(Data(), 2009, m), {qztest::ListRow("1", "a", "", "")});
      qztest::MakeSheet(qztest::SheetFile(Data(), 2009, m, "1"), {qztest::SheetRow("1", "7", "7", "", "", "", days)});
    }
    RecordingViewer();
  }
  std::string Totals() const { return Month(2010, 1, "Soval"); }
  // The totals lines of January marked "БЛА_": К/КОД/НАЧ/СУМ/ПРМ.
  std::vector<std::string> Marked() {
    std::vector<std::string> out;
    for (const auto& rec : qztest::RawRead(qztest::ReadAll(Totals())).records) {
      std::string k, kod, nach, sum, prm, kved;
      for (const auto& [code, value] : rec.fields) {
        if (code == kQzFieldCode) k = value;
        if (code == soval::kKod) kod = value;
        if (code == soval::kNach) nach = value;
        if (code == soval::kSum) sum = value;
        if (code == soval::kPrm) prm = value;
        if (code == soval::kKved) kved = value;
      }
      if (kved.rfind(S("БЛА_"_cp), 0) == 0) out.push_back(k + "/" + kod + "/" + nach + "/" + sum + "/" + prm);
    }
    return out;
  }
};

TEST_F(OrvelBrenik10Benefit, ABenefitOf2010FromItsCalculationToItsDelete) {
  Begun(2010);
  Person();
  const std::string card =
      "  click ButtonFIO\n  select ComboBox1 #0\n  set EditSt 15.01.2010\n  set EditFn 20.01.2010\n"
      "  set EditPr 60\n  click RadioButton2\n  click ButtonCalc\n  print ButtonK1\n  print Edit1\n  print EditT1\n"
      "  print ButtonK12\n  print Label20\n  print Label22\n  print EditSped\n  set EditC_Or 2200\n"
      "  set EditD_Or 2\n  set EditC_Fss 2300\n  set EditD_Fss 5\n  print EditSym_Or\n  print EditSym_Fss\n"
      "  print EditItN\n  click BButtonRTF\n  click BitBtnOK\n";
  auto r = Run(qztest::OrvelWindow("  menu NBlOsn\n") +
               ScriptWindow("...", "  click BitBtnAdd\n  click BitBtnCancel\n") + ScriptWindow("FormMainJob", card) +
               qztest::ScriptRowChosen(0));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // 360000.00 over 365 days; 2 and 5 days at 60 %
  EXPECT_EQ(r.out, "12.2009\n30000.00\n31\n01.2009\n360000.00\n365.00\n986.30\n1183.56\n2958.90\n4142.46\n") << r.out;
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Brenik1001.rtf\n");
  const std::string sheet = qztest::ReadAll(Data() + "Brenik1001.rtf");
  EXPECT_NE(sheet.find("\r\n360000.00\r\n"), std::string::npos);
  const std::vector<std::string> lines = Marked();
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find(S("_1/7/2200/1183.56/2"_cp)), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(S("_2/7/2300/2958.90/5"_cp)), std::string::npos) << lines[1];
  EXPECT_EQ(lines[0].rfind(S("БЛА_"_cp), 0), 0u);

  // the benefit deleted from the list: its lines go with it
  r = Run(qztest::OrvelWindow("  menu NBlOsn\n") +
          ScriptWindow("...", "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n  click BitBtnCancel\n") +
          ScriptWindow("Внимание"_cp, "  click \"" + plat::Cp1251ToUtf8("Да"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(Marked().empty());
  const auto records = qztest::RawRead(qztest::ReadAll(Data() + "2010/Brenik01.QzB")).records;
  EXPECT_EQ(records.size(), 1u);  // the header alone
}

}  // namespace
