// A real program run end to end without display or person: its windows are
// answered by a script named in QZ_UI_SCRIPT.
#include <gtest/gtest.h>

#include <string>

#include "library/tests/scripted_run.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using Outcome = qztest::ScriptedRun;

Outcome RunDemo(const qztest::TempDir& dir, const std::string& script) {
  return qztest::RunScripted(dir, script, QZ_MSG_DEMO);
}

TEST(UiScript, AnswersEveryWindowOfAProgram) {
  qztest::TempDir dir;
  // scripts are UTF-8 files
  const std::string name = plat::Cp1251ToUtf8("Иван Петров"_cp);
  const std::string demo = plat::Cp1251ToUtf8("Демо"_cp);
  const std::string no = plat::Cp1251ToUtf8("Нет"_cp);
  Outcome r = RunDemo(dir, "# the name form, then the question\n"
                           "window FormDemo\n"
                           "  type EditName \"" +
                               name +
                               "\"\n"
                               "  expect EditName \"" +
                               name +
                               "\"\n"
                               "  key EditName Enter\n"
                               "end\n"
                               "window \"" +
                               demo +
                               "\"\n"
                               "  wait 100\n"
                               "  click \"" +
                               no +
                               "\"\n"
                               "end\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "form=1 name=" + name + " answer=7\n");
}

TEST(UiScript, UnexpectedWindowEndsTheRunNamingIt) {
  qztest::TempDir dir;
  Outcome r = RunDemo(dir, "window FormDemo\n  click ButtonOK\nend\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unexpected window \"" + plat::Cp1251ToUtf8("Демо"_cp) + "\" (FormQzMsg)"), std::string::npos)
      << r.err;
}

TEST(UiScript, FailedExpectationEndsTheRun) {
  qztest::TempDir dir;
  Outcome r = RunDemo(dir, "window FormDemo\n  expect EditName x\nend\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("line 2 (expect)"), std::string::npos) << r.err;
}

TEST(UiScript, MalformedScriptIsRefusedBeforeAnyWindow) {
  qztest::TempDir dir;
  Outcome r = RunDemo(dir, "window FormDemo\n  click\nend\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

}  // namespace
