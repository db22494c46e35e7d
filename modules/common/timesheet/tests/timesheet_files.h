#pragma once
// Timesheet files for the tests of the timesheet modules: a month's
// timesheet made by its record class with rows given as fields, and the
// month's list of timesheets.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "modules/common/timesheet/Timesheet.h"
#include "platform/codepage.h"

namespace qztest {

// The builds the timesheet modules carry, for their record classes in-process.
class TimesheetBuild : public QzBuildScope {
 public:
  TimesheetBuild() : QzBuildScope(QzBuildOf("Rindo08a")) {}
};

// A row: key, card key, tab number, name, days and hours worked (an empty
// one left out), then more fields.
inline Fields SheetRow(const std::string& key, const std::string& person, const std::string& tn, const std::string& fio,
                       const std::string& days, const std::string& hours, const Fields& more = {}) {
  Fields f;
  if (!key.empty()) f.emplace_back(S(kQzFieldCode), key);
  const std::pair<std::string_view, std::string> values[] = {{timesheet::kPerson, person},
                                                             {timesheet::kTabNumber, tn},
                                                             {timesheet::kFio, fio},
                                                             {timesheet::kDays, days},
                                                             {timesheet::kHours, hours}};
  for (const auto& [code, value] : values)
    if (!value.empty()) f.emplace_back(S(code), value);
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// <data><YYYY>/Rindo<MM>_<K>.QzB as the data folder's own path (native).
inline std::string SheetFile(const std::string& data, int year, int month, const std::string& key) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d/Rindo%02d_%s.QzB", year, month, key.c_str());
  return data + name;
}
inline std::string ListFile(const std::string& data, int year, int month) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d/Gendo%02d.QzB", year, month);
  return data + name;
}

inline void MakeSheet(const std::string& path, const std::vector<Fields>& rows) {
  TimesheetBuild build;
  timesheet::TRindoRecord use("");
  MakeByUse(use, path, rows);
}

// A timesheet of the list: key, name, norms of days and hours.
inline Fields ListRow(const std::string& key, const std::string& name, const std::string& days,
                      const std::string& hours) {
  Fields f = {{S(kQzFieldCode), key}, {S(timesheet::kListName), name}};
  if (!days.empty()) f.emplace_back(S(timesheet::kNormDays), days);
  if (!hours.empty()) f.emplace_back(S(timesheet::kNormHours), hours);
  return f;
}

inline void MakeList(const std::string& path, const std::vector<Fields>& rows) {
  TimesheetBuild build;
  timesheet::TGendoRecord use("");
  MakeByUse(use, path, rows);
}

}  // namespace qztest
