// The sick-leave module's reference tables of the System folder: the same
// bytes from every run, and the values the benefit finds at a few dates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/tests/qzbase_files.h"
#include "modules/Brenik/Benefit.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the two staged tables in two ways. The first test runs the table builder twice into
// separate folders and compares both results with the staged files byte by byte. The second asks
// the benefit module for amounts at chosen dates, reading a temporary copy of the tables, so a
// wrong row or a wrong period shows up as a wrong value or a failed lookup.
const std::string kStaged = std::string(QZ_STAGE_DIR) + "/System/";

// The tables as a copy: opening marks a file, and other tests read the staged
// tree side by side.
class StagedCopy {
 public:
  // A missing staged table throws here, which fails the test before any lookup runs.
  StagedCopy() {
    for (const char* table : {"WFSS", "Mrot"})
      fs::copy_file(kStaged + table + ".QzB", dir_ / (std::string(table) + ".QzB"));
  }
  // The slash at the end lets the result serve as a path prefix, in the same form as kStaged.
  std::string Folder() const { return dir_.path() + "/"; }

 private:
  // The folder lives as long as this object, so the object must outlive every lookup made through
  // Folder().
  qztest::TempDir dir_;
};

TEST(BenefitTables, TheSameBytesOnEveryRun) {
  for (const char* table : {"WFSS", "Mrot"}) {
    SCOPED_TRACE(table);
    qztest::TempDir a, b;
    const std::string source = std::string(QZ_INSTALL_DIR) + "/System/" + table + ".tsv";
    for (const qztest::TempDir* d : {&a, &b}) {
      const qztest::ProgramRun r = qztest::RunProgram(*d, QZ_BOOKMAKE, {source, *d / (std::string(table) + ".QzB")});
      ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const std::string bytes = qztest::ReadAll(a / (std::string(table) + ".QzB"));
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, qztest::ReadAll(b / (std::string(table) + ".QzB")));
    EXPECT_EQ(bytes, qztest::ReadAll(kStaged + table + ".QzB"));
  }
}

TEST(BenefitTables, TheValuesAtADate) {
  const StagedCopy copy;
  const std::string system = copy.Folder();
  struct Wage {
    const char* date;
    // 20110531 and 20110601 stand on both sides of a change: the last day still gives 4330, the
    // next gives 4611.
    const char* mrot;
  } wages[] = {{"20090101", "4330"}, {"20110531", "4330"},  {"20110601", "4611"}, {"20130101", "5205"},
               {"20160701", "7500"}, {"20180501", "11163"}, {"20191231", "11280"}};
  for (const Wage& w : wages) {
    std::string mrot;
    ASSERT_TRUE(brenik::MinimumWageAt(system, w.date, mrot)) << w.date;
    EXPECT_EQ(mrot, w.mrot) << w.date;
  }
  std::string none;
  // 20191231 is still found above, so the day after it must report failure and not carry the last
  // wage on.
  EXPECT_FALSE(brenik::MinimumWageAt(system, "20200101", none));

  struct Care {
    const char* date;
    // From 20170115 to 20170201 the first two amounts change while the maximum stays 23120.66, so
    // a change in one amount must not be taken for a change in all.
    brenik::TChildCareAmounts amounts;
  } cares[] = {{"20110315", {"2194.33", "4388.67", "13833.33"}},
               {"20120517", {"2326.00", "4651.99", "14625.32"}},
               {"20170115", {"2908.62", "5817.24", "23120.66"}},
               {"20170201", {"3065.69", "6131.37", "23120.66"}},
               {"20191231", {"3277.45", "6554.89", "26152.33"}}};
  for (const Care& c : cares) {
    brenik::TChildCareAmounts a;
    ASSERT_TRUE(brenik::ChildCareAmountsAt(system, c.date, a)) << c.date;
    EXPECT_EQ(a.First, c.amounts.First) << c.date;
    EXPECT_EQ(a.Second, c.amounts.Second) << c.date;
    EXPECT_EQ(a.Max, c.amounts.Max) << c.date;
  }
  brenik::TChildCareAmounts a;
  EXPECT_FALSE(brenik::ChildCareAmountsAt(system, "20100601", a));  // not confirmed, left out
}

}  // namespace
