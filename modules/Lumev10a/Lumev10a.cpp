// Lumev10a: the exports of the vacation-pay build: the older frame with the
// ready folders, the cut file name, and the dates of a calculation answered
// by the checked rule.
#include "library/base/QzLog.h"
#include "modules/Lumev10a/Lumev.h"

using lumev10::LumevModule;
using lumev10::TLumevItem;

QZ_FRAME_BASE(lumev10::TLumevModule, KARSEN08)
QZ_EXPORT_EXECUTE()

// The accrual date into buffer 1 and the payment date into buffer 2; a
// buffer too small for its date: the message, false, both untouched.
QZ_EXPORT QzBool FindK_to_YMDnach_YMDuder(std::int32_t clone, const char* key, char* buffer1, std::int32_t* length1,
                                          char* buffer2, std::int32_t* length2) {
  LogWrite(10, "FindK_to_YMDnach_YMDuder...");
  const std::string k = key ? key : "";
  const QzBool r = LumevModule().AnswerN<TLumevItem>(
      clone, TQzResultKind::Checked, {{buffer1, length1}, {buffer2, length2}},
      [&](TLumevItem& c, std::vector<std::string>& out) { return LumevModule().Dates(c, k, out[0], out[1]); });
  LogWrite(1, std::string("FindK_to_YMDnach_YMDuder Done=") + (r ? "True" : "False"));
  return r;
}
