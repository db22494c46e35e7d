#pragma once
// The unified social tax rates as the tests lay them out: Brimo.QzB in the
// System folder beside the contribution program's folder, whose data folder
// names it as "..\..\System".
#include <filesystem>
#include <string>
#include <vector>

#include "modules/common/tests/ref_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// Rows of key, category, lower bound, upper bound and the rates ФБ, ФСС,
// ФОМ, ТОМ; the book's other fields stay empty.
inline void WriteBrimo(const TempDir& root, const std::vector<std::vector<std::string>>& rows) {
  std::filesystem::create_directories(root / "Tiral10/Data");
  std::filesystem::create_directories(root / "System");
  WriteReference(root / "System/Brimo.QzB",
                 {{std::string("ПРД"_cp), std::string("Тип предприятия"_cp)},
                  {std::string("МИНС"_cp), std::string("сумма мин. для этих ставок"_cp)},
                  {std::string("МАКС"_cp), std::string("сумма макс. для этих ставок"_cp)},
                  {std::string("ФБ"_cp), std::string("Фб"_cp)},
                  {std::string("ФСС"_cp), std::string("Фсс"_cp)},
                  {std::string("ФОМ"_cp), std::string("Фомс"_cp)},
                  {std::string("ТОМ"_cp), std::string("Томс"_cp)}},
                 rows);
}

// The rows of the tests: category 12 in two bands, " 12" that the list
// hides, and one row of category 01.
inline void WriteBrimoRows(const TempDir& root) {
  WriteBrimo(root, {{"1", "12", "0", "280000", "20", "2.9", "1.1", "2"},
                    {"2", " 12", "0", "", "20", "3.2", "0.2", "3.4"},
                    {"3", "01", "0", "", "6", "0", "0", "0"},
                    {"4", "12", "280000.01", "", "7.9", "0", "0", "0"}});
}

}  // namespace qztest
