/*
 * Answers queries about the records of a card file, by key, by number or by a walk over the whole
 * file, and returns the result as text in the caller's buffer. Most queries hand Reply a function
 * that fills a text and says whether something was found; AccountsOf and FindVyslOfK write their
 * buffers themselves under Guard. Tables inside a record are first turned into rows with one cell
 * per requested code, and CardCodeAt then gives the cell's index. The code list used to read the
 * rows must therefore be the one used to index them.
 */
#include "modules/common/CardQueries.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzKey.h"
#include "platform/codepage.h"
#include "platform/file.h"

using std::int32_t;

namespace {

constexpr std::string_view kKey = "К"_cp, kTabNumber = "ТНОМ"_cp, kOtdel = "ОТД"_cp, kVysl = "ВЫС"_cp;

// Opens an existing record file for a walk over every record after the
// header record; each(base) per record. False when the file is missing or
// reports an error.
template <class Each>
bool EachRecord(const std::string& file, Each&& each) {
  // An empty name or a missing file ends here, before the base is opened.
  if (file.empty() || !plat::FileExists(file)) return false;
  TQzBase base;
  base.Assign(file);
  if (!base.BaseOpen()) return false;
  // The walk starts on the header record and moves on before each call, so the header itself is
  // never passed to each. A false from each ends the walk early without counting as a failure.
  if (base.RecordGo(1))
    while (base.RecordNext() && each(base)) {
    }
  // The error state is taken before the base is closed.
  const bool ok = base.Error.Ok();
  base.BaseClose();
  return ok;
}

// Collects the numbers of records whose kKey field is filled, limited to one otdel when the
// pointer is not null. A pointer to an empty text is still a filter: it picks the records whose
// kOtdel is empty. text changes only when the walk succeeds.
bool NumberListOf(const std::string& file, const std::string_view* otdel, std::string& text) {
  // RecordReadSome takes the codes as one string with a zero after each, so every field read below
  // has to be listed here.
  const std::string codes = std::string(kKey) + '\0' + std::string(kTabNumber) + '\0' + std::string(kOtdel) + '\0';
  TQzKey numbers(1, 255, '0', '9');
  const bool ok = EachRecord(file, [&](TQzBase& base) {
    // Returning true here means "go on to the next record", not "found".
    if (!base.RecordReadSome(codes, true) || base.FieldGet(kKey, "").empty()) return true;
    if (otdel && base.FieldGet(kOtdel, "") != *otdel) return true;
    // an empty number, a longer one or one with other characters is refused
    numbers.Add(base.FieldGet(kTabNumber, ""));
    return true;
  });
  if (ok) text = numbers.RangesText();
  return ok;
}

// A text with its tabs and carriage returns written as "<9>" and "<13>".
std::string Shown(const std::string& text) {
  // Used for the log alone; the caller's buffer gets the real tabs and carriage returns.
  std::string out;
  for (char ch : text) {
    if (ch == '\t') out += "<9>";
    else if (ch == '\r') out += "<13>";
    else out += ch;
  }
  return out;
}

// The datasets below keep views of these arrays, which therefore need static storage.
constexpr std::string_view kNachCodes[] = {"ПНН"_cp, "НТК"_cp, "ОПНК"_cp, "ИПН"_cp};
constexpr std::string_view kUderCodes[] = {"ПУН"_cp, "УТК"_cp, "ОПУК"_cp, "ИПУ"_cp};
constexpr std::string_view kDedCodes[] = {"КНДФ"_cp, "СНДФ"_cp};

}  // namespace

// The codes appear twice because they play two parts: the first list says which columns are read,
// the second which are put out and in what order. A field put out must also be among those read.
const TCardDataset kCardNachDataset1{
    "FindNachDataset1Of", kNachCodes, {std::begin(kNachCodes), std::end(kNachCodes)}, true};
const TCardDataset kCardUderDataset1{
    "FindUderDataset1Of", kUderCodes, {std::begin(kUderCodes), std::end(kUderCodes)}, true};
// Names no flag column, so FindDedListOf leaves no row out on account of a flag.
const TCardDeductions kCardDeductions{kDedCodes, kDedCodes[0], kDedCodes[1]};

// Reads the table formed by the given codes into rows. A column the record lacks gives empty
// texts, so each row has as many cells as there are codes and can be indexed without a check.
std::vector<std::vector<std::string>> CardRowsOf(TQzBase& record, std::span<const std::string_view> codes) {
  std::string defined;
  for (std::string_view c : codes) (defined += c) += '\0';
  std::vector<std::vector<std::string>> rows;
  record.TabDefine(defined);
  for (bool row = record.TabBind(); row; row = record.TabBindNext()) {
    std::vector<std::string>& r = rows.emplace_back();
    for (std::string_view c : codes) r.push_back(record.TabGet(c, ""));
  }
  // Takes the table definition off the caller's record again once the rows are copied.
  record.TabClear();
  return rows;
}

// Builds the same rows straight from a record's stream. The stream holds a column's values
// together, so they are gathered by column and then turned into rows. If one column has 2 values
// and another 3, there are 3 rows and the first column's cell in the last one is empty.
std::vector<std::vector<std::string>> CardRowsOfStream(std::string_view stream,
                                                       std::span<const std::string_view> codes) {
  // a code listed twice reads as its first column, as a record's columns do
  std::vector<std::size_t> first(codes.size());
  // For the codes {X, Y, X} this gives {0, 1, 0}. The search below also stops at the first match,
  // so values[2] stays empty and must not be read directly.
  for (std::size_t i = 0; i < codes.size(); ++i) first[i] = CardCodeAt(codes, codes[i]);
  std::vector<std::vector<std::string_view>> values(codes.size());
  // Shared by the two callbacks: the first sets it for a group, the second uses it for that
  // group's values. The starting value is outside values, so no value may arrive before a group
  // was accepted.
  std::size_t at = codes.size();  // the column of the group being read
  qzb::StreamReadGroups(
      stream,
      [&](std::string_view code) {
        // codes are a few bytes: compared inline, not through a call
        for (at = 0; at < codes.size() && !qzb::SameText(codes[at], code); ++at) {
        }
        // Skipping an unknown group is what keeps the value callback from indexing past the end of
        // values.
        return at < codes.size() ? qzb::kKeep : qzb::kSkip;
      },
      [&](std::string_view, std::string_view value) { values[at].push_back(value); });
  // The longest column decides the number of rows.
  std::size_t count = 0;
  for (const auto& v : values) count = std::max(count, v.size());
  std::vector<std::vector<std::string>> rows(count);
  for (std::size_t r = 0; r < count; ++r)
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const auto& v = values[first[i]];
      // The gathered values are views into the stream; here they become strings of their own, so
      // the rows may outlive it.
      rows[r].emplace_back(r < v.size() ? v[r] : std::string_view());
    }
  return rows;
}

bool CardRowsOfKey(TQzBUseIt& use, std::string_view key, std::span<const std::string_view> codes,
                   std::vector<std::vector<std::string>>& rows) {
  // A value in the optional is the final answer, false included. An empty optional means that this
  // way gave no answer, and the record is then read as a whole.
  if (const std::optional<bool> found = use.RowsOfCode(0, key, codes, rows)) return *found;
  TQzBase record;
  if (!use.RecordOfCode(0, key, record)) return false;
  rows = CardRowsOf(record, codes);
  return true;
}

// Returns codes.size() for a code that is not listed. That is no valid cell, so callers either
// pass a listed code or compare the result with the row's size.
std::size_t CardCodeAt(std::span<const std::string_view> codes, std::string_view code) {
  std::size_t i = 0;
  while (i < codes.size() && codes[i] != code) ++i;
  return i;
}

// Puts the separator before each value, not between them: the values 1 and 2 with "," give ",1,2".
// text is left alone when the walk fails.
bool KListOfFile(const std::string& file, std::string_view separator, std::string& text) {
  std::string out, values;
  const bool ok = EachRecord(file, [&](TQzBase& base) {
    // The field may hold several values with zeros between them and the first is taken. Without a
    // zero, find returns npos and substr takes the whole text.
    if (base.RecordFieldRead(kKey, values)) ((out += separator) += values.substr(0, values.find('\0')));
    return true;
  });
  if (ok) text = std::move(out);
  return ok;
}

bool NumberListOfFile(const std::string& file, std::string& text) { return NumberListOf(file, nullptr, text); }

bool NumberListOfOtdelOfFile(const std::string& file, std::string_view otdel, std::string& text) {
  return NumberListOf(file, &otdel, text);
}

// A std::string must not be built from a null pointer; here null becomes the empty text, so one
// test for empty covers both.
std::string CardText(const char* text) { return text ? text : ""; }

// Reads what the caller left in the buffer. strnlen stops at the given length, so a buffer without
// a closing zero is not overrun: "abcdef" with length 3 gives "abc". The test for a positive
// length has to come before the cast, which would turn a negative one into a huge size.
std::string CardEntry(const char* buffer, const int32_t* length) {
  if (buffer == nullptr || length == nullptr || *length <= 0) return {};
  return std::string(buffer, strnlen(buffer, std::size_t(*length)));
}

// For FindVyslOfK and the key "5" this gives "FindVyslOfK(K=5"; callers append further arguments
// to it.
std::string CardQueryHead(const char* name, const char* key) { return std::string(name) + "(K=" + CardText(key); }

// Under a kind other than Checked, an OnTrue query that found nothing leaves buffer and length
// untouched. In all other cases QzResultPut decides what is written.
bool TCardQueries::Put(TPut put, char* buffer, int32_t* length, const std::string& text, bool found) {
  const TQzResultKind kind = module_.Settings().QueryKind;
  if (kind != TQzResultKind::Checked && put == TPut::OnTrue && !found) return false;
  return QzResultPut(kind, buffer, length, text, found);
}

QzBool TCardQueries::FindKOfTN(int32_t clone, const char* number, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    // An empty number is refused before the search, so it cannot match a record that has none.
    return !CardText(number).empty() && use.FieldOfField(0, kTabNumber, CardText(number), text);
  });
}

// Looks up the row whose "РНУ" equals code and gives back its "ДНУ" and "КНУ". All three must be
// in codes, as the results of CardCodeAt are used unchecked. The answer says whether the key's
// rows could be read: with no matching row it is still 1, and both buffers keep their entry texts.
QzBool TCardQueries::AccountsOf(std::span<const std::string_view> codes, bool logged, int32_t clone, const char* key,
                                const char* code, char* debit, int32_t* debitLength, char* credit,
                                int32_t* creditLength) {
  std::optional<TCardQueryLog> log;
  if (logged) log.emplace([&] { return CardQueryHead("FindDebKred_K_NU", key) + " NU=" + CardText(code); }, true);
  // The entry texts are read before anything is written, because they are the results when no row
  // matches.
  std::string deb = CardEntry(debit, debitLength), kred = CardEntry(credit, creditLength);
  bool found = false;
  // If one of the four pointers is null, nothing is looked up or written and the answer is 0.
  if (debit != nullptr && debitLength != nullptr && credit != nullptr && creditLength != nullptr) {
    module_.Guard(0, [&] {
      TQzHeadVarItem* c = module_.Find(clone);
      TQzBUseIt* use = c ? OpenUse(*c) : nullptr;
      std::vector<std::vector<std::string>> rows;
      if (use == nullptr || CardText(key).empty() || CardText(code).empty() ||
          !CardRowsOfKey(*use, CardText(key), codes, rows))
        return false;
      // Set on a variable outside the guarded function, since the log and the answer need it after
      // Guard has returned.
      found = true;
      for (const auto& row : rows)
        if (row[CardCodeAt(codes, "РНУ"_cp)] == CardText(code)) {
          deb = row[CardCodeAt(codes, "ДНУ"_cp)];
          kred = row[CardCodeAt(codes, "КНУ"_cp)];
          // With several rows of the same code the first one counts.
          break;
        }
      return true;
    });
    // both buffers are always written, cut to their capacities
    QzResultPut(TQzResultKind::TruncMin, debit, debitLength, deb, true);
    QzResultPut(TQzResultKind::TruncMin, credit, creditLength, kred, true);
  }
  if (log) log->Exit(found, [&] { return " ResD=" + deb + " ResK=" + kred; });
  return found ? 1 : 0;
}

// An empty key is not turned away here as it is in AccountsOf, but goes to the lookup as it
// stands.
QzBool TCardQueries::FieldOfK(int32_t clone, const char* key, std::string_view field, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    // the buffer's own text stands for a field the record lacks
    return use.FieldOfCode(0, CardText(key), field, text);
  });
}

// Gives the full years from the record's kVysl date to the clone's month. The buffer is written
// twice, first with the date and then with the number of years, so a failure between the two
// leaves the date in it.
QzBool TCardQueries::FindVyslOfK(int32_t clone, const char* key, char* buffer, int32_t* length) {
  const TCardQueryLog log([&] { return CardQueryHead("FindVyslOfK", key); }, true);
  std::string text;
  bool result = false;
  if (buffer != nullptr && length != nullptr) {
    result = module_.Guard(0, [&] {
      text = CardEntry(buffer, length);
      TQzHeadVarItem* c = module_.Find(clone);
      TQzBUseIt* use = c ? OpenUse(*c) : nullptr;
      const bool found = use != nullptr && use->FieldOfCode(0, CardText(key), kVysl, text);
      if (!Put(TPut::Always, buffer, length, text, found)) return false;
      // Both dates are moved to the first of their month, so the day of the month has no influence
      // on the years.
      const std::string first = DateYMDMonthFirst(text, "");
      const std::string current = DateMonthFirstYMD(c->Year, c->Month, "");
      // Asked first so that the line is not put together when level 10 is not logged.
      if (LogWanted(10))
        LogWrite(10, std::string(" \"ВЫС\"="_cp) + text + std::string(" YYYYMM01_YYYYMMDD(\"ВЫС\")="_cp) + first +
                         std::string(" YYYYMM01_YYYYMMDD(Текущ)="_cp) + current);
      int years = 0, months = 0, days = 0;
      // With 20100501 and 20160301 the span is 5 years and 10 months; months and days are dropped
      // and the text becomes "5".
      if (first.empty() || !DateSpan(first, current, years, months, days)) return false;
      // against the capacity the date left
      text = std::to_string(years);
      return Put(TPut::Always, buffer, length, text, true);
    }) != 0;
  }
  // Logs what text held last: the years, or the date when the calculation stopped before them.
  log.Exit(result, [&] { return " Result=" + text; });
  return result ? 1 : 0;
}

// Finds the first row whose Match column equals value and returns its Take column; both have to be
// in codes. When the key's rows are read but none matches, text stays as it was on entry and the
// answer still counts as found.
QzBool TCardQueries::ParameterOf(const TParameterQuery& query, std::span<const std::string_view> codes, int32_t clone,
                                 const char* key, const char* value, char* buffer, int32_t* length) {
  const TCardQueryLog log([&] { return CardQueryHead(query.Name, key) + query.Head + CardText(value); }, true);
  std::string result;
  const TPut put = query.OlderOnTrue ? TPut::OnTrue : TPut::Always;
  const QzBool answer = Reply(clone, buffer, length, put, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    std::vector<std::vector<std::string>> rows;
    if (CardText(value).empty() || !CardRowsOfKey(use, CardText(key), codes, rows)) return false;
    for (const auto& row : rows)
      if (row[CardCodeAt(codes, query.Match)] == CardText(value)) {
        text = row[CardCodeAt(codes, query.Take)];
        break;
      }
    // text belongs to Reply's call, so a copy is kept for the log line. It stays empty when the
    // query fails.
    result = text;
    return true;
  });
  log.Exit(answer != 0, [&] { return " Result=" + result; });
  return answer;
}

// Joins code and amount of each counted row. From an empty text, the rows 12/400, 14/blank and
// 15/50 with "=" and ";" give "12=400;15=50".
QzBool TCardQueries::FindDedListOf(const TCardDeductions& group, int32_t clone, const char* key,
                                   const char* pairSeparator, const char* itemSeparator, char* buffer,
                                   int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    std::vector<std::vector<std::string>> rows;
    if (!CardRowsOfKey(use, CardText(key), group.Codes, rows)) return false;
    const std::size_t code = CardCodeAt(group.Codes, group.Code), sum = CardCodeAt(group.Codes, group.Sum);
    // Without a flag column the index equals the row's size, so the test flag < row.size() below
    // fails and no cell is read.
    const std::size_t flag = group.Flag.empty() ? group.Codes.size() : CardCodeAt(group.Codes, group.Flag);
    // a record without the flag (an older card) counts every row
    for (const auto& row : rows) {
      const std::string c = StrTrim(row[code]), amount = StrTrim(row[sum]);
      if (c.empty() || amount.empty() || (flag < row.size() && !StrTrim(row[flag]).empty())) continue;
      // text is not cleared first, unlike in Dataset, so the items follow whatever it holds on
      // entry.
      if (!text.empty()) text += CardText(itemSeparator);
      text += c + CardText(pairSeparator) + amount;
    }
    return true;
  });
}

QzBool TCardQueries::FindNumberListOfOtdel(int32_t clone, const char* otdel, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    // An empty otdel is refused here, because NumberListOf would take it as a filter for records
    // without one.
    return !CardText(otdel).empty() && NumberListOfOtdelOfFile(use.FileName, CardText(otdel), text);
  });
}

QzBool TCardQueries::FindNumberList(int32_t clone, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    // Walks the whole file on each call instead of looking up a key.
    return NumberListOfFile(use.FileName, text);
  });
}

QzBool TCardQueries::FindKList(int32_t clone, const char* separator, char* buffer, int32_t* length) {
  return Reply(clone, buffer, length, TPut::Always, [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
    // A null separator counts as empty, and the values then run together.
    return KListOfFile(use.FileName, CardText(separator), text);
  });
}

// Puts out all rows of a key's table. Each row opens with the row separator and each field with
// the field separator, so the rows 1, 2 and 3, 4 with ";" and "," give ";,1,2;,3,4".
QzBool TCardQueries::Dataset(const TCardDataset& set, int32_t clone, const char* key, const char* rowSeparator,
                             const char* fieldSeparator, char* buffer, int32_t* length) {
  const TCardQueryLog log([&] { return CardQueryHead(set.Name, key); }, true);
  std::string result;
  const QzBool answer = Reply(clone, buffer, length, TPut::OnTrue,
                              [&](TQzHeadVarItem&, TQzBUseIt& use, std::string& text) {
                                std::vector<std::vector<std::string>> rows;
                                if (!CardRowsOfKey(use, CardText(key), set.Codes, rows)) return false;
                                // Drops the text held on entry, so a record without rows gives an
                                // empty result that still counts as found.
                                text.clear();
                                for (const auto& row : rows) {
                                  text += CardText(rowSeparator);
                                  for (std::string_view field : set.Fields)
                                    (text += CardText(fieldSeparator)) += row[CardCodeAt(set.Codes, field)];
                                }
                                result = text;
                                return true;
                              });
  // The replacement of tabs and carriage returns touches the logged copy alone, after the buffer
  // has been filled.
  log.Exit(answer != 0, [&] { return " Result=" + (set.Shown ? Shown(result) : result); });
  return answer;
}
