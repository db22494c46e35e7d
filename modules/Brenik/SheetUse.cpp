#include "modules/Brenik/SheetUse.h"

#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace brenik {

TSheetUse::TSheetUse(std::int32_t clone) : CloneNo(clone) {
  HeaderCount = 1;
  InitCount = 0;
}

void TSheetUse::CodeFieldDefine(TQzBase& record, int n) {
  if (n == 1) record.FieldSet(kQzFieldCode, kQzCaptionCode);
}

std::string TSheetUse::CodeField(int) { return std::string(kQzFieldCode); }

void TSheetUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet("ТНМ"_cp, "") + "\": " + record.FieldGet("ФИО"_cp, "");
}

}  // namespace brenik
