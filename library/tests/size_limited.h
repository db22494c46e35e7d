#pragma once
// A piece of a test run in a child process whose files may not grow past a
// size: the writes beyond fail as on a full disk (SIGXFSZ ignored).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace qztest {

// The child's exit code (body's answer), -1 when it did not exit.
inline int RunSizeLimited(rlim_t limit, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit hard{limit, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &hard) != 0) _exit(2);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qztest
