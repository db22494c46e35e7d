#pragma once
// The income-tax data sets' host tests: the texts written by hand in golden/
// and the OKTMO and KPP choice answered with its preselected row.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "modules/Soval16a/tests/soval_host.h"

namespace qztest {

// A text written by hand, byte for byte (code page 1251).
inline std::string SovalGolden(const std::string& name) {
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/modules/Soval16a/tests/golden/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SovalTaxFixture : public SovalFixture {
 protected:
  // The choice windows answered with the preselected row; their captions kept.
  void AnswerChoice() {
    ui_->Answer(
        "FormSelNDFL1",
        [this](plat::ui::Form& f) {
          choices_.push_back(f.Caption());
          f.SetModalResult(plat::ui::mrOk);
        },
        -1);
  }
  std::vector<std::string> choices_;
};

}  // namespace qztest
