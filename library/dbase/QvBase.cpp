/*
 * Reads and writes dBase III files one record at a time over the file access of TQzFile. Open
 * checks the header against the file size and loads the field descriptors; every later step relies
 * on the sizes, count and offsets it leaves behind. A record is addressed through RecNo: RecordGo
 * or RecordGoWrite sets it, then RecordRead fills DeleteMark and Values, or RecordWrite stores
 * them. Values stay in code page 866 and are converted only in FieldValue and FieldValueSet. I/O
 * errors gather in the shared Error, which is tested after a group of operations.
 */
#include "library/dbase/QvBase.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/system.h"

namespace {

std::string_view Title() { return "QvBase - Сообщение"_cp; }

std::string Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::string FileDateStamp(std::string_view path) {
  const auto t = plat::GetFileTime(path);
  if (!t) return {};
  TD_Class stamp;
  stamp.SetDateTime(plat::LocalDateTime(t->seconds, t->nanoseconds));
  return stamp.GetStamp();
}

TQvBase::TQvBase() = default;
TQvBase::~TQvBase() = default;

// FieldIndex returns 0 for an unknown name, so FieldByName yields an empty string for it through
// this range check.
void TQvBase::FieldValue(int n, std::string& value) {
  if (n < 1 || n > static_cast<int>(Values.size())) {
    value.clear();
    return;
  }
  value = plat::Cp866ToCp1251(Values[n - 1]);
}

// Only an I/O error offers a retry, and each retry starts with a cleared Error. A file that reads
// well but has a wrong layout is refused at once.
bool TQvBase::Open() {
  while (true) {
    Error.Clear();
    OpenReadWrite();
    std::int64_t size = 0;
    int version = 0, y = 0, m = 0, d = 0, last = 0;
    std::int32_t count = 0, header = 0, recSize = 0;
    bool tooSmall = false;
    if (Error.Ok()) {
      size = Size();
      tooSmall = size < dbf::kHeaderSize + 1;
      if (!tooSmall) {
        Seek(0);
        version = ReadByte();
        y = ReadByte();
        m = ReadByte();
        d = ReadByte();
        count = ReadInt();
        // Goes through an unsigned 16-bit type so that a header size above 32767 does not turn
        // negative.
        header = static_cast<std::uint16_t>(ReadSmall());
        recSize = ReadInt();
        Seek(size - 1);
        last = ReadByte();
      }
    }
    if (Error.Failed()) {
      // The base Close is called directly: this class's own Close would show a second message for
      // the pending error.
      TQzFile::Close();
      std::string text("\rОшибка открытия Базы Даных!\r"_cp);
      text += FileName;
      text += "\r";
      if (AskTextRetryAbort(Title(), text, "Повтор"_cp, "Отмена"_cp) == kQzAskRetry) continue;
      return false;
    }

    // A size that does not add up is no dBase file. The record size is 16
    // bits: the two reserved bytes after it must be 0, which also holds when
    // there are no records to check it against. The body is reckoned only from
    // counts in range, whose product cannot overflow.
    const bool counts = count >= 0 && recSize >= 1 && recSize <= 0xFFFF;
    // With a header of 161 bytes and 3 records of 50, body is 311: the file must have 311 bytes,
    // or 312 with the end byte last.
    const std::int64_t body = counts ? std::int64_t(header) + std::int64_t(count) * recSize : -1;
    bool valid = !tooSmall && version == dbf::kVersion && counts && header >= dbf::kHeaderSize + 1 &&
                 ((size == body && last != dbf::kFileEnd) || (size == body + 1 && last == dbf::kFileEnd));
    // The sizes are stored before FieldsRead runs, because it checks the descriptors against
    // HeaderSize and RecordSize.
    if (valid) {
      Year = y < 80 ? 2000 + y : 1900 + y;
      Month = m;
      Day = d;
      RecordCount = count;
      HeaderSize = header;
      RecordSize = recSize;
      RecNo = 0;
      DeleteMark = dbf::kLive;
      Values.clear();
      FileDate = FileDateStamp(FileName);
      valid = FieldsRead();
    }
    if (!valid) {
      TQzFile::Close();
      std::string text("\rФайл: "_cp);
      text += FileName;
      text += " не является Базой Данных!"_cp;
      text += "\r";
      AskTextCancel(Title(), text, "Отмена"_cp);
      return false;
    }
    return true;
  }
}

bool TQvBase::Close() {
  if (!IsOpen) return Error.Ok();
  // Taken before the file is closed, so the result tells of the operations up to here, not of the
  // closing itself.
  const bool ok = Error.Ok();
  TQzFile::Close();
  if (!ok) {
    std::string text("\rОшибка закрытия Базы Данных!\r"_cp);
    text += FileName;
    text += "\r";
    AskTextCancel(Title(), text, "Отмена"_cp);
  }
  return ok;
}

bool TQvBase::FieldsRead() {
  Fields.clear();
  if (!IsOpen) return false;
  Seek(dbf::kHeaderSize);
  std::int64_t pos = dbf::kHeaderSize;
  // Byte 0 of a record is the delete mark. Fields of length 5 and 16 get offsets 1 and 6, and
  // offset ends at 22, the smallest record size that holds them.
  int offset = 1;
  // The descriptors lie within the header; one that would run past it, or a
  // list without its end byte, makes the file unreadable.
  while (Error.Ok()) {
    if (pos >= HeaderSize) return false;
    std::string desc;
    // One byte is read first because the end byte may be the header's last, with no full
    // descriptor behind it.
    ReadStr(1, desc);
    if (desc.size() != 1) return false;
    if (static_cast<unsigned char>(desc[0]) == dbf::kDescriptorEnd) break;
    if (pos + dbf::kDescriptorSize > HeaderSize) return false;
    std::string rest;
    ReadStr(dbf::kDescriptorSize - 1, rest);
    if (rest.size() != dbf::kDescriptorSize - 1) return false;
    desc += rest;
    TQvField f;
    for (int i = 0; i < dbf::kNameBytes && i < dbf::kNameMax; ++i) {
      const unsigned char c = static_cast<unsigned char>(desc[i]);
      if (c < 32) break;
      f.Name += static_cast<char>(c);
    }
    f.Name = plat::AnsiUpper(f.Name);
    f.Type = plat::UpperChar(desc[dbf::kDescType]);
    // Unsigned, so that lengths from 128 to 255 stay positive.
    f.Length = static_cast<unsigned char>(desc[dbf::kDescLength]);
    f.Offset = offset;
    offset += f.Length;
    Fields.push_back(std::move(f));
    pos += dbf::kDescriptorSize;
  }
  // The fields must fit the record after its delete mark.
  return Error.Ok() && offset <= RecordSize;
}

// Field names were upper-cased on reading, so only the argument needs it here. With duplicate
// names the first field wins.
int TQvBase::FieldIndex(std::string_view name) const {
  const std::string up = plat::AnsiUpper(name);
  for (std::size_t i = 0; i < Fields.size(); ++i)
    if (Fields[i].Name == up) return static_cast<int>(i) + 1;
  return 0;
}

void TQvBase::FieldByName(std::string_view name, std::string& value) { FieldValue(FieldIndex(name), value); }

std::string TQvBase::FieldByName(std::string_view name) {
  std::string value;
  FieldByName(name, value);
  return value;
}

bool TQvBase::RecordGo(std::int32_t n) {
  if (!IsOpen || n < 1 || n > RecordCount) return false;
  Seek(RecordPos(n));
  if (Error.Failed()) return false;
  RecNo = n;
  return true;
}

// Seeks to RecNo itself, so the file position before the call does not matter. On failure
// DeleteMark and Values keep their earlier contents; check the result before using them.
bool TQvBase::RecordRead() {
  if (!RecordGo(RecNo)) return false;
  // One read of the mark and the fields; a short piece is a damaged record.
  const std::size_t want = Fields.empty() ? 1 : std::size_t(Fields.back().Offset + Fields.back().Length);
  std::string rec;
  ReadStr(static_cast<int>(want), rec);
  if (Error.Failed() || rec.size() != want) return false;
  DeleteMark = rec[0];
  Values.clear();
  Values.reserve(Fields.size());
  for (const TQvField& f : Fields) Values.push_back(Trim(std::string_view(rec).substr(f.Offset, f.Length)));
  return true;
}

// RecordGo leaves the position on the record's first byte, the delete mark, so a single byte is
// overwritten and the fields stay.
bool TQvBase::RecordDelete() {
  if (!RecordGo(RecNo)) return false;
  WriteChar(dbf::kDeleted);
  if (Error.Failed()) return false;
  DeleteMark = dbf::kDeleted;
  return true;
}

// Numbers below 1 also take the first branch and are refused by RecordGo. Values are not cleared
// for a new record: fields not set afterwards keep what was last read unless ValuesFree is called.
bool TQvBase::RecordGoWrite(std::int32_t n) {
  if (n <= RecordCount) return RecordGo(n);
  // Only the record right after the last: a gap would leave records of zero bytes.
  if (!IsOpen || n != RecordCount + 1) return false;
  Seek(RecordPos(n));
  if (Error.Failed()) return false;
  RecNo = n;
  // A new record is live whatever the last record read carried.
  DeleteMark = dbf::kLive;
  return true;
}

// Values grows as needed, with empty strings in between; entries beyond the last field are ignored
// by RecordWrite.
void TQvBase::FieldValueSet(int n, std::string_view value) {
  if (n < 1) return;
  if (static_cast<int>(Values.size()) < n) Values.resize(n);
  Values[n - 1] = plat::Cp1251ToCp866(value);
}

bool TQvBase::RecordWrite() {
  const std::int32_t oldCount = RecordCount;
  if (!RecordGoWrite(RecNo)) return false;
  std::string rec(1, DeleteMark);
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    std::string v = i < Values.size() ? Values[i] : std::string();
    // Pads or cuts to the field's length: for length 5, "12" gets three blanks and "1234567"
    // becomes "12345".
    v.resize(Fields[i].Length, ' ');
    rec += v;
  }
  // Bytes past the fields, when the record is longer, stay blank.
  if (static_cast<std::int32_t>(rec.size()) < RecordSize) rec.resize(RecordSize, ' ');
  WriteStr(rec);

  const plat::DateTime now = plat::Now();
  Seek(dbf::kPosDate);
  // Matches the reading in Open: 2012 is stored as 12, 1999 as 99.
  WriteByte(static_cast<std::uint8_t>(now.year >= 2000 ? now.year - 2000 : now.year - 1900));
  WriteByte(static_cast<std::uint8_t>(now.month));
  WriteByte(static_cast<std::uint8_t>(now.day));
  if (Error.Ok()) {
    Year = now.year;
    Month = now.month;
    Day = now.day;
  }
  // An appended record starts where an old end byte stood, so a new one is written behind it.
  // RecordCount in memory rises only after all these writes succeeded.
  if (RecNo > oldCount && Error.Ok()) {
    Seek(dbf::kPosCount);
    WriteInt(RecNo);
    Seek(RecordPos(RecNo + 1));
    WriteByte(dbf::kFileEnd);
    if (Error.Ok()) RecordCount = RecNo;
  }
  return Error.Ok();
}
