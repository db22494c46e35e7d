// The certificates module's windows under the Qt driver offscreen, as the
// host runs it over a fixture report: the parameters dialog on both pages
// (<build>/screenshots/gorva218a_dialog.png, gorva218a_dialog_agent.png)
// and the main window over a list of certificates (gorva218a_list.png);
// with the real reference modules over the installed books, a certificate's
// card (gorva218a_card.png, its sections gorva218a_card_sections.png), its
// section's pages of lines, sums and taxes (gorva218a_section_lines.png,
// _sums.png, _taxes.png), the notification dialog
// (gorva218a_notification.png), the line editor (gorva218a_line.png) and the
// twelve-month table (gorva218a_months.png); each window's controls fit it
// as Qt measures them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "modules/Gorva218a/tests/gorva_files.h"
#include "modules/Gorva218a/tests/window_fit.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace gorva_test {
namespace {

namespace ui = plat::ui;
using namespace p050;

// Birth date, INN and document are the same for everyone; the number and the names tell people
// apart. The birth date is year, month, day without separators, so 19800115 is 15 January 1980.
Fields Person(const char* number, std::string_view surname, std::string_view name, std::string_view patronymic) {
  return {{S(kNumber), number},    {S(kSurname), S(surname)}, {S(kName), S(name)}, {S(kPatronymic), S(patronymic)},
          {S(kBorn), "19800115"},  {S(kInn), "500100732259"}, {S(kDocCode), "21"}, {S(kDocNumber), "45 01 123456"},
          {S(kTabNumber), number}, {S(kCorrection), "00"}};
}

// The income is written as the taxable sum too, so the section has no deductions. The tax is not
// worked out here: the caller passes a figure that agrees, as 15600 for 120000.00 at 13 percent.
Section Rate(const char* rate, const char* income, const char* computed, const char* advance, const char* withheld) {
  return {{S(kRate), rate},          {S(kIncome), income},       {S(kTaxable), income}, {S(kTaxComputed), computed},
          {S(kTaxAdvance), advance}, {S(kTaxWithheld), withheld}};
}

// The module loaded by its binding over the tree under root, the windows'
// answers set, and one report run.
void RunReport(const std::string& root, const std::function<void(qztest::QtScope&, qztest::QtPerson&)>& answers) {
  TQzDllFrm dll;
  dll.Candidates = {QZ_MODULE_DLL};
  // A failed assertion leaves this function but not the test that called it, so the rest of the
  // run is skipped and the test goes on after the call.
  ASSERT_TRUE(dll.Load());
  TReportDll report(dll);
  ReportTreeHand(report, root, 0);
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // The answers are registered before Execute, because the windows open while it runs and each is
  // handed to the callback under its form's name.
  answers(qt, person);
  TReportTexts texts = {"\\ \\1", "2018", "34", "1", "20190301", "0"};
  EXPECT_TRUE(report.Execute(S("2-НДФЛ за 2018 год"_cp), texts));
  // The report works through the loaded library, so its log is switched off before the unload.
  report.LogDisable();
  dll.Unload();
}

TEST(Gorva218aQt, TheDialogAndTheCertificatesWindow) {
  qztest::TempDir dir;
  qztest::TestClock clock;
  // a screen wide enough for the list's twenty columns (the offscreen one is 800 x 800)
  dir.Write("screen.json",
            R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1280, "height": 900, "logicalDpi": 96,)"
            R"( "logicalBaseDpi": 96, "dpr": 1}]})");
  // The wide screen is applied when the variable is exactly "offscreen"; an unset variable or
  // another platform is left alone. Qt reads the variable when its application object is made, so
  // this stands before RunReport.
  if (std::string(getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "") == "offscreen")
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + (dir / "screen.json")).c_str(), 1);
  const std::string root = dir / "root/";
  MakeTree(root);
  // The three names get the same fake library, so this run does not use the real modules; the next
  // test copies those in.
  for (const char* fake : {"QzBs10a", "Lisko08a", "Kimsa08a"}) PlaceFake("FakeOlder", root + "SysDll/", fake);
  // The first certificate has two sections, at 13 and 30 percent, and the others have one. The
  // second has a non-zero advance, so the list shows a row where the computed and withheld taxes
  // differ.
  WriteCertificates(
      root + "Ulmar/Data/rep/People.QzB",
      {Certificate("1", Person("1", "ИВАНОВ"_cp, "ИВАН"_cp, "ИВАНОВИЧ"_cp),
                   {Rate("13", "120000.00", "15600", "0", "15600"), Rate("30", "5000.00", "1500", "0", "0")}),
       Certificate("2", Person("2", "ПЕТРОВА"_cp, "АННА"_cp, "СЕРГЕЕВНА"_cp),
                   {Rate("13", "98000.00", "12740", "1200", "11000")}),
       Certificate("3", Person("3", "СИДОРОВ"_cp, "ОЛЕГ"_cp, "ПЕТРОВИЧ"_cp),
                   {Rate("13", "64000.00", "8320", "0", "8320")})});
  RunReport(root, [&](qztest::QtScope& qt, qztest::QtPerson& person) {
    qt->Answer("FormI050Job", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "gorva218a_dialog");
      auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
      // A missing page control ends this callback, not the test.
      ASSERT_NE(pages, nullptr);
      pages->UserSelectPage(1);
      qztest::SaveWindow(*qt, f, "gorva218a_dialog_agent");
      person.Click(ui::FindControl(f, "BitBtnOK"));
    });
    qt->Answer("FormP050", [&](ui::Form& f) {
      // Rows count from zero, so this takes the second one.
      qztest::SelectRow(f, 1);
      qztest::SaveWindow(*qt, f, "gorva218a_list");
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
  });
}

TEST(Gorva218aQt, TheCardItsSectionAndTheLineEditor) {
  qztest::TempDir dir;
  qztest::TestClock clock;
  const std::string root = dir / "root/";
  MakeTree(root);
  const std::pair<const char*, const char*> sisters[] = {
      {"QzBs10a", QZ_QZBS10A}, {"Lisko08a", QZ_LISKO08A}, {"Kimsa08a", QZ_KIMSA08A}};
  // The built libraries may have other file names, so each is copied under the name of its module.
  for (const auto& [name, built] : sisters) fs::copy_file(built, root + "SysDll/" + name + ".so");
  // Without overwrite_existing the copy would fail on a file that is already in the tree.
  fs::copy(std::string(QZ_STAGE_DIR) + "/System", root + "System",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Fields who = Person("1", "ИВАНОВ"_cp, "ИВАН"_cp, "ИВАНОВИЧ"_cp);
  who.emplace_back(S(kCitizenship), "643");
  Section rate = Rate("13", "120000.00", "15600", "0", "15600");
  rate.emplace_back(S(kRateLetter), S("П"_cp));
  // One line carries the section's whole income, 120000.00 in month 1 under code 2000, so the line
  // and the section's sum agree.
  for (const auto& [code, value] : std::vector<std::pair<std::string_view, const char*>>{{kLineMonth, "1"},
                                                                                         {kLineIncomeCode, "2000"},
                                                                                         {kLineIncome, "120000.00"},
                                                                                         {kLineDeductionCode, ""},
                                                                                         {kLineDeduction, ""}})
    rate.emplace_back(S(code), value);
  WriteCertificates(root + "Ulmar/Data/rep/People.QzB", {Certificate("1", who, {rate})});
  RunReport(root, [&](qztest::QtScope& qt, qztest::QtPerson& person) {
    qt->Answer("FormI050Job", [&](ui::Form& f) { person.Click(ui::FindControl(f, "BitBtnOK")); });
    // The windows nest: a click that opens one returns after that window has closed. So the Cancel
    // here comes after the card opened by Edit has been through its own callback, and the card's
    // Cancel after the section's.
    qt->Answer("FormP050", [&](ui::Form& f) {
      qztest::SelectRow(f, 0);
      person.Click(ui::FindControl(f, "BitBtnEdit"));
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormP050Job", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "gorva218a_card");
      // This check goes through the pages and then returns to the one that was active, so page 1
      // is still to be chosen after it.
      p050_test::ExpectFitsOnEveryPage(f, "PageControl1");
      ui::FindIn<ui::PageControl>(f, "PageControl1")->UserSelectPage(1);
      qztest::SaveWindow(*qt, f, "gorva218a_card_sections");
      // The section is selected first, because Edit works on the selected row.
      ui::FindIn<ui::ListBox>(f, "PanelStavQzMasterPanelMainQzColLiListBox")->UserSelect(0);
      person.Click(ui::FindControl(f, "PanelStavQzMasterBitBtnEdit"));
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormStavka", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "gorva218a_section_lines");
      p050_test::ExpectFitsOnEveryPage(f, "PageControl1");
      auto* pages = ui::FindIn<ui::PageControl>(f, "PageControl1");
      pages->UserSelectPage(1);
      qztest::SaveWindow(*qt, f, "gorva218a_section_sums");
      // The pages are not taken in order: sums are page 1, taxes page 3, and page 2 holds the
      // notification list whose Add button opens FormStavUved.
      pages->UserSelectPage(3);
      qztest::SaveWindow(*qt, f, "gorva218a_section_taxes");
      pages->UserSelectPage(2);
      person.Click(ui::FindControl(f, "PanelUvedQzMasterBitBtnAdd"));
      // The lines are on page 0, so it is shown again before the two line buttons are clicked.
      pages->UserSelectPage(0);
      person.Click(ui::FindControl(f, "BitBtnPDEdit"));
      person.Click(ui::FindControl(f, "BitBtnPDAddMonth"));
      // a loaded section holds data: it closes only accepting
      person.Click(ui::FindControl(f, "BitBtnOK"));
    });
    qt->Answer("FormStavUved", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "gorva218a_notification");
      // This window and the two below are measured once as they stand, without going through
      // pages.
      p050_test::ExpectFits(f);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormP050JM12", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "gorva218a_months");
      p050_test::ExpectFits(f);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
    qt->Answer("FormP050JPDJ", [&](ui::Form& f) {
      qztest::SaveWindow(*qt, f, "gorva218a_line");
      p050_test::ExpectFits(f);
      person.Click(ui::FindControl(f, "BitBtnCancel"));
    });
  });
}

}  // namespace
}  // namespace gorva_test
