// The prints through Gorva218a.so as the summary-reports host loads it,
// with the real reference modules over the installed books: the main
// window's "Пе&чать" writes every listed certificate once into "NDFL2.rtf",
// the register's two menu items "Reestr.rtf", and the card's "Пе&чать",
// after its checks pass, its own certificate; each shown by the desktop's
// opener found on PATH.
#include <gmock/gmock.h>

#include <cstdlib>

#include "library/base/QzFile.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/Gorva218a/tests/gorva_files.h"

namespace gorva_test {
namespace {

using ::testing::HasSubstr;

class PrintTree : public WorkTree {};

TEST_F(PrintTree, TheMainWindowsPrintsOpenTheirDocuments) {
  qztest::TempDir opener;
  qztest::Recorder(opener, "xdg-open");
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  std::vector<std::string> seen, documents;
  const auto shown = [&] {
    seen.push_back(qztest::Seen(opener));
    fs::remove(opener / "seen.txt");
  };
  TReportDll& r = Load(1);
  ui_->Answer("FormI050Job", [&](plat::ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnOK\n"); });
  ui_->Answer("FormP050", [&](plat::ui::Form& f) {
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnPrint"));
    shown();
    documents.push_back(qztest::ReadAll(Job() + "NDFL2.rtf"));
    for (const char* item : {"MenuRtfReestr", "MenuRtfOld"}) {
      static_cast<plat::ui::MenuItem*>(f.FindComponent(item))->Click();
      shown();
      documents.push_back(qztest::ReadAll(Job() + "Reestr.rtf"));
    }
    // the card's own print, of the certificate the row holds
    qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #2\n");
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnEdit"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  // the checks' results would show what the card lacks
  ui_->Answer(
      "FormQzInfo",
      [&](plat::ui::Form& f) {
        ADD_FAILURE() << plat::Cp1251ToUtf8(plat::ui::FindControl(f, "MemoMain")->Text());
        plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
      },
      -1);
  ui_->Answer("FormP050Job", [&](plat::ui::Form& f) {
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnPrint"));
    shown();
    documents.push_back(qztest::ReadAll(Job() + "NDFL2.rtf"));
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  TReportTexts texts = kTexts;
  EXPECT_TRUE(r.Execute("rep", texts));
  setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{Job() + "NDFL2.rtf\n", Job() + "Reestr.rtf\n", Job() + "Reestr.rtf\n",
                                            Job() + "NDFL2.rtf\n"}));
  ASSERT_EQ(documents.size(), 4u);
  // the certificate of two rows printed once, its two sections two pages
  EXPECT_EQ(Count(documents[0], S("Фамилия"_cp)), 2u);
  EXPECT_EQ(Count(documents[0], S("ИВАНОВ"_cp) + "\\cell"), 1u);
  EXPECT_EQ(Count(documents[0], S("Страница "_cp) + "2"), 1u);
  // the register lists each once; the check list each section
  EXPECT_EQ(Count(documents[1], S("ИВАНОВ ИВАН"_cp)), 1u);
  EXPECT_THAT(documents[1], HasSubstr("2-" + S("НДФЛ): "_cp) + "{\\b 2}"));
  EXPECT_EQ(Count(documents[2], S("ИВАНОВ ИВАН"_cp)), 2u);
  EXPECT_THAT(documents[2], HasSubstr("600.00"));
  // the card's: its one certificate
  EXPECT_EQ(Count(documents[3], S("Фамилия"_cp)), 1u);
  EXPECT_THAT(documents[3], HasSubstr(S("АНТОНОВ"_cp)));
}

}  // namespace
}  // namespace gorva_test
