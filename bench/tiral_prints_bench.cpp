// The contribution prints over 10,000 cards, headless, in process: the
// 2017 and the 2018 build's main window (the units their library is made of) over a card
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
#include "bench/print_floor.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/MainForm.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "modules/Tiral18a/Tiral18a.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

// The tariff codes and the rate tables the prints read.
constexpr const char* kBooks[] = {"Mirel.QzB", "TaxPFRF.QzB", "TaxFOMS.QzB", "TaxFSS.QzB"};

// What the two builds' windows differ by here.
struct Build {
  const char* name;
  std::string year, limitPF, limitFSS;
  tiral::TMainRules (*rules)();
  std::unique_ptr<tiral::TTiralFrame> (*module)();
};
const Build k2017 = {"Tiral17a", "2017", "876000", "755000", tiral::Main2017Rules, [] {
                       return std::unique_ptr<tiral::TTiralFrame>(new TTiral17a);
                     }};
const Build k2018 = {"Tiral18a", "2018", "1021000", "815000", tiral::Main2018Rules, [] {
                       return std::unique_ptr<tiral::TTiralFrame>(new TTiral18a);
                     }};

struct Window {
  Window(const Build& build, int persons) : count(persons), module(build.module()), rules(build.rules()) {
    root = (fs::temp_directory_path() /
            ("qz_tiral_prints_bench_" + std::to_string(getpid()) + "_" + build.name + "_" + std::to_string(persons)))
               .string() +
           "/";
    QzBuildSet(QzBuildOf(build.name));
    const std::string& year = build.year;
    const std::string system = root + "System/";
    fs::create_directories(system);
    fs::create_directories(root + "Rtf");
    // the tariff codes and rate tables an installation brings
    for (const char* book : kBooks) fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + book, system + book);
    cards = root + year + "/SocProf.QzB";
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cards);
    const auto pension = tiral::GroupCodes(tiral::kGroupPfrf);
    for (int i = 0; i < count; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, year + std::to_string(i));
      b.FieldAdd("ТРФ"_cp, i % 10 == 0 ? "03" : "01");
      for (int m = 1; m <= 4; ++m) b.FieldAdd(tiral::AmountCode(m), "30000.00");
      for (std::size_t k = 0; k < pension.size(); ++k)
        b.FieldAdd(pension[k], k == 0 ? "9.1.01.1" : k == 4 ? "1000.00" : " ");
      b.RecordAppend();
    }
    b.BaseClose();
    std::int32_t n = -1;
    module->CloneCreate(&n);
    clone = module->HeadVarItemOf(n);
    clone->WorkYear = year;
    clone->PathSystem = system;
    clone->PathRtf = root + "Rtf/";
    form = std::make_unique<tiral::TFormMain>(rules, *module, *clone);
    form->LimitPF = build.limitPF;
    form->LimitFSS = build.limitFSS;
    form->Records.WorkYear.Year = year;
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
    module->CloneFree(clone->Clone);
    fs::remove_all(root);
  }
  int count;
  std::string root, cards;
  std::unique_ptr<tiral::TTiralFrame> module;
  tiral::TMainRules rules;
  tiral::TTiralItem* clone = nullptr;
  std::unique_ptr<tiral::TFormMain> form;
};

plat::ui::HeadlessScope& Ui() {
  static plat::ui::HeadlessScope ui;
  return ui;
}

// One window per build and card count, made at its first use (not timed);
// the library's generation follows the build asked for.
Window& Shared(const Build& build, int cards) {
  Ui();
  static std::map<std::pair<const Build*, int>, std::unique_ptr<Window>> windows;
  std::unique_ptr<Window>& w = windows[{&build, cards}];
  if (!w) w = std::make_unique<Window>(build, cards);
  QzBuildSet(QzBuildOf(build.name));
  return *w;
}

void Print(benchmark::State& state, const Build& build, void (tiral::TFormMain::*command)(), const char* file) {
  Window& w = Shared(build, int(state.range(0)));
  if (w.form->View->ListBox->Count() != w.count) {
    state.SkipWithError("the card list is not filled");
    return;
  }
  const double start = benchfloor::ProcessSeconds();
  for (auto _ : state) (w.form.get()->*command)();
  const double job = benchfloor::ProcessSeconds() - start;
  state.counters["per_card"] = benchmark::Counter(double(state.iterations()) * w.count,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const auto size = fs::file_size(w.clone->PathRtf + file);
  state.counters["bytes"] = double(size);
  if (size == 0) {
    state.SkipWithError("nothing written");
    return;
  }
  // the floor: the card base and the four tables read, the document written
  benchfloor::TFloor floor{.Reads = {w.cards},
                           .Document = benchfloor::Bytes(w.clone->PathRtf + file),
                           .Into = w.clone->PathRtf + "floor.rtf"};
  for (const char* book : kBooks) floor.Reads.push_back(w.clone->PathSystem + book);
  benchfloor::Report(state, job, floor);
}

void BM_SummaryCard(benchmark::State& state) { Print(state, k2017, &tiral::TFormMain::N1Click, "Ulmar.rtf"); }
void BM_Statement(benchmark::State& state) { Print(state, k2017, &tiral::TFormMain::N4Click, "Ulmar_Qz.rtf"); }
void BM_AccidentTable(benchmark::State& state) { Print(state, k2017, &tiral::TFormMain::N5Click, "TrFss.rtf"); }
void BM_SummaryCard2018(benchmark::State& state) { Print(state, k2018, &tiral::TFormMain::N1Click, "Ulmar.rtf"); }
void BM_Statement2018(benchmark::State& state) { Print(state, k2018, &tiral::TFormMain::N4Click, "Ulmar_Qz.rtf"); }
void BM_AccidentTable2018(benchmark::State& state) { Print(state, k2018, &tiral::TFormMain::N5Click, "TrFss.rtf"); }

BENCHMARK(BM_SummaryCard)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Statement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AccidentTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SummaryCard2018)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Statement2018)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AccidentTable2018)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
