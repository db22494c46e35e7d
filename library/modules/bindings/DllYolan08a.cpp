#include "library/modules/bindings/DllYolan08a.h"

#include "library/base/QzLog.h"

TDllYolan08a::~TDllYolan08a() = default;

std::string TDllYolan08a::FindKOfNach(const std::string& code, const std::string& def) {
  return Query("FindKOfNach", code, def, kDllText);
}

std::string TDllYolan08a::FindNameOfK(const std::string& key, const std::string& def) {
  return Query("FindNameOfK", key, def, kDllText);
}

std::int32_t TDllYolan08a::CountGet() {
  std::int32_t count = -1;
  if (!FuncClonePointer("CountGet", &count)) return -1;
  return count;
}

bool TDllYolan08a::IsUnusable(const std::string& key) {
  std::string list;
  if (!FindClone("FindUnusableList", "\r", list, 4095)) return false;
  return SeparatedListHas(list, key);
}

bool TDllYolan08a::FindDataset1OfUder(const std::string& code, StrList& keys, StrList& general,
                                      StrList& budget) {
  std::string r1, r2, r3;
  if (!FindTextsOut("FindDataset1OfUder", code, TOut{r1, kDllText}, TOut{r2, 4095}, TOut{r3, 4095}))
    return false;
  keys.clear();
  general.clear();
  budget.clear();
  UderDataset1Parse(r1, r2, r3, keys, general, budget);
  return true;
}

bool TDllYolan08a::ListK_QUderQIskluch(StrList& keys, StrList& deductions, StrList& exclusions) {
  std::string text;
  const bool ok = FuncCloneBuffer("FindQKQUderQIskluch", text, 16383);
  if (LogWanted(0)) LogWrite(0, "ListK_QUderQIskluch: FindQKQUderQIskluch=\"" + text + "\"");
  if (!ok) return false;
  keys.clear();
  deductions.clear();
  exclusions.clear();
  BudgetExclusionsParse(text, keys, deductions, exclusions);
  return true;
}

bool TDllYolan08a::ListK_ListUder(StrList& keys, StrList& deductions) {
  std::string text;
  const bool ok = FuncCloneBuffer("FindQKQUder", text, 16383);
  if (LogWanted(10)) LogWrite(10, "ListK_ListUder: FindQKQUder=\"" + text + "\"");
  if (!ok) return false;
  keys.clear();
  deductions.clear();
  BudgetDeductionsParse(text, keys, deductions);
  return true;
}
