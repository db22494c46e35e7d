// The loans in the installed program, each run of Orvel answered by the
// script driver: "Материальная выгода по займу" opens the loan list; its
// "Параметры" are set with the four codes chosen in the code book; a loan is
// added for an employee chosen in the card module with a repayment of the
// month; saving it once writes its lines into the month's totals under the
// loan's mark; the register of the month goes to the machine's viewer as its
// one argument.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/settings/IniMUse.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::ScriptWindow;

class OrvelFenwo : public qztest::InstalledOrvel {};

TEST_F(OrvelFenwo, ALoanWithARepaymentOfTheMonth) {
  FirstRun(2015);
  const std::string cards = qztest::CardFile(Data(), 2015, 1);
  fs::remove(cards);
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(cards, karsen::TCardFields::Older, qztest::Cards2015());
  }
  RecordingViewer();
  const auto r = Run(
      qztest::OrvelWindow("  menu N32\n") +
      ScriptWindow("Карточки"_cp, "  click BitBtnParam\n  click BitBtnAdd\n  click BitBtnRtf\n"
                                  "  click BitBtnCancel\n") +
      ScriptWindow("FormMVIni", "  click Button1\n  click Button2\n  click Button3\n  click Button4\n"
                                "  set EditSPF 12\n  set EditNal 35\n  click BitBtnOK\n") +
      qztest::ScriptRowChosen(0) + qztest::ScriptRowChosen(0) + qztest::ScriptRowChosen(0) +
      qztest::ScriptRowChosen(0) +
      ScriptWindow("FormMainCard", "  click ButtonFIO\n  set EditDPZ 15.12.2014\n  set EditSZ 120000.00\n"
                                   "  set EditPz 1\n  click PanelNDFLQzMasterBitBtnAdd\n  print EditNom\n"
                                   "  click BitBtnOK\n") +
      qztest::ScriptRowChosen(0) +
      ScriptWindow("FormMCNDFL", "  select ComboBoxTip #0\n  set EditOt 10000.00\n  set EditDat 15.01.2015\n"
                                 "  print EditDn\n  print EditMV\n  print EditNL\n  click BitBtnOK\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // the window is answered by its caption; the dialog's days, benefit and tax, the card's number
  EXPECT_EQ(r.out, "31\n713.42\n250\n3\n");

  // the loan's four lines of January under its mark, written once
  std::vector<qztest::Fields> marked;
  for (const auto& rec : qztest::RawRead(qztest::ReadAll(Data() + "2015/Soval01.QzB")).records)
    for (const auto& [code, value] : rec.fields)
      if (code == soval::kKved && value.rfind("МВ_"_cp, 0) == 0) marked.push_back(rec.fields);
  EXPECT_EQ(marked.size(), 4u);
  // the register of January with the machine's viewer
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Fenwo1501.rtf\n");
}

}  // namespace
