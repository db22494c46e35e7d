// One refill of the older builds' card list: 5,000 cards, each of its own
// person, over the built Dramin08a stand-in and a personnel file of 10,000
// persons (2017) with its index, headless: six queries of the personnel
// module a row (tab number, the three names, birth date, category and
// residency).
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

constexpr int kCards = 5000;

struct Base {
  Base() {
    root = (fs::temp_directory_path() / ("qz_tiral_older_list_bench_" + std::to_string(getpid()))).string() + "/";
    QzBuildSet(QzBuildOf("Dramin16a"));
    benchcards::PersonnelFile(root + "Bestor/Data/2017/Main.QzB");
    benchcards::PersonnelIndex(root + "Bestor/Data/2017/Main.QzB");
    QzBuildSet(QzBuildOf("Tiral10a"));
    cards = root + "2017/SocProf.QzB";
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cards);
    for (int i = 0; i < kCards; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, "2017" + std::to_string(kCards - 1 - i));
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
    list->Use->SetFileName(cards);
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
  plat::ui::HeadlessScope ui;
  std::string root, cards;
  TDllDramin08a dll;
  bool opened = false;
  tiral::THeadVarItem clone;
  std::unique_ptr<TQzFormMain> form;
  std::unique_ptr<tiral::older::TMainView> list;
};

Base& B() {
  static Base b;
  return b;
}

void BM_OlderCardListRefill(benchmark::State& state) {
  if (!B().opened) state.SkipWithError("the personnel module did not open");
  for (auto _ : state) {
    B().list->BeginUpdate();
    B().list->Refill(true, true, true, true);
    B().list->EndUpdate();
    benchmark::DoNotOptimize(B().list->ListBox->Count());
  }
  if (B().list->ListBox->Count() != kCards) state.SkipWithError("not every card listed");
  if (B().list->CellGetByColumn(tiral::older::kColTab, 0).empty()) state.SkipWithError("no tab number asked");
}
BENCHMARK(BM_OlderCardListRefill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
