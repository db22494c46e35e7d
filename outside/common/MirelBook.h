#pragma once
// The tariff codes of Mirel.QzB as a book of the stand-ins that read them
// (Holven_060, Mirel14a): the layout of modules/common/formats/Mirel.h.
#include <vector>

#include "modules/common/formats/Mirel.h"
#include "outside/common/QzBook.h"

inline const std::vector<TQzBookField>& MirelBookLayout() {
  static const std::vector<TQzBookField> layout = [] {
    std::vector<TQzBookField> l;
    for (const TQzFieldCaption& f : mirel::kLayout) l.push_back({f.Code, f.Caption});
    return l;
  }();
  return layout;
}
