#pragma once
// Record files read whole again only when their change stamp moved since the
// last good read, and never held open between reads:
// - TQzStampWatch tells whether a file changed;
// - TQzFreshRead reads it again when it did;
// - QzRecordsEach walks the records after the header records (of an open
//   file, or of a file by name).

#include <functional>
#include <memory>
#include <string>

#include "library/records/QzBase.h"
#include "platform/file.h"

// Whether a record file changed since it was last read: its change stamp
// against the one taken. The stamp is read at every look (a file's time may
// be stale on a shared folder; the stamp read after an open is not), through
// the file held from the look before while its path still names it, or taken
// from the look before while the system told of nothing happening to the file
// since (plat::KeptFile).
class TQzStampWatch {
 public:
  explicit TQzStampWatch(std::string fileName) : fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }
  enum class TLook {
    Missing,  // no file, or no stamp to read
    Same,     // the stamp taken
    Changed,  // another stamp, or none taken yet
  };
  TLook Look();
  // Whether the file exists (plat::FileExists), from the look the next Look
  // would make at its path.
  bool Exists() { return file_.Exists(fileName_); }
  // The stamp the last Look saw is the file's as now read.
  void Take();
  // The stamp taken (six bytes).
  const std::string& Stamp() const { return stamp_; }

 private:
  std::string fileName_;
  std::string stamp_, seen_;
  bool taken_ = false;
  plat::KeptFile file_;  // held between the looks
  // the engine that reads the stamp, kept from a good look to the next (made
  // anew after a failed one or under another generation)
  std::unique_ptr<TQzBase> base_;
  TQzGeneration baseOf_ = TQzGeneration::Older;
};

class TQzFreshRead {
 public:
  explicit TQzFreshRead(std::string fileName) : watch_(std::move(fileName)) {}
  const std::string& FileName() const { return watch_.FileName(); }
  bool Exists() { return watch_.Exists(); }
  // Up to date: when the file changed since the last good read (or nothing
  // was read yet), it is opened, read() gets it and it is closed. False for
  // a missing file, one that does not open, or a read() that failed; the next
  // call then tries again.
  bool Fresh(const std::function<bool(TQzBase&)>& read);

 private:
  TQzStampWatch watch_;
};

// each() for every record after the first headerCount, in file order; false
// when a record could not be read.
bool QzRecordsEach(TQzBase& base, int headerCount, const std::function<void(TQzBase&)>& each);
// The same over the file at path, opened and closed here; false, with
// nothing read, when it is missing or does not open.
bool QzFileRecordsEach(const std::string& path, int headerCount, const std::function<void(TQzBase&)>& each);
