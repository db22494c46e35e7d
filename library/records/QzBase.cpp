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

namespace {

constexpr std::string_view kTitle = "QzBase - Сообщение"_cp;

constexpr std::string_view kSeekSystem = "Ошибка поиска системной строки!"_cp;
constexpr std::string_view kSeekBlock = "Ошибка позиционирования!"_cp;
constexpr std::string_view kHeaderRead = "Ошибка чтения заголовка записи!"_cp;
constexpr std::string_view kDataRead = "Ошибка чтения данных записи!"_cp;
constexpr std::string_view kHeaderWrite = "Ошибка сохранения заголовка записи!"_cp;
constexpr std::string_view kDataWrite = "Ошибка сохранения данных записи!"_cp;
constexpr std::string_view kCreateFailed = "Ошибка создания Базы Данных!"_cp;
constexpr std::string_view kOpenFailed = "Ошибка открытия Базы Данных!"_cp;
constexpr std::string_view kHoldTake = "Ошибка резервирования прав доступа (захвата)!"_cp;
constexpr std::string_view kHoldRelease = "Ошибка возвращения прав доступа (освобождения)!"_cp;
constexpr std::string_view kCloseFailed = "Ошибка закрытия Базы Данных!"_cp;
constexpr std::string_view kCreateAgain = "\rновая попытка создания Базы Данных.\r"_cp;
constexpr std::string_view kOpenAgain = "\rновая попытка открытия Базы Данных.\r"_cp;

using qzretry::Log;
using qzretry::LogResult;

}  // namespace

TQzBase::TQzBase() : generation_(QzBuildGet().generation), signature_(qzb::kSignature) {}

TQzBase::~TQzBase() {
  if (opened_ != 0) BaseClose();
}

bool TQzBase::Holding() const { return opened_ != 0 && IsOpen; }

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
  for (std::int64_t p = pos, end = pos + std::int64_t(bytes.size()); p < end;) {
    const std::int64_t page = p / kPageSize;
    const std::size_t off = std::size_t(p - page * kPageSize);
    const std::size_t take = std::min<std::size_t>(std::size_t(end - p), std::size_t(kPageSize) - off);
    auto it = pages_.find(page);
    if (it != pages_.end()) {
      std::string& pg = it->second;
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

template <class Writes>
bool TQzBase::WriteBatch(Writes&& writes) {
  batching_ = true;
  bool ok = writes();
  batching_ = false;
  if (ok) return BatchFlush();
  pending_.at = -1;
  return false;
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

// The usual step of a walk through the records, as LoadCur and Step would take
// it: the current block as the file holds it, nothing pending, the walk well
// within its limit, the next record's first block in the page read last with
// sound links. False, with nothing changed, for anything else.
__attribute__((always_inline)) inline bool TQzBase::NextInPage() {
  const std::int32_t target = cur_.Links.NextRecord;
  if (target <= 0 || !lastPage_ || !Holding() || curReadSeq_ != writeSeq_ || !Error.Ok()) return false;
  if (maxArea_ != std::max<std::int64_t>(dataSize_, 0) || maxBlockSize_ != blockSize_ || runForward_ >= maxBlocks_)
    return false;
  const char* b = InLastPage(target, std::size_t(blockSize_));
  if (!b) return false;
  const qzb::TLinks l = qzb::LinksRead({b, std::size_t(qzb::kLinkSize)});
  if (!LinksSound(l)) return false;
  const std::string_view data(b + qzb::kLinkSize, std::size_t(blockSize_ - qzb::kLinkSize));
  if (l.PrevRecord != blockPos_ || l.PrevBlock != 0 || data[0] == '\0') return false;  // the long way tells
  runBackward_ = 0;
  ++runForward_;
  // A walk of a long file waits for memory at every record: the next one's
  // first block is fetched while this one is decoded.
  if (l.NextRecord > 0)
    if (const char* next = InLastPage(l.NextRecord, std::size_t(blockSize_)))
      for (std::int32_t at = 0; at < blockSize_; at += 64) __builtin_prefetch(next + at);
  cur_.Links = l;
  curView_ = data;
  curBorrowed_ = viewStable_ = true;
  blockPos_ = target;
  curReadSeq_ = writeSeq_;
  return true;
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

// ---- loaded lists ----

TQzBase::Node TQzBase::NodeMake() {
  for (const Node& s : spare_)
    if (s && s.use_count() == 1) {
      TQzBRecList& n = *s;
      n.Pos = 0;
      n.Rec.Links = {};
      n.Rec.Data.clear();
      n.Loaded = {};
      n.HeaderChanged = n.DataChanged = n.Own = false;
      return s;
    }
  Node& s = spare_[spareNext_];
  spareNext_ = (spareNext_ + 1) % std::size(spare_);
  s = std::make_shared<TQzBRecList>();
  return s;
}

// A block as the file holds it: its links, and its data area when asked for
// (without it, Data stays empty).
TQzBase::Node TQzBase::NodeLoad(std::int32_t pos, bool withData) {
  Node n = NodeMake();
  n->Pos = pos;
  if (pos == blockPos_ && Holding() && curReadSeq_ == writeSeq_) {
    n->Rec.Links = cur_.Links;
    if (withData) n->Rec.Data.assign(CurData());
  } else if (!ReadBlockAt(pos, n->Rec, withData)) {
    return nullptr;
  }
  if (pos == 0) {
    // The system block is loaded in several copies, each changed apart: the
    // links last written or read are the ones it has, whatever a copy says.
    if (sysDiskKnown_ && Holding()) n->Rec.Links = sysDisk_;
    sysDisk_ = n->Rec.Links;
    sysDiskKnown_ = true;
  }
  n->Loaded = n->Rec.Links;
  return n;
}

// Appends the block at p and those chained after it by NextBlock. A chain
// that would make the list longer than `room` loops: the file is unreadable
// there. On any failure the list is left empty.
bool TQzBase::BlocksAppend(std::vector<Node>& list, std::int32_t p, std::int64_t room, bool withData, bool own) {
  for (;;) {
    if (std::int64_t(list.size()) >= room) {
      list.clear();
      return Unreadable();
    }
    Node n = NodeLoad(p, withData);
    if (!n) {
      list.clear();
      return false;
    }
    n->Own = own;
    list.push_back(n);
    p = n->Rec.Links.NextBlock;
    if (p == 0) return true;
  }
}

// The system block and the free chain, headers only. Kept while the file is ours.
bool TQzBase::FreeLoad() {
  freeTaken_ = false;
  if (freeLoaded_ && Holding()) return true;
  freeList_.clear();
  Node sys = NodeLoad(0, false);
  if (!sys) return false;
  freeList_.push_back(sys);
  // the system block and at most MaxBlocks() free ones
  const std::int32_t first = sys->Rec.Links.NextBlock;
  if (first != 0 && !BlocksAppend(freeList_, first, MaxBlocks() + 1, false, false)) return false;
  freeFrom_ = freeList_.size();
  freeLoaded_ = true;
  return true;
}

// The record chain: which first block follows and precedes which. Walked once
// while the file is ours (and kept from its close to its next open while
// nobody else wrote it); the walk is what makes "previous record" trustworthy
// even where a broken-off removal left a back link pointing at the removed
// record. Every first block on it is checked as a walk checks it.
bool TQzBase::ChainLoad() {
  if (chainLoaded_ && Holding()) return true;
  chain_.Clear(blockSize_);
  const std::int64_t max = MaxBlocks();
  std::int32_t prev = 0;
  qzb::TLinks links;
  if (!BlockView(0, links, nullptr)) return false;
  chain_[0] = {0, links.NextRecord};
  for (std::int32_t p = links.NextRecord; p != 0;) {
    if (std::int64_t(chain_.Size()) > max || chain_.Has(p)) {
      chain_.Clear(blockSize_);
      return Unreadable();
    }
    std::string_view data;
    if (!BlockView(p, links, &data)) {
      chain_.Clear(blockSize_);
      return false;
    }
    if (!FirstBlockSound(prev, p, links, data)) {
      chain_.Clear(blockSize_);
      return Unreadable();
    }
    // What a removal broken off between its first two writes left (a back
    // link naming the removed record) is set right before this program
    // writes: a second removal broken off there would leave two back links
    // in a row that name no neighbour, which no reader could tell from damage.
    if (links.PrevRecord != prev) {
      qzb::TLinks fixed = links;
      fixed.PrevRecord = prev;
      char buf[qzb::kMaxBlockSize];
      if (!WriteAt(p, 0, BlockBytes(buf, &fixed, nullptr))) {
        chain_.Clear(blockSize_);
        return false;
      }
    }
    chain_[p] = {prev, links.NextRecord};
    prev = p;
    p = links.NextRecord;
  }
  chainTail_ = prev;
  chainLoaded_ = true;
  return true;
}

void TQzBase::TChain::Clear(std::int32_t blockSize) {
  blockSize_ = blockSize > 0 ? blockSize : qzb::kDefaultBlockSize;
  byBlock_.clear();
  elsewhere_.clear();
  size_ = 0;
}

TQzBase::ChainLinks* TQzBase::TChain::Find(std::int32_t pos) {
  if (std::size_t k; OnGrid(pos, k)) return k < byBlock_.size() && byBlock_[k].Prev != kAbsent ? &byBlock_[k] : nullptr;
  auto it = elsewhere_.find(pos);
  return it == elsewhere_.end() ? nullptr : &it->second;
}

TQzBase::ChainLinks& TQzBase::TChain::operator[](std::int32_t pos) {
  if (std::size_t k; OnGrid(pos, k)) {
    while (byBlock_.size() <= k) byBlock_.push_back({kAbsent, 0});  // mostly one: the block appended
    ChainLinks& l = byBlock_[k];
    if (l.Prev == kAbsent) {
      l = {};
      ++size_;
    }
    return l;
  }
  auto [it, made] = elsewhere_.try_emplace(pos);
  size_ += made;
  return it->second;
}

void TQzBase::TChain::Erase(std::int32_t pos) {
  if (std::size_t k; OnGrid(pos, k)) {
    if (k < byBlock_.size() && byBlock_[k].Prev != kAbsent) {
      byBlock_[k].Prev = kAbsent;
      --size_;
    }
    return;
  }
  size_ -= elsewhere_.erase(pos);
}

// The free chain and the record chain, kept while the file is ours. Read anew,
// they are checked against each other: a block a record uses is never handed
// out as free.
bool TQzBase::ListsLoad() {
  const bool kept = freeLoaded_ && chainLoaded_ && Holding();
  if (!FreeLoad() || !ChainLoad()) return false;
  if (kept || FreeSound()) return true;
  freeLoaded_ = false;
  return false;
}

// No free block starts a record, and none whose back link names another block
// than the one before it on the free chain is the next block of the block it
// names (one left so by a broken-off release is not: that block ends before it).
bool TQzBase::FreeSound() {
  for (std::size_t i = 1; i < freeList_.size(); ++i) {
    const TQzBRecList& n = *freeList_[i];
    bool used = chain_.Has(n.Pos);
    const std::int32_t back = n.Rec.Links.PrevBlock;
    if (!used && back != freeList_[i - 1]->Pos && back > 0 && std::int64_t(back) + qzb::kLinkSize <= dataSize_) {
      qzb::TLinks links;
      if (!BlockView(back, links, nullptr)) return false;
      used = links.NextBlock == n.Pos;
    }
    if (used) return Unreadable();
  }
  return true;
}

// The blocks of the record whose first block is current, in chain order. A
// further block that starts a record, or whose back link names another block
// than the one before it, is another record's too: nothing is written there.
bool TQzBase::BlockListLoad(bool withData) {
  blockList_.clear();
  if (!BlocksAppend(blockList_, blockPos_, MaxBlocks(), withData, true)) return false;
  for (std::size_t i = 1; i < blockList_.size(); ++i)
    if (chain_.Has(blockList_[i]->Pos) || blockList_[i]->Rec.Links.PrevBlock != blockList_[i - 1]->Pos) {
      blockList_.clear();
      return Unreadable();
    }
  return true;
}

// The bytes the field list is built from: the page when the record lies in
// one, otherwise a copy of the list's own that no later read overwrites.
std::string_view TQzBase::FieldsSource(std::string_view data) {
  fieldsOnPages_ = curBorrowed_ && data.data() == curView_.data();
  if (fieldsOnPages_) return data;
  if (!data.empty() && data.data() == gathered_.data()) std::swap(gathered_, fieldsStream_);
  else fieldsStream_.assign(data);
  return fieldsStream_;
}

// Fields of a cleared list from a record stream, in one pass over it; the
// fields point at the stream's bytes. False when the stream ends before the
// record does.
bool TQzBase::BuildFields(std::string_view stream, std::string_view codes, bool filtered, bool once) {
  bool whole;
  if (!filtered) {
    whole = FieldsAppendStream(stream, [](std::string_view) { return qzb::kKeep; });
  } else {
    std::string remaining(codes);
    auto wanted = [&](std::string_view code) {
      const std::size_t at = qzb::CodeListedAt(remaining, code);
      if (at == std::string::npos) return qzb::kSkip;
      if (!once) return qzb::kKeep;
      remaining.erase(at, code.size() + 1);
      return remaining.find_first_not_of('\0') == std::string::npos ? qzb::kKeepLast : qzb::kKeep;
    };
    whole = FieldsAppendStream(stream, wanted);
  }
  FieldFirst();
  return whole;
}

// A record read: its blocks gathered as they chain (each naming the one
// before it, no more of them than the file has), its fields built in one
// pass over the stream. The pass tells where the record ends, which must lie
// in its last block; only a read of some codes, whose pass may stop early,
// looks for the end on its own.
bool TQzBase::ReadInto(std::string_view codes, bool filtered, bool once) {
  prepared_ = false;
  if (blockPos_ == 0 || !GoRecordStart() || !LoadCur()) return false;
  std::string_view data = CurData();
  std::size_t lastFrom = 0;  // where the last block's data begins
  qzb::TLinks links = cur_.Links;
  if (links.NextBlock != 0) {
    gathered_.assign(data);
    const std::int64_t max = MaxBlocks();
    std::int32_t at = blockPos_;
    for (std::int64_t steps = 0; links.NextBlock != 0; ++steps) {
      if (steps >= max) return Unreadable();
      std::string_view more;
      const std::int32_t next = links.NextBlock;
      if (!BlockView(next, links, &more)) return false;
      if (links.PrevBlock != at) [[unlikely]]
        return Unreadable();
      at = next;
      lastFrom = gathered_.size();
      gathered_ += more;
    }
    data = gathered_;
  }
  FieldsClear();
  fieldsOnPages_ = false;
  const std::string_view stream = FieldsSource(data);
  bool sound = BuildFields(stream, codes, filtered, once);
  if (sound && filtered) {
    sound = StreamSound(stream, lastFrom, true);
  } else if (sound) {
    // the end byte follows the last value's zero byte and its group's
    const TQzBInfoList* last = FieldsFirst();
    while (last && last->Next) last = last->Next;
    sound = last && std::size_t(ValueOf(last).data() + ValueOf(last).size() - stream.data()) + 2 >= lastFrom;
  }
  if (!sound) {
    FieldsClear();
    return Unreadable();
  }
  return true;
}

bool TQzBase::RecordRead() { return ReadInto({}, false, false); }

bool TQzBase::RecordReadSome(std::string_view codes, bool once) {
  return ReadInto(qzb::CodeListEnded(codes), true, once);
}

void TQzBase::FieldsFromStream(std::string_view stream) {
  FieldsClear();
  fieldsOnPages_ = false;
  fieldsStream_.assign(stream);
  BuildFields(fieldsStream_, {}, false, false);
  FieldLast();
}

// ---- packing ----

TQzBase::Node TQzBase::BlockTake() {
  Node n = freeList_.back();
  freeList_.pop_back();
  freeFrom_ = std::min(freeFrom_, freeList_.size() - 1);
  Node pred = freeList_.back();
  pred->Rec.Links.NextBlock = 0;
  pred->HeaderChanged = true;
  n->Rec.Links = {};
  n->Own = false;
  freeTaken_ = true;
  return n;
}

TQzBase::Node TQzBase::BlockNew() {
  Node n = NodeMake();
  n->Pos = dataSize_;
  dataSize_ += blockSize_;
  return n;
}

void TQzBase::BlockRelease(const Node& n) {
  Node last = freeList_.back();
  freeFrom_ = std::min(freeFrom_, freeList_.size() - 1);
  n->Rec.Links = {last->Pos, 0, 0, 0};
  n->HeaderChanged = true;
  n->Rec.Data.clear();  // stale on disk; not rewritten
  last->Rec.Links.NextBlock = n->Pos;
  last->HeaderChanged = true;
  freeList_.push_back(n);
  freeTaken_ = false;
}

// The record stream of the field list, made for the Pack that follows; false
// (logged) when a field cannot be stored: an empty code or value, or a zero
// byte in one.
bool TQzBase::PackStream() {
  qzb::TStreamWriter& w = packWriter_;
  w.Reset();
  for (auto* p = FieldsFirst(); p; p = p->Next) w.Add(CodeOf(p), ValueOf(p));
  packStream_ = w.End();
  if (w.Storable()) return true;
  LogWrite(0, "QzBase: field list refused: empty code or a zero byte in a code or value");
  return false;
}

// Cuts the record stream PackStream made into blocks off the end of the free
// chain, then new blocks (an append), and links them in; an empty field list
// unlinks the record and releases all its blocks to the end of the free
// chain. A rewrite of a record that keeps fields is PackRewrite's.
void TQzBase::Pack() {
  const std::string_view stream = packStream_;
  const std::size_t piece = std::size_t(DataBytes());

  std::vector<Node>& own = packOwn_;
  own.clear();
  own.swap(blockList_);
  std::size_t nextOwn = 0;
  Node prevUsed, spare;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    Node n;
    if (nextOwn < own.size()) n = own[nextOwn++];
    else if (at == 0) n = FirstBlockNew(spare);
    else if (spare) n = std::move(spare);
    else if (freeList_.size() > 1) n = BlockTake();
    else n = BlockNew();
    if (!n->Own) {
      if (!prevUsed) {
        n->Rec.Links.PrevRecord = prevNode_ ? prevNode_->Pos : 0;
        if (prevNode_) {
          prevNode_->Rec.Links.NextRecord = n->Pos;
          prevNode_->HeaderChanged = true;
        }
        n->Rec.Links.NextRecord = nextNode_ ? nextNode_->Pos : 0;
        if (nextNode_) {
          nextNode_->Rec.Links.PrevRecord = n->Pos;
          nextNode_->HeaderChanged = true;
        }
      } else {
        prevUsed->Rec.Links.NextBlock = n->Pos;
        prevUsed->HeaderChanged = true;
        n->Rec.Links.PrevBlock = prevUsed->Pos;
      }
      n->HeaderChanged = true;
    }
    n->Rec.Data.assign(stream.substr(at, piece));
    n->DataChanged = true;
    prevUsed = n;
    blockList_.push_back(std::move(n));
  }
  if (prevUsed && prevUsed->Rec.Links.NextBlock != 0) {
    prevUsed->Rec.Links.NextBlock = 0;
    prevUsed->HeaderChanged = true;
  }
  if (stream.empty()) {
    if (prevNode_) {
      prevNode_->Rec.Links.NextRecord = nextNode_ ? nextNode_->Pos : 0;
      prevNode_->HeaderChanged = true;
    }
    if (nextNode_) {
      nextNode_->Rec.Links.PrevRecord = prevNode_ ? prevNode_->Pos : 0;
      nextNode_->HeaderChanged = true;
    }
  }
  for (; nextOwn < own.size(); ++nextOwn) {
    BlockRelease(own[nextOwn]);
    blockList_.push_back(own[nextOwn]);
  }
  own.clear();
  if (spare) {  // a new block that a record of one block passed over: free, written whole
    BlockRelease(spare);
    spare->DataChanged = true;
    blockList_.push_back(std::move(spare));
  }
}

bool TQzBase::InOnePage(std::int32_t pos) const {
  constexpr std::int64_t kPage = 4096;  // the smallest page a kill cuts a write between
  const std::int64_t at = std::int64_t(qzb::kHeaderSize) + pos;
  return at / kPage == (at + blockSize_ - 1) / kPage;
}

// A record's first block is where a rewrite switches the record from its old
// chain to its new one, in one write of that block (PackRewrite). A process
// killed inside a write leaves the pages before the cut written and the rest
// not, so that write is whole only when one 4 KiB page holds the block; behind
// the 48-byte header one block in 32 (of 128 bytes) lies across two. A new
// record's first block is therefore never such a block: the free chain's last
// block when a page holds it, else a new block when a page holds it, else the
// new block after that, the one passed over (`spare`) going on as the
// record's second block or, for a record of one block, to the free chain.
// This departs from taking every block from the end of the free chain first.
TQzBase::Node TQzBase::FirstBlockNew(Node& spare) {
  if (freeList_.size() > 1 && InOnePage(freeList_.back()->Pos)) return BlockTake();
  if (InOnePage(dataSize_)) return BlockNew();
  spare = BlockNew();
  return BlockNew();
}

// A rewrite keeps the record's first block, so its place: indexes, caches
// and positions keep naming it. Its new continuation goes into blocks no
// record uses (off the end of the free chain, then new ones), the first block
// then switches to it in one write, and only after that is the old
// continuation given back. Packing that reuses the record's own blocks first,
// as the format's own writer does, rewrites them in place, and a write broken
// off there leaves a record that is neither the old one nor the new; the
// bytes of either way read alike in every reader. A continuation that comes
// out byte for byte as it was is kept, and the first block alone is written;
// a record whose blocks one 4 KiB page holds, and whose new stream fills as
// many, is rewritten in them in one write (WriteInPlace), which a kill
// cannot break.
void TQzBase::PackRewrite() {
  const std::string_view stream = packStream_;
  const std::size_t piece = std::size_t(DataBytes());
  const Node first = blockList_.front();
  switchWas_.Links = first->Loaded;
  DataPadded(switchWas_.Data, first->Rec.Data);
  const std::size_t pieces = (stream.size() + piece - 1) / piece;
  bool keep = pieces == blockList_.size();
  for (std::size_t i = 1; keep && i < pieces; ++i) {
    const std::string_view want = stream.substr(i * piece, piece);
    const std::string& has = blockList_[i]->Rec.Data;
    keep = has.size() == piece && has.compare(0, want.size(), want) == 0 &&
           has.find_first_not_of('\0', want.size()) == std::string::npos;
  }
  packFresh_.clear();
  packOld_.clear();
  qzb::TLinks links = {0, prevNode_ ? prevNode_->Pos : 0, nextNode_ ? nextNode_->Pos : 0, first->Rec.Links.NextBlock};
  std::int64_t from, to;
  std::string_view known;
  rewriteInPlace_ = !keep && pieces == blockList_.size() && OwnBlocksSpan(from, to) && KnownBytes(from, to, known);
  if (rewriteInPlace_) {
    for (std::size_t i = 1; i < pieces; ++i) {
      blockList_[i]->Rec.Data.assign(stream.substr(i * piece, piece));
      blockList_[i]->DataChanged = true;
    }
    keep = true;
  } else if (!keep) {
    packOld_.assign(blockList_.begin() + 1, blockList_.end());
    Node before = first;
    links.NextBlock = 0;
    for (std::size_t i = 1; i < pieces; ++i) {
      Node n = freeList_.size() > 1 ? BlockTake() : BlockNew();
      n->Rec.Links = {before == first ? first->Pos : before->Pos, 0, 0, 0};
      if (before == first) links.NextBlock = n->Pos;
      else before->Rec.Links.NextBlock = n->Pos;
      n->Rec.Data.assign(stream.substr(i * piece, piece));
      n->HeaderChanged = n->DataChanged = true;
      before = n;
      packFresh_.push_back(std::move(n));
    }
  }
  first->Rec.Links = links;
  first->Rec.Data.assign(stream.substr(0, piece));
  first->HeaderChanged = links != first->Loaded;
  first->DataChanged = true;
  if (keep) return;
  blockList_.assign(1, first);
  blockList_.insert(blockList_.end(), packFresh_.begin(), packFresh_.end());
}

// ---- writing the loaded lists ----

// One block's changes; header and data together go in one write. The system
// block is loaded twice when it is both the free chain's head and a record's
// neighbour: each copy carries only its own changes over what is on disk.
// Links set to what the disk holds already are not written again.
bool TQzBase::WriteNode(const Node& n) { return WriteNodeAt(*n); }

bool TQzBase::WriteNodeAt(TQzBRecList& node) {
  TQzBRecList* const n = &node;
  if (n->HeaderChanged && !n->DataChanged && n->Pos != 0 && n->Rec.Links == n->Loaded) n->HeaderChanged = false;
  if (!n->HeaderChanged && !n->DataChanged) return true;
  qzb::TLinks links = n->Rec.Links;
  if (n->Pos == 0 && sysDiskKnown_) {
    qzb::TLinks merged = sysDisk_;
    const qzb::TLinks& was = n->Loaded;
    if (links.PrevBlock != was.PrevBlock) merged.PrevBlock = links.PrevBlock;
    if (links.PrevRecord != was.PrevRecord) merged.PrevRecord = links.PrevRecord;
    if (links.NextRecord != was.NextRecord) merged.NextRecord = links.NextRecord;
    if (links.NextBlock != was.NextBlock) merged.NextBlock = links.NextBlock;
    links = merged;
  }
  char buf[qzb::kMaxBlockSize];
  const std::string_view data = n->Rec.Data;
  const std::string_view bytes = BlockBytes(buf, n->HeaderChanged ? &links : nullptr, n->DataChanged ? &data : nullptr);
  if (!WriteAt(n->Pos, n->HeaderChanged ? 0 : qzb::kLinkSize, bytes)) return false;
  n->HeaderChanged = n->DataChanged = false;
  n->Rec.Links = links;
  n->Loaded = links;
  if (n->Pos == 0) sysDisk_ = links;
  return true;
}

// A rewrite's writes (PackRewrite): the blocks it takes leave the free chain
// first, so none is ever both free and the record's; then the new
// continuation, unreachable until the switch; the switch; then the old
// continuation, unreachable since, goes on the free chain, each block's own
// links before the link that reaches it.
bool TQzBase::WriteRewrite() {
  if (rewriteInPlace_) return WriteInPlace();
  if (!WriteFree() || !WriteNewBlocks() || !WriteSwitch(blockList_.front())) return false;
  for (const Node& n : packOld_) BlockRelease(n);
  for (const Node& n : packOld_)
    if (!WriteNode(n)) return false;
  return WriteFree();
}

// Where the record's blocks lie in the file when one 4 KiB page holds them all.
bool TQzBase::OwnBlocksSpan(std::int64_t& from, std::int64_t& to) const {
  from = std::numeric_limits<std::int64_t>::max();
  to = 0;
  for (const Node& n : blockList_) {
    from = std::min(from, std::int64_t(qzb::kHeaderSize) + n->Pos);
    to = std::max(to, std::int64_t(qzb::kHeaderSize) + n->Pos + blockSize_);
  }
  return !blockList_.empty() && from / 4096 == (to - 1) / 4096;
}

// A rewrite into the record's own blocks when one page holds them all (and
// they number as many as before): one write of the bytes from the first of
// them to the end of the last, those between as they are, which a kill
// leaves whole or not at all. This is the format's own packing, and the
// least a rewrite can write.
bool TQzBase::WriteInPlace() {
  std::int64_t from, to;
  std::string_view known;
  if (!OwnBlocksSpan(from, to) || !KnownBytes(from, to, known)) return false;
  spanBytes_.assign(known);
  char buf[qzb::kMaxBlockSize];
  for (const Node& n : blockList_) {
    const std::string_view data = n->Rec.Data;
    const std::string_view bytes = BlockBytes(buf, &n->Rec.Links, &data);
    spanBytes_.replace(std::size_t(qzb::kHeaderSize + n->Pos - from), bytes.size(), bytes);
  }
  if (!WriteAt(std::int32_t(from - qzb::kHeaderSize), 0, spanBytes_)) return false;
  for (const Node& n : blockList_) {
    n->HeaderChanged = n->DataChanged = false;
    n->Loaded = n->Rec.Links;
  }
  return true;
}

// The first block of a rewrite in one write when a page holds it (every first
// block this engine places). One that lies across two pages, put so by an
// earlier writer, is written as the part on either page that changed: when
// only one did, that write is whole; when both did, the part before the page
// first if the new record ends there (a cut then leaves the new one, the
// rest of the block being past its end), the part after it first if the old
// one ended before it (a cut leaves the old one). A first block across a
// page whose record runs past the page in both versions cannot be switched
// by page-whole writes in this format; it is written in one go, as before.
bool TQzBase::WriteSwitch(const Node& first) {
  const std::int64_t at = std::int64_t(qzb::kHeaderSize) + first->Pos;
  const std::size_t cut = std::size_t(4096 - at % 4096);  // bytes before the next page
  if (InOnePage(first->Pos) || !first->DataChanged) return WriteNode(first);
  char now[qzb::kMaxBlockSize], was[qzb::kMaxBlockSize];
  const std::string_view newData = first->Rec.Data, oldData = switchWas_.Data;
  const std::string_view a = BlockBytes(now, &first->Rec.Links, &newData);
  const std::string_view b = BlockBytes(was, &switchWas_.Links, &oldData);
  const bool beforeSame = a.substr(0, cut) == b.substr(0, cut), afterSame = a.substr(cut) == b.substr(cut);
  auto endsBefore = [&](std::string_view block) {
    const std::size_t end = qzb::StreamEnd(block.substr(qzb::kLinkSize));
    return qzb::LinksRead(block).NextBlock == 0 && end != std::string::npos && end + 2 + qzb::kLinkSize < cut;
  };
  const auto part = [&](bool before) {
    return before ? WriteAt(first->Pos, 0, a.substr(0, cut)) : WriteAt(first->Pos, int(cut), a.substr(cut));
  };
  bool ok;
  if (beforeSame && afterSame) ok = true;
  else if (afterSame) ok = part(true);
  else if (beforeSame) ok = part(false);
  else if (!endsBefore(a) && endsBefore(b)) ok = part(false) && part(true);
  else ok = part(true) && part(false);
  if (!ok) return false;
  first->HeaderChanged = first->DataChanged = false;
  first->Loaded = first->Rec.Links;
  return true;
}

// Blocks no record reaches yet (an append's, a rewrite's new continuation),
// in file order: the order among them does not matter, and side by side they
// go in one write.
bool TQzBase::WriteNewBlocks() {
  writeOrder_.clear();
  for (const Node& n : blockList_)
    if (!n->Own) writeOrder_.push_back(n.get());
  if (!std::is_sorted(writeOrder_.begin(), writeOrder_.end(), [](auto* x, auto* y) { return x->Pos < y->Pos; }))
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](auto* x, auto* y) { return x->Pos < y->Pos; });
  for (TQzBRecList* n : writeOrder_)
    if (!WriteNodeAt(*n)) return false;
  return true;
}

bool TQzBase::WriteFree() {
  for (std::size_t i = std::min(freeFrom_, freeList_.size()); i < freeList_.size(); ++i)
    if (!WriteNode(freeList_[i])) return false;
  return true;
}

// Blocks that were not the record's go first: a block is linked into the
// record only after it holds its own links and data, so a write broken off
// never leaves the record pointing at a block not yet written.
bool TQzBase::WriteBlocks() {
  for (const auto& n : blockList_)
    if (!n->Own && !WriteNode(n)) return false;
  for (const auto& n : blockList_)
    if (n->Own && !WriteNode(n)) return false;
  return true;
}

bool TQzBase::WriteNeighbour(const Node& n) { return !n || WriteNode(n); }

// The record's blocks and the free chain; the free chain first when a block
// was taken from it, so a break-off in between never leaves a block both used
// and free.
bool TQzBase::WriteBlocksAndFree() { return freeTaken_ ? WriteFree() && WriteBlocks() : WriteBlocks() && WriteFree(); }

// After a complete write the loaded lists are what the file holds. Copies of
// the system block take its links as they stand now: the free chain's copy is
// written after a neighbour's (RecordDelete makes that one current).
void TQzBase::WriteDone() {
  if (sysDiskKnown_) {
    for (TQzBRecList* n : {freeList_.empty() ? nullptr : freeList_[0].get(), prevNode_.get()})
      if (n && n->Pos == 0) n->Rec.Links = n->Loaded = sysDisk_;
  }
  for (std::size_t i = std::min(freeFrom_, freeList_.size()); i < freeList_.size(); ++i) {
    freeList_[i]->Own = false;
    freeList_[i]->Rec.Data.clear();
  }
  freeFrom_ = freeList_.size();
  if (!Holding()) CachesDrop();
}

void TQzBase::WriteFailed() {
  CachesDrop();
  blockList_.clear();
}

// ---- records ----

bool TQzBase::RecordAppend() {
  prepared_ = false;
  // Nothing to store: a record without fields does not exist in the file.
  if (FieldsEmpty() || !PackStream() || WriteRefused()) return false;
  PosPush();
  nextNode_.reset();
  prevNode_.reset();
  bool ok = ListsLoad();
  PosRestore();
  if (ok) {
    prevNode_ = NodeLoad(chainTail_, false);
    ok = prevNode_ != nullptr;
  }
  if (ok) {
    blockList_.clear();
    Pack();
    ok = WriteBatch([&] {
      return (freeTaken_ ? WriteFree() && WriteNewBlocks() : WriteNewBlocks() && WriteFree()) &&
             WriteNeighbour(prevNode_);
    });
    if (ok) {
      const Node& first = blockList_.front();
      PosDrop();
      blockPos_ = first->Pos;
      cur_.Links = first->Rec.Links;
      DataPadded(cur_.Data, first->Rec.Data);
      curBorrowed_ = false;
      curReadSeq_ = writeSeq_;
      runForward_ = runBackward_ = 0;
      std::int32_t tail = chainTail_;
      chain_[first->Pos] = {tail, 0};
      chain_[tail].Next = first->Pos;
      chainTail_ = first->Pos;
      WriteDone();
    } else {
      WriteFailed();
      PosPop();
    }
    StampNow();
  } else {
    PosPop();
  }
  prevNode_.reset();
  return ok;
}

// RecordEdit and RecordDelete: the free chain, the record's neighbours and its
// blocks. The position must be a record of the record chain.
bool TQzBase::PrepareRewrite(bool withData) {
  prepared_ = false;
  prevNode_.reset();
  nextNode_.reset();
  if (blockPos_ == 0 || !GoRecordStart()) return false;
  PosPush();
  bool ok = ListsLoad();
  PosRestore();
  const ChainLinks* it = ok ? chain_.Find(blockPos_) : nullptr;
  if (ok && (!it || blockPos_ == 0)) {
    LogWrite(0, "QzBase: the position is not a record");
    ok = false;
  }
  if (ok) {
    ChainLinks links = *it;
    prevNode_ = NodeLoad(links.Prev, true);
    PosRestore();
    ok = prevNode_ != nullptr;
    if (ok && links.Next != 0) {
      nextNode_ = NodeLoad(links.Next, false);
      ok = nextNode_ != nullptr;
    }
    PosRestore();
  }
  if (ok) ok = BlockListLoad(withData);
  PosPop();
  return ok;
}

bool TQzBase::RecordEdit() {
  if (WriteRefused()) {
    prepared_ = false;
    return false;
  }
  bool ok = PrepareRewrite(true);
  FieldsClear();
  fieldsOnPages_ = false;
  if (ok) {
    fieldsStream_.clear();
    for (const auto& n : blockList_) fieldsStream_ += n->Rec.Data;
    const std::size_t lastFrom = fieldsStream_.size() - blockList_.back()->Rec.Data.size();
    if (!StreamSound(fieldsStream_, lastFrom, true) || !BuildFields(fieldsStream_, {}, false, false)) {
      FieldsClear();
      blockList_.clear();
      ok = Unreadable();
    }
  }
  prepared_ = ok;
  return ok;
}

void TQzBase::ChainUnlink(std::int32_t pos) {
  const ChainLinks* it = chain_.Find(pos);
  if (!it) return;
  const ChainLinks l = *it;
  chain_.Erase(pos);
  chain_[l.Prev].Next = l.Next;
  if (l.Next != 0) chain_[l.Next].Prev = l.Prev;
  else chainTail_ = l.Prev;
}

bool TQzBase::RecordPost() {
  // Only the lists RecordEdit loaded may be written: without them the record
  // would be written unlinked and the change lost.
  if (!prepared_ || !PackStream()) return false;
  prepared_ = false;
  if (WriteRefused()) return false;
  const std::int32_t first = blockList_.empty() ? 0 : blockList_.front()->Pos;
  const bool removes = FieldsEmpty();
  PosPush();
  bool ok;
  if (removes) {
    Pack();
    ok = WriteBatch([&] { return WriteNeighbour(prevNode_) && WriteNeighbour(nextNode_) && WriteBlocksAndFree(); });
  } else {
    PackRewrite();
    ok = WriteBatch([&] { return WriteRewrite(); });
  }
  PosPop();
  if (ok) {
    if (removes) ChainUnlink(first);
    WriteDone();
  } else {
    WriteFailed();
  }
  prevNode_.reset();
  nextNode_.reset();
  StampNow();
  return ok;
}

bool TQzBase::RecordDelete() {
  if (WriteRefused()) return false;
  bool ok = PrepareRewrite(false);
  if (!ok) return false;
  const std::int32_t first = blockList_.front()->Pos;
  FieldsClear();
  FieldPoolClear();
  PackStream();
  PosPush();
  Pack();
  ok = WriteBatch(
      [&] { return WriteNeighbour(prevNode_) && WriteNeighbour(nextNode_) && WriteBlocks() && WriteFree(); });
  PosPop();
  if (ok) {
    ChainUnlink(first);
    WriteDone();
    blockPos_ = prevNode_->Pos;
    CurSet(prevNode_->Rec);
    curReadSeq_ = writeSeq_;
  } else {
    WriteFailed();
  }
  prevNode_.reset();
  nextNode_.reset();
  StampNow();
  return ok;
}

// ---- search ----

// The data areas of the record from the current block on, following its
// chain to its last block. The position does not move. The view lasts until
// the next read. Every block must name the one before it, the chain must not
// end before the record does, and the block that holds the record's end byte
// is its last: a block after it (a loop past the end, another record's
// block) is damage, whether or not the reader would need it.
bool TQzBase::GatherData(std::string_view& view) {
  view = {};
  if (!LoadCur()) return false;
  qzb::TLinks links = cur_.Links;
  const std::string_view first = CurData();
  const bool fromFirst = links.PrevBlock == 0;
  if (links.NextBlock == 0) {
    if (!StreamSound(first, 0, fromFirst)) return Unreadable();
    view = first;
    return true;
  }
  if (qzb::StreamEnd(first) != std::string::npos || (fromFirst && (first.empty() || first[0] == '\0')))
    return Unreadable();
  gathered_.assign(first);
  const std::int64_t max = MaxBlocks();
  std::int32_t at = blockPos_;
  for (std::int64_t steps = 0;; ++steps) {
    if (steps >= max) return Unreadable();
    const std::size_t from = gathered_.size() - 2;  // the end may begin in the last two bytes
    std::string_view more;
    const std::int32_t next = links.NextBlock;
    if (!BlockView(next, links, &more)) return false;
    // a block that does not name the one before it is not this record's (a
    // last block zeroed by a crash, another record's block)
    if (links.PrevBlock != at) [[unlikely]]
      return Unreadable();
    at = next;
    gathered_ += more;
    const bool ended = qzb::StreamEnd(gathered_, from) != std::string::npos;
    if (links.NextBlock == 0) {
      if (!ended) return Unreadable();
      break;
    }
    if (ended) return Unreadable();
  }
  view = gathered_;
  return true;
}

// A record's stream ends with three zero bytes, the last its end byte, and
// that byte lies in the chain's last block (whose data begins at lastFrom):
// the packing never chains a block past it. From a first block the stream's
// first byte starts a code (a record without a field is never stored).
bool TQzBase::StreamSound(std::string_view stream, std::size_t lastFrom, bool fromFirst) {
  if (fromFirst && (stream.empty() || stream[0] == '\0')) return false;
  const std::size_t end = qzb::StreamEnd(stream);
  return end != std::string::npos && end + 2 >= lastFrom;
}

// Whether data of a record decides a search: 1 the first group of the code
// holds exactly the value, 0 it does not or the record has none, -1 the data
// ends before that is known, -2 all of it (`whole`: there is no more data)
// ends without the record's end.
__attribute__((always_inline)) static inline int Decide(const qzb::TGroupFinder& finder, std::string_view data,
                                                        bool whole, std::string_view value) {
  std::string_view values;
  bool complete = false;
  const int found = finder.Find(data, values, complete);
  if (whole && (found < 0 || (found == 1 && !complete))) return -2;
  if (found < 0 || (found == 1 && !complete && !whole)) return whole ? 0 : -1;
  return found == 1 && qzb::SameText(values, value) ? 1 : 0;
}

// The same for a code no group can have (empty, or with a zero byte).
static int DecideAnyCode(std::string_view data, bool whole, std::string_view code, std::string_view value) {
  int result = -1;
  bool ended = qzb::StreamGroups(data, [&](std::string_view c, std::string_view values, bool complete) {
    if (!complete && !whole) return true;
    if (c != code) return false;
    result = values == value ? 1 : 0;
    return true;
  });
  if (result < 0 && whole && !ended) return -2;
  if (result < 0 && (ended || whole)) result = 0;
  return result;
}

bool TQzBase::RecordFind(std::string_view code, std::string_view value) {
  // A code that no group can have (empty, or with a zero byte) goes the long way.
  const bool plain = !code.empty() && code.find('\0') == std::string_view::npos;
  const qzb::TGroupFinder finder(plain ? code : std::string_view(" "));
  auto decide = [&](std::string_view data, bool whole) {
    return plain ? Decide(finder, data, whole, value) : DecideAnyCode(data, whole, code, value);
  };
  for (;;) {
    // the usual step in line, as the walk of a long file takes it
    if (!NextInPage() && !RecordNext()) return false;
    if (!LoadCur()) return false;
    // Most records decide in their first block; only then is more read.
    int decided = decide(CurData(), cur_.Links.NextBlock == 0);
    std::string_view data;
    if (decided == -1) decided = GatherData(data) ? decide(data, true) : 0;
    if (decided == -2) return Unreadable();  // a stream that stops short
    if (decided == 1) return true;
    if (!Error.Ok()) return false;
  }
}

bool TQzBase::RecordFindAnyField(std::string_view codes, std::string& code, std::string& values) {
  const std::string list = qzb::CodeListEnded(codes);
  code.clear();
  values.clear();
  bool found = false;
  std::string_view data;
  if (GatherData(data)) {
    qzb::StreamGroups(data, [&](std::string_view c, std::string_view v, bool) {
      if (!qzb::CodeListed(list, c)) return false;
      code = c;
      values = v;
      found = true;
      return true;
    });
  }
  return found;
}

bool TQzBase::RecordFieldRead(std::string_view code, std::string& values) {
  if (code.empty() || code.find('\0') != std::string_view::npos) {
    std::string c;
    return RecordFindAnyField(std::string(code) + '\0', c, values);
  }
  values.clear();
  std::string_view data, found;
  bool complete = false;
  if (!GatherData(data) || qzb::StreamFirstGroup(data, code, found, complete) != 1) return false;
  values = found;
  return true;
}
