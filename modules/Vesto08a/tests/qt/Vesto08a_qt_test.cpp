// The statement list, the header editor, a salary statement and a bank
// statement with their footer totals, under the Qt driver offscreen, with
// the real sisters: <build>/screenshots/vesto08a_list.png,
// vesto08a_header.png, vesto08a_statement.png and vesto08a_bank.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllVesto08a.h"
#include "library/tests/record_clock.h"
#include "modules/Vesto08a/tests/vesto_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;

// The modules in "<root>/WinOrvel/Dll/".
std::string Tree(const qztest::TempDir& root) {
  // The trailing slash matters: callers append "Data/" and "Dll/" straight to the returned path.
  std::string app = root.path() + "/WinOrvel/";
  std::filesystem::create_directories(app + "Dll");
  // Links to the built modules suffice, and the three sisters stand beside Vesto08a in the folder
  // the module is told about through PathAppSet.
  for (const char* m : {"Vesto08a", "Karsen08a", "Parvis08a", "Yolan08a"})
    std::filesystem::create_symlink(std::string(QZ_DLL_DIR) + "/" + m + ".so", app + "Dll/" + m + ".so");
  return app;
}

// Loaded and raised for March 2019.
void Raise(TDllVesto08a& dll, const std::string& app) {
  // The path is offered before loading, since LoadQuiet needs it to find the module in the test's
  // own tree.
  dll.Candidates.push_back(app + "Dll/Vesto08a.so");
  // A failed assertion leaves only this helper; the calling test goes on unless it checks for that
  // itself.
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathAppSet(app);
  dll.PathDataSet(app + "Data/");
  // Folders, year and month are set before Alarm; together they lead to files such as
  // Data/2019/Vedm03.QzB.
  dll.YearSet(2019);
  dll.MonthSet(3);
  ASSERT_TRUE(dll.Alarm());
}

// The statement of the list's first row shown and saved as `shot`.
void StatementShot(TDllVesto08a& dll, const char* form, const char* shot) {
  // The scope covers a single Execute, so the function can be called for a module that has already
  // run under another driver.
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  // OK opens the statement, whose answer is queued below, and Cancel then closes the list; without
  // it Execute would not return.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 0);
    person.Click(ui::FindControl(f, "BitBtnOK"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer(form, [&](ui::Form& f) {
    // The picture is taken before Cancel, while the lines and footers are still on screen.
    qztest::SaveWindow(*qt, f, shot);
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
}

TEST(VestoQt, ListHeaderAndStatement) {
  qztest::TempDir root;
  const std::string app = Tree(root), data = app + "Data/";
  qztest::WriteHeaders(data + "2019/Vedm03.QzB", {{"1", "12", "05.03.2019", S("Зарплата за февраль"_cp), "1"},
                                                  {"2", "13", "20.03.2019", S("Аванс за март"_cp), "3"}});
  // Three lines carry the mark 1 and add up to 870 + 300.5 + 1250 = 2420.50. The fourth is an
  // accrual without a mark and so no part of the statement.
  qztest::WriteTotals(data + "2019/Soval03.QzB", {{"1", "1", "", "870.00", "70", "", "1", "K1"},
                                                  {"2", "4", "", "300.5", "70", "", "1", "K4"},
                                                  {"3", "7", "", "1250", "70", "", "1", "K7"},
                                                  {"4", "1", "1001", "1000", "20", "", "", "K1"}});
  TDllVesto08a dll;
  Raise(dll, app);
  // Row 1 is the second header, the advance, and the name checked in the card proves that Edit
  // opened that one.
  qztest::SaveListAndNext(
      [&] { EXPECT_EQ(dll.Execute(), 0); }, 1, "vesto08a_list", "BitBtnEdit", "FormMainCard", "vesto08a_header",
      [](ui::Form& f) { EXPECT_EQ(ui::FindControl(f, "EditName")->Text(), S("Аванс за март"_cp)); });
  // A second Execute on the module raised above; row 0 is the salary statement.
  StatementShot(dll, "FormVDPA", "vesto08a_statement");
  dll.Retreat();
}

TEST(VestoQt, BankStatementWithItsFooters) {
  qztest::TempDir root;
  const std::string app = Tree(root), data = app + "Data/";
  // Type 4 makes it a bank statement, which opens in FormDPVD, where the salary statement of type
  // 1 opened in FormVDPA.
  qztest::WriteHeaders(data + "2019/Vedm03.QzB", {{"1", "14", "25.03.2019", S("Зарплата в банк"_cp), "4"}});
  // Here the lines also carry a card account and a name. The amounts are those of the salary test,
  // again 2420.50 in total.
  qztest::WriteTotals(data + "2019/Soval03.QzB",
                      {{"1", "1", "901", "870.00", "70", "", "1", "K1", "40817810000000000001", S("ИВАНОВ И.И."_cp)},
                       {"2", "4", "901", "300.5", "70", "", "1", "K4", "40817810000000000004", S("ОРЛОВ О.О."_cp)},
                       {"3", "7", "901", "1250", "70", "", "1", "K7", "40817810000000000007", S("СИДОРОВА А.Б."_cp)}});
  TDllVesto08a dll;
  Raise(dll, app);
  StatementShot(dll, "FormDPVD", "vesto08a_bank");
  dll.Retreat();
}

}  // namespace
