#pragma once
// What a certificate asks the tax code books: an income code's rate letters,
// a deduction code's kind letters ("С" standard, "Ц" social, "И" property,
// "Ф" other) and rate letters, and a rate letter's rate and remark; each
// from the record valid on 1 January of the report year. No answer is the
// empty text.

#include <string>

class TDllQzBs10a;

class TP050Books {
 public:
  virtual ~TP050Books() = default;
  virtual std::string IncomeRates(const std::string& code) = 0;
  virtual std::string DeductionKinds(const std::string& code) = 0;
  virtual std::string DeductionRates(const std::string& code) = 0;
  virtual std::string IncomeKinds(const std::string& code) = 0;
  virtual std::string IncomeName(const std::string& code) = 0;
  virtual std::string DeductionName(const std::string& code) = 0;
  // The rate in per cent and its remark.
  virtual std::string RateName(const std::string& letter) = 0;
  virtual std::string RateRemark(const std::string& letter) = 0;
  // The identity document book: a code's name, and the book's chooser
  // (true when a code was chosen). None by default.
  virtual std::string DocumentName(const std::string&) { return {}; }
  virtual bool DocumentChoose(std::string&) { return false; }
  // The code choosers: an income code for the rate letter, a deduction code
  // of the kinds offered for it (code in and out; true when chosen).
  virtual bool IncomeChoose(std::string&, const std::string&) { return false; }
  // The rate book's chooser: a rate letter in and out; true when chosen.
  virtual bool RateChoose(std::string&) { return false; }
  virtual bool DeductionChoose(std::string&, const std::string&, const std::string&) { return false; }
};

// The books of the reference module (nothing answers without it).
class TP050QzBsBooks : public TP050Books {
 public:
  TP050QzBsBooks(TDllQzBs10a* dll, int year);
  std::string IncomeRates(const std::string& code) override;
  std::string DeductionKinds(const std::string& code) override;
  std::string DeductionRates(const std::string& code) override;
  std::string IncomeKinds(const std::string& code) override;
  std::string IncomeName(const std::string& code) override;
  std::string DeductionName(const std::string& code) override;
  std::string RateName(const std::string& letter) override;
  std::string RateRemark(const std::string& letter) override;
  std::string DocumentName(const std::string& code) override;
  bool DocumentChoose(std::string& code) override;
  bool IncomeChoose(std::string& code, const std::string& rate) override;
  bool RateChoose(std::string& letter) override;
  bool DeductionChoose(std::string& code, const std::string& kinds, const std::string& rate) override;
  // The document book's file (DocumFNS.QzB of the system folder).
  std::string DocumentBook;

 private:
  enum Book { kIncome, kDeduction, kRate };
  // A field of the record of the code valid in the period.
  std::string Field(Book book, const std::string& code, int field);
  TDllQzBs10a* dll_;
  std::string period_;
};
