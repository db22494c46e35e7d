// The record engine: appending, editing, posting and deleting records, and
// searching them.
#include "library/records/QzBase.h"

#include <string>
#include <string_view>

#include "library/records/QzBaseParts.h"

using namespace qzbase;

// ---- records ----

bool TQzBase::RecordAppend() {
  prepared_ = false;
  // Nothing to store: a record without fields does not exist in the file.
  if (FieldsEmpty() || !PackStream() || WriteRefused()) return false;
  // Lists kept from the appends before load without a step; only a walk of
  // the file moves the position, and an append that fails leaves it as it was.
  const bool walks = !freeLoaded_ || !chainLoaded_ || !Holding();
  if (walks) PosPush();
  nextNode_.reset();
  prevNode_.reset();
  bool ok = ListsLoad();
  if (walks) PosRestore();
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
      if (walks) PosDrop();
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
      if (walks) PosPop();
    }
    StampNow();
  } else if (walks) {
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

// A block that does not name the one before it is not this record's (a last
// block zeroed by a crash, another record's block); a chain longer than the
// file has blocks loops.
bool TQzBase::ChainStep(std::int32_t& at, qzb::TLinks& links, std::int64_t& left) {
  if (left-- <= 0) return Unreadable();
  std::string_view more;
  const std::int32_t next = links.NextBlock;
  if (!BlockView(next, links, &more)) return false;
  if (links.PrevBlock != at) [[unlikely]]
    return Unreadable();
  at = next;
  gathered_ += more;
  return true;
}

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
  std::int64_t left = MaxBlocks();
  std::int32_t at = blockPos_;
  for (;;) {
    const std::size_t from = gathered_.size() - 2;  // the end may begin in the last two bytes
    if (!ChainStep(at, links, left)) return false;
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
