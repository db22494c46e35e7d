#pragma once
// The sick-leave module in-process over the tree of the timesheet tests: a
// clone of the module class given the root as every parent, raised with the
// sisters found in "WinOrvel/Dll/" (the real code book when placed there),
// and the calculation's model over it; the message windows answered and
// recorded.
#include <memory>
#include <optional>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik16a/Benefit.h"
#include "modules/Brenik16a/HeadVar.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace qztest {

class BrenikFixture : public SheetFixture {
 protected:
  ~BrenikFixture() override {
    model_.reset();
    for (std::int32_t n : clones_) {
      while (module_.Retreat(n) != 0) {
      }
      module_.CloneFree(n);
    }
  }
  std::string System() const { return Root() + "System/"; }
  // A clone of the year and month, raised.
  brenik16::TBrenikItem& Clone(int year, int month) {
    std::int32_t n = -1;
    module_.CloneCreate(&n);
    clones_.push_back(n);
    auto* c = module_.FindAs<brenik16::TBrenikItem>(n);
    c->PathQzBase = c->PathBD = c->PathSys = c->PathExp = Root();
    c->Year = year;
    c->Month = month;
    EXPECT_NE(module_.Alarm(n), 0);
    return *c;
  }
  // The calculation of a card over a clone of the year and month.
  brenik16::TBenefitModel& Model(int year = 2016, int month = 3) {
    model_.reset();
    model_ = std::make_unique<brenik16::TBenefitModel>(Clone(year, month));
    return *model_;
  }
  // A person chosen on the card and the sheet's first fields typed.
  void Person(brenik16::TBenefitModel& m, const std::string& start, const std::string& end, int reason,
              const std::string& percent = "60") {
    m.Kod = "7";
    m.EditFio = "X";
    m.Set(m.EditSt, start);
    m.Set(m.EditFn, end);
    m.ComboBox1 = reason;
    m.ComboBox1Click();
    m.Set(m.EditPr, percent);
  }

  // What the message windows said since the last call.
  std::vector<std::string> Told() { return said_->Take(); }

  QzBuildScope build_{QzBuildOf("Brenik16a")};
  // Reset where a test answers the windows itself.
  std::optional<Messages> said_{std::in_place, ui_};
  brenik16::TBrenikModule module_;
  std::vector<std::int32_t> clones_;
  std::unique_ptr<brenik16::TBenefitModel> model_;
};

}  // namespace qztest
