// The column list view with 10,000 and 100,000 rows, headless: fill (cells,
// totals, sort keys, items) and sort by two columns, as a list window's refill
// does; then a re-sort alone, as a header click does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "library/lists/QzColLi.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

// Times a four-column list view on a headless form, first filled and sorted from nothing, then
// only re-sorted. The constructor builds the form, panel and columns once, and Fill then replaces
// the rows with generated ones that depend only on the row count, so each pass handles the same
// data. BM_FillAndSort times Fill itself. BM_Resort calls Fill once before its timed loop and then
// times Sort alone.
struct List {
  // Members are destroyed in reverse order: the view goes before the form that holds its panel,
  // and the headless scope goes last.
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
    // Columns are created from last to first because each takes the one made before it as Next;
    // the finished chain runs 0, 1, 2, 3, the numbers Fill passes to CellAdd.
    c = TQzColLi::ColumnAdd({.Number = 3,
                             .WidthKind = kColWidthShare,
                             .Width = 1,
                             .SortMode = QzColLiSort::Cycle,
                             .ValueType = QzColLiValue::Date,
                             .SortImageUp = 0,
                             .SortImageDown = 1,
                             .SortImagePos = kColImageRight,
                             .Caption = std::string("Дата"_cp),
                             .CaptionAlign = kColAlignCenter,
                             .ValueMode = kColKeepShown,
                             .Next = c});
    c = TQzColLi::ColumnAdd({.Number = 2,
                             .WidthKind = kColWidthShare,
                             .Width = 1,
                             .SortMode = QzColLiSort::Toggle,
                             .ValueType = QzColLiValue::Money,
                             .SortImageUp = 0,
                             .SortImageDown = 1,
                             .SortImagePos = kColImageRight,
                             .SortDir = QzColLiDir::Descending,
                             .Caption = std::string("Сумма"_cp),
                             .CaptionAlign = kColAlignCenter,
                             .FooterMode = kColFooterMoney,
                             .FooterAlign = kColAlignRight,
                             .ValueMode = kColKeepShown,
                             .CellAlign = kColAlignRight,
                             .Next = c});
    c = TQzColLi::ColumnAdd({.Number = 1,
                             .WidthKind = kColWidthShare,
                             .Width = 3,
                             .SortMode = QzColLiSort::Cycle,
                             .ValueType = QzColLiValue::Plain,
                             .SortImageUp = 0,
                             .SortImageDown = 1,
                             .SortImagePos = kColImageRight,
                             .SortDir = QzColLiDir::Ascending,
                             .Caption = std::string("ФИО"_cp),
                             .CaptionAlign = kColAlignCenter,
                             .FooterMode = kColFooterCount,
                             .FooterAlign = kColAlignRight,
                             .ValueMode = kColKeepShown,
                             .Next = c});
    c = TQzColLi::ColumnAdd(
        {.Number = 0, .WidthKind = kColWidthFixed, .Width = 16, .ValueMode = kColKeepShown, .CellImage = 2, .Next = c});
    // c is now column 0, the front of the chain, and it is hung behind the node Columns points to
    // before the columns are built and fitted.
    v.Columns->Next = c;
    v.ColumnsBuild();
    v.ColumnsFit();
    v.EndUpdate();
  }

  void Fill(int rows) {
    TQzColLi& v = *view;
    v.BeginUpdate();
    v.Clear();
    const std::string name("Иванов"_cp);
    for (int i = 0; i < rows; ++i) {
      // 7919 is prime and shares no factor with 10,000 or 100,000, so k takes each value below
      // rows exactly once. With 10,000 rows, i = 1 gives 7919 and i = 2 gives 5838.
      int k = int(std::int64_t(i) * 7919 % rows);  // rows in no order
      v.CellAdd(0, "");
      v.CellAdd(1, name + std::to_string(k % 1500));
      // Multiples of 3 turn negative, and the cents stay within 10 to 99, so they need no padding:
      // k = 7919 gives 7919.99, k = 3 gives -3.13.
      v.CellAdd(2, std::to_string(k % 3 ? k : -k) + "." + std::to_string(10 + k % 90));
      // Days run from 10 to 27 and months from 10 to 12, so every date is valid and has two-digit
      // parts; k = 7919 gives 27.12.2021. Only 36 different dates occur, so this column is full of
      // ties.
      v.CellAdd(3,
                std::to_string(10 + k % 18) + "." + std::to_string(10 + k % 3) + ".20" + std::to_string(10 + k % 12));
      v.RowAdd();
    }
    v.Sort();
    v.EndUpdate();
  }
};

void BM_FillAndSort(benchmark::State& state) {
  const int rows = int(state.range(0));
  // Built outside the timed loop; from the second pass on, the time includes clearing the previous
  // rows.
  List list;
  for (auto _ : state) {
    list.Fill(rows);
    benchmark::DoNotOptimize(list.view->ListBox->Count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FillAndSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Resort(benchmark::State& state) {
  const int rows = int(state.range(0));
  List list;
  list.Fill(rows);
  TQzColLiItem* sum = list.view->ColumnOf(2);
  for (auto _ : state) {
    // Flipping the direction before each sort keeps a pass from meeting rows already in the order
    // it asks for; the first pass goes from descending to ascending.
    sum->SortDir = sum->SortDir == QzColLiDir::Descending ? QzColLiDir::Ascending : QzColLiDir::Descending;
    list.view->Sort();
    benchmark::DoNotOptimize(list.view->ListBox->Count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Resort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
