// The twelve-month sick-leave sheets in the installed program, each run of
// Orvel answered by the script driver: "Основной" of 2010 and the
// alternative sheets ("HsAl") of 2012 open the month's list; a sheet is
// added for an employee chosen in the card module, its months and days
// typed, its average and FSS sum shown as they are typed, and saved; in a
// second run it is listed, opened with what it stored, switched to the older
// payroll and saved with another percentage; in a third it is deleted.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

using qztest::ScriptWindow;

struct Build {
  int year;
  const char* menu;
  const char* stem;
};

class OrvelBrenik10 : public qztest::InstalledOrvel, public ::testing::WithParamInterface<Build> {
 protected:
  std::string Sheets() const { return Data() + std::to_string(GetParam().year) + "/" + GetParam().stem + "01.QzB"; }
  // The sheets as stored, the header record left out.
  std::vector<qztest::Fields> Stored() {
    const auto records = qztest::RawRead(qztest::ReadAll(Sheets())).records;
    std::vector<qztest::Fields> out;
    for (std::size_t i = 1; i < records.size(); ++i) out.push_back(records[i].fields);
    return out;
  }
  static std::string Of(const qztest::Fields& f, std::string_view code) {
    for (const auto& [c, v] : f)
      if (c == code) return v;
    return "<none>";
  }
  qztest::ProgramRun List(const std::string& commands, const std::string& then) {
    return Run(qztest::OrvelWindow("  menu " + std::string(GetParam().menu) + "\n") +
               ScriptWindow("...", commands + "  click BitBtnCancel\n") + then);
  }
  static std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }
};

TEST_P(OrvelBrenik10, ASheetAddedListedEditedAndDeleted) {
  const int year = GetParam().year;
  const std::string y = std::to_string(year), before = std::to_string(year - 1);
  Begun(year);
  qztest::MakeCardOf7(Data(), year, 1);

  const std::string card = "  click ButtonFIO\n  print EditTn\n  print EditFio\n  set EditSt 15.01." + y +
                           "\n  set EditFn 24.01." + y +
                           "\n  set EditPr 60\n  set Edit1 30000\n  set EditT1 30\n  set EditD_Fss 10\n"
                           "  print ButtonK1\n  print ButtonK12\n  print Label20\n  print EditSped\n"
                           "  print EditSym_Fss\n  print EditItN\n  click BitBtnOK\n";
  auto r = List("  click BitBtnAdd\n", ScriptWindow("FormMainJob", card) + qztest::ScriptRowChosen(0));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, "7\n" + U("ИВАНОВ И.И."_cp) + "\n12." + before + "\n01." + before +
                       "\n30000.00\n1000.00\n6000.00\n6000.00\n")
      << r.out;
  std::vector<qztest::Fields> sheets = Stored();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(Of(sheets[0], "КОД"_cp), "7");
  EXPECT_EQ(Of(sheets[0], "ТНМ"_cp), "7");
  EXPECT_EQ(Of(sheets[0], "ЗРПЛ"_cp), "1");
  EXPECT_EQ(Of(sheets[0], "ДЕС"_cp), "2");
  EXPECT_EQ(Of(sheets[0], "ДНФ"_cp), "10");
  EXPECT_EQ(Of(sheets[0], "СМФ"_cp), "6000.00");

  // listed, opened as stored, switched to the older payroll at 80 %
  r = List("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n",
           ScriptWindow("FormMainJob", "  print EditFio\n  print EditSym_Fss\n  print Label22\n  print ButtonK1\n"
                                       "  check RadioButton1 1\n  set EditPr 80\n  print EditSym_Fss\n"
                                       "  click BitBtnOK\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, U("ИВАНОВ И.И."_cp) + "\n6000.00\n30.00\n12." + before + "\n8000.00\n") << r.out;
  sheets = Stored();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(Of(sheets[0], "ЗРПЛ"_cp), "0");
  EXPECT_EQ(Of(sheets[0], "РРП"_cp), "80");
  EXPECT_EQ(Of(sheets[0], "СМФ"_cp), "8000.00");

  // deleted on the list
  r = List("  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n",
           ScriptWindow("Внимание"_cp, "  click \"" + U("Да"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(Stored().empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, OrvelBrenik10,
                         ::testing::Values(Build{2010, "NBlOsn", "Brenik"}, Build{2012, "NBlAlt", "HsAl"}),
                         [](const ::testing::TestParamInfo<Build>& p) { return std::to_string(p.param.year); });

}  // namespace
