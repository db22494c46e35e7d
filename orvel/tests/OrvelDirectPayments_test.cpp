// The sick-leave sheets of the newer frame in the installed program, each
// run answered by the script driver: in March 2017 "Прямые выплаты ФСС"
// opens the month's sheets; a sheet is added on its card for an employee
// chosen in the card module, its earnings loaded and its sums calculated,
// its tax-report dates typed, its calculation sheet handed to the viewer
// by "Доку&мент", and saved, which writes the employer's line
// into the month's totals under the sheet's mark; in a second run the sheet
// is deleted with its line.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

// The 2016 build's list of sheets, by its caption.
constexpr std::string_view kSheets = "Больничные (Версия 2018.07.02)"_cp;

namespace fs = std::filesystem;
using qztest::ScriptWindow;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

class OrvelDirectPayments : public qztest::InstalledOrvel {
 protected:
  // The working month set to March.
  void March() {
    TDatabaseIni ini;
    ini.SetFileName(Data() + "Init.QzB");
    ASSERT_TRUE(ini.Load());
    ini.SetText(kIniMonth, "03");
    ASSERT_TRUE(ini.Save());
  }
  // March's card of 7 ИВАНОВ И.И. with the accounts of accrual 200, and
  // the contribution cards of the two years before.
  void Person() {
    const std::string cards = qztest::CardFile(Data(), 2017, 3);
    fs::remove(cards);
    {
      qztest::KarsenBuild build;
      qztest::MakeCards(cards, karsen::TCardFields::Newer,
                        {qztest::Join({{{S(karsen::kKey), "7"},
                                        {S(karsen::kTabNumber), "7"},
                                        {S(karsen::kName), S("ИВАНОВ И.И."_cp)},
                                        {S(karsen::kOtdel), "1"}},
                                       qztest::Rows(karsen::kAccounts, {{"200", "x", "20", "70"}})})});
    }
    // the month's totals file, as the month's calculation leaves it
    soval::TMainUse totals;
    totals.SetFileName(Data() + "2017/Soval03.QzB");
    ASSERT_TRUE(totals.BasePrepare(true, true, true));
    qztest::WriteCards(tree / "", 2016, {{"7", "01", {{1, "100000.00"}, {2, "100000.00"}}, {}}});
    qztest::WriteCards(tree / "", 2015, {{"7", "01", {{3, "146000.00"}}, {}}});
  }
  // The lines of March's totals under a mark's prefix.
  std::vector<qztest::Fields> Marked(std::string_view prefix) {
    std::vector<qztest::Fields> out;
    const std::string path = Data() + "2017/Soval03.QzB";
    if (!fs::exists(path)) return out;
    for (const auto& rec : qztest::RawRead(qztest::ReadAll(path)).records)
      for (const auto& [code, value] : rec.fields)
        if (code == soval::kKved && value.rfind(prefix, 0) == 0) out.push_back(rec.fields);
    return out;
  }
  static std::string Of(const qztest::Fields& f, std::string_view code) {
    for (const auto& [c, v] : f)
      if (c == code) return v;
    return "<none>";
  }
};

TEST_F(OrvelDirectPayments, ASheetOfMarch2017FromItsAddToItsDelete) {
  FirstRun(2017);
  March();
  Person();
  RecordingViewer();
  const std::string card =
      "  click ButtonFIO\n  print EditTn\n  select ComboBox1 #0\n  set EditSt 01.03.2017\n  set EditFn 10.03.2017\n"
      "  set EditPr 60\n  click ButtonCalc\n  print ButtonK1\n  print Edit1\n  print ButtonK2\n  print Edit2\n"
      "  print EditSped\n  set EditC_Or 200\n  set EditNch_Or x\n  set EditD_Or 3\n  set EditD_Fss 7\n"
      "  click ButtonITG\n  print EditSym_Or\n  select PageControl1 #4\n  set EditDtV 10.03.2017\n"
      "  set EditDtNal 15.03.2017\n  click BButtonRTF\n  click BitBtnOK\n";
  auto r = Run(qztest::OrvelWindow("  print LabelDate\n  menu NBlAlt\n") +
               ScriptWindow(kSheets, "  click BitBtnAdd\n  click BitBtnCancel\n") + ScriptWindow("FormMainJob", card) +
               qztest::ScriptRowChosen(0) + ScriptWindow("Вопрос"_cp, "  click \"" + U("Первичный"_cp) + "\"\n") +
               ScriptWindow("Ошибка!"_cp, "  click \"" + U("Оставить так"_cp) + "\"\n") +
               ScriptWindow("Ошибка!"_cp, "  click \"" + U("Оставить так"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(qztest::Seen(scripts), Data() + "Brenik1703.rtf\n");
  EXPECT_EQ(r.out, U("Март 2017"_cp) + "\n7\n2016\n200000.00\n2015\n146000.00\n473.97\n853.15\n") << r.out;
  const std::vector<qztest::Fields> lines = Marked(S("БЛ_"_cp));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Of(lines[0], soval::kKod), "7");
  // the sheet's first key "0" marks the employer's line
  EXPECT_EQ(Of(lines[0], soval::kKved), S("БЛ_0"_cp));
  EXPECT_EQ(Of(lines[0], S("К"_cp)), S("БЛ_0_1"_cp));
  EXPECT_EQ(Of(lines[0], S("СУМ"_cp)), "853.15");
  const auto sheets = qztest::RawRead(qztest::ReadAll(Data() + "2017/HsAl03.QzB")).records;
  ASSERT_EQ(sheets.size(), 2u);  // the header and the sheet

  // deleted on the list: its line goes with it
  r = Run(qztest::OrvelWindow("  menu NBlAlt\n") +
          ScriptWindow(kSheets, "  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n  click BitBtnCancel\n") +
          ScriptWindow("Внимание"_cp, "  click \"" + U("Да"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(Marked(S("БЛ_"_cp)).empty());
  EXPECT_EQ(qztest::RawRead(qztest::ReadAll(Data() + "2017/HsAl03.QzB")).records.size(), 1u);
}

}  // namespace
