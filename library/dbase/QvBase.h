#pragma once
// dBase III files of the older data (people, accruals, bank and statement
// exchange files), read and written record by record. Values are stored in code
// page 866 and handed out in 1251.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzFile.h"

// ---- The dBase III file layout (the one place it is stated) ----
//
// header, 32 bytes:
//   0      version, 3
//   1..3   date of last change: year byte, month, day. The year byte is read as
//          1900 + b, or 2000 + b for b < 80; written as year - 2000 from 2000 on.
//   4      record count (32 bits)
//   8      header size = position of the first record (16 bits)
//   10     record size (16 bits) followed by two reserved bytes that must be 0;
//          read as one 32-bit number: a non-zero reserved pair makes it more
//          than 16 bits, and the file is refused
//   12..31 not used
// field descriptors, 32 bytes each, from position 32 up to a byte 0x0D:
//   0..10  name, up to the first byte below 32, at most 10 characters
//   11     type character
//   12..15 not used
//   16     length in bytes
//   17     decimal count (not used)
//   18..31 not used
// records from the header size on, each the record size long: one delete mark
//   (blank = live, "*" written for deleted, any other byte also counts as
//   deleted), then the fields in descriptor order, each its length, blank padded.
// end: optionally one byte 0x1A after the last record.
// The file is valid when the version is 3 and its size is header size + count x
// record size, with a last byte other than 0x1A, or one more with 0x1A last.
namespace dbf {
inline constexpr unsigned char kVersion = 3;
inline constexpr std::int64_t kHeaderSize = 32;
inline constexpr std::int64_t kPosDate = 1;
inline constexpr std::int64_t kPosCount = 4;
inline constexpr std::int64_t kPosHeaderSize = 8;
inline constexpr std::int64_t kPosRecordSize = 10;
inline constexpr std::int64_t kDescriptorSize = 32;
inline constexpr int kNameBytes = 11;
inline constexpr int kNameMax = 10;
inline constexpr int kDescType = 11;
inline constexpr int kDescLength = 16;
inline constexpr unsigned char kDescriptorEnd = 0x0D;
inline constexpr unsigned char kFileEnd = 0x1A;
inline constexpr char kLive = ' ';
inline constexpr char kDeleted = '*';
}  // namespace dbf

// One field descriptor as read.
struct TQvField {
  std::string Name;  // upper case, at most 10 characters
  char Type = 0;     // upper case
  int Length = 0;
  int Offset = 0;  // within the record, counted from 1 after the delete mark
};

class TQvBase : public TQzFile {
 public:
  TQvBase();
  ~TQvBase() override;

  // Date of last change of the header.
  int Year = 1999;
  int Month = 1;
  int Day = 1;
  std::int32_t RecordCount = 0;
  std::int32_t HeaderSize = 0;
  std::int32_t RecordSize = 0;
  std::vector<TQvField> Fields;
  std::int32_t RecNo = 0;  // current record, 1-based; 0 none
  char DeleteMark = dbf::kLive;
  std::vector<std::string> Values;  // current record, code page 866 as stored, blanks trimmed
  std::string FileDate;             // 6-byte stamp of the file's modification time

  // n-th value of the current record in 1251; empty for 0 or beyond the values.
  virtual void FieldValue(int n, std::string& value);
  // Opens the file exclusively and checks it, asking to retry an open that
  // fails; reads the header and the descriptors. The file stays open.
  virtual bool Open();
  using TQzFile::Open;
  // Closes; a pending error is shown. True when no error was pending.
  bool Close();

  // Reads the field descriptors from the open file.
  bool FieldsRead();
  // 1-based number of the field (name upper-cased first), 0 when none.
  int FieldIndex(std::string_view name) const;
  void FieldByName(std::string_view name, std::string& value);
  std::string FieldByName(std::string_view name);

  // Makes record n (1..RecordCount) current and seeks to it.
  bool RecordGo(std::int32_t n);
  // Reads the current record's delete mark and values.
  bool RecordRead();
  bool RecordDeleted() const { return DeleteMark != dbf::kLive; }
  // Writes "*" as the current record's delete mark.
  bool RecordDelete();
  void ValuesFree() { Values.clear(); }

  // Like RecordGo within the file; RecordCount + 1 positions for appending.
  bool RecordGoWrite(std::int32_t n);
  // The n-th value (n >= 1) of the current record becomes value, given in 1251.
  void FieldValueSet(int n, std::string_view value);
  // Writes the current record, stamps the header date and, for a new record,
  // raises the count and ends the file with 0x1A. True when no error is pending.
  bool RecordWrite();

 private:
  std::int64_t RecordPos(std::int32_t n) const { return std::int64_t(HeaderSize) + std::int64_t(n - 1) * RecordSize; }
};

// The 6-byte stamp (TD_Class) of a file's modification time, empty when it has none.
std::string FileDateStamp(std::string_view path);
