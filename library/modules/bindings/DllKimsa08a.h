#pragma once
// Binding of Kimsa08a: the address classifier and country list, outside the
// suite, and the composing of an address line (which needs no module).

#include <array>
#include <string>

#include "library/modules/bindings/DllFamily.h"

// The 21 address texts in the order of a card's address parts: country code
// and name, postcode, then code, name and type word of region, district,
// town, settlement and street, then house, building, flat.
using TAddressTexts = std::array<std::string, 21>;

// One part of an address line. The second of the ten parts is a plain part:
// only Present, Position and Value count.
struct TAddressPart {
  bool Present = false;
  int Position = 0;  // slot 0..9 (clamped)
  int Mode = 0;      // -3..3 (clamped): 0 the code; < 0 type word before the value, > 0 after it
  std::string Code;
  std::string Value;
  std::string Type;  // the type word (abbreviation)
};

class TDllKimsa08a : public TDllOf<TDllOlderSetUp<TDllCalls<TQzDllFrm>>, "Kimsa08a"> {
 public:
  ~TDllKimsa08a() override;

  // The address editor (caption, second caption, settings file): true when
  // the user confirmed; then all 21 texts come back. Each text goes in a
  // buffer of kDllTextKiB bytes, no capacity passed.
  bool Execute(const std::string& title, const std::string& title2, const std::string& settings,
               TAddressTexts& address);
  // Checks an address: true when correct. The module's remarks, cut at
  // carriage returns, refill remarks whatever the answer (empty when the
  // module cannot be asked).
  bool Verify(StrList& remarks, const std::string& separator, const TAddressTexts& address);
  // The country chooser: code and name in and out, taken over only on true.
  bool CountryExecuteKod(const std::string& title, std::string& code, std::string& name);
  // The name of a country code, or the default.
  std::string CountryNameOfKod(const std::string& code, const std::string& def);

  // The address line of ten parts: each present part's text goes to the slot
  // of its position; without fixed positions the non-empty slots are joined
  // by the separator, with them all ten slots are (nine separators).
  static std::string ComposeAddress(const std::string& separator, bool fixedPositions,
                                    const std::array<TAddressPart, 10>& parts);
};
