#include "modules/common/QzValidity.h"

#include "library/base/QzSys.h"

namespace {
constexpr int kDateLength = 8;
}

std::string QzValidFrom(std::string_view start) { return StrPadRight(start, '0', kDateLength); }

std::string QzValidTo(std::string_view end) { return StrPadRight(end, '9', kDateLength); }

bool QzValidAt(std::string_view start, std::string_view end, std::string_view date) {
  return QzValidFrom(start) <= date && date <= QzValidTo(end);
}
