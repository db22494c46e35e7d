#pragma once
// A report document kept as one settings record (TQzIni): single fields
// whose empty value is never stored, and repeated fields that hold a list
// row by row, the k-th value of each field forming row k. An empty value in a
// repeated field is stored as one blank and read back trimmed.

#include <span>
#include <string>
#include <string_view>
#include <vector>

class TQzBFieldList;

// value := the stored value trimmed; unchanged when the field is absent.
void ReportFieldRead(TQzBFieldList& record, std::string_view code, std::string& value);
// Stores the value trimmed; an empty one removes the field.
void ReportFieldWrite(TQzBFieldList& record, std::string_view code, std::string_view value);

// The rows of the repeated fields, one value per code, trimmed; a field
// with fewer values gives empty ones.
std::vector<std::vector<std::string>> ReportRowsRead(TQzBFieldList& record, std::span<const std::string_view> codes);
// Every value of the fields removed, then one value per code for each row
// in order (an empty value as one blank); a row shorter than the codes gives
// empty values.
void ReportRowsWrite(TQzBFieldList& record, std::span<const std::string_view> codes,
                     const std::vector<std::vector<std::string>>& rows);
