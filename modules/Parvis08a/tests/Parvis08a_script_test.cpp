// The departments module in a real host program run end to end under the
// script driver: choosing a department hands back its key and cancelling
// leaves the host's buffer; a department typed with surrounding spaces is
// stored trimmed and a value of spaces removes its field; the delete question
// names the department by its name.
#include <gtest/gtest.h>

#include <string>

#include "library/tests/scripted_run.h"
#include "modules/common/tests/parvis_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

class ParvisScripted : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = qztest::ParvisFile(root_, 2016, 3);
    qztest::WriteDepartments(file_, {{"1", S("Бухгалтерия"_cp), "1", "45000000", "770101001"},
                                     {"2", S("Склад"_cp), "2", "", ""}});
  }
  // The module test host run with the script: the newer set-up with the root
  // as every parent, March 2016, Alarm, the command, Retreat.
  qztest::ScriptedRun Run(const std::string& script, const std::string& command) {
    const std::string root = root_.path() + "/";
    return qztest::RunScripted(scripts_, script, QZ_MODULE_HOST,
                               {"--dll", QZ_MODULE_DLL, "--setup", "newer", "--app", root + "WinOrvel/", "--data",
                                root + "WinOrvel/Data/", "--system", root + "System/", "--year", "2016", "--month", "3",
                                "Alarm", command, "Retreat"});
  }

  qztest::TempDir root_, scripts_;
  std::string file_;
};

TEST_F(ParvisScripted, ExecuteCardChoosesAKeyAndCancelLeavesTheBuffer) {
  qztest::ScriptedRun r = Run("window FormMain\n"
                              "  select PanelMainQzColLiListBox #1\n"
                              "  click BitBtnOK\n"
                              "end\n",
                              "ExecuteCard 1");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecuteCard true 1 \"2\"\nRetreat 1\n");

  r = Run("window FormMain\n  click BitBtnCancel\nend\n", "ExecuteCard 1");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecuteCard false 1 \"1\"\nRetreat 1\n");
}

TEST_F(ParvisScripted, TypedValuesAreStoredTrimmedAndSpacesRemoveAField) {
  qztest::ScriptedRun r = Run("window FormMain\n"
                              "  click BitBtnAdd\n"
                              "  select PanelMainQzColLiListBox #1\n"
                              "  click BitBtnEdit\n"
                              "  click BitBtnCancel\n"
                              "end\n"
                              "window FormMainJob\n"
                              "  set EditN \"  " +
                                  U("Цех"_cp) +
                                  "  \"\n"
                                  "  set EditOKTMO \" 46000000\"\n"
                                  "  click BitBtnOK\n"
                                  "end\n"
                                  "window FormMainJob\n"
                                  "  expect EditN \"" +
                                  U("Бухгалтерия"_cp) +
                                  "\"\n"
                                  "  set EditT \"   \"\n"
                                  "  set EditKPP \"   \"\n"
                                  "  click BitBtnOK\n"
                                  "end\n",
                              "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n");
  // the new department (the shortest free key, listed first) and the first one, edited
  EXPECT_EQ(qztest::ReferenceField(file_, "0", qztest::kParvisName), S("Цех"_cp));
  EXPECT_EQ(qztest::ReferenceField(file_, "0", qztest::kParvisOktmo), "46000000");
  EXPECT_EQ(qztest::ReferenceField(file_, "0", qztest::kParvisGroup), "-");
  EXPECT_EQ(qztest::ReferenceField(file_, "1", qztest::kParvisName), S("Бухгалтерия"_cp));
  EXPECT_EQ(qztest::ReferenceField(file_, "1", qztest::kParvisGroup), "-");
  EXPECT_EQ(qztest::ReferenceField(file_, "1", qztest::kParvisKpp), "-");
  EXPECT_EQ(qztest::ReferenceField(file_, "1", qztest::kParvisOktmo), "45000000");
}

TEST_F(ParvisScripted, DeleteQuestionNamesTheDepartment) {
  qztest::ScriptedRun r = Run("window FormMain\n"
                              "  select PanelMainQzColLiListBox #1\n"
                              "  click BitBtnDel\n"
                              "  click BitBtnCancel\n"
                              "end\n"
                              "window FormQzMsg\n"
                              "  print Label1\n"
                              "  click " +
                                  U("Да"_cp) +
                                  "\n"
                                  "end\n",
                              "Execute");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(U("Производить удаление отдела\r(Склад)?"_cp)), std::string::npos) << r.out;
  EXPECT_EQ(qztest::ReferenceField(file_, "2", qztest::kParvisName), "-");
  EXPECT_EQ(qztest::ReferenceField(file_, "1", qztest::kParvisName), S("Бухгалтерия"_cp));
}

}  // namespace
