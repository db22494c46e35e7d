/*
 * Reads comma-separated lists of numbers and ranges kept as text. NumberInRanges scans a list and
 * leaves it alone, while NumberListNext takes from the front and writes the rest of a range back.
 * Loop until the list is empty, not until an item is: ",5," first gives an empty item.
 */
#include "modules/common/QzRanges.h"

#include <string>

#include "library/base/QzSys.h"

bool NumberInRanges(std::string_view number, std::string_view ranges) {
  const std::string n = StrTrim(number);
  if (n.empty()) return false;
  std::size_t i = 0;
  // After a closing comma i equals the size, which substr still allows; the empty item is then
  // dropped by the test on lo.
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

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// n written with at least width digits, zero-padded.
std::string NumberWritten(long long n, std::size_t width) {
  const std::string digits = IntToText(n);
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

}  // namespace

std::string NumberListNext(std::string& list) {
  if (!list.empty() && list.back() != ',') list += ',';
  const std::size_t comma = list.find(',');
  if (comma == std::string::npos) return {};
  std::string item = list.substr(0, comma);
  std::string rest = list.substr(comma + 1);
  const std::size_t dash = item.rfind('-');
  if (dash == std::string::npos) {
    list = std::move(rest);
    return item;
  }
  // each "-" ends a start, so only the text after the one before counts
  std::string startText = item.substr(0, dash);
  // "5-7-9" is read as 7 to 9, and the 5 is lost.
  if (const std::size_t before = startText.rfind('-'); before != std::string::npos) startText.erase(0, before + 1);
  std::string endText = item.substr(dash + 1);
  // Eighteen digits fit a long long, so neither stoll nor start + 1 can overflow.
  if (!AllDigits(startText) || startText.size() > 18) {
    list = std::move(rest);
    return endText;
  }
  const long long start = std::stoll(startText), end = TextToInt(endText);
  const std::size_t width = startText.size();
  // "08-10," gives 08 and leaves "09-10,"; the next call gives 09 and leaves "10,", a plain number
  // that ends the range.
  if (start + 1 < end) list = NumberWritten(start + 1, width) + "-" + endText + "," + rest;
  else if (start + 1 == end) list = NumberWritten(end, width) + "," + rest;
  else list = std::move(rest);
  return NumberWritten(start, width);
}
