#pragma once
// The two dates a vacation or sick-leave document keeps as DD.MM.YYYY (the
// benefit accrued, the payment on which the income tax was withheld), as the
// totals module asks them through FindK_to_YMDnach_YMDuder: YYYYMMDD, the
// empty text for a value that is no date, both by the checked rule.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzLog.h"
#include "library/modules/QzModule.h"

class TQzBUseIt;

// The document of that key in the record file (which must exist); false for
// an empty key, a missing file or document, or a document lacking either field.
bool QzDocumentDates(TQzBUseIt& use, const std::string& key, std::string_view accruedField, std::string_view paidField,
                     std::string& accrued, std::string& paid);

// The export (clone, key, buffer 1, var capacity 1, buffer 2, var capacity 2)
// over `module.Dates(Item&, key, accrued, paid)`: a buffer too small for its
// date gives the message, false and both buffers untouched; logged at level
// 10 before and 1 after. Item names a type, which takes no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QZ_EXPORT_DOCUMENT_DATES(ModuleFn, Item)                                                                       \
  QZ_EXPORT QzBool FindK_to_YMDnach_YMDuder(std::int32_t clone, const char* key, char* buffer1, std::int32_t* length1, \
                                            char* buffer2, std::int32_t* length2) {                                    \
    LogWrite(10, "FindK_to_YMDnach_YMDuder...");                                                                       \
    const std::string k = key ? key : "";                                                                              \
    const QzBool r = ModuleFn().AnswerN<Item>(clone, TQzResultKind::Checked, {{buffer1, length1}, {buffer2, length2}}, \
                                              [&](Item& c, std::vector<std::string>& out) {                            \
                                                return ModuleFn().Dates(c, k, out[0], out[1]);                         \
                                              });                                                                      \
    LogWrite(1, std::string("FindK_to_YMDnach_YMDuder Done=") + (r ? "True" : "False"));                               \
    return r;                                                                                                          \
  }
// NOLINTEND(bugprone-macro-parentheses)
