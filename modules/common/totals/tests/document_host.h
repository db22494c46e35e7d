#pragma once
// A document module that writes its lines into the month's totals file (sick
// leave, average earnings), in-process over the tree of the timesheet tests:
// a clone of the module class raised with its sisters from "WinOrvel/Dll/",
// the month's totals file made by its record class, its lines read back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "library/base/QzLog.h"
#include "library/modules/QzDll.h"
#include "library/records/QzBase.h"
#include "modules/common/tests/ref_files.h"
#include "modules/common/timesheet/tests/sheet_host.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/tests/lines_cases.h"
#include "modules/common/totals/tests/save_cut.h"

namespace qztest {

// The value of a field of a stored line, "<none>" without it.
inline std::string Of(const Fields& f, std::string_view code) {
  for (const auto& [c, v] : f)
    if (c == code) return v;
  return "<none>";
}

// The missing-module text a binding of the module tells.
inline std::string MissingText(const std::string& module) {
  TQzDll d;
  d.SetMissingModule(module);
  return d.MissingText;
}

// The links of the line of this key overwritten: the line cannot be read
// or deleted any more.
inline void SpoilLinks(const std::string& path, const std::string& key) {
  std::int32_t at = 0;
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, key));
    at = b.BlockPos();
    ASSERT_TRUE(b.BaseClose());
  }
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(qzb::kHeaderSize + at);
  const std::string spoilt(16, '\xFF');
  f.write(spoilt.data(), std::streamsize(spoilt.size()));
}

template <class TModule, class TItem>
class DocumentFixture : public SheetFixture {
 protected:
  // A clone of year and month, raised (its sisters from "WinOrvel/Dll/").
  TItem& Clone(int year, int month) {
    std::int32_t n = -1;
    module_.CloneCreate(&n);
    auto* c = module_.template FindAs<TItem>(n);
    c->PathApp = App();
    c->PathData = Data();
    c->Year = year;
    c->Month = month;
    EXPECT_NE(module_.Alarm(n), 0);
    return *c;
  }
  // An empty totals file of the month, made by its record class.
  std::string Totals(int year, int month) {
    std::string path = MonthlyFile(year, month, "Soval");
    soval::TMainUse use;
    use.SetFileName(path);
    EXPECT_TRUE(use.BasePrepare(true, true, true));
    return path;
  }
  // A totals line: key, card key, code, sum and mark.
  void Line(const std::string& totals, const std::string& key, const std::string& kod, const std::string& nach,
            const std::string& sum, const std::string& kved = "") {
    soval::TMainUse use;
    use.SetFileName(totals);
    ASSERT_TRUE(soval::TotalsKeyedAppend(
        use, key, {{soval::kKod, kod}, {soval::kNach, nach}, {soval::kSum, sum}, {soval::kKved, kved}}));
  }
  // An accrual list of the month (НАЧ, НАЗ): the codes that count.
  std::string AccrualList(int year, int month, const std::string& stem, const std::vector<std::string>& codes) {
    std::vector<std::vector<std::string>> rows;
    int k = 0;
    for (const std::string& c : codes) rows.push_back({std::to_string(++k), c, "x"});
    std::string path = MonthlyFile(year, month, stem);
    WriteReference(path, {{S("НАЧ"_cp), S("Начисление"_cp)}, {S("НАЗ"_cp), S("Название"_cp)}}, rows);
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

  // What `run` logs in-process under `prefix` ("<module>: "), the clock
  // standing on 31 January 2024: the lines without their time.
  std::vector<std::string> InProcessLog(const std::string& prefix, const std::function<void()>& run) {
    plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
    std::filesystem::create_directories(Root() + "log");
    LogSetup(Root() + "log/", prefix, 0, 0);
    LogBegin();
    run();
    LogEnd();
    return LogLines();
  }

  // A delete through a build's job while another program holds the totals
  // file: refused (the document stays), `failure` told last.
  template <class TJob, class TSaid>
  void ExpectDeleteRefusedWhileHeld(TJob& job, TQzBase& record, const std::string& totals, TSaid& said,
                                    const std::string& failure) {
    TQzBase other;
    other.Assign(totals);
    ASSERT_TRUE(other.BaseOpen());
    said.Take();
    EXPECT_FALSE(job.RecordDeleting(0, record, nullptr));
    other.BaseClose();
    const std::vector<std::string> told = said.Take();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), failure);
  }

  // The removal before a delete: refused while the file is held (its
  // `count` lines stay), then the person's lines of the mark go and `left`
  // stay; in a month without a totals file (`elsewhere`) the delete goes on
  // as before, and nothing more is told.
  template <class TJob, class TSaid>
  void ExpectRemovalBeforeDelete(TJob& job, TQzBase& record, const std::string& totals, TSaid& said,
                                 const std::string& failure, std::size_t count, const std::vector<std::string>& left,
                                 const std::function<bool()>& elsewhere) {
    ExpectDeleteRefusedWhileHeld(job, record, totals, said, failure);
    EXPECT_EQ(Lines(totals).size(), count);
    EXPECT_TRUE(job.RecordDeleting(0, record, nullptr));
    EXPECT_EQ(Keys(totals), left);
    EXPECT_TRUE(elsewhere());
    EXPECT_TRUE(said.said.empty());
  }

  TModule module_;
};

}  // namespace qztest
