// The 2018 build's print commands in process, without its start-up, over a
// card base of three persons: "Стоп" pressed while the persons are walked,
// the summary items that run the whole organisation's documents, the heads'
// texts taken from the two bars, and a card that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral/tests/print_window.h"
#include "modules/Tiral18a/Tiral18a.h"
#include "modules/common/QzRtfFrame.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

class PrintRuns18 : public tiraltest::PrintWindowFixture<TTiral18a> {
 protected:
  PrintRuns18() : PrintWindowFixture(tiral::Main2018Rules(), "2018", "1021000", "815000") {}
  // The window over cards paying these January amounts, both bars on the
  // whole organisation's full base.
  void Window(const std::vector<std::string>& pay) {
    PrintWindowFixture::Window(pay);
    form_->Records.Year.RateAccident = "0.2";
    form_->EditBud->SetText("---=== ПОЛНАЯ БАЗА ===---"_cp);
    form_->EditOtdel->SetText("---=== ВСЯ ОРГАНИЗАЦИЯ ===---"_cp);
  }
};

TEST_F(PrintRuns18, StopDuringTheStatementStillWritesTheTotal) { ExpectStoppedStatement(); }

TEST_F(PrintRuns18, AStoppedSummaryCardWritesNothing) { ExpectStoppedSummary(); }

// Without sub-items the two summary items are the commands themselves.
TEST_F(PrintRuns18, TheSummaryItemsRunTheOrganisationsDocuments) {
  Window({"1000.00"});
  EXPECT_EQ(form_->N1, nullptr);
  EXPECT_EQ(form_->N4, nullptr);
  struct {
    plat::ui::MenuItem* item;
    const char* file;
  } cases[] = {{form_->MenuPrintSv, "Ulmar.rtf"}, {form_->MenuPrintPelvano, "Ulmar_Qz.rtf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove(tools_ / "seen.txt");
    c.item->Click();
    EXPECT_EQ(qztest::Seen(tools_), Rtf(c.file) + "\n");
  }
}

// The heads take the bars' texts as they stand: the statement's department
// line untrimmed, every other text trimmed.
TEST_F(PrintRuns18, TheHeadsTakeTheBarsTexts) {
  Window({"1000.00"});
  form_->EditOtdel->SetText(S(" -ОТДЕЛ-\"Цех\" "_cp));
  form_->EditBud->SetText(S(" -БЮДЖЕТ-\"Школа\" "_cp));
  form_->N4Click();
  std::string doc = Read("Ulmar_Qz.rtf");
  EXPECT_NE(doc.find(S("{\\b  -ОТДЕЛ-\"Цех\" }"_cp)), std::string::npos);
  EXPECT_NE(doc.find(S("{\\b -БЮДЖЕТ-\"Школа\"}"_cp)), std::string::npos);
  form_->N5Click();
  doc = Read("TrFss.rtf");
  EXPECT_NE(doc.find(S("{\\b\\ul -ОТДЕЛ-\"Цех\"   -БЮДЖЕТ-\"Школа\"}"_cp)), std::string::npos);
  form_->N1Click();
  doc = Read("Ulmar.rtf");
  EXPECT_NE(doc.find(S("{\\b -ОТДЕЛ-\"Цех\"}"_cp)), std::string::npos);
  EXPECT_EQ(doc.find(RtfHex("Отдел "_cp)), std::string::npos);
}

// A card holding an amount the suite's money cannot hold writes no document
// that reads it: told with the file, the card and the field, nothing shown;
// the other person's card prints.
TEST_F(PrintRuns18, AnAbsurdAmountWritesNoDocumentThatReadsIt) {
  Window({"1000.00", "1e309"});
  struct {
    const char* file;
    std::function<void()> run;
  } cases[] = {
      {"KartL.rtf",
       [&] {
         form_->View->IndexSelectMax(1);
         form_->MenuPrintMenClick();
       }},
      {"Ulmar.rtf", [&] { form_->MenuPrintSv->Click(); }},
      {"Ulmar_Qz.rtf", [&] { form_->MenuPrintPelvano->Click(); }},
      {"TrFss.rtf", [&] { form_->N5Click(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove(Rtf(c.file));
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    c.run();
    EXPECT_TRUE(messages.Done());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_NE(messages.shown[0].text.find(S("\rНедопустимая сумма в файле\r\""_cp)), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find(S("\rЗапись: К=\"2\"\rПоле: \"ИТ01\""_cp)), std::string::npos);
    EXPECT_FALSE(fs::exists(Rtf(c.file)));
    EXPECT_TRUE(qztest::NothingSeen(tools_));
  }
  form_->View->IndexSelectMax(0);
  form_->MenuPrintMenClick();
  EXPECT_EQ(qztest::Seen(tools_), Rtf("KartL.rtf") + "\n");
  EXPECT_NE(Read("KartL.rtf").find("1000.00"), std::string::npos);
}

// A card that cannot be read: the person card still prints its block and
// "0.00" in every cell.
TEST_F(PrintRuns18, AnUnreadableCardPrintsZeros) {
  Window({"1000.00"});
  form_->View->IndexSelectMax(0);
  fs::remove(file_);
  form_->MenuPrintMenClick();
  ASSERT_EQ(qztest::Seen(tools_), Rtf("KartL.rtf") + "\n");
  const std::string doc = Read("KartL.rtf");
  EXPECT_NE(doc.find(RtfHex("Плательщик "_cp)), std::string::npos);
  EXPECT_EQ(doc.find("1000.00"), std::string::npos);
  EXPECT_GE(Count(doc, "0.00"), 32u * 12u);
}

}  // namespace
