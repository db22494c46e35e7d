// The installed program with its real build of 2010 to 2013 importing a
// month of the payroll's record files (written by their owners' record
// classes into the installed tree) through its main window's "Запись новая",
// the window answered by a window script: "Стоп" pressed while the run
// goes, the variant's closing message, and the list read again showing the
// month of the cards written before the stop. And a card's pages for a
// month chosen in the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/installed_tree.h"
#include "library/tests/scripted_run.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/tests/totals_lines.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/scope.h"

namespace {

namespace fs = std::filesystem;
using qztest::Fields;
using ::testing::HasSubstr;

std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }

class OlderImportRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree_ = new qztest::TempDir;
    installed_ = qztest::InstallTreeInto(*tree_, tree_->path());
  }
  static void TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed_); }
  static std::string Tree(const std::string& rel) { return *tree_ / rel; }

  // The year's persons and its payroll month of March: three payroll cards
  // and a line each.
  void Month(const std::string& year) {
    qztest::MakePersonnel(
        Tree("Bestor/Data/" + year + "/Main.QzB"),
        {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФФ"_cp), S("Первый"_cp)}, {S("ФС"_cp), "1"}},
         {{S("К"_cp), "P2"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("Второй"_cp)}, {S("ФС"_cp), "1"}},
         {{S("К"_cp), "P3"}, {S("П"_cp), " "}, {S("ФН"_cp), "8"}, {S("ФФ"_cp), S("Третий"_cp)}, {S("ФС"_cp), "1"}}});
    const std::string payroll = Tree("WinOrvel/Data/" + year + "/");
    fs::create_directories(payroll);
    qztest::WriteBudgets(payroll + "Yolan03.QzB", {});
    qztest::WriteCodeBook(payroll + "Tessar.QzB", false, {qztest::Code("1", "101", S("Оклад"_cp))});
    {
      QzBuildScope build(QzBuildOf("Karsen08a"));
      qztest::MakeCards(payroll + "Karsen03.QzB", karsen::TCardFields::Older,
                        {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\P1"}, {S("ФИО"_cp), S("ПЕРВЫЙ"_cp)}},
                         {{S("К"_cp), "2"}, {S("ФК"_cp), "\\ \\P2"}, {S("ФИО"_cp), S("ВТОРОЙ"_cp)}},
                         {{S("К"_cp), "3"}, {S("ФК"_cp), "\\ \\P3"}, {S("ФИО"_cp), S("ТРЕТИЙ"_cp)}}});
    }
    qztest::WriteTotalsLines(payroll + "Soval03.QzB",
                             {{"1", "1", "101", "100"}, {"2", "2", "101", "200"}, {"3", "3", "101", "300"}});
  }
  // Each card of the year's full base as "person month's payments;".
  std::string Cards(const std::string& year) const {
    TQzBase b;
    b.Assign(plat::Utf8ToCp1251(Tree("Tiral10/Data/" + year + "/SocProf.QzB")));
    if (!b.BaseOpen()) return "none";
    std::string out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead())
        out += b.FieldGet(tiral::kCardPerson, "") + " " + b.FieldGet(tiral::AmountCode(3), "-") + ";";
    b.BaseClose();
    return out;
  }

  static inline qztest::TempDir* tree_ = nullptr;
  static inline bool installed_ = false;
  qztest::TempDir scripts;
};

TEST_F(OlderImportRun, StopPressedWhileTheRunGoes) {
  struct Case {
    const char* year;
    std::string_view question;  // the payroll's name the question ends with
    std::string_view closing;
  } cases[] = {
      {"2011", "\"Орвел\"?"_cp, "Загрузка данных была отменена!"_cp},
      {"2012", "\"Орвел+\"?"_cp, "Загрузка данных была прервана!"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ASSERT_NO_FATAL_FAILURE(Month(c.year));
    const std::string script = "window FormLord\n  set EditYear " + std::string(c.year) +
                               "\n  click BitBtnOpen\nend\n"
                               // March chosen, the command run; afterwards the list's first row
                               "window FormMain\n  select ComboBox1 #2\n  click BitBtnImpNew\n"
                               "  select PanelMainQzColLiListBox #0\n  print EditMIt_P\n  key . Esc\nend\n"
                               "window FormQzMsg\n  print Label1\n  click \"" +
                               U("Выполнить"_cp) +
                               "\"\nend\n"
                               // pressed once the question was answered: the run ends after its line
                               "window FormMain busy\n  click ButtonStop\nend\n"
                               "window FormQzMsg\n  print Label1\n  click OK\nend\n";
    const auto r = qztest::RunScripted(scripts, script, Tree("Tiral10/Tiral10"), {"/2L:10"});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_THAT(r.out, HasSubstr(U(c.question)));
    EXPECT_THAT(r.out, HasSubstr(U(c.closing)));
    // the first line written, the two after it not
    EXPECT_EQ(Cards(c.year), "P1 100.00;");
    // the list read again: its row shows the month
    EXPECT_THAT(r.out, HasSubstr("\n100.00\n"));
  }
}

// A 2012 card of 100000.00 a month of a person born in 1980, the month box
// set to June and the card chosen: the pension page's insurance and funded
// parts of the year and the month.
TEST_F(OlderImportRun, TheWindowShowsACardsPagesOfTheMonthChosen) {
  // the year's persons and cards only these, and gone afterwards (the suite's tree is shared)
  auto clear = [] {
    fs::remove_all(Tree("Bestor/Data/2012"));
    fs::remove_all(Tree("Tiral10/Data/2012"));
  };
  clear();
  plat::Finally cleared(clear);
  qztest::MakePersonnel(
      Tree("Bestor/Data/2012/Main.QzB"),
      {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "1"}, {S("ФДр"_cp), "19800115"}, {S("ФС"_cp), "1"}}});
  {
    Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}};
    for (int m = 1; m <= 12; ++m) card.emplace_back(tiral::AmountCode(m), "100000.00");
    tiral::TMainUse use;
    qztest::MakeByUse(use, Tree("Tiral10/Data/2012/SocProf.QzB"), {card});
  }
  const std::string script = "window FormLord\n  set EditYear 2012\n  click BitBtnOpen\nend\n"
                             "window FormMain\n  select ComboBox1 #5\n  select PanelMainQzColLiListBox #0\n"
                             "  expect EditGIt_P 600000.00\n  expect EditSG 90720.00\n  expect EditNG 30720.00\n"
                             "  expect EditSM 10720.00\n  key . Esc\nend\n";
  const auto r = qztest::RunScripted(scripts, script, Tree("Tiral10/Tiral10"), {});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
}

}  // namespace
