#pragma once
// The stores of the income-tax data sets a clone keeps for the card module
// (the register of a year) and for the annual certificates, and the texts
// they answer with. Pure: each build's reading books into them, the
// exports read them. The texts are the shapes the binding's parsers read
// (library/modules/bindings/DllDataset.h).

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace soval {

using TTaxTexts = std::vector<std::string>;
using TMonths = std::array<std::string, 12>;

// An amount added into a stored number text; empty and empty stay empty.
void TaxAmountAdd(std::string& stored, std::string_view amount);

// (personnel key, OKTMO, KPP) triples in the order first booked; a map
// beside the list keeps the look-up flat in the number of persons.
class TTaxEntries {
 public:
  int Find(const std::string& key, const std::string& oktmo, const std::string& kpp) const;
  int Get(const std::string& key, const std::string& oktmo, const std::string& kpp);
  // The entries a line of a person in a department goes to: the person over
  // all departments, then with the OKTMO, with the KPP, with both, each
  // where its halves are not empty.
  std::vector<int> OfDepartment(const std::string& key, const std::string& oktmo, const std::string& kpp);
  // The distinct (OKTMO, KPP) pairs in entry order: "\r", then "\t" OKTMO
  // "\t" KPP "\r" each, the final "\r" dropped; added gets each new pair.
  std::string PairList(TTaxTexts* added = nullptr) const;
  std::size_t Size() const { return keys_.size(); }
  const std::string& Key(int entry) const { return keys_[std::size_t(entry)]; }
  const std::string& Oktmo(int entry) const { return oktmo_[std::size_t(entry)]; }
  const std::string& Kpp(int entry) const { return kpp_[std::size_t(entry)]; }
  void Clear();

 private:
  TTaxTexts keys_, oktmo_, kpp_;
  std::map<std::string, int> index_;
};

// True when the pair list offers nothing to choose: empty or the empty pair only.
bool TaxPairsNothingToChoose(const std::string& list);

// What both stores hold beside their rows: the entries, the OKTMO and KPP
// filters the texts read, and the last text defined.
struct TTaxStoreHead {
  TTaxEntries Entries;
  std::string Oktmo, Kpp;
  std::string Defined;
  // Told of every booking when set: what was booked, the entry, the amount
  // before and after (the builds log it).
  std::function<void(const std::string& what, int entry, const std::string& before, const std::string& after)> Note;
  // The person's entry under the filters; -1 when none.
  int Entry(const std::string& key) const { return Entries.Find(key, Oktmo, Kpp); }
  void ClearHead();

 protected:
  // An amount added into a stored one, told to Note under the parts of its name.
  void Add(std::string& stored, std::string_view amount, int entry, std::initializer_list<std::string_view> what);
};

// The register of a year: per entry, income, deduction, tax-withheld and
// fixed-advance rows with twelve months each.
class TRegisterStore : public TTaxStoreHead {
 public:
  TTaxTexts Requested;

  void Clear();
  // The keys of a list led by its separator; empty keys skipped.
  void Request(std::string_view list);
  bool IsRequested(const std::string& key) const;

  void BookIncome(const std::vector<int>& entries, int month, const std::string& rate, const std::string& code,
                  const std::string& discountCode, const std::string& sum, const std::string& discount);
  // ПрВЫЧ, or СВЫЧ when ПрВЫЧ is empty, is the amount taken into account.
  void BookDeduction(const std::vector<int>& entries, int month, const std::string& code, const std::string& amount,
                     const std::string& taken);
  void BookTax(const std::vector<int>& entries, int month, const std::string& rate, const std::string& sum);
  void BookAdvance(const std::vector<int>& entries, int month, const std::string& rate, const std::string& sum);

  // The person's rates under the filters, each led by "\r" (one more "\r"
  // after an empty last rate); false without an entry.
  bool RatesText(const std::string& key, std::string& text) const;
  // "\r", then a line per row of the rate, fields by "\t", each line ended by
  // "\r": kinds 1 (27 fields), 2 (26), 3 and 4 (14).
  std::string PersonText(const std::string& key, const std::string& rate) const;

 private:
  struct TRow {
    int Entry = 0;
    std::string Rate, Code, DiscountCode;
    TMonths A, B;  // income/discount, deduction/taken, tax, payment
  };
  enum Kind { kIncome, kDeduction, kTax, kAdvance, kKinds };
  // rows by entry, then kind, in booking order: a person's texts read only theirs
  std::vector<std::array<std::vector<TRow>, kKinds>> rows_;
  std::array<std::map<std::string, std::size_t>, kKinds> index_;
  TRow& RowOf(Kind kind, int entry, const std::string& rate, const std::string& code, const std::string& discountCode);
};

// The annual certificate data: per entry, income rows by month, one
// deduction amount per code and a tax row per rate.
class TAnnualStore : public TTaxStoreHead {
 public:
  std::string Requested;  // led and ended by its separator; empty: everybody
  int LastMonth = 12;     // kept over clearing

  void Clear();
  // Stores the list, ending it with its separator.
  void Request(std::string_view list);
  bool IsRequested(const std::string& key) const;

  void BookIncome(const std::vector<int>& entries, int month, const std::string& rate, const std::string& code,
                  const std::string& discountCode, const std::string& sum, const std::string& discount);
  void BookDeduction(const std::vector<int>& entries, const std::string& code, const std::string& amount);
  void BookAdvance(const std::vector<int>& entries, const std::string& rate, const std::string& sum);
  void BookTax(const std::vector<int>& entries, const std::string& rate, const std::string& sum);

  // "\t" and the rates joined by "\t" (income, deduction, tax rows); false without an entry.
  bool RatesText(const std::string& key, std::string& text) const;
  // "\r" and the rows of the rate (fields each led by "\t", rows joined by
  // "\r"); empty with no row of the rate; false without an entry.
  bool PersonText(const std::string& key, const std::string& rate, std::string& text) const;

 private:
  struct TIncome {
    int Entry = 0, Month = 0;
    std::string Rate, Code, DiscountCode, Income, Discount;
  };
  struct TDeduction {
    int Entry = 0;
    std::string Code, Amount;
  };
  struct TTax {
    int Entry = 0;
    std::string Rate, Advance, Withheld;
  };
  struct TEntryRows {
    std::vector<TIncome> Income;
    std::vector<TDeduction> Deductions;
    std::vector<TTax> Tax;
  };
  std::vector<TEntryRows> rows_;  // by entry
  std::map<std::string, std::size_t> incomeIndex_, deductionIndex_, taxIndex_;
  TEntryRows& RowsOf(int entry);
  TTax& TaxOf(int entry, const std::string& rate);
};

// What the builds ask of the card module, the code book and the
// departments: the module answers from its sisters, the tests from tables.
class TTaxServices {
 public:
  virtual ~TTaxServices() = default;
  // The card module: the month raised (false: the month is not read), released.
  virtual bool CardsMonth(int year, int month) = 0;
  virtual void CardsDone() = 0;
  virtual std::string KOfTN(const std::string& tn) = 0;
  virtual std::string GBestorOf(const std::string& k) = 0;  // the personnel link, led by its separator
  // The departments data set of a month ("\r", tab, key, tab, OKTMO, tab, KPP).
  virtual std::string Departments(int year, int month) = 0;
  // The code book.
  virtual std::string KOfNU(const std::string& code) = 0;
  virtual std::string NUOf(const std::string& key) = 0;
  // Income code, discount code and rate of an accrual; false when it has none.
  virtual bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& rate) = 0;
};

// The codes and amounts of a read line the bookings look at, trimmed.
struct TTaxLine {
  std::string_view Nuk, Nach, Sum, Sskd, Kvych, Svych, PrVych;
};
// The withheld tax's rate of a code as the build knows its tax codes; empty
// for none.
using TTaxRateOf = std::function<std::string(const std::string& code)>;

// The register's booking of a read line, alike in both builds: without НУК
// and НАЧ a deduction; a code without its key in the code book stops (Book
// answers false, the caller tells it); "5" and a tax code a fixed advance,
// a tax code withheld tax, a first digit to 4 (a character that is no digit
// reads as 0) income by the code book. emptyCodeAsked: a line with НУК but
// no НАЧ asks the code book for the empty code too.
class TRegisterBooking {
 public:
  TRegisterBooking(TRegisterStore& store, TTaxServices& s, TTaxRateOf taxRate, bool emptyCodeAsked)
      : store_(store), s_(s), taxRate_(std::move(taxRate)), emptyCodeAsked_(emptyCodeAsked) {}
  bool Book(const TTaxLine& l, int month, const std::vector<int>& entries);

 private:
  TRegisterStore& store_;
  TTaxServices& s_;
  TTaxRateOf taxRate_;
  bool emptyCodeAsked_;
};

// The annual data's booking of a read line, alike in both builds: the code
// of НУК through the code book's 2-NDFL data set ("\r\tkey\tcode\tНУД\tНУС
// \tНУСЪ\tНУУ\tНДФЛ" rows), or asked code by code when the data set is
// empty; no code a deduction, income by the code book, "5" and a tax code a
// fixed advance, and the withheld tax of the codes the build knows.
class TAnnualBooking {
 public:
  // belowZeroIsIncome: a first character before "0" counts as income too.
  TAnnualBooking(TAnnualStore& store, TTaxServices& s, const std::string& dataset, TTaxRateOf taxRate,
                 bool belowZeroIsIncome);
  void Book(const TTaxLine& l, int month, const std::vector<int>& entries);

 private:
  TAnnualStore& store_;
  TTaxServices& s_;
  TTaxRateOf taxRate_;
  bool belowZero_;
  std::vector<TTaxTexts> codes_;
  std::map<std::string, std::size_t> byKey_, byCode_;
  bool fetched_;
};

// A month's file: <data><YYYY>\<stem><MM><tail>.QzB (the totals file
// without a tail).
std::string TaxMonthFile(const std::string& data, const std::string& stem, int year, int month,
                         std::string_view tail = {});

// The result rows of a build.
struct TQuarterResult {
  struct TPeriod {
    std::string Oktmo, Kpp, Persons, Withheld;
  };
  struct TSection1 {
    int Variant = 0;
    std::string Rate, Income, Dividends, Deductions, Tax, TaxDividends, Advance;
  };
  struct TSection2 {
    int Variant = 0;
    std::string Date1, Date2, Date3, Remark, Income, Withheld;
  };
  std::vector<TPeriod> Periods;
  std::vector<TSection1> Section1;
  std::vector<TSection2> Section2;
  void Clear() { *this = TQuarterResult{}; }
  // "\r", a line per variant of items "0", "1" and "2", lines joined by "\r".
  std::string Text() const;
  // Every period, section 1 and section 2 row at log level 1.
  void LogRows() const;
};

}  // namespace soval
