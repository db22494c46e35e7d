#pragma once
// A record class of one header record (the field dictionary) and no initial
// records whose dictionary and record noun are tables of the module's
// layout: each code's entry set to its caption, or removed where the
// caption is empty; the noun by case 0 to 5, then the plural 256 to 261.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "library/records/QzFieldCaption.h"

// Cases 0 to 5, then the plural cases 256 to 261.
using TQzNouns = std::array<std::string_view, 12>;

// The noun of that case; empty for any other case.
std::string QzNounOf(const TQzNouns& nouns, int wordCase);

class TQzTableUse : public TQzBUseIt {
 public:
  TQzTableUse(std::span<const TQzFieldCaption> dictionary, const TQzNouns& nouns);
  ~TQzTableUse() override;

  std::int32_t Clone = -1;  // the clone the object serves

  // Header record 1 after the library's own entries, in the table's order.
  void HeaderFill(TQzBase& record, int n) override;
  std::string Noun(int kind, int wordCase) override;

 private:
  std::span<const TQzFieldCaption> dictionary_;
  const TQzNouns& nouns_;
};
