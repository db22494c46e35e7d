// Building a long electronic file in the writer form: a bank list of tens of
// thousands of lines must not slow down with every line (the memo is filled
// in batches, not one line at a time).
#include <benchmark/benchmark.h>

#include "library/efiles/EFFile.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

class ListWriter : public TFormEFFile {
 public:
  int rows = 0;
  void Generate() override {
    WriteTag(0, "List", false);
    for (int i = 0; i < rows; ++i) {
      TagOpen(2, "Row");
      TagAttr(0, "N", std::to_string(i));
      TagAttr(0, "Name", "Ivanov & Sons <\"retail\">");
      TagAttr(0, "Sum", "12345.67");
      TagClose(0, "/");
      if (i % 100 == 0) ui::App().ProcessMessages();  // as writers do for the gauge
    }
    WriteTag(0, "List", true);
  }
};

void BM_GenerateRows(benchmark::State& state) {
  ui::HeadlessScope scope;
  for (auto _ : state) {
    ListWriter w;
    w.rows = static_cast<int>(state.range(0));
    w.Show();
    w.TimerActivateTimer(w.TimerActivate);
    w.Hide();
    benchmark::DoNotOptimize(w.Lines.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GenerateRows)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
