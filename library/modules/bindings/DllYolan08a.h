#pragma once
// Binding of Yolan08a: funding budgets.
//
// The module cuts an answer longer than the buffer to the capacity and
// reports the length it copied, so a cut list looks whole. Every answer
// that fills its buffer is therefore taken as possibly cut and asked again
// with a buffer twice as large, until it fits.

#include <cstdint>
#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllYolan08a : public TDllOf<TDllCalls<TLordDll>, "Yolan08a"> {
 public:
  ~TDllYolan08a() override;

  // The budget whose accruals list the code; the default when none.
  std::string FindKOfNach(const std::string& code, const std::string& def);
  // The budget's name.
  std::string FindNameOfK(const std::string& key, const std::string& def);
  // The number of budgets; -1 when the module cannot tell.
  std::int32_t CountGet();
  // True when the code is on the module's list of accruals the calculation
  // does not use.
  bool IsUnusable(const std::string& key);
  // The budget rows of the split deduction the code belongs to: budget keys,
  // general deduction codes, budget deduction codes, in step. The lists are
  // refilled only when the module answers true.
  bool FindDataset1OfUder(const std::string& code, StrList& keys, StrList& general, StrList& budget);
  // Per budget its deductions with their excluded accruals, one row each. Logged at level 0.
  bool ListK_QUderQIskluch(StrList& keys, StrList& deductions, StrList& exclusions);
  // Per budget its split deduction codes, one row (budget key, code) each. Logged at level 10.
  bool ListK_ListUder(StrList& keys, StrList& deductions);

 private:
  // A query of one text (taken over only on true), asked again while its
  // answer fills the buffer.
  bool Whole(const char* name, const std::string& key, std::string& text, std::int32_t capacity);
  // A text without input (the budget tables), likewise; false when the module answers false.
  bool WholeBuffer(const char* name, std::string& text, std::int32_t capacity);
};
