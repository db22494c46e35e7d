#pragma once
// What the program's tests share: folders in the suite's form, the current
// year, and records of a settings file written and read back field by field,
// as the builds keep theirs beside the program's working year.
#include <string>

#include "library/base/QzDate.h"
#include "library/records/QzIni.h"
#include "platform/codepage.h"

namespace qztest {

// The suite's form of a native folder: 1251, "\" between names and at the end.
inline std::string SuiteFolder(const std::string& native) {
  std::string s = plat::Utf8ToCp1251(native);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s.ends_with('\\') ? s : s + "\\";
}

inline std::string ThisYear() {
  TQzDate today;
  today.SetToday();
  return today.TextYMD().substr(0, 4);
}

inline bool PutSetting(const std::string& file, std::string_view record, std::string_view field,
                       std::string_view value) {
  TQzIni ini;
  ini.SetFileName(file);
  ini.Name = record;
  ini.OnWriteFields = [&](TQzIni&, TQzBase& base) { base.FieldSet(field, value); };
  return ini.Save();
}

// The field's text; "<none>" when the record is not there.
inline std::string GetSetting(const std::string& file, std::string_view record, std::string_view field) {
  TQzIni ini;
  ini.SetFileName(file);
  ini.Name = record;
  std::string value = "<none>";
  ini.OnReadFields = [&](TQzIni&, TQzBase& base) { value = base.FieldGet(field, ""); };
  ini.Load();
  return value;
}

}  // namespace qztest
