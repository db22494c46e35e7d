#include "modules/Soval/Frame.h"

#include "library/base/QzLog.h"

namespace soval {

std::unique_ptr<TMainUse> TotalsUseOpen(const TQzHeadVarItem& c) {
  auto use = std::make_unique<TMainUse>();
  use->SetFileName(c.RecordFile());
  use->CodePrefixSet(c.Prefix);
  LogWrite(10, " MainQzB.BaseName:=\"" + use->FileName + "\"");
  return use;
}

void SetLogged(TQzModule& module, std::int32_t clone, const char* head, std::int32_t TQzHeadVarItem::*field,
               std::int32_t value) {
  module.Call(clone, [&](TQzHeadVarItem& c) {
    LogWrite(10, head + std::to_string(clone) + "," + std::to_string(value) + ")");
    c.*field = value;
  });
}

}  // namespace soval
