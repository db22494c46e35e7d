#include "library/records/QzBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzRetry.h"
#include "platform/codepage.h"

#include "library/records/QzBaseParts.h"

using namespace qzbase;

TQzBase::TQzBase() : generation_(QzBuildGet().generation), signature_(qzb::kSignature) {}

TQzBase::~TQzBase() {
  if (opened_ != 0) BaseClose();
}

// ---- messages ----

bool TQzBase::AskRetry(std::string_view sentence) { return qzretry::Ask(kTitle, qzretry::Said(sentence, FileName)); }

bool TQzBase::AskOpenAgain() {
  return qzretry::AskTimed(kTitle, qzretry::Said(kOpenFailed, FileName), qzretry::kAgainSeconds, kOpenAgain);
}

void TQzBase::TellNotRecordFile() {
  qzretry::TellNotOurs(kTitle, FileName, "\rне является Базой Данных формата QzBase!\r"_cp);
}

namespace {
std::uint64_t gDamageMet = 0;
}  // namespace

std::uint64_t TQzBase::DamageCount() { return gDamageMet; }

// A chain that loops, or a link no block can have: the file cannot be read
// there. Shown as the header read failure; trying again finds the same.
bool TQzBase::Unreadable() {
  ++gDamageMet;
  if (Holding()) damaged_ = true;
  do Error.Include(kQzErrRead);
  while (AskRetry(kHeaderRead));
  return false;
}

// Once a walk met damage, no write goes into the file while it is open: a
// write that walks other chains would answer success, and the file would be
// changed and still damaged. What can be read is still read.
bool TQzBase::WriteRefused() {
  if (!damaged_ || !Holding()) return false;
  LogWrite(0, "QzBase: the file is damaged, nothing is written into it");
  Unreadable();
  return true;
}

// Asked at every step of a walk; worked out again only when the area changed.
std::int64_t TQzBase::MaxBlocks() {
  const std::int64_t area = std::max<std::int64_t>(Holding() ? dataSize_ : Size() - qzb::kHeaderSize, 0);
  if (area != maxArea_ || blockSize_ != maxBlockSize_) {
    maxArea_ = area;
    maxBlockSize_ = blockSize_;
    maxBlocks_ = area / blockSize_ + 2;
  }
  return maxBlocks_;
}

// ---- transfers ----

// Reads and writes at a file position in one operating-system call each. While
// the file is ours (open for work, nobody else can open it) what was read is
// kept in pages and every write updates them, so a page is read once; what
// reaches the disk is the same either way. The guard is TQzFile's: nothing
// happens on a closed file or while an error is pending.
namespace {
constexpr std::int64_t kPageSize = 65536;
constexpr std::size_t kPagesMax = std::size_t(256) << 20;
}  // namespace

// The pages are about to change or go: what still points into them (the
// current block, the fields read) takes its own copy first.
void TQzBase::PagesChanging() {
  CurOwn();
  if (fieldsOnPages_) {
    FieldsOwn();
    fieldsOnPages_ = false;
  }
}

void TQzBase::PagesDrop() {
  PagesChanging();
  lastPage_ = nullptr;
  pages_.clear();
  pagesBytes_ = 0;
  fileSize_ = -1;
}

bool TQzBase::PosRead(std::int64_t pos, std::size_t n, std::string& out) {
  std::string_view v;
  if (!PosView(pos, n, v)) {
    out.clear();
    return false;
  }
  out.assign(v);
  return true;
}

// The bytes at pos (fewer at the end of the file): a view into a page, or into
// scratch_ when they cross pages or the file is not ours. Valid until the next read.
bool TQzBase::PosView(std::int64_t pos, std::size_t n, std::string_view& view) {
  view = {};
  viewStable_ = false;
  if (!IsOpen || !Error.Ok()) return Error.Ok();
  if (pos < 0) {
    Error.Include(kQzErrSeek);
    return false;
  }
  const int fd = Handle();
  auto readFull = [&](char* to, std::size_t count, std::int64_t at) -> long {
    std::size_t done = 0;
    while (done < count) {
      ssize_t r = ::pread(fd, to + done, count - done, off_t(at + std::int64_t(done)));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return -1;
      if (r == 0) break;
      done += std::size_t(r);
    }
    return long(done);
  };
  if (!Holding()) {
    scratch_.resize(n);
    long r = readFull(scratch_.data(), n, pos);
    if (r < 0) {
      Error.Include(kQzErrRead);
      return false;
    }
    view = std::string_view(scratch_.data(), std::size_t(r));
    return true;
  }
  if (fileSize_ < 0) fileSize_ = Stream->Size();
  const std::int64_t end = std::min<std::int64_t>(pos + std::int64_t(n), fileSize_);
  if (end <= pos) return true;
  auto page = [&](std::int64_t index) -> const std::string* {
    if (lastPage_ && lastPageIndex_ == index) return lastPage_;
    auto it = pages_.find(index);
    if (it != pages_.end()) {
      lastPageIndex_ = index;
      return lastPage_ = &it->second;
    }
    std::string buf(std::size_t(kPageSize), '\0');
    long r = readFull(buf.data(), buf.size(), index * kPageSize);
    if (r < 0) return nullptr;
    buf.resize(std::size_t(r));
    if (pagesBytes_ + buf.size() > kPagesMax) {
      PagesChanging();
      pages_.clear();
      pagesBytes_ = 0;
    }
    pagesBytes_ += buf.size();
    lastPageIndex_ = index;
    return lastPage_ = &pages_.emplace(index, std::move(buf)).first->second;
  };
  const std::int64_t first = pos / kPageSize;
  if ((end - 1) / kPageSize == first) {  // within one page
    const std::string* pg = page(first);
    if (!pg) {
      Error.Include(kQzErrRead);
      return false;
    }
    const std::size_t off = std::size_t(pos - first * kPageSize);
    if (off < pg->size()) view = std::string_view(*pg).substr(off, std::size_t(end - pos));
    viewStable_ = true;
    return true;
  }
  scratch_.clear();
  for (std::int64_t p = pos; p < end;) {
    const std::int64_t index = p / kPageSize;
    const std::string* pg = page(index);
    if (!pg) {
      Error.Include(kQzErrRead);
      return false;
    }
    const std::size_t off = std::size_t(p - index * kPageSize);
    if (off >= pg->size()) break;
    const std::size_t take = std::min<std::size_t>(std::size_t(end - p), pg->size() - off);
    scratch_.append(*pg, off, take);
    p += std::int64_t(take);
  }
  view = scratch_;
  return true;
}

bool TQzBase::PosWrite(std::int64_t pos, std::string_view bytes) {
  if (!IsOpen || !Error.Ok() || bytes.empty()) return Error.Ok();
  if (pos < 0) {
    Error.Include(kQzErrSeek);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(Handle(), bytes.data() + done, bytes.size() - done, off_t(pos + std::int64_t(done)));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += std::size_t(w);
  }
  if (done != bytes.size()) {
    PagesDrop();  // what the disk holds now is not known
    Error.Include(kQzErrWrite);
    return false;
  }
  if (fileSize_ >= 0) fileSize_ = std::max<std::int64_t>(fileSize_, pos + std::int64_t(bytes.size()));
  PagesChanging();
  if (pages_.empty()) return true;
  for (std::int64_t p = pos, end = pos + std::int64_t(bytes.size()); p < end;) {
    const std::int64_t page = p / kPageSize;
    const std::size_t off = std::size_t(p - page * kPageSize);
    const std::size_t take = std::min<std::size_t>(std::size_t(end - p), std::size_t(kPageSize) - off);
    // mostly the page read last
    std::string* held = lastPage_ && lastPageIndex_ == page ? lastPage_ : nullptr;
    if (!held) {
      auto it = pages_.find(page);
      if (it != pages_.end()) held = &it->second;
    }
    if (held) {
      std::string& pg = *held;
      if (pg.size() < off + take) {  // the file grew into this page (a gap reads as zeros)
        pagesBytes_ += off + take - pg.size();
        pg.resize(off + take, '\0');
      }
      pg.replace(off, take, bytes.substr(std::size_t(p - pos), take));
    }
    p += std::int64_t(take);
  }
  return true;
}

void TQzBase::StepErrorsClear() {
  if (IsOpen) Error.Restrict(~(kQzErrSeek | kQzErrRead | kQzErrWrite));
}

// ---- block steps ----

bool TQzBase::ReadBlockAt(std::int32_t pos, TQzBRec& rec, bool withData) {
  std::string_view data;
  if (!BlockView(pos, rec.Links, withData ? &data : nullptr)) return false;
  if (withData) rec.Data.assign(data);
  return true;
}

// The n bytes of the block at pos when they lie in the page read last and
// in the file; null otherwise.
const char* TQzBase::InLastPage(std::int32_t pos, std::size_t n) const {
  const std::int64_t at = std::int64_t(qzb::kHeaderSize) + pos;
  const std::int64_t off = at - lastPageIndex_ * kPageSize;
  if (off < 0 || std::size_t(off) + n > lastPage_->size() || at + std::int64_t(n) > fileSize_) return nullptr;
  return lastPage_->data() + off;
}

// A block's links, and a view of its data area (valid until the next read).
bool TQzBase::BlockView(std::int32_t pos, qzb::TLinks& links, std::string_view* data) {
  // A walk stays in one page for hundreds of blocks: when the block lies in
  // the page read last and nothing is pending, the steps below would do just
  // this. Anything else (a link no block has too) goes the long way.
  if (lastPage_ && Holding() && Error.Ok() && pos >= 0) {
    const std::size_t n = std::size_t(data ? blockSize_ : qzb::kLinkSize);
    if (const char* b = InLastPage(pos, n)) {
      const qzb::TLinks l = qzb::LinksRead({b, std::size_t(qzb::kLinkSize)});
      if (LinksSound(l)) {
        links = l;
        if (data) *data = std::string_view(b + qzb::kLinkSize, n - qzb::kLinkSize);
        viewStable_ = true;
        return true;
      }
    }
  }
  for (;;) {
    StepErrorsClear();
    std::string_view v;
    if (PosView(std::int64_t(qzb::kHeaderSize) + pos, std::size_t(data ? blockSize_ : qzb::kLinkSize), v)) {
      if (v.size() >= std::size_t(qzb::kLinkSize)) {
        qzb::TLinks l = qzb::LinksRead(v);
        if (l.PrevBlock >= 0 && l.PrevRecord >= 0 && l.NextRecord >= 0 && l.NextBlock >= 0) {
          links = l;
          if (data) *data = v.substr(qzb::kLinkSize);
          return true;
        }
      }
      Error.Include(kQzErrRead);
    }
    std::string_view sentence = (Error.Code & kQzErrSeek) ? (pos == 0 ? kSeekSystem : kSeekBlock) : kHeaderRead;
    if (!AskRetry(sentence)) return false;
  }
}

bool TQzBase::WriteAt(std::int32_t pos, int within, std::string_view bytes) {
  ++writeSeq_;
  const std::int64_t at = std::int64_t(qzb::kHeaderSize) + pos + within;
  if (!batching_) return WriteNow(at, pos, within, bytes);
  if (BatchJoin(at, bytes)) return true;
  if (!BatchFlush()) return false;
  pending_.at = at;
  pending_.pos = pos;
  pending_.within = within;
  pending_.bytes.assign(bytes);
  return true;
}

// Whether the bytes from..to of the file are known without reading: they lie
// in a page held while the file is ours (every write updates it).
bool TQzBase::KnownBytes(std::int64_t from, std::int64_t to, std::string_view& out) {
  if (!Holding() || fileSize_ < 0 || to > fileSize_ || from / kPageSize != (to - 1) / kPageSize) return false;
  auto it = pages_.find(from / kPageSize);
  if (it == pages_.end()) return false;
  const std::size_t off = std::size_t(from - it->first * kPageSize);
  if (off + std::size_t(to - from) > it->second.size()) return false;
  out = std::string_view(it->second).substr(off, std::size_t(to - from));
  return true;
}

// Joins a write to the one held back when they meet in the file, or when both
// lie within a few blocks whose bytes are known: the bytes between them are
// written again as they are, and where the later write covers the earlier
// one it wins, as it would on disk.
// A process killed inside a call leaves the file's pages before the cut
// written and those after it not (the system stops a write between two
// memory pages), and a write past the file's end may stop at any byte (a full
// disk, a size limit). So a later write that lies before the earlier one, or
// covers part of it, joins only where both lie in one page inside the file:
// a cut could otherwise leave the later write without the earlier, which the
// writes one by one never do.
bool TQzBase::BatchJoin(std::int64_t at, std::string_view bytes) {
  if (pending_.at < 0) return false;
  std::string& held = pending_.bytes;
  const std::int64_t start = pending_.at, end = start + std::int64_t(held.size());
  const std::int64_t last = at + std::int64_t(bytes.size());
  if (at == end) {
    held.append(bytes);
    return true;
  }
  constexpr std::int64_t kCutPage = 4096;  // the smallest page a cut falls between
  if (at < end) {
    const std::int64_t from = std::min(start, at), to = std::max(end, last);
    if (from / kCutPage != (to - 1) / kCutPage || fileSize_ < 0 || to > fileSize_) return false;
  }
  if (last == start) {
    held.insert(0, bytes);
    pending_.at = at;
    return true;
  }
  const std::int64_t from = std::min(start, at), to = std::max(end, last);
  std::string_view known;
  if (to - from > 8 * std::int64_t(blockSize_) || !KnownBytes(from, to, known)) return false;
  std::string joined(known);
  joined.replace(std::size_t(start - from), held.size(), held);
  joined.replace(std::size_t(at - from), bytes.size(), bytes);
  held.swap(joined);
  pending_.at = from;
  return true;
}

// The held bytes keep their room for the next batch.
bool TQzBase::BatchFlush() {
  if (pending_.at < 0) return true;
  const std::int64_t at = pending_.at;
  pending_.at = -1;
  return WriteNow(at, pending_.pos, pending_.within, pending_.bytes);
}

bool TQzBase::WriteNow(std::int64_t at, std::int32_t pos, int within, std::string_view bytes) {
  for (;;) {
    StepErrorsClear();
    if (PosWrite(at, bytes)) return true;
    std::string_view sentence = (Error.Code & kQzErrSeek) ? (pos == 0 ? kSeekSystem : kSeekBlock)
                                : within == 0             ? kHeaderWrite
                                                          : kDataWrite;
    if (!AskRetry(sentence)) return false;
  }
}

void TQzBase::DataPadded(std::string& out, std::string_view data) const {
  out.assign(data.substr(0, std::size_t(DataBytes())));
  out.resize(std::size_t(DataBytes()), '\0');
}

std::string_view TQzBase::BlockBytes(char (&buf)[qzb::kMaxBlockSize], const qzb::TLinks* links,
                                     const std::string_view* data) const {
  std::size_t n = 0;
  if (links) {
    qzb::LinksPut(buf, *links);
    n = qzb::kLinkSize;
  }
  if (data) {
    const std::size_t size = std::size_t(DataBytes());
    const std::size_t take = std::min(data->size(), size);
    std::memcpy(buf + n, data->data(), take);
    std::memset(buf + n + take, 0, size - take);
    n += size;
  }
  return std::string_view(buf, n);
}

bool TQzBase::LoadCur() {
  if (Holding() && curReadSeq_ == writeSeq_) return true;
  return CurRead(blockPos_);
}

// The block at pos becomes current as the file holds it; its data is not
// copied while it lies in a page.
bool TQzBase::CurRead(std::int32_t pos) {
  // Links and view are set only when it succeeds; read into place, not
  // through a copy (narrow stores read back wide stall).
  if (!BlockView(pos, cur_.Links, &curView_)) return false;
  curBorrowed_ = viewStable_;
  if (!curBorrowed_) cur_.Data.assign(curView_);
  blockPos_ = pos;
  curReadSeq_ = writeSeq_;
  return true;
}

void TQzBase::CurOwn() const {
  if (!curBorrowed_) return;
  cur_.Data.assign(curView_);
  curBorrowed_ = false;
}

void TQzBase::CurSet(const TQzBRec& rec) {
  cur_ = rec;
  curBorrowed_ = false;
}

bool TQzBase::MoveTo(std::int32_t target) { return CurRead(target); }

bool TQzBase::BlockGo(std::int32_t offset) {
  runForward_ = runBackward_ = 0;
  for (;;) {
    StepErrorsClear();
    if (offset < 0) Error.Include(kQzErrSeek);
    if (Error.Ok()) break;
    if (!AskRetry(offset == 0 ? kSeekSystem : kSeekBlock)) return false;
  }
  if (offset != blockPos_) curReadSeq_ = 0;
  blockPos_ = offset;
  return true;
}

bool TQzBase::BlockHeaderRead() {
  qzb::TLinks links;
  if (!BlockView(blockPos_, links, nullptr)) return false;
  if (links != cur_.Links) curReadSeq_ = 0;
  cur_.Links = links;
  return true;
}

bool TQzBase::BlockDataRead() {
  for (;;) {
    StepErrorsClear();
    std::string buf;
    if (PosRead(std::int64_t(qzb::kHeaderSize) + blockPos_ + qzb::kLinkSize, std::size_t(DataBytes()), buf)) {
      if (buf != CurData()) curReadSeq_ = 0;
      cur_.Data = std::move(buf);
      curBorrowed_ = false;
      return true;
    }
    std::string_view sentence = (Error.Code & kQzErrSeek) ? (blockPos_ == 0 ? kSeekSystem : kSeekBlock) : kDataRead;
    if (!AskRetry(sentence)) return false;
  }
}

bool TQzBase::BlockRead() { return CurRead(blockPos_); }

// Writes of a caller may change any link: what we remember is forgotten. The
// current block holds only what was read, and a copy the file has moved past
// (a position given back after a record write, a block gone to but not read)
// is read again first: an older copy is never put back.
bool TQzBase::BlockHeaderWrite() {
  if (WriteRefused()) return false;
  CachesDrop();
  char buf[qzb::kMaxBlockSize];
  return LoadCur() && WriteAt(blockPos_, 0, BlockBytes(buf, &cur_.Links, nullptr));
}

bool TQzBase::BlockDataWrite() {
  if (WriteRefused()) return false;
  CachesDrop();
  char buf[qzb::kMaxBlockSize];
  if (!LoadCur()) return false;
  const std::string_view data = CurData();
  return WriteAt(blockPos_, qzb::kLinkSize, BlockBytes(buf, nullptr, &data));
}

bool TQzBase::BlockWrite() {
  if (WriteRefused()) return false;
  CachesDrop();
  char buf[qzb::kMaxBlockSize];
  if (!LoadCur()) return false;
  const std::string_view data = CurData();
  return WriteAt(blockPos_, 0, BlockBytes(buf, &cur_.Links, &data));
}

bool TQzBase::GoSystem() { return BlockGo(0); }

bool TQzBase::Step(std::int32_t target, bool forward) {
  if (target == 0) return false;
  std::int64_t& run = forward ? runForward_ : runBackward_;
  (forward ? runBackward_ : runForward_) = 0;
  if (++run > MaxBlocks()) return Unreadable();
  return MoveTo(target);
}

bool TQzBase::BlockNext() { return LoadCur() && Step(cur_.Links.NextBlock, true); }
bool TQzBase::BlockPrev() { return LoadCur() && Step(cur_.Links.PrevBlock, false); }
bool TQzBase::RecordNext() {
  if (NextInPage()) return true;
  // the long way apart, so that a walk's usual step stays small enough to be
  // taken in line
  return [this]() __attribute__((noinline)) {
    if (!LoadCur()) return false;
    const std::int32_t from = blockPos_;
    if (!Step(cur_.Links.NextRecord, true)) return false;
    return FirstBlockSound(from, blockPos_, cur_.Links, CurData()) || Unreadable();
  }
  ();
}

// A block the record chain leads to is a record's first block only when it
// has no previous block, holds a field (a record without one is never
// stored: an all-zero block is a lost one) and names the record it was
// reached from. The one back link that may name another is what a removal
// broken off between its first two writes leaves: the removed record, still
// naming both its neighbours, between them.
bool TQzBase::FirstBlockSound(std::int32_t from, std::int32_t at, const qzb::TLinks& l, std::string_view data) {
  if (l.PrevBlock != 0 || data.empty() || data[0] == '\0') return false;
  return l.PrevRecord == from || RemovalBrokenOff(from, at, l.PrevRecord);
}

bool TQzBase::RemovalBrokenOff(std::int32_t from, std::int32_t to, std::int32_t removed) {
  if (removed <= 0 || removed == from || removed == to) return false;
  qzb::TLinks l;
  if (!BlockView(removed, l, nullptr)) return false;
  return l.PrevBlock == 0 && l.PrevRecord == from && l.NextRecord == to;
}

bool TQzBase::RecordPrev() { return LoadCur() && Step(cur_.Links.PrevRecord, false); }

bool TQzBase::GoRecordStart() {
  std::int64_t steps = 0;
  for (;;) {
    if (!LoadCur()) return false;
    std::int32_t prev = cur_.Links.PrevBlock;
    if (prev == 0) break;
    if (++steps > MaxBlocks()) return Unreadable();
    if (!MoveTo(prev)) return false;
  }
  return Error.Ok();
}

bool TQzBase::RecordFirst() { return GoSystem() && RecordNext(); }

bool TQzBase::RecordLast() {
  if (!RecordFirst()) return false;
  while (RecordNext()) {
  }
  return Error.Ok();
}

bool TQzBase::RecordGo(int n) {
  if (!GoSystem()) return false;
  for (int i = 0; i < n; ++i)
    if (!RecordNext()) return false;
  return true;
}

// ---- position stack ----

void TQzBase::PosPush() {
  if (depth_ == stack_.size()) stack_.emplace_back();
  TQzBSavedList& s = stack_[depth_++];
  s.Pos = blockPos_;
  s.Rec.Links = cur_.Links;
  s.Rec.Data.assign(CurData());
  s.ReadSeq = curReadSeq_;
  s.RunForward = runForward_;
  s.RunBackward = runBackward_;
}

void TQzBase::Restore(const TQzBSavedList& s) {
  blockPos_ = s.Pos;
  CurSet(s.Rec);
  curReadSeq_ = s.ReadSeq;
  runForward_ = s.RunForward;
  runBackward_ = s.RunBackward;
}

bool TQzBase::PosPop() {
  if (depth_ == 0) return false;
  Restore(stack_[--depth_]);
  return true;
}

bool TQzBase::PosRestore() {
  if (depth_ == 0) return false;
  Restore(stack_[depth_ - 1]);
  return true;
}

bool TQzBase::PosDrop() {
  if (depth_ == 0) return false;
  --depth_;
  return true;
}

void TQzBase::PosStackClear() {
  depth_ = 0;
  stack_.clear();
}
