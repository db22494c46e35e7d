/*
 * Edits, checks and formats addresses, and looks up countries. The editor and the check spread the
 * address array into separate arguments for the module, so the array order is part of the call's
 * contract. Composing a line is pure string work: parts are first gathered into ten slots, then
 * the slots are joined.
 */
#include "library/modules/bindings/DllKimsa08a.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "library/base/QzSys.h"

TDllKimsa08a::~TDllKimsa08a() = default;

// std::apply unpacks the array into one TInOut per text, in array order, so the texts must not be
// reordered.
bool TDllKimsa08a::Execute(const std::string& title, const std::string& title2, const std::string& settings,
                           TAddressTexts& address) {
  return std::apply([&](auto&... texts) { return FindTextsOut("Execute", title, title2, settings, TInOut{texts}...); },
                    address);
}

namespace {

// Expands the array into separate char pointers for the call. They point into the strings of
// copies, which must outlive it.
template <class Call, std::size_t... I>
bool WithTexts(Call&& call, TAddressTexts& copies, std::index_sequence<I...>) {
  return call(copies[I].data()...);
}

}  // namespace

bool TDllKimsa08a::Verify(StrList& remarks, const std::string& separator, const TAddressTexts& address) {
  // Cleared before the call, so an early return leaves no remarks from a previous check.
  remarks.clear();
  TDllResult buf("", 16383);
  // The export takes writable pointers, so the separator and the address are passed as local
  // copies and the caller's const texts stay untouched.
  std::string sep = separator;
  TAddressTexts copies = address;
  std::int32_t r = 0;
  // The count 21 must equal the size of TAddressTexts, since each index becomes one argument of
  // the export.
  const bool called = WithTexts(
      [&](auto... texts) { return CallExport("Verify", r, buf.Data(), buf.Len(), sep.data(), texts...); }, copies,
      std::make_index_sequence<21>{});
  if (!called) return false;
  remarks = SplitAt(buf.TextToZero(), '\r');
  return AsBool(r);
}

bool TDllKimsa08a::CountryExecuteKod(const std::string& title, std::string& code, std::string& name) {
  return FindTextsOut("CountryExecuteKod", title, TOut{code, kDllText}, TOut{name, kDllText});
}

std::string TDllKimsa08a::CountryNameOfKod(const std::string& code, const std::string& def) {
  return Query("CountryNameOfKod", code, def, kDllText);
}

std::string TDllKimsa08a::ComposeAddress(const std::string& separator, bool fixedPositions,
                                         const std::array<TAddressPart, 10>& parts) {
  std::array<std::string, 10> slots;
  // Appends, so parts sharing a position run together in one slot without a separator; a position
  // of 12 lands in slot 9.
  auto put = [&](const TAddressPart& part, const std::string& text) {
    slots[std::size_t(std::clamp(part.Position, 0, 9))] += text;
  };
  // The plain part first, then the others in their order.
  if (parts[1].Present) put(parts[1], StrTrim(parts[1].Value));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TAddressPart& part = parts[i];
    if (i == 1 || !part.Present) continue;
    // With Type "st." and Value "Main", mode 1 gives "Main st.", -1 gives "st. Main" and -3 gives
    // "st Main".
    const int mode = std::clamp(part.Mode, -3, 3);
    if (mode == 0) {
      put(part, part.Code);
      continue;
    }
    const std::string value = StrTrim(part.Value);
    std::string type = StrTrim(part.Type);
    // Only the outermost modes drop the type word's final dot, and just one; the empty test must
    // precede back().
    if ((mode == 3 || mode == -3) && !type.empty() && type.back() == '.') type.pop_back();
    if (type.empty()) put(part, value);
    else put(part, mode < 0 ? type + " " + value : value + " " + type);
  }
  std::string line;
  // A flag rather than a test for an empty line: with fixed positions, an empty leading slot still
  // needs its separator. With "A" in slot 0, "B" in slot 3 and a comma, the line is "A,,,B,,,,,,",
  // or "A,B" without fixed positions.
  bool first = true;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!fixedPositions && slots[i].empty()) continue;
    if (!first) line += separator;
    line += slots[i];
    first = false;
  }
  return line;
}
