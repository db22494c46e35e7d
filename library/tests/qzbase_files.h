#pragma once
// Test helpers for record files: raw bytes of a file, and an independent
// reader of the record-file layout that checks the chains (written apart from
// the engine so that it catches the engine's faults).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/records/QzBase.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The field codes of a record file's first record (its dictionary) in their
// order; empty when the file or the record cannot be read.
inline std::vector<std::string> DictionaryCodes(const std::string& path) {
  std::vector<std::string> codes;
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return codes;
  if (b.RecordGo(1) && b.RecordRead())
    for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  b.BaseClose();
  return codes;
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites bytes in place (without the file's lock, as a damaged disk would).
inline void Patch(const std::string& path, std::size_t pos, const std::string& bytes) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(pos));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::int32_t Int(const std::string& b, std::size_t pos) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(b[pos + i])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

inline std::string IntBytes(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// A 1251 literal as a text.

// Field lists one after the other.
inline Fields Join(std::initializer_list<Fields> parts) {
  Fields out;
  for (const Fields& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The engine's field list as pairs, and set from pairs.
inline Fields FieldsOf(const TQzBFieldList& list) {
  Fields f;
  for (auto* p = list.FieldsHead(); p; p = p->Next) f.emplace_back(p->Code, p->Value);
  return f;
}

inline void FieldsSet(TQzBFieldList& list, const Fields& f) {
  list.FieldsClear();
  for (const auto& [c, v] : f) list.FieldAdd(c, v);
}

struct RawRecord {
  std::int32_t first = 0;
  std::vector<std::int32_t> blocks;
  std::string stream;
  Fields fields;
};

struct RawFile {
  std::vector<std::string> problems;  // empty when the chains are sound
  std::int32_t blockSize = 0;
  std::vector<RawRecord> records;
  std::vector<std::int32_t> freeBlocks;
  std::vector<std::int32_t> unreachable;  // blocks in no chain, in file order
  std::string Problems() const {
    std::string s;
    for (const auto& p : problems) s += p + "\n";
    return s;
  }
};

// Splits a record stream at zero bytes: code, values, an empty piece ends a
// group, an empty code ends the record.
inline Fields DecodeStream(const std::string& s) {
  Fields out;
  std::size_t i = 0;
  auto piece = [&] {
    std::size_t z = s.find('\0', i);
    if (z == std::string::npos) z = s.size();
    std::string p = s.substr(i, z - i);
    i = z + 1;
    return p;
  };
  while (i < s.size()) {
    std::string code = piece();
    if (code.empty()) break;
    while (i < s.size()) {
      std::string v = piece();
      if (v.empty()) break;
      out.emplace_back(code, v);
    }
  }
  return out;
}

// Blocks a write that was broken off may have left in no chain: the caller
// answers, for each such block, whether it may be one.
using LeftOver = std::function<bool(std::int32_t)>;

// Reads the layout from raw bytes and checks: every link inside the file, no
// chain loops, every block's back link matches, no block both free and used
// nor used by two records, and every block lies in exactly one chain (the
// system block, a record, the free chain). New blocks continue after the last
// byte of a file whose length is no whole number of blocks, so blocks may lie
// off the grid: fewer bytes than a block before a block, or at the end of the
// file, are stray bytes, not a block. A run of a block or more that no chain
// reaches is named block by block from its end, unless leftOver allows it.
inline RawFile RawRead(const std::string& b, const LeftOver& leftOver = {}) {
  RawFile f;
  if (b.size() < 48 || b.compare(0, 16, "QzBase  19990225") != 0) {
    f.problems.push_back("not a record file");
    return f;
  }
  f.blockSize = std::clamp(Int(b, 32), 32, 256);
  const std::int64_t area = std::int64_t(b.size()) - 48;
  auto inside = [&](std::int32_t off) { return off >= 0 && off + 16 <= area; };
  auto link = [&](std::int32_t off, int k) { return Int(b, 48 + std::size_t(off) + 4 * std::size_t(k)); };
  auto data = [&](std::int32_t off) {
    std::size_t from = 48 + std::size_t(off) + 16;
    std::size_t to = std::min<std::size_t>(48 + std::size_t(off) + f.blockSize, b.size());
    return b.substr(from, to - from);
  };
  std::set<std::int32_t> used, firsts, freeSet;
  for (std::int32_t r = link(0, 2); r != 0; r = link(r, 2)) {
    if (!inside(r)) {
      f.problems.push_back("record link outside the file: " + std::to_string(r));
      break;
    }
    if (!firsts.insert(r).second) {
      f.problems.push_back("record chain loops at " + std::to_string(r));
      break;
    }
    RawRecord rec;
    rec.first = r;
    if (link(r, 0) != 0) f.problems.push_back("first block with a previous block: " + std::to_string(r));
    std::int32_t prevBlock = 0;
    for (std::int32_t k = r; k != 0; k = link(k, 3)) {
      if (!inside(k)) {
        f.problems.push_back("block link outside the file: " + std::to_string(k));
        break;
      }
      if (!used.insert(k).second) {
        f.problems.push_back("block used twice: " + std::to_string(k));
        break;
      }
      if (k != r && link(k, 0) != prevBlock) f.problems.push_back("broken back link at " + std::to_string(k));
      rec.blocks.push_back(k);
      rec.stream += data(k);
      prevBlock = k;
    }
    rec.fields = DecodeStream(rec.stream);
    f.records.push_back(std::move(rec));
  }
  std::int32_t prevFree = 0;
  for (std::int32_t k = link(0, 3); k != 0; k = link(k, 3)) {
    if (!inside(k)) {
      f.problems.push_back("free link outside the file: " + std::to_string(k));
      break;
    }
    if (!freeSet.insert(k).second) {
      f.problems.push_back("free chain loops at " + std::to_string(k));
      break;
    }
    if (used.count(k)) f.problems.push_back("block both free and used: " + std::to_string(k));
    if (link(k, 0) != prevFree) f.problems.push_back("broken free back link at " + std::to_string(k));
    f.freeBlocks.push_back(k);
    prevFree = k;
  }

  // Every byte of the block area: in the block of a chain, or stray.
  std::set<std::int32_t> chained(used);
  chained.insert(freeSet.begin(), freeSet.end());
  chained.insert(0);
  std::int64_t covered = 0;  // the end of the blocks met so far
  std::int32_t last = 0;
  auto unchained = [&](std::int64_t from, std::int64_t to) {
    std::vector<std::int32_t> run;
    for (std::int64_t k = to - f.blockSize; k >= from; k -= f.blockSize) run.insert(run.begin(), std::int32_t(k));
    for (std::int32_t k : run) {
      f.unreachable.push_back(k);
      if (!leftOver || !leftOver(k)) f.problems.push_back("block in no chain: " + std::to_string(k));
    }
  };
  for (std::int32_t k : chained) {
    if (k < covered) {
      f.problems.push_back("blocks overlap: " + std::to_string(last) + " and " + std::to_string(k));
    } else {
      unchained(covered, k);
    }
    covered = std::max<std::int64_t>(covered, std::int64_t(k) + f.blockSize);
    last = k;
  }
  unchained(covered, area);
  return f;
}

// Damaged copies of a sound record file (block size 128), as a failing disk
// or a hostile hand leaves them, each on the record whose first block is
// `at`: its stream cut at a block's end, its first block zeroed, its back
// link naming a record it does not follow, its chain looping back to its
// first block past its end; and the file's block size changed to each other
// size a header may hold. A changed size may happen to read right (`mayRead`).
struct DamagedCopy {
  std::string name;
  std::string bytes;
  bool mayRead = false;
};

inline std::vector<DamagedCopy> DamagedCopies(const std::string& bytes, std::int32_t at) {
  std::vector<DamagedCopy> out;
  const RawFile raw = RawRead(bytes);
  const RawRecord* rec = nullptr;
  const RawRecord* before = nullptr;
  const RawRecord* after = nullptr;
  for (std::size_t i = 0; i < raw.records.size(); ++i)
    if (raw.records[i].first == at) {
      rec = &raw.records[i];
      if (i > 0) before = &raw.records[i - 1];
      if (i + 1 < raw.records.size()) after = &raw.records[i + 1];
    }
  if (!rec) return out;
  auto link = [&](std::string b, std::int32_t block, int which, std::int32_t to) {
    b.replace(48 + std::size_t(block) + 4 * std::size_t(which), 4, IntBytes(to));
    return b;
  };
  const std::vector<std::int32_t>& blocks = rec->blocks;
  if (blocks.size() >= 2) {
    out.push_back({"a stream cut at a block's end", link(bytes, blocks[blocks.size() - 2], 3, 0)});
  } else {  // the block's own zero bytes gone: its stream runs to its end
    std::string b = bytes;
    const std::size_t data = 48 + std::size_t(at) + 16;
    for (std::size_t i = data + rec->stream.find(std::string(3, '\0')); i < data + 112; ++i) b[i] = 'x';
    out.push_back({"a stream that runs to its block's end", b});
  }
  {
    std::string b = bytes;
    b.replace(48 + std::size_t(at), 128, std::string(128, '\0'));
    out.push_back({"the first block zeroed", b});
  }
  const std::int32_t wrong = after ? after->first : before && before->first != 0 ? 0 : -1;
  if (wrong >= 0) out.push_back({"a back link naming another record", link(bytes, at, 1, wrong)});
  out.push_back({"a chain looping back past the record's end", link(bytes, blocks.back(), 3, at)});
  for (std::int32_t size : {32, 64, 96, 100, 127, 129, 192, 256}) {
    std::string b = bytes;
    b.replace(32, 4, IntBytes(size));
    out.push_back({"block size " + std::to_string(size), b, true});
  }
  return out;
}

// The file as a removal of the record at `at` broken off between its first
// two writes leaves it: the record before goes on to the one after, whose back
// link still names the removed record, itself still naming both.
inline std::string RemovalBrokenOff(const std::string& bytes, std::int32_t at) {
  const std::int32_t prev = Int(bytes, 48 + std::size_t(at) + 4), next = Int(bytes, 48 + std::size_t(at) + 8);
  std::string b = bytes;
  b.replace(48 + std::size_t(prev) + 8, 4, IntBytes(next));
  return b;
}

}  // namespace qztest
