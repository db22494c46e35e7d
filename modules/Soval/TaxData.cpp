/*
 * Collects income-tax amounts per person and gives them out as separated texts. A booking class
 * tells from the codes of a read line whether it is a deduction, income, an advance or withheld
 * tax, and books it into a store under one or more entries. An entry number stands for a person's
 * key with an OKTMO and a KPP that may be empty; it indexes the store's rows and leads the keys of
 * its index maps. The text methods read the single entry that matches the store's Oktmo and Kpp
 * filters, so the filters must be set first. The quarter result at the end is independent of the
 * stores and formats its own rows.
 */
#include "modules/Soval/TaxData.h"

#include <algorithm>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllDataset.h"
#include "modules/common/totals/Totals.h"

namespace soval {

namespace {

// One map key of several texts (none holds a zero byte).
std::string Joined(std::initializer_list<std::string_view> parts) {
  // The zero byte after each part keeps the borders: "ab", "c" and "a", "bc" give different keys,
  // and an empty part still holds its place, so an OKTMO without a KPP cannot match a KPP without
  // an OKTMO.
  std::string key;
  for (std::string_view p : parts) {
    key += p;
    key += '\0';
  }
  return key;
}

void AddDistinct(TTaxTexts& list, const std::string& rate) {
  if (std::find(list.begin(), list.end(), rate) == list.end()) list.push_back(rate);
}

}  // namespace

void TaxAmountAdd(std::string& stored, std::string_view amount) {
  // An empty text means that no amount was given and is exported as an empty field, so two empty
  // texts must not become a number.
  if (stored.empty() && amount.empty()) return;
  stored = NumStrAdd(stored, amount);
}

void TTaxStoreHead::Add(std::string& stored, std::string_view amount, int entry,
                        std::initializer_list<std::string_view> what) {
  // Without a listener the copy of the old amount and the joining of the name are spared.
  if (!Note) {
    TaxAmountAdd(stored, amount);
    return;
  }
  const std::string before = stored;
  TaxAmountAdd(stored, amount);
  std::string name;
  for (std::string_view p : what) name += p;
  Note(name, entry, before, stored);
}

// ---- entries ----

int TTaxEntries::Find(const std::string& key, const std::string& oktmo, const std::string& kpp) const {
  // Only looks up: asking for an unknown person leaves no entry behind, unlike Get.
  const auto it = index_.find(Joined({key, oktmo, kpp}));
  return it == index_.end() ? -1 : it->second;
}

int TTaxEntries::Get(const std::string& key, const std::string& oktmo, const std::string& kpp) {
  // The number of a new entry is the count before it is added. The three lists grow together, so
  // one number indexes them all; for a known triple emplace changes nothing and gives the old
  // number.
  const auto [it, added] = index_.emplace(Joined({key, oktmo, kpp}), static_cast<int>(keys_.size()));
  if (added) {
    keys_.push_back(key);
    oktmo_.push_back(oktmo);
    kpp_.push_back(kpp);
  }
  return it->second;
}

// One line is booked into up to four entries, so a text under a filter reads one entry and needs
// no summing. Key 7 with OKTMO 45 and no KPP gives (7, "", "") and (7, 45, ""). Skipping empty
// halves also keeps an entry from appearing twice, which would double the amount.
std::vector<int> TTaxEntries::OfDepartment(const std::string& key, const std::string& oktmo, const std::string& kpp) {
  std::vector<int> entries{Get(key, "", "")};
  if (!oktmo.empty()) entries.push_back(Get(key, oktmo, ""));
  if (!kpp.empty()) entries.push_back(Get(key, "", kpp));
  if (!oktmo.empty() && !kpp.empty()) entries.push_back(Get(key, oktmo, kpp));
  return entries;
}

std::string TTaxEntries::PairList(TTaxTexts* added) const {
  std::string list = "\r";
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::string pair = "\t" + oktmo_[i] + "\t" + kpp_[i] + "\r";
    // The list ends with "\r" at this point, so a pair can be sought with a "\r" on both sides and
    // matches whole rows only: 45 and 7 is not found inside 45 and 77.
    if (list.find("\r" + pair) != std::string::npos) continue;
    list += pair;
    if (added) added->push_back(oktmo_[i] + "," + kpp_[i]);
  }
  // Without entries this removes the leading "\r" and the list becomes empty.
  list.pop_back();
  return list;
}

void TTaxEntries::Clear() {
  keys_.clear();
  oktmo_.clear();
  kpp_.clear();
  index_.clear();
}

// The second text is what PairList gives when no entry has an OKTMO or KPP.
bool TaxPairsNothingToChoose(const std::string& list) { return list.empty() || list == "\r\t\t"; }

// ---- the register ----

void TTaxStoreHead::ClearHead() {
  // Entry numbers start again at 0 after this, so both stores drop their rows and index maps in
  // the same call. Note stays set.
  Entries.Clear();
  Oktmo.clear();
  Kpp.clear();
  Defined.clear();
}

void TRegisterStore::Clear() {
  ClearHead();
  Requested.clear();
  rows_.clear();
  for (auto& i : index_) i.clear();
}

// Keys are added to those of earlier calls until Clear: ",7,,12" adds 7 and 12.
void TRegisterStore::Request(std::string_view list) {
  if (list.empty()) return;
  const char sep = list[0];
  list.remove_prefix(1);
  while (!list.empty()) {
    const std::size_t at = list.find(sep);
    const std::string_view key = list.substr(0, at);
    if (!key.empty()) Requested.emplace_back(key);
    list.remove_prefix(at == std::string_view::npos ? list.size() : at + 1);
  }
}

// With no keys requested nobody matches here, whereas the annual store takes an empty request as
// everybody.
bool TRegisterStore::IsRequested(const std::string& key) const {
  return std::find(Requested.begin(), Requested.end(), key) != Requested.end();
}

// Finds or creates the row. The index holds a position within the entry's own vector for the kind,
// which stays valid because rows are only appended until Clear. The returned reference does not: a
// later call may grow either vector, so use it before calling again.
TRegisterStore::TRow& TRegisterStore::RowOf(Kind kind, int entry, const std::string& rate, const std::string& code,
                                            const std::string& discountCode) {
  if (rows_.size() <= std::size_t(entry)) rows_.resize(std::size_t(entry) + 1);
  auto& rows = rows_[std::size_t(entry)][kind];
  const auto [it, added] = index_[kind].emplace(Joined({std::to_string(entry), rate, code, discountCode}), rows.size());
  if (added) rows.push_back(TRow{entry, rate, code, discountCode, {}, {}});
  return rows[it->second];
}

void TRegisterStore::BookIncome(const std::vector<int>& entries, int month, const std::string& rate,
                                const std::string& code, const std::string& discountCode, const std::string& sum,
                                const std::string& discount) {
  for (int e : entries) {
    // The row is made even when both amounts are empty, and its rate then appears in RatesText.
    // The month must be 1 to 12, as it indexes the arrays as month - 1.
    TRow& r = RowOf(kIncome, e, rate, code, discountCode);
    const std::string m = std::to_string(month);
    Add(r.A[month - 1], sum, e, {"1 ", rate, " ", code, " M", m});
    Add(r.B[month - 1], discount, e, {"1 ", rate, " ", discountCode, " M", m});
  }
}

void TRegisterStore::BookDeduction(const std::vector<int>& entries, int month, const std::string& code,
                                   const std::string& amount, const std::string& taken) {
  for (int e : entries) {
    // Deductions carry no rate of their own and are filed under "13", so they come out with the
    // texts of that rate.
    TRow& r = RowOf(kDeduction, e, "13", code, "");
    const std::string m = std::to_string(month);
    Add(r.A[month - 1], amount, e, {"2 ", code, " M", m});
    Add(r.B[month - 1], taken, e, {"2 ", code, " M", m, " +"});
  }
}

void TRegisterStore::BookTax(const std::vector<int>& entries, int month, const std::string& rate,
                             const std::string& sum) {
  const std::string m = std::to_string(month);
  for (int e : entries) Add(RowOf(kTax, e, rate, "", "").A[month - 1], sum, e, {"3 ", rate, " M", m});
}

void TRegisterStore::BookAdvance(const std::vector<int>& entries, int month, const std::string& rate,
                                 const std::string& sum) {
  const std::string m = std::to_string(month);
  for (int e : entries) Add(RowOf(kAdvance, e, rate, "", "").A[month - 1], sum, e, {"4 ", rate, " M", m});
}

bool TRegisterStore::RatesText(const std::string& key, std::string& text) const {
  const int entry = Entry(key);
  if (entry < 0) return false;
  TTaxTexts rates;
  if (std::size_t(entry) < rows_.size())
    for (const auto& kind : rows_[std::size_t(entry)])
      for (const TRow& r : kind) AddDistinct(rates, r.Rate);
  text.clear();
  for (const std::string& r : rates) text += "\r" + r;
  // Closes an empty last rate, which would otherwise look like a mere trailing separator: the
  // rates 13 and "" give "\r13\r\r".
  if (!text.empty() && text.back() == '\r') text += '\r';
  return true;
}

// An unknown person gives the same bare "\r" as one without rows of the rate; RatesText is the
// method that tells them apart. Empty months are written too, so the number of fields per kind is
// fixed.
std::string TRegisterStore::PersonText(const std::string& key, const std::string& rate) const {
  std::string text = "\r";
  const int entry = Entry(key);
  if (entry < 0 || std::size_t(entry) >= rows_.size()) return text;
  auto months = [&](const TMonths& m) {
    for (const std::string& v : m) text += "\t" + v;
  };
  static const char* const kKindDigit[kKinds] = {"1", "2", "3", "4"};
  for (int kind = 0; kind < kKinds; ++kind)
    for (const TRow& r : rows_[std::size_t(entry)][kind]) {
      if (r.Rate != rate) continue;
      text += kKindDigit[kind];
      if (kind == kIncome) {
        text += "\t" + r.Code;
        months(r.A);
        text += "\t" + r.DiscountCode;
        months(r.B);
      } else if (kind == kDeduction) {
        text += "\t" + r.Code;
        months(r.A);
        months(r.B);
      } else {
        text += "\t" + r.Rate;
        months(r.A);
      }
      text += "\r";
    }
  return text;
}

// ---- the annual data ----

void TAnnualStore::Clear() {
  ClearHead();
  Requested.clear();
  rows_.clear();
  incomeIndex_.clear();
  deductionIndex_.clear();
  taxIndex_.clear();
}

void TAnnualStore::Request(std::string_view list) {
  Requested = list;
  // The closing separator lets IsRequested look for whole keys: ",12,15" becomes ",12,15,", where
  // ",1," is not found although 1 begins both keys.
  if (!Requested.empty() && Requested.back() != Requested.front()) Requested += Requested.front();
}

bool TAnnualStore::IsRequested(const std::string& key) const {
  if (Requested.empty()) return true;
  const char sep = Requested.front();
  return Requested.find(sep + key + sep) != std::string::npos;
}

void TAnnualStore::BookIncome(const std::vector<int>& entries, int month, const std::string& rate,
                              const std::string& code, const std::string& discountCode, const std::string& sum,
                              const std::string& discount) {
  for (int e : entries) {
    auto& rows = RowsOf(e).Income;
    // The month is part of the key, so each month gets its own row, where the register keeps
    // twelve months in one row.
    const auto [it, added] = incomeIndex_.emplace(
        Joined({std::to_string(e), rate, std::to_string(month), code, discountCode}), rows.size());
    if (added) rows.push_back(TIncome{e, month, rate, code, discountCode, {}, {}});
    TIncome& r = rows[it->second];
    const std::string m = std::to_string(month);
    Add(r.Income, sum, e, {"1 ", rate, " M", m, " ", code});
    Add(r.Discount, discount, e, {"1 ", rate, " M", m, " ", discountCode});
  }
}

void TAnnualStore::BookDeduction(const std::vector<int>& entries, const std::string& code, const std::string& amount) {
  for (int e : entries) {
    auto& rows = RowsOf(e).Deductions;
    // No month in the key: the amounts of a code add up over all months booked.
    const auto [it, added] = deductionIndex_.emplace(Joined({std::to_string(e), code}), rows.size());
    if (added) rows.push_back(TDeduction{e, code, {}});
    Add(rows[it->second].Amount, amount, e, {"2 ", code});
  }
}

// The reference holds only until a call with a higher entry number grows rows_; the callers finish
// with one entry before they turn to the next.
TAnnualStore::TEntryRows& TAnnualStore::RowsOf(int entry) {
  if (rows_.size() <= std::size_t(entry)) rows_.resize(std::size_t(entry) + 1);
  return rows_[std::size_t(entry)];
}

// Advance and withheld tax of one rate share a row, whichever is booked first.
TAnnualStore::TTax& TAnnualStore::TaxOf(int entry, const std::string& rate) {
  auto& rows = RowsOf(entry).Tax;
  const auto [it, added] = taxIndex_.emplace(Joined({std::to_string(entry), rate}), rows.size());
  if (added) rows.push_back(TTax{entry, rate, {}, {}});
  return rows[it->second];
}

void TAnnualStore::BookAdvance(const std::vector<int>& entries, const std::string& rate, const std::string& sum) {
  for (int e : entries) Add(TaxOf(e, rate).Advance, sum, e, {"3 ", rate, " 2"});
}

void TAnnualStore::BookTax(const std::vector<int>& entries, const std::string& rate, const std::string& sum) {
  for (int e : entries) Add(TaxOf(e, rate).Withheld, sum, e, {"3 ", rate, " 3"});
}

bool TAnnualStore::RatesText(const std::string& key, std::string& text) const {
  const int entry = Entry(key);
  if (entry < 0) return false;
  TTaxTexts rates;
  if (std::size_t(entry) < rows_.size()) {
    const TEntryRows& rows = rows_[std::size_t(entry)];
    for (const TIncome& r : rows.Income) AddDistinct(rates, r.Rate);
    // Deduction rows store no rate; they count as "13" here and in PersonText, and the two must
    // agree.
    if (!rows.Deductions.empty()) AddDistinct(rates, "13");
    for (const TTax& r : rows.Tax) AddDistinct(rates, r.Rate);
  }
  text.clear();
  for (const std::string& r : rates) text += "\t" + r;
  return true;
}

bool TAnnualStore::PersonText(const std::string& key, const std::string& rate, std::string& text) const {
  const int entry = Entry(key);
  if (entry < 0) return false;
  TTaxTexts rows;
  auto row = [&](std::initializer_list<std::string_view> fields) {
    std::string r;
    for (std::string_view f : fields) {
      r += '\t';
      r += f;
    }
    rows.push_back(std::move(r));
  };
  // An entry gets its number before anything is booked for it, so rows_ can be shorter than the
  // list of entries. Such a person answers true with an empty text.
  static const TEntryRows kNone;
  const TEntryRows& rs = std::size_t(entry) < rows_.size() ? rows_[std::size_t(entry)] : kNone;
  for (const TIncome& r : rs.Income)
    if (r.Rate == rate) row({"1", std::to_string(r.Month), r.Code, r.Income, r.DiscountCode, r.Discount});
  if (rate == "13")
    for (const TDeduction& r : rs.Deductions) row({"2", r.Code, r.Amount});
  for (const TTax& r : rs.Tax)
    if (r.Rate == rate) row({"3", "", r.Advance, r.Withheld, "", ""});
  text.clear();
  if (rows.empty()) return true;
  // Each row is led by "\r", the first one too: income of 100 with code 2000 in month 3 and no
  // discount gives "\r\t1\t3\t2000\t100\t\t".
  for (std::size_t i = 0; i < rows.size(); ++i) text += "\r" + rows[i];
  return true;
}

// ---- shared by the builds ----

bool TRegisterBooking::Book(const TTaxLine& l, int month, const std::vector<int>& entries) {
  const std::string nach(l.Nach), sum(l.Sum);
  // The kind is settled in a fixed order: no codes at all, then a first digit 5, then a tax code,
  // then income. A false result comes only from the code book check below; a line that fits no
  // kind is passed over with true.
  if (l.Nuk.empty() && l.Nach.empty()) {
    if (!l.Kvych.empty() || !l.Svych.empty() || !l.PrVych.empty())
      store_.BookDeduction(entries, month, std::string(l.Kvych), std::string(l.Svych),
                           std::string(l.PrVych.empty() ? l.Svych : l.PrVych));
    return true;
  }
  // Only a line without Nuk is checked; one that has it goes on even when its Nach is unknown to
  // the code book.
  if (l.Nuk.empty() && s_.KOfNU(nach).empty()) return false;
  if (!nach.empty() && nach[0] == '5') {
    // A code in 5 that has no advance rate ends here and is not tried as tax or income.
    const std::string rate = TotalsAdvanceRate(nach);
    if (!rate.empty()) store_.BookAdvance(entries, month, rate, sum);
    return true;
  }
  // Asked before the income test, so a tax code with a first digit up to 4 is booked as tax. Codes
  // from 6 to 9 that are no tax codes fall through both branches and are not booked.
  if (const std::string rate = taxRate_(nach); !rate.empty()) {
    store_.BookTax(entries, month, rate, sum);
  } else if ((!nach.empty() || emptyCodeAsked_) &&
             (nach.empty() || nach[0] < '0' || nach[0] > '9' || nach[0] - '0' <= 4)) {
    std::string income, discount, rate;
    if (s_.Dataset1OfNU(nach, income, discount, rate))
      store_.BookIncome(entries, month, rate, income, discount, sum, std::string(l.Sskd));
  }
  return true;
}

TAnnualBooking::TAnnualBooking(TAnnualStore& store, TTaxServices& s, const std::string& dataset, TTaxRateOf taxRate,
                               bool belowZeroIsIncome)
    : store_(store), s_(s), taxRate_(std::move(taxRate)), belowZero_(belowZeroIsIncome) {
  // The columns run in parallel, so one row number serves them all: 0 the key, 1 the code, 2 and 3
  // the income and discount codes, 6 the rate. When a key or code repeats, emplace keeps its first
  // row.
  codes_ = DatasetColumns(dataset, 7, false);
  for (std::size_t i = 0; i < codes_[0].size(); ++i) {
    byKey_.emplace(codes_[0][i], i);
    byCode_.emplace(codes_[1][i], i);
  }
  // Decides for the object's whole life whether Book reads these columns or asks the services for
  // each line.
  fetched_ = !codes_[0].empty();
}

void TAnnualBooking::Book(const TTaxLine& l, int month, const std::vector<int>& entries) {
  std::string code(l.Nach);
  // Nuk takes precedence over Nach. A key that the fetched columns lack clears the code, and the
  // line is then treated as one without a code.
  if (!l.Nuk.empty()) {
    const std::string key(l.Nuk);
    if (!fetched_) code = s_.NUOf(key);
    else if (const auto it = byKey_.find(key); it != byKey_.end()) code = codes_[1][it->second];
    else code.clear();
  }
  // The order differs from the register's: a first digit of 0 to 4 is taken as income before
  // taxRate_ is asked. With belowZero_ set, characters below "0" such as a space or "-" count too;
  // the cast keeps out bytes from 0x80 up, which are negative where char is signed and would pass
  // the test against "4".
  if (code.empty()) {
    const std::string amount(l.PrVych.empty() ? l.Svych : l.PrVych);
    if (!l.Kvych.empty() || !amount.empty()) store_.BookDeduction(entries, std::string(l.Kvych), amount);
  } else if (code[0] <= '4' && (code[0] >= '0' || (belowZero_ && static_cast<unsigned char>(code[0]) < 0x80))) {
    std::string income, discount, rate;
    if (fetched_) {
      const auto it = byCode_.find(code);
      // An income code without a row in the columns is dropped without a booking.
      if (it == byCode_.end()) return;
      income = codes_[2][it->second], discount = codes_[3][it->second], rate = codes_[6][it->second];
    } else if (!s_.Dataset1OfNU(code, income, discount, rate)) {
      return;
    }
    store_.BookIncome(entries, month, rate, income, discount, std::string(l.Sum), std::string(l.Sskd));
  } else if (code[0] == '5') {
    const std::string rate = TotalsAdvanceRate(code);
    if (!rate.empty()) store_.BookAdvance(entries, rate, std::string(l.Sum));
  } else if (const std::string rate = taxRate_(code); !rate.empty()) {
    store_.BookTax(entries, rate, std::string(l.Sum));
  }
}

// data must bring its own closing backslash: "D\", stem "N", year 2015 and month 3 give
// "D\2015\N03.QzB".
std::string TaxMonthFile(const std::string& data, const std::string& stem, int year, int month, std::string_view tail) {
  return data + StrPadLeft(std::to_string(year), '0', 4) + "\\" + stem + StrPadLeft(std::to_string(month), '0', 2) +
         std::string(tail) + ".QzB";
}

void TQuarterResult::LogRows() const {
  // Leaves before the lines are put together when the level is not logged. Sections are written in
  // stored order with their Variant in brackets, not grouped by period as in Text.
  if (!LogWanted(1)) return;
  for (const TPeriod& p : Periods)
    LogWrite(1, "    0;" + p.Oktmo + ";" + p.Kpp + ";" + p.Persons + ";" + p.Withheld + ";;");
  for (const TSection1& s : Section1)
    LogWrite(1, "    1(" + std::to_string(s.Variant) + ");" + s.Rate + ";" + s.Income + ";" + s.Dividends + ";" +
                    s.Deductions + ";" + s.Tax + ";" + s.TaxDividends + ";" + s.Advance);
  for (const TSection2& s : Section2)
    LogWrite(1, "    2(" + std::to_string(s.Variant) + ");" + s.Date1 + ";" + s.Date2 + ";" + s.Date3 + ";" + s.Income +
                    ";" + s.Withheld + ";" + s.Remark);
}

std::string TQuarterResult::Text() const {
  std::string text;
  // A section row belongs to the period whose position equals its Variant, counted from 0; rows
  // with another number do not appear. Period 0 with 45, 77, 3 persons and 100 withheld starts as
  // "\r\t0\t;45;77;3;100;;", followed by its section 1 and then its section 2 items. Without
  // periods the text is empty.
  for (std::size_t e = 0; e < Periods.size(); ++e) {
    const TPeriod& p = Periods[e];
    text += "\r\t0\t;" + p.Oktmo + ";" + p.Kpp + ";" + p.Persons + ";" + p.Withheld + ";;";
    for (const TSection1& s : Section1)
      if (s.Variant == int(e))
        text += "\t1\t;" + s.Rate + ";" + s.Income + ";" + s.Dividends + ";" + s.Deductions + ";" + s.Tax + ";" +
                s.TaxDividends + ";" + s.Advance;
    for (const TSection2& s : Section2)
      if (s.Variant == int(e))
        text += "\t2\t;" + s.Date1 + ";" + s.Date2 + ";" + s.Date3 + ";" + s.Income + ";" + s.Withheld + ";" + s.Remark;
  }
  return text;
}

}  // namespace soval
