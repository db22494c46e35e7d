#pragma once
// The income-tax texts of the totals module written by hand in golden/,
// read by its own tests and by the card module's tests of its register card.
#include <fstream>
#include <sstream>
#include <string>

namespace qztest {

// A text written by hand, byte for byte (code page 1251).
inline std::string SovalGolden(const std::string& name) {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/modules/Soval16a/tests/golden/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace qztest
