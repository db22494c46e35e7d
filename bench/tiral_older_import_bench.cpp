// The older builds' import of one month (the 2012 variant): 1,000 persons
// with ten accrual lines each over a payroll tree of January 2012 (two
// budgets, code book, older payroll cards, totals), the personnel answers
// given in-process (every person a resident without disability), headless.
// Each line opens its card bases; the first run makes the cards, the second
// finds them again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/TessarBook.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/Tiral/OlderImport.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/budgets/Budgets.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ti = tiral::older;

constexpr int kPersons = 1000;

class Residents : public ti::TOlderImportPersonnel {
 public:
  bool Disability(const std::string&, const std::string&, std::vector<TPeriod>& out) override {
    out.clear();
    return true;
  }
  std::string Residency(const std::string&, const std::string&) override { return "1"; }
  std::string KeyOfTab(const std::string&) override { return ""; }
  std::string Caption(const std::string&) override { return ""; }
};

const char* const kCodes[] = {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110"};

struct Tree {
  Tree() {
    root = (fs::temp_directory_path() / ("qz_tiral_older_import_bench_" + std::to_string(getpid()))).string() + "/";
    const std::string data = root + "orvel/2012/";
    TQzBase b;
    benchcards::OpenNewBy(tessar::TMainUse(tessar::TessarBuild16(), data + "Tessar.QzB", 0), b, data + "Tessar.QzB");
    int key = 0;
    for (const char* code : kCodes) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(++key));
      b.FieldAdd(tessar::kKod, code);
      if (key % 3 == 0) b.FieldAdd(tessar::kNupf, "9.1.11");
      if (key % 4 == 0) b.FieldAdd(tessar::kNufs, "9.1.3");
      if (key == 5) b.FieldAdd(tessar::kNutr, "20.2.1.12");
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(budgets::TYolanRecord(), b, data + "Yolan01.QzB");
    for (const auto& [k, code] : {std::pair{"1", "105"}, std::pair{"2", "109"}}) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, k);
      b.FieldAdd(budgets::kNchs, code);
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(karsen::TMainUse(karsen::TCardFields::Older), b, data + "Karsen01.QzB");
    for (int i = 0; i < kPersons; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("ФК"_cp, "\\1\\" + std::to_string(20120000 + i));
      b.FieldAdd("ФИО"_cp, "P" + std::to_string(i));
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(soval::TMainUse(), b, data + "Soval01.QzB");
    key = 0;
    for (int i = 0; i < kPersons; ++i)
      for (const char* code : kCodes) {
        b.FieldsClear();
        b.FieldAdd("К"_cp, std::to_string(++key));
        b.FieldAdd(soval::kKod, std::to_string(i + 1));
        b.FieldAdd(soval::kTnm, std::to_string(i + 1));
        b.FieldAdd(soval::kNach, code);
        b.FieldAdd(soval::kSum, "300.00");
        b.RecordAppend();
      }
    b.BaseClose();
    in.PathOrvelData = root + "orvel/";
    in.PathYear = root + "2012/";
    fs::create_directories(in.PathYear);
    in.Year = "2012";
    in.Month = 1;
    in.TariffCode = "01";
    in.DisabledTariffCode = "03";
    in.NonResidentCode = "05";
    rules = ti::ImportRules2014();
  }
  ~Tree() { fs::remove_all(root); }
  bool Run() { return ti::OlderImportMonth(rules, in, personnel, 0, {}) == ti::TOlderImportEnd::Completed; }
  std::int64_t Cards(const std::string& stem) { return benchcards::Records(in.PathYear + stem); }
  plat::ui::HeadlessScope ui;
  std::string root;
  ti::TOlderImportInput in;
  ti::TOlderImportRules rules;
  Residents personnel;
};

Tree& T() {
  static Tree t;
  return t;
}

void BM_OlderImportMonthNewCards(benchmark::State& state) {
  QzBuildSet(QzBuildOf("Tiral10a"));
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(T().in.PathYear);
    fs::create_directories(T().in.PathYear);
    state.ResumeTiming();
    if (!T().Run()) state.SkipWithError("the import was interrupted");
  }
  if (T().Cards("SocProf.QzB") != kPersons || T().Cards("SocProf1.QzB") != kPersons || T().Cards("SocProf2.QzB") != kPersons)
    state.SkipWithError("not every card made");
}
BENCHMARK(BM_OlderImportMonthNewCards)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_OlderImportMonthAgain(benchmark::State& state) {
  QzBuildSet(QzBuildOf("Tiral10a"));
  for (auto _ : state)
    if (!T().Run()) state.SkipWithError("the import was interrupted");
}
BENCHMARK(BM_OlderImportMonthAgain)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%lld cards in the full base, %lld in the budget's\n", (long long)T().Cards("SocProf.QzB"),
              (long long)T().Cards("SocProf1.QzB"));
  benchmark::Shutdown();
  return 0;
}
