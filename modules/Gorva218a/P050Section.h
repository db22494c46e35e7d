#pragma once
// One rate section of a certificate without its window: the rate, the
// income and deduction lines by month, the year's deductions by kind with
// the taxable sum, six taxes, and the notifications of rights to deductions
// or to a reduction of the tax. Every entered sum and tax has a calculated
// twin; the calculation runs as a chain of steps, each running the next, and
// an entered value restarts it at its own step.
//
// Sums are number texts with two decimals, taxes whole roubles.

#include <array>
#include <string>
#include <vector>

#include "modules/Gorva218a/P050Books.h"

class TQzBFieldList;

// A line: month ("1".."12", "13" for a deduction of the year), income code
// and sum, deduction code(s) and sum(s) (several joined by "\").
struct TP050Line {
  std::string Month, IncomeCode, Income, DeductionCode, Deduction;
  bool operator==(const TP050Line&) const = default;
};

// A notification: type ("1" property, "2" social deduction, "3" reduction
// by the advance payments), tax office, number, date YYYYMMDD.
struct TP050Notice {
  std::string Type, Office, Number, Date;
  bool operator==(const TP050Notice&) const = default;
};

enum TP050Sum { kP050SumFull, kP050SumStd, kP050SumSocial, kP050SumHouse, kP050SumOther, kP050SumTaxable };
enum TP050Tax { kP050TaxCount, kP050TaxAdvance, kP050TaxWithheld, kP050TaxTransferred, kP050TaxExcess, kP050TaxDebt };

class TP050Section {
 public:
  explicit TP050Section(TP050Books& books);

  std::string Rate;                // the rate letter; empty until chosen
  std::string RateText, RateNote;  // the rate in per cent and its remark
  std::vector<TP050Line> Lines;    // in display order (by month)
  std::vector<TP050Notice> Notices;

  std::array<std::string, 6> Sums, SumsCalc;  // by TP050Sum
  std::string SumFreeCalc;                    // income less the lines' deductions
  std::string Dividends;
  std::vector<std::string> MemoSum;
  std::array<std::string, 6> Taxes, TaxesCalc;  // by TP050Tax; the advance has no calculated twin
  std::vector<std::string> MemoTax;

  // The certificate's sign. A successor's certificate acts as the agent's
  // of the same kind: 3 as 1 (tax withheld), 4 as 2 (not withheld).
  void SignSet(int sign);
  int Sign() const { return sign_; }
  // The tax withheld, transferred and over-withheld are entered (sign 1).
  bool WithheldEditable() const { return sign_ == 1; }

  // The rate and remark of Rate from the rate book, then LinesRecalc.
  void RateShow();

  // The calculation chain.
  void LinesRecalc();
  void SumFreeRecalc();
  void SumSocialRecalc();
  void SumHouseRecalc();
  void SumOtherRecalc();
  void SumTaxableRecalc();
  void TaxCountRecalc();
  void TaxesRecalc();
  void TaxDiffRecalc();

  // An entered value: the chain restarts at its step.
  void SumSet(TP050Sum sum, const std::string& text);
  void TaxSet(TP050Tax tax, const std::string& text);
  // "*" in an entered edit: takes its calculated twin (not into withheld
  // and transferred while the sign is 2; the advance has none); true when
  // taken.
  bool SumTake(TP050Sum sum);
  bool TaxTake(TP050Tax tax);

  // Lines: sorted by month (stably), each change recalculated.
  void LinesSort();
  void LineAdd(const TP050Line& line);
  void LineDelete(std::size_t index);
  // Like lines (month, income code, deduction code the same) merged into
  // the first of their group, for the rate "П" only.
  bool CanJoin() const;
  void Join();

  // The cancel lock: open until the section holds any data, then for good.
  bool CancelAllowed() const { return cancel_; }
  void CancelForbid() { cancel_ = false; }
  void CancelForbidIfData();
  bool Empty() const;
  // Esc cancels while cancelling is allowed; once locked it accepts.
  bool EscCancels() const { return cancel_; }
  // Whether the window may close: with "Принять" always; otherwise only
  // while cancelling is allowed, else the message why not.
  bool CloseQuery(bool accepted) const;

  // The notifications under the prefix of the section ("<i>_").
  void NoticesLoad(TQzBFieldList& record, const std::string& prefix);
  void NoticesStore(TQzBFieldList& record, const std::string& prefix) const;
  void NoticesSort();
  // Changes of the list; each closes the cancel lock.
  void NoticeAdd(const TP050Notice& notice);
  void NoticeReplace(std::size_t index, const TP050Notice& notice);
  void NoticeDelete(std::size_t index);
  // Whether a notification of the type exists; how many.
  int NoticeCount(const std::string& type) const;

  // The sum of the deductions of the lines of a kind letter (month 13 only
  // when year is set).
  std::string DeductionsOfKind(std::string_view kind) const;

  TP050Books& Books() { return books_; }

 private:
  std::string Room(const std::string& deductionsAbove) const;
  TP050Books& books_;
  int sign_ = 1;
  bool cancel_ = true;
};

// The deductions of a line: code and sum pairs of its "\"-joined cells.
std::vector<std::pair<std::string, std::string>> P050Deductions(const TP050Line& line);
// The sum of a line's deductions.
std::string P050DeductionTotal(const TP050Line& line);
// Number texts: the smaller; zero or less as "0.00".
std::string P050Min(const std::string& a, const std::string& b);
std::string P050AtLeastZero(const std::string& a);
// A product rounded to whole roubles (half away from zero).
std::string P050Roubles(long double value);
