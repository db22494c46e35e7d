// The record engine: the loaded block lists of a record, its packing into
// blocks, and writing them.
#include "library/records/QzBase.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>
#include <vector>

#include "library/records/QzBaseParts.h"

using namespace qzbase;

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
  blockShift_ = std::has_single_bit(unsigned(blockSize_)) ? std::countr_zero(unsigned(blockSize_)) : -1;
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
    std::int64_t left = MaxBlocks();
    std::int32_t at = blockPos_;
    while (links.NextBlock != 0) {
      lastFrom = gathered_.size();
      if (!ChainStep(at, links, left)) return false;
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
  TQzBRecList* prevUsed = nullptr;
  Node spare;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    Node n;
    if (nextOwn < own.size()) n = own[nextOwn++];
    else if (at == 0) n = FirstBlockNew(spare);
    else if (spare) n = std::exchange(spare, nullptr);  // spare is empty after, as the end test below needs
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
    prevUsed = n.get();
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
