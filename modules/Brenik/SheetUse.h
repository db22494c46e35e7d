#pragma once
// What the sick-leave builds' record classes of their sheet files share: one
// header record, the key К with the caption "Код" in it, and a sheet named in
// messages by its personnel number and name. Each build adds its dictionary
// and its nouns.
#include <cstdint>
#include <string>

#include "library/records/QzBUseIt.h"

namespace brenik {

class TSheetUse : public TQzBUseIt {
 public:
  explicit TSheetUse(std::int32_t clone = -1);

  std::int32_t CloneNo;

  // The key К with the caption "Код".
  void CodeFieldDefine(TQzBase& record, int n) override;
  std::string CodeField(int kind) override;
  // "ТНМ": ФИО
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

}  // namespace brenik
