// Brenik16a: the sick-leave sheets of a month and their benefit, for the
// working years from 2016: the newer frame with the minimum wage kept, and
// the dates of a sheet answered by the checked rule.
#include "library/base/QzLog.h"
#include "modules/Brenik16a/HeadVar.h"

using brenik16::BrenikModule;
using brenik16::TBrenikItem;

QZ_FRAME(brenik16::TBrenikModule, NEWER)
QZ_EXPORT_SET_INT_OF(TBrenikItem, MROTSet, MROT)

// The accrual date into buffer 1 and the tax date into buffer 2; a buffer
// too small for its date: the message, false, both untouched.
QZ_EXPORT QzBool FindK_to_YMDnach_YMDuder(std::int32_t clone, const char* key, char* buffer1, std::int32_t* length1,
                                          char* buffer2, std::int32_t* length2) {
  LogWrite(10, "FindK_to_YMDnach_YMDuder...");
  const std::string k = key ? key : "";
  const QzBool r = BrenikModule().AnswerN<TBrenikItem>(
      clone, TQzResultKind::Checked, {{buffer1, length1}, {buffer2, length2}},
      [&](TBrenikItem& c, std::vector<std::string>& out) { return BrenikModule().Dates(c, k, out[0], out[1]); });
  LogWrite(1, std::string("FindK_to_YMDnach_YMDuder Done=") + (r ? "True" : "False"));
  return r;
}
