// The 2010 to 2013 build's print menu as a user meets it: Tiral10 on a
// family folder of the test's (/K:) opening the real Tiral10a over its real
// sister modules, the personnel file and the card base written by their
// record classes, the installed rate tables, the windows answered by a
// script, the viewer a recording program, each document read back by
// LibreOffice headless.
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
#include "modules/Dramin16a/tests/personnel_files.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/tests/card_readback.h"
#include "platform/codepage.h"
#include "tiral10/tests/fixtures.h"
#include "tiral10/tests/print_runs.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }
std::string S(std::string_view t) { return std::string(t); }

constexpr const char* kYear = "2012";

class Prints2010 : public tiraltest::ScriptedPrints {
 protected:
  void SetUp() override {
    for (auto [file, folder] : {std::pair{QZ_TIRAL10A, "Tiral10/Dll"}, std::pair{QZ_DRAMIN08A, "Bestor"},
                                std::pair{QZ_TARLO08A, "WinOrvel"}, std::pair{QZ_YOLAN08A, "WinOrvel"},
                                std::pair{QZ_PARVIS08A, "WinOrvel/Dll"}}) {
      fs::create_directories(Tree(folder));
      fs::copy_file(file, Tree(folder) + "/" + fs::path(file).filename().string());
    }
    fs::create_directories(Tree("Tiral10/Data"));
    fs::create_directories(Tree("System"));
    for (const char* t : {"VozPf", "Brimo", "FssTax"})
      fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", Tree("System/") + t + ".QzB");
    // 15 born in 1980 pays 10000.00 in January and April, 16 without a
    // birth date 20000.00 in January, 17 only 30000.00 in June
    {
      const std::string_view names[] = {"ИВАНОВ"_cp, "ПЕТРОВ"_cp, "СИДОРОВ"_cp};
      std::vector<qztest::Fields> persons;
      for (int i = 0; i < 3; ++i) {
        persons.push_back({{S("К"_cp), std::to_string(100 + i)}, {S("П"_cp), " "}, {S("ФН"_cp), std::to_string(15 + i)},
                           {S("ФФ"_cp), S(names[i])}, {S("ФС"_cp), "1"}});
        if (i == 0) persons.back().emplace_back(S("ФДр"_cp), "19800115");
      }
      fs::create_directories(Tree(std::string("Bestor/Data/") + kYear));
      qztest::MakePersonnel(Cp(std::string("Bestor/Data/") + kYear + "/Main.QzB"), persons);
    }
    // the card base where the window makes it
    const auto r = Run(kYear, "");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    for (const auto& e : fs::recursive_directory_iterator(tree_.path()))
      if (e.path().filename() == "SocProf.QzB") cards_ = e.path();
    ASSERT_FALSE(cards_.empty());
    fs::remove(cards_);
    tiral::TMainUse use;
    qztest::MakeByUse(use, plat::Utf8ToCp1251(cards_),
                      {{{S(tiral::kCardKey), "1"}, {S(tiral::kCardPerson), "100"}, {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(1)), "10000.00"}, {S(tiral::AmountCode(4)), "10000.00"}},
                       {{S(tiral::kCardKey), "2"}, {S(tiral::kCardPerson), "101"}, {S(tiral::kCardTariff), "03"},
                        {S(tiral::AmountCode(1)), "20000.00"}},
                       {{S(tiral::kCardKey), "3"}, {S(tiral::kCardPerson), "102"}, {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(6)), "30000.00"}}});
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

  std::string cards_;
};

using tiraltest::kDepartment, tiraltest::kGroup, tiraltest::kStatement, tiraltest::kSummary, tiraltest::kWhole;

// The rate box's five figures, a blank between them (the bold marks dropped).
std::string RateBox(const tiraltest::TDocument& d) {
  std::string out;
  const std::vector<std::vector<std::string>> heads = {{U("ОПС"_cp), U("СЧ"_cp)}, {U("НЧ"_cp)},
                                                       {U("ОМС"_cp), U("ФФОМС"_cp)}, {U("ТФОМС"_cp)}, {U("ФСС"_cp)}};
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
  tiraltest::TDocument d = Printed(kYear, April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));  // the payments up to April
  EXPECT_THAT(d.bytes, Not(HasSubstr("\\trrh227")));
  if (!soffice_.empty()) {
    EXPECT_EQ(RateBox(d), "16 6   ") << Cells(d);
    EXPECT_THAT(Text(d), HasSubstr(U("212-ФЗ"_cp)));
  }
  // the second, without a birth date: no band, the pension cells empty
  d = Printed(kYear, "  select PanelMainQzColLiListBox #1\n" + April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ПЕТРОВ"_cp)));
  if (!soffice_.empty()) EXPECT_EQ(RateBox(d), "    ") << Cells(d);

  // a base without cards: no row, no file, nothing started
  fs::remove(Rtf("KartL.rtf"));
  fs::remove(tools_ / "seen.txt");
  fs::remove(cards_);
  const auto r = Run(kYear, April(S("Печать/Карточка человека"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_FALSE(fs::exists(Rtf("KartL.rtf")));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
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
                    .records = {{' ', {"1", S("Альфа"_cp), S("А"_cp)}}, {' ', {"2", S("Бета"_cp), S("А"_cp)}},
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
  tiraltest::TDocument d = Printed(kYear, April(kSummary + kWhole), "Ulmar.rtf");
  EXPECT_THAT(d.bytes, HasSubstr("40000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("70000.00")));
  if (!soffice_.empty()) EXPECT_THAT(Text(d), HasSubstr(U("Вся организация"_cp)));

  // department 1: the first person alone
  d = Printed(kYear, April(kSummary + kDepartment), "Ulmar.rtf", Picked(0));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("40000.00")));

  // the group of department 2: both of group "А", the head the whole organisation's
  d = Printed(kYear, April(kSummary + kGroup), "Ulmar.rtf", Picked(1));
  EXPECT_THAT(d.bytes, HasSubstr("40000.00"));
  if (!soffice_.empty()) EXPECT_THAT(Text(d), HasSubstr(U("Вся организация"_cp)));

  // without the old payroll's cards nobody belongs: the grid's cells empty
  fs::remove(Tree("Orvel/KARSEN.DBF"));
  d = Printed(kYear, April(kSummary + kDepartment), "Ulmar.rtf", Picked(0));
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
  tiraltest::TDocument d = Printed(kYear, April(kStatement + kWhole), "Ulmar_Qz.rtf");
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
  d = Printed(kYear, April(kStatement + kGroup), "Ulmar_Qz.rtf", Picked(2));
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
  tiraltest::TDocument d = Printed(kYear, April(S("Печать/Сводная карточка (Травматизм)"_cp)), "TrFss.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("Апрель"_cp)));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("Май"_cp))));
  EXPECT_THAT(d.bytes, HasSubstr("----"));
  // the tariff "03" person at 60 per cent
  EXPECT_THAT(d.bytes, HasSubstr("60%"));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("СИДОРОВ"_cp))));

  d = Printed(kYear, "  select ComboBox1 #5\n" + Menu(S("Печать/Сводная карточка (Травматизм)"_cp)), "TrFss.rtf");
  for (std::string_view month : {"Апрель"_cp, "Май"_cp, "Июнь"_cp}) EXPECT_THAT(d.bytes, HasSubstr(S(month)));
  EXPECT_THAT(d.bytes, HasSubstr(S("СИДОРОВ"_cp)));
}

// Another program holding the document: the creation message, nothing started.
TEST_F(Prints2010, ADocumentHeldElsewhere) {
  fs::create_directories(Tree("Tiral10/Rtf"));
  TQzFile held;
  held.Assign(Rtf("Ulmar_Qz.rtf"));
  held.CreateNew();
  held.OpenReadWrite();
  ASSERT_TRUE(held.IsOpen);
  const auto r = Run(kYear, April(kStatement + kWhole), Msg("Отмена"_cp));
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
  for (const auto& [command, file] : {std::pair{kSummary + kWhole, "Ulmar.rtf"}, std::pair{kStatement + kWhole, "Ulmar_Qz.rtf"}}) {
    SCOPED_TRACE(file);
    fs::remove(tools_ / "seen.txt");
    const auto r = Run(kYear, April(command), "", {"/2L:10", "/E:" + local});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(qztest::Seen(tools_), local + "/Tiral10/Rtf/" + file + "\n");
  }
}

}  // namespace
