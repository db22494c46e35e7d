// A month the real payroll wrote (orvel/tests/month_run.h: January and
// February 2019 calculated by the installed program) imported into the
// contribution cards by the installed Tiral10 with its real 2017 build: the
// year's tariff code chosen from the installed code book in the year
// dialog, then each month imported through the main window's command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/scripted_run.h"
#include "modules/common/formats/SocProfRecord.h"
#include "orvel/tests/month_run.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using orvelmonth::U;

class Month : public orvelmonth::OrvelMonthTree {
 protected:
  qztest::ScriptedRun Tiral(const std::string& script) {
    return qztest::RunScripted(tiral, script, tree / "Tiral10/Tiral10", {"/2L:10"});
  }
  std::string Log() const {
    std::string all;
    if (!fs::exists(tree / "Tiral10/Log")) return all;
    for (const auto& e : fs::directory_iterator(tree / "Tiral10/Log"))
      all += tree.Read("Tiral10/Log/" + e.path().filename().string());
    return U(all);
  }
  // Each card of a base as "person/tariff January,February;" (empty cells "-").
  std::string Cards(const std::string& file) const {
    TQzBase b;
    b.Assign(plat::Utf8ToCp1251(tree / ("Tiral10/Data/2019/" + file)));
    if (!b.BaseOpen()) return "none";
    std::string out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead())
        out += b.FieldGet(tiral::kCardPerson, "") + "/" + b.FieldGet(tiral::kCardTariff, "") + " " +
               b.FieldGet(tiral::AmountCode(1), "-") + "," + b.FieldGet(tiral::AmountCode(2), "-") + ";";
    b.BaseClose();
    return out;
  }
  // The year 2019 opened in the program's window; `main` runs in the build's
  // main window, `after` answers the windows it opens.
  static std::string Year2019(const std::string& main, const std::string& after) {
    return "window FormLord\n  set EditYear 2019\n  click BitBtnOpen\nend\n"
           "window FormQzMsg\n  click \"" +
           U("Продолжить"_cp) +
           "\"\nend\n"
           "window FormMain\n" +
           main + "  key . Esc\nend\n" + after;
  }
  static std::string Import(int monthIndex) {
    return "  select ComboBox1 #" + std::to_string(monthIndex) + "\n  menu \"" + U("Функции/Импорт"_cp) + "\"\n";
  }
  static std::string Done() { return "window FormQzMsg\n  print Label1\n  click OK\nend\n"; }

  qztest::TempDir tiral;
};

TEST_F(Month, JanuaryAndFebruaryOfTheRealPayrollInTheCards) {
  ASSERT_NO_FATAL_FAILURE(JanuaryAndFebruary([](const std::string&) {}));
  // the year's parameters: the main tariff "01" picked from the installed book
  auto r = Tiral(Year2019("  menu \"" + U("Настройка/Параметры..."_cp) + "\"\n",
                          "window FormInitJob\n  click ButtonIniY\n  click BitBtnOK\nend\n"
                          "window FormIniYJob2012\n  click Button2\n  expect EditKod 01\n  click BitBtnOK\nend\n"
                          "window FormMain\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n"
                          // no viewer in the installed settings
                          "window FormQzMsg\n  click \"" +
                              U("Продолжить"_cp) + "\"\nend\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out << Log();

  r = Tiral(Year2019(Import(0) + Import(1), Done() + Done()));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out << Log();
  EXPECT_EQ(r.out, U("\rПроцесс загрузки данных завершен.\r\n\rПроцесс загрузки данных завершен.\r\n"_cp));
  const std::string full = Cards("SocProf.QzB");
  EXPECT_EQ(full, "20190/01 60000.00,60000.00;20191/01 20000.00,20000.00;") << Log();
  // February by budget: the salaries in the first, the bonus in the second
  EXPECT_EQ(Cards("SocProf1.QzB"), "20190/01 -,30000.00;20191/01 -,20000.00;");
  EXPECT_EQ(Cards("SocProf2.QzB"), "20190/01 -,30000.00;");
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr(U("Команда \"Импорт\" завершена"_cp)));
  EXPECT_THAT(log, HasSubstr("   +30000.00=30000.00"));
  EXPECT_THAT(log, HasSubstr(U("\"01\" Бюджет(2)"_cp)));
  EXPECT_THAT(log, HasSubstr("   30000.00+30000.00=60000.00"));

  // January again: the same amounts, nothing doubled
  r = Tiral(Year2019(Import(0), Done()));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Cards("SocProf.QzB"), full);
}

}  // namespace
