/*
 * Loads the settings record from a file and returns its values trimmed; an empty file name clears
 * the record.
 */
#include "modules/Vesto08a/IniD.h"

#include "library/base/QzSys.h"

namespace vesto {

bool TIniDUse::Load(const std::string& file) {
  ini_.SetFileName(file);
  if (file.empty()) {
    ini_.Clear();
    return false;
  }
  return ini_.LoadExisting();
}

std::string TIniDUse::Text(std::string_view code) const { return StrTrim(ini_.Text(code)); }

}  // namespace vesto
