#pragma once
// The card lists' fill benchmarks, newer and older, over one fixture: N
// cards in the year's card file (each of its own person, not in the
// personnel file's order), a personnel file of N persons (2017) with its
// index, the built personnel module opened on it, and the list on a headless
// window set up as the main window sets it. What the two lists differ in is
// their table (TTable): the list, clone and personnel binding types, the
// fixture folder's stem, the build, how the module opens, and how clone and
// list are bound to it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/personnel_files.h"
#include "library/base/QzBuild.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardList.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace benchcards {

template <class TTable>
struct CardListBase {
  explicit CardListBase(int n) : cards(n) {
    namespace fs = std::filesystem;
    root = (fs::temp_directory_path() / (TTable::kStem + std::to_string(getpid()) + "_" + std::to_string(n))).string() +
           "/";
    personnel = root + "Bestor/Data/2017/Main.QzB";
    QzBuildSet(QzBuildOf("Dramin16a"));
    PersonnelFile(personnel, cards);
    PersonnelIndex(personnel);
    QzBuildSet(QzBuildOf(TTable::kBuild));
    cardFile = root + "2017/SocProf.QzB";
    TQzBase b;
    OpenNewBy(tiral::TMainUse(), b, cardFile);
    for (int i = 0; i < cards; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, "2017" + std::to_string(cards - 1 - i));  // not in the set's order
      b.FieldAdd("ТРФ"_cp, "01");
      b.FieldAdd("ИТ01"_cp, "30000.00");
      b.RecordAppend();
    }
    b.BaseClose();
    opened = table.Open(dll, root);
    table.Bind(clone, dll);
    form = std::make_unique<TQzFormMain>(nullptr);
    form->SetBounds(0, 0, 900, 400);
    plat::ui::Panel* panel = RefPanel(form.get(), form.get(), "PanelMain", plat::ui::Align::Client);
    list = std::make_unique<typename TTable::List>(panel);
    list->CloneNo = 0;
    list->CloneSet(&clone);
    table.ListSet(*list);
    list->ChooseFlag = false;
    list->Use->SetFileName(cardFile);
    list->BeginUpdate();
    list->ColumnsDefine();
    list->EndUpdate();
  }
  ~CardListBase() {
    list.reset();
    form.reset();
    dll.Retreat();
    dll.Unload();
    std::filesystem::remove_all(root);
  }
  // One refill as the main window refills its list.
  void Fill() {
    list->BeginUpdate();
    list->Refill(true, true, true, true);
    list->EndUpdate();
    benchmark::DoNotOptimize(list->ListBox->Count());
  }
  bool Usable(benchmark::State& state) const {
    if (!opened) state.SkipWithError("the personnel module did not open");
    return opened;
  }
  // After the runs: every card listed, the first row's tab number asked.
  void Listed(benchmark::State& state) const {
    if (list->ListBox->Count() != cards) state.SkipWithError("not every card listed");
    if (list->CellGetByColumn(tiral::kColTab, 0).empty()) state.SkipWithError("no tab number asked");
  }

  plat::ui::HeadlessScope ui;
  int cards;
  std::string root, personnel, cardFile;
  TTable table;
  typename TTable::Dll dll;
  bool opened = false;
  typename TTable::Clone clone;
  std::unique_ptr<TQzFormMain> form;
  std::unique_ptr<typename TTable::List> list;
};

// A benchmark of the size n, timed in milliseconds.
inline benchmark::internal::Benchmark* SizedBenchmark(const char* name, void (*fn)(benchmark::State&), int n) {
  return benchmark::RegisterBenchmark(name, fn)->Arg(n)->Unit(benchmark::kMillisecond);
}

template <class TTable>
CardListBase<TTable>& CardListOf(int n) {
  return Kept<CardListBase<TTable>>(n);
}

// The refills after the first (the personnel module keeping what it read).
template <class TTable>
void CardListRefills(benchmark::State& state) {
  CardListBase<TTable>& b = CardListOf<TTable>(int(state.range(0)));
  if (!b.Usable(state)) return;
  b.Fill();
  for (auto _ : state) b.Fill();
  b.Listed(state);
}

// The floor: the engine's walk of the card file.
template <class TTable>
void CardFileWalk(benchmark::State& state) {
  EngineWalk(state, CardListOf<TTable>(int(state.range(0))).cardFile);
}

}  // namespace benchcards
