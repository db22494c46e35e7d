// The other accruals and deductions in the installed program, each run of
// Orvel answered by the script driver: "Прочие начисления и удержания"
// opens the list, a line is added with the person chosen in the card
// module, the code in the code book, an amount, the target sum in the
// calculation sums and the contribution code in the tariff codes, and is
// stored with the card's fields and "ПРНУ". In 2015 over a card file the
// test writes; in 2019 over the cards keyed in from the menu, where the line
// then survives the month's calculation and shows in the totals window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/totals/TotalsFields.h"
#include "orvel/tests/installed_orvel.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using qztest::Fields;
using namespace soval;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

using qztest::ScriptWindow;
std::string MainWindow(const std::string& commands) { return qztest::OrvelWindow(commands); }

class OrvelCalvo : public qztest::InstalledOrvel {
 protected:
  std::string Month(const std::string& file) const {
    return qztest::ReadAll(std::string(QZ_SOURCE_DIR) + "/orvel/tests/month/" + file);
  }
  // Two calculation sums of January and two tariff codes.
  void References(int year) {
    const std::string nubra = Data() + std::to_string(year) + "/Nubra01.QzB";
    fs::remove(nubra);
    qztest::WriteReference(nubra,
                           {{S("НАЗ"_cp), S("Название"_cp)}, {S("КОД"_cp), S("Код"_cp)}, {S("СУМ"_cp), S("Сумма"_cp)}},
                           {{"1", S("Премия"_cp), S("П1"_cp), "0"}, {"2", S("Доплата"_cp), S("П2"_cp), "0"}});
    fs::remove(tree / "System/Mirel.QzB");
    qztest::WriteTariffs(tree / "System/Mirel.QzB",
                         {{"1", "01", S("Основной тариф"_cp), "", "2010", "", "01", "01", "01"},
                          {"2", "02", S("Упрощенная система"_cp), "", "2010", "", "02", "02", "02"}});
  }
  // The line added from the menu; the card's person, code and name as it showed them.
  std::vector<std::string> AddLine() {
    const auto r = Run(MainWindow("  menu N7\n") +
                       ScriptWindow("Прочие начисления/удержания"_cp, "  click BitBtnAdd\n  click BitBtnCancel\n") +
                       ScriptWindow("FormMainCard",
                                    "  click ButtonKarsen\n  click ButtonNU\n  type EditSym 250.5\n  click Button3\n"
                                    "  click ButtonKNBF\n  print EditKod\n  print EditTN\n  print EditNch\n"
                                    "  print EditNaz_N\n  click BitBtnOK\n") +
                       qztest::ScriptRowChosen(0) + qztest::ScriptRowChosen(0) + qztest::ScriptRowChosen(0) +
                       qztest::ScriptRowChosen(0));
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    std::vector<std::string> shown;
    std::string rest = plat::Utf8ToCp1251(r.out);
    for (std::size_t at; (at = rest.find('\n')) != std::string::npos; rest.erase(0, at + 1))
      shown.push_back(rest.substr(0, at));
    return shown;
  }
  // The lines of January marked "ПРНУ".
  std::vector<Fields> Marked(int year) {
    std::vector<Fields> out;
    for (const auto& r : qztest::RawRead(qztest::ReadAll(Data() + std::to_string(year) + "/Soval01.QzB")).records)
      for (const auto& [code, value] : r.fields)
        if (code == kKved && value == kMarkOther) out.push_back(r.fields);
    return out;
  }
  static std::string Field(const Fields& line, std::string_view code) {
    for (const auto& [c, v] : line)
      if (c == code) return v;
    return "-";
  }
  // The stored line against what the card showed.
  static void Matches(const Fields& line, const std::vector<std::string>& shown) {
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(Field(line, kKod), shown[0]);
    EXPECT_EQ(Field(line, kTnm), shown[1]);
    EXPECT_EQ(Field(line, kNach), shown[2]);
    EXPECT_EQ(Field(line, kNaz), shown[3]);
    EXPECT_EQ(Field(line, kSum), "250.5");  // as keyed
    EXPECT_EQ(Field(line, kPrm), S("П1"_cp));
    EXPECT_EQ(Field(line, kKNbf), "01");
  }
};

TEST_F(OrvelCalvo, ALineOf2015) {
  FirstRun(2015);
  const std::string cards = qztest::CardFile(Data(), 2015, 1);
  fs::remove(cards);
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(cards, karsen::TCardFields::Older, qztest::Cards2015());
  }
  References(2015);
  const std::vector<std::string> shown = AddLine();
  const std::vector<Fields> lines = Marked(2015);
  ASSERT_EQ(lines.size(), 1u);
  Matches(lines[0], shown);
  EXPECT_EQ(Field(lines[0], kFio), S("СИДОРОВ ПЕТР"_cp));
}

TEST_F(OrvelCalvo, ALineOf2019SurvivesTheCalculation) {
  FirstRun(2019);
  qztest::WriteDepartments(Data() + "2019/Parvis01.QzB",
                           {{"1", S("Основное подразделение"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
  auto r = Run(Month("personnel.txt"), "Bestor/Bestor", {"2019"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  r = Run(Month("cards.txt"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  References(2019);
  const std::vector<std::string> shown = AddLine();
  std::vector<Fields> lines = Marked(2019);
  ASSERT_EQ(lines.size(), 1u);
  Matches(lines[0], shown);
  const Fields before = lines[0];

  // the month calculated for everybody: the line stays as it was
  r = Run(MainWindow("  menu N10\n") +
          ScriptWindow("FormRasorvel", "  check RadioButtonRasAll 1\n  click ButtonRas\n") +
          ScriptWindow("Сообщение"_cp, "  print Label1\n  click \"" + U("ОК"_cp) + "\"\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, U("\rРасчет произведен.\r\n"_cp));
  lines = Marked(2019);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], before);

  // the totals window lists it among the month's lines: every row's card
  // opened, one of them marked "ПРНУ"
  const std::size_t rows = qztest::RawRead(qztest::ReadAll(Data() + "2019/Soval01.QzB")).records.size() -
                           1;  // less the header
  std::string list, cards;
  for (std::size_t i = 0; i < rows; ++i) {
    list += "  select PanelMainQzColLiListBox #" + std::to_string(i) + "\n  click BitBtnEdit\n";
    cards += ScriptWindow("FormMainCard", "  print EditK_Vd\n  click BitBtnCancel\n");
  }
  r = Run(MainWindow("  menu N23\n") + ScriptWindow("FormMain", list + "  click BitBtnCancel\n") + cards);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string marks = plat::Utf8ToCp1251(r.out);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), '\n'), std::ptrdiff_t(rows));
  EXPECT_NE(marks.find(S("ПРНУ"_cp) + "\n"), std::string::npos) << r.out;
}

}  // namespace
