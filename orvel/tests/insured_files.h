#pragma once
// The files the certificate of insured earnings reads, under a root with the
// tree's layout: a year's personnel file "<root>Bestor/Data/<YYYY>/Main.QzB"
// through the personnel module's record class, and a year's contribution
// cards through theirs (WriteCards).
#include <filesystem>
#include <string>
#include <vector>

#include "modules/Brenik/tests/earnings_files.h"
#include "modules/common/tests/personnel_files.h"

namespace qztest {

// A length-of-service row: first and last day, the excluded-period code.
inline Fields ExcludedRow(std::string_view first, std::string_view last, std::string_view code) {
  return Row({{"С1"_cp, first},
              {"С2"_cp, last},
              {"СТ"_cp, ""},
              {"СО"_cp, ""},
              {"СС"_cp, ""},
              {"СС1"_cp, ""},
              {"СС2"_cp, ""},
              {"ССп"_cp, code},
              {"СД"_cp, ""},
              {"СД1"_cp, ""},
              {"СД2"_cp, ""},
              {"СДс"_cp, ""},
              {"СДк"_cp, ""}});
}

inline std::string PersonnelOf(const std::string& root, int year) {
  return root + "Bestor/Data/" + std::to_string(year) + "/Main.QzB";
}

// A new personnel file of the year with these cards.
inline void WritePersonnel(const std::string& root, int year, const std::vector<Fields>& cards) {
  const std::string file = PersonnelOf(root, year);
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  DraminBuild build;
  MakePersonnel(file, cards);
}

}  // namespace qztest
