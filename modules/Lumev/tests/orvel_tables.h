#pragma once
// The previous payroll's dBase tables in a test's tree, as the vacation and
// sick-leave builds read them beside the program folder ("orvel/", code page
// 866): a table written under its name, and a month's pay lines.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/tests/dbf_fixture.h"

namespace qztest {

// The table `name` in the folder `orvel` (made when missing).
inline void WriteOrvelTable(const std::string& orvel, const std::string& name, const DbfFile& f) {
  std::filesystem::create_directories(orvel);
  std::ofstream(orvel + name, std::ios::binary) << f.Bytes();
}

// A month's pay lines it<YYYY><MM>.dbf: NOM, NACH, NAME, SYM.
inline void WriteOrvelPaySlips(const std::string& orvel, const std::string& yyyymm,
                               const std::vector<DbfRecord>& rows) {
  WriteOrvelTable(orvel, "it" + yyyymm + ".dbf",
                  {{{"NOM", 'C', 5}, {"NACH", 'C', 3}, {"NAME", 'C', 20}, {"SYM", 'N', 12, 2}}, rows});
}

}  // namespace qztest
