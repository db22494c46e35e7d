#pragma once
// Gorva617a.so loaded through the host side of the report exports, as the
// summary-reports host loads it and hands it its folders, on a tree of the
// test's own (Ulmar\ with the module and the directory's stand-in, the
// organisation cards); its windows answered by the test's driver.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "library/modules/QzDllFrm.h"
#include "modules/Gorva617a/tests/d060_fixture.h"
#include "modules/common/reports/ReportHost.h"
#include "modules/common/reports/tests/report_hand.h"

namespace d060test {

class Gorva617aHostTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    for (const char* f : {"Ulmar/Log", "Ulmar/Data/rep", "System/Kimsa", "SysDll"}) fs::create_directories(root_ + f);
    fs::copy_file(QZ_GAVRO08A, root_ + "Ulmar/Gavro08a.so");
    fs::copy_file(QZ_MODULE_DLL, root_ + "Ulmar/Gorva617a.so");
    WriteFirms(root_ + "Ulmar/Data/Firm.QzB");
  }
  void TearDown() override { reports_test::ReportUnload(dll_, report_); }
  TReportDll& Load() { return reports_test::ReportLoad(dll_, report_, root_ + "Ulmar/Gorva617a.so", root_, 1); }
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  TQzDllFrm dll_;
  std::optional<TReportDll> report_;
  std::string root_;
};

}  // namespace d060test
