#pragma once
// What the stand-ins of outside modules share about their record files:
// TQzBookUse, the record class of a book: header record 1 holds К and the
// counters (TQzBUseIt), then the book's own fields with their captions.
// Files read again only when their stamp moved: library/records/QzFresh.h.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"

// One field of a book's layout: its code and its caption in header record 1.
struct TQzBookField {
  std::string_view Code;
  std::string_view Caption;
};
using TQzBookLayout = std::span<const TQzBookField>;

class TQzBookUse : public TQzBUseIt {
 public:
  TQzBookUse(std::string_view fileName, TQzBookLayout layout);
  void HeaderFill(TQzBase& record, int n) override;
  TQzBookLayout Layout() const { return layout_; }

 private:
  TQzBookLayout layout_;
};
