// A real program run end to end without display or person: its windows are
// answered by a script named in QZ_UI_SCRIPT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/temp_dir.h"
#include "platform/codepage.h"

extern char** environ;

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

Outcome RunDemo(const qztest::TempDir& dir, const std::string& script) {
  dir.Write("answers.txt", script);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("QZ_UI_SCRIPT=", 0) != 0) env.push_back(*e);
  env.push_back("QZ_UI_SCRIPT=" + (dir / "answers.txt"));
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  std::string out = dir / "out.txt", err = dir / "err.txt";
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = QZ_MSG_DEMO;
  char* argv[] = {program.data(), nullptr};
  pid_t pid;
  Outcome r;
  if (posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, envp.data()) != 0) return r;
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::stringstream o, e;
  o << std::ifstream(out).rdbuf();
  e << std::ifstream(err).rdbuf();
  r.out = o.str();
  r.err = e.str();
  return r;
}

TEST(UiScript, AnswersEveryWindowOfAProgram) {
  qztest::TempDir dir;
  // scripts are UTF-8 files
  const std::string name = plat::Cp1251ToUtf8("Иван Петров"_cp);
  const std::string demo = plat::Cp1251ToUtf8("Демо"_cp);
  const std::string no = plat::Cp1251ToUtf8("Нет"_cp);
  Outcome r = RunDemo(dir, "# the name form, then the question\n"
                           "window FormDemo\n"
                           "  type EditName \"" + name + "\"\n"
                           "  expect EditName \"" + name + "\"\n"
                           "  key EditName Enter\n"
                           "end\n"
                           "window \"" + demo + "\"\n"
                           "  wait 100\n"
                           "  click \"" + no + "\"\n"
                           "end\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "form=1 name=" + name + " answer=7\n");
}

TEST(UiScript, UnexpectedWindowEndsTheRunNamingIt) {
  qztest::TempDir dir;
  Outcome r = RunDemo(dir, "window FormDemo\n  click ButtonOK\nend\n");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unexpected window \"" + plat::Cp1251ToUtf8("Демо"_cp) + "\" (FormQzMsg)"),
            std::string::npos)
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
