#pragma once
// The record file of a reference module as its tests lay it out and read it
// back: written the way another program would (a header record of field
// captions, then the records), and one field of the record of a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"

namespace qztest {

// A new file: the header record of (code, caption) pairs after the key's,
// then one record per row of values in the header's order (an empty value
// is no field; the first value of a row is its key).
inline void WriteReference(const std::string& path, const Fields& header,
                           const std::vector<std::vector<std::string>>& rows) {
  const std::string key("К"_cp);
  std::vector<Fields> records{{{key, S("Код"_cp)}}};
  records[0].insert(records[0].end(), header.begin(), header.end());
  for (const auto& row : rows) {
    Fields& f = records.emplace_back();
    for (std::size_t i = 0; i < row.size() && i < records[0].size(); ++i)
      if (!row[i].empty()) f.emplace_back(records[0][i].first, row[i]);
  }
  MakeRecordFile(path, records);
}

// A field of the first record whose field `by` is `value`; "-" when the
// field or the record is missing, "?" when the file cannot be opened.
inline std::string RecordField(const std::string& path, std::string_view by, const std::string& value,
                               std::string_view field) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return "?";
  std::string found = "-";
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead())
      if (b.FieldGet(by, "") == value) {
        found = b.FieldGet(field, "-");
        break;
      }
  b.BaseClose();
  return found;
}

// Every record of a file after the header record, as it stands on disk.
inline std::vector<Fields> FileRecords(const std::string& path) {
  std::vector<Fields> all;
  TQzBase b;
  b.Assign(path);
  if (!b.Exists() || !b.BaseOpen()) return all;
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) all.push_back(FieldsOf(b));
  b.BaseClose();
  return all;
}

// A field of the record whose key is `key`.
inline std::string ReferenceField(const std::string& path, const std::string& key, const std::string& field) {
  return RecordField(path, "К"_cp, key, field);
}

}  // namespace qztest
