// The main window's fund tabs and option commands as the module test host
// runs them: the real 2017 build with its six real sister modules over a
// staged card base and rate tables, the window answered by a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;

// Stages a small tree of card, personnel and rate files, starts the module's main window on it
// under a script, and checks the resulting amounts, messages, log and files. Window amounts are
// checked by expect lines in the script, which reach the test through the run's exit code; printed
// texts come back in the output and are searched there. Files outlive a run within a test, so a
// later run works on what an earlier one stored. Cyrillic literals start as cp1251: record data
// stays so, while script and output text goes through U to become UTF-8.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// GoogleTest builds a new fixture object for each test, so no test sees the cards, settings or
// logs of another. SetUp stages only the year 2017; a test that runs 2019 has to write that year's
// personnel file itself.
class FundTabs : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"Q", "B", "S/System", "E", "Log"}) fs::create_directories(tree / f);
    // Five files serve six sister modules because Tarlo08a is opened twice, as clones 0 and 1.
    // Each file keeps its own name in the folder where the window looks for it.
    for (auto [file, folder] : {std::pair{QZ_DRAMIN16A, "Q/Bestor"}, std::pair{QZ_TARLO08A, "Q/WinOrvel"},
                                std::pair{QZ_YOLAN08A, "Q/WinOrvel"}, std::pair{QZ_PARVIS08A, "Q/WinOrvel"},
                                std::pair{QZ_MIREL16A, "Q/Tiral10"}}) {
      fs::create_directories(tree / folder);
      fs::copy_file(file, tree / folder / fs::path(file).filename(), fs::copy_options::overwrite_existing);
    }
    const std::string system = tree / "S/System/";
    // The limit and the rate of this row are what the window shows again as 876000 in EditPredSym
    // and 22% in LabelStavS. The rows of all three tables end in "01", the tariff Card() gives its
    // card.
    qztest::WriteRates(system + "TaxPFRF.QzB", {{"1", "2017", "2017", "876000", "0", "22", "0", "01"}});
    qztest::WriteRates(system + "TaxFOMS.QzB", {{"1", "2017", "2017", "0", "0", "5.1", "0", "01"}});
    qztest::WriteRates(system + "TaxFSS.QzB", {{"1", "2017", "2017", "755000", "0", "2.9", "0", "01"}});
    qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2017", "2017", "01", "01", "01"}});
    // Declared ahead of MakePersonnel so that it is alive while the file is written. Where a test
    // also needs a KarsenBuild, each gets its own block and the two lifetimes never overlap.
    qztest::DraminBuild build;
    // Key 100 is the person that Card() points to through kCardPerson, so the two values must
    // change together.
    qztest::MakePersonnel(
        plat::Utf8ToCp1251(tree / "B/Bestor/Data/2017/Main.QzB"),
        {{{S("К"_cp), "100"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФФ"_cp), S("А"_cp)}, {S("ФГ"_cp), "643"}}});
  }
  // One card of tariff "01": 100000.00 in January, a pension row in March.
  void Card(const std::string& file = "SocProf.QzB") {
    tiral::TMainUse use;
    // AmountCode takes the month counted from 1, so 1 is January and 3 is March; February gets no
    // amount.
    std::vector<std::pair<std::string, std::string>> card = {{S(tiral::kCardKey), "1"},
                                                             {S(tiral::kCardPerson), "100"},
                                                             {S(tiral::kCardTariff), "01"},
                                                             {S(tiral::AmountCode(1)), "100000.00"},
                                                             {S(tiral::AmountCode(3)), "500.00"}};
    // Gives each code of the pension group a value: the first gets "01", the fourth the 200.00
    // that March shows as exempt, and the others a single space. The positions follow the order of
    // GroupCodes, so a change in that order moves the 200.00 to another field.
    for (std::string_view code : tiral::GroupCodes(tiral::kGroupPfrf))
      card.push_back({S(code), code == tiral::GroupCodes(tiral::kGroupPfrf)[0]   ? "01"
                               : code == tiral::GroupCodes(tiral::kGroupPfrf)[3] ? "200.00"
                                                                                 : " "});
    // The file name is a parameter so that the deletion test can put the same card into
    // SocProf.QzB, SocProf01.QzB and SocProf02.QzB.
    qztest::MakeByUse(use, Data("2017/" + file), {card});
  }
  qztest::ScriptedRun Run(const std::string& script, const char* dll = QZ_MODULE_DLL,
                          const std::string& year = "2017") {
    // Each call is a separate start and close of the window on the same tree. The defaults are the
    // 2017 build and the year 2017; a 2019 run has to name the build too, as the year is the last
    // parameter.
    return qztest::TiralWindowRun(tree, scripts, dll, year, script);
  }
  std::string Log() { return qztest::TiralLog(tree); }
  std::string Data(const std::string& rel) { return plat::Utf8ToCp1251(tree / ("B/Tiral10/Data/" + rel)); }
  // A message printed and answered by its button (UTF-8).
  static std::string Message(const std::string& button) {
    // Printing Label1 before the click is what puts the message's text into the run's output. For
    // a chain of questions, one such block is appended per message, in the order they appear.
    return "window FormQzMsg\n  print Label1\n  click \"" + button + "\"\nend\n";
  }
  qztest::TempDir tree, scripts;
};

TEST_F(FundTabs, JanuaryOfACardOnTheFourTabs) {
  Card();
  // January takes 100000.00 at 22, 5.1 and 2.9 percent: 22000.00, 5100.00 and 2900.00. The list of
  // months counts from 0, so #2 is March, where 500.00 less the exempt 200.00 leaves a base of
  // 300.00 and 22 percent of it is 66.00.
  const auto r = Run(std::string("window FormMain\n") +
                     "  expect EditGIt_P 100000.00\n  expect EditSG 22000.00\n  expect EditSM 22000.00\n"
                     "  expect EditGF 5100.00\n  expect EditGFs 2900.00\n  expect EditBG_Fs 100000.00\n"
                     "  expect LabelStavS \"" +
                     U("Стр.=22%"_cp) +
                     "\"\n  expect LabelStavFOMS 5.1%\n"
                     "  expect EditPredSym 876000\n  expect EditPredFSS 755000\n"
                     "  select ComboBox1 #2\n"
                     // March: the pension row's 200.00 is the month's exempt part
                     "  expect EditMIt_P 500.00\n  expect EditLM_P 200.00\n  expect EditBM_P 300.00\n"
                     "  expect EditSM 66.00\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
}

// The rate tables and tariff codes a new installation brings, nothing keyed in.
TEST_F(FundTabs, TheInstalledRatesOfAFreshTree) {
  // SetUp has already written tables under these four names, so overwrite_existing is needed for
  // the copy to succeed and for the installed rates to replace the staged ones.
  for (const char* book : {"Mirel.QzB", "TaxPFRF.QzB", "TaxFOMS.QzB", "TaxFSS.QzB"})
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + book, tree / ("S/System/" + std::string(book)),
                  fs::copy_options::overwrite_existing);
  Card();
  // The amounts equal those of the staged tables, because 100000.00 at 22, 5.1 and 2.9 percent
  // gives the same results here.
  const auto r = Run("window FormMain\n  expect EditSG 22000.00\n  expect EditGF 5100.00\n  expect EditGFs 2900.00\n"
                     "  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
}

// A month of 2019 imported and calculated on the rate tables and tariff codes
// a new installation brings: each person's January contributions are those of
// the 2019 rates and base limits, whatever limits the window shows.
TEST_F(FundTabs, A2019MonthOnTheInstalledRates) {
  for (const char* book : {"Mirel.QzB", "TaxPFRF.QzB", "TaxFOMS.QzB", "TaxFSS.QzB"})
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + book, tree / ("S/System/" + std::string(book)),
                  fs::copy_options::overwrite_existing);
  // Amounts are kept as text with two decimals because they are pasted unchanged into the payroll
  // records and the script's expect lines.
  struct Case {
    const char* person;
    const char* pay;      // January's accrual
    const char* pension;  // 22 % up to 1150000, 10 % above
    const char* medical;  // 5.1 % without a limit
    const char* social;   // 2.9 % up to 865000, nothing above
  };
  // For person 102 the pension part is 1150000 at 22 percent, 253000.00, plus the remaining 50000
  // at 10 percent, 5000.00, together 258000.00. The social part stops at 865000 at 2.9 percent,
  // 25085.00, which is why persons 101 and 102 share it. The medical part takes the whole 1200000
  // at 5.1 percent, 61200.00.
  const Case cases[] = {
      {"100", "60000.00", "13200.00", "3060.00", "1740.00"},       // below both limits
      {"101", "900000.00", "198000.00", "45900.00", "25085.00"},   // above the social-insurance limit
      {"102", "1200000.00", "258000.00", "61200.00", "25085.00"},  // above both
  };
  const std::string data = tree / "B/WinOrvel/Data/2019/";
  std::vector<std::vector<std::pair<std::string, std::string>>> cards, lines, persons;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // These two numbers tie the three record sets together. For i = 1 the payroll card is 2 and
    // the personnel number 16: the pay line carries both, the card's path ends in person 101, and
    // that person's record holds 16.
    const std::string n = std::to_string(i + 1), tab = std::to_string(15 + i);
    cards.push_back(
        {{S("К"_cp), n}, {S("ФК"_cp), std::string("\\ \\") + cases[i].person}, {S("ФИО"_cp), S("А"_cp) + n}});
    lines.push_back({{S("К"_cp), n},
                     {S(soval::kKod), n},
                     {S(soval::kTnm), tab},
                     {S(soval::kNach), "101"},
                     {S(soval::kSum), cases[i].pay}});
    persons.push_back({{S("К"_cp), cases[i].person},
                       {S("П"_cp), " "},
                       {S("ФН"_cp), tab},
                       {S("ФФ"_cp), S("А"_cp) + n},
                       {S("ФГ"_cp), "643"}});
  }
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(plat::Utf8ToCp1251(data + "Karsen01.QzB"), karsen::TCardFields::Newer, cards);
  }
  // Code 101 is the one the pay lines carry in kNach, so the book has to know it.
  qztest::WriteCodeBook(plat::Utf8ToCp1251(data + "Tessar.QzB"), true, {qztest::Code("1", "101", S("Оклад"_cp))});
  qztest::WriteBudgets(plat::Utf8ToCp1251(data + "Yolan01.QzB"), {});
  {
    soval::TMainUse use;
    qztest::MakeByUse(use, plat::Utf8ToCp1251(data + "Soval01.QzB"), lines);
  }
  {
    // SetUp wrote personnel for 2017 only; the 2019 run needs its own file with the three persons.
    qztest::DraminBuild build;
    qztest::MakePersonnel(plat::Utf8ToCp1251(tree / "B/Bestor/Data/2019/Main.QzB"), persons);
  }
  // This run only opens and closes the window, so that the 2019 year record exists before
  // PutSetting stores the tariff "01" in it. The import comes after both.
  ASSERT_EQ(Run("window FormMain\n  key . Esc\nend\n", QZ_MODULE_DLL, "2019").exitCode, 0);
  ASSERT_TRUE(qztest::PutSetting(Data("2019/Init.QzB"), "Основные"_cp, "КОД"_cp, "01"));
  auto r = Run("window FormMain\n  menu \"" + U("Функции/Импорт"_cp) + "\"\n  key . Esc\nend\n" +
                   "window FormQzMsg\n  click OK\nend\n",
               QZ_MODULE_DLL, "2019");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out << Log();
  // The import has stored the cards, so each person is checked in a run of its own; with EXPECT,
  // one wrong person does not hide the others. Rows count from 0 and must stand in the order of
  // the cases.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    r = Run("window FormMain\n  select PanelMainQzColLiListBox #" + std::to_string(i) + "\n  expect EditGIt_P " +
                c.pay + "\n  expect EditSG " + c.pension + "\n  expect EditSM " + c.pension + "\n  expect EditGF " +
                c.medical + "\n  expect EditGFs " + c.social + "\n  expect LabelStavFOMS 5.1%\n" +
                // the 2017 build's limit texts of a later year stay as they were
                "  expect EditPredSym 1021000\n  expect EditPredFSS 815000\n  key . Esc\nend\n",
            QZ_MODULE_DLL, "2019");
    EXPECT_EQ(r.exitCode, 0) << c.person << "\n" << r.err << r.out;
  }
}

// A cancelled parameters dialog still reads the year again and hands the
// viewer to the sisters: each is retreated and raised once more.
TEST_F(FundTabs, TheParametersCommandRereadsAfterACancel) {
  Card();
  // Counts the places where the part occurs; the search resumes one character after each find, so
  // it ends once no further match is left.
  auto count = [](const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  };
  auto r = Run("window FormMain\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // The number is taken from a plain start and close instead of being fixed, because Parvis08a is
  // also retreated outside the command, when it is handed the month and at the close.
  const std::size_t once = count(Log(), "Parvis08a: (10) Retreat(0)...");
  // With the log folder emptied, the counts below cover the second run alone; otherwise the first
  // run's lines could be counted again.
  fs::remove_all(tree / "Log");
  fs::create_directories(tree / "Log");
  // EditSG is checked after the menu command, so 22000.00 must still be shown once the year has
  // been read again.
  r = Run("window FormMain\n  menu \"" + U("Настройка/Параметры..."_cp) +
          "\"\n  expect EditSG 22000.00\n  key . Esc\nend\nwindow FormInitJob\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string log = Log();
  EXPECT_EQ(count(log, "Parvis08a: (10) Retreat(0)..."), once + 1) << log;
  // the personnel module: once for the command, once at the close
  EXPECT_EQ(count(log, "Dramin16a: (10) Retreat(0)..."), 2u) << log;
}

// The 2016 build reads the card file again after the parameters dialog and
// selects the first row, whichever row was selected before.
TEST_F(FundTabs, The2016BuildSelectsTheFirstRowAfterTheParameters) {
  tiral::TMainUse use;
  // Both cards belong to person 100 and differ in tariff and January amount, so the amount shown
  // tells which row is selected.
  qztest::MakeByUse(use, Data("2017/SocProf.QzB"),
                    {{{S(tiral::kCardKey), "1"},
                      {S(tiral::kCardPerson), "100"},
                      {S(tiral::kCardTariff), "01"},
                      {S(tiral::AmountCode(1)), "100000.00"}},
                     {{S(tiral::kCardKey), "2"},
                      {S(tiral::kCardPerson), "100"},
                      {S(tiral::kCardTariff), "02"},
                      {S(tiral::AmountCode(1)), "500.00"}}});
  // EditGIt_P is printed three times: at the start, after moving down, and after the cancelled
  // dialog. The FormQzInfo block answers the notice of the 2016 build.
  const auto r = Run("window FormMain\n  print EditGIt_P\n  key . Down\n  print EditGIt_P\n  menu \"" +
                         U("Настройка/Параметры..."_cp) + "\"\n  print EditGIt_P\n  key . Esc\nend\n" +
                         "window FormQzInfo\n  click \"" + U("Продолжить"_cp) + "\"\nend\n" +
                         "window FormInitJob\n  key . Esc\nend\n",
                     QZ_TIRAL16A_DLL);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // the printed amounts among the host's lines: the first row, the second, the first again
  std::vector<std::string> shown;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with(".00")) shown.push_back(line);
  // Stops here unless there are exactly three amounts, since the checks below index them.
  ASSERT_EQ(shown.size(), 3u) << r.out;
  // Shows that the Down key really moved the selection. Without it, the last check would also pass
  // if the first row had stayed selected throughout.
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_EQ(shown[2], shown[0]);
}

// The command answers with the message that the function is switched off, and the card file must
// still be there afterwards.
TEST_F(FundTabs, ZeroingOnlyShowsItsMessage) {
  Card();
  const auto r = Run("window FormMain\n  menu \"" + U("Функции/Обнуление данных"_cp) + "\"\n  key . Esc\nend\n" +
                     Message(U("Отмена"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("Функция отключена!"_cp)), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(Data("2017/SocProf.QzB")));
}

// The middle question is the reverse of the others: the bases go only if it is answered "Нет", so
// agreeing to everything deletes nothing.
TEST_F(FundTabs, TheBasesAreDeletedOnlyAfterThreeAnswers) {
  Card();
  Card("SocProf01.QzB");
  Card("SocProf02.QzB");
  // The block is left without its end so that each run can finish it. The first adds Esc to close
  // the window; the second adds nothing, as the program closes itself after the deletion.
  const std::string menu = "window FormMain\n  menu \"" + U("Настройка/Удалить базы текущего года..."_cp) + "\"\n";
  // "Да" to the second question keeps them
  auto r = Run(menu + "  key . Esc\nend\n" + Message(U("Удалить"_cp)) + Message(U("Да"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(fs::exists(Data("2017/SocProf01.QzB")));
  // "Удалить", "Нет", "Удалить": the three bases go, the year record stays, the window closes
  r = Run(menu + "end\n" + Message(U("Удалить"_cp)) + Message(U("Нет"_cp)) + Message(U("Удалить"_cp)) +
          Message(U("Закрыть"_cp)) + Message("OK"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  for (const char* f : {"SocProf.QzB", "SocProf01.QzB", "SocProf02.QzB"}) {
    EXPECT_FALSE(fs::exists(Data(std::string("2017/") + f))) << f;
    EXPECT_NE(r.out.find(std::string("\"") + f + "\"" + U(" удален"_cp)), std::string::npos) << r.out;
  }
  // Card() never writes Init.QzB; it comes from the earlier run of the window and is not among the
  // bases deleted.
  EXPECT_TRUE(fs::exists(Data("2017/Init.QzB")));
  EXPECT_NE(r.out.find(U("Сейчас программа будет завершена."_cp)), std::string::npos) << r.out;
  EXPECT_NE(Log().find(U("Сообщение о принудительном завершении работы программы"_cp)), std::string::npos);
  // the next start lists no card: the tabs show nothing, the exempt amounts and bases 0.00
  r = Run("window FormMain\n  expect EditGIt_P \"\"\n  expect EditSG \"\"\n  expect EditLG_P 0.00\n"
          "  expect EditBG_P 0.00\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
}

// January 2019 of a payroll tree imported by each build through its menu:
// the same card, the deduction line left out.
TEST_F(FundTabs, BothBuildsImportTheSameMonth) {
  const std::string data = tree / "B/WinOrvel/Data/2019/";
  {
    qztest::KarsenBuild build;
    qztest::MakeCards(plat::Utf8ToCp1251(data + "Karsen01.QzB"), karsen::TCardFields::Newer,
                      {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\100"}, {S("ФИО"_cp), S("А"_cp)}}});
  }
  qztest::WriteCodeBook(plat::Utf8ToCp1251(data + "Tessar.QzB"), true,
                        {qztest::Code("1", "101", S("Оклад"_cp)), qztest::Code("2", "682", S("НДФЛ"_cp))});
  qztest::WriteBudgets(plat::Utf8ToCp1251(data + "Yolan01.QzB"), {});
  {
    soval::TMainUse use;
    // Both lines belong to card 1 and number 15. Only the 60000.00 of code 101 may reach the card:
    // adding the 7800.00 of code 682 would give 67800.00, subtracting it 52200.00.
    qztest::MakeByUse(use, plat::Utf8ToCp1251(data + "Soval01.QzB"),
                      {{{S("К"_cp), "1"},
                        {S(soval::kKod), "1"},
                        {S(soval::kTnm), "15"},
                        {S(soval::kNach), "101"},
                        {S(soval::kSum), "60000.00"}},
                       {{S("К"_cp), "2"},
                        {S(soval::kKod), "1"},
                        {S(soval::kTnm), "15"},
                        {S(soval::kNach), "682"},
                        {S(soval::kSum), "7800.00"}}});
  }
  {
    qztest::DraminBuild build;
    qztest::MakePersonnel(
        plat::Utf8ToCp1251(tree / "B/Bestor/Data/2019/Main.QzB"),
        {{{S("К"_cp), "100"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФФ"_cp), S("А"_cp)}, {S("ФГ"_cp), "643"}}});
  }
  const std::string closing = "window FormQzMsg\n  print Label1\n  click OK\nend\n";
  // Reads the stored cards back as one text, such as "100/01 60000.00;" for person, tariff and
  // January amount. Each card adds its own piece, so a surplus card fails the comparison. A file
  // that cannot be opened gives "none", distinct from the empty text of a file without cards, and
  // a missing amount shows as "-".
  auto cards = [&] {
    std::string out;
    TQzBase b;
    b.Assign(Data("2019/SocProf.QzB"));
    if (!b.BaseOpen()) return std::string("none");
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead())
        out += b.FieldGet(tiral::kCardPerson, "") + "/" + b.FieldGet(tiral::kCardTariff, "") + " " +
               b.FieldGet(tiral::AmountCode(1), "-") + ";";
    b.BaseClose();
    return out;
  };
  // the year's record first, then its tariff code
  ASSERT_EQ(Run("window FormMain\n  key . Esc\nend\n", QZ_MODULE_DLL, "2019").exitCode, 0);
  ASSERT_TRUE(qztest::PutSetting(Data("2019/Init.QzB"), "Основные"_cp, "КОД"_cp, "01"));
  auto r = Run("window FormMain\n  menu \"" + U("Функции/Импорт"_cp) + "\"\n  key . Esc\nend\n" + closing,
               QZ_MODULE_DLL, "2019");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("Процесс загрузки данных завершен."_cp)), std::string::npos) << r.out;
  EXPECT_EQ(cards(), "100/01 60000.00;");
  const std::string log = Log();
  EXPECT_NE(log.find(U("Команда \"Импорт\" завершена"_cp)), std::string::npos) << log;
  // The log writes the amount added and the sum reached; with a single accrual line both are
  // 60000.00.
  EXPECT_NE(log.find(U("   +60000.00=60000.00"_cp)), std::string::npos) << log;
  // Removes the 2017 build's result, so that the card read below can only come from the 2016
  // build. Init.QzB stays, and with it the tariff "01" that the second import needs.
  fs::remove(Data("2019/SocProf.QzB"));
  // The 2016 build has its import under another menu name, and its notice needs a FormQzInfo block
  // as well.
  r = Run("window FormMain\n  menu \"" + U("Функции/Запись данных"_cp) + "\"\n  key . Esc\nend\n" + closing +
              "window FormQzInfo\n  click \"" + U("Продолжить"_cp) + "\"\nend\n",
          QZ_TIRAL16A_DLL, "2019");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("Процесс загрузки данных завершен."_cp)), std::string::npos) << r.out;
  EXPECT_EQ(cards(), "100/01 60000.00;");
}

}  // namespace
