/*
 * Fetches all timesheet parameters in one query whose key is the separator.
 */
#include "library/modules/bindings/DllFerrin08a.h"

TDllFerrin08a::~TDllFerrin08a() = default;

bool TDllFerrin08a::ValuesRead(const std::string& separator, std::string& text) {
  return FindClone("ValuesRead", separator, text, 16383);
}
