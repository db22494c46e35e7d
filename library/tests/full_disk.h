#pragma once
// A disk that fills up while a test runs, in the test's own process: from
// the n-th write to a file on (counted from FullDiskFrom), a write that
// would make the file longer is cut at the file's end and the rest refused
// with ENOSPC, as a full disk does; a write within a file still goes
// through, so what is rewritten in place or freed stays writable. Off, every
// write goes through and is counted. Link qztest_fulldisk; the writes of the
// whole program pass through it.
#include <functional>

namespace qztest {

// Full from write n (0: the next one); n < 0: never. The count starts anew.
void FullDiskFrom(long n);
// Every write goes through again; the count starts anew.
void FullDiskOff();
// The writes to files since the count started.
long FullDiskWrites();

// A save against a disk that fills up at each of its writes in turn:
// `setup` makes the files anew before every run, `save` saves, and `check`
// looks at what the disk full from write n left (the disk free again). The
// first run, with room, counts the writes; their number is returned.
inline long CutAtEveryWrite(const std::function<void()>& setup, const std::function<void()>& save,
                            const std::function<void(long n)>& check) {
  setup();
  FullDiskOff();
  save();
  const long writes = FullDiskWrites();
  for (long n = 0; n < writes; ++n) {
    setup();
    FullDiskFrom(n);
    save();
    FullDiskOff();
    check(n);
  }
  return writes;
}

}  // namespace qztest
