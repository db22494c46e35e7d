// The record engine: creating, opening and closing a file, and what a close
// leaves for the next open.
#include "library/records/QzBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBaseParts.h"

using namespace qzbase;

// ---- file level ----

void TQzBase::SetSignature(std::string_view signature) { signature_ = signature.substr(0, qzb::kSignatureSize); }

void TQzBase::SetBlockSize(std::int32_t size) { blockSize_ = qzb::ClampBlockSize(size); }

void TQzBase::SetDataSize(std::int32_t size) { dataSize_ = size; }

void TQzBase::StampNow() {
  TD_Class t, last;
  t.SetNow();
  // Stamps tell other programs' caches, indexes and lists that the file
  // changed: a change within the millisecond of the stamp it replaces (or a
  // clock set back) still gets a later stamp.
  if (stamp_.size() == qzb::kStampSize) {
    last.SetStamp(stamp_);
    if (t.Compare(last) <= 0 && last.AddMSec(1)) t = last;
  }
  stamp_ = t.GetStamp();
}

// Also what RecordEdit loaded for RecordPost: it is no longer known to be
// what the file holds.
void TQzBase::CachesDrop() {
  prepared_ = false;
  freeLoaded_ = false;
  freeList_.clear();
  chainLoaded_ = false;
  chain_.Clear(blockSize_);
  chainTail_ = 0;
  sysDiskKnown_ = false;
  ++writeSeq_;
}

bool TQzBase::BaseCreate() {
  Log("QzBase: BaseCreate...");
  opened_ = 0;
  damaged_ = false;
  CachesDrop();
  PagesDrop();
  auto writeStart = [&] {
    Error.Clear();  // a failed try's write error would skip every later try
    OpenReadWrite();
    StampNow();
    if (generation_ == TQzGeneration::Newer) stampRead_ = stamp_;
    WriteStr(qzb::HeaderBytes(signature_, blockSize_, stamp_, qzb::kHoldFree));
    blockPos_ = 0;
    CurSet(TQzBRec{});
    // the system block, header and data in one write
    WriteStr(std::string(std::size_t(blockSize_), '\0'));
    Close();
  };
  qzretry::CreateAsking(*this, writeStart, [this] {
    return qzretry::AskTimed(kTitle, qzretry::Said(kCreateFailed, FileName), qzretry::kAgainSeconds, kCreateAgain);
  });
  Log("QzBase: BaseCreate Done");
  return Error.Ok();
}

// Steps 2 to 4 of opening: the file open for work with its header read and
// its signature checked. Returns 1 open, 0 given up, -1 not a record file.
int TQzBase::OpenChecked(std::string& header) {
  auto read = [&] {
    ReadStr(qzb::kSignatureSize, header);
    // Whatever the length, a file that does not start with the signature is
    // not a record file.
    if (IsOpen && Error.Ok() && !qzb::SignatureOk(header)) return -1;
    std::string rest;
    ReadStr(qzb::kHeaderSize - qzb::kSignatureSize, rest);
    if (Error.Ok() && rest.size() < std::size_t(qzb::kHeaderSize - qzb::kSignatureSize)) Error.Include(kQzErrRead);
    if (Error.Failed()) return 0;
    header += rest;
    // A damaged block size would have every block read at the wrong place:
    // such a file is not taken for one, rather than read as garbage.
    if (!qzb::BlockSizeAllowed(qzb::IntRead(std::string_view(header).substr(qzb::kPosBlockSize, 4)))) return -1;
    return 1;
  };
  return qzretry::OpenForWorkAsking(
      *this, read, [this] { TellNotRecordFile(); }, [this] { return AskOpenAgain(); });
}

void TQzBase::HeaderTake(std::string_view header) {
  signature_.assign(header.substr(0, qzb::kSignatureSize));
  dataSize_ = static_cast<std::int32_t>(Size() - qzb::kHeaderSize);
  SetBlockSize(qzb::IntRead(header.substr(qzb::kPosBlockSize, 4)));
  stamp_.assign(header.substr(qzb::kPosStamp, qzb::kStampSize));
  if (generation_ == TQzGeneration::Newer) stampRead_ = stamp_;
}

bool TQzBase::HoldWrite(std::uint8_t value) { return qzretry::HoldWrite(*this, qzb::kPosHold, value); }

bool TQzBase::BaseOpen() {
  Log("QzBase: BaseOpen...");
  struct stat found {};
  damaged_ = false;
  blockPos_ = 0;
  cur_.Links = {};
  CachesDrop();
  PagesDrop();
  for (;;) {
    std::string header;
    int r = OpenChecked(header);
    if (r <= 0) return false;
    auto hold = static_cast<std::uint8_t>(header[qzb::kPosHold]);
    if (hold != qzb::kHoldFree) {
      // Closed before asking, so that the holder is not kept waiting on us.
      Close();
      const int seconds = hold == qzb::kHoldOpen ? qzretry::kAgainSeconds : hold;
      std::string text = std::string("\rБаза Данных\r"_cp) + FileName +
                         std::string("\rуже открыта и используется для работы!\r"_cp);
      if (!qzretry::AskTimed(kTitle, text, seconds, kOpenAgain)) return false;
      continue;
    }
    HeaderTake(header);
    // the file as found, before the older generation's hold byte changes it
    if (fstat(Handle(), &found) != 0) found.st_ino = 0;
    if (generation_ == TQzGeneration::Older && !HoldWrite(qzb::kHoldOpen)) {
      Close();
      if (!AskRetry(kHoldTake)) return false;
      continue;
    }
    break;
  }
  opened_ = 255;
  ++writeSeq_;
  if (found.st_ino != 0) KeptTake(found);
  Log("QzBase: BaseOpen Done");
  return true;
}

// ---- what a close leaves for the next open ----

// A file this program closed and may open again: what it was then (so that
// a change by anybody else shows: its identity, its change and modification
// times, its size and stamp), whether a read met damage in it, and its
// record chain and free chain as the engine knew them. Nobody can change a
// file while it is ours, so what was known at the close is still true at the
// next open when the file is as the close left it; otherwise it is forgotten.
// A descriptor of the file (without its lock) is held meanwhile, so that the
// identity cannot pass to a new file made in its place.
struct TQzBase::TKept {
  TKept() = default;
  TKept(TKept&& o) noexcept { *this = std::move(o); }
  TKept& operator=(TKept&& o) noexcept {
    if (this != &o) {
      if (Pin >= 0) ::close(Pin);
      Pin = std::exchange(o.Pin, -1);
      Dev = o.Dev;
      Ino = o.Ino;
      Ctime = o.Ctime;
      Mtime = o.Mtime;
      Size = o.Size;
      Stamp = std::move(o.Stamp);
      BlockSize = o.BlockSize;
      Damaged = o.Damaged;
      Lists = o.Lists;
      Chain = std::move(o.Chain);
      ChainTail = o.ChainTail;
      Free = std::move(o.Free);
      SysDisk = o.SysDisk;
    }
    return *this;
  }
  ~TKept() {
    if (Pin >= 0) ::close(Pin);
  }
  int Pin = -1;
  dev_t Dev = 0;
  ino_t Ino = 0;
  timespec Ctime{}, Mtime{};
  off_t Size = 0;
  std::string Stamp;
  std::int32_t BlockSize = 0;
  bool Damaged = false;
  bool Lists = false;
  TChain Chain;
  std::int32_t ChainTail = 0;
  std::vector<Node> Free;
  qzb::TLinks SysDisk;
};

std::vector<TQzBase::TKept>& TQzBase::KeptFiles() {
  static std::vector<TKept> kept;  // the last closed last
  return kept;
}

namespace {
bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
// Files whose chains are kept; damage marks are kept beside them.
constexpr std::size_t kKeptMax = 32;
}  // namespace

void TQzBase::KeptTake(const struct stat& st) {
  std::vector<TKept>& kept = KeptFiles();
  auto it = std::find_if(kept.begin(), kept.end(),
                         [&](const TKept& k) { return k.Dev == st.st_dev && k.Ino == st.st_ino; });
  if (it == kept.end()) return;
  TKept k = std::move(*it);
  kept.erase(it);
  if (!SameTime(k.Ctime, st.st_ctim) || !SameTime(k.Mtime, st.st_mtim) || k.Size != st.st_size || k.Stamp != stamp_ ||
      k.BlockSize != blockSize_)
    return;  // written by somebody else, or replaced
  damaged_ = k.Damaged;
  if (!k.Lists) return;
  // the heads of both chains and the last record as the file holds them, too
  // (their links alone: the pages are read as the work needs them)
  auto links = [&](std::int32_t pos, qzb::TLinks& l) {
    char b[qzb::kLinkSize];
    if (::pread(Handle(), b, sizeof b, off_t(qzb::kHeaderSize) + pos) != ssize_t(sizeof b)) return false;
    l = qzb::LinksRead({b, sizeof b});
    return true;
  };
  qzb::TLinks sys, tail;
  const ChainLinks* last = k.Chain.Find(k.ChainTail);
  if (!last || !links(0, sys) || sys != k.SysDisk ||
      (k.ChainTail != 0 && (!links(k.ChainTail, tail) || tail.NextRecord != 0 || tail.PrevRecord != last->Prev)))
    return;
  chain_ = std::move(k.Chain);
  chainTail_ = k.ChainTail;
  chainLoaded_ = true;
  freeList_ = std::move(k.Free);
  freeFrom_ = freeList_.size();
  freeLoaded_ = true;
  sysDisk_ = k.SysDisk;
  sysDiskKnown_ = true;
}

// At the close, with `probe` (a second descriptor of the file, which keeps
// its lock) still open: the file as the close left it.
void TQzBase::KeptLeave(int probe, bool closed) {
  struct stat st;
  char stamp[qzb::kStampSize];
  const bool known = fstat(probe, &st) == 0 &&
                     ::pread(probe, stamp, sizeof stamp, qzb::kPosStamp) == ssize_t(sizeof stamp);
  // a description of its own: the probe's shares the lock, which goes with it
  const int pin = known ? ::open(("/proc/self/fd/" + std::to_string(probe)).c_str(), O_RDONLY | O_CLOEXEC) : -1;
  ::close(probe);
  const bool lists = closed && Error.Ok() && !damaged_ && chainLoaded_ && freeLoaded_ && sysDiskKnown_;
  std::vector<TKept>& kept = KeptFiles();
  std::erase_if(kept, [&](const TKept& k) { return known && k.Dev == st.st_dev && k.Ino == st.st_ino; });
  if (pin < 0) return;
  if (!damaged_ && !lists) {
    ::close(pin);
    return;
  }
  TKept& k = kept.emplace_back();
  k.Pin = pin;
  k.Dev = st.st_dev;
  k.Ino = st.st_ino;
  k.Ctime = st.st_ctim;
  k.Mtime = st.st_mtim;
  k.Size = st.st_size;
  k.Stamp.assign(stamp, sizeof stamp);
  k.BlockSize = blockSize_;
  k.Damaged = damaged_;
  if (lists) {
    k.Lists = true;
    k.Chain = std::move(chain_);
    k.ChainTail = chainTail_;
    k.Free = std::move(freeList_);
    k.SysDisk = sysDisk_;
  }
  if (kept.size() > kKeptMax) {
    auto old = std::find_if(kept.begin(), kept.end(), [](const TKept& e) { return !e.Damaged; });
    kept.erase(old != kept.end() ? old : kept.begin());
  }
}

bool TQzBase::StampWriteAndClose(bool always) {
  std::string stamp = stamp_.substr(0, qzb::kStampSize);
  stamp.resize(qzb::kStampSize, '\0');
  return qzretry::StampWriteAndCloseAsking(*this, qzb::kPosStamp, stamp, always || stamp_ != stampRead_,
                                           [this] { return AskRetry(kCloseFailed); });
}

bool TQzBase::BaseClose() {
  Log("QzBase: BaseClose...");
  // holds the file's lock until what the close left is known
  const int probe = Holding() ? ::dup(Handle()) : -1;
  bool ok;
  if (generation_ == TQzGeneration::Older) {
    if (!qzretry::UntilGivenUp([this] { return HoldWrite(qzb::kHoldFree); },
                               [this] { return AskRetry(kHoldRelease); })) {
      if (probe >= 0) ::close(probe);
      return false;
    }
    ok = StampWriteAndClose(true);
  } else {
    ok = StampWriteAndClose(false);
  }
  if (probe >= 0) KeptLeave(probe, ok);
  // Whether closed cleanly or given up, the file is no longer ours.
  opened_ = 0;
  damaged_ = false;
  CachesDrop();
  PagesDrop();
  prepared_ = false;
  Log("QzBase: BaseClose Done");
  return ok;
}

bool TQzBase::HeaderPeek(int bytes, std::string& header) {
  return qzretry::HeadReadAsking(*this, bytes, header, [this] { return AskOpenAgain(); });
}

bool TQzBase::BaseCheckHeader() {
  Log("QzBase: BaseCheckHeader...");
  std::string header;
  bool result = HeaderPeek(qzb::kSignatureSize, header) && qzb::SignatureOk(header);
  LogResult("QzBase: BaseCheckHeader=", result);
  Log("QzBase: BaseCheckHeader Done");
  return result;
}

bool TQzBase::BaseStampRead() {
  Log("QzBase: BaseStampRead...");
  stamp_.clear();
  std::string header;
  bool result = false;
  if (HeaderPeek(qzb::kPosStamp + qzb::kStampSize, header)) {
    if (qzb::SignatureOk(header) && header.size() == std::size_t(qzb::kPosStamp + qzb::kStampSize)) {
      stamp_ = header.substr(qzb::kPosStamp, qzb::kStampSize);
      if (generation_ == TQzGeneration::Newer) stampRead_ = stamp_;
      result = true;
    } else {
      TellNotRecordFile();
    }
  }
  if (LogWanted(20)) LogWrite(20, "QzBase: BaseStampRead=" + qzb::StampText(stamp_));
  Log("QzBase: BaseStampRead Done");
  return result;
}

bool TQzBase::BaseHoldCheck() {
  Log("QzBase: BaseHoldCheck...");
  std::string header;
  bool result = false;
  if (HeaderPeek(qzb::kHeaderSize, header)) {
    if (qzb::SignatureOk(header) && header.size() == std::size_t(qzb::kHeaderSize)) result = header[qzb::kPosHold] != 0;
    else TellNotRecordFile();
  }
  LogResult("QzBase: BaseHoldCheck=", result);
  Log("QzBase: BaseHoldCheck Done");
  return result;
}

bool TQzBase::BaseHoldFree() {
  Log("QzBase: BaseHoldFree...");
  blockPos_ = 0;
  cur_.Links = {};
  CachesDrop();
  PagesDrop();
  bool result = false;
  std::string header;
  if (OpenChecked(header) > 0) {
    HeaderTake(header);
    if (header[qzb::kPosHold] == 0) {
      Close();
      result = true;
    } else {
      // The newer generation never writes the hold byte in its close; here the
      // user asked to give access back, so it is cleared explicitly.
      if (generation_ == TQzGeneration::Newer) HoldWrite(qzb::kHoldFree);
      result = BaseClose();
    }
  }
  LogResult("QzBase: BaseHoldFree=", result);
  Log("QzBase: BaseHoldFree Done");
  return result;
}
