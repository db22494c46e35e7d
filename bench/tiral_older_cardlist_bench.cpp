// One refill of the older builds' card list: N cards (1,000, 10,000 and
// 100,000), each of its own person, over the built Dramin08a stand-in and a
// personnel file of N persons (2017) with its index, headless: six queries of
// the personnel module a row (tab number, the three names, birth date,
// category and residency). The stand-in keeps every card it read while the
// personnel file's stamp stays, so the refills after the first ask no file
// but the stamp. Beside it the floor: the engine's walk of the card file, the
// one file a refill reads, every record read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/personnel_files.h"
#include "library/dialogs/QzForm.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardListOlder.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

struct Base {
  explicit Base(int n) : cards(n) {
    root = (fs::temp_directory_path() /
            ("qz_tiral_older_list_bench_" + std::to_string(getpid()) + "_" + std::to_string(n)))
               .string() +
           "/";
    QzBuildSet(QzBuildOf("Dramin16a"));
    benchcards::PersonnelFile(root + "Bestor/Data/2017/Main.QzB", cards);
    benchcards::PersonnelIndex(root + "Bestor/Data/2017/Main.QzB");
    QzBuildSet(QzBuildOf("Tiral10a"));
    cardFile = root + "2017/SocProf.QzB";
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cardFile);
    for (int i = 0; i < cards; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, "2017" + std::to_string(cards - 1 - i));
      b.FieldAdd("ТРФ"_cp, "01");
      b.FieldAdd("ИТ01"_cp, "30000.00");
      b.RecordAppend();
    }
    b.BaseClose();
    dll.Candidates.push_back(QZ_DRAMIN08A);
    dll.LoadQuiet();
    dll.PathDataSet(root + "Bestor/Data/");
    dll.YearSet(2017);
    opened = dll.Alarm() != 0;
    clone.DllDramin = &dll;
    form = std::make_unique<TQzFormMain>(nullptr);
    form->SetBounds(0, 0, 900, 400);
    plat::ui::Panel* panel = RefPanel(form.get(), form.get(), "PanelMain", plat::ui::Align::Client);
    list = std::make_unique<tiral::older::TMainView>(panel);
    list->CloneNo = 0;
    list->CloneSet(&clone);
    list->ChooseMode = false;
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
  void Refill() {
    list->BeginUpdate();
    list->Refill(true, true, true, true);
    list->EndUpdate();
    benchmark::DoNotOptimize(list->ListBox->Count());
  }
  plat::ui::HeadlessScope ui;
  int cards;
  std::string root, cardFile;
  TDllDramin08a dll;
  bool opened = false;
  tiral::THeadVarItem clone;
  std::unique_ptr<TQzFormMain> form;
  std::unique_ptr<tiral::older::TMainView> list;
};

Base& Of(int n) { return benchcards::Kept<Base>(n); }

// The refills after the first: every card the stand-in read is kept.
void BM_OlderCardListRefill(benchmark::State& state) {
  Base& b = Of(int(state.range(0)));
  if (!b.opened) {
    state.SkipWithError("the personnel module did not open");
    return;
  }
  b.Refill();
  for (auto _ : state) b.Refill();
  if (b.list->ListBox->Count() != b.cards) state.SkipWithError("not every card listed");
  if (b.list->CellGetByColumn(tiral::older::kColTab, 0).empty()) state.SkipWithError("no tab number asked");
}

// The floor: the engine's walk of the card file.
void BM_WalkCardFile(benchmark::State& state) { benchcards::EngineWalk(state, Of(int(state.range(0))).cardFile); }

}  // namespace

int main(int argc, char** argv) {
  return benchcards::RunSized(argc, argv, {1000, 10000, 100000}, [](int n) {
    benchmark::RegisterBenchmark("BM_OlderCardListRefill", BM_OlderCardListRefill)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WalkCardFile", BM_WalkCardFile)->Arg(n)->Unit(benchmark::kMillisecond);
  });
}
