#pragma once
// Records of a settings file written and read back field by field, as the
// builds keep theirs beside the program's working year.
#include <string>

#include "library/records/QzIni.h"
#include "platform/codepage.h"

namespace qztest {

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
