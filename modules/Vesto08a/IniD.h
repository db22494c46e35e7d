#pragma once
// The enterprise and bank settings the statements use, read from the main
// program's database-settings record (its own class, linked here). The view
// only reads: it never creates the settings file (the main program does)
// and never saves; without the file or the record the defaults apply.
#include <string>
#include <string_view>

#include "modules/common/settings/IniDUse.h"

namespace vesto {

class TIniDUse {
 public:
  // The record of that file; false (the defaults kept) when it is missing.
  bool Load(const std::string& file);
  // A setting trimmed, or its default: МРТ "5205", МЕС "01", ГОД "2011",
  // every other one empty.
  std::string Text(std::string_view code) const;

 private:
  TDatabaseIni ini_;
};

}  // namespace vesto
