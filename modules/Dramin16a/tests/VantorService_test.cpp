// The frame of the card-file window's service commands, on the card list of
// a test form: the log lines around the dialog, the window disabled and the
// refresh held while it runs, and afterwards, also after an error, all of it
// undone and the list read again when the command writes cards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "library/base/QzLog.h"
#include "modules/Dramin16a/VantorModel.h"
#include "modules/Dramin16a/tests/card_file.h"

namespace {

using ::testing::ElementsAre;

class ServiceFrame : public qztest::CardFile {
 protected:
  TVantorView& Made() {
    qztest::MakePersonnel(File(), {{{S("К"_cp), "20171"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"}}});
    Open(2017);
    TVantorView& v = List(" ");
    v.TimerUnlock();
    return v;
  }
  // The host log's lines of the frame.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const std::string& l : HostTexts())
      if (l.find("Определение"_cp) != std::string::npos || l.find("Проверка"_cp) != std::string::npos ||
          l.find("dialog") != std::string::npos)
        out.push_back(l.substr(std::string("Host: ").size()));
    return out;
  }
};

TEST_F(ServiceFrame, TheDialogRunsInADisabledWindowAndAWriterReadsTheListAgain) {
  TVantorView& v = Made();
  const int row = v.ItemCodes->ItemIndexOf(0, "20171");
  for (const vantor::TServiceFrame* frame : {&vantor::kServiceFindErr, &vantor::kServiceSetStatus}) {
    v.CellSet(1, row, "1");  // a mark that only a refill takes away
    bool ran = false;
    vantor::ServiceRun(v, *frame, [&] {
      ran = true;
      EXPECT_FALSE(form_->Enabled());
      EXPECT_EQ(v.TimerLockDepth, 1);
      LogWrite(0, "dialog");
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(form_->Enabled());
    EXPECT_EQ(v.TimerLockDepth, 0);
    // the check leaves the list as it was; a writer has it read again
    EXPECT_EQ(v.CellGetByColumn(1, v.ItemCodes->ItemIndexOf(0, "20171")), frame->Writes ? " " : "1");
  }
  EXPECT_THAT(Lines(),
              ElementsAre(S("(0) Проверка картотеки..."_cp), "(0) dialog", S("(0) Проверка картотеки завершена"_cp),
                          S("(0) Определение общего \"Статуса НДФЛ\"..."_cp), "(0) dialog",
                          S("(0) Определение общего \"Статуса НДФЛ\" завершено"_cp)));
}

TEST_F(ServiceFrame, AnErrorInTheDialogLeavesTheWindowUsable) {
  TVantorView& v = Made();
  EXPECT_THROW(vantor::ServiceRun(v, vantor::kServiceSetColvi, [] { throw std::runtime_error("dialog"); }),
               std::runtime_error);
  EXPECT_TRUE(form_->Enabled());
  EXPECT_EQ(v.TimerLockDepth, 0);
  EXPECT_THAT(Lines(),
              ElementsAre(S("(0) Определение общего стажа..."_cp), S("(0) Определение общего стажа завершено"_cp)));
}

}  // namespace
