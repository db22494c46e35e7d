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
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorUse.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 10000;
constexpr std::int32_t kRoom = 16 << 20;  // enough for every answer here


void MakeFile(const std::string& path) {
  TQzBase b;
  benchcards::OpenNewBy(TVantorUse(), b, path);
  for (int i = 0; i < kCards; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, "2017" + std::to_string(i));
    b.FieldAdd("П"_cp, " ");
    b.FieldAdd("ФН"_cp, std::to_string(i + 1));
    b.FieldAdd("ФФ"_cp, std::string("ИВАНОВ"_cp) + std::to_string(i % 977));
    b.FieldAdd("ФИ"_cp, "ПЕТР"_cp);
    b.FieldAdd("ФДр"_cp, "1980" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "15");
    b.FieldAdd("ФГ"_cp, i % 20 == 0 ? "112" : "643");
    benchcards::Cells(b, {{"фВ1"_cp, "20160101"}, {"фВ2"_cp, "20170331"}, {"фВк"_cp, std::string("НР"_cp)},
                          {"фВп"_cp, "1"}, {"фВм"_cp, "1"}, {"фВс"_cp, "1"}});
    benchcards::Cells(b, {{"фВ1"_cp, "20170401"}, {"фВ2"_cp, " "}, {"фВк"_cp, std::string("НР"_cp)},
                          {"фВп"_cp, "1"}, {"фВм"_cp, "1"}, {"фВс"_cp, "2"}});
    benchcards::Cells(b, {{"ПК1"_cp, "20160101"}, {"ПК2"_cp, " "}, {"ПКа"_cp, "1"}});
    benchcards::Cells(b, {{"С1"_cp, "20150301"}, {"С2"_cp, " "}});
    if (i % 10 == 0)
      benchcards::Cells(b, {{"иН"_cp, std::to_string(i)}, {"иД"_cp, "20161220"}, {"иГ"_cp, "2"},
                            {"иДН"_cp, "20170101"}, {"иДК"_cp, "20171231"}});
    b.RecordAppend();
  }
  b.BaseClose();
}

// The module, loaded and opened on the file of 2017, for the whole run.
struct Personnel {
  Personnel() {
    QzBuildSet(QzBuildOf("Dramin16a"));
    root = (fs::temp_directory_path() / ("qz_dramin_bench_" + std::to_string(getpid()))).string() + "/";
    MakeFile(root + "Bestor/Data/2017/Main.QzB");
    dll.Candidates.push_back(QZ_DRAMIN16A);
    dll.LoadQuiet();
    dll.PathQzBaseSet(root);
    dll.PathBDSet(root);
    dll.PathSysSet(root);
    dll.PathExpSet(root);
    dll.YearSet(2017);
    opened = dll.Alarm() != 0;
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
