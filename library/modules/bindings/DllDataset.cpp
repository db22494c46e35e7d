/*
 * Cuts separator-led texts into parallel string lists, looks up single values in them, and merges
 * or locates period ranges. Most of it rests on one helper that cuts the head off a view and moves
 * the view on: records are cut first, then a reader takes each record's fields in turn, so the
 * order of the reads is the data layout. The parsers append one entry to every list of a row,
 * which keeps those lists in step by index. Intermediate pieces are views into the source text,
 * while the caller's lists receive copies.
 */
#include "library/modules/bindings/DllDataset.h"

#include <algorithm>

#include "library/base/QzSys.h"

namespace {

constexpr auto npos = std::string_view::npos;

// Cuts the head of t at the first c (the whole t when there is none).
std::string_view NextToken(std::string_view& t, char c) {
  const auto p = t.find(c);
  const std::string_view head = t.substr(0, p);
  // The npos case needs its own branch: npos + 1 wraps to 0, which would hand back the whole text
  // again and keep the callers' loops from ending. When c is the last character, p + 1 equals the
  // size and t becomes empty.
  t = p == npos ? std::string_view{} : t.substr(p + 1);
  return head;
}

// Fields of one record after its leading separator: taken one by one, a
// missing one reads as empty.
class FieldReader {
 public:
  // The reader owns nothing, so the text behind the view must outlive it.
  FieldReader(std::string_view rest, char separator) : rest_(rest), sep_(separator) {}
  // A record whose first character is its field separator.
  explicit FieldReader(std::string_view record)
      : FieldReader(record.empty() ? record : record.substr(1), record.empty() ? '\0' : record[0]) {}

  std::string_view Next() { return NextToken(rest_, sep_); }
  std::string_view Rest() const { return rest_; }
  // A final empty field cannot be told from the end: after "a" is read from "\ta\t" the reader is
  // done. Loops that run until Done therefore never see that last empty field.
  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
  char sep_;
};

void Append(StrList& list, std::string_view value) { list.emplace_back(value); }

}  // namespace

// The results point into text and are valid only as long as it is. For example "\r\tA\tB\r\r\tC"
// gives "\tA\tB" and "\tC"; the doubled "\r" yields an empty record, which is dropped.
std::vector<std::string_view> DatasetRecords(std::string_view text) {
  std::vector<std::string_view> records;
  if (text.empty()) return records;
  const char sep = text[0];
  std::string_view rest = text.substr(1);
  while (!rest.empty()) {
    const std::string_view record = NextToken(rest, sep);
    if (!record.empty()) records.push_back(record);
  }
  return records;
}

// Without skipEmpty only inner empty items survive: ",a,,b," gives "a", "" and "b", because the
// rest is already empty after the last comma.
StrList SeparatedItems(std::string_view list, bool skipEmpty) {
  StrList items;
  if (list.empty()) return items;
  const char sep = list[0];
  std::string_view rest = list.substr(1);
  while (!rest.empty()) {
    const std::string_view item = NextToken(rest, sep);
    if (!skipEmpty || !item.empty()) items.emplace_back(item);
  }
  return items;
}

StrList SplitAt(std::string_view text, char c) {
  StrList pieces;
  while (!text.empty()) pieces.emplace_back(NextToken(text, c));
  return pieces;
}

std::vector<StrList> DatasetColumns(std::string_view text, int fields, bool rest) {
  // A negative field count is raised to 0 before the cast, which would otherwise turn it into a
  // huge size. The extra column is the last one, so columns.back() below is the one for the rest.
  std::vector<StrList> columns(static_cast<std::size_t>(std::max(fields, 0) + (rest ? 1 : 0)));
  for (const std::string_view record : DatasetRecords(text)) {
    FieldReader reader(record);
    for (int i = 0; i < fields; ++i) Append(columns[i], reader.Next());
    if (rest) Append(columns.back(), reader.Rest());
  }
  return columns;
}

// ---- NDFL116 ----

void Ndfl116Data::Clear() { *this = Ndfl116Data{}; }

// Lists grow and sums accumulate over repeated calls, so Clear has to come first when a fresh
// result is wanted. The return value is true for records of an unknown kind as well.
bool NDFL116Parse(std::string_view text, std::string_view tax, Ndfl116Data& data) {
  bool any = false;
  for (const std::string_view record : DatasetRecords(text)) {
    any = true;
    const char kind = record[0];
    // substr(2) throws on a record of one character, hence the size test; such a record gets an
    // empty reader and all its fields read as empty.
    FieldReader f(record.size() > 1 ? record.substr(2) : std::string_view{}, record.size() > 1 ? record[1] : '\0');
    switch (kind) {
      case '1':
        Append(data.incomeCodes, f.Next());
        for (auto& month : data.income) Append(month, f.Next());
        Append(data.discountCodes, f.Next());
        for (auto& month : data.discounts) Append(month, f.Next());
        break;
      case '2':
        Append(data.deductionCodes, f.Next());
        for (auto& month : data.deductions) Append(month, f.Next());
        for (auto& month : data.deductionsTaken) Append(month, f.Next());
        break;
      case '3':
      case '4': {
        // This read also consumes the rate field, so the twelve reads that follow start at
        // January. The break leaves the switch, and the walk goes on with the next record.
        if (f.Next() != tax) break;
        auto& sums = kind == '3' ? data.taxWithheld : data.fixedAdvance;
        for (auto& sum : sums) sum = NumStrAdd(sum, f.Next());
        break;
      }
      default: break;
    }
  }
  return any;
}

// ---- NDFL215 ----

void Ndfl215Data::Clear() { *this = Ndfl215Data{}; }

// Rows are appended without clearing data first, so results of several texts can be gathered.
void NDFL215Parse(std::string_view text, Ndfl215Data& data) {
  for (const std::string_view record : DatasetRecords(text)) {
    FieldReader f(record);
    switch (TextToInt(f.Next())) {
      case 1:
        Append(data.months, f.Next());
        Append(data.incomeCodes, f.Next());
        Append(data.incomeSums, f.Next());
        Append(data.discountCodes, f.Next());
        Append(data.discountSums, f.Next());
        break;
      case 2:
        Append(data.deductionCodes, f.Next());
        Append(data.deductionSums, f.Next());
        break;
      case 3:
        // All five totals are assigned, so a record with fewer fields blanks the remaining ones.
        for (auto& total : data.totals) total = f.Next();
        break;
      default: break;
    }
  }
}

std::string NDFL215KeyText(const StrList& keys) {
  // The leading tab is there even without keys; "5", "" and "7" give "\t5\t7\t".
  std::string text = "\t";
  for (const auto& key : keys) {
    if (key.empty()) continue;
    text += key;
    text += '\t';
  }
  return text;
}

// ---- NDFL616 ----

void Ndfl616Data::Clear() { *this = Ndfl616Data{}; }

void NDFL616Parse(std::string_view text, Ndfl616Data& data) {
  data.Clear();
  struct Pair {
    std::string_view kind, value;
  };
  for (const std::string_view record : DatasetRecords(text)) {
    FieldReader f(record);
    std::vector<Pair> pairs;
    // A kind at the end without a value gets an empty value and is passed over further down.
    while (!f.Done()) {
      Pair p;
      p.kind = f.Next();
      p.value = f.Next();
      pairs.push_back(p);
    }
    // The group item first, wherever it stands; the others keep their order.
    std::string group;
    // Only the first filled "0" item makes a group; a further one in the same record matches
    // neither kind below and adds nothing.
    const auto head = std::find_if(pairs.begin(), pairs.end(),
                                   [](const Pair& p) { return p.kind == "0" && !p.value.empty(); });
    if (head != pairs.end()) {
      FieldReader v(head->value);
      for (StrList* list : {&data.oktmo, &data.kpp, &data.line060, &data.line070, &data.line080, &data.line090})
        Append(*list, v.Next());
      // Taken after the append, so it is the zero-based index of the group just added: the first
      // group gives "0".
      group = IntToText(static_cast<std::int64_t>(data.oktmo.size()) - 1);
      pairs.erase(head);
    }
    for (const Pair& p : pairs) {
      if (p.kind.empty() || p.value.empty()) continue;
      FieldReader v(p.value);
      if (p.kind == "1") {
        data.s1Group.push_back(group);
        for (StrList* list : {&data.s1Rate, &data.s1Line020, &data.s1Line025, &data.s1Line030, &data.s1Line040,
                              &data.s1Line045, &data.s1Line050})
          Append(*list, v.Next());
      } else if (p.kind == "2") {
        data.s2Group.push_back(group);
        for (StrList* list :
             {&data.s2Line100, &data.s2Line110, &data.s2Line120, &data.s2Line130, &data.s2Line140, &data.s2Remark})
          Append(*list, v.Next());
      }
    }
  }
}

// Lists of unequal length are paired as if the shorter one were filled with empty texts. OKTMO A,
// A, B with KPP 1, 1, 2 gives "\r\tA\t1\r\tB\t2".
std::string OktmoKppChoiceText(const StrList& oktmo, const StrList& kpp, StrList* pairs) {
  std::vector<std::pair<std::string, std::string>> seen;
  const std::size_t n = std::max(oktmo.size(), kpp.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::pair<std::string, std::string> p{i < oktmo.size() ? oktmo[i] : std::string(),
                                          i < kpp.size() ? kpp[i] : std::string()};
    if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
    // Must come before the move below, which leaves p's strings unspecified.
    if (pairs) pairs->push_back(p.first + "," + p.second);
    seen.push_back(std::move(p));
  }
  std::string text;
  for (const auto& [o, k] : seen) {
    text += '\r';
    text += '\t';
    text += o;
    text += '\t';
    text += k;
  }
  return text;
}

// ---- Budgets ----

void UderDataset1Parse(std::string_view r1, std::string_view r2, std::string_view r3, StrList& list1, StrList& list2,
                       StrList& list3) {
  if (r1.empty()) return;
  const char sep = r1[0];
  // The first characters of r2 and r3 are dropped unseen, as all three texts are cut at r1's
  // separator.
  r1.remove_prefix(1);
  if (!r2.empty()) r2.remove_prefix(1);
  if (!r3.empty()) r3.remove_prefix(1);
  // r1 alone sets the number of rows: a shorter r2 or r3 is filled with empty entries, and surplus
  // items in them are ignored.
  while (!r1.empty()) {
    Append(list1, NextToken(r1, sep));
    Append(list2, NextToken(r2, sep));
    Append(list3, NextToken(r3, sep));
  }
}

// For example ";K;,10,20,11,21" gives the rows (K, 10, 20) and (K, 11, 21). The inner separator
// has to differ from the outer one, or the sub-list would be cut apart before it is read.
void BudgetExclusionsParse(std::string_view text, StrList& keys, StrList& deductions, StrList& exclusions) {
  if (text.empty()) return;
  FieldReader outer(text);
  while (!outer.Done()) {
    const std::string_view key = outer.Next();
    const std::string_view sub = outer.Next();
    if (key.empty() || sub.empty()) continue;
    FieldReader inner(sub);
    while (!inner.Done()) {
      const std::string_view deduction = inner.Next();
      const std::string_view exclusion = inner.Next();
      Append(keys, key);
      Append(deductions, deduction);
      Append(exclusions, exclusion);
    }
  }
}

// For example ";K;,1,2" gives the rows (K, 1) and (K, 2).
void BudgetDeductionsParse(std::string_view text, StrList& keys, StrList& deductions) {
  if (text.empty()) return;
  FieldReader outer(text);
  while (!outer.Done()) {
    const std::string_view key = outer.Next();
    const std::string_view list = outer.Next();
    if (key.empty() || list.empty()) continue;
    FieldReader codes(list);
    while (!codes.Done()) {
      Append(keys, key);
      Append(deductions, codes.Next());
    }
  }
}

// ---- Look-ups ----

std::string DatasetFieldAfterKey(std::string_view text, std::string_view key) {
  // The first matching record decides, even when its second field is empty, so an empty result
  // does not tell the two cases apart.
  for (const std::string_view record : DatasetRecords(text)) {
    FieldReader f(record);
    if (f.Next() == key) return std::string(f.Next());
  }
  return {};
}

bool DatasetFindNext(std::string_view text, std::string_view key, int n, StrList& fields) {
  for (const std::string_view record : DatasetRecords(text)) {
    FieldReader f(record);
    f.Next();
    if (f.Next() != key) continue;
    // Emptied only once a record matches; a failed search leaves the caller's list as it was.
    fields.clear();
    for (int i = 0; i < n; ++i) Append(fields, f.Next());
    return true;
  }
  return false;
}

bool DatasetValueOf(std::string_view text, std::string_view key, std::string& value) {
  if (text.size() < 2 || key.empty()) return false;
  const char s1 = text[0], s2 = text[1];
  // Separators on both sides make the match exact, so key 5 does not hit 55. In
  // "\r\t5\tA\t\r\t6\tB\t" key 5 gives A. The value is cut at s2 only, so s2 has to follow it in
  // the text.
  std::string pattern{s1, s2};
  pattern += key;
  pattern += s2;
  const auto p = text.find(pattern);
  if (p == npos) return false;
  std::string_view rest = text.substr(p + pattern.size());
  value = NextToken(rest, s2);
  return true;
}

bool DatasetKeyOfFlag(std::string_view text, std::string_view value, std::string& key) {
  if (text.size() < 2) return false;
  const char s1 = text[0], s2 = text[1];
  // The pattern ends in s1, so a record is found only when another record separator follows it: in
  // "\r\tK\tV\t1\t\r" the value V gives K.
  std::string pattern{s2};
  pattern += value;
  pattern += s2;
  pattern += '1';
  pattern += s2;
  pattern += s1;
  const auto p = text.find(pattern);
  if (p == npos) return false;
  // The field before the value runs back to the previous separator of either kind.
  const std::string_view before = text.substr(0, p);
  const auto q = before.find_last_of(std::string{s1, s2});
  key = before.substr(q == npos ? 0 : q + 1);
  return true;
}

bool OKTMO_KPPOfK(std::string_view text, std::string_view key, std::string& oktmo, std::string& kpp) {
  // Emptied before the tests so that a false return never leaves an earlier answer behind.
  oktmo.clear();
  kpp.clear();
  if (text.empty() || key.empty()) return false;
  for (const std::string_view record : DatasetRecords(text)) {
    FieldReader f(record);
    if (f.Next() != key) continue;
    oktmo = f.Next();
    kpp = f.Next();
    return true;
  }
  return false;
}

std::string KeyListOfDataset(std::string_view separator, std::string_view text) {
  std::string result(separator);
  for (const std::string_view record : DatasetRecords(text)) {
    const std::string_view key = FieldReader(record).Next();
    // Searching with separators on both sides keeps 1 from being found inside 12. With "," the
    // keys 12, 1, 12 build ",12,1," and the result is "12,1".
    std::string item(separator);
    item += key;
    item += separator;
    if (result.find(item) != std::string::npos) continue;
    result += key;
    result += separator;
  }
  // Without the separators at either end.
  const std::size_t n = separator.size();
  // Without records the result holds one separator only, and the subtraction below would wrap
  // around.
  if (result.size() <= 2 * n) return {};
  return result.substr(n, result.size() - 2 * n);
}

bool SeparatedListHas(std::string_view list, std::string_view key) {
  // Inner empty items are kept, so an empty key matches one of them.
  for (const auto& item : SeparatedItems(list, false))
    if (item == key) return true;
  return false;
}

// ---- Periods ----

namespace {

std::string PadTo(std::string_view v, char fill, std::size_t n) {
  std::string s(v);
  if (s.size() < n) s.append(n - s.size(), fill);
  return s;
}

// Mode 2: a first (last) day, and then a first (last) month, become fill characters.
std::string DateFill(std::string v, char fill, std::string_view dayMarks, std::string_view monthMarks) {
  auto isMark = [](std::string_view part, std::string_view marks) {
    for (std::string_view rest = marks; !rest.empty();)
      if (NextToken(rest, ',') == part) return true;
    return false;
  };
  const std::string tail = v.size() > 8 ? v.substr(8) : std::string();
  const std::string day = v.size() > 6 ? v.substr(6, 2) : std::string();
  // With fill 9 for an end, 20240131 becomes 20240199 and 20241231 becomes 20249999, while
  // 20240115 comes back unchanged. A value without a day goes on and is widened to eight
  // characters: 2024 becomes 20249999.
  if (!day.empty() && !isMark(day, dayMarks)) return v;
  std::string head = PadTo(v.substr(0, std::min<std::size_t>(v.size(), 6)), fill, 6);
  std::string month = head.substr(4, 2);
  if (isMark(month, monthMarks)) month = std::string(2, fill);
  return head.substr(0, 4) + month + std::string(2, fill) + tail;
}

std::string TrimRight(std::string_view v, char fill) {
  const auto p = v.find_last_not_of(fill);
  return std::string(p == npos ? std::string_view{} : v.substr(0, p + 1));
}

// later directly follows earlier: without their trailing fill characters they
// differ only in the last character, later's being earlier's plus one.
bool DirectlyFollows(std::string_view earlier, char earlierFill, std::string_view later, char laterFill) {
  // Trimming also takes care of carries. With fills 9 and 0, an end of 20240999 trims to 20240 and
  // a start of 20241000 to 20241, so October follows September although the month's last digit
  // goes from 9 to 0.
  const std::string a = TrimRight(earlier, earlierFill);
  const std::string b = TrimRight(later, laterFill);
  // Equal sizes and a non-empty a also guarantee that b has a last character to compare.
  if (a.empty() || a.size() != b.size()) return false;
  return a.compare(0, a.size() - 1, b, 0, b.size() - 1) == 0 &&
         static_cast<unsigned char>(b.back()) == static_cast<unsigned char>(a.back()) + 1;
}

}  // namespace

std::string PeriodsMerge(int mode, char startFill, char endFill, std::string_view list) {
  if (list.empty()) return {};
  StrList starts, ends;
  for (const std::string_view record : DatasetRecords(list)) {
    FieldReader f(record);
    std::string s(f.Next()), e(f.Next());
    // The shorter bound is widened to the other's length, so 2024 to 202403 starts at 202400 when
    // the start fill is 0.
    if (s.size() < e.size()) s = PadTo(s, startFill, e.size());
    if (e.size() < s.size()) e = PadTo(e, endFill, s.size());
    if (mode == 2) {
      s = DateFill(s, startFill, "01,00,0", "01,00,0");
      e = DateFill(e, endFill, "31,99,9", "12,99,9");
    }
    bool joined = false;
    // The loop does not stop at the first hit, so the new range is tried against every range
    // gathered so far.
    for (std::size_t i = 0; i < starts.size(); ++i) {
      std::string& rs = starts[i];
      std::string& re = ends[i];
      // Bounds are compared as strings, which matches date order as long as they have the same
      // width; mode 2 brings years, months and full dates to eight characters.
      if (rs <= s && s <= re) {
        re = std::max(re, e);
      } else if (s <= rs && rs <= e) {
        rs = s;
        re = std::max(re, e);
      } else if (DirectlyFollows(re, endFill, s, startFill)) {
        // With mode 2 and fills 0 and 9, the ranges 202401 to 202401 and 202402 to 202402 become
        // 20240100 to 20240199 and 20240200 to 20240299, which meet here and join as 20240100 to
        // 20240299.
        re = e;
      } else if (DirectlyFollows(e, endFill, rs, startFill)) {
        rs = s;
      } else {
        continue;
      }
      joined = true;
    }
    if (!joined) {
      starts.push_back(s);
      ends.push_back(e);
    }
  }
  if (starts.empty()) return {};
  StrList items;
  for (std::size_t i = 0; i < starts.size(); ++i) items.push_back("\t" + starts[i] + "\t" + ends[i]);
  // Each item begins with a tab and the start, so sorting the texts orders them by start, then by
  // end.
  std::sort(items.begin(), items.end());
  // The record separator is taken over from the input, whereas the fields are led by a tab
  // whatever the input used.
  const char sep = list[0];
  std::string result;
  for (const auto& item : items) {
    result += sep;
    result += item;
  }
  return result;
}

int PeriodLocate(std::string_view list, std::string_view from, std::string_view to) {
  if (!to.empty() && from > to) return -1;
  if (list.empty()) return -2;
  bool endedBefore = false;
  for (const std::string_view record : DatasetRecords(list)) {
    FieldReader f(record);
    const std::string_view rs0 = f.Next(), re0 = f.Next();
    // One common width for all four bounds makes string order equal to period order. An empty end
    // becomes all nines, which leaves the range or the period open.
    const std::size_t n = std::max({rs0.size(), re0.size(), from.size(), to.size()});
    const std::string rs = PadTo(rs0, '0', n), re = PadTo(re0, '9', n);
    const std::string a = PadTo(from, '0', n), b = PadTo(to, '9', n);
    // For the range 2024 to 2024 and the period 202403 to 202502 the bounds are 202400, 202499,
    // 202403 and 202502: the period begins inside and ends later, so the answer is 3.
    if (rs <= a && a <= re) return b <= re ? 1 : 3;
    if (a <= rs && rs <= b) return re >= b ? 2 : 4;
    // Returns without looking at later records, so the answer depends on the list being in
    // ascending order.
    if (b < rs) return 5;
    endedBefore = re < a;
  }
  return endedBefore ? 6 : 0;
}
