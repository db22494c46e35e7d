// One fill of the contribution card list: 10,000 cards, each of its own
// person, over the built Dramin16a's data set 2 of a personnel file of
// 10,000 persons (January 2017), headless, as the main window refills its
// list: the data set asked and walked once, then every card's tab number and
// names asked of the module and its person looked up in the walked set. The
// first fill also fills the personnel module's record cache, so it is the
// cold figure and the later ones the warm; then the list's own part alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/personnel_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "library/dialogs/QzForm.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/Settings.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCards = benchcards::kPersonnelCards;

struct Base {
  Base() {
    root = (fs::temp_directory_path() / ("qz_tiral_list_bench_" + std::to_string(getpid()))).string() + "/";
    QzBuildSet(QzBuildOf("Dramin16a"));
    benchcards::PersonnelFile(root + "Bestor/Data/2017/Main.QzB");
    benchcards::PersonnelIndex(root + "Bestor/Data/2017/Main.QzB");
    QzBuildSet(QzBuildOf("Tiral17a"));
    cards = root + "2017/SocProf.QzB";
    TQzBase b;
    benchcards::OpenNewBy(tiral::TMainUse(), b, cards);
    for (int i = 0; i < kCards; ++i) {
      b.FieldsClear();
      b.FieldAdd("К"_cp, std::to_string(i + 1));
      b.FieldAdd("КФ"_cp, "2017" + std::to_string(kCards - 1 - i));  // not in the set's order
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
  TDllDramin16a dll;
  bool opened = false;
  tiral::TTiralItem clone;
  tiral::TYearParameters year;
  std::unique_ptr<TQzFormMain> form;
  std::unique_ptr<tiral::TMainView> list;
};

Base& B() {
  static Base b;
  return b;
}

void BM_CardListFill(benchmark::State& state) {
  if (!B().opened) state.SkipWithError("the personnel module did not open");
  for (auto _ : state) {
    B().list->BeginUpdate();
    B().list->Refill(true, true, true, true);
    B().list->EndUpdate();
    benchmark::DoNotOptimize(B().list->ListBox->Count());
  }
  if (B().list->ListBox->Count() != kCards) state.SkipWithError("not every card listed");
}
BENCHMARK(BM_CardListFill)->Unit(benchmark::kMillisecond);

// The list's own part of a fill: data set 2 walked and every card's person
// looked up in it.
void BM_PeriodWalkAndFind(benchmark::State& state) {
  if (!B().opened) state.SkipWithError("the personnel module did not open");
  const std::string text = B().dll.QKDataset2Tiral16Load("", "20170101", "20170131");
  for (auto _ : state) {
    tiral::TPeriodData data;
    tiral::PeriodDataRead(text, data);
    int found = 0;
    for (int i = 0; i < kCards; ++i) found += data.Find("2017" + std::to_string(i)) >= 0;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PeriodWalkAndFind)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n%d cards listed, the last with codes \"%s\"\n", B().list->ListBox->Count(),
              B().list->CellGetByColumn(7, kCards - 1).c_str());
  benchmark::Shutdown();
  return 0;
}
