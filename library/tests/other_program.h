#pragma once
// Another program holding a file open with no sharing: a forked child that opens
// it and keeps it until Release().
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "library/base/QzFile.h"

namespace qztest {

// Holds a file open with no sharing in a child process until Release().
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& name) {
    if (pipe(toChild_) != 0 || pipe(toParent_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      TQzFile f;
      f.Assign(name);
      f.OpenReadWrite();
      char c = f.Error.Ok() ? 'y' : 'n';
      (void)!write(toParent_[1], &c, 1);
      (void)!read(toChild_[0], &c, 1);
      f.Close();
      (void)!write(toParent_[1], &c, 1);
      _exit(0);
    }
    char c = 0;
    holding_ = read(toParent_[0], &c, 1) == 1 && c == 'y';
  }
  ~OtherProgram() {
    Release();
    for (int fd : {toChild_[0], toChild_[1], toParent_[0], toParent_[1]}) close(fd);
  }
  bool holding() const { return holding_; }
  void Release() {
    if (pid_ <= 0) return;
    char c = 'x';
    (void)!write(toChild_[1], &c, 1);
    (void)!read(toParent_[0], &c, 1);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  int toChild_[2] = {-1, -1}, toParent_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holding_ = false;
};

}  // namespace qztest
