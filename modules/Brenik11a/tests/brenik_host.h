#pragma once
// The sick-leave module in-process over the tree of the timesheet tests:
// a clone of the module class raised with the real employee card module
// (or none) in "WinOrvel/Dll/", the month's totals file and cards written
// as fixtures, the message windows answered and recorded.
#include <memory>
#include <string>
#include <vector>

#include "modules/Brenik/tests/messages.h"
#include "modules/Brenik11a/HeadVar.h"
#include "modules/Brenik11a/MainJob.h"
#include "modules/Brenik11a/Writes.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/timesheet/tests/sheet_host.h"
#include "modules/common/totals/Totals.h"

namespace qztest {

// The value of a field of a stored line, "<none>" without it.
inline std::string Of(const Fields& f, std::string_view code) {
  for (const auto& [c, v] : f)
    if (c == code) return v;
  return "<none>";
}

class BrenikFixture : public SheetFixture {
 protected:
  // A clone of year and month, raised (its sisters from "WinOrvel/Dll/").
  brenik::TBrenikItem& Clone(int year, int month) {
    std::int32_t n = -1;
    module_.CloneCreate(&n);
    auto* c = module_.FindAs<brenik::TBrenikItem>(n);
    c->PathApp = App();
    c->PathData = Data();
    c->Year = year;
    c->Month = month;
    EXPECT_NE(module_.Alarm(n), 0);
    return *c;
  }
  // An empty totals file of the month, made by its record class.
  std::string Totals(int year, int month) {
    const std::string path = MonthlyFile(year, month, "Soval");
    soval::TMainUse use;
    use.SetFileName(path);
    EXPECT_TRUE(use.BasePrepare(true, true, true));
    return path;
  }
  // Every line of a totals file: its fields as stored.
  std::vector<Fields> Lines(const std::string& path) { return FileRecords(path); }
  // "К/КОД/КВЕД" of every line.
  std::vector<std::string> Keys(const std::string& path) {
    std::vector<std::string> out;
    for (const Fields& f : Lines(path))
      out.push_back(Of(f, kQzFieldCode) + "/" + Of(f, soval::kKod) + "/" + Of(f, soval::kKved));
    return out;
  }

  brenik::TBrenikModule module_;
  Messages said_{ui_};
};

}  // namespace qztest
