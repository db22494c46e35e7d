#pragma once
// A real program run end to end under the script driver: the script written
// into the folder and named in QZ_UI_SCRIPT, the program started with its
// arguments, its exit code and what it wrote to standard output and error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/temp_dir.h"

extern char** environ;

namespace qztest {

struct ScriptedRun {
  int exitCode = -1;
  std::string out, err;
};

// program and args are native (UTF-8); the script is UTF-8 text.
inline ScriptedRun RunScripted(const TempDir& dir, const std::string& script, const std::string& program,
                               std::vector<std::string> args = {}) {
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
  const std::string out = dir / "out.txt", err = dir / "err.txt";
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string path = program;
  std::vector<char*> argv{path.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  ScriptedRun r;
  const int spawned = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (spawned != 0) return r;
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

}  // namespace qztest
