/*
 * Forwards the category name lookup to the module, with the larger kDllTextKiB capacity.
 */
#include "library/modules/bindings/DllPemba08a.h"

TDllPemba08a::~TDllPemba08a() = default;

std::string TDllPemba08a::FindNameOf(const std::string& code, const std::string& def) {
  return Query("FindNameOf", code, def, kDllTextKiB);
}
