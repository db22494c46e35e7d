// The totals command of the installed program in working year 2015, each run
// of Orvel answered by the script driver: "Итоговый файл" binds the older
// totals build with the menu's own set-up and opens its window over the
// month's lines, whose line card the user may open in that year.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/tests/qzbase_files.h"
#include "modules/common/totals/Totals.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::ScriptWindow;

class OrvelTotals : public qztest::InstalledOrvel {
 protected:
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(tree / "WinOrvel/Log")) all += qztest::ReadAll(e.path().string());
    return all;
  }
};

TEST_F(OrvelTotals, TheTotalsFileOf2015OpensTheOlderBuildsWindow) {
  FirstRun(2015);
  {
    soval::TMainUse use;
    use.SetFileName(Data() + "2015/Soval01.QzB");
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    soval::TTotalsLine l;
    l.Kod = "1";
    l.Tnm = "77";
    l.Nach = "101";
    l.Sum = "1234.50";
    ASSERT_TRUE(soval::TotalsLineAppend(use, l));
  }
  const auto r = Run(qztest::OrvelWindow("  menu N23\n") +
                     ScriptWindow("FormMain", "  select PanelMainQzColLiListBox #0\n"
                                              "  click BitBtnEdit\n"
                                              "  click BitBtnCancel\n") +
                     ScriptWindow("FormMainCard", "  print EditTN\n  print EditSym\n  click BitBtnCancel\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, "77\n1234.50\n");
  const std::string log = Log();
  EXPECT_NE(log.find("Soval08a: "), std::string::npos);
  EXPECT_EQ(log.find("Soval16a: "), std::string::npos);
  EXPECT_NE(log.find(S("Команда \"Итоговый файл\" завершена"_cp)), std::string::npos);
}

}  // namespace
