// The writes of the test program, cut as a full disk cuts them (full_disk.h):
// write, pwrite and pwrite64 go to the system call themselves.
#include "library/tests/full_disk.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

long gFullFrom = -1;
long gWrites = 0;

// The part of a write that a full disk takes: all of it while there is room
// or when it stays within the file; else the part up to the file's end.
// at < 0: the file's own position.
size_t Room(int fd, size_t n, off_t at) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return n;
  const bool full = gFullFrom >= 0 && gWrites >= gFullFrom;
  ++gWrites;
  if (!full) return n;
  off_t pos = at;
  if (pos < 0) pos = (fcntl(fd, F_GETFL) & O_APPEND) != 0 ? st.st_size : lseek(fd, 0, SEEK_CUR);
  if (pos < 0 || pos + off_t(n) <= st.st_size) return n;
  return pos < st.st_size ? size_t(st.st_size - pos) : 0;
}

ssize_t Refused() {
  errno = ENOSPC;
  return -1;
}

}  // namespace

namespace qztest {

void FullDiskFrom(long n) {
  gFullFrom = n;
  gWrites = 0;
}

void FullDiskOff() { FullDiskFrom(-1); }

long FullDiskWrites() { return gWrites; }

}  // namespace qztest

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  const size_t room = Room(fd, n, -1);
  if (n > 0 && room == 0) return Refused();
  return syscall(SYS_write, fd, buf, room);
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  const size_t room = Room(fd, n, at);
  if (n > 0 && room == 0) return Refused();
  return syscall(SYS_pwrite64, fd, buf, room, at);
}

extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) { return pwrite(fd, buf, n, at); }
