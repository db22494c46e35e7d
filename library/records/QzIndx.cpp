/*
 * Keeps a sorted-by-nothing, fixed-width index of a record file: a header with signature, widths,
 * change stamp and hold byte, then equal-sized entries of key, value and integers. In memory the
 * entries stay one byte image laid out as on disk, so the widths and count_ must always agree with
 * it. IndxOpen checks the header and takes the hold, IndxLoad and IndxSave work on the open file,
 * and IndxClose frees the hold and writes the stamp. IndxPeek reads a current index without taking
 * the hold. IndxControl decides whether to create or rebuild, and TQzIndUs fills the entries from
 * the records.
 */
#include "library/records/QzIndx.h"

#include <algorithm>
#include <cstring>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "library/records/QzRetry.h"
#include "platform/codepage.h"

// ===========================================================================
// Layout

namespace qzi {

namespace {

// Integers are stored as in the record file.
using qzb::IntAppend;

// Takes four bytes with no length check, so the caller must know that they are there.
std::int32_t IntRead(const char* b) { return qzb::IntRead(std::string_view(b, 4)); }

// Cuts a text longer than the width as silently as it fills a shorter one with zeros. EntryAdd
// therefore widens the entries before it lays one out. The width must not be negative: the cast
// would turn it into a huge size.
std::string Padded(std::string_view text, std::int32_t width) {
  std::string s(text.substr(0, static_cast<std::size_t>(width)));
  s.resize(static_cast<std::size_t>(width), '\0');
  return s;
}

std::string Stamp6(std::string_view stamp) { return Padded(stamp, kStampSize); }

}  // namespace

// The order of the fields has to agree with the kPos offsets by which OpenChecked, IndxPeek and
// HoldWrite reach them. The signature is filled up with spaces, unlike the texts of the entries,
// which are filled with zeros.
std::string HeaderBytes(std::int32_t keyWidth, std::int32_t valueWidth, std::string_view stamp, std::uint8_t hold) {
  std::string h(kSignature);
  h.resize(kSignatureSize, ' ');
  IntAppend(h, keyWidth);
  IntAppend(h, valueWidth);
  h += Stamp6(stamp);
  h += '\0';
  h += static_cast<char>(hold);
  return h;
}

std::string EntryBytes(const TEntry& entry, std::int32_t keyWidth, std::int32_t valueWidth) {
  std::string out = Padded(entry.Key, keyWidth);
  out += Padded(entry.Value, valueWidth);
  for (auto v : entry.Ints) IntAppend(out, v);
  return out;
}

// Undoes EntryBytes. The bytes must hold a whole entry, because the integers are read straight
// from the data. Key and value end at their first zero byte, or at the full width when there is
// none, so whatever follows a zero inside a stored text does not come back.
TEntry EntryRead(std::string_view bytes, std::int32_t keyWidth, std::int32_t valueWidth) {
  const auto k = static_cast<std::size_t>(keyWidth), v = static_cast<std::size_t>(valueWidth);
  TEntry e;
  std::string_view key = bytes.substr(0, k), value = bytes.substr(k, v);
  e.Key.assign(key.substr(0, key.find('\0')));
  e.Value.assign(value.substr(0, value.find('\0')));
  for (std::size_t i = 0; i < std::size_t(kIntCount); ++i) e.Ints[i] = IntRead(bytes.data() + k + v + 4 * i);
  return e;
}

}  // namespace qzi

// ===========================================================================
// Messages

namespace {

constexpr std::string_view kTitle = "QzIndx - Сообщение"_cp;
constexpr std::string_view kCreateFailed = "Ошибка создания индексного файла!"_cp;
constexpr std::string_view kCreateAgain = "\rновая попытка создания файла.\r"_cp;
constexpr std::string_view kOpenFailed = "Ошибка открытия индексного файла!"_cp;
constexpr std::string_view kOpenAgain = "\rновая попытка открытия файла.\r"_cp;
constexpr std::string_view kHoldTake = "Ошибка резервирования прав доступа (захвата)!"_cp;
constexpr std::string_view kHoldRelease = "Ошибка возвращения прав доступа (освобождения)!"_cp;
constexpr std::string_view kCloseFailed = "Ошибка закрытия индексного файла!"_cp;
constexpr std::string_view kSaveFailed = "Ошибка сохранения индексного файла!"_cp;
constexpr std::string_view kLoadFailed = "Ошибка загрузки индексного файла!"_cp;

using qzi::Stamp6;

// Keys and values compare with letter case ignored.
const std::array<unsigned char, 256>& Upper() {
  // Built once, at the first call, so that EntryFind looks each byte up instead of calling
  // plat::UpperChar for it. The index must be an unsigned char: a code page letter above 127 may
  // be negative as a plain char.
  static const auto upper = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[std::size_t(c)] = static_cast<unsigned char>(plat::UpperChar(static_cast<char>(c)));
    return t;
  }();
  return upper;
}

}  // namespace

void TQzIndx::Log(std::string_view text) { qzretry::Log(text); }

void TQzIndx::LogResult(std::string_view what, bool result) { qzretry::LogResult(what, result); }

bool TQzIndx::AskRetry(std::string_view sentence) { return qzretry::Ask(kTitle, qzretry::Said(sentence, FileName)); }

bool TQzIndx::AskAgain(std::string_view sentence, std::string_view again) {
  return qzretry::AskTimed(kTitle, qzretry::Said(sentence, FileName), qzretry::kAgainSeconds, again);
}

void TQzIndx::TellNotIndex() {
  qzretry::TellNotOurs(kTitle, FileName, "\rне является индексным файлом формата QzIndx!\r"_cp);
}

// ===========================================================================
// TQzIndx

TQzIndx::TQzIndx() {
  // Until a caller sets BaseStamp to that of a record file, it holds the stamp of the present
  // moment.
  TD_Class now;
  now.SetNow();
  BaseStamp = now.GetStamp();
}

TQzIndx::~TQzIndx() = default;

void TQzIndx::SetBaseName(std::string_view recordFileName) {
  std::string name(recordFileName);
  const std::size_t slash = name.find_last_of("\\/");
  const std::size_t dot = name.find_last_of('.');
  // Only a dot after the last slash starts an extension. In "data.v1/cards" the dot is at 4 and
  // the slash at 7, so nothing is cut and the name becomes "data.v1/cards.Qzi";
  // "data.v1/cards.dat" loses ".dat" first and gives the same name.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  SetFileName(name + ".Qzi");
}

bool TQzIndx::IndxCreate() {
  Log("QzIndx: IndxCreate...");
  // One whole try: the error of the try before is cleared, and the file is closed again at the
  // end. The new header carries BaseStamp and a free hold, so the caller still has to go through
  // IndxOpen to work with the file.
  auto writeHeader = [&] {
    Error.Clear();
    OpenReadWrite();
    Stamp = Stamp6(BaseStamp);
    WriteStr(qzi::HeaderBytes(keyWidth_, valueWidth_, Stamp, qzi::kHoldFree));
    Close();
  };
  qzretry::CreateAsking(*this, writeHeader, [this] { return AskAgain(kCreateFailed, kCreateAgain); });
  Log("QzIndx: IndxCreate Done");
  return Error.Ok();
}

// An existing file is taken as it is, without a look at its header.
bool TQzIndx::IndxEnsure() { return Exists() || IndxCreate(); }

bool TQzIndx::HeaderPeek(int bytes, std::string& header) {
  return qzretry::HeadReadAsking(*this, bytes, header, [this] { return AskAgain(kOpenFailed, kOpenAgain); });
}

bool TQzIndx::IndxHeaderCheck() {
  Log("QzIndx: IndxHeaderCheck...");
  std::string header;
  bool result = HeaderPeek(qzi::kSignatureSize, header) && header == qzi::kSignature;
  LogResult("QzIndx: IndxHeaderCheck=", result);
  Log("QzIndx: IndxHeaderCheck Done");
  return result;
}

// Stamp is left empty when the file is too short or has another signature, so an earlier stamp
// cannot pass for this file's.
bool TQzIndx::IndxStampRead() {
  Log("QzIndx: IndxStampRead...");
  Stamp.clear();
  std::string header;
  bool result = false;
  if (HeaderPeek(qzi::kPosStamp + qzi::kStampSize, header) && header.starts_with(qzi::kSignature) &&
      header.size() == std::size_t(qzi::kPosStamp + qzi::kStampSize)) {
    Stamp = header.substr(qzi::kPosStamp, qzi::kStampSize);
    result = true;
  }
  if (LogWanted(20)) LogWrite(20, "QzIndx: IndxStampRead=" + qzb::StampText(Stamp));
  Log("QzIndx: IndxStampRead Done");
  return result;
}

// The index open for work with its header read and checked: 1 open, 0 given
// up, -1 not an index file of ours.
int TQzIndx::OpenChecked(std::string& header) {
  // Tells a failed read (0) from a file that was read but is not an index (-1); the latter is what
  // TellNotIndex is for.
  auto read = [&] {
    ReadStr(qzi::kHeaderSize, header);
    if (!IsOpen || Error.Failed()) return 0;
    // A file cut inside its header, or with widths no index has, is not
    // one of ours whatever its first bytes.
    const bool whole = header.size() == std::size_t(qzi::kHeaderSize);
    // The widths are held in 64 bits so that the sum tested below cannot overflow: two damaged
    // widths of 2000000000 add up to 4000000000, which 32 bits with a sign cannot hold. A header
    // that was cut short gives 0, which the test refuses.
    const std::int64_t k = whole ? qzi::IntRead(header.data() + qzi::kPosKeyWidth) : 0;
    const std::int64_t v = whole ? qzi::IntRead(header.data() + qzi::kPosValueWidth) : 0;
    if (!header.starts_with(qzi::kSignature) || !whole || k < 1 || v < 1 || k + v + qzi::kIntsSize > qzi::kMaxEntrySize)
      return -1;
    return 1;
  };
  return qzretry::OpenForWorkAsking(
      *this, read, [this] { TellNotIndex(); }, [this] { return AskAgain(kOpenFailed, kOpenAgain); });
}

bool TQzIndx::HoldWrite(std::uint8_t value) { return qzretry::HoldWrite(*this, qzi::kPosHold, value); }

// Each pass opens the file afresh, because the hold may have been freed by another program in the
// meantime. Success leaves the file open with its hold taken, and IndxClose has to follow; a
// refusal at any question leaves with false.
bool TQzIndx::IndxOpen() {
  Log("QzIndx: IndxOpen...");
  bool result = false;
  for (;;) {
    std::string header;
    if (OpenChecked(header) <= 0) break;
    const auto hold = static_cast<std::uint8_t>(header[qzi::kPosHold]);
    if (hold != qzi::kHoldFree) {
      Close();
      // A hold value other than kHoldOpen is itself the number of seconds for the timed question:
      // a byte of 20, unless that is kHoldOpen, gives 20 seconds.
      const int seconds = hold == qzi::kHoldOpen ? qzretry::kAgainSeconds : hold;
      std::string text = S("\rИндексный файл\r"_cp) + FileName + S("\rуже открыт и используется для работы!\r"_cp);
      if (!qzretry::AskTimed(kTitle, text, seconds, kOpenAgain)) break;
      continue;
    }
    // Entries already in memory survive this, converted to the file's widths; IndxLoad is what
    // replaces them with those of the file.
    WidthsTake(qzi::IntRead(header.data() + qzi::kPosKeyWidth), qzi::IntRead(header.data() + qzi::kPosValueWidth));
    Stamp = header.substr(qzi::kPosStamp, qzi::kStampSize);
    // The hold is written after the header has been accepted. If that fails the file is closed
    // before the question, since the next pass opens it again.
    if (!HoldWrite(qzi::kHoldOpen)) {
      Close();
      if (!AskRetry(kHoldTake)) break;
      continue;
    }
    opened_ = 255;
    result = true;
    break;
  }
  Log("QzIndx: IndxOpen Done");
  return result;
}

// Frees the hold first and writes the stamp as part of closing. When the user gives up on freeing
// the hold, the file stays open and opened_ keeps its value, so IndxClose can be called again.
bool TQzIndx::IndxClose() {
  Log("QzIndx: IndxClose...");
  if (!qzretry::UntilGivenUp([this] { return HoldWrite(qzi::kHoldFree); }, [this] { return AskRetry(kHoldRelease); })) {
    Log("QzIndx: IndxClose Done");
    return false;  // still open and held
  }
  const bool result = qzretry::StampWriteAndCloseAsking(*this, qzi::kPosStamp, Stamp6(Stamp), true,
                                                        [this] { return AskRetry(kCloseFailed); });
  // Closed either way: the index is no longer ours.
  opened_ = 0;
  Log("QzIndx: IndxClose Done");
  return result;
}

// Needs the index open, since the widths IndxOpen took from the header decide where each entry
// begins. The entries in memory are dropped even when the load then fails. A file with nothing
// after its header loads as zero entries and counts as success.
bool TQzIndx::IndxLoad() {
  Log("QzIndx: IndxLoad...");
  EntriesClear();
  bool result = false;
  if (IsOpen) {
    std::string bytes;
    auto readEntries = [&] {
      // A repeated try must not add to what a failed one had read.
      bytes.clear();
      const std::int64_t size = Size();
      if (Error.Ok() && size > qzi::kHeaderSize) {
        Seek(qzi::kHeaderSize);
        ReadStr(static_cast<long>(size - qzi::kHeaderSize), bytes);
      }
    };
    result = qzretry::UntilGivenUp([&] { return qzretry::Thrice(*this, readEntries); },
                                   [this] { return AskRetry(kLoadFailed); });
    if (result) {
      const auto size = static_cast<std::size_t>(qzi::EntrySize(keyWidth_, valueWidth_));
      // With entries of 48 bytes, 100 bytes give 2 entries; 96 bytes are kept and the last 4
      // dropped.
      count_ = static_cast<int>(bytes.size() / size);
      bytes.resize(std::size_t(count_) * size);  // a part entry at the end is no entry
      image_ = std::move(bytes);
    }
  }
  LogResult("QzIndx: IndxLoad=", result);
  Log("QzIndx: IndxLoad Done");
  return result;
}

// Reads the entries without writing to the file and without asking the user anything. It succeeds
// only when nobody holds the index and its stamp equals BaseStamp; otherwise the entries are left
// empty, and the caller can take the longer way through IndxControl or IndxOpen. It refuses to run
// on an index that is already open.
bool TQzIndx::IndxPeek() {
  EntriesClear();
  if (IsOpen || !Exists()) return false;
  Error.Clear();
  OpenRead();
  if (!IsOpen) {
    Error.Clear();
    return false;
  }
  std::string header, bytes;
  ReadStr(qzi::kHeaderSize, header);
  bool result = Error.Ok() && header.size() == std::size_t(qzi::kHeaderSize) && header.starts_with(qzi::kSignature);
  std::int32_t k = 0, v = 0;
  if (result) {
    k = qzi::IntRead(header.data() + qzi::kPosKeyWidth);
    v = qzi::IntRead(header.data() + qzi::kPosValueWidth);
    // The sum is made in 64 bits because damaged widths could overflow 32. Hold and stamp are
    // tested before any entry is read.
    result = k >= 1 && v >= 1 && std::int64_t(k) + v + qzi::kIntsSize <= qzi::kMaxEntrySize &&
             static_cast<std::uint8_t>(header[qzi::kPosHold]) == qzi::kHoldFree &&
             Stamp6(header.substr(qzi::kPosStamp, qzi::kStampSize)) == Stamp6(BaseStamp);
  }
  if (result) {
    const std::int64_t size = Size();
    // No Seek is needed: the read goes on where the header ended.
    if (Error.Ok() && size > qzi::kHeaderSize) ReadStr(static_cast<long>(size - qzi::kHeaderSize), bytes);
    result = Error.Ok();
  }
  Close();
  Error.Clear();
  if (!result) return false;
  // No entries are held at this point, so the file's widths are taken exactly. This must come
  // before the division below, which depends on them.
  WidthsTake(k, v);
  Stamp = header.substr(qzi::kPosStamp, qzi::kStampSize);
  const auto size = static_cast<std::size_t>(qzi::EntrySize(keyWidth_, valueWidth_));
  count_ = static_cast<int>(bytes.size() / size);
  bytes.resize(std::size_t(count_) * size);  // a part entry at the end is no entry
  image_ = std::move(bytes);
  return true;
}

// Writes only to an open index and leaves the stamp to IndxClose.
bool TQzIndx::IndxSave() {
  Log("QzIndx: IndxSave...");
  bool result = false;
  if (IsOpen) {
    // Entries added since the open may have widened the layout. The header has to name the new
    // widths, or the next reader would cut the entries at the wrong places.
    auto writeWidths = [&] {
      Seek(qzi::kPosKeyWidth);
      WriteInt(keyWidth_);
      WriteInt(valueWidth_);
    };
    auto writeEntries = [&] {
      Error.Restrict(~kQzErrTruncate);  // so that a try after a failed cut can succeed
      Seek(qzi::kHeaderSize);
      WriteStr(image_);
      // Cuts off what a longer index left behind. If 5 entries of 48 bytes become 3, the 96 bytes
      // past the new end would otherwise be read as 2 more entries.
      Truncate();
    };
    result = qzretry::UntilGivenUp(
        [&] { return qzretry::Thrice(*this, writeWidths) && qzretry::Thrice(*this, writeEntries); },
        [this] { return AskRetry(kSaveFailed); });
  }
  LogResult("QzIndx: IndxSave=", result);
  Log("QzIndx: IndxSave Done");
  return result;
}

// Succeeds without touching the file, as there is no rule here for what to index; TQzIndUs has a
// build of its own.
bool TQzIndx::IndxBuild(TQzBase*) {
  Log("QzIndx: IndxBuild...");
  Log("QzIndx: IndxBuild Done");
  return true;
}

// Moves the index on to a new stamp without a rebuild, for a caller whose change to the record
// file leaves the entries right. BaseStamp must still be the stamp from before that change.
bool TQzIndx::IndxStampUpdate(std::string_view stamp) {
  Log("QzIndx: IndxStampUpdate...");
  bool taken = false;
  bool closed = false;
  if (Exists() && IndxOpen()) {
    // An index that was already behind keeps its old stamp, so that a later check still finds it
    // out of date. IndxClose runs in both cases, because the hold has been taken.
    if (StampValid()) {
      Stamp = Stamp6(stamp);
      taken = true;
      if (LogWanted(20)) LogWrite(20, "QzIndx: IndxStampUpdate: Stamp:=" + qzb::StampText(Stamp));
    }
    closed = IndxClose();
  }
  const bool result = taken && closed && Error.Ok();
  LogResult("QzIndx: IndxStampUpdate=", result);
  Log("QzIndx: IndxStampUpdate Done");
  return result;
}

// Goes from the cheapest remedy to the dearest: check what exists, create the file if it is
// missing or has to be replaced, then build. The access check is made only together with the
// header check. Failures end in one message to the user and a false result.
bool TQzIndx::IndxControl(bool checkHeader, bool checkAccess, bool checkStamp, bool rebuild, TQzBase* base) {
  Log("QzIndx: IndxControl...");
  if (FileName.empty()) {
    LogResult("QzIndx: IndxControl=", false);
    Log("QzIndx: IndxControl Done");
    return false;
  }
  // The first failure is the one told: every later step runs only while this is still None.
  enum class Failed { None, Create, Access, Build, Other };
  Failed failed = Failed::None;
  bool recreate = false;
  const bool exists = Exists();
  if (exists) {
    if (checkHeader) {
      if (!IndxHeaderCheck()) {
        recreate = true;
      } else if (checkAccess) {
        // Opening and closing frees a hold left by a program that ended
        // without closing the index.
        if (IndxOpen()) {
          IndxClose();
        } else {
          std::string text = std::string("\rЗакрыт доступ к индексному файлу!\r"_cp
                                         "\r\rЕсли ошибка возникла после сбоя программы, то"_cp
                                         "\rдля восстановления доступа нажмите \"Разрешить\".\r"_cp);
          if (AskTextYesNo(S("Внимание!"_cp), text, S("Разрешить"_cp), S("Отменить"_cp)) == kQzAskYes) recreate = true;
          else failed = Failed::Access;
        }
      }
    }
    // The stamp is read only when it can change the outcome, that is, when neither a new file nor
    // a rebuild is already decided.
    if (checkStamp && failed == Failed::None && !recreate && !rebuild && Error.Ok())
      rebuild = !IndxStampRead() || !StampValid();
  }
  if (failed == Failed::None && (!exists || recreate)) {
    // A new file has no entries but already carries BaseStamp, so its stamp would pass as valid.
    // The build has to be asked for here.
    if (IndxCreate()) rebuild = true;
    else failed = Failed::Create;
  }
  if (failed == Failed::None && rebuild && !IndxBuild(base)) failed = Failed::Build;
  if (failed == Failed::None && Error.Failed()) failed = Failed::Other;
  if (failed != Failed::None) {
    std::string_view sentence;
    switch (failed) {
      case Failed::Create: sentence = "\rОшибка создания индексного файла!"_cp; break;
      case Failed::Access: sentence = "\rНет прав доступа к индексному файлу!"_cp; break;
      case Failed::Build: sentence = "\rОшибка построения индексного файла!"_cp; break;
      default: sentence = "\rОшибка доступа к файлу! Возможно диск неисправен!"_cp; break;
    }
    std::string text = std::string(sentence) + "\r" + FileName +
                       S("\r\rСообщите об этом обслуживающему персоналу.\r"_cp);
    AskTextOK(S("Внимание! Ошибка!"_cp), text, S("Завершить"_cp));
  }
  const bool result = failed == Failed::None && Error.Ok();
  LogResult("QzIndx: IndxControl=", result);
  Log("QzIndx: IndxControl Done");
  return result;
}

// Both sides are brought to six bytes first, so a stamp that is shorter only by trailing zeros
// still matches.
bool TQzIndx::StampValid() const { return Stamp6(Stamp) == Stamp6(BaseStamp); }

qzi::TEntry TQzIndx::Entry(int n) const {
  if (n < 0 || n >= count_) return {};
  const auto size = static_cast<std::size_t>(qzi::EntrySize(keyWidth_, valueWidth_));
  return qzi::EntryRead(std::string_view(image_).substr(std::size_t(n) * size, size), keyWidth_, valueWidth_);
}

// Reads one integer without decoding the whole entry. A place out of range gives 0, which cannot
// be told from a stored 0. With widths 20 and 12, column c begins 32 + 4c bytes into the entry.
std::int32_t TQzIndx::EntryInt(int n, int column) const {
  if (n < 0 || n >= count_ || column < 0 || column >= qzi::kIntCount) return 0;
  const auto size = static_cast<std::size_t>(qzi::EntrySize(keyWidth_, valueWidth_));
  return qzi::IntRead(image_.data() + std::size_t(n) * size + std::size_t(keyWidth_ + valueWidth_) +
                      4 * std::size_t(column));
}

void TQzIndx::EntryIntSet(int n, int column, std::int32_t value) {
  if (n < 0 || n >= count_ || column < 0 || column >= qzi::kIntCount) return;
  const auto size = static_cast<std::size_t>(qzi::EntrySize(keyWidth_, valueWidth_));
  const std::size_t at = std::size_t(n) * size + std::size_t(keyWidth_ + valueWidth_) + 4 * std::size_t(column);
  // Written in place, low byte first: 258 becomes 02 01 00 00. The unsigned copy makes the shifts
  // work on the plain bit pattern, so -1 becomes four FF bytes.
  const auto u = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) image_[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The image and the count are reset together, as the range checks rely on count_ alone. The widths
// stay, so new entries continue in the layout now in use.
void TQzIndx::EntriesClear() {
  image_.clear();
  count_ = 0;
}

int TQzIndx::EntryAdd(std::string_view key, std::string_view value) {
  // One more than the length leaves room for a closing zero, which EntryFind counts on. This may
  // lay out the whole image anew, so it has to come before the entry is appended.
  WidthsEnsure(static_cast<std::int32_t>(key.size()) + 1, static_cast<std::int32_t>(value.size()) + 1);
  qzi::TEntry e;
  e.Key = key;
  e.Value = value;
  image_ += qzi::EntryBytes(e, keyWidth_, valueWidth_);
  // The result is the number of the new entry, for use with EntryIntSet. Equal keys are not looked
  // for, and the file is unchanged until IndxSave.
  return count_++;
}

// Goes through the entries in order and gives the first match, so of several equal entries the one
// added earliest is found; -1 means none.
int TQzIndx::EntryFind(std::string_view key, std::string_view value) const {
  // Stored keys and values are shorter than their widths; a longer one matches none.
  if (key.size() >= std::size_t(keyWidth_) || value.size() >= std::size_t(valueWidth_)) return -1;
  const auto& upper = Upper();
  // Laid out like the start of an entry, zeros included, so one comparison covers key and value.
  // The zeros also keep "AB" from matching a stored "ABC": the third byte differs.
  std::string wanted(std::size_t(keyWidth_ + valueWidth_), '\0');
  for (std::size_t i = 0; i < key.size(); ++i) wanted[i] = static_cast<char>(upper[static_cast<unsigned char>(key[i])]);
  for (std::size_t i = 0; i < value.size(); ++i)
    wanted[std::size_t(keyWidth_) + i] = static_cast<char>(upper[static_cast<unsigned char>(value[i])]);
  const auto size = static_cast<std::size_t>(qzi::EntrySize(keyWidth_, valueWidth_));
  const auto* w = reinterpret_cast<const unsigned char*>(wanted.data());
  const auto* p = reinterpret_cast<const unsigned char*>(image_.data());
  for (int n = 0; n < count_; ++n, p += size) {
    std::size_t i = 0;
    while (i < wanted.size() && upper[p[i]] == w[i]) ++i;
    if (i == wanted.size()) return n;
  }
  return -1;
}

// The widths of a file; entries held in memory are kept (widened where they need it).
void TQzIndx::WidthsTake(std::int32_t k, std::int32_t v) {
  // The entries are decoded while the old widths still apply; once the widths change, the image
  // can no longer be read correctly.
  std::vector<qzi::TEntry> held;
  for (int n = 0; n < count_; ++n) held.push_back(Entry(n));
  keyWidth_ = k;
  valueWidth_ = v;
  EntriesClear();
  for (const auto& e : held) {
    // If an entry does not fit the widths just set, EntryAdd widens them again, so the widths may
    // end up larger than those passed in.
    const int n = EntryAdd(e.Key, e.Value);
    for (int c = 0; c < qzi::kIntCount; ++c) EntryIntSet(n, c, e.Ints[std::size_t(c)]);
  }
}

void TQzIndx::WidthsEnsure(std::int32_t k, std::int32_t v) { WidthsSet(k, v); }

// Widths never shrink here; a request that already fits changes nothing.
void TQzIndx::WidthsSet(std::int32_t k, std::int32_t v) {
  if (keyWidth_ >= k && valueWidth_ >= v) return;
  const std::int32_t oldK = keyWidth_, oldV = valueWidth_;
  keyWidth_ = std::max(keyWidth_, k);
  valueWidth_ = std::max(valueWidth_, v);
  // The entry size stays a multiple of 16 (V grows by 16 when it already is one).
  const std::int32_t r = qzi::EntrySize(keyWidth_, valueWidth_) % 16;
  // If the entry size has a remainder of 5, the value width grows by 16 - 5 = 11.
  valueWidth_ = valueWidth_ - r + 16;
  // The entries held are laid out anew with the new widths.
  const auto oldSize = static_cast<std::size_t>(qzi::EntrySize(oldK, oldV));
  // Built apart from image_, which is still being read with the old widths.
  std::string image;
  image.reserve(std::size_t(count_) * std::size_t(qzi::EntrySize(keyWidth_, valueWidth_)));
  for (int n = 0; n < count_; ++n)
    image += qzi::EntryBytes(qzi::EntryRead(std::string_view(image_).substr(std::size_t(n) * oldSize, oldSize), oldK,
                                            oldV),
                             keyWidth_, valueWidth_);
  image_ = std::move(image);
}

// ===========================================================================
// TQzIndUs

TQzIndUs::TQzIndUs() { KeyCodes = S("К"_cp) + '\0' + S("Г"_cp) + '\0'; }

// The walk begins with the record after the base's current position, so the caller has to place
// the base first. The index is created if missing, and is opened, filled, saved and closed here.
bool TQzIndUs::IndxBuild(TQzBase* base) {
  Log("QzIndUs: IndxBuild...");
  bool result = false;
  if (base && !KeyCodes.empty() && (Exists() || IndxCreate()) && IndxOpen()) {
    EntriesClear();
    while (base->RecordNext()) {
      const std::int32_t pos = base->BlockPos();
      std::string code, values;
      // The first group whose code is listed in KeyCodes gives the entry: its code becomes the
      // key, its first value the value. A record without such a group gets no entry.
      if (base->RecordFindAnyField(KeyCodes, code, values)) {
        // Values "12", zero, "13" are indexed as "12" alone.
        const int n = EntryAdd(code, values.substr(0, values.find('\0')));
        // Column 0 holds the record's block position, which leads from a found entry back to its
        // record.
        EntryIntSet(n, 0, pos);
      }
    }
    Stamp = Stamp6(base->Stamp());
    // RecordNext also ends the loop when a read fails, so the base's error decides whether the
    // entries are complete enough to save.
    const bool saved = base->Error.Ok() && IndxSave();
    if (LogWanted(20)) LogWrite(20, "QzIndUs: IndxBuild: Stamp:=" + qzb::StampText(Stamp));
    // Closing does not depend on the save having worked, because the hold must be given back
    // either way.
    const bool closed = IndxClose();
    result = saved && closed && Error.Ok();
  }
  Log("QzIndUs: IndxBuild Done");
  return result;
}
