// Joining two cards as a user meets it: Tiral10 on a family folder of the
// test's (/K:) opening the real 2010 build for 2012 over its real sister
// modules, the personnel file and the card file written by their owners'
// record classes, the windows answered by a script, the card file read
// back afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/scripted_run.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }

class CardJoinRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [file, folder] :
         {std::pair{QZ_TIRAL10A, "Tiral10/Dll"}, std::pair{QZ_DRAMIN08A, "Bestor"}, std::pair{QZ_TARLO08A, "WinOrvel"},
          std::pair{QZ_YOLAN08A, "WinOrvel"}, std::pair{QZ_PARVIS08A, "WinOrvel/Dll"}}) {
      fs::create_directories(Tree(folder));
      fs::copy_file(file, Tree(folder) + "/" + fs::path(file).filename().string());
    }
    fs::create_directories(Tree("Bestor/Data/2012"));
    fs::create_directories(Tree("Tiral10/Data/2012"));
  }
  std::string Tree(const std::string& rel) const { return tree_ / rel; }
  std::string Cp(const std::string& rel) const { return plat::Utf8ToCp1251(Tree(rel)); }
  qztest::ScriptedRun Run(const std::string& main, const std::string& after) {
    const std::string script = "window FormLord\n  set EditYear 2012\n  click BitBtnOpen\nend\n" +
                               std::string("window FormMain\n") + main + "  key . Esc\nend\n" + after;
    return qztest::RunScripted(scripts_, script, QZ_TIRAL10, {"/2L:10", "/K:" + tree_.path()});
  }
  static std::string Msg(std::string_view button) {
    return "window FormQzMsg\n  print Label1\n  click \"" + U(button) + "\"\nend\n";
  }
  std::string Values(const std::string& key, std::string_view field, const std::string& base = "") {
    return qztest::ValuesOf(Tree(base + "Tiral10/Data/2012/SocProf.QzB"), key, S(field));
  }
  // Volkov (tab 10, key P1) and Orlova (tab 20, key P2) in the personnel file under `base`.
  void Persons(const std::string& base = "") {
    fs::create_directories(Tree(base + "Bestor/Data/2012"));
    qztest::MakePersonnel(Cp(base + "Bestor/Data/2012/Main.QzB"), {{{S("К"_cp), "P1"},
                                                                    {S("П"_cp), " "},
                                                                    {S("ФН"_cp), "10"},
                                                                    {S("ФФ"_cp), S("ВОЛКОВ"_cp)},
                                                                    {S("ФИ"_cp), S("ЯН"_cp)},
                                                                    {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}},
                                                                   {{S("К"_cp), "P2"},
                                                                    {S("П"_cp), " "},
                                                                    {S("ФН"_cp), "20"},
                                                                    {S("ФФ"_cp), S("ОРЛОВА"_cp)},
                                                                    {S("ФИ"_cp), S("МАРИЯ"_cp)},
                                                                    {S("ФО"_cp), S("ИЛЬИНИЧНА"_cp)}}});
  }
  // A card of a person with one month's income.
  static qztest::Fields Card(const char* key, const char* person, int month, const char* income) {
    return {{S("К"_cp), key}, {S("КФ"_cp), person}, {S("ТРФ"_cp), "01"}, {S(tiral::AmountCode(month)), income}};
  }
  // An exemption row of a group: its code, one month's amount (the others
  // one blank) and its limit.
  static void RowAdd(qztest::Fields& f, tiral::TCardGroup g, const char* code, int month, const char* amount,
                     const char* cap) {
    const auto codes = tiral::GroupCodes(g);
    f.emplace_back(codes[0], code);
    for (int m = 1; m <= 12; ++m) f.emplace_back(codes[std::size_t(m)], m == month ? amount : " ");
    f.emplace_back(codes[tiral::kRowCap], cap);
  }
  // The cards of a card file of 2012 under the tree ("SocProf.QzB" ...).
  void Write(const std::string& file, const std::vector<qztest::Fields>& cards, const std::string& base = "") {
    fs::create_directories(Tree(base + "Tiral10/Data/2012"));
    tiral::TMainUse use;
    qztest::MakeByUse(use, Cp(base + "Tiral10/Data/2012/" + file), cards);
  }
  // Card 2 of Orlova (500.00 in January, " 9.1.11" with 50.00) before card 1
  // of Volkov (1000.00, "9.1.11" with 100.00) in the card file under `base`.
  void Cards(const std::string& base = "") {
    qztest::Fields orlova = Card("2", "P2", 1, "500.00"), volkov = Card("1", "P1", 1, "1000.00");
    RowAdd(orlova, tiral::kGroupPfrf, " 9.1.11", 1, "50.00", " ");
    RowAdd(volkov, tiral::kGroupPfrf, "9.1.11", 1, "100.00", " ");
    Write("SocProf.QzB", {orlova, volkov}, base);
  }

  qztest::TempDir tree_, scripts_;
};

// The window selects the first card by tab number (10), the dialog lists
// the file in its order and starts on the other one (20).
TEST_F(CardJoinRun, TheSelectedCardTakesTheOthersSumsWhichIsThenZeroed) {
  Persons();
  Cards();
  const auto r = Run("  menu MenuEditJoin\n", "window FormJoin\n  print EditGIt_P\n  click BitBtnOK\nend\n" +
                                                  Msg("Объединить"_cp) + Msg("OK") + Msg("Обнулить"_cp) + Msg("OK"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr("500.00\n"));  // the dialog's first row, to the working month
  EXPECT_THAT(r.out, HasSubstr(U("суммы из карточки\r(20) \"ОРЛОВА МАРИЯ ИЛЬИНИЧНА\"?"_cp)));
  EXPECT_THAT(r.out, HasSubstr(U("Карточки объединены!"_cp)));
  EXPECT_THAT(r.out, HasSubstr(U("Карточка (20) \"ОРЛОВА МАРИЯ ИЛЬИНИЧНА\" обнулена!"_cp)));
  EXPECT_EQ(Values("1", "ИТ01"_cp), "1500.00");
  EXPECT_EQ(Values("1", "ИТ12"_cp), "0.00");
  EXPECT_EQ(Values("1", "ПФРФк"_cp), "9.1.11");
  EXPECT_EQ(Values("1", "ПФРФ01"_cp), "150.00");
  EXPECT_EQ(Values("2", "ИТ01"_cp), "");
  EXPECT_EQ(Values("2", "ПФРФ01"_cp), "");
  EXPECT_EQ(Values("2", "ПФРФк"_cp), " 9.1.11");
}

// A pension row limited to 4000.00 holding 3000.00 in January takes
// 1500.00 in February: the limit's message for each month from February to
// December, the amount written all the same; the accident rows join and
// are zeroed with the others, the zeroed card keeping codes and limits.
TEST_F(CardJoinRun, APassedLimitIsToldEachMonthAndTheAccidentRowsJoin) {
  Persons();
  qztest::Fields second = Card("2", "P2", 2, "1500.00"), first = Card("1", "P1", 1, "3000.00");
  RowAdd(second, tiral::kGroupPfrf, " 9.1.11", 2, "1500.00", " ");
  RowAdd(second, tiral::kGroupTr, "1", 2, "2.00", "50.00");
  RowAdd(first, tiral::kGroupPfrf, "9.1.11", 1, "3000.00", "4000.00");
  RowAdd(first, tiral::kGroupTr, "1", 1, "1.00", " ");
  Write("SocProf.QzB", {second, first});
  std::string limits;
  for (int m = 2; m <= 12; ++m) limits += Msg("OK");
  const auto r = Run("  menu MenuEditJoin\n", "window FormJoin\n  click BitBtnOK\nend\n" + Msg("Объединить"_cp) +
                                                  limits + Msg("OK") + Msg("Обнулить"_cp) + Msg("OK"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string limit = U("Сумма льготы=9.1.11 превышает допустимую.\r(10 ВОЛКОВ ЯН ИВАНОВИЧ )"_cp);
  std::size_t told = 0;
  for (std::size_t at = r.out.find(limit); at != std::string::npos; at = r.out.find(limit, at + 1)) ++told;
  EXPECT_EQ(told, 11u);
  EXPECT_THAT(r.out, HasSubstr(U("Карточки объединены!"_cp)));
  EXPECT_EQ(Values("1", "ПФРФ01"_cp), "3000.00");
  EXPECT_EQ(Values("1", "ПФРФ02"_cp), "1500.00");
  EXPECT_EQ(Values("1", "ПФРФИТ"_cp), "4000.00");
  EXPECT_EQ(Values("1", "ИТ02"_cp), "1500.00");
  EXPECT_EQ(Values("1", "ТР01"_cp), "1.00");
  EXPECT_EQ(Values("1", "ТР02"_cp), "2.00");
  // the zeroed card: no income, no month amounts, its codes and limits kept
  EXPECT_EQ(Values("2", "ИТ02"_cp), "");
  EXPECT_EQ(Values("2", "ПФРФ02"_cp), "");
  EXPECT_EQ(Values("2", "ТР02"_cp), "");
  EXPECT_EQ(Values("2", "ПФРФк"_cp), " 9.1.11");
  EXPECT_EQ(Values("2", "ТРк"_cp), "1");
  EXPECT_EQ(Values("2", "ТРИТ"_cp), "50.00");
}

// A budget's card base chosen on the budget panel (the old payroll's list
// of budgets, the older builds' payroll type): the join is refused with its
// message before any dialog, and the log says so.
TEST_F(CardJoinRun, ABudgetsBaseIsRefused) {
  Persons();
  Cards();
  fs::create_directories(Tree("Orvel"));
  qztest::DbfFile bud{.fields = {{"CODE", 'C', 4}, {"NAME", 'C', 20}}, .records = {{' ', {"01", S("Местный"_cp)}}}};
  std::ofstream(Tree("Orvel/6BUD.DBF"), std::ios::binary) << bud.Bytes();
  Write("SocProf01.QzB", {Card("1", "P1", 1, "7.00"), Card("2", "P2", 1, "3.00")});
  const auto r = Run("  click ButtonBud\n  menu MenuEditJoin\n",
                     "window FormDBud\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n" + Msg("OK"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Объединение НЕ действует для бюджетов!"_cp)));
  std::string log;
  if (fs::exists(Tree("Tiral10/Log")))
    for (const auto& e : fs::directory_iterator(Tree("Tiral10/Log")))
      log += tree_.Read("Tiral10/Log/" + e.path().filename().string());
  EXPECT_THAT(log, HasSubstr(S("Объединение карточек не действует для бюджетов"_cp)));
  EXPECT_EQ(Values("1", "ИТ01"_cp), "1000.00");
  EXPECT_EQ(qztest::ValuesOf(Tree("Tiral10/Data/2012/SocProf01.QzB"), "1", S("ИТ01"_cp)), "7.00");
}

// The own card chosen again is refused; the same key in the joined
// database's card file is another card, named from that database's
// personnel file, and the question names the database.
TEST_F(CardJoinRun, TheSameCardIsRefusedAndTheJoinedDatabasesCardOfTheSameKeyJoins) {
  Persons();
  Cards();
  Persons("Other/");
  Cards("Other/");
  tree_.Write("Tiral10/JoinBD._OK", Tree("Other/Tiral10/Data") + "\r\n");
  const auto r = Run("  menu MenuEditJoin\n  menu MenuEditJoinBD\n",
                     "window FormJoin\n  select PanelMainQzColLiListBox #1\n  click BitBtnOK\nend\n" +
                         Msg("Отменить"_cp) +
                         "window FormJoin\n  select PanelMainQzColLiListBox #1\n  click BitBtnOK\nend\n" +
                         Msg("Объединить"_cp) + Msg("OK") + Msg("Отменить"_cp));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Для объединения выбрана та же карточка\r(10) \"ВОЛКОВ ЯН ИВАНОВИЧ\"!"_cp)));
  EXPECT_THAT(r.out, HasSubstr(U("суммы из карточки\r(10) \"ВОЛКОВ ЯН ИВАНОВИЧ\"?\rБД: \""_cp)));
  EXPECT_THAT(r.out, HasSubstr(U("Карточки объединены!"_cp)));
  EXPECT_EQ(Values("1", "ИТ01"_cp), "2000.00");
  EXPECT_EQ(Values("1", "ПФРФ01"_cp), "200.00");
  EXPECT_EQ(Values("1", "ИТ01"_cp, "Other/"), "1000.00");
  EXPECT_EQ(Values("2", "ИТ01"_cp), "500.00");
}

}  // namespace
