// The column list view with 10,000 rows, headless: fill (cells, totals, sort
// keys, items) and sort by two columns, as a list window's refill does; then
// a re-sort alone, as a header click does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "library/lists/QzColLi.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

constexpr int kRows = 10000;

struct List {
  ui::HeadlessScope scope;
  std::unique_ptr<ui::Form> form = std::make_unique<ui::Form>();
  ui::Panel* panel;
  std::unique_ptr<TQzColLi> view;

  List() {
    form->SetClientSize(800, 600);
    panel = new ui::Panel(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(ui::Align::Client);
    view = std::make_unique<TQzColLi>(panel);
    TQzColLi& v = *view;
    v.BeginUpdate();
    TQzColLiItem* c = nullptr;
    c = TQzColLi::ColumnAdd({.Number = 3, .WidthKind = kColWidthShare, .Width = 1,
                             .SortMode = QzColLiSort::Cycle, .ValueType = QzColLiValue::Date,
                             .SortImageUp = 0, .SortImageDown = 1, .SortImagePos = kColImageRight,
                             .Caption = std::string("Дата"_cp), .CaptionAlign = kColAlignCenter,
                             .ValueMode = kColKeepShown, .Next = c});
    c = TQzColLi::ColumnAdd({.Number = 2, .WidthKind = kColWidthShare, .Width = 1,
                             .SortMode = QzColLiSort::Toggle, .ValueType = QzColLiValue::Money,
                             .SortImageUp = 0, .SortImageDown = 1, .SortImagePos = kColImageRight,
                             .SortDir = QzColLiDir::Descending,
                             .Caption = std::string("Сумма"_cp), .CaptionAlign = kColAlignCenter,
                             .FooterMode = kColFooterMoney, .FooterAlign = kColAlignRight,
                             .ValueMode = kColKeepShown, .CellAlign = kColAlignRight, .Next = c});
    c = TQzColLi::ColumnAdd({.Number = 1, .WidthKind = kColWidthShare, .Width = 3,
                             .SortMode = QzColLiSort::Cycle, .ValueType = QzColLiValue::Plain,
                             .SortImageUp = 0, .SortImageDown = 1, .SortImagePos = kColImageRight,
                             .SortDir = QzColLiDir::Ascending,
                             .Caption = std::string("ФИО"_cp), .CaptionAlign = kColAlignCenter,
                             .FooterMode = kColFooterCount, .FooterAlign = kColAlignRight,
                             .ValueMode = kColKeepShown, .Next = c});
    c = TQzColLi::ColumnAdd({.Number = 0, .WidthKind = kColWidthFixed, .Width = 16,
                             .ValueMode = kColKeepShown, .CellImage = 2, .Next = c});
    v.Columns->Next = c;
    v.ColumnsBuild();
    v.ColumnsFit();
    v.EndUpdate();
  }

  void Fill() {
    TQzColLi& v = *view;
    v.BeginUpdate();
    v.Clear();
    const std::string name("Иванов"_cp);
    for (int i = 0; i < kRows; ++i) {
      int k = (i * 7919) % kRows;  // rows in no order
      v.CellAdd(0, "");
      v.CellAdd(1, name + std::to_string(k % 1500));
      v.CellAdd(2, std::to_string(k % 3 ? k : -k) + "." + std::to_string(10 + k % 90));
      v.CellAdd(3, std::to_string(10 + k % 18) + "." + std::to_string(10 + k % 3) + ".20" +
                       std::to_string(10 + k % 12));
      v.RowAdd();
    }
    v.Sort();
    v.EndUpdate();
  }
};

void BM_FillAndSort10000(benchmark::State& state) {
  List list;
  for (auto _ : state) {
    list.Fill();
    benchmark::DoNotOptimize(list.view->ListBox->Count());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillAndSort10000)->Unit(benchmark::kMillisecond);

void BM_Resort10000(benchmark::State& state) {
  List list;
  list.Fill();
  TQzColLiItem* sum = list.view->ColumnOf(2);
  for (auto _ : state) {
    sum->SortDir = sum->SortDir == QzColLiDir::Descending ? QzColLiDir::Ascending
                                                           : QzColLiDir::Descending;
    list.view->Sort();
    benchmark::DoNotOptimize(list.view->ListBox->Count());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Resort10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
