#pragma once
// How a module library and its host meet: plain C functions, found by name in
// the loaded library, one look-up per call.
//
// - Integers are 32-bit and go by value.
// - A Boolean result is a 32-bit 0 or 1: its lowest byte is the Boolean, and a
//   caller that reads the whole integer sees 0 or 1 as well.
// - Texts are zero-terminated strings in code page 1251; an empty text is an
//   empty string, never a null pointer.
// - A result text goes into the caller's buffer; the capacity comes in an
//   integer passed by address (the buffer holds one byte more, for the zero)
//   and the module replaces it with the length it wrote.
// - The application icon crosses as the bytes of its saved form (QzIconData),
//   never as an object of either side.
// - Nothing else crosses: no C++ object, no exception.

#include <cstdint>

// Marks one export of a module library: C linkage, visible from outside the
// library (everything else of a module is built hidden).
#define QZ_EXPORT extern "C" __attribute__((visibility("default")))

using QzBool = std::int32_t;

// A Boolean result as the host reads it: its lowest byte.
inline bool AsBool(QzBool r) { return (r & 0xFF) != 0; }

// The host's application icon as the bytes it saved itself into; the module
// loads its own application icon from them.
struct QzIconData {
  const unsigned char* Bytes;
  std::int32_t Size;
};

// The file name of a module library on this platform.
inline constexpr const char* kQzDllExt = ".so";
