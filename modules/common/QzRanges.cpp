#include "modules/common/QzRanges.h"

#include <string>

#include "library/base/QzSys.h"

bool NumberInRanges(std::string_view number, std::string_view ranges) {
  const std::string n = StrTrim(number);
  if (n.empty()) return false;
  std::size_t i = 0;
  while (i <= ranges.size()) {
    std::size_t end = ranges.find(',', i);
    if (end == std::string_view::npos) end = ranges.size();
    const std::string item = StrTrim(ranges.substr(i, end - i));
    const std::size_t dash = item.find('-');
    const std::string lo = StrTrim(item.substr(0, dash));
    const std::string hi = dash == std::string::npos ? lo : StrTrim(item.substr(dash + 1));
    // equal width, so comparing the texts compares the numbers
    if (!lo.empty() && lo.size() == n.size() && hi.size() == n.size() && lo <= n && n <= hi) return true;
    i = end + 1;
  }
  return false;
}
