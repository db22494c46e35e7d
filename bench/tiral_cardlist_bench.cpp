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
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/personnel_files.h"
#include "library/base/QzBuild.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Settings.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

struct Base {
  explicit Base(int n) : cards(n) {
    root = (fs::temp_directory_path() / ("qz_tiral_list_bench_" + std::to_string(getpid()) + "_" + std::to_string(n)))
               .string() +
           "/";
    personnel = root + "Bestor/Data/2017/Main.QzB";
    QzBuildSet(QzBuildOf("Dramin16a"));
    benchcards::PersonnelFile(personnel, cards);
    benchcards::PersonnelIndex(personnel);
    QzBuildSet(QzBuildOf("Tiral17a"));
    cardFile = root + "2017/SocProf.QzB";
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cardFile);
    for (int i = 0; i < cards; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, "2017" + std::to_string(cards - 1 - i));  // not in the set's order
      b.FieldAdd("ТРФ"_cp, "01");
      b.FieldAdd("ИТ01"_cp, "30000.00");
      b.RecordAppend();
    }
    b.BaseClose();
    opened = benchcards::PersonnelOpen(dll, QZ_DRAMIN16A, root);
    clone.WorkYear = "2017";
    clone.BindDramin = &dll;
    year.Month = 0;
    form = std::make_unique<TQzFormMain>(nullptr);
    form->SetBounds(0, 0, 900, 400);
    plat::ui::Panel* panel = RefPanel(form.get(), form.get(), "PanelMain", plat::ui::Align::Client);
    list = std::make_unique<tiral::TMainView>(panel);
    list->CloneNo = 0;
    list->CloneSet(&clone);
    list->Year = &year;
    list->ChooseFlag = false;
    list->Use->SetFileName(cardFile);
    list->BeginUpdate();
    list->ColumnsDefine();
    list->EndUpdate();
  }
  ~Base() {
    list.reset();
    form.reset();
    dll.Retreat();
    dll.Unload();
    fs::remove_all(root);
  }
  void Fill() {
    list->BeginUpdate();
    list->Refill(true, true, true, true);
    list->EndUpdate();
    benchmark::DoNotOptimize(list->ListBox->Count());
  }
  plat::ui::HeadlessScope ui;
  int cards;
  std::string root, personnel, cardFile;
  TDllDramin16a dll;
  bool opened = false;
  tiral::TTiralItem clone;
  tiral::TYearParameters year;
  std::unique_ptr<TQzFormMain> form;
  std::unique_ptr<tiral::TMainView> list;
};

Base& Of(int n) { return benchcards::Kept<Base>(n); }

bool Usable(benchmark::State& state, Base& b) {
  if (!b.opened) state.SkipWithError("the personnel module did not open");
  return b.opened;
}

void Listed(benchmark::State& state, Base& b) {
  if (b.list->ListBox->Count() != b.cards) state.SkipWithError("not every card listed");
  if (b.list->CellGetByColumn(2, 0).empty()) state.SkipWithError("no tab number asked");  // the tab number
}

// Every person looked up in the file (through its index): the module's clone
// is opened afresh before each fill, so its record cache starts empty.
void BM_CardListFillCold(benchmark::State& state) {
  Base& b = Of(int(state.range(0)));
  if (!Usable(state, b)) return;
  for (auto _ : state) {
    state.PauseTiming();
    b.dll.Retreat();
    b.opened = b.dll.Alarm();
    state.ResumeTiming();
    b.Fill();
  }
  Listed(state, b);
}

// Every person answered from the module's record cache.
void BM_CardListFillWarm(benchmark::State& state) {
  Base& b = Of(int(state.range(0)));
  if (!Usable(state, b)) return;
  b.Fill();
  for (auto _ : state) b.Fill();
  Listed(state, b);
}

// The floor: the engine's walks of the card file and of the personnel file
// that data set 2 walks.
void BM_WalkCardFile(benchmark::State& state) { benchcards::EngineWalk(state, Of(int(state.range(0))).cardFile); }

void BM_WalkPersonnelFile(benchmark::State& state) { benchcards::EngineWalk(state, Of(int(state.range(0))).personnel); }

// The list's own part of a fill: data set 2 walked and every card's person
// looked up in it.
void BM_PeriodWalkAndFind(benchmark::State& state) {
  Base& b = Of(int(state.range(0)));
  if (!Usable(state, b)) return;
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
    benchmark::RegisterBenchmark("BM_CardListFillCold", BM_CardListFillCold)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_CardListFillWarm", BM_CardListFillWarm)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WalkCardFile", BM_WalkCardFile)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WalkPersonnelFile", BM_WalkPersonnelFile)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PeriodWalkAndFind", BM_PeriodWalkAndFind)->Arg(n)->Unit(benchmark::kMillisecond);
  });
}
