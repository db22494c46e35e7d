// The personnel module's whole-file queries on a personnel file of 10,000
// cards, through the built Dramin16a and its binding as the contribution
// modules call it: data set 2 (calculate, size, get) and every card's
// contribution-code rows. Each card has a birth date, a citizenship, two
// contribution-code rows, a category row and a length-of-service row; one in
// ten has a disability certificate. Prints Google Benchmark's lines, then the
// size of each answer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/card_files.h"
#include "bench/personnel_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorUse.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = benchcards::kPersonnelCards;
constexpr std::int32_t kRoom = 16 << 20;  // enough for every answer here

// The module, loaded and opened on the file of 2017, for the whole run.
struct Personnel {
  Personnel() {
    QzBuildSet(QzBuildOf("Dramin16a"));
    root = (fs::temp_directory_path() / ("qz_dramin_bench_" + std::to_string(getpid()))).string() + "/";
    benchcards::PersonnelFile(root + "Bestor/Data/2017/Main.QzB");
    opened = benchcards::PersonnelOpen(dll, QZ_DRAMIN16A, root);
  }
  ~Personnel() {
    dll.Retreat();
    dll.Unload();
    fs::remove_all(root);
  }
  plat::ui::HeadlessScope ui;
  std::string root;
  TDllDramin16a dll;
  bool opened = false;
};

Personnel& P() {
  static Personnel p;
  return p;
}

std::size_t dataset2Size = 0, tiralvSize = 0;

void BM_Dataset2(benchmark::State& state) {
  if (!P().opened) state.SkipWithError("the module did not open");
  for (auto _ : state) {
    const std::string text = P().dll.QKDataset2Tiral16Load("", "2017", "2017");
    dataset2Size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_Dataset2)->Unit(benchmark::kMillisecond);

void BM_AllCardsContributionRows(benchmark::State& state) {
  if (!P().opened) state.SkipWithError("the module did not open");
  for (auto _ : state) {
    std::string text;
    P().dll.FindTextsOut("FindQKTiralvOfPeriod", std::string("2017"), std::string("2017"), TQzDll::TOut{text, kRoom});
    tiralvSize = text.size();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_AllCardsContributionRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%d cards: data set 2 of %zu bytes, contribution rows of %zu bytes\n", kCards, dataset2Size,
              tiralvSize);
  benchmark::Shutdown();
  return 0;
}
