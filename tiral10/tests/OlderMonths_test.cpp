// A month of the 2014 and of the 2015 build as a user meets it: Tiral10 on a
// family folder of the test's (/K:) opening the real Tiral14a or Tiral15a
// over its real sister modules and the personnel and tariff-code
// stand-ins, the installed rate tables, the payroll's month of March
// written by its owners' record classes; "Запись данных" imports it, the
// card's pages show the year's figures, "Карточка человека" prints the
// card, which LibreOffice headless reads back with the same figures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/Settings.h"
#include "modules/Tiral/Variants.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "tiral10/tests/print_runs.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }

class OlderMonths : public tiraltest::ScriptedPrints {
 protected:
  void SetUp() override {
    Place({{QZ_TIRAL14A, "Tiral10/Dll"},
           {QZ_TIRAL15A, "Tiral10/Dll"},
           {QZ_MIREL14A, "Tiral10"},
           {QZ_DRAMIN08A, "Bestor"},
           {QZ_TARLO08A, "WinOrvel"},
           {QZ_YOLAN08A, "WinOrvel"},
           {QZ_PARVIS08A, "WinOrvel/Dll"}});
    Tables({"Drovan14", "Drovan15", "TaxFSS15", "Mirel"});
    fs::create_directories(Tree("Tiral10/Data"));
    Viewer(tools_ / "viewer");
  }
  // The year's person 15, resident; March of the payroll: salary 20.00 and
  // the benefit "510" 10.00; the year's record on March with tariff "01".
  void Year(const std::string& year) {
    fs::create_directories(Tree("Bestor/Data/" + year));
    qztest::MakePersonnel(Cp("Bestor/Data/" + year + "/Main.QzB"), {{{S("К"_cp), "100"},
                                                                     {S("П"_cp), " "},
                                                                     {S("ФН"_cp), "15"},
                                                                     {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                                                     {S("ФДр"_cp), "19800115"},
                                                                     {S("ФС"_cp), "1"}}});
    const std::string payroll = Tree("WinOrvel/Data/" + year + "/");
    fs::create_directories(payroll);
    const std::string cp = plat::Utf8ToCp1251(payroll);
    qztest::WriteBudgets(cp + "Yolan03.QzB", {});
    qztest::WriteCodeBook(cp + "Tessar.QzB", false,
                          {qztest::Code("1", "101", S("Оклад"_cp)), qztest::Code("2", "510", S("Пособие"_cp))});
    {
      QzBuildScope build(QzBuildOf("Karsen08a"));
      qztest::MakeCards(cp + "Karsen03.QzB", karsen::TCardFields::Older,
                        {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\100"}, {S("ФИО"_cp), S("ИВАНОВ"_cp)}}});
    }
    soval::TMainUse lines;
    qztest::MakeByUse(lines, cp + "Soval03.QzB",
                      {{{S("К"_cp), "1"},
                        {S(soval::kKod), "1"},
                        {S(soval::kTnm), "15"},
                        {S(soval::kNach), "101"},
                        {S(soval::kSum), "20"}},
                       {{S("К"_cp), "2"},
                        {S(soval::kKod), "1"},
                        {S(soval::kTnm), "15"},
                        {S(soval::kNach), "510"},
                        {S(soval::kSum), "10"}}});
    fs::create_directories(Tree("Tiral10/Data/" + year));
    tiral::TYearParameters record(tiral::TiralOlderSettings().Year);
    record.SetFileName(Cp("Tiral10/Data/" + year + "/Init.QzB"));
    ASSERT_TRUE(record.BasePrepare(true, true, true));
    record.Load();
    record.Year = year;
    record.Month = 2;
    record.TariffCode = "01";
    record.PayrollType = "1";
    ASSERT_TRUE(record.Save());
  }
  // March imported, its card selected, the pages' figures printed, the card printed.
  static std::string Commands() {
    std::string c = "  select ComboBox1 #2\n" + Menu(S("Функции/Запись данных"_cp)) +
                    "  select PanelMainQzColLiListBox #0\n";
    for (const char* e : {"EditMIt_P", "EditBM_P", "EditSM", "EditMF", "EditMFs", "EditPredSym"})
      c += "  print " + std::string(e) + "\n";
    return c + Menu(S("Печать/Карточка человека"_cp));
  }
  static std::string Imported() { return "window FormQzMsg\n  print Label1\n  click OK\nend\n"; }
};

TEST_F(OlderMonths, AMonthOf2014And2015ImportedShownAndPrinted) {
  struct Case {
    const char* year;
    std::string pages;  // month: payments, pension base and dues, medical and social dues, the limit
    std::string paid;   // the card's March payments
    std::string dues;   // its pension dues
  } cases[] = {
      // "510" counts in 2014: 30.00 at 22 %, 5.1 % and 2.9 %
      {"2014", "30.00\n30.00\n6.60\n1.53\n0.87\n624000.00\n", "30.00", "6.60"},
      // and is dropped in 2015: 20.00
      {"2015", "20.00\n20.00\n4.40\n1.02\n0.58\n711000\n", "20.00", "4.40"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.year);
    ASSERT_NO_FATAL_FAILURE(Year(k.year));
    fs::remove(tools_ / "seen.txt");
    const auto r = Run(k.year, Commands(), Imported());
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(r.out, U("\rПроцесс загрузки данных завершен.\r"_cp) + "\n" + k.pages);
    ASSERT_EQ(qztest::Seen(tools_), Rtf("KartL.rtf") + "\n");
    const tiraltest::TDocument d = Document(Rtf("KartL.rtf"));
    EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
    EXPECT_THAT(d.bytes, HasSubstr(k.paid));
    if (!soffice_.empty()) {
      const std::string text = Text(d);
      EXPECT_THAT(text, HasSubstr(k.paid));
      EXPECT_THAT(text, HasSubstr(k.dues));
      EXPECT_THAT(text, HasSubstr(U("ИВАНОВ"_cp)));
    }
  }
}

}  // namespace
