#pragma once
// The frame cases of the older sick-leave builds (the family's older frame),
// run by each build's own test over its module class: the defaults of a row
// taken again with the files its first Alarm names, and the print program's
// fallback.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "modules/common/tests/frame_cases.h"

namespace qztest {

template <class Base, class TDll, class TModule, class TItem>
class Frame08Cases : public FrameCases<Base, TDll> {
 protected:
  // A row given another year and stem, freed and taken again: its defaults
  // (the build's year, month 1, "Brenik", ".QzB", nothing until Alarm);
  // raised for March over the tree, the sheet file and the older payroll's
  // list named and nothing made.
  void DefaultsRaised(std::int32_t year, TItem*& c, std::int32_t& n) {
    this->module_.CloneCreate(&n);
    c = this->module_.template FindAs<TItem>(n);
    c->Year = 2001;
    c->FileName = "X";
    this->module_.CloneFree(n);
    this->module_.CloneCreate(&n);
    EXPECT_EQ(n, 0);
    c = this->module_.template FindAs<TItem>(n);
    EXPECT_EQ(c->Year, year);
    EXPECT_EQ(c->Month, 1);
    EXPECT_EQ(c->FileName, "Brenik");
    EXPECT_EQ(c->FileExt, ".QzB");
    EXPECT_EQ(c->Use, nullptr);  // nothing until Alarm
    c->PathApp = this->App();
    c->PathData = this->Data();
    c->Month = 3;
    ASSERT_NE(this->module_.Alarm(n), 0);
    const std::string folder = this->Data() + std::to_string(year);
    EXPECT_EQ(c->Use->FileName, folder + "\\Brenik03.QzB");
    EXPECT_EQ(c->Use->CloneNo, n);
    EXPECT_EQ(c->SpisUse->FileName, folder + "\\SpHs03.QzB");
    EXPECT_FALSE(std::filesystem::exists(folder));
  }

  // An empty print program falls back (here on nothing: "Start"); a text
  // given is kept.
  void EmptyPrintProgramBecomesStart() {
    TModule module;
    std::int32_t n = -1;
    module.CloneCreate(&n);
    module.PrnAppSet(n, "");
    EXPECT_EQ(module.template FindAs<TItem>(n)->PrnApp, "Start");
    module.PrnAppSet(n, "viewer");
    EXPECT_EQ(module.template FindAs<TItem>(n)->PrnApp, "viewer");
    module.CloneFree(n);
  }
};

}  // namespace qztest
