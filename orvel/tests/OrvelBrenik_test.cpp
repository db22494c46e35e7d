// The sick-leave sheets in the installed program, each run of Orvel answered
// by the script driver: "Основной" opens the month's sheets; a sheet is added
// for an employee chosen in the card module, its two years' earnings loaded
// from the contribution cards, its sums calculated, its codes chosen in the
// code book, its period written into the personnel file, printed and saved,
// which writes its lines into the month's totals under its mark; in a second
// run its delete is refused while the period is written, the period is taken
// out again and the sheet deleted with its lines. In 2019 the mark is "БС_".
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/settings/IniMUse.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::ScriptWindow;

class OrvelBrenik : public qztest::InstalledOrvel {
 protected:
  // January's card of 7 ИВАНОВ И.И., the contribution cards of the two
  // years before, the personnel card with an open length of service, the
  // machine's viewer.
  void Person(int year) {
    qztest::MakeCardOf7(Data(), year, 1);
    qztest::WriteCards(tree / "", year - 1, {{"7", "01", {{1, "100000.00"}, {2, "100000.00"}}, {}}});
    qztest::WriteCards(tree / "", year - 2, {{"7", "01", {{3, "146000.00"}}, {}}});
    {
      qztest::DraminBuild build;
      const std::string personnel = tree / ("Bestor/Data/" + std::to_string(year) + "/Main.QzB");
      fs::create_directories(fs::path(personnel).parent_path());
      qztest::MakePersonnel(personnel,
                            {qztest::Join({{{S("К"_cp), "7"}, {S("ФН"_cp), "7"}}, qztest::Service("20100201", "")})});
    }
    RecordingViewer();
  }
  // The totals lines of January under a mark's prefix.
  std::vector<qztest::Fields> Marked(int year, std::string_view prefix) {
    std::vector<qztest::Fields> out;
    const std::string path = Data() + std::to_string(year) + "/Soval01.QzB";
    for (const auto& rec : qztest::RawRead(qztest::ReadAll(path)).records)
      for (const auto& [code, value] : rec.fields)
        if (code == soval::kKved && value.rfind(prefix, 0) == 0) out.push_back(rec.fields);
    return out;
  }
  // The service rows of the personnel card, "С1-С2" each (the header
  // record left out, a blank as none).
  std::vector<std::string> Service(int year) {
    std::vector<std::string> out;
    const std::string path = tree / ("Bestor/Data/" + std::to_string(year) + "/Main.QzB");
    const auto records = qztest::RawRead(qztest::ReadAll(path)).records;
    for (std::size_t i = 1; i < records.size(); ++i) {
      std::string first;
      for (const auto& [code, value] : records[i].fields) {
        if (code == S("С1"_cp)) first = value;
        if (code == S("С2"_cp)) out.push_back(first + "-" + (value == " " ? "" : value));
      }
    }
    return out;
  }
  // The sheet added on the list: person, dates, the load, the days, the
  // sums, the codes (chosen, or typed where `typed`), the period written,
  // the print, saved.
  std::string AddScript(int year, bool typed) {
    const std::string y = std::to_string(year);
    std::string card = "  click ButtonFIO\n  set EditSt 10.01." + y + "\n  set EditFn 19.01." + y +
                       "\n  set EditPr 60\n  click ButtonCalc\n  print ButtonK1\n  print Edit1\n  print ButtonK2\n"
                       "  print Edit2\n  print EditSped\n  set EditD_Or 3\n  set EditD_Fss 7\n  click ButtonITG\n"
                       "  print EditItN\n";
    card += typed ? "  set EditC_Or 2300\n  set EditC_Fss 2310\n" : "  click Button31\n  click Button32\n";
    card += "  click ButtonBestor\n  print ButtonBestor\n  click BButtonRTF\n  click BitBtnOK\n";
    std::string script = qztest::OrvelWindow("  menu NBlOsn\n") +
                         ScriptWindow("...", "  click BitBtnAdd\n  click BitBtnCancel\n") +
                         ScriptWindow("FormMainJob", card) + qztest::ScriptRowChosen(0);
    if (!typed) script += qztest::ScriptRowChosen(0) + qztest::ScriptRowChosen(1);
    return script;
  }
};

TEST_F(OrvelBrenik, ASheetOf2013FromItsAddToItsDelete) {
  FirstRun(2013);
  Person(2013);
  auto r = Run(AddScript(2013, false));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // years, earnings (the second year's 146000 over two years' 730 days), the total accrued, the button
  EXPECT_EQ(r.out,
            "2012\n200000.00\n2011\n146000.00\n473.97\n2843.82\n" + plat::Cp1251ToUtf8("Удалить из Драмина"_cp) + "\n")
      << r.out;
  const std::vector<qztest::Fields> lines = Marked(2013, S("БЛ_"_cp));
  EXPECT_EQ(lines.size(), 2u);
  for (const qztest::Fields& f : lines)
    for (const auto& [code, value] : f)
      if (code == soval::kKod) {
        EXPECT_EQ(value, "7");
      }
  // the sickness is in the length of service now
  const std::vector<std::string> service = Service(2013);
  EXPECT_NE(service, std::vector<std::string>{"20100201-"});
  EXPECT_GT(service.size(), 1u) << ::testing::PrintToString(service);
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Brenik1301.rtf\n");

  // the delete refused while the period is written; the period taken out
  // on the card, saved without writing it again, and the sheet deleted
  r = Run(qztest::OrvelWindow("  menu NBlOsn\n") +
          ScriptWindow("...", "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n  click BitBtnEdit\n"
                              "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n  click BitBtnCancel\n") +
          ScriptWindow("Внимание!"_cp, "  print Label1\n  click \"" + plat::Cp1251ToUtf8("Отменить"_cp) + "\"\n") +
          ScriptWindow("FormMainJob", "  click ButtonBestor\n  click BitBtnOK\n") +
          ScriptWindow("Ошибка!"_cp, "  click \"" + plat::Cp1251ToUtf8("Нет!"_cp) + "\"\n") +
          ScriptWindow("Внимание"_cp, "  click \"" + plat::Cp1251ToUtf8("Да"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(plat::Cp1251ToUtf8("Период больничного записан"_cp)), std::string::npos) << r.out;
  EXPECT_TRUE(Marked(2013, S("БЛ_"_cp)).empty());
  EXPECT_EQ(Service(2013), std::vector<std::string>{"20100201-"});
  const auto sheets = qztest::RawRead(qztest::ReadAll(Data() + "2013/Brenik01.QzB")).records;
  EXPECT_EQ(sheets.size(), 1u);  // the header alone
}

TEST_F(OrvelBrenik, In2019TheMarkIsTheNewerOne) {
  FirstRun(2019);
  Person(2019);
  const auto r = Run(AddScript(2019, true));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Marked(2019, S("БС_"_cp)).size(), 2u);
  EXPECT_TRUE(Marked(2019, S("БЛ_"_cp)).empty());
}

}  // namespace
