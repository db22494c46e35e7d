/*
 * Shows the clone's accrual and deduction lines as a table and supplies the card for a single
 * line. The form builds the view and gives it the context, which the view hands on to each card it
 * makes, so the cards work with the same bindings and memory. One column table drives both the
 * headings and the cells.
 */
#include "modules/Calvo08a/Main.h"

#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Calvo08a/MainCard.h"
#include "modules/Calvo08a/OtherRecord.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace calvo {

using namespace soval;

namespace {

// Keeps a column's look and the record field behind it in one entry, so a heading cannot drift
// away from its cells.
struct TColumn {
  std::string_view Caption;
  std::int32_t WidthKind;
  std::int32_t Width;
  std::string_view Sample;
  QzColLiValue Value;
  std::int32_t Align;
  std::string_view Field;
};

constexpr std::int32_t kChars = kColWidthChars, kShare = kColWidthShareMin, kText = kColWidthText;
constexpr std::string_view kWide = "ШШШШШШШШШШШШ"_cp;

// Columns 1 to 8, between the status column and the closing one.
const TColumn kColumns[] = {
    {"Т.ном"_cp, kChars, 5, {}, QzColLiValue::Text, kColAlignRight, kTnm},
    {"Фамилия И.О."_cp, kShare, 15, kWide, QzColLiValue::Plain, kColAlignLeft, kFio},
    {"Нач."_cp, kChars, 4, {}, QzColLiValue::Plain, kColAlignLeft, kNach},
    {"Название"_cp, kShare, 15, kWide, QzColLiValue::Plain, kColAlignLeft, kNaz},
    {"Сумма"_cp, kText, 0, "999999999.99", QzColLiValue::Decimal, kColAlignRight, kSum},
    {"Отдел"_cp, kChars, 5, {}, QzColLiValue::Plain, kColAlignRight, kOtd},
    {"Пр-е"_cp, kChars, 4, {}, QzColLiValue::Plain, kColAlignLeft, kPrm},
    {"Код"_cp, kChars, 2, {}, QzColLiValue::Text, kColAlignRight, kKod},
};

}  // namespace

TMainView::TMainView(plat::ui::Panel* panel, const TOtherContext& context)
    : mainwindow::TMainView(panel, std::make_unique<mainwindow::TMainRob>()), context_(context) {}

// The argument is ignored, as there is one kind of card.
TQzForm* TMainView::CardMake(int) { return new TFormMainCard(nullptr, context_); }

void TMainView::ColumnsDefine() {
  std::vector<TQzColLiItem> columns;
  for (const TColumn& c : kColumns)
    columns.push_back(mainwindow::SortedColumn(c.Caption, c.WidthKind, c.Width, c.Sample, c.Value, c.Align));
  ColumnsSet(std::move(columns));
}

// Records that OtherLine refuses add neither a code nor a row, so the codes and the visible rows
// stay in step.
void TMainView::FillRecord(TQzBase& record) {
  if (!OtherLine(record)) return;
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  // Cell 0 holds the record's mark, so the table starts at 1: its fourth entry, the name, lands in
  // cell 4.
  std::int32_t column = 1;
  for (const TColumn& c : kColumns) CellAdd(column++, record.FieldGet(c.Field, ""));
  RowAdd();
}

TFormMain::TFormMain(plat::ui::Component* owner, const TOtherContext& context)
    : mainwindow::TFormMain(owner, mainwindow::TWindowLook{}) {
  ViewSet(std::make_unique<TMainView>(PanelMain, context));
}

}  // namespace calvo
