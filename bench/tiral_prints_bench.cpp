// The contribution prints over 10,000 cards, headless, in process: the
// 2017 build's main window (the units its library is made of) over a card
// base of 10,000 persons paid from January to April with one pension
// exemption each, the installed tariff and rate tables, April chosen. Each run is
// one print command as the menu starts it: the summary card of the
// organisation (every card gathered and added), the statement (every card
// gathered and written as a row) and the accident table of the quarter;
// the document is opened with a program that does nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;


struct Window {
  explicit Window(int persons) : count(persons) {
    root = (fs::temp_directory_path() /
            ("qz_tiral_prints_bench_" + std::to_string(getpid()) + "_" + std::to_string(persons)))
               .string() +
           "/";
    QzBuildSet(QzBuildOf("Tiral17a"));
    const std::string system = root + "System/";
    fs::create_directories(system);
    fs::create_directories(root + "Rtf");
    // the tariff codes and rate tables an installation brings
    for (const char* book : {"Mirel.QzB", "TaxPFRF.QzB", "TaxFOMS.QzB", "TaxFSS.QzB"})
      fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + book, system + book);
    const std::string cards = root + "2017/SocProf.QzB";
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cards);
    const auto pension = tiral::GroupCodes(tiral::kGroupPfrf);
    for (int i = 0; i < count; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, "2017" + std::to_string(i));
      b.FieldAdd("ТРФ"_cp, i % 10 == 0 ? "03" : "01");
      for (int m = 1; m <= 4; ++m) b.FieldAdd(tiral::AmountCode(m), "30000.00");
      for (std::size_t k = 0; k < pension.size(); ++k)
        b.FieldAdd(pension[k], k == 0 ? "9.1.01.1" : k == 4 ? "1000.00" : " ");
      b.RecordAppend();
    }
    b.BaseClose();
    std::int32_t n = -1;
    module.CloneCreate(&n);
    clone = module.HeadVarItemOf(n);
    clone->WorkYear = "2017";
    clone->PathSystem = system;
    clone->PathRtf = root + "Rtf/";
    form = std::make_unique<tiral::TFormMain>(rules, module, *clone);
    form->LimitPF = "876000";
    form->LimitFSS = "755000";
    form->Records.WorkYear.Year = "2017";
    form->Records.Year.Month = 3;
    form->Records.Year.RateAccident = "0.2";
    form->Records.Local.Viewer = "/bin/true";
    // the card base as the window shows it: through its index
    tiral::TMainView& list = *form->View;
    list.Use->SetFileName(cards);
    list.Use->IndexUse = true;
    list.Use->BasePrepare(true, true, true);
    list.IndexRefresh();
    list.BeginUpdate();
    list.Refill(true, true, true, true);
    list.EndUpdate();
    form->ComboBox1->SetItemIndex(3);
  }
  ~Window() {
    form.reset();
    module.CloneFree(clone->Clone);
    fs::remove_all(root);
  }
  int count;
  std::string root;
  TTiral17a module;
  tiral::TMainRules rules = tiral::Main2017Rules();
  tiral::TTiralItem* clone = nullptr;
  std::unique_ptr<tiral::TFormMain> form;
};

plat::ui::HeadlessScope& Ui() {
  static plat::ui::HeadlessScope ui;
  return ui;
}

// One window per card count, made at its first use (not timed).
Window& Shared(int cards) {
  Ui();
  static std::map<int, std::unique_ptr<Window>> windows;
  std::unique_ptr<Window>& w = windows[cards];
  if (!w) w = std::make_unique<Window>(cards);
  return *w;
}

void Print(benchmark::State& state, void (tiral::TFormMain::*command)(), const char* file) {
  Window& w = Shared(int(state.range(0)));
  if (w.form->View->ListBox->Count() != w.count) {
    state.SkipWithError("the card list is not filled");
    return;
  }
  for (auto _ : state) (w.form.get()->*command)();
  state.counters["per_card"] =
      benchmark::Counter(double(state.iterations()) * w.count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const auto size = fs::file_size(w.clone->PathRtf + file);
  state.counters["bytes"] = double(size);
  if (size == 0) state.SkipWithError("nothing written");
}

void BM_SummaryCard(benchmark::State& state) { Print(state, &tiral::TFormMain::N1Click, "Ulmar.rtf"); }
void BM_Statement(benchmark::State& state) { Print(state, &tiral::TFormMain::N4Click, "Ulmar_Qz.rtf"); }
void BM_AccidentTable(benchmark::State& state) { Print(state, &tiral::TFormMain::N5Click, "TrFss.rtf"); }

BENCHMARK(BM_SummaryCard)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Statement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AccidentTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
