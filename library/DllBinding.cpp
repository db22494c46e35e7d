#include "library/DllBinding.h"

#include <algorithm>
#include <cstring>

TDllResult::TDllResult(const std::string& text, std::int32_t maxLen)
    : cap_(std::max<std::int32_t>(0, maxLen)), bytes_(std::size_t(cap_) + 1, '\0'), len_(cap_) {
  std::memcpy(bytes_.data(), text.data(), std::min<std::size_t>(text.size(), std::size_t(cap_)));
}

std::string TDllResult::Text() const {
  return std::string(bytes_.data(), std::size_t(std::clamp<std::int32_t>(len_, 0, cap_)));
}

std::string TDllResult::TextToZero() const {
  const std::string text = Text();
  return text.substr(0, text.find('\0'));
}
