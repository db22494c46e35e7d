// The main window's print commands in process, without its start-up, over
// a card base of three persons and 2017's rates: the window frozen during
// a run and restored however it ends, "Стоп" pressed while the persons are
// walked, a document that cannot be made, the viewer and the desktop's
// opener (both recording programs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzFile.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/tests/print_window.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

class PrintCommands : public tiraltest::PrintWindowFixture<TTiral17a> {
 protected:
  PrintCommands() : PrintWindowFixture(tiral::Main2017Rules(), "2017", "876000", "755000") {}
};

TEST_F(PrintCommands, TheStatementOfTheOrganisation) {
  Window({"1000.00", "2000.00", "4000.00"});
  bool frozen = false;
  ui_->OnPump = [&] {
    frozen = !form_->PanelMain->Enabled() && form_->ButtonStop->Visible() && !form_->MainMenuPrint->Enabled();
  };
  form_->N4Click();
  EXPECT_TRUE(frozen);
  ExpectRestored();
  EXPECT_EQ(qztest::Seen(tools_), Rtf("Ulmar_Qz.rtf") + "\n");
  const std::string doc = Read("Ulmar_Qz.rtf");
  for (const char* amount : {"1000.00", "2000.00", "4000.00", "7000.00", "1540.00"})
    EXPECT_NE(doc.find(amount), std::string::npos) << amount;
  EXPECT_EQ(Count(doc, S("ИТОГО"_cp)), 1u);
}

TEST_F(PrintCommands, StopDuringTheStatementStillWritesTheTotal) { ExpectStoppedStatement(); }

TEST_F(PrintCommands, AStoppedSummaryCardWritesNothing) { ExpectStoppedSummary(); }

TEST_F(PrintCommands, TheSummaryCardAddsEveryPerson) {
  Window({"1000.00", "2000.00", "4000.00"});
  form_->N1Click();
  ExpectRestored();
  EXPECT_EQ(qztest::Seen(tools_), Rtf("Ulmar.rtf") + "\n");
  const std::string doc = Read("Ulmar.rtf");
  EXPECT_NE(doc.find("7000.00"), std::string::npos);
  EXPECT_NE(doc.find("1540.00"), std::string::npos);  // 22 % of the sum
}

// Another program holding the file: the creation message, nothing shown,
// the window back as it was.
TEST_F(PrintCommands, AFileHeldElsewhere) {
  Window({"1000.00"});
  struct {
    const char* file;
    void (tiral::TFormMain::*command)();
  } cases[] = {{"Ulmar_Qz.rtf", &tiral::TFormMain::N4Click},
               {"Ulmar.rtf", &tiral::TFormMain::N1Click},
               {"TrFss.rtf", &tiral::TFormMain::N5Click},
               {"KartL.rtf", &tiral::TFormMain::MenuPrintMenClick}};
  form_->View->IndexSelectMax(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TQzFile held;
    held.Assign(Rtf(c.file));
    held.CreateNew();
    held.OpenReadWrite();
    ASSERT_TRUE(held.IsOpen);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    (form_.get()->*c.command)();
    held.Close();
    ExpectRestored();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(messages.shown[0].text, S("\rОшибка создания файла:\r"_cp) + Rtf(c.file) + "\r");
    EXPECT_TRUE(qztest::NothingSeen(tools_));
  }
}

// A double quote in the print folder: the viewer gets the name whole.
TEST_F(PrintCommands, TheViewerGetsTheNameWhole) {
  clone_->PathRtf = dir_ / "Rt\"f 1/";
  fs::create_directories(clone_->PathRtf);
  Window({"1000.00"});
  form_->N5Click();
  EXPECT_EQ(qztest::Seen(tools_), clone_->PathRtf + "TrFss.rtf\n");
  EXPECT_TRUE(fs::exists(clone_->PathRtf + "TrFss.rtf"));
}

// No viewer set: the desktop's opener.
TEST_F(PrintCommands, WithoutAViewerTheDesktopsOpener) {
  Window({"1000.00"});
  form_->Records.Local.Viewer.clear();
  qztest::TempDir opener;
  qztest::Recorder(opener, "xdg-open");
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  form_->N1Click();
  const std::string seen = qztest::Seen(opener);
  setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(seen, Rtf("Ulmar.rtf") + "\n");
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

TEST_F(PrintCommands, APersonCardNeedsASelectedRow) {
  Window({});
  ASSERT_EQ(form_->View->ListBox->Count(), 0);
  form_->MenuPrintMenClick();
  EXPECT_FALSE(fs::exists(Rtf("KartL.rtf")));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
  ExpectRestored();
}

TEST_F(PrintCommands, TheAccidentTableOfTheQuarter) {
  Window({"1000.00", "", "4000.00"});
  form_->Records.Year.RateAccident = "0.2";
  // April: the second person pays nothing up to it
  form_->ComboBox1->SetItemIndex(3);
  form_->Records.Year.Month = 3;
  form_->N5Click();
  ASSERT_EQ(qztest::Seen(tools_), Rtf("TrFss.rtf") + "\n");
  const std::string doc = Read("TrFss.rtf");
  EXPECT_NE(doc.find(S("Апрель"_cp)), std::string::npos);
  EXPECT_EQ(doc.find(S("Май"_cp)), std::string::npos);
  EXPECT_NE(doc.find("5000.00"), std::string::npos);  // the total from January
  EXPECT_EQ(Count(doc, S("ИТОГО"_cp)), 1u);
}

}  // namespace
