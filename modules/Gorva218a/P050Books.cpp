/*
 * Answers a certificate's questions from the reference module's books as they stood on 1 January
 * of the report year. A lookup goes in two steps: the code and the period give a record key, and
 * the key gives the wanted field. The choosers take the same first step to open the module's list
 * at the present code, then turn the picked key back into a code. Without the module, lookups give
 * empty text and choosers give false.
 */
#include "modules/Gorva218a/P050Books.h"

#include "library/base/QzSys.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "platform/codepage.h"

// The year is padded to four digits, so 2023 gives the period "20230101".
TP050QzBsBooks::TP050QzBsBooks(TDllQzBs10a* dll, int year)
    : dll_(dll), period_(StrPadLeft(IntToText(year), '0', 4) + "0101") {}

// The field number picks the reader: 0 the rates, 1 the kinds, 2 the name, anything else the
// remark. A code with no record in the period ends as empty text before any reader is called.
std::string TP050QzBsBooks::Field(Book book, const std::string& code, int field) {
  if (dll_ == nullptr || code.empty()) return {};
  const std::string file = book == kIncome      ? dll_->FileNDFLProGet()
                           : book == kDeduction ? dll_->FileNDFLDedGet()
                                                : dll_->FileNDFLTaxGet();
  std::string key;
  if (!dll_->FindKOfPeriodKod(file, period_, code, "", key) || key.empty()) return {};
  switch (field) {
    case 0: return dll_->FindTaxOf(file, key, "");
    case 1: return dll_->FindRedOf(file, key, "");
    case 2: return dll_->FindNameOf(file, key, "");
    default: return dll_->FindRemOf(file, key, "");
  }
}

std::string TP050QzBsBooks::IncomeRates(const std::string& code) { return Field(kIncome, code, 0); }
std::string TP050QzBsBooks::IncomeKinds(const std::string& code) { return Field(kIncome, code, 1); }
std::string TP050QzBsBooks::DeductionRates(const std::string& code) { return Field(kDeduction, code, 0); }
std::string TP050QzBsBooks::DeductionKinds(const std::string& code) { return Field(kDeduction, code, 1); }
std::string TP050QzBsBooks::RateName(const std::string& letter) { return Field(kRate, letter, 2); }
std::string TP050QzBsBooks::RateRemark(const std::string& letter) { return Field(kRate, letter, 3); }
std::string TP050QzBsBooks::IncomeName(const std::string& code) { return Field(kIncome, code, 2); }
std::string TP050QzBsBooks::DeductionName(const std::string& code) { return Field(kDeduction, code, 2); }

std::string TP050QzBsBooks::DocumentName(const std::string& code) {
  std::string key;
  if (dll_ == nullptr || code.empty() || !dll_->FindKOfPeriodKod(DocumentBook, period_, code, "", key) || key.empty())
    return {};
  return dll_->FindNameOf(DocumentBook, key, "");
}

bool TP050QzBsBooks::DocumentChoose(std::string& code) {
  if (dll_ == nullptr) return false;
  std::string key;
  // The result is not tested on purpose of the call: an unknown code still opens the list, and the
  // key only tells where to start.
  dll_->FindKOfPeriodKod(DocumentBook, period_, code, "", key);
  if (!dll_->ExecutePeriodK(std::string("Документы..."_cp), DocumentBook, period_, key)) return false;
  code = dll_->FindKodOf(DocumentBook, key, "");
  return true;
}

bool TP050QzBsBooks::RateChoose(std::string& letter) {
  if (dll_ == nullptr) return false;
  const std::string book = dll_->FileNDFLTaxGet();
  std::string key;
  dll_->FindKOfPeriodKod(book, period_, letter, "", key);
  if (!dll_->ExecutePeriodK(std::string("Ставки налога..."_cp), book, period_, key)) return false;
  // Reached only after a choice, so a cancelled list leaves the caller's letter as it was.
  letter = dll_->FindKodOf(book, key, "");
  return true;
}

bool TP050QzBsBooks::IncomeChoose(std::string& code, const std::string& rate) {
  return dll_ != nullptr && dll_->NDFLProExecuteKod(std::string("Виды доходов..."_cp), period_, rate, code);
}

bool TP050QzBsBooks::DeductionChoose(std::string& code, const std::string& kinds, const std::string& rate) {
  // The module takes the rate before the kinds, the reverse of this method's own parameters.
  return dll_ != nullptr && dll_->NDFLDedExecuteKod(std::string("Виды вычетов..."_cp), period_, rate, kinds, code);
}
