#pragma once
// The departments of a month as the tests lay them out: the folders a host's
// root gives the module, and the month's file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

inline const std::string kParvisName(std::string("НАЗ"_cp)), kParvisGroup(std::string("ТИП"_cp)),
    kParvisOktmo(std::string("ТРР"_cp)), kParvisKpp(std::string("КПП"_cp));

// The month's file below a root handed over as all four parents (its year folder made).
inline std::string ParvisFile(const TempDir& root, int year, int month) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d/Parvis%02d.QzB", year, month);
  std::filesystem::create_directories(root / ("WinOrvel/Data/" + std::to_string(year)));
  return root / (std::string("WinOrvel/Data/") + name);
}

// Rows of key, name, group, OKTMO, KPP.
inline void WriteDepartments(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
  WriteReference(path,
                 {{kParvisName, std::string("Название"_cp)},
                  {kParvisGroup, std::string("Примечание"_cp)},
                  {kParvisOktmo, std::string("Код ОКТМО"_cp)},
                  {kParvisKpp, std::string("КПП"_cp)}},
                 rows);
}

}  // namespace qztest
