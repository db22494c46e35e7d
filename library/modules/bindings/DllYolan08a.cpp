/*
 * Asks the module for budget texts and repeats a call with a larger buffer while the answer fills
 * the one given. Single texts go through Whole or WholeBuffer, while the three-text query runs the
 * same loop itself. Table texts are then parsed into parallel lists, which are cleared only once
 * the module has answered true.
 */
#include "library/modules/bindings/DllYolan08a.h"

#include "library/base/QzLog.h"

namespace {

// Capacities grow from the first buffer's (2^n - 1) by doubling the buffer
// up to this many bytes; an answer that still fills it is taken as it is.
constexpr std::int32_t kLargestBuffer = 1 << 24;

// Keeps the form 2^n - 1: 4095 becomes 8191, then 16383.
std::int32_t Larger(std::int32_t capacity) { return capacity * 2 + 1; }

// The answer filled its buffer and a larger one may be had.
bool Filled(const std::string& text, std::int32_t capacity) {
  // The second condition ends the retry loops: at 16777215 (2^24 - 1) even a full answer no longer
  // counts as filled.
  return std::int32_t(text.size()) >= capacity && capacity < kLargestBuffer - 1;
}

}  // namespace

TDllYolan08a::~TDllYolan08a() = default;

bool TDllYolan08a::Whole(const char* name, const std::string& key, std::string& text, std::int32_t capacity) {
  for (;; capacity = Larger(capacity)) {
    // Each try starts from the caller's text again, so a cut answer never serves as the next try's
    // starting value.
    std::string answer = text;
    // A refusal on a later try also returns false and drops the cut answer of the earlier one.
    if (!FindClone(name, key, answer, capacity)) return false;
    if (!Filled(answer, capacity)) {
      text = std::move(answer);
      return true;
    }
  }
}

bool TDllYolan08a::WholeBuffer(const char* name, std::string& text, std::int32_t capacity) {
  for (;; capacity = Larger(capacity)) {
    std::string answer;
    if (!FuncCloneBuffer(name, answer, capacity)) return false;
    if (!Filled(answer, capacity)) {
      text = std::move(answer);
      return true;
    }
  }
}

std::string TDllYolan08a::FindKOfNach(const std::string& code, const std::string& def) {
  std::string key = def;
  // The result can be ignored: Whole leaves key at the default when it fails.
  Whole("FindKOfNach", code, key, kDllText);
  return key;
}

std::string TDllYolan08a::FindNameOfK(const std::string& key, const std::string& def) {
  std::string name = def;
  Whole("FindNameOfK", key, name, kDllText);
  return name;
}

std::int32_t TDllYolan08a::CountGet() {
  std::int32_t count = -1;
  if (!FuncClonePointer("CountGet", &count)) return -1;
  return count;
}

bool TDllYolan08a::IsUnusable(const std::string& key) {
  std::string list;
  // When the list cannot be had the answer is false, so the code counts as usable.
  return Whole("FindUnusableList", "\r", list, 4095) && SeparatedListHas(list, key);
}

bool TDllYolan08a::FindDataset1OfUder(const std::string& code, StrList& keys, StrList& general, StrList& budget) {
  std::string r1, r2, r3;
  // All three capacities grow together even if only one text was full, so the texts parsed
  // together come from one and the same call.
  for (std::int32_t c1 = kDllText, c2 = 4095, c3 = 4095;; c1 = Larger(c1), c2 = Larger(c2), c3 = Larger(c3)) {
    // Empties what a cut try left behind before the strings are handed over again.
    r1.clear();
    r2.clear();
    r3.clear();
    if (!FindTextsOut("FindDataset1OfUder", code, TOut{r1, c1}, TOut{r2, c2}, TOut{r3, c3})) return false;
    if (!Filled(r1, c1) && !Filled(r2, c2) && !Filled(r3, c3)) break;
  }
  keys.clear();
  general.clear();
  budget.clear();
  UderDataset1Parse(r1, r2, r3, keys, general, budget);
  return true;
}

bool TDllYolan08a::ListK_QUderQIskluch(StrList& keys, StrList& deductions, StrList& exclusions) {
  std::string text;
  const bool ok = WholeBuffer("FindQKQUderQIskluch", text, 16383);
  // Logged before the check, so a refused call shows up too, with an empty text.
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
  const bool ok = WholeBuffer("FindQKQUder", text, 16383);
  if (LogWanted(10)) LogWrite(10, "ListK_ListUder: FindQKQUder=\"" + text + "\"");
  if (!ok) return false;
  keys.clear();
  deductions.clear();
  BudgetDeductionsParse(text, keys, deductions);
  return true;
}
