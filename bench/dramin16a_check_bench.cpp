// The card-file check and a batch writer's list on a personnel file of
// 10,000 cards, in process: the check with every option on (without the
// address and reference modules) reads each card by its key, first with the
// record class's cache empty and then with every card in it, and writes its findings (most cards have some: a wrong INN in
// one of seven, a passport without its blank in one of five, a duplicate
// name in one of three, two open services in one of eleven); the status
// writer's list refilled with the year and open-only filters. Prints Google
// Benchmark's lines, then the number of result lines and listed cards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorFindErr.h"
#include "modules/Dramin16a/VantorSetForm.h"
#include "modules/Dramin16a/VantorUse.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = 10000;


void MakeFile(const std::string& path) {
  TQzBase b;
  benchcards::OpenNewBy(TVantorUse(), b, path);
  for (int i = 0; i < kCards; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, "2017" + std::to_string(i));
    b.FieldAdd("П"_cp, " ");
    b.FieldAdd("ФН"_cp, std::to_string(i + 1));
    b.FieldAdd("ФФ"_cp, std::string("ИВАНОВ"_cp) + (i % 3 == 0 ? std::string() : std::string(1, char(0xC0 + i % 32))));
    b.FieldAdd("ФИ"_cp, "ПЕТР"_cp);
    b.FieldAdd("ФО"_cp, "ИВАНОВИЧ"_cp);
    b.FieldAdd("ФИНН"_cp, i % 7 == 0 ? "773370857142" : "773370857141");
    b.FieldAdd("ФПФН"_cp, "112-233-445 " + std::to_string(10 + i % 90));
    b.FieldAdd("ФС"_cp, "1");
    b.FieldAdd("ФМ"_cp, "21");
    b.FieldAdd("ФМс"_cp, i % 5 == 0 ? "4501" : "45 01");
    b.FieldAdd("ФМн"_cp, std::to_string(100000 + i));
    b.FieldAdd("РР"_cp, "77");
    b.FieldAdd("РД"_cp, "5");
    benchcards::Cells(b, {{"С1"_cp, "20150301"}, {"С2"_cp, " "}});
    if (i % 11 == 0) benchcards::Cells(b, {{"С1"_cp, "20160301"}, {"С2"_cp, " "}});
    benchcards::Cells(b, {{"ФС1"_cp, "20160101"}, {"ФС2"_cp, "20161231"}, {"ФСк"_cp, "1"}});
    benchcards::Cells(b, {{"ФС1"_cp, "20170101"}, {"ФС2"_cp, " "}, {"ФСк"_cp, "1"}});
    benchcards::Cells(b, {{"фВ1"_cp, "20160101"}, {"фВ2"_cp, "20170331"}, {"фВк"_cp, std::string("НР"_cp)},
                          {"фВп"_cp, "1"}, {"фВм"_cp, "1"}, {"фВс"_cp, "1"}});
    benchcards::Cells(b, {{"фВ1"_cp, "20170401"}, {"фВ2"_cp, " "}, {"фВк"_cp, std::string("НР"_cp)},
                          {"фВп"_cp, "1"}, {"фВм"_cp, "1"}, {"фВс"_cp, "2"}});
    b.RecordAppend();
  }
  b.BaseClose();
}

// The file, its index as the card-file window builds it at its start, and
// the status writer's list over it (year and open-only filters, one period).
struct Personnel {
  Personnel() {
    QzBuildSet(QzBuildOf("Dramin16a"));
    root = (fs::temp_directory_path() / ("qz_dramin_check_bench_" + std::to_string(getpid()))).string() + "/";
    const std::string file = root + "Bestor/Data/2017/Main.QzB";
    MakeFile(file);
    use.SetFileName(file);
    use.BasePrepare(true, true, true);
    for (int i = 0; i < kCards; ++i) keys.push_back("2017" + std::to_string(i));
    form = std::make_unique<TQzFormMain>(nullptr);
    panel = new plat::ui::Panel(form.get());
    panel->SetParent(form.get());
    view = std::make_unique<TStatView>(panel);
    view->Rob->Use = &use;
    view->Year = "2017";
    view->YearOnly = view->OpenOnly = true;
    view->FilterMode = 1;
    view->ColumnsDefine();
    view->IndexControl();  // as the card-file window does at its start
  }
  ~Personnel() {
    view.reset();
    form.reset();
    fs::remove_all(root);
  }
  plat::ui::HeadlessScope ui;
  std::string root;
  TVantorUse use;
  std::vector<std::string> keys;
  std::unique_ptr<TQzFormMain> form;
  plat::ui::Panel* panel = nullptr;
  std::unique_ptr<TStatView> view;
};

Personnel& P() {
  static Personnel p;
  return p;
}

std::size_t memoLines = 0;
int listed = 0;

void Check() {
  vantor::TFindErr check;
  check.Options.fill(true);
  check.Run(
      kCards,
      [](int position, std::string& key) {
        key = P().keys[std::size_t(position)];
        return 0;
      },
      P().use, [] { return false; });
  memoLines = check.Memo.size();
  benchmark::DoNotOptimize(check.Memo.data());
}

// As the dialog's first run meets it: the record class's cache empty, so
// every card is looked up in the file.
void BM_CheckEveryOption(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    P().use.CacheClear();
    state.ResumeTiming();
    Check();
  }
}
BENCHMARK(BM_CheckEveryOption)->Unit(benchmark::kMillisecond);

// A run after one before it: every card in the record class's cache.
void BM_CheckEveryOptionCached(benchmark::State& state) {
  Check();
  for (auto _ : state) Check();
}
BENCHMARK(BM_CheckEveryOptionCached)->Unit(benchmark::kMillisecond);

void BM_WriterRefill(benchmark::State& state) {
  for (auto _ : state) {
    P().view->BeginUpdate();
    P().view->Refill(false, false, false, false);
    P().view->EndUpdate();
    listed = P().view->ListBox->Count();
  }
}
BENCHMARK(BM_WriterRefill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("result lines: %zu, listed cards: %d\n", memoLines, listed);
  return 0;
}
