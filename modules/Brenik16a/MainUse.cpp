#include "modules/Brenik16a/MainUse.h"

namespace brenik16 {

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TSheetUse::HeaderFill(record, n);  // the key and counters: no family dictionary here
  if (n != 1) return;
  // an empty caption would remove the field: the uncaptioned codes stay out
  for (const TSheetCode& f : kSheetDictionary)
    if (!f.Caption.empty()) record.FieldSet(f.Code, f.Caption);
}

std::string TMainUse::Noun(int, int wordCase) {
  static constexpr std::array<std::string_view, 6> kSingular = {"больничный"_cp, "больничного"_cp, "больничному"_cp,
                                                                "больничный"_cp, "больничным"_cp,  "больничном"_cp};
  static constexpr std::array<std::string_view, 6> kPlural = {"больничные"_cp, "больничных"_cp,  "больничным"_cp,
                                                              "больничные"_cp, "больничными"_cp, "больничных"_cp};
  return wordCase >= 256 ? NounOf(kPlural, wordCase - 256) : NounOf(kSingular, wordCase);
}

}  // namespace brenik16
