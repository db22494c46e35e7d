// The older builds' print menus as a user meets them: Tiral10 on a family
// folder of the test's (/K:) opening the real Tiral10a, Tiral14a or
// Tiral15a over their real sister modules, the personnel file and the card
// base written by their record classes, the installed rate tables, the
// windows answered by a script, the viewer a recording program, each
// document read back by LibreOffice headless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzSys.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tiral/Settings.h"
#include "modules/Tiral/tests/card_readback.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "tiral10/tests/fixtures.h"
#include "tiral10/tests/print_runs.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }

using TCard = std::vector<std::pair<std::string, std::string>>;

// Card n of `person` paying these amounts by month (1..12).
TCard CardOf(int n, const std::string& person, const std::string& tariff,
             const std::vector<std::pair<int, std::string>>& pay) {
  TCard c = {{S(tiral::kCardKey), std::to_string(n)}, {S(tiral::kCardPerson), person}, {S(tiral::kCardTariff), tariff}};
  for (const auto& [m, amount] : pay) c.emplace_back(S(tiral::AmountCode(m)), amount);
  return c;
}

// 15 born in 1980 pays 10000.00 in January and April, 16 (tariff "03")
// without a birth date 20000.00 in January, 17 only 30000.00 in June.
const std::vector<TCard> kThreeCards = {CardOf(1, "100", "01", {{1, "10000.00"}, {4, "10000.00"}}),
                                        CardOf(2, "101", "03", {{1, "20000.00"}}),
                                        CardOf(3, "102", "01", {{6, "30000.00"}})};

// An older build run by Tiral10 for its year: the build, its sister
// modules and its year's rate tables placed, the persons 15, 16 and 17,
// the cards written into the card base where the window first made it.
class OlderPrints : public tiraltest::ScriptedPrints {
 protected:
  void Make(const std::string& year, const char* build, std::initializer_list<const char*> tables,
            const std::vector<TCard>& cards) {
    year_ = year;
    Place({{build, "Tiral10/Dll"},
           {QZ_DRAMIN08A, "Bestor"},
           {QZ_TARLO08A, "WinOrvel"},
           {QZ_YOLAN08A, "WinOrvel"},
           {QZ_PARVIS08A, "WinOrvel/Dll"},
           {QZ_MIREL14A, "Tiral10"}});
    fs::create_directories(Tree("Tiral10/Data"));
    Tables(tables);
    {
      const std::string_view names[] = {"ИВАНОВ"_cp, "ПЕТРОВ"_cp, "СИДОРОВ"_cp};
      std::vector<qztest::Fields> persons;
      for (int i = 0; i < 3; ++i) {
        persons.push_back({{S("К"_cp), std::to_string(100 + i)},
                           {S("П"_cp), " "},
                           {S("ФН"_cp), std::to_string(15 + i)},
                           {S("ФФ"_cp), S(names[i])},
                           {S("ФС"_cp), "1"}});
        if (i == 0) persons.back().emplace_back(S("ФДр"_cp), "19800115");
      }
      fs::create_directories(Tree("Bestor/Data/" + year));
      qztest::MakePersonnel(Cp("Bestor/Data/" + year + "/Main.QzB"), persons);
    }
    // the card base where the window makes it
    const auto r = Run(year, "");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    for (const auto& e : fs::recursive_directory_iterator(tree_.path()))
      if (e.path().filename() == "SocProf.QzB") cards_ = e.path();
    ASSERT_FALSE(cards_.empty());
    fs::remove(cards_);
    tiral::TMainUse use;
    qztest::MakeByUse(use, plat::Utf8ToCp1251(cards_), cards);
    Viewer(tools_ / "viewer");
  }
  // Every cell read back, a row a line.
  static std::string Cells(const tiraltest::TDocument& d) {
    std::string all;
    for (const tiraltest::TRow& r : d.rows) {
      for (const std::string& c : r) all += c + "|";
      all += "\n";
    }
    return all;
  }

  std::string year_, cards_;
};

class Prints2010 : public OlderPrints {
 protected:
  void SetUp() override { Make("2012", QZ_TIRAL10A, {"VozPf", "Brimo", "FssTax"}, kThreeCards); }
};

using tiraltest::kDepartment, tiraltest::kGroup, tiraltest::kStatement, tiraltest::kSummary, tiraltest::kWhole;

// The rate box's five figures, a blank between them (the bold marks dropped).
std::string RateBox(const tiraltest::TDocument& d) {
  std::string out;
  const std::vector<std::vector<std::string>> heads = {
      {U("ОПС"_cp), U("СЧ"_cp)}, {U("НЧ"_cp)}, {U("ОМС"_cp), U("ФФОМС"_cp)}, {U("ТФОМС"_cp)}, {U("ФСС"_cp)}};
  for (std::size_t i = 0; i < heads.size(); ++i) {
    std::string cell = "?";
    for (const tiraltest::TRow& r : d.rows)
      if (r.size() == heads[i].size() + 1 && std::equal(heads[i].begin(), heads[i].end(), r.begin())) {
        cell = r.back();
        for (const char* mark : {"<b>", "</b>"})
          for (std::size_t at; (at = cell.find(mark)) != std::string::npos;) cell.erase(at, std::string(mark).size());
        break;
      }
    out += (i ? " " : "") + cell;
  }
  return out;
}

TEST_F(Prints2010, ThePersonCardOfTheSelectedRow) {
  // the first row, born in 1980: the 2012 scale's 16 and 6
  tiraltest::TDocument d = Printed(year_, April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));  // the payments up to April
  EXPECT_THAT(d.bytes, Not(HasSubstr("\\trrh227")));
  if (!soffice_.empty()) {
    EXPECT_EQ(RateBox(d), "16 6   ") << Cells(d);
    EXPECT_THAT(Text(d), HasSubstr(U("212-ФЗ"_cp)));
  }
  // the second, without a birth date: no band, the pension cells empty
  d = Printed(year_, "  select PanelMainQzColLiListBox #1\n" + April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ПЕТРОВ"_cp)));
  if (!soffice_.empty()) {
    EXPECT_EQ(RateBox(d), "    ") << Cells(d);
  }

  // a base without cards: no row, no file, nothing started
  fs::remove(Rtf("KartL.rtf"));
  fs::remove(tools_ / "seen.txt");
  fs::remove(cards_);
  const auto r = Run(year_, April(S("Печать/Карточка человека"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_FALSE(fs::exists(Rtf("KartL.rtf")));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// The new payroll (ЗАР 1): department 1 chosen in Parvis08a, its persons
// by April's payroll cards (15 and 17 in it, 16 in department 2).
TEST_F(Prints2010, ADepartmentOfTheMonthsPayrollCards) {
  ASSERT_TRUE(qztest::PutSetting(plat::Utf8ToCp1251((fs::path(cards_).parent_path() / "Init.QzB").string()),
                                 tiral::kIniMain, "ЗАР"_cp, "1"));
  fs::create_directories(Tree(std::string("WinOrvel/Data/") + year_));
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(Cp("WinOrvel/Data/" + year_ + "/Karsen04.QzB"), karsen::TCardFields::Older,
                      {{{S(karsen::kKey), "1"}, {S(karsen::kTabNumber), "15"}, {S(karsen::kOtdel), "1"}},
                       {{S(karsen::kKey), "2"}, {S(karsen::kTabNumber), "16"}, {S(karsen::kOtdel), "2"}},
                       {{S(karsen::kKey), "3"}, {S(karsen::kTabNumber), "17"}, {S(karsen::kOtdel), "1"}}});
  }
  qztest::WriteDepartments(Cp("WinOrvel/Data/" + year_ + "/Parvis04.QzB"),
                           {{"1", S("Альфа"_cp), "", "", ""}, {"2", S("Бета"_cp), "", "", ""}});
  // the window tells the key chosen, on its one button
  const std::string picked = qztest::ScriptRowChosen(0) + Msg("1");
  tiraltest::TDocument d = Printed(year_, April(kStatement + kDepartment), "Ulmar_Qz.rtf", picked);
  EXPECT_THAT(d.bytes, HasSubstr(S("Альфа"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("ПЕТРОВ"_cp))));
  // the summary card: 15's 20000.00 by April, 17 adds zeros
  d = Printed(year_, April(kSummary + kDepartment), "Ulmar.rtf", picked);
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("40000.00")));
  EXPECT_THAT(d.bytes, HasSubstr(S("Альфа"_cp)));
}

// The old payroll's departments (ЗАР "0"): 15 in department 1, 16 in 2
// (both of group "А"), 17 in 3 (group "Б"), picked in the window's list of
// "OTDEL.DBF".
class Prints2010OldPayroll : public Prints2010 {
 protected:
  void SetUp() override {
    Prints2010::SetUp();
    fs::create_directories(Tree("Orvel"));
    qztest::DbfFile{.fields = {{"NOM", 'C', 5}, {"YCH", 'C', 4}},
                    .records = {{' ', {"15", "1"}}, {' ', {"16", "2"}}, {' ', {"17", "3"}}}}
        .Write(Tree("Orvel/KARSEN.DBF"));
    qztest::DbfFile{.fields = {{"N", 'C', 4}, {"NAME", 'C', 20}, {"IT", 'C', 4}},
                    .records = {{' ', {"1", S("Альфа"_cp), S("А"_cp)}},
                                {' ', {"2", S("Бета"_cp), S("А"_cp)}},
                                {' ', {"3", S("Гамма"_cp), S("Б"_cp)}}}}
        .Write(Tree("Orvel/OTDEL.DBF"));
  }
  static std::string Picked(int row) {
    return qztest::ScriptWindow("FormDOtd",
                                "  select PanelMainQzColLiListBox #" + std::to_string(row) + "\n  click BitBtnOK\n");
  }
};

TEST_F(Prints2010OldPayroll, SummaryCardsOfTheOrganisationADepartmentAndAGroup) {
  // April: 10000.00 of the month, 40000.00 from January; the June person adds zeros
  tiraltest::TDocument d = Printed(year_, April(kSummary + kWhole), "Ulmar.rtf");
  EXPECT_THAT(d.bytes, HasSubstr("40000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("70000.00")));
  if (!soffice_.empty()) {
    EXPECT_THAT(Text(d), HasSubstr(U("Вся организация"_cp)));
  }

  // department 1: the first person alone
  d = Printed(year_, April(kSummary + kDepartment), "Ulmar.rtf", Picked(0));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("40000.00")));

  // the group of department 2: both of group "А", the head the whole organisation's
  d = Printed(year_, April(kSummary + kGroup), "Ulmar.rtf", Picked(1));
  EXPECT_THAT(d.bytes, HasSubstr("40000.00"));
  if (!soffice_.empty()) {
    EXPECT_THAT(Text(d), HasSubstr(U("Вся организация"_cp)));
  }

  // without the old payroll's cards nobody belongs: the grid's cells empty
  fs::remove(Tree("Orvel/KARSEN.DBF"));
  d = Printed(year_, April(kSummary + kDepartment), "Ulmar.rtf", Picked(0));
  EXPECT_THAT(d.bytes, Not(HasSubstr("10000.00")));
  if (!soffice_.empty()) {
    const tiraltest::TRow* paid = nullptr;
    for (const tiraltest::TRow& r : d.rows)
      if (!r.empty() && r[0].starts_with(U("Выплаты"_cp))) paid = &r;
    ASSERT_NE(paid, nullptr) << Cells(d);
    ASSERT_EQ(paid->size(), 14u) << Cells(d);
    for (std::size_t m = 2; m < 14; ++m) EXPECT_EQ(StrTrim((*paid)[m]), "") << m;
  }
}

TEST_F(Prints2010OldPayroll, TheAlternativeSummaryOfTheOrganisationAndAGroup) {
  tiraltest::TDocument d = Printed(year_, April(kStatement + kWhole), "Ulmar_Qz.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr(S("ПЕТРОВ"_cp)));
  // paid only after April: left out
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("СИДОРОВ"_cp))));
  if (!soffice_.empty()) {
    EXPECT_THAT(Text(d), HasSubstr(U("Вся организация"_cp)));
    const tiraltest::TRow* total = RowOf(d, U("ИТОГО"_cp));
    ASSERT_NE(total, nullptr) << Cells(d);
    ASSERT_GE(total->size(), 2u);
    EXPECT_EQ((*total)[1], "40000.00");
  }
  // the group of department 3: СИДОРОВ alone, not paid by April
  d = Printed(year_, April(kStatement + kGroup), "Ulmar_Qz.rtf", Picked(2));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("ИВАНОВ"_cp))));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("СИДОРОВ"_cp))));
  if (!soffice_.empty()) {
    const tiraltest::TRow* total = RowOf(d, U("ИТОГО"_cp));
    ASSERT_NE(total, nullptr) << Cells(d);
    ASSERT_GE(total->size(), 2u);
    EXPECT_EQ(StrTrim((*total)[1]), "") << Cells(d);
  }
}

TEST_F(Prints2010, TheAccidentTableOfTheQuarter) {
  tiraltest::TDocument d = Printed(year_, April(S("Печать/Сводная карточка (Травматизм)"_cp)), "TrFss.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("Апрель"_cp)));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("Май"_cp))));
  EXPECT_THAT(d.bytes, HasSubstr("----"));
  // the tariff "03" person at 60 per cent
  EXPECT_THAT(d.bytes, HasSubstr("60%"));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("СИДОРОВ"_cp))));

  d = Printed(year_, "  select ComboBox1 #5\n" + Menu(S("Печать/Сводная карточка (Травматизм)"_cp)), "TrFss.rtf");
  for (std::string_view month : {"Апрель"_cp, "Май"_cp, "Июнь"_cp}) EXPECT_THAT(d.bytes, HasSubstr(S(month)));
  EXPECT_THAT(d.bytes, HasSubstr(S("СИДОРОВ"_cp)));
}

// 15 pays 520000.00 in January, over the limit of 512000, with a medical
// and a social exemption, so the print asks before capping; 16 pays
// 20000.00. "Стоп" pressed once the question was answered.
class Prints2010Stop : public OlderPrints {
 protected:
  void SetUp() override {
    TCard first = CardOf(1, "100", "01", {{1, "520000.00"}});
    for (auto [group, amount] : {std::pair{tiral::kGroupFo, "1000.00"}, std::pair{tiral::kGroupFss, "2000.00"}}) {
      const auto codes = tiral::GroupCodes(group);
      for (std::size_t i = 0; i < codes.size(); ++i)
        first.emplace_back(S(codes[i]), i == 0 ? "9.2" : i == 1 ? amount : " ");
    }
    Make("2012", QZ_TIRAL10A, {"VozPf", "Brimo", "FssTax"}, {first, CardOf(2, "101", "01", {{1, "20000.00"}})});
  }
  // January, the command, the limit question answered, "Стоп", the cancel message.
  qztest::ScriptedRun Stopped(const std::string& item) {
    return Run(year_, "  select ComboBox1 #0\n" + Menu(item),
               Msg("Выполнить"_cp) + "window FormMain busy\n  click ButtonStop\nend\n" + Msg("OK"));
  }
};

// The alternative summary keeps the first person, its total and its end;
// the summary card is left empty; both tell they were cancelled and start
// no viewer.
TEST_F(Prints2010Stop, StopDuringTheSummaries) {
  auto r = Stopped(kStatement + kWhole);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Значение налоговых баз по фондам не совпадают!"_cp)));
  EXPECT_THAT(r.out, HasSubstr(U("Формирование документа отменено!"_cp)));
  const tiraltest::TDocument d = Document(Rtf("Ulmar_Qz.rtf"));
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("ПЕТРОВ"_cp))));
  EXPECT_THAT(d.bytes, HasSubstr(S("ИТОГО"_cp)));
  EXPECT_TRUE(d.bytes.ends_with("}\r\n"));

  r = Stopped(kSummary + kWhole);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr("Ulmar.rtf"));
  ASSERT_TRUE(fs::exists(Rtf("Ulmar.rtf")));
  EXPECT_EQ(fs::file_size(Rtf("Ulmar.rtf")), 0u);
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// Another program holding the document: the creation message, nothing started.
TEST_F(Prints2010, ADocumentHeldElsewhere) {
  fs::create_directories(Tree("Tiral10/Rtf"));
  TQzFile held;
  held.Assign(Rtf("Ulmar_Qz.rtf"));
  held.CreateNew();
  held.OpenReadWrite();
  ASSERT_TRUE(held.IsOpen);
  const auto r = Run(year_, April(kStatement + kWhole), Msg("Отмена"_cp));
  held.Close();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Ошибка создания файла:"_cp)));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// A double quote and a blank in the print folder's path: the viewer gets
// the document's name whole, for the summary and the alternative summary.
TEST_F(Prints2010, AQuoteInThePrintFolder) {
  const std::string local = Tree("Lo\"cal 1");
  fs::create_directories(local + "/Tiral10/Data");
  ASSERT_TRUE(qztest::PutSetting(plat::Utf8ToCp1251(local + "/Tiral10/Data/Init.QzB"), "Локальные"_cp, "ПФ"_cp,
                                 tools_ / "viewer"));
  for (const auto& [command, file] :
       {std::pair{kSummary + kWhole, "Ulmar.rtf"}, std::pair{kStatement + kWhole, "Ulmar_Qz.rtf"}}) {
    SCOPED_TRACE(file);
    fs::remove(tools_ / "seen.txt");
    const auto r = Run(year_, April(command), "", {"/2L:10", "/E:" + local});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(qztest::Seen(tools_), local + "/Tiral10/Rtf/" + file + "\n");
  }
}

}  // namespace

namespace {

// The row of the grid that follows the row beginning with `head`: the
// second of a pair (the amounts so far).
const tiraltest::TRow* NextRowOf(const tiraltest::TDocument& d, const std::string& head) {
  for (std::size_t i = 0; i + 1 < d.rows.size(); ++i)
    if (!d.rows[i].empty() && d.rows[i][0].starts_with(head)) return &d.rows[i + 1];
  return nullptr;
}
const tiraltest::TRow* GridRowOf(const tiraltest::TDocument& d, const std::string& head) {
  for (const tiraltest::TRow& r : d.rows)
    if (!r.empty() && r[0].starts_with(head)) return &r;
  return nullptr;
}

class Prints2014 : public OlderPrints {
 protected:
  void SetUp() override { Make("2014", QZ_TIRAL14A, {"Drovan14"}, kThreeCards); }
};

TEST_F(Prints2014, ThePersonCardsRateBoxHasNoFundedRate) {
  const tiraltest::TDocument d = Printed(year_, April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));
  if (!soffice_.empty()) {
    EXPECT_EQ(RateBox(d), "22    ") << Cells(d);
  }
}

// The pickers of this build hand a department only with the new payroll
// and never a group: with the old one no summary of a part prints.
TEST_F(Prints2014, NoDepartmentOrGroupSummaryWithTheOldPayroll) {
  std::string commands;
  for (const std::string& item :
       {kSummary + kDepartment, kSummary + kGroup, kStatement + kDepartment, kStatement + kGroup})
    commands += April(item);
  const auto r = Run(year_, commands);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_FALSE(fs::exists(Rtf("Ulmar.rtf")));
  EXPECT_FALSE(fs::exists(Rtf("Ulmar_Qz.rtf")));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// 15 pays 130000.00 a month up to May, 50000.00 in June and 40000.00 in
// July under the 2015 limits of 711000 and 670000.
class Prints2015 : public OlderPrints {
 protected:
  void SetUp() override {
    std::vector<std::pair<int, std::string>> pay;
    for (int m = 1; m <= 5; ++m) pay.emplace_back(m, "130000.00");
    pay.emplace_back(6, "50000.00");
    pay.emplace_back(7, "40000.00");
    Make("2015", QZ_TIRAL15A, {"Drovan15", "TaxFSS15"},
         {CardOf(1, "100", "01", pay), CardOf(2, "101", "03", {{1, "20000.00"}})});
  }
};

TEST_F(Prints2015, ThePersonCardWithTheTwoCaps) {
  const tiraltest::TDocument d = Printed(year_, "  select ComboBox1 #6\n" + Menu(S("Печать/Карточка человека"_cp)),
                                         "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  if (soffice_.empty()) return;
  // the newer person block: the rates of its tables
  EXPECT_EQ(RateBox(d), "22  5.1  2.9") << Cells(d);
  // June: social 20000.00 up to 670000.00; pension 50000.00 and 700000.00,
  // nothing over; July: social 0.00, pension 11000.00 and 711000.00, 29000.00 over
  struct {
    std::string head;
    bool second;
    const char *june, *july;
  } cases[] = {
      {U("База для начисления страховых взносов в ФСС"_cp), false, "20000.00", "0.00"},
      {U("База для начисления страховых взносов в ФСС"_cp), true, "670000.00", "670000.00"},
      {U("База для начисления страховых взносов на ОПС"_cp), false, "50000.00", "11000.00"},
      {U("База для начисления страховых взносов на ОПС"_cp), true, "700000.00", "711000.00"},
      {U("Сумма выплат, превышающая"_cp), false, "0.00", "29000.00"},
      // the medical base never capped
      {U("База для начисления страховых взносов на ОМС"_cp), true, "700000.00", "740000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head + (c.second ? " so far" : ""));
    const tiraltest::TRow* r = c.second ? NextRowOf(d, c.head) : GridRowOf(d, c.head);
    ASSERT_NE(r, nullptr) << Cells(d);
    // a first row holds its head and "за месяц" before January
    const std::size_t jan = c.second ? 1 : 2;
    ASSERT_GT(r->size(), jan + 6) << Cells(d);
    EXPECT_EQ((*r)[jan + 5], c.june) << Cells(d);
    EXPECT_EQ((*r)[jan + 6], c.july) << Cells(d);
  }
}

TEST_F(Prints2015, TheSummaryCardsMedicalRowsArePlainAmounts) {
  const tiraltest::TDocument d = Printed(year_, April(kSummary + kWhole), "Ulmar.rtf");
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("ТОМС="_cp))));
  if (soffice_.empty()) return;
  const tiraltest::TRow* medical = GridRowOf(d, U("База для начисления страховых взносов на ОМС"_cp));
  ASSERT_NE(medical, nullptr) << Cells(d);
  ASSERT_GT(medical->size(), 2u);
  EXPECT_EQ((*medical)[2], "150000.00") << Cells(d);
}

}  // namespace
