#include "modules/Brenik16a/MainUse.h"

namespace brenik16 {

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  // an empty caption would remove the field: the uncaptioned codes stay out
  for (const TSheetCode& f : kSheetDictionary)
    if (!f.Caption.empty()) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  static constexpr std::string_view kSingular[] = {"больничный"_cp, "больничного"_cp, "больничному"_cp,
                                                   "больничный"_cp, "больничным"_cp,  "больничном"_cp};
  static constexpr std::string_view kPlural[] = {"больничные"_cp, "больничных"_cp,  "больничным"_cp,
                                                 "больничные"_cp, "больничными"_cp, "больничных"_cp};
  if (wordCase >= 0 && wordCase < 6) return std::string(kSingular[wordCase]);
  if (wordCase >= 256 && wordCase < 262) return std::string(kPlural[wordCase - 256]);
  return {};
}

}  // namespace brenik16
