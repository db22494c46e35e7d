// The card-file check and a batch writer's list on a personnel file of N
// cards (1,000, 10,000 and 100,000), in process: the check with every option
// on (without the address and reference modules) reads each card by its key,
// first with the record class's cache empty and then with every card in it,
// and writes its findings (most cards have some: a wrong INN in one of seven,
// a passport without its blank in one of five, a duplicate name in one of
// three, two open services in one of eleven); the status writer's list
// refilled with the year and open-only filters. Beside them the floor: the
// engine's walk of the file, every card read. Prints Google Benchmark's
// lines, then the number of result lines and listed cards of each size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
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

void MakeFile(const std::string& path, int cards) {
  TQzBase b;
  benchcards::OpenNewBy(TVantorUse(), b, path);
  for (int i = 0; i < cards; ++i) {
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
    benchcards::Cells(b, {{"фВ1"_cp, "20160101"},
                          {"фВ2"_cp, "20170331"},
                          {"фВк"_cp, std::string("НР"_cp)},
                          {"фВп"_cp, "1"},
                          {"фВм"_cp, "1"},
                          {"фВс"_cp, "1"}});
    benchcards::Cells(b, {{"фВ1"_cp, "20170401"},
                          {"фВ2"_cp, " "},
                          {"фВк"_cp, std::string("НР"_cp)},
                          {"фВп"_cp, "1"},
                          {"фВм"_cp, "1"},
                          {"фВс"_cp, "2"}});
    b.RecordAppend();
  }
  b.BaseClose();
}

// The file, its index as the card-file window builds it at its start, and
// the status writer's list over it (year and open-only filters, one period).
struct Personnel {
  explicit Personnel(int n) : cards(n) {
    QzBuildSet(QzBuildOf("Dramin16a"));
    root = (fs::temp_directory_path() / ("qz_dramin_check_bench_" + std::to_string(getpid()) + "_" + std::to_string(n)))
               .string() +
           "/";
    file = root + "Bestor/Data/2017/Main.QzB";
    MakeFile(file, cards);
    use.SetFileName(file);
    use.BasePrepare(true, true, true);
    for (int i = 0; i < cards; ++i) keys.push_back("2017" + std::to_string(i));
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
  int cards;
  std::string root, file;
  TVantorUse use;
  std::vector<std::string> keys;
  std::unique_ptr<TQzFormMain> form;
  plat::ui::Panel* panel = nullptr;
  std::unique_ptr<TStatView> view;
  std::size_t memoLines = 0;
  int listed = 0;
};

std::map<int, Personnel*>& Made() {
  static std::map<int, Personnel*> made;
  return made;
}

Personnel& Of(int n) {
  Personnel& p = benchcards::Kept<Personnel>(n);
  Made()[n] = &p;
  return p;
}

void Check(Personnel& p) {
  vantor::TFindErr check;
  check.Options.fill(true);
  check.Run(
      p.cards,
      [&](int position, std::string& key) {
        key = p.keys[std::size_t(position)];
        return 0;
      },
      p.use, [] { return false; });
  p.memoLines = check.Memo.size();
  benchmark::DoNotOptimize(check.Memo.data());
}

// As the dialog's first run meets it: the record class's cache empty, so
// every card is looked up in the file.
void BM_CheckEveryOption(benchmark::State& state) {
  Personnel& p = Of(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    p.use.CacheClear();
    state.ResumeTiming();
    Check(p);
  }
}

// A run after one before it: every card in the record class's cache.
void BM_CheckEveryOptionCached(benchmark::State& state) {
  Personnel& p = Of(int(state.range(0)));
  Check(p);
  for (auto _ : state) Check(p);
}

void BM_WriterRefill(benchmark::State& state) {
  Personnel& p = Of(int(state.range(0)));
  for (auto _ : state) {
    p.view->BeginUpdate();
    p.view->Refill(false, false, false, false);
    p.view->EndUpdate();
    p.listed = p.view->ListBox->Count();
  }
}

// The floor: the engine's walk of the file, every card read.
void BM_EngineWalk(benchmark::State& state) { benchcards::EngineWalk(state, Of(int(state.range(0))).file); }

}  // namespace

int main(int argc, char** argv) {
  const int result = benchcards::RunSized(argc, argv, {1000, 10000, 100000}, [](int n) {
    benchmark::RegisterBenchmark("BM_CheckEveryOption", BM_CheckEveryOption)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CheckEveryOptionCached", BM_CheckEveryOptionCached)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EngineWalk", BM_EngineWalk)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WriterRefill", BM_WriterRefill)->Arg(n)->Unit(benchmark::kMillisecond);
  });
  for (const auto& [n, p] : Made())
    std::printf("%d cards: result lines %zu, listed cards %d\n", n, p->memoLines, p->listed);
  return result;
}
