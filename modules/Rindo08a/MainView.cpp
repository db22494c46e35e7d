/*
 * Lays out the timesheet's list, fills it from records, draws its grid and reads it back for the
 * print. One column order runs through ColumnsDefine, FillRecord and PrintRows: status, four
 * person columns, the parameters, then the days. Columns are found by number alone, so a change of
 * order in one of the three must be made in the others.
 */
#include "modules/Rindo08a/MainView.h"

#include <memory>

#include "library/base/QzDate.h"
#include "library/records/QzBase.h"
#include "modules/Rindo08a/MainCard.h"
#include "modules/Rindo08a/MainRob.h"
#include "modules/common/timesheet/Timesheet.h"
#include "platform/codepage.h"

namespace rindo {

namespace ui = plat::ui;
using namespace timesheet;

namespace {

// The four columns of the person after the status column.
constexpr std::int32_t kColumnTn = 1, kColumnFio = 2, kColumnDays = 3, kColumnHours = 4, kFirstParameter = 5;

}  // namespace

TMainView::TMainView(ui::Panel* panel, int year, int month, TPersons* persons)
    : mainwindow::TMainView(panel, std::make_unique<TMainRob>()), Year(year), Month(month), Persons(persons) {}

TQzForm* TMainView::CardMake(int) { return new TFormMainCard(nullptr, Parameters, Year, Month, Persons); }

// Parameters must be filled before this runs, as each name becomes a column. The status column is
// not in this list, so columns[0] is the list's column 1.
void TMainView::ColumnsDefine() {
  // proportional columns, none narrower than its sample; the person's sort
  auto column = [](std::string caption, std::int32_t share, std::string sample, bool sorts, std::int32_t align) {
    return TQzColLiItem{.WidthKind = kColWidthShareMin,
                        .Width = share,
                        .WidthText = std::move(sample),
                        .SortMode = sorts ? QzColLiSort::Cycle : QzColLiSort::None,
                        .Caption = std::move(caption),
                        .CellAlign = align};
  };
  std::vector<TQzColLiItem> columns = {
      column("N", 5, " 0000 ", true, kColAlignCenter),
      column(std::string("Фамилия И.О."_cp), 35, std::string(" ШШШШШШШШШШШШ "_cp), true, kColAlignLeft),
      column(std::string("Дней"_cp), 5, std::string("Дней"_cp), true, kColAlignCenter),
      column(std::string("Часов"_cp), 5, std::string("Часов"_cp), true, kColAlignCenter)};
  columns[0].ValueType = QzColLiValue::Text;
  columns[0].SortDir = QzColLiDir::Ascending;
  for (const std::string& name : Parameters.Names) columns.push_back(column(name, 2, name, false, kColAlignCenter));
  for (int d = 1; d <= DateMonthDays(Year, Month); ++d)
    columns.push_back(column(std::to_string(d), 2, "31", false, kColAlignCenter));
  ColumnsSet(std::move(columns));
}

// With two parameters, they land in columns 5 and 6, day 1 in column 7 and day 31 in column 37. A
// missing field still adds an empty cell, so later values do not shift left.
void TMainView::FillRecord(TQzBase& record) {
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  std::int32_t column = kColumnTn;
  for (std::string_view code : {kTabNumber, kFio, kDays, kHours}) CellAdd(column++, record.FieldGet(code, ""));
  for (const std::string& code : Parameters.Codes) CellAdd(column++, record.FieldGet(code, ""));
  for (int d = 1; d <= DateMonthDays(Year, Month); ++d) CellAdd(column++, record.FieldGet(DayField(d), ""));
  RowAdd();
}

void TMainView::CellDraw(std::int32_t column, std::int32_t row, ui::Rect rect) {
  // The base paints first; drawn earlier, the grid lines could be covered by the cell.
  mainwindow::TMainView::CellDraw(column, row, rect);
  ui::Canvas& c = ListBox->GetCanvas();
  const ui::Color pen = c.pen.color;
  c.pen.color = ui::clr::BtnShadow;
  c.MoveTo(rect.left, rect.top);
  c.LineTo(rect.right, rect.top);
  c.MoveTo(rect.left, rect.bottom - 1);
  c.LineTo(rect.right, rect.bottom - 1);
  // The status column gets no line at its right edge.
  if (column >= 1) {
    c.MoveTo(rect.right - 1, rect.top);
    c.LineTo(rect.right - 1, rect.bottom);
  }
  // The canvas is the list's own, so the pen colour is put back for whatever draws next.
  c.pen.color = pen;
}

std::vector<TPrintRow> TMainView::PrintRows() const {
  std::vector<TPrintRow> rows;
  const std::int32_t days = DateMonthDays(Year, Month);
  for (int i = 0; i < ListBox->Count(); ++i) {
    // Goes from the shown position to the stored row, which makes the print follow the current
    // sort.
    const std::int32_t r = RowOfIndex(i);
    auto cell = [&](std::int32_t column) { return CellGetByColumn(column, r, ""); };
    TPrintRow& p = rows.emplace_back();
    p.TabNumber = cell(kColumnTn);
    p.Fio = cell(kColumnFio);
    p.Days = cell(kColumnDays);
    p.Hours = cell(kColumnHours);
    // Continues from column 5 through the parameters into the days, just as FillRecord wrote them.
    std::int32_t column = kFirstParameter;
    for (std::size_t k = 0; k < Parameters.Codes.size(); ++k) p.Values.push_back(cell(column++));
    for (int d = 1; d <= days; ++d) p.DayValues.push_back(cell(column++));
  }
  return rows;
}

}  // namespace rindo
