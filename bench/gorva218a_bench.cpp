// The annual certificates' list and numbering, headless: a report of N
// certificates of two rate sections each (2 N rows). Fill: the list refilled
// from the file, as its window does at every activation. Numbering: every
// row in the order shown, each certificate numbered once, written into the
// file, as the window's "Нумерация" does (its question answered at once).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Gorva218a/P050Model.h"
#include "modules/Gorva218a/P050View.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;
using namespace p050;

// A report's certificate file of n certificates, two sections each.
std::string Report(int n) {
  const std::string file = (fs::temp_directory_path() / ("gorva218a_bench_" + std::to_string(n) + ".QzB")).string();
  fs::remove(file);
  TP050Use use;
  use.SetFileName(file);
  use.BasePrepare(true, true, true);
  TQzBase b;
  b.Assign(file);
  b.BaseOpen();
  for (int i = 0; i < n; ++i) {
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, IntToText(i + 1));
    b.FieldAdd(kSurname, "ИВАНОВ"_cp);
    b.FieldAdd(kName, "ИВАН"_cp);
    b.FieldAdd(kPatronymic, "ИВАНОВИЧ"_cp);
    b.FieldAdd(kBorn, "19800115");
    b.FieldAdd(kInn, "500100732259");
    b.FieldAdd(kSections, "2");
    for (int s = 0; s < 2; ++s) {
      b.FieldAdd(Section(s, kRate), s == 0 ? "13" : "30");
      b.FieldAdd(Section(s, kIncome), IntToText(1000 + i % 997) + ".00");
      b.FieldAdd(Section(s, kTaxComputed), IntToText(130 + i % 97));
      b.FieldAdd(Section(s, kTaxWithheld), IntToText(120 + i % 89));
    }
    b.RecordAppend();
  }
  b.BaseClose();
  return file;
}

struct List {
  ui::HeadlessScope scope;
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::Panel* panel;
  std::unique_ptr<TP050View> view;

  explicit List(const std::string& file) {
    form->SetClientSize(1200, 600);
    panel = new ui::Panel(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(ui::Align::Client);
    view = std::make_unique<TP050View>(panel);
    view->ColumnsDefine();
    view->Use.SetFileName(file);
  }
  ~List() { view.reset(); }
};

void Fill(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string file = Report(n);
  List list(file);
  for (auto _ : state) {
    list.view->Refill(false, false, false, false);
    benchmark::DoNotOptimize(list.view->ListBox->Count());
  }
  state.counters["rows"] = list.view->ListBox->Count();
  fs::remove(file);
}

void Numbering(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string file = Report(n);
  std::vector<std::string> rows;
  {
    List list(file);
    list.view->Refill(false, false, false, false);
    rows = list.view->RowCodes();
  }
  QzAskFn previous = QzAskInstall([](const QzQuestion&) { return kQzAskOK; });
  TP050Tools tools(file);
  for (auto _ : state) tools.Renumber("1", rows);
  QzAskInstall(std::move(previous));
  state.counters["rows"] = double(rows.size());
  fs::remove(file);
}

}  // namespace

BENCHMARK(Fill)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Numbering)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
