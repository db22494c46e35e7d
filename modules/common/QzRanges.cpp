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

namespace {

// The numbers from..to (from alone when to lies below it), each padded with
// zeros to width, joined by ",".
std::string RangeWritten(int from, int to, std::size_t width) {
  std::string out;
  for (long long n = from; n == from || n <= to; ++n) {
    if (!out.empty()) out += ',';
    const std::string digits = IntToText(n);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
  }
  return out;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string NumberListNext(std::string& list) {
  if (!list.empty() && list.back() != ',') list += ',';
  std::string read, startText;
  int start = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (c == '-') {
      start = TextToInt(read);
      startText = read;
      read.clear();
    } else if (c != ',') {
      read += c;
    } else if (start > 0) {
      // the range at the front becomes its numbers; reading starts again
      const std::size_t width = AllDigits(startText) ? startText.size() : 0;
      list = RangeWritten(start, TextToInt(read), width) + list.substr(i);
      read.clear();
      startText.clear();
      start = 0;
      i = std::size_t(-1);
    } else {
      list.erase(0, i + 1);
      return read;
    }
  }
  return {};
}
