#pragma once
// The result buffers of the older modules without clones (Brimo_060 and the
// category reference): callers pass 1024 bytes and no capacity, so a text
// read from one or written into one holds at most 1023 characters and a zero.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

inline constexpr std::size_t kQzBufferText = 1023;

// The buffer's text as the caller handed it in, cut to what a result may hold.
inline std::string QzBufferEntry(const char* buffer) {
  return buffer ? std::string(buffer, strnlen(buffer, kQzBufferText)) : std::string();
}

// The text, cut to 1023 characters, and a zero.
inline void QzBufferPut(char* buffer, const std::string& text) {
  if (buffer == nullptr) return;
  const std::size_t n = std::min(text.size(), kQzBufferText);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}
