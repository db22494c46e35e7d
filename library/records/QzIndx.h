#pragma once
// Index files (.Qzi) beside record files: for every data record its key (the
// first of the fields К or Г it has) and the block offset of its first block,
// valid for one change stamp of the record file. TQzIndx is the index file;
// TQzIndUs the index keyed by К and Г that record-type classes keep.
//
// Layout, little endian integers:
//    0  16  signature "QzIndx  20071112"
//   16   4  key width K (2 in a new file)
//   20   4  value width V (14 in a new file)
//   24   6  stamp: the record file's change stamp the entries are valid for
//            (three 16-bit words high byte first, as in the record file)
//   30   1  reserved, 0
//   31   1  hold byte: 255 while a program has the index open, 0 otherwise
//   32      entries of K + V + 16 bytes (a multiple of 16): the key padded with
//            zero bytes to K, the value padded to V (each shorter than its
//            width), then four 32-bit integers; for TQzIndUs the key is the
//            field code, the value its first value, the first integer the
//            record's first block and the others 0.
//
// An index is trusted only while its stamp equals the record file's stamp
// (StampValid after BaseStamp was set from the record file).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzFile.h"

class TQzBase;

namespace qzi {

inline constexpr std::string_view kSignature = "QzIndx  20071112";
inline constexpr int kSignatureSize = 16;
inline constexpr int kPosKeyWidth = 16;
inline constexpr int kPosValueWidth = 20;
inline constexpr int kPosStamp = 24;
inline constexpr int kStampSize = 6;
inline constexpr int kPosHold = 31;
inline constexpr int kHeaderSize = 32;
inline constexpr int kIntCount = 4;
inline constexpr int kIntsSize = 16;
inline constexpr std::int32_t kDefaultKeyWidth = 2;
inline constexpr std::int32_t kDefaultValueWidth = 14;
// An entry size (K + V + 16) read from a file beyond this is not an index of ours.
inline constexpr std::int32_t kMaxEntrySize = 65536;
inline constexpr std::uint8_t kHoldFree = 0;
inline constexpr std::uint8_t kHoldOpen = 255;

// The 32 header bytes.
std::string HeaderBytes(std::int32_t keyWidth, std::int32_t valueWidth, std::string_view stamp, std::uint8_t hold);
// One entry: its key, value and integers.
struct TEntry {
  std::string Key;
  std::string Value;
  std::array<std::int32_t, kIntCount> Ints{};
};
inline std::int32_t EntrySize(std::int32_t keyWidth, std::int32_t valueWidth) {
  return keyWidth + valueWidth + kIntsSize;
}
// The entry's bytes: key and value padded with zero bytes to the widths, the integers.
std::string EntryBytes(const TEntry& entry, std::int32_t keyWidth, std::int32_t valueWidth);
// The entry in its bytes: key and value up to their first zero byte.
TEntry EntryRead(std::string_view bytes, std::int32_t keyWidth, std::int32_t valueWidth);

}  // namespace qzi

class TQzIndx : public TQzFile {
 public:
  TQzIndx();
  ~TQzIndx() override;

  std::int32_t KeyWidth() const { return keyWidth_; }
  std::int32_t ValueWidth() const { return valueWidth_; }
  std::int32_t Opened() const { return opened_; }

  // Six stamp bytes: the one held in (or to be written to) the index, and the
  // record file's stamp as it stood before the current change (set by the
  // caller; the current time when the object is created).
  std::string Stamp;
  std::string BaseStamp;
  // Key field codes, each followed by a zero byte; empty here, К and Г in TQzIndUs.
  std::string KeyCodes;

  // The index of that record file: its name with the extension ".Qzi".
  void SetBaseName(std::string_view recordFileName);

  bool IndxCreate();
  bool IndxEnsure();
  bool IndxHeaderCheck();
  bool IndxStampRead();
  bool IndxOpen();
  bool IndxClose();
  bool IndxLoad();
  // The whole index read for a look-up, without taking it and without any
  // question: true, its entries in memory, when the file is an index of
  // ours that no program holds and that is current for BaseStamp; false
  // otherwise (nothing is written, a missing file is not made).
  bool IndxPeek();
  bool IndxSave();
  // Rebuilds the entries from the record file object (open, positioned on the
  // record before the ones to index). Here it only answers true.
  virtual bool IndxBuild(TQzBase* base);
  bool IndxStampUpdate(std::string_view stamp);
  // The check before work: creates, frees or rebuilds the index as needed.
  bool IndxControl(bool checkHeader, bool checkAccess, bool checkStamp, bool rebuild, TQzBase* base);
  bool StampValid() const;

  // Entries in memory, numbered from 0.
  int EntryCount() const { return count_; }
  qzi::TEntry Entry(int n) const;
  std::int32_t EntryInt(int n, int column) const;
  void EntryIntSet(int n, int column, std::int32_t value);
  void EntriesClear();
  int EntryAdd(std::string_view key, std::string_view value);
  // The entry whose key and value equal the given ones, letter case ignored; -1 for none.
  int EntryFind(std::string_view key, std::string_view value) const;
  void WidthsEnsure(std::int32_t k, std::int32_t v);
  void WidthsSet(std::int32_t k, std::int32_t v);

 protected:
  static void Log(std::string_view text);
  static void LogResult(std::string_view what, bool result);

 private:
  bool AskRetry(std::string_view sentence);
  bool AskAgain(std::string_view sentence, std::string_view again);
  void TellNotIndex();
  int OpenChecked(std::string& header);
  bool HoldWrite(std::uint8_t value);
  bool HeaderPeek(int bytes, std::string& header);
  void WidthsTake(std::int32_t k, std::int32_t v);

  std::int32_t keyWidth_ = qzi::kDefaultKeyWidth;
  std::int32_t valueWidth_ = qzi::kDefaultValueWidth;
  std::int32_t opened_ = 0;
  // The entries as they stand in the file, with the current widths.
  std::string image_;
  int count_ = 0;
};

class TQzIndUs : public TQzIndx {
 public:
  TQzIndUs();
  // The entries from every record after the current one: key К or Г (the
  // first of them the record has), its first value, the record's first block.
  bool IndxBuild(TQzBase* base) override;
};
