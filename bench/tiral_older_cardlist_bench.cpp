// One refill of the older builds' card list: N cards (1,000, 10,000 and
// 100,000), each of its own person, over the built Dramin08a stand-in and a
// personnel file of N persons (2017) with its index, headless: six queries of
// the personnel module a row (tab number, the three names, birth date,
// category and residency). The stand-in keeps every card it read while the
// personnel file's stamp stays, so the refills after the first ask no file
// but the stamp. Beside it the floor: the engine's walk of the card file, the
// one file a refill reads, every record read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/card_list_bench.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Tiral/OlderCardList.h"

namespace {

// The older list: the Dramin08a stand-in on the personnel folder's year.
struct OlderList {
  using List = tiral::older::TMainView;
  using Clone = tiral::THeadVarItem;
  using Dll = TDllDramin08a;
  static constexpr const char* kStem = "qz_tiral_older_list_bench_";
  static constexpr const char* kBuild = "Tiral10a";
  bool Open(Dll& dll, const std::string& root) {
    dll.Candidates.push_back(QZ_DRAMIN08A);
    dll.LoadQuiet();
    dll.PathDataSet(root + "Bestor/Data/");
    dll.YearSet(2017);
    return dll.Alarm() != 0;
  }
  void Bind(Clone& clone, Dll& dll) { clone.DllDramin = &dll; }
  void ListSet(List&) {}
};

}  // namespace

int main(int argc, char** argv) {
  return benchcards::RunSized(argc, argv, {1000, 10000, 100000}, [](int n) {
    // the refills after the first: every card the stand-in read is kept
    benchcards::SizedBenchmark("BM_OlderCardListRefill", benchcards::CardListRefills<OlderList>, n);
    benchcards::SizedBenchmark("BM_WalkCardFile", benchcards::CardFileWalk<OlderList>, n);
  });
}
