#pragma once
// What the sick-leave builds' record classes of their sheet files share: one
// header record, the key К with the caption "Код" in it, a sheet named in
// messages by its personnel number and name, and header record 1 and the
// nouns from the build's dictionary and table.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "modules/Brenik/SheetFields.h"

namespace brenik {

// A build's nouns by case 0 to 5.
using TSheetNouns = std::array<std::string_view, 6>;

class TSheetUse : public TQzBUseIt {
 public:
  explicit TSheetUse(std::int32_t clone = -1);
  // A record class of this dictionary (header record 1 after К, В, И, З) and
  // these nouns.
  TSheetUse(std::int32_t clone, std::span<const TQzFieldCaption> dictionary, const TSheetNouns& nouns);

  std::int32_t CloneNo;

  // Header record 1: the library's key and counters, then the dictionary in
  // its order.
  void HeaderFill(TQzBase& record, int n) override;
  // The noun of a case 0 to 5; any other case empty.
  std::string Noun(int kind, int wordCase) override;
  // The key К with the caption "Код".
  void CodeFieldDefine(TQzBase& record, int n) override;
  std::string CodeField(int kind) override;
  // "ТНМ": ФИО
  void CodeOf(int kind, TQzBase& record, std::string& code) override;

 protected:
  static std::string NounOf(const TSheetNouns& cases, int wordCase);

 private:
  std::span<const TQzFieldCaption> dictionary_;
  TSheetNouns nouns_{};
};

}  // namespace brenik
