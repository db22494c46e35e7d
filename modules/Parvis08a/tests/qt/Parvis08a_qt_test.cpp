// The departments' list window and department form under the Qt driver
// offscreen: <build>/screenshots/parvis08a_list.png and parvis08a_department.png.
#include <gtest/gtest.h>

#include "library/modules/bindings/DllParvis08a.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/ref_screens.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

TEST(ParvisQt, ListWindowAndDepartmentForm) {
  qztest::TempDir root;
  const std::string file = qztest::ParvisFile(root, 2016, 3);
  // Row 1 counts from zero and must be key 2. An order of 1, 10, 2 would put key 10 there and fail
  // the EditN check below.
  qztest::WriteDepartments(file, {{"1", S("Бухгалтерия"_cp), "1", "45000000", "770101001"},
                                  {"2", S("Склад"_cp), "2", "", ""},
                                  {"10", S("Механический цех"_cp), "3", "45000000", "770101002"}});
  // Locals are destroyed in reverse order, so dll goes before the Qt scope, and the temporary
  // folder goes last.
  qztest::QtScope qt;
  qztest::QtPerson person(*qt);
  TDllParvis08a dll;
  dll.Candidates.push_back(QZ_MODULE_DLL);
  ASSERT_TRUE(dll.LoadQuiet());
  dll.PathQzBaseSet(root.path() + "/");
  dll.PathBDSet(root.path() + "/");
  dll.PathSysSet(root.path() + "/");
  dll.PathExpSet(root.path() + "/");
  // Year and month must match those given to ParvisFile, since the module keeps one file per
  // month.
  dll.YearSet(2016);
  dll.MonthSet(3);
  ASSERT_TRUE(dll.Alarm());
  // Both answers are registered before Execute, which runs the list window. The edit click brings
  // up FormMainJob, and this answer goes on to cancel the list.
  qt->Answer("FormMain", [&](ui::Form& f) {
    qztest::SelectRow(f, 1);
    qztest::SaveWindow(*qt, f, "parvis08a_list");
    person.Click(ui::FindControl(f, "BitBtnEdit"));
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  qt->Answer("FormMainJob", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindControl(f, "EditN")->Text(), S("Склад"_cp));
    qztest::SaveWindow(*qt, f, "parvis08a_department");
    person.Click(ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(dll.Execute(), 0);
  dll.Retreat();
}

}  // namespace
