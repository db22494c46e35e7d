#pragma once
// A built program run to its end as a child process (an argument list, never
// a shell), its standard output and error caught in files of a test folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tests/temp_dir.h"

extern char** environ;

namespace qztest {

struct ProgramRun {
  int exitCode = -1;  // 128 + signal when killed; -1 when it could not start
  std::string out, err;
};

// env: "NAME=value" entries that replace or add to this process's environment.
// killWhen, when given, is asked every millisecond while the program runs;
// once it answers true the program is killed (SIGKILL) as a machine's user
// may kill it.
inline ProgramRun RunProgram(const TempDir& dir, const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {},
                             const std::function<bool()>& killWhen = nullptr) {
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    bool replaced = false;
    for (const std::string& set : env) replaced = replaced || var.rfind(set.substr(0, set.find('=') + 1), 0) == 0;
    if (!replaced) vars.push_back(var);
  }
  vars.insert(vars.end(), env.begin(), env.end());
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> envp, argv;
  for (std::string& v : vars) envp.push_back(v.data());
  for (std::string& w : words) argv.push_back(w.data());
  envp.push_back(nullptr);
  argv.push_back(nullptr);
  const std::string out = dir / "program.out", err = dir / "program.err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProgramRun r;
  pid_t pid;
  const bool started = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&fa);
  if (!started) return r;
  int status = 0;
  if (killWhen) {
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (killWhen()) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      usleep(1000);
    }
  } else {
    waitpid(pid, &status, 0);
  }
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = dir.Read("program.out");
  r.err = dir.Read("program.err");
  return r;
}

}  // namespace qztest
