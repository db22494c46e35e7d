/*
 * Runs the card file and fetches its data sets as texts. The period queries hand a default and a
 * fixed buffer size to the query helpers. Data set 2 has no fixed size, so its calls depend on
 * their order: calculate, ask for the size, then get the text.
 */
#include "library/modules/bindings/DllDramin16a.h"

TDllDramin16a::~TDllDramin16a() = default;

bool TDllDramin16a::Execute(const std::string& caption) { return FuncCloneText("Execute", caption) != 0; }

bool TDllDramin16a::ExecuteCard(std::string& selector) { return FindClone("ExecuteCard", "", selector, kDllText); }

std::string TDllDramin16a::FindQTiralvOfKPeriod(const std::string& k, const std::string& first, const std::string& last,
                                                const std::string& def) {
  return Query3("FindQTiralvOfKPeriod", k, first, last, def, 16384);
}

std::string TDllDramin16a::FindQKTiralvOfPeriod(const std::string& first, const std::string& last,
                                                const std::string& def) {
  return Query2("FindQKTiralvOfPeriod", first, last, def, 262144);
}

std::string TDllDramin16a::FindQKDataset1Tiral16OfPeriod(const std::string& def, const std::string& first,
                                                         const std::string& last) {
  return Query2("FindQKDataset1Tiral16OfPeriod", first, last, def, 32768);
}

std::string TDllDramin16a::QKDataset2Tiral16Load(const std::string& def, const std::string& first,
                                                 const std::string& last) {
  std::string text = def;
  if (FuncCloneText2("QKDataset2Tiral16Calculate", first, last) == 0) return text;
  // The division drops the remainder and the added one makes up for it, so a size that is an exact
  // multiple of kDllTextKiB still gets one further block.
  const std::int32_t size = FuncCloneStatic("QKDataset2Tiral16MemorySizeGet");
  // Whole kilobytes, so the buffer always holds the text.
  FuncCloneBuffer("QKDataset2Tiral16Get", text, (size / kDllTextKiB + 1) * kDllTextKiB);
  return text;
}
