/*
 * Passes a single lookup through to the module's export; the caller sets the capacity of the
 * returned text with maxLen.
 */
#include "library/modules/bindings/DllGendo08a.h"

TDllGendo08a::~TDllGendo08a() = default;

bool TDllGendo08a::ListTableNameDayHourOf(const std::string& k, const std::string& tn, const std::string& separator,
                                          std::string& text, std::int32_t maxLen) {
  return FindTextsOut("ListTableNameDayHourOf", k, tn, separator, TOut{text, maxLen});
}
