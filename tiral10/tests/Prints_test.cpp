// The contribution builds' print menu as a user meets it: Tiral10 on a
// family folder of the test's (/K:) opening the real Tiral17a and Tiral16a
// over their real sister modules, the card base, the personnel
// file and the payroll's month files written by their owners' record
// classes, the windows answered by a script, the viewer a recording
// program, each document read back by LibreOffice headless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/base/QzFile.h"
#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tiral/tests/card_readback.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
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

class Prints : public tiraltest::ScriptedPrints {
 protected:
  void SetUp() override {
    // the builds where Tiral10 looks, the sisters where their main window does
    Place({{QZ_TIRAL17A, "Tiral10/Dll"},
           {QZ_TIRAL16A, "Tiral10/Dll"},
           {QZ_DRAMIN16A, "Bestor"},
           {QZ_TARLO08A, "WinOrvel"},
           {QZ_YOLAN08A, "WinOrvel"},
           {QZ_PARVIS08A, "WinOrvel"},
           {QZ_MIREL16A, "Tiral10"}});
    fs::create_directories(Tree("Tiral10/Data"));
    fs::create_directories(Tree("System"));
    const std::string system = Tree("System/");
    qztest::WriteRates(system + "TaxPFRF.QzB", {{"1", "2016", "2017", "876000", "0", "22", "0", "01"},
                                                {"2", "2016", "2017", "876000", "0", "0", "0", "03"}});
    qztest::WriteRates(system + "TaxFOMS.QzB", {{"1", "2016", "2017", "0", "0", "5.1", "0", "01"}});
    qztest::WriteRates(system + "TaxFSS.QzB", {{"1", "2016", "2017", "755000", "0", "2.9", "0", "01"}});
    qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2016", "2017", "01", "01", "01"},
                                                {"2", "03", "", "", "2016", "2017", "03", "01", "01"}});
  }

  // The persons of the year: tab numbers 15, 16 and 17 under keys 100 to 102.
  void Persons(const std::string& year) {
    qztest::DraminBuild build;
    std::vector<qztest::Fields> persons;
    const std::string_view names[] = {"ИВАНОВ"_cp, "ПЕТРОВ"_cp, "СИДОРОВ"_cp};
    for (int i = 0; i < 3; ++i)
      persons.push_back({{S("К"_cp), std::to_string(100 + i)},
                         {S("П"_cp), " "},
                         {S("ФН"_cp), std::to_string(15 + i)},
                         {S("ФФ"_cp), S(names[i])},
                         {S("ФИ"_cp), S("И"_cp)},
                         {S("ФГ"_cp), "643"}});
    fs::create_directories(Tree("Bestor/Data/" + year));
    qztest::MakePersonnel(Cp("Bestor/Data/" + year + "/Main.QzB"), persons);
  }
  // The cards of the year: 15 pays 10000.00 in January and April with a
  // benefit of 1000.00 in April in the pension and medical rows; 16 (tariff
  // "03") 20000.00 in January with a pension benefit of 500.00 in April; 17
  // only 30000.00 in June.
  void Cards(const std::string& year) {
    auto benefit = [](std::vector<std::pair<std::string, std::string>>& card, tiral::TCardGroup g, const char* april) {
      const auto codes = tiral::GroupCodes(g);
      for (std::size_t i = 0; i < codes.size(); ++i)
        card.push_back({S(codes[i]), i == 0 ? "9.1.01.1" : i == 4 ? april : " "});
    };
    std::vector<std::pair<std::string, std::string>> first = {{S(tiral::kCardKey), "1"},
                                                              {S(tiral::kCardPerson), "100"},
                                                              {S(tiral::kCardTariff), "01"},
                                                              {S(tiral::AmountCode(1)), "10000.00"},
                                                              {S(tiral::AmountCode(4)), "10000.00"}};
    benefit(first, tiral::kGroupPfrf, "1000.00");
    benefit(first, tiral::kGroupFo, "1000.00");
    std::vector<std::pair<std::string, std::string>> second = {{S(tiral::kCardKey), "2"},
                                                               {S(tiral::kCardPerson), "101"},
                                                               {S(tiral::kCardTariff), "03"},
                                                               {S(tiral::AmountCode(1)), "20000.00"}};
    benefit(second, tiral::kGroupPfrf, "500.00");
    const std::vector<std::pair<std::string, std::string>> third = {{S(tiral::kCardKey), "3"},
                                                                    {S(tiral::kCardPerson), "102"},
                                                                    {S(tiral::kCardTariff), "01"},
                                                                    {S(tiral::AmountCode(6)), "30000.00"}};
    tiral::TMainUse use;
    qztest::MakeByUse(use, Cp("Tiral10/Data/" + year + "/SocProf.QzB"), {first, second, third});
  }
  // April's payroll: 15 in department 1, 16 in 2 (both of group "А"), 17
  // in 3 (group "Б").
  void Payroll(const std::string& year, const std::string& mm = "04") {
    fs::create_directories(Tree("WinOrvel/Data/" + year));
    {
      qztest::KarsenBuild build;
      qztest::MakeCards(Cp("WinOrvel/Data/" + year + "/Karsen" + mm + ".QzB"), karsen::TCardFields::Newer,
                        {{{S("К"_cp), "1"}, {S(karsen::kTabNumber), "15"}, {S(karsen::kOtdel), "1"}},
                         {{S("К"_cp), "2"}, {S(karsen::kTabNumber), "16"}, {S(karsen::kOtdel), "2"}},
                         {{S("К"_cp), "3"}, {S(karsen::kTabNumber), "17"}, {S(karsen::kOtdel), "3"}}});
    }
    qztest::WriteDepartments(Cp("WinOrvel/Data/" + year + "/Parvis" + mm + ".QzB"),
                             {{"1", S("Альфа"_cp), S("А"_cp), "", ""},
                              {"2", S("Бета"_cp), S("А"_cp), "", ""},
                              {"3", S("Гамма"_cp), S("Б"_cp), "", ""}});
  }
  void Year(const std::string& year) {
    Persons(year);
    Cards(year);
    Payroll(year);
  }
  // The 2016 build's closing message.
  std::string Closing(const std::string& year) const override {
    return year.starts_with("2016") ? "window FormQzInfo\n  click \"" + U("Продолжить"_cp) + "\"\nend\n" : "";
  }
};

using tiraltest::kDepartment, tiraltest::kGroup, tiraltest::kStatement, tiraltest::kSummary, tiraltest::kWhole;

TEST_F(Prints, ThePersonCardOfTheSelectedRow) {
  Year("2017");
  Viewer(tools_ / "viewer");
  const tiraltest::TDocument d = Printed("2017", April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));  // the payments up to April
  EXPECT_THAT(d.bytes, HasSubstr("2017"));
  // the grid labels cite the tax code
  if (!soffice_.empty()) {
    EXPECT_THAT(Text(d), HasSubstr(U("ст.420 НК РФ"_cp)));
    EXPECT_THAT(Text(d), Not(HasSubstr(U("212-ФЗ"_cp))));
  }

  // a base without cards (made anew at the start): no row, no file, nothing started
  fs::remove(Rtf("KartL.rtf"));
  fs::remove(tools_ / "seen.txt");
  fs::remove(Tree("Tiral10/Data/2017/SocProf.QzB"));
  const auto r = Run("2017", April(S("Печать/Карточка человека"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_FALSE(fs::exists(Rtf("KartL.rtf")));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

TEST_F(Prints, A2016CardTakesItsYearFromItsOwnRecord) {
  Year("2016");
  Viewer(tools_ / "viewer");
  const tiraltest::TDocument d = Printed("2016", April(S("Печать/Карточка человека"_cp)), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr("2016"));
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  // the grid labels cite the law of 2016
  if (!soffice_.empty()) {
    EXPECT_THAT(Text(d), HasSubstr(U("212-ФЗ"_cp)));
    EXPECT_THAT(Text(d), Not(HasSubstr(U("НК РФ"_cp))));
  }
}

// The organisation, a department and a group: the persons' sums, the
// benefits row's comparison texts counted by what they begin with.
TEST_F(Prints, SummaryCardsOfTheOrganisationADepartmentAndAGroup) {
  Year("2017");
  Viewer(tools_ / "viewer");
  tiraltest::TDocument d = Printed("2017", April(kSummary + kWhole), "Ulmar.rtf");
  // April: 10000.00 of the month, 40000.00 from January; the June person adds zeros
  EXPECT_THAT(d.bytes, HasSubstr("40000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("70000.00")));
  // the benefits: 1000.00 from the first person, nothing from the second's "ПФРФ=" text
  EXPECT_THAT(d.bytes, HasSubstr("1000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("1000.0000")));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("ФСС="_cp))));

  // department 1 chosen in the departments module: the first person alone
  d = Printed("2017", April(kSummary + kDepartment), "Ulmar.rtf", qztest::ScriptRowChosen(0));
  EXPECT_THAT(d.bytes, HasSubstr("20000.00"));
  EXPECT_THAT(d.bytes, Not(HasSubstr("40000.00")));
  EXPECT_THAT(d.bytes, HasSubstr(S("Альфа"_cp)));

  // the group of department 1: both of group "А", their names joined
  d = Printed("2017", April(kSummary + kGroup), "Ulmar.rtf", qztest::ScriptRowChosen(0));
  EXPECT_THAT(d.bytes, HasSubstr("40000.00"));
  EXPECT_THAT(d.bytes, HasSubstr(S("Альфа, Бета"_cp)));

  // a month without payroll cards: nobody belongs, every figure zero
  fs::remove(Tree("WinOrvel/Data/2017/Karsen04.QzB"));
  d = Printed("2017", April(kSummary + kDepartment), "Ulmar.rtf", qztest::ScriptRowChosen(0));
  EXPECT_THAT(d.bytes, Not(HasSubstr("10000.00")));
  EXPECT_THAT(d.bytes, Not(HasSubstr("20000.00")));
}

TEST_F(Prints, TheStatementOfTheOrganisationAndADepartment) {
  Year("2017");
  Viewer(tools_ / "viewer");
  tiraltest::TDocument d = Printed("2017", April(kStatement + kWhole), "Ulmar_Qz.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr(S("ПЕТРОВ"_cp)));
  // paid only after April: not listed
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("СИДОРОВ"_cp))));
  if (!soffice_.empty()) {
    const tiraltest::TRow* total = RowOf(d, U("ИТОГО"_cp));
    ASSERT_NE(total, nullptr);
    ASSERT_GE(total->size(), 2u);
    EXPECT_EQ((*total)[1], "40000.00");
  }

  d = Printed("2017", April(kStatement + kDepartment), "Ulmar_Qz.rtf", qztest::ScriptRowChosen(0));
  EXPECT_THAT(d.bytes, HasSubstr(S("Альфа"_cp)));
  EXPECT_THAT(d.bytes, HasSubstr(S("ИВАНОВ"_cp)));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("ПЕТРОВ"_cp))));
}

TEST_F(Prints, TheAccidentTableOfTheQuarter) {
  Year("2017");
  Viewer(tools_ / "viewer");
  tiraltest::TDocument d = Printed("2017", April(S("Печать/Сводная карточка (Травматизм)"_cp)), "TrFss.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("Апрель"_cp)));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("Май"_cp))));
  EXPECT_THAT(d.bytes, HasSubstr("----"));
  // the tariff "03" person at 60 per cent
  EXPECT_THAT(d.bytes, HasSubstr("60%"));
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("СИДОРОВ"_cp))));

  d = Printed("2017", "  select ComboBox1 #5\n" + Menu(S("Печать/Сводная карточка (Травматизм)"_cp)), "TrFss.rtf");
  for (std::string_view month : {"Апрель"_cp, "Май"_cp, "Июнь"_cp}) EXPECT_THAT(d.bytes, HasSubstr(S(month)));
  EXPECT_THAT(d.bytes, HasSubstr(S("СИДОРОВ"_cp)));
}

// Another program holding the document: the creation message, nothing started.
TEST_F(Prints, ADocumentHeldElsewhere) {
  Year("2017");
  Viewer(tools_ / "viewer");
  fs::create_directories(Tree("Tiral10/Rtf"));
  TQzFile held;
  held.Assign(Rtf("Ulmar.rtf"));
  held.CreateNew();
  held.OpenReadWrite();
  ASSERT_TRUE(held.IsOpen);
  const auto r = Run("2017", April(kSummary + kWhole), Msg("Отмена"_cp));
  held.Close();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Ошибка создания файла:"_cp)));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// No viewer set: the desktop's opener, found on the PATH.
TEST_F(Prints, WithoutAViewerTheDesktopsOpener) {
  Year("2017");
  qztest::Recorder(tools_, "xdg-open");
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (tools_.path() + ":" + kept).c_str(), 1);
  const auto r = Run("2017", April(kStatement + kWhole));
  const std::string seen = qztest::Seen(tools_);
  setenv("PATH", kept.c_str(), 1);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(seen, Rtf("Ulmar_Qz.rtf") + "\n");
}

// No viewer set and no desktop opener on the PATH: the document is written
// and one message names its full path and what failed.
TEST_F(Prints, WithoutAnOpenerTheMessageNamesTheDocument) {
  Year("2017");
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", tools_.path().c_str(), 1);
  const auto r = Run("2017", April(kStatement + kWhole), Msg("OK"));
  setenv("PATH", kept.c_str(), 1);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Не удалось открыть документ:"_cp)));
  EXPECT_THAT(r.out, HasSubstr(Rtf("Ulmar_Qz.rtf")));
  EXPECT_THAT(r.out, HasSubstr(U("Не запускается программа открытия документов xdg-open"_cp)));
  EXPECT_TRUE(fs::exists(Rtf("Ulmar_Qz.rtf")));
}

// A double quote in the print folder's path: the viewer still gets the
// document's name whole.
TEST_F(Prints, AQuoteInThePrintFolder) {
  Year("2017");
  const std::string local = Tree("Lo\"cal");
  fs::create_directories(local + "/Tiral10/Data");
  ASSERT_TRUE(qztest::PutSetting(plat::Utf8ToCp1251(local + "/Tiral10/Data/Init.QzB"), "Локальные"_cp, "ПФ"_cp,
                                 tools_ / "viewer"));
  const auto r = Run("2017", April(kSummary + kWhole), "", {"/2L:10", "/E:" + local});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(qztest::Seen(tools_), local + "/Tiral10/Rtf/Ulmar.rtf\n");
  EXPECT_TRUE(fs::exists(local + "/Tiral10/Rtf/Ulmar.rtf"));
}

}  // namespace
