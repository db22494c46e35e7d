#pragma once
// The built loan module as the main program drives it: loaded through its
// binding class (TDllFenwo08a), given the log, the icon, the host's ready
// folders under the root, the working year and month; its sisters (the real
// ones, or kit fakes) placed beside it in the program folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "modules/Fenwo08a/tests/fenwo_files.h"
#include "modules/Karsen/tests/karsen_host.h"
#include "modules/common/tests/older_use.h"

namespace qztest {

using FenwoUse = TLordUse<TDllFenwo08a>;

inline const char* const kFenwoSisters[] = {"Karsen08a", "Parvis08a", "Tessar10a", "Nolve08a", "Tarlo08a", "Wislo08a"};

class FenwoFixture : public KarsenFixture {
 protected:
  // Loaded, its log at level 10, set up for the year and month; raised when asked.
  std::unique_ptr<FenwoUse> Fenwo(int year, int month, bool alarm = true) {
    return OlderUse<TDllFenwo08a>([](auto& d) { d.Candidates.push_back(QZ_MODULE_DLL); }, log_, Folders(), "", year,
                                  month, alarm);
  }
  // The real sisters in the program folder, those named in `missing` left out.
  void PlaceSisters(const std::vector<std::string>& missing = {}) {
    for (const char* m : kFenwoSisters) {
      const std::string place = "root/WinOrvel/" + std::string(m) + ".so";
      if (std::find(missing.begin(), missing.end(), m) != missing.end()) std::filesystem::remove(dir_ + place);
      else Place(m, place);
    }
  }
  std::string YearFolder(int year) const {
    std::string folder = Data() + std::to_string(year) + "/";
    std::filesystem::create_directories(folder);
    return folder;
  }
  std::string TotalsFile(int year, int month) const {
    return YearFolder(year) + "Soval" + (month < 10 ? "0" : "") + std::to_string(month) + ".QzB";
  }
};

}  // namespace qztest
