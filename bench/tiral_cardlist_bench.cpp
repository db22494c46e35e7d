// One fill of the contribution card list: N cards (1,000, 10,000 and
// 100,000), each of its own person, over the built Dramin16a's data set 2 of
// a personnel file of N persons (January 2017), headless, as the main window
// refills its list: the data set asked and walked once, then every card's tab
// number and names asked of the module and its person looked up in the walked
// set. The cold fill meets the personnel module's record cache empty (the
// module's clone opened afresh before it); the warm fill finds every person
// in it. Beside them the list's own part alone, and the floor: the engine's
// walk of each of the two files a fill reads (the card file, and the
// personnel file that data set 2 walks), every record read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/card_list_bench.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Settings.h"

namespace {

// The newer list: Dramin16a opened on the personnel file, the list showing
// January of the year parameters.
struct NewerList {
  using List = tiral::TMainView;
  using Clone = tiral::TTiralItem;
  using Dll = TDllDramin16a;
  static constexpr const char* kStem = "qz_tiral_list_bench_";
  static constexpr const char* kBuild = "Tiral17a";
  tiral::TYearParameters year;
  bool Open(Dll& dll, const std::string& root) { return benchcards::PersonnelOpen(dll, QZ_DRAMIN16A, root); }
  void Bind(Clone& clone, Dll& dll) {
    clone.WorkYear = "2017";
    clone.BindDramin = &dll;
    year.Month = 0;
  }
  void ListSet(List& list) { list.Year = &year; }
};

using Base = benchcards::CardListBase<NewerList>;

Base& Of(int n) { return benchcards::CardListOf<NewerList>(n); }

// Every person looked up in the file (through its index): the module's clone
// is opened afresh before each fill, so its record cache starts empty.
void BM_CardListFillCold(benchmark::State& state) {
  Base& b = Of(int(state.range(0)));
  if (!b.Usable(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    b.dll.Retreat();
    b.opened = b.dll.Alarm();
    state.ResumeTiming();
    b.Fill();
  }
  b.Listed(state);
}

// The floor beside the card file's walk: the personnel file's walk that
// data set 2 makes.
void BM_WalkPersonnelFile(benchmark::State& state) { benchcards::EngineWalk(state, Of(int(state.range(0))).personnel); }

// The list's own part of a fill: data set 2 walked and every card's person
// looked up in it.
void BM_PeriodWalkAndFind(benchmark::State& state) {
  Base& b = Of(int(state.range(0)));
  if (!b.Usable(state)) return;
  const std::string text = b.dll.QKDataset2Tiral16Load("", "20170101", "20170131");
  for (auto _ : state) {
    tiral::TPeriodData data;
    tiral::PeriodDataRead(text, data);
    int found = 0;
    for (int i = 0; i < b.cards; ++i) found += data.Find("2017" + std::to_string(i)) >= 0;
    benchmark::DoNotOptimize(found);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return benchcards::RunSized(argc, argv, {1000, 10000, 100000}, [](int n) {
    benchcards::SizedBenchmark("BM_CardListFillCold", BM_CardListFillCold, n)->Iterations(1);
    // every person answered from the module's record cache
    benchcards::SizedBenchmark("BM_CardListFillWarm", benchcards::CardListRefills<NewerList>, n);
    benchcards::SizedBenchmark("BM_WalkCardFile", benchcards::CardFileWalk<NewerList>, n);
    benchcards::SizedBenchmark("BM_WalkPersonnelFile", BM_WalkPersonnelFile, n);
    benchcards::SizedBenchmark("BM_PeriodWalkAndFind", BM_PeriodWalkAndFind, n);
  });
}
