/*
 * Looks up one document by key and converts two of its date fields, giving up at the first step
 * that fails.
 */
#include "modules/common/QzDocumentDates.h"

#include "library/base/QzDate.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"

bool QzDocumentDates(TQzBUseIt& use, const std::string& key, std::string_view accruedField, std::string_view paidField,
                     std::string& accrued, std::string& paid) {
  if (key.empty() || !use.BaseExists()) return false;
  TQzBase record;
  if (!use.RecordOfCode(0, key, record)) return false;
  if (!record.FieldFind(accruedField)) return false;
  accrued = DateDMYToYMD(record.FieldValueGet(), "");
  // accrued is already overwritten if this field is missing, so the outputs count only after true.
  if (!record.FieldFind(paidField)) return false;
  paid = DateDMYToYMD(record.FieldValueGet(), "");
  return true;
}
