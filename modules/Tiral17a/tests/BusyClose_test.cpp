// The main window of the 2016, 2017 and 2018 builds closed while the
// personnel module fills the card list's data set of a new month and lets
// the window's messages through inside that call: the window waits for the
// call to return, then closes and releases its sisters. The real builds and
// the six real sister modules under the module test host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/Tiral/tests/sister_tree.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

struct Build {
  const char* name;
  const char* dll;
  const char* year;
  bool notice;  // the 2016 build's notice at the first activation
};

TEST(BusyClose, TheWindowClosedInsideTheMonthsFillClosesAfterIt) {
  const Build builds[] = {{"Tiral16a", QZ_TIRAL16A_DLL, "2016", true},
                          {"Tiral17a", QZ_MODULE_DLL, "2017", false},
                          {"Tiral18a", QZ_TIRAL18A_DLL, "2018", false}};
  for (const Build& b : builds) {
    SCOPED_TRACE(b.name);
    qztest::TempDir tree, scripts;
    qztest::SisterTree(tree);
    {
      qztest::DraminBuild build;
      std::vector<qztest::Fields> persons;
      for (int k = 100; k < 140; ++k)
        persons.push_back({{S("К"_cp), std::to_string(k)},
                           {S("П"_cp), " "},
                           {S("ФН"_cp), std::to_string(k - 99)},
                           {S("ФФ"_cp), S("Фамилия"_cp)},
                           {S("ФГ"_cp), "643"}});
      qztest::MakePersonnel(plat::Utf8ToCp1251(tree / ("B/Bestor/Data/" + std::string(b.year) + "/Main.QzB")), persons);
    }
    {
      tiral::TMainUse use;
      qztest::MakeByUse(use, plat::Utf8ToCp1251(tree / ("B/Tiral10/Data/" + std::string(b.year) + "/SocProf.QzB")),
                        {{{S(tiral::kCardKey), "1"}, {S(tiral::kCardPerson), "100"}, {S(tiral::kCardTariff), "01"}}});
    }
    // February chosen; the close comes at the first messages let through
    // after that: inside the personnel module's walk of its file
    const std::string notice = b.notice ? "window FormQzInfo\n  click \"" + U("Продолжить"_cp) + "\"\nend\n"
                                        : std::string();
    const auto r = qztest::TiralWindowRun(tree, scripts, b.dll, b.year,
                                          "window FormMain\n  select ComboBox1 \"" + U("Февраль"_cp) + "\"\nend\n" +
                                              notice + "window FormMain busy\n  close\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("Execute 1"), std::string::npos) << r.out;
    const std::string log = qztest::TiralLog(tree);
    EXPECT_NE(log.find(U("Месяц=2"_cp)), std::string::npos) << log;
  }
}

}  // namespace
