// The average earnings in the installed program, each run of Orvel
// answered by the script driver: "Расчет среднего заработка..." opens the
// list of calculations; a calculation is made on the card (the person from
// the card list, two months typed, an accrual row's days with its sum typed
// over), saved with its line in the month's totals file, reopened with the
// row sum worked out again as days × average, then deleted with its line.
// The two accrual lists: list "C" from the older payroll's directory, list
// "Н" with the code book missing (its message, nothing added to the codes
// the installation gave it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/tests/dbf_fixture.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using qztest::Fields;
using qztest::ScriptWindow;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

std::string Of(const Fields& f, std::string_view code) {
  for (const auto& [c, v] : f)
    if (c == code) return v;
  return "<none>";
}

class OrvelMadrel : public qztest::InstalledOrvel {
 protected:
  void SetUp() override {
    FirstRun(2015);
    const std::string cards = qztest::CardFile(Data(), 2015, 1);
    fs::remove(cards);
    qztest::KarsenBuild build;
    qztest::MakeCards(cards, karsen::TCardFields::Older, qztest::Cards2015());
  }
  // The list from the menu with these commands, then closed.
  qztest::ProgramRun FromMenu(const std::string& list, const std::string& rest) {
    return Run(qztest::OrvelWindow("  menu N36\n") + ScriptWindow("FormMain", list + "  click BitBtnCancel\n") + rest);
  }
  std::vector<Fields> Calculations() { return qztest::FileRecords(Data() + "2015/Madrel01.QzB"); }
  // The lines of the month's totals file under a calculation's mark.
  std::vector<Fields> Lines() {
    std::vector<Fields> out;
    for (const Fields& f : qztest::FileRecords(Data() + "2015/Soval01.QzB"))
      if (Of(f, soval::kKved).starts_with(S("Д2_"_cp))) out.push_back(f);
    return out;
  }
};

TEST_F(OrvelMadrel, ACalculationIsMadeSavedReopenedAndDeleted) {
  auto r = FromMenu("  click BitBtnAdd\n",
                    ScriptWindow("FormMainJob", "  click Button1\n  print EditTn\n"
                                                "  set EditKLM 2\n  set EditSt 15.03.2015\n  print ButtonK2\n"
                                                "  set Edit1 600\n  set Edit2 400\n  set EditTb1 11\n  set EditTb2 10\n"
                                                "  set EditD1 3\n  print EditSped\n  print EditSym1\n"
                                                "  set EditSym1 150.00\n  click BitBtnOK\n") +
                        qztest::ScriptRowChosen(0));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, "3\n01.2015\n47.62\n142.86\n");
  std::vector<Fields> stored = Calculations();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(Of(stored[0], "ТНМ"_cp), "3");
  EXPECT_EQ(Of(stored[0], "СМ1"_cp), "150.00");
  EXPECT_EQ(Of(stored[0], "ДНБ"_cp), "15.03.2015");
  const std::string key = Of(stored[0], kQzFieldCode);
  std::vector<Fields> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Of(lines[0], soval::kKved), S("Д2_"_cp) + key);
  EXPECT_EQ(Of(lines[0], soval::kKod), "20150");
  EXPECT_EQ(Of(lines[0], soval::kSum), "150.00");

  // reopened: the typed sum gives way to days × average
  r = FromMenu("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n",
               ScriptWindow("FormMainJob", "  print LabelCod\n  print Edit1\n  print EditTb2\n  print EditSped\n"
                                           "  print EditSym1\n  click BitBtnCancel\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, key + "\n600\n10\n47.62\n142.86\n");

  // deleted with its line
  r = FromMenu("  select PanelMainQzColLiListBox #0\n  click BitBtnDel\n",
               ScriptWindow("Внимание"_cp, "  click \"" + U("Да"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(Calculations().empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(OrvelMadrel, TheTwoAccrualLists) {
  qztest::DbfFile codes{{{"NACH", 'C', 4}, {"NAME", 'C', 30}}, {{' ', {"12", S("Оклад"_cp)}}}};
  fs::create_directories(tree / "orvel");
  std::ofstream(tree / "orvel/nachud.dbf", std::ios::binary) << codes.Bytes();
  fs::remove(tree / "WinOrvel/Dll/Tessar12a.so");
  const std::vector<Fields> listN = qztest::FileRecords(Data() + "2015/SnMadr01.QzB");  // the installation's
  const auto r = FromMenu("  click BitBtnSpis\n  click BitBtn2\n",
                          ScriptWindow("FormSpis", "  click BitBtnAdd\n  click BitBtnCancel\n") +
                              ScriptWindow("FormDNach", "  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n") +
                              ScriptWindow("FormSpiN", "  click BitBtnAdd\n  click BitBtnCancel\n") +
                              ScriptWindow("Внимание!"_cp, "  print Label1\n  click \"" + U("Отмена"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string_view missing =
      "\rВыполнение невозможно!\rНеобходим модуль \"Tessar12a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp;
  EXPECT_EQ(r.out, U(missing) + "\n");
  const std::vector<Fields> listC = qztest::FileRecords(Data() + "2015/SpMadr01.QzB");
  ASSERT_EQ(listC.size(), 1u);
  EXPECT_EQ(Of(listC[0], "НАЧ"_cp), "12");
  EXPECT_EQ(Of(listC[0], "НАЗ"_cp), S("Оклад"_cp));
  EXPECT_EQ(qztest::FileRecords(Data() + "2015/SnMadr01.QzB"), listN);  // nothing added
}

}  // namespace
