/*
 * Appends lines to a month's totals file, deletes them by mark, takes a document's changes back,
 * and classifies lines and clips dates without touching a file. TotalsLineAppend gets its key from
 * CodeNew, which reuses the key set remembered in TMainUse while the file's stamp and size are
 * unchanged. TotalsKeyedAppend drops that set, as does TotalsDeleteByMark once it has deleted a
 * line. Both also report their steps to the thread's current TTotalsSave, whose Undo reverses
 * them. TotalsLineAppend reports nothing there, so Undo does not remove its lines.
 */
#include "modules/common/totals/Totals.h"

#include <algorithm>
#include <array>
#include <optional>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"

namespace soval {

namespace {

std::string_view Stored(const std::string& value) { return TotalsStored(value); }

bool StartsWith(std::string_view t, std::string_view prefix) {
  return t.size() >= prefix.size() && t.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TMainUse::TMainUse() {
  HeaderCount = 1;
  InitCount = 0;
}

TMainUse::~TMainUse() { Release(); }

// An earlier held file is released first, so one object holds at most one file. Only a base that
// really opened reaches held_, so a non-null Held() can be used for appending without opening it
// again.
bool TMainUse::Hold() {
  Release();
  auto b = std::make_unique<TQzBase>();
  b->Assign(FileName);
  if (FileName.empty() || !b->Exists() || !b->BaseOpen()) return false;
  // another writer since our last append: its keys are read again
  if (b->Stamp() != keysStamp_ || b->Size() != keysSize_) KeysForget();
  held_ = std::move(b);
  return true;
}

void TMainUse::Release() {
  if (!held_) return;
  // The size is taken while the base is still open, the stamp only after the close. If the close
  // fails, the values stored below do no harm: keysKnown_ is already false, so CodeNew reads the
  // keys again.
  const std::int64_t size = held_->Size();
  if (!held_->BaseClose()) KeysForget();
  // the file as the close leaves it is what the next append must find
  keysStamp_ = held_->Stamp();
  keysSize_ = size;
  held_.reset();
}

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  // Only record 1 is the dictionary; another record keeps just what the base class filled in.
  if (n != 1) return;
  for (const TQzFieldCaption& f : kDictionary) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  static constexpr std::array<std::string_view, 12> kNouns = {
      "итоговая запись"_cp,  "итоговой записи"_cp, "итоговой записи"_cp,    "итоговую запись"_cp,
      "итоговой записью"_cp, "итоговой записи"_cp, "итоговые записи"_cp,    "итоговых записей"_cp,
      "итоговым записям"_cp, "итоговые записи"_cp, "итоговыми записями"_cp, "итоговых записях"_cp};
  // Cases 0 to 5 pick the singular, 256 to 261 the plural, which starts at index 6 of the table.
  // For example, 257 gives 257 - 256 + 6 = 7, "итоговых записей". Other values give an empty
  // string.
  if (wordCase >= 0 && wordCase <= 5) return std::string(kNouns[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(kNouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = record.FieldGet(kKod, "") + " " + record.FieldGet(kNach, "") + " " + record.FieldGet(kNaz, "") + "/";
}

// Offers a free code but does not reserve it: the code joins the set only through KeysRemember,
// after the append succeeded. An empty result means that the keys could not be read or none is
// free.
void TMainUse::CodeNew(int kind, TQzBase& record, std::string& code) {
  code.clear();
  // nobody writes to a file we hold; another must look as we left it
  const bool held = held_ && &record == held_.get();
  // The prefix is part of the test because the set keeps codes without it, and codes collected
  // under one prefix say nothing about those under another.
  const bool trusted = keysKnown_ && keysPrefix_ == CodePrefix && record.Error.Ok() &&
                       (held || (record.Stamp() == keysStamp_ && record.Size() == keysSize_));
  if (!trusted) {
    KeysForget();
    if (!CodesRead(kind, record, keys_)) {
      KeysForget();
      return;
    }
  }
  const std::string free = keys_.FirstFree();
  // no free code left: the caller reports that it cannot make one
  if (!free.empty()) code = CodePrefix + free;
}

void TMainUse::KeysRemember(const std::string& stamp, std::int64_t size, std::string_view key) {
  // The key must begin with CodePrefix, which is cut off here: with prefix "A", key "A12" is
  // remembered as "12".
  keys_.Add(key.substr(CodePrefix.size()));
  keysKnown_ = true;
  keysStamp_ = stamp;
  keysSize_ = size;
  keysPrefix_ = CodePrefix;
}

void TMainUse::KeysForget() {
  keys_.Clear();
  keysKnown_ = false;
  keysStamp_.clear();
  keysSize_ = -1;
}

namespace {

// The routine's order of the fields, around РСКД.
using TLineField = std::pair<std::string_view, std::string TTotalsLine::*>;
const TLineField kFieldsBefore[] = {{kKod, &TTotalsLine::Kod},   {kTnm, &TTotalsLine::Tnm}, {kNuk, &TTotalsLine::Nuk},
                                    {kNach, &TTotalsLine::Nach}, {kNaz, &TTotalsLine::Naz}, {kSum, &TTotalsLine::Sum},
                                    {kDeb, &TTotalsLine::Deb},   {kKrd, &TTotalsLine::Krd}, {kSskd, &TTotalsLine::Sskd},
                                    {kKskd, &TTotalsLine::Kskd}};
const TLineField kFieldsAfter[] = {{kSvych, &TTotalsLine::Svych},   {kKvych, &TTotalsLine::Kvych},
                                   {kPrVych, &TTotalsLine::PrVych}, {kKved, &TTotalsLine::Kved},
                                   {kOtd, &TTotalsLine::Otd},       {kKzr, &TTotalsLine::Kzr},
                                   {kFio, &TTotalsLine::Fio},       {kKNbf, &TTotalsLine::KNbf}};

}  // namespace

// Uses the held file when there is one and leaves it open; otherwise it opens and closes a base of
// its own for this line.
bool TotalsLineAppend(TMainUse& use, const TTotalsLine& line) {
  if (use.FileName.empty() || line.Kod.empty()) return false;
  // an engine of its own made only without the held file (it is not cheap to make)
  std::optional<TQzBase> own;
  TQzBase* held = use.Held();
  TQzBase& b = held ? *held : own.emplace();
  if (!held) {
    b.Assign(use.FileName);
    // a missing month is only a false result; the engine would ask about it
    if (!b.Exists() || !b.BaseOpen()) {
      use.KeysForget();
      return false;
    }
  }
  std::string key;
  use.CodeNew(0, b, key);
  // CodeNew may have walked the file to read its keys, so the cursor is set only after it.
  bool ok = !key.empty() && b.RecordGo(use.HeaderCount);
  if (ok) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, key);
    for (const auto& [code, field] : kFieldsBefore) b.FieldAdd(code, Stored(line.*field));
    // РСКД has its place between the two tables, and a line whose exemption is not fixed has no
    // such field, not even a blank one.
    if (line.DiscountFixed) b.FieldAdd(kRskd, "1");
    for (const auto& [code, field] : kFieldsAfter) b.FieldAdd(code, Stored(line.*field));
    ok = b.RecordAppend() && b.Error.Ok();
  }
  // For a held file -1 is remembered. CodeNew does not compare stamp and size while the file is
  // held, and Release stores the real ones.
  const std::int64_t size = ok && !held ? b.Size() : -1;
  // BaseClose stands first so that the file is closed even when the append has failed.
  if (!held) ok = b.BaseClose() && ok;
  ok = ok && b.Error.Ok();
  if (ok) {
    use.KeysRemember(b.Stamp(), size, key);
  } else {
    // After a failure it is unclear what the file contains, so the next append reads its keys
    // afresh.
    use.KeysForget();
  }
  return ok;
}

// Only the first character of the trimmed code counts: "182" is an accrual, "512" an advance,
// "700" a deduction. A code starting with a letter is an accrual under AsZero and has no class
// under NoClass.
TLineClass TotalsLineClass(std::string_view nach, TNonDigit reading) {
  const std::string code = StrTrim(nach);
  if (code.empty()) return TLineClass::None;
  const char c = code[0];
  if (c < '0' || c > '9') return reading == TNonDigit::AsZero ? TLineClass::Accrual : TLineClass::None;
  if (c <= '4') return TLineClass::Accrual;
  if (c == '5') return TLineClass::Advance;
  return TLineClass::Deduction;
}

std::string TotalsAdvanceRate(std::string_view nach) {
  const std::string code = StrTrim(nach);
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRates = {
      {{"582", "13"}, {"583", "9"}, {"593", "30"}, {"595", "35"}}};
  // Compared as a prefix, so a longer code such as "5821" also gets the rate 13.
  for (const auto& [prefix, rate] : kRates)
    if (StartsWith(code, prefix)) return std::string(rate);
  return {};
}

bool TotalsTaxDeductionLine(std::string_view nach, std::string_view kvych, std::string_view svych) {
  return StrTrim(nach).empty() && (!StrTrim(kvych).empty() || !StrTrim(svych).empty());
}

bool TotalsLineUnmarked(std::string_view kved) { return StrTrim(kved).empty(); }

std::string_view TotalsMarkPrefix(std::string_view kved) {
  const std::string mark = StrTrim(kved);
  // The order of the prefixes does not matter, since none begins with another: "БЛА_15" fails
  // "БЛ_" at its third character. The returned view points into the constant table, not into the
  // local trimmed copy, so it stays valid.
  for (std::string_view prefix : kMarkPrefixes)
    if (StartsWith(mark, prefix)) return prefix;
  return {};
}

TMarkKind TotalsMarkKind(std::string_view kved) {
  const std::string mark = StrTrim(kved);
  if (mark.empty()) return TMarkKind::None;
  if (!TotalsMarkPrefix(mark).empty()) return TMarkKind::Document;
  // The whole mark must be equal: "ПРНУ1" is a Statement.
  if (mark == kMarkOther) return TMarkKind::Other;
  return TMarkKind::Statement;
}

bool TotalsDeleteByMark(TMainUse& use, std::string_view mark, std::string_view kod, int& deleted) {
  const std::string person = StrTrim(kod);
  std::vector<std::string> persons;
  // A blank person leaves the set empty, which takes the lines of every person. Passing a blank
  // inside the set would instead match only lines with a blank КОД.
  if (!person.empty()) persons.push_back(person);
  return TotalsDeleteByMark(use, mark, persons, deleted);
}

std::string_view TotalsStored(std::string_view value) { return value.empty() ? std::string_view(" ") : value; }

bool TotalsDeleteByMark(TMainUse& use, std::string_view mark, const std::vector<std::string>& persons, int& deleted,
                        const std::function<void(const TTotalsDeleted&)>& report) {
  deleted = 0;
  const std::string wanted = StrTrim(mark);
  // A blank mark would equal the КВЕД of every unmarked line and delete them, so it is refused
  // before the file is opened.
  if (wanted.empty() || use.FileName.empty()) return false;
  std::vector<std::string> set;
  for (const std::string& p : persons) set.push_back(StrTrim(p));
  TQzBase b;
  b.Assign(use.FileName);
  if (!b.Exists() || !b.BaseOpen()) return false;
  bool ok = b.RecordGo(use.HeaderCount);
  std::string fields;
  // The list of fields to read is one string in which each code ends with a zero character.
  for (std::string_view code : {kQzFieldCode, kKod, kTnm, kFio, kNuk, kNach, kSum, kKved}) (fields += code) += '\0';
  TTotalsSave* const save = TTotalsSave::Current();
  while (ok && b.RecordNext()) {
    // the record's first block: a read may leave the cursor on a later one
    const std::int32_t at = b.BlockPos();
    if (!b.RecordReadSome(fields, true)) {
      // one damaged record does not keep the person's later lines paid
      b.Error.Clear();
      continue;
    }
    // matched trimmed, reported as held
    TTotalsDeleted line;
    line.Kved = b.FieldGet(kKved, "");
    if (StrTrim(line.Kved) != wanted) continue;
    line.Kod = b.FieldGet(kKod, "");
    if (!set.empty() && std::find(set.begin(), set.end(), StrTrim(line.Kod)) == set.end()) continue;
    line.K = b.FieldGet(kQzFieldCode, "");
    line.Tnm = b.FieldGet(kTnm, "");
    line.Fio = b.FieldGet(kFio, "");
    line.Nuk = b.FieldGet(kNuk, "");
    line.Nach = b.FieldGet(kNach, "");
    line.Sum = b.FieldGet(kSum, "");
    // a save that may be undone keeps the whole line
    std::vector<std::pair<std::string, std::string>> whole;
    // The selective read above fetched only the listed fields. For a save the cursor goes back to
    // the record's first block and the record is read in full; if that fails, the line is not
    // deleted, since it could not be restored.
    ok = save == nullptr || (b.BlockGo(at) && b.RecordRead());
    if (ok && save)
      for (bool more = b.FieldFirst(); more; more = b.FieldNext())
        whole.emplace_back(b.FieldCodeGet(), b.FieldValueGet());
    ok = ok && b.RecordDelete();
    // Noted only after the deletion succeeded; otherwise Undo would append a second copy of a line
    // that is still there.
    if (ok && save) save->NoteDeleted(use.FileName, std::move(whole));
    line.Deleted = ok;
    if (ok) ++deleted;
    if (report) report(line);
  }
  ok = ok && b.Error.Ok();
  // Deleted lines free their codes, which the remembered set would still count as taken.
  if (deleted > 0) use.KeysForget();
  return b.BaseClose() && ok;
}

bool TotalsKeyedAppend(TMainUse& use, std::string_view key, const std::vector<TTotalsField>& fields) {
  if (use.FileName.empty() || key.empty()) return false;
  // a key of the caller's: the remembered free codes no longer hold
  use.KeysForget();
  TQzBase b;
  b.Assign(use.FileName);
  if (!b.Exists() || !b.BaseOpen()) return false;
  bool ok = b.RecordGo(use.HeaderCount);
  if (ok) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, key);
    for (const auto& [code, value] : fields) b.FieldAdd(code, Stored(value));
    ok = b.RecordAppend() && b.Error.Ok();
    // an appended record leaves the cursor on its first block
    if (ok)
      if (TTotalsSave* save = TTotalsSave::Current()) save->NoteAppended(use.FileName, key, b.BlockPos());
  }
  return b.BaseClose() && ok && b.Error.Ok();
}

namespace {
thread_local TTotalsSave* tCurrentSave = nullptr;
}  // namespace

// Saves nest as a chain through outer_, so they must end in the reverse order of their creation,
// as local objects do. The steps of an inner save that was kept are not passed to the outer one.
TTotalsSave::TTotalsSave() : outer_(tCurrentSave) { tCurrentSave = this; }

TTotalsSave::~TTotalsSave() {
  tCurrentSave = outer_;
  if (!kept_) Undo();
}

TTotalsSave* TTotalsSave::Current() { return tCurrentSave; }

void TTotalsSave::NoteAppended(const std::string& file, std::string_view key, std::int32_t at) {
  appended_.push_back({file, std::string(key), at});
}

void TTotalsSave::NoteDeleted(const std::string& file, std::vector<std::pair<std::string, std::string>> fields) {
  deleted_.push_back({file, std::move(fields)});
}

// Appended lines go first, newest to oldest, then the deleted ones return in the order they were
// taken. A failed step makes the result false but does not stop the remaining ones.
bool TTotalsSave::Undo() {
  // steps of this undo are no save's
  TTotalsSave* const outer = tCurrentSave;
  tCurrentSave = nullptr;
  bool ok = true;
  const std::string key = std::string(kQzFieldCode) + '\0';
  for (auto it = appended_.rbegin(); it != appended_.rend(); ++it) {
    TQzBase b;
    b.Assign(it->File);
    if (!b.Exists() || !b.BaseOpen()) {
      ok = false;
      continue;
    }
    // the line as appended, at its place: nothing else is taken by mistake
    const bool there = b.BlockGo(it->At) && b.RecordReadSome(key, true) && b.FieldGet(kQzFieldCode, "") == it->Key;
    // The earlier result stands last in the condition, so that this line is still deleted after
    // another step failed.
    ok = there && b.RecordDelete() && ok;
    ok = b.BaseClose() && b.Error.Ok() && ok;
  }
  for (const TDeleted& d : deleted_) {
    TQzBase b;
    b.Assign(d.File);
    if (!b.Exists() || !b.BaseOpen()) {
      ok = false;
      continue;
    }
    bool appended = b.RecordGo(1);
    if (appended) {
      b.FieldsClear();
      // Values go back exactly as they were read, without TotalsStored. The line returns as a
      // newly appended record, not at its old place.
      for (const auto& [code, value] : d.Fields) b.FieldAdd(code, value);
      appended = b.RecordAppend();
    }
    ok = b.BaseClose() && b.Error.Ok() && appended && ok;
  }
  // Cleared even after a failure, so the destructor's Undo following an explicit one finds nothing
  // to repeat.
  appended_.clear();
  deleted_.clear();
  tCurrentSave = outer;
  return ok;
}

TMonthBounds TotalsMonthBounds(int year, int month) {
  TMonthBounds m;
  m.First = DateMonthFirstYMD(year, month, "");
  m.Last = DateMonthLastYMD(year, month, "");
  m.Days = DateMonthDays(year, month);
  return m;
}

// Dates are compared as YYYYMMDD text, whose order is that of the calendar. For February 2024,
// "20240115" to "20240210" becomes 20240201 to 20240210: Partial, 10 - 1 + 1 = 10 days. A row
// starting on "20240305" keeps that start, which lies after the clipped end 20240229, so it is
// Empty with 0 days.
TRowSpan TotalsRowSpan(const TMonthBounds& month, std::string_view first, std::string_view last) {
  TRowSpan s;
  s.From = StrTrim(first);
  s.To = StrTrim(last);
  if (s.From.empty() || s.From < month.First) s.From = month.First;
  if (s.To.empty() || s.To > month.Last) s.To = month.Last;
  if (s.From > s.To) {
    s.Empty = true;
    return s;
  }
  s.Partial = s.From != month.First || s.To != month.Last;
  // Both dates lie in the same month here, so subtracting the day numbers is enough.
  s.Days = TextToInt(StrRight(s.To, 2)) - TextToInt(StrRight(s.From, 2)) + 1;
  return s;
}

std::string TotalsRound2(std::string_view amount) { return NumToText(2, TextToNum(amount)); }

std::string TotalsProrate(std::string_view amount, int days, int monthDays) {
  // Without a month length there is nothing to divide by, and the full amount is returned,
  // rounded. Otherwise 1000 for 10 of 29 days gives 10000 / 29, so "344.83" in value.
  if (monthDays <= 0) return TotalsRound2(amount);
  return NumToText(2, TextToNum(amount) * days / monthDays);
}

std::string TotalsMonthFile(const std::string& dataFolder, int year, int month) {
  return QzMonthFile(dataFolder, year, kTotalsStem, month, ".QzB");
}

std::string TotalsMonthFile(const TQzHeadVarItem& c) { return TotalsMonthFile(c.PathData, c.Year, c.Month); }

}  // namespace soval
