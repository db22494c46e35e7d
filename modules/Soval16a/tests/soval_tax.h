#pragma once
// The income-tax data sets' host tests: the texts written by hand in golden/
// and the OKTMO and KPP choice answered with its preselected row.
#include <string>
#include <vector>

#include "modules/Soval16a/tests/golden.h"
#include "modules/Soval16a/tests/soval_host.h"

namespace qztest {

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
