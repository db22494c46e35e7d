// The work orders in the installed program, each run of Orvel answered by
// the script driver: "Наряды" opens the order list; an order is added with
// its accrual chosen in the code book, two workers found by their tab
// numbers in the card module and two operations of a model of the
// piece-work catalogue; saving it writes each worker's share into the
// month's totals under the order's mark; the order opened again prints its
// sheet, which goes to the machine's viewer as its one argument.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::ScriptWindow;

std::string Quoted(std::string_view cp1251) { return "\"" + plat::Cp1251ToUtf8(cp1251) + "\""; }

class OrvelQuorin : public qztest::InstalledOrvel {};

TEST_F(OrvelQuorin, AnOrderOfTwoWorkersAndTwoOperations) {
  FirstRun(2015);
  const std::string cards = qztest::CardFile(Data(), 2015, 1);
  fs::remove(cards);
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(cards, karsen::TCardFields::Older, qztest::Cards2015());  // tab numbers 3 and 4
  }
  // model 12 with its operations 05 (7.50) and 07 (10)
  const auto P = [](std::string_view code, std::string_view value) { return qztest::P(code, value); };
  qztest::MakeRecordFile(
      Data() + "2015/1MdOp01.QzB",
      {{P("К"_cp, S("Код"_cp)), P("КМД"_cp, S("код модели"_cp)), P("МНЗ"_cp, S("Название модели"_cp))},
       {P("К"_cp, "1"), P("КМД"_cp, "12"), P("МНЗ"_cp, S("Куртка"_cp)), P("ОПК"_cp, "05"), P("ОПНЗ"_cp, S("Пошив"_cp)),
        P("ОПРЦ"_cp, "7.50"), P("ОПНВ"_cp, " "), P("ОПК"_cp, "07"), P("ОПНЗ"_cp, S("Крой"_cp)), P("ОПРЦ"_cp, "10"),
        P("ОПНВ"_cp, "0.5")}});
  RecordingViewer();
  const auto worker = [](const std::string& tab, const std::string& time) {
    return ScriptWindow("FormMCNDFL", "  type EditTn " + tab + "\n  type EditTim " + time +
                                          "\n  print EditSym\n"
                                          "  click BitBtnOK\n");
  };
  const auto operation = [](const std::string& code, const std::string& quantity) {
    return ScriptWindow("FormMCDop", "  type EditKod 12\n  type EditOpr " + code + "\n  type EditKol " + quantity +
                                         "\n  print EditSym\n  click BitBtnOK\n");
  };
  const auto r = Run(
      qztest::OrvelWindow("  menu NNaryd\n") +
      ScriptWindow("Наряды"_cp, "  click BitBtnAdd\n  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n"
                                "  click BitBtnCancel\n") +
      ScriptWindow("FormMainCard", "  set EditNom 5\n  set EditName " + Quoted("Сборка"_cp) +
                                       "\n  click ButtonNch\n  click PanelNDFLQzMasterBitBtnAdd\n"
                                       "  click PanelNDFLQzMasterBitBtnAdd\n  select PageControl1 " +
                                       Quoted("Список операций,выполненной работы по этому наряду"_cp) +
                                       "\n  click PanelDopQzMasterBitBtnAdd\n  click PanelDopQzMasterBitBtnAdd\n"
                                       "  print EditRate\n  click BitBtnOK\n") +
      qztest::ScriptRowChosen(0) + worker("3", "6") + worker("4", "4") + operation("05", "80") + operation("07", "40") +
      ScriptWindow("FormMainCard", "  print EditNom\n  click BitBtnRtf\n  click BitBtnCancel\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // the shares while the rate was still that of the rows before; the sums; the rate; the number again
  EXPECT_EQ(r.out, "0.00\n0.00\n600.00\n400.00\n100.0000\n5\n");

  // both workers' lines of January under the order's mark, with the shares of the final rate
  std::vector<std::string> shares;
  for (const auto& rec : qztest::RawRead(qztest::ReadAll(Data() + "2015/Soval01.QzB")).records) {
    std::string mark, kod, sum;
    for (const auto& [code, value] : rec.fields) {
      if (code == soval::kKved) mark = value;
      if (code == soval::kKod) kod = value;
      if (code == soval::kSum) sum = value;
    }
    if (mark.rfind("Д1Н_"_cp, 0) == 0) shares.push_back(kod + "=" + sum);
  }
  std::sort(shares.begin(), shares.end());
  EXPECT_EQ(shares, (std::vector<std::string>{"20150=600.00", "20151=400.00"}));
  // the order sheet of the order opened again, with the machine's viewer
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Quorinyd_5.rtf\n");
  EXPECT_NE(qztest::ReadAll(Data() + "Quorinyd_5.rtf").find(S("НАРЯДЫ"_cp)), std::string::npos);
}

}  // namespace
