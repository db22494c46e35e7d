/*
 * Moves values between a report's strings and its settings record, trimming on the way; lists are
 * written and read as parallel fields, so both directions must use the same codes.
 */
#include "modules/common/reports/ReportRecord.h"

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"

void ReportFieldRead(TQzBFieldList& record, std::string_view code, std::string& value) {
  if (record.FieldFind(code)) value = StrTrim(record.FieldValueGet());
}

void ReportFieldWrite(TQzBFieldList& record, std::string_view code, std::string_view value) {
  record.FieldSet(code, StrTrim(value));
}

std::vector<std::vector<std::string>> ReportRowsRead(TQzBFieldList& record, std::span<const std::string_view> codes) {
  std::string joined;
  for (std::string_view c : codes) {
    // Each code is closed by its own zero: codes A and B give A, zero, B, zero.
    joined += c;
    joined += '\0';
  }
  record.TabDefine(joined);
  std::vector<std::vector<std::string>> rows;
  for (bool row = record.TabBind(); row; row = record.TabBindNext()) {
    std::vector<std::string>& r = rows.emplace_back();
    for (std::string_view c : codes) r.push_back(StrTrim(record.TabGet(c, "")));
  }
  record.TabClear();
  return rows;
}

void ReportRowsWrite(TQzBFieldList& record, std::span<const std::string_view> codes,
                     const std::vector<std::vector<std::string>>& rows) {
  // FieldAdd appends, so without this a second save would leave the old rows in front.
  for (std::string_view c : codes) record.FieldLimit(c, 0);
  // A row of one value under three codes still adds three, which keeps the k-th values of all
  // fields in one row.
  for (const std::vector<std::string>& r : rows)
    for (std::size_t i = 0; i < codes.size(); ++i) record.FieldAdd(codes[i], i < r.size() ? r[i] : std::string());
}
