#include "modules/Fenwo08a/MainUse.h"

#include "library/records/QzBase.h"
#include "modules/Fenwo08a/FenwoRecord.h"

namespace fenwo {

TMainUse::TMainUse() : TQzTableUse(kDictionary, kNouns) {}

TMainUse::~TMainUse() = default;

void TMainUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kTabNumber, "") + "\": " + record.FieldGet(kName, "");
}

}  // namespace fenwo
