#pragma once
// Record files (.QzB): the byte layout, the field list of one record with its
// row columns, and TQzBase, the engine every program and module reads and
// writes record files with. The layout's helpers are in QzBFormat.cpp, the
// field list in QzBFields.cpp, the engine in QzBase.cpp.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/base/QzFile.h"

struct stat;

// ---------------------------------------------------------------------------
// Layout of a record file. Little endian integers; texts are 1251 bytes.
//
//   header, file positions 0..47
//     0  32  signature "QzBase  19990225" followed by 16 blanks
//    32   4  block size (128 in every file we create; a file whose size lies
//            outside 32..256 is no record file: its blocks cannot be found)
//    36   4  reserved, 0
//    40   6  change stamp: TD_Class stamp, three 16-bit words high byte first
//            (year*16+month, day*2048+hour*64+minute, second*1024+msec)
//    46   1  reserved, 0
//    47   1  hold byte: 0 free, otherwise held by the program that has it open
//   blocks, from position 48; a block offset k means file positions 48+k ..
//   48+k+blocksize-1; every block is a 16-byte link header and a data area
//     0   4  PrevBlock   previous block of the same record, 0 in a first block
//     4   4  PrevRecord  first block: the previous record's first block
//     8   4  NextRecord  first block: the next record's first block
//    12   4  NextBlock   next block of the same record, 0 in its last block
//   The block at offset 0 is the system block: NextRecord heads the record
//   chain, NextBlock heads the free chain (free blocks link by PrevBlock and
//   NextBlock; taken from its end, released to its end; their data is stale).
//   Record stream: the data areas of a record's blocks in chain order hold,
//   per field group (a run of fields with one code): code 0 value 0 ... 0;
//   then one 0 (an empty code) that ends the record; zero bytes to the end of
//   the last block. Codes and values are non-empty and contain no zero byte.
namespace qzb {

inline constexpr std::string_view kSignature = "QzBase  19990225";
inline constexpr int kSignatureSize = 32;  // stored blank padded
inline constexpr int kSignatureChecked = 16;
inline constexpr int kHeaderSize = 48;
inline constexpr int kPosBlockSize = 32;
inline constexpr int kPosReserved = 36;
inline constexpr int kPosStamp = 40;
inline constexpr int kStampSize = 6;
inline constexpr int kPosHold = 47;
inline constexpr int kLinkSize = 16;
inline constexpr int kDefaultBlockSize = 128;
inline constexpr int kMinBlockSize = 32;
inline constexpr int kMaxBlockSize = 256;
inline constexpr std::uint8_t kHoldFree = 0;
inline constexpr std::uint8_t kHoldOpen = 255;

int ClampBlockSize(std::int32_t size);
// A block size a file's header may hold.
bool BlockSizeAllowed(std::int32_t size);

// The 48 header bytes of a file.
std::string HeaderBytes(std::string_view signature, std::int32_t blockSize, std::string_view stamp, std::uint8_t hold);

// A six-byte stamp as "YYYY.MM.DD hh:mm:ss.mmm" (log lines).
std::string StampText(std::string_view stamp);

// First bytes of a file are a record file's signature.
bool SignatureOk(std::string_view firstBytes);

struct TLinks {
  std::int32_t PrevBlock = 0;
  std::int32_t PrevRecord = 0;
  std::int32_t NextRecord = 0;
  std::int32_t NextBlock = 0;
  bool operator==(const TLinks&) const = default;
};

std::int32_t IntRead(std::string_view bytes4);
void IntAppend(std::string& out, std::int32_t value);
std::string LinksBytes(const TLinks& links);
// The same into 16 bytes at out.
void LinksPut(char* out, const TLinks& links);
// Inline, in one 16-byte move where the host is little endian: it runs at
// every step of a walk.
inline TLinks LinksRead(std::string_view bytes16) {
  static_assert(sizeof(TLinks) == kLinkSize);
  TLinks l;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&l, bytes16.data(), sizeof l);
  } else {
    l = {IntRead(bytes16.substr(0, 4)), IntRead(bytes16.substr(4, 4)), IntRead(bytes16.substr(8, 4)),
         IntRead(bytes16.substr(12, 4))};
  }
  return l;
}

// Builds a record stream field by field: consecutive fields with one code
// become one group.
class TStreamWriter {
 public:
  void Add(std::string_view code, std::string_view value);
  // The stream with its end byte (empty when no field was added).
  std::string Finish();
  // The same, left in the writer until Reset, which keeps its room: a writer
  // kept for record after record allocates nothing.
  std::string_view End();
  void Reset();
  // Whether every code and value added could be stored: none empty, none
  // with a zero byte (its zero bytes are the ones the stream's form put there).
  bool Storable() const;

 private:
  char* Room(std::size_t n);

  std::string buf_;  // the stream is its first size_ bytes; the rest is room
  std::size_t size_ = 0;
  std::size_t zeros_ = 0;  // zero bytes put by the form
  bool empty_ = false;     // an empty code or value was added
  // Where the last group's code lies.
  std::size_t lastCodeAt_ = 0;
  std::size_t lastCodeSize_ = 0;
  bool open_ = false;
};

// Byte by byte: codes and values are a few bytes, shorter than a call.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SameBytes(a.data(), b.data(), a.size());
}

// Bit k set when byte k of the (at most 64) bytes at p is zero.
std::uint64_t ZeroMask(const char* p, std::size_t count);

// The zero bytes of a text one after the other, found 64 bytes at a time: a
// record stream is cut at them, and finding them a byte or a call at a time
// was where the reading of records went.
class TZeros {
 public:
  explicit TZeros(std::string_view s) : p_(s.data()), n_(s.size()) {}
  // The next zero byte, or the size when none is left.
  std::size_t Take() {
    while (left_ == 0) {
      base_ += 64;
      if (base_ >= n_) return n_;
      left_ = ZeroMask(p_ + base_, n_ - base_);
    }
    const std::size_t z = base_ + std::size_t(std::countr_zero(left_));
    left_ &= left_ - 1;
    return z;
  }

 private:
  const char* p_;
  std::size_t n_;
  std::size_t base_ = std::size_t(-64);  // the window of left_; the first is at 0
  std::uint64_t left_ = 0;
};

// Where the groups of a record stream end, one after the other, found 64
// bytes at a time: the first zero byte of every run of exactly two zero bytes
// (a group's end) and of the first run of three or more (the record's end).
class TGroupEnds {
 public:
  explicit TGroupEnds(std::string_view s) : p_(s.data()), n_(s.size()) {}
  // The next end, or the size when none is left; `last` tells the record's end.
  std::size_t Take(bool& last) {
    while (left_ == 0) {
      if (next_ >= n_) return n_;
      Load();
    }
    const int k = std::countr_zero(left_);
    left_ &= left_ - 1;
    last = (lasts_ >> k) & 1;
    return base_ + std::size_t(k);
  }

 private:
  void Load();

  const char* p_;
  std::size_t n_;
  std::size_t next_ = 0;
  std::size_t base_ = 0;
  std::uint64_t left_ = 0;
  std::uint64_t lasts_ = 0;
};

// Splits a record stream the way every reader must: at zero bytes; the first
// piece is a code, an empty code ends the record, each following non-empty
// piece is a value of it, an empty piece ends the group. group(code) tells for
// each group whether its values are wanted (kSkip, kKeep, or kKeepLast: kept,
// and nothing after the group is read); field(code, value) gets every value
// wanted, in stream order. False when the stream ends before the record
// does (inside a code, a value or a group, or without its end byte): a stream
// cut short; what it holds up to there is handed out all the same (a value it
// ends in as far as it goes). An empty stream is no record and no damage.
enum TGroupWanted { kSkip, kKeep, kKeepLast };

template <class G, class F>
bool StreamReadGroups(std::string_view stream, G&& group, F&& field) {
  const char* p = stream.data();
  const std::size_t n = stream.size();
  TZeros zeros(stream);
  for (std::size_t i = 0; i < n;) {
    std::size_t z = zeros.Take();
    if (z == i) return true;  // an empty code
    const std::string_view code(p + i, z - i);
    const TGroupWanted wanted = group(code);
    bool closed = false;
    for (i = z + 1; i < n; i = z + 1) {
      z = zeros.Take();
      if (z == i) {  // an empty piece
        ++i;
        closed = true;
        break;
      }
      if (wanted != kSkip) field(code, std::string_view(p + i, z - i));
    }
    if (wanted == kKeepLast || !closed) return closed;
  }
  return n == 0;
}

template <class F>
bool StreamRead(std::string_view stream, F&& field) {
  return StreamReadGroups(
      stream, [](std::string_view) { return kKeep; }, field);
}

// Where the end of a record begins in gathered data: the first three
// consecutive zero bytes at or after `from`; npos when not gathered yet.
std::size_t StreamEnd(std::string_view data, std::size_t from = 0);

// Walks the groups of a stream as a reader that looks for one field does: the
// stream cut at its first three consecutive zero bytes and split at two.
// group(code, values, complete) gets the text before a group's first zero byte,
// what follows that byte (its values, separated by zero bytes), and whether
// the group's end was seen (false only for a last group that the data cuts
// off); it returns true to stop. The result tells whether the end of the record
// was met.
template <class F>
bool StreamGroups(std::string_view s, F&& group) {
  const std::size_t n = s.size();
  const char* p = s.data();
  TGroupEnds ends(s);
  for (std::size_t start = 0; start < n;) {
    bool last = false;
    const std::size_t end = ends.Take(last);
    const bool complete = end < n;
    std::size_t z = start;  // the group's first zero byte
    while (z < end && p[z] != '\0') ++z;
    const bool stop = z < end ? group(std::string_view(p + start, z - start), std::string_view(p + z + 1, end - z - 1),
                                      complete)
                              : group(std::string_view(p + start, end - start), std::string_view(), complete);
    if (last) return true;
    if (stop || !complete) return false;
    start = end + 2;
  }
  return false;
}

// The first group of a stream with the code (not empty, without zero bytes),
// found as StreamGroups walks: 1 found (its values and whether its end was
// seen), 0 the record ended without one, -1 the text ended first.
int StreamFirstGroup(std::string_view s, std::string_view code, std::string_view& values, bool& complete);

// The same for one code in stream after stream (a search through records),
// made ready once. The code's bytes must stay while it is used.
class TGroupFinder {
 public:
  explicit TGroupFinder(std::string_view code);
  int Find(std::string_view s, std::string_view& values, bool& complete) const;

 private:
  std::string_view code_;
  bool word_ = false;
  std::uint64_t pattern_ = 0;
  std::uint64_t care_ = 0;
};

// Where a code list "code 0 code 0 ..." holds the code (the start of that
// item), or npos.
std::size_t CodeListedAt(std::string_view list, std::string_view code);
// A code list "code 0 code 0 ..." holds the code.
bool CodeListed(std::string_view list, std::string_view code);
// A code list ended by a zero byte.
std::string CodeListEnded(std::string_view list);

}  // namespace qzb

// ---------------------------------------------------------------------------
// Field list of one record: ordered (code, value) pairs with a cursor, spare
// nodes recycled through a pool, and the column list that binds codes to their
// k-th occurrences (row k of a row group). Codes and values compare byte for
// byte.
struct TQzBInfoList {
 private:
  friend class TQzBFieldList;
  // A field as read points at the bytes it was read from (the code shared by
  // every field of its group) until it is changed or handed out; then Code
  // and Value hold it. First, with Next, so that a search touches one line.
  std::string_view codeAt_;
  std::string_view valueAt_;
  bool borrowed_ = false;

 public:
  TQzBInfoList* Next = nullptr;
  std::string Code;
  std::string Value;
};

struct TQzBTabList {
  std::string Code;
  TQzBInfoList* Field = nullptr;
  TQzBTabList* Next = nullptr;
};

class TQzBFieldList {
 public:
  TQzBFieldList() = default;
  TQzBFieldList(const TQzBFieldList&) = delete;
  TQzBFieldList& operator=(const TQzBFieldList&) = delete;
  ~TQzBFieldList();

  bool FieldFirst();
  bool FieldLast();
  bool FieldNext();
  bool FieldPrev();
  std::string FieldCodeGet() const;
  std::string FieldValueGet() const;
  void FieldValueSet(std::string_view value);
  bool FieldFind(std::string_view code);
  bool FieldFindNext(std::string_view code);
  std::string FieldGet(std::string_view code, std::string_view def);
  void FieldSet(std::string_view code, std::string_view value);
  void FieldAdd(std::string_view code, std::string_view value);
  void FieldDelete();
  void FieldLimit(std::string_view code, int n);
  void FieldSingle(std::string_view code);
  int FieldCount(std::string_view code) const;
  void FieldsGroup();
  void FieldsClear();
  void FieldPoolClear();
  void FieldsMoveFrom(TQzBFieldList& other);
  void FieldsCopyFrom(const TQzBFieldList& other);
  bool FieldsEmpty() const { return first_ == nullptr; }

  void TabDefine(std::string_view codes);
  void TabAdd(std::string_view code);
  void TabClear();
  bool TabGoFirst();
  bool TabGoLast();
  bool TabFind(std::string_view code);
  bool TabBind();
  bool TabBindNext();
  std::string TabValueGet(std::string_view def) const;
  std::string TabGet(std::string_view code, std::string_view def);
  void TabValueSet(std::string_view value);
  void TabSet(std::string_view code, std::string_view value);
  void TabRowDelete();

  // Read-only walk for writers and tests (Code and Value of every node filled).
  const TQzBInfoList* FieldsHead() const {
    FieldsOwn();
    return first_;
  }
  int PoolSize() const;

 protected:
  // Appends a field as read from a file (value taken as it is).
  void FieldAppendRaw(std::string_view code, std::string_view value);
  // Appends the fields of a record stream as qzb::StreamReadGroups reads it
  // (group(code) choosing the groups), without copying: they point at the
  // stream's bytes, which must stay as they are until FieldsOwn() or until the
  // list is cleared. Inline, and the list's own members written once: it runs
  // for every record read.
  // False when the stream ends before the record does; what it holds up to
  // there is appended all the same.
  template <class G>
  bool FieldsAppendStream(std::string_view stream, G&& group) {
    TQzBInfoList* const was = last_;
    TQzBInfoList* last = was;
    TQzBInfoList* pool = pool_;
    const bool whole = qzb::StreamReadGroups(stream, group, [&](std::string_view code, std::string_view value) {
      TQzBInfoList* n = pool;
      if (n) pool = n->Next;
      else n = new TQzBInfoList;
      n->codeAt_ = code;
      n->valueAt_ = value;
      n->borrowed_ = true;
      if (last) last->Next = n;
      else first_ = n;
      last = n;
    });
    pool_ = pool;
    if (last == was) return whole;
    last->Next = nullptr;
    last_ = last;
    borrowed_ = true;
    return whole;
  }
  // Fields that point at bytes read take their own copies.
  void FieldsOwn() const;
  static std::string_view CodeOf(const TQzBInfoList* p) { return p->borrowed_ ? p->codeAt_ : p->Code; }
  static std::string_view ValueOf(const TQzBInfoList* p) { return p->borrowed_ ? p->valueAt_ : p->Value; }
  const TQzBInfoList* FieldsFirst() const { return first_; }

 private:
  static void NodeOwn(TQzBInfoList* p);
  static TQzBInfoList* FirstWith(TQzBInfoList* p, std::string_view code);
  TQzBInfoList* NodeNew();
  void NodeFree(TQzBInfoList* node);
  TQzBInfoList* Before(const TQzBInfoList* node) const;
  void Unlink(TQzBInfoList* node);
  void Unbind(const TQzBInfoList* node);
  void UnbindAll();
  void Append(TQzBInfoList* node);

  TQzBInfoList* first_ = nullptr;
  TQzBInfoList* last_ = nullptr;
  TQzBInfoList* cursor_ = nullptr;
  TQzBInfoList* pool_ = nullptr;
  TQzBTabList* tabFirst_ = nullptr;
  TQzBTabList* tabCursor_ = nullptr;
  mutable bool borrowed_ = false;  // some field points at bytes read
};

// ---------------------------------------------------------------------------
// A block as held in memory: its links and its data area.
struct TQzBRec {
  qzb::TLinks Links;
  std::string Data;
};

// A loaded block of the block list, the free list or a record neighbour.
struct TQzBRecList {
  std::int32_t Pos = 0;
  TQzBRec Rec;
  qzb::TLinks Loaded;  // links as they were on disk when loaded
  bool HeaderChanged = false;
  bool DataChanged = false;
  bool Own = false;  // one of the record's blocks before the change
};

struct TQzBSavedList {
  std::int32_t Pos = 0;
  TQzBRec Rec;
  std::uint64_t ReadSeq = 0;
  std::int64_t RunForward = 0;
  std::int64_t RunBackward = 0;
};

class TQzBase : public TQzFile, public TQzBFieldList {
 public:
  TQzBase();
  ~TQzBase();
  TQzBase(const TQzBase&) = delete;
  TQzBase& operator=(const TQzBase&) = delete;

  TQzGeneration Generation() const { return generation_; }
  std::uint8_t Opened() const { return opened_; }

  // How often a read of this program met damage in a file so far: a job
  // whose reads go through look-ups that only answer "not found" compares it
  // before and after them.
  static std::uint64_t DamageCount();

  // File level.
  bool BaseCreate();
  bool BaseOpen();
  bool BaseClose();
  bool BaseCheckHeader();
  bool BaseStampRead();
  bool BaseHoldCheck();
  bool BaseHoldFree();
  void SetSignature(std::string_view signature);
  void SetBlockSize(std::int32_t size);
  void SetDataSize(std::int32_t size);
  const std::string& Signature() const { return signature_; }
  std::int32_t BlockSize() const { return blockSize_; }
  std::int32_t DataBytes() const { return blockSize_ - qzb::kLinkSize; }
  std::int32_t DataSize() const { return dataSize_; }
  std::int32_t HeaderSize() const { return qzb::kHeaderSize; }

  // The six stamp bytes (TD_Class form); empty before anything was read.
  const std::string& Stamp() const { return stamp_; }
  const std::string& StampRead() const { return stampRead_; }
  void StampSet(std::string_view stamp) { stamp_ = stamp; }

  // Blocks and navigation.
  std::int32_t BlockPos() const { return blockPos_; }
  const TQzBRec& Block() const {
    CurOwn();
    return cur_;
  }
  bool BlockGo(std::int32_t offset);
  bool BlockHeaderRead();
  bool BlockDataRead();
  bool BlockRead();
  bool BlockHeaderWrite();
  bool BlockDataWrite();
  bool BlockWrite();
  bool GoSystem();
  bool BlockNext();
  bool BlockPrev();
  bool GoRecordStart();
  bool RecordNext();
  bool RecordPrev();
  bool RecordFirst();
  bool RecordLast();
  bool RecordGo(int n);

  // Position stack.
  void PosPush();
  bool PosPop();
  bool PosRestore();
  bool PosDrop();
  void PosStackClear();
  std::size_t PosDepth() const { return depth_; }

  // Records.
  bool RecordRead();
  bool RecordReadSome(std::string_view codes, bool once);
  // The field list of a record stream held elsewhere (an image of the file),
  // as a read of that record would build it, the cursor on the last field:
  // the list keeps a copy of the stream and points into it.
  void FieldsFromStream(std::string_view stream);
  bool RecordAppend();
  bool RecordEdit();
  bool RecordPost();
  bool RecordDelete();

  // Search.
  bool RecordFind(std::string_view code, std::string_view value);
  bool RecordFindAnyField(std::string_view codes, std::string& code, std::string& values);
  bool RecordFieldRead(std::string_view code, std::string& values);
  bool RecordFieldGet(std::string_view code, std::string& values) { return RecordFieldRead(code, values); }

 private:
  using Node = std::shared_ptr<TQzBRecList>;
  struct ChainLinks {
    std::int32_t Prev = 0;
    std::int32_t Next = 0;
  };
  // The record chain: first block -> previous and next record's. Blocks lie
  // at multiples of the block size, so they are found by block number in a
  // vector (a hash map was most of an append's own time); a block elsewhere
  // (after the end of a file whose length is no whole number of blocks) goes
  // to a map.
  class TChain {
   public:
    void Clear(std::int32_t blockSize);
    ChainLinks* Find(std::int32_t pos);
    bool Has(std::int32_t pos) { return Find(pos) != nullptr; }
    // The entry, made (zero) when missing.
    ChainLinks& operator[](std::int32_t pos);
    void Erase(std::int32_t pos);
    std::size_t Size() const { return size_; }

   private:
    static constexpr std::int32_t kAbsent = -1;  // as Prev: no entry (links are never negative)
    // The block number of pos when it lies on the grid.
    bool OnGrid(std::int32_t pos, std::size_t& k) const {
      if (pos < 0) return false;
      if (blockShift_ >= 0) {  // a power of two, as every block size made here: no division
        if ((pos & (blockSize_ - 1)) != 0) return false;
        k = std::size_t(pos) >> blockShift_;
        return true;
      }
      if (pos % blockSize_ != 0) return false;
      k = std::size_t(pos / blockSize_);
      return true;
    }
    std::int32_t blockSize_ = qzb::kDefaultBlockSize;
    int blockShift_ = std::countr_zero(
        unsigned(qzb::kDefaultBlockSize));  // log2 of blockSize_ when a power of two, else -1
    std::vector<ChainLinks> byBlock_;
    std::unordered_map<std::int32_t, ChainLinks> elsewhere_;
    std::size_t size_ = 0;
  };

  bool Holding() const { return opened_ != 0 && IsOpen; }
  // Questions; true when the user (or the automatic answer) asks to try again.
  bool AskRetry(std::string_view sentence);
  bool AskOpenAgain();
  void TellNotRecordFile();
  bool Unreadable();
  bool WriteRefused();
  std::int64_t MaxBlocks();

  // Transfers at a file position, through the pages while the file is ours.
  bool PosRead(std::int64_t pos, std::size_t n, std::string& out);
  bool PosView(std::int64_t pos, std::size_t n, std::string_view& view);
  bool BlockView(std::int32_t pos, qzb::TLinks& links, std::string_view* data);
  const char* InLastPage(std::int32_t pos, std::size_t n) const;
  static bool LinksSound(const qzb::TLinks& l) {
    return l.PrevBlock >= 0 && l.PrevRecord >= 0 && l.NextRecord >= 0 && l.NextBlock >= 0;
  }
  bool NextInPage();
  // A record's first block reached from the record (or system block) at
  // `from`: no previous block, a field, and a back link naming `from`.
  bool FirstBlockSound(std::int32_t from, std::int32_t at, const qzb::TLinks& l, std::string_view data);
  bool RemovalBrokenOff(std::int32_t from, std::int32_t to, std::int32_t removed);
  // Whether a 4 KiB page holds the whole block at pos.
  bool InOnePage(std::int32_t pos) const;
  bool PosWrite(std::int64_t pos, std::string_view bytes);
  void PagesDrop();
  void PagesChanging();
  void StepErrorsClear();
  // Block transfers with the retry message; one operating-system transfer
  // each, except that writes inside WriteBatch may share one.
  bool ReadBlockAt(std::int32_t pos, TQzBRec& rec, bool withData);
  bool WriteAt(std::int32_t pos, int within, std::string_view bytes);
  bool WriteNow(std::int64_t at, std::int32_t pos, int within, std::string_view bytes);
  // The writes of one record operation: where a write meets the one before it
  // in the file, or both lie within a few blocks whose bytes are known, they
  // go to the disk in one call. What the file holds after each call, or after
  // a kill that cuts a call between two pages, is what it held after one of
  // the single writes, in their order (the last one perhaps cut as well).
  template <class Writes>
  bool WriteBatch(Writes&& writes);
  bool BatchJoin(std::int64_t at, std::string_view bytes);
  bool BatchFlush();
  bool KnownBytes(std::int64_t from, std::int64_t to, std::string_view& out);
  // The data area as a block holds it, into out (its room kept).
  void DataPadded(std::string& out, std::string_view data) const;
  // What one write of a block puts: its links, its data area padded with
  // zero bytes, or both, made in buf.
  std::string_view BlockBytes(char (&buf)[qzb::kMaxBlockSize], const qzb::TLinks* links,
                              const std::string_view* data) const;
  bool LoadCur();
  static bool StreamSound(std::string_view stream, std::size_t lastFrom, bool fromFirst);
  bool CurRead(std::int32_t pos);
  std::string_view CurData() const { return curBorrowed_ ? curView_ : std::string_view(cur_.Data); }
  void CurOwn() const;
  void CurSet(const TQzBRec& rec);
  bool MoveTo(std::int32_t target);
  bool Step(std::int32_t target, bool forward);
  void Restore(const TQzBSavedList& saved);

  // File level.
  struct TKept;
  static std::vector<TKept>& KeptFiles();
  void KeptTake(const struct stat& found);
  void KeptLeave(int probe, bool closed);
  int OpenChecked(std::string& header);
  void HeaderTake(std::string_view header);
  bool HoldWrite(std::uint8_t value);
  bool StampWriteAndClose(bool always);
  bool HeaderPeek(int bytes, std::string& header);
  void StampNow();
  void CachesDrop();

  // Records.
  Node NodeMake();
  Node NodeLoad(std::int32_t pos, bool withData);
  bool BlocksAppend(std::vector<Node>& list, std::int32_t p, std::int64_t room, bool withData, bool own);
  bool FreeLoad();
  bool ChainLoad();
  bool ListsLoad();
  bool FreeSound();
  bool BlockListLoad(bool withData);
  std::string_view FieldsSource(std::string_view data);
  bool BuildFields(std::string_view stream, std::string_view codes, bool filtered, bool once);
  bool ReadInto(std::string_view codes, bool filtered, bool once);
  Node BlockTake();
  Node BlockNew();
  Node FirstBlockNew(Node& spare);
  void BlockRelease(const Node& node);
  bool PackStream();
  void Pack();
  void PackRewrite();
  bool WriteRewrite();
  bool OwnBlocksSpan(std::int64_t& from, std::int64_t& to) const;
  bool WriteInPlace();
  bool WriteSwitch(const Node& first);
  bool WriteNode(const Node& node);
  bool WriteNodeAt(TQzBRecList& node);
  bool WriteFree();
  bool WriteBlocks();
  bool WriteNewBlocks();
  bool WriteBlocksAndFree();
  bool WriteNeighbour(const Node& node);
  void WriteDone();
  void WriteFailed();
  bool PrepareRewrite(bool withData);
  void ChainUnlink(std::int32_t pos);
  bool GatherData(std::string_view& view);
  // One step along a record's chain: the block after `at` (as `links` name
  // it) appended to gathered_, `at` and `links` moved to it; no more steps
  // than the file has blocks (`left`), each block naming the one before it.
  bool ChainStep(std::int32_t& at, qzb::TLinks& links, std::int64_t& left);

  TQzGeneration generation_;
  std::uint8_t opened_ = 0;
  std::int32_t dataSize_ = 0;
  std::string signature_;
  std::int32_t blockSize_ = qzb::kDefaultBlockSize;
  std::int32_t blockPos_ = 0;
  // The current block; its data stays in the page it was read from (curView_)
  // until the page changes or someone asks for the block.
  mutable TQzBRec cur_;
  mutable std::string_view curView_;
  mutable bool curBorrowed_ = false;
  // Entries past depth_ are spare: their room serves the next push (every
  // record write pushes and pops).
  std::vector<TQzBSavedList> stack_;
  std::size_t depth_ = 0;
  std::vector<Node> blockList_;  // the record's blocks in chain order (then released ones)
  std::vector<Node> freeList_;   // [0] the system block, then the free chain
  // Nodes of the free list before this one are as the file holds them: a
  // long free chain is not walked again for every write.
  std::size_t freeFrom_ = 0;
  bool freeTaken_ = false;
  Node prevNode_;
  Node nextNode_;
  bool prepared_ = false;  // RecordEdit loaded the lists RecordPost writes
  bool damaged_ = false;   // a walk met damage since the file was opened
  // The nodes made last, kept so that one nothing else holds any more is
  // used again with its room; Pack's stream and its list of the record's
  // blocks before, kept with their room too.
  Node spare_[8];
  std::size_t spareNext_ = 0;
  qzb::TStreamWriter packWriter_;
  std::string_view packStream_;  // in packWriter_
  std::vector<Node> packOwn_;
  // A rewrite's continuation: the blocks it writes anew and the old ones it
  // gives back after the switch; the first block as the file held it.
  std::vector<Node> packFresh_;
  std::vector<Node> packOld_;
  bool rewriteInPlace_ = false;  // PackRewrite kept the record's own blocks
  std::string spanBytes_;
  TQzBRec switchWas_;
  std::vector<TQzBRecList*> writeOrder_;
  std::string stamp_;
  std::string stampRead_;

  // While the file is open for work nobody else can change it, so what was read
  // stays true until we write: the free chain, the record chain (first block ->
  // previous and next), the system block's links on disk, and whether the copy
  // of the current block still matches the file (read at write count writeSeq_).
  bool freeLoaded_ = false;
  TChain chain_;
  bool chainLoaded_ = false;
  std::int32_t chainTail_ = 0;
  qzb::TLinks sysDisk_;
  bool sysDiskKnown_ = false;
  std::uint64_t writeSeq_ = 1;
  std::uint64_t curReadSeq_ = 0;
  // Steps of an unbroken walk forwards or backwards; a walk longer than the
  // file has blocks goes round in a loop.
  std::int64_t runForward_ = 0;
  std::int64_t runBackward_ = 0;
  // MaxBlocks for the block area it was worked out for.
  std::int64_t maxArea_ = -1;
  std::int32_t maxBlockSize_ = 0;
  std::int64_t maxBlocks_ = 0;
  // Pages of the file (64 KiB each) as read or written while it is ours.
  std::unordered_map<std::int64_t, std::string> pages_;
  std::size_t pagesBytes_ = 0;
  std::int64_t fileSize_ = -1;
  std::string scratch_;      // bytes that cross pages
  bool viewStable_ = false;  // the last view lies in a page, not in scratch_
  std::string gathered_;     // a record's data areas
  // What the field list points at when the record was not read from one page.
  std::string fieldsStream_;
  bool fieldsOnPages_ = false;  // the field list points into the pages
  std::string* lastPage_ = nullptr;
  std::int64_t lastPageIndex_ = -1;
  // The write WriteBatch holds back (at < 0: none), with the block and place
  // within it of its first part, for the retry message.
  struct PendingWrite {
    std::int64_t at = -1;
    std::int32_t pos = 0;
    int within = 0;
    std::string bytes;
  };
  bool batching_ = false;
  PendingWrite pending_;
};
