/*
 * Forwards lookups in the piece-work catalogue to exports of the same names. The single-key ones
 * hand a default to Query, while the operation lookup fills two texts and reports success as a
 * bool.
 */
#include "library/modules/bindings/DllHovak10a.h"

TDllHovak10a::~TDllHovak10a() = default;

std::string TDllHovak10a::FindKOfTN(const std::string& code, const std::string& def) {
  return Query("FindKOfTN", code, def, kDllText);
}
std::string TDllHovak10a::FindTNOfK(const std::string& key, const std::string& def) {
  return Query("FindTNOfK", key, def, kDllText);
}
std::string TDllHovak10a::FindFIOOfK(const std::string& key, const std::string& def) {
  return Query("FindFIOOfK", key, def, kDllText);
}
// Both outputs get the same capacity, and their order here is the order the export receives them.
bool TDllHovak10a::FindSpOp_K_Op(const std::string& key, const std::string& operation, std::string& name,
                                 std::string& rate) {
  return FindTextsOut("FindSpOp_K_Op", key, operation, TOut{name, kDllText}, TOut{rate, kDllText});
}
