// The import of one month into the contribution cards: 10,000 persons with
// five accrual lines each (salary, bonus, two limited exemptions, one
// budget's line) over a payroll tree of January 2017 (budgets, code book,
// payroll cards, totals), the personnel answers given in-process (every
// person a citizen), headless. Each run starts from a fresh card base, so
// it makes 10,000 cards in the full base and 10,000 in the budget's; a
// second run over the cards it made is the month imported again.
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
#include "modules/Tiral/Import.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/budgets/Budgets.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

// Builds a payroll tree in a temporary folder once per process and times tiral::ImportMonth over
// it. Both benchmarks reach the one Tree through T(), so the card bases in in.PathYear are state
// they share. BM_ImportMonthNewCards empties that folder outside the timing before each run;
// BM_ImportMonthAgain leaves it alone and imports over what it finds, so it must stay registered
// second. main prints the card counts after both have run.
constexpr int kPersons = 10000;

class Citizens : public tiral::TImportPersonnel {
 public:
  std::string PeriodsOfPerson(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string Citizenship(const std::string&, const std::string&) override { return "643"; }
  // The vector is emptied rather than left as it came, so a caller that reuses it for the next
  // person carries no entries over.
  bool Certificates(const std::string&, const std::string&, std::vector<TCertificate>& out) override {
    out.clear();
    return true;
  }
  std::string PeriodsOfAll(const std::string&, const std::string&) override { return ""; }
  std::string FlagsOfAll(const std::string&, const std::string&) override { return ""; }
  std::string TabNumber(const std::string&) override { return ""; }
  std::string FullName(const std::string&) override { return ""; }
};

struct Tree {
  Tree() {
    root = (fs::temp_directory_path() / ("qz_tiral_import_bench_" + std::to_string(getpid()))).string() + "/";
    const std::string data = root + "orvel/2017/";
    TQzBase b;
    benchcards::OpenNewBy(tessar::TMainUse(tessar::TessarBuild16(), data + "Tessar.QzB", 0), b, data + "Tessar.QzB");
    const struct {
      const char *code, *pension, *accident;
    } codes[] = {
        {"101", "", ""}, {"102", "", ""}, {"103", "9.1.11", ""}, {"104", "9.1.3", "20.2.1.12"}, {"105", "", ""}};
    int key = 0;
    // A code without an exemption gets no field for it at all, rather than an empty one: 101 is
    // written with two fields, 104 with four.
    for (const auto& c : codes) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(++key));
      b.FieldAdd(tessar::kKod, c.code);
      if (*c.pension) b.FieldAdd(tessar::kNupf, c.pension);
      if (*c.accident) b.FieldAdd(tessar::kNutr, c.accident);
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(budgets::TYolanRecord(), b, data + "Yolan01.QzB");
    b.FieldsClear();
    b.FieldAdd("К"_cp, "1");
    // This budget pays code 105, which every person has a line for; hence the budget's base must
    // end with as many cards as the full one.
    b.FieldAdd(budgets::kNchs, "105");
    b.RecordAppend();
    b.BaseClose();
    benchcards::OpenNewBy(karsen::TMainUse(karsen::TCardFields::Newer), b, data + "Karsen01.QzB");
    for (int i = 0; i < kPersons; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      // Year and a four-digit number in one: person 0 gets 20170000, person 9999 gets 20179999.
      // More than 10,000 persons would carry into the year's digits.
      b.FieldAdd("ФК"_cp, "\\1\\" + std::to_string(20170000 + i));
      b.FieldAdd("ФИО"_cp, "P" + std::to_string(i));
      b.RecordAppend();
    }
    b.BaseClose();
    benchcards::OpenNewBy(soval::TMainUse(), b, data + "Soval01.QzB");
    key = 0;
    for (int i = 0; i < kPersons; ++i)
      for (const char* code : {"101", "102", "103", "104", "105"}) {
        b.FieldsClear();
        b.FieldAdd("К"_cp, std::to_string(++key));
        // The owner's key in Karsen01 (i + 1), which ties the line to its payroll card; К itself
        // runs on over all 50,000 lines.
        b.FieldAdd(soval::kKod, std::to_string(i + 1));
        b.FieldAdd(soval::kTnm, std::to_string(i + 1));
        b.FieldAdd(soval::kNach, code);
        b.FieldAdd(soval::kSum, "3000.00");
        b.RecordAppend();
      }
    b.BaseClose();
    // Stops above the year's folder: the bases were written to orvel/2017/. Both paths keep their
    // closing slash, since file names are appended to them directly.
    in.PathOrvelData = root + "orvel/";
    in.PathYear = root + "2017/";
    fs::create_directories(in.PathYear);
    in.Year = "2017";
    in.Month = 1;
    in.TariffCode = "01";
  }
  ~Tree() { fs::remove_all(root); }
  bool Run() { return tiral::ImportMonth(in, personnel, 0, {}); }
  std::int64_t Cards(const std::string& stem) { return benchcards::Records(in.PathYear + stem); }
  plat::ui::HeadlessScope ui;
  std::string root;
  tiral::TImportInput in;
  Citizens personnel;
};

Tree& T() {
  static Tree t;
  return t;
}

void BM_ImportMonthNewCards(benchmark::State& state) {
  QzBuildSet(QzBuildOf("Tiral17a"));
  for (auto _ : state) {
    state.PauseTiming();
    // The first T() call falls here, with the clock stopped, so building the tree is not timed
    // either.
    fs::remove_all(T().in.PathYear);
    fs::create_directories(T().in.PathYear);
    state.ResumeTiming();
    if (!T().Run()) state.SkipWithError("the import was interrupted");
  }
  // Counted after the loop, so a run that returned true but left cards out is still reported as an
  // error.
  if (T().Cards("SocProf.QzB") != kPersons || T().Cards("SocProf1.QzB") != kPersons)
    state.SkipWithError("not every card made");
}
BENCHMARK(BM_ImportMonthNewCards)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_ImportMonthAgain(benchmark::State& state) {
  QzBuildSet(QzBuildOf("Tiral17a"));
  for (auto _ : state)
    if (!T().Run()) state.SkipWithError("the import was interrupted");
}
BENCHMARK(BM_ImportMonthAgain)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The repeated imports have run by now, so 10,000 shows that they found the existing cards; had
  // three of them appended anew, it would be 40,000.
  std::printf("\n%lld cards in the full base, %lld in the budget's\n", (long long)T().Cards("SocProf.QzB"),
              (long long)T().Cards("SocProf1.QzB"));
  benchmark::Shutdown();
  return 0;
}
