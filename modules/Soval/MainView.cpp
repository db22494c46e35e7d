#include "modules/Soval/MainView.h"

#include <memory>

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Soval/MainCard.h"
#include "modules/common/mainwindow/MainRob.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace soval {

namespace {

// A data column: its heading, width and alignment, how it sorts, and the
// field it shows (none: computed).
struct TColumn {
  std::string_view Caption;
  std::int32_t WidthKind;
  std::int32_t Width;
  std::string_view WidthText;
  std::int32_t Align;
  QzColLiValue Value;
  std::string_view Field;
};

constexpr std::int32_t kDigits = kColWidthChars, kShare = kColWidthShareMin, kText = kColWidthText;
constexpr std::int32_t kLeft = kColAlignLeft, kRight = kColAlignRight, kCentre = kColAlignCenter;
constexpr QzColLiValue kNumber = QzColLiValue::Text, kPlain = QzColLiValue::Plain, kDecimal = QzColLiValue::Decimal;

// Columns 1 to 17; column 10 shows "+" where РСКД is set.
const TColumn kColumns[] = {
    {"Таб.N"_cp, kDigits, 6, {}, kRight, kNumber, kTnm},
    {"Код"_cp, kDigits, 4, {}, kCentre, kNumber, kKod},
    {"Нач."_cp, kDigits, 5, {}, kLeft, kPlain, kNach},
    {"Название"_cp, kShare, 80, "Название"_cp, kLeft, kPlain, kNaz},
    {"Сумма"_cp, kDigits, 10, {}, kRight, kDecimal, kSum},
    {"Дт"_cp, kDigits, 3, {}, kRight, kPlain, kDeb},
    {"Кт"_cp, kDigits, 3, {}, kRight, kPlain, kKrd},
    {"Скидка"_cp, kDigits, 10, {}, kRight, kDecimal, kSskd},
    {"Код скидки"_cp, kDigits, 5, {}, kRight, kPlain, kKskd},
    {"Скидка рассчитана"_cp, kText, 0, " + ", kCentre, kPlain, {}},
    {"Вычет"_cp, kDigits, 10, {}, kRight, kDecimal, kSvych},
    {"Учтено"_cp, kDigits, 10, {}, kRight, kDecimal, kPrVych},
    {"Код вычета"_cp, kDigits, 5, {}, kRight, kPlain, kKvych},
    {"Ведомость"_cp, kShare, 10, " Вед. "_cp, kRight, kPlain, kKved},
    {"Отдел"_cp, kShare, 10, "Отдел"_cp, kRight, kPlain, kOtd},
    {"Бюджет"_cp, kShare, 3, "Бюд."_cp, kRight, kPlain, kBud},
    {"Код взносов"_cp, kShare, 3, " 000000 ", kRight, kPlain, kKNbf},
};

}  // namespace

TMainView::TMainView(plat::ui::Panel* panel, TLinePickers* pickers)
    : mainwindow::TMainView(panel, std::make_unique<mainwindow::TMainRob>()), Pickers(pickers) {}

TQzForm* TMainView::CardMake(int) {
  auto* card = new TFormMainCard(nullptr, Pickers);
  card->Model.StoresName = CardStoresName;
  return card;
}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  std::vector<TQzColLiItem> columns;
  for (const TColumn& c : kColumns)
    columns.push_back({.WidthKind = c.WidthKind,
                       .Width = c.Width,
                       .FillChar = '0',
                       .WidthText = std::string(c.WidthText),
                       .SortMode = QzColLiSort::Cycle,
                       .ValueType = c.Value,
                       .SortDir = columns.empty() ? QzColLiDir::Ascending : QzColLiDir::Off,
                       .Caption = std::string(c.Caption),
                       .CellAlign = c.Align});
  ColumnsSet(std::move(columns));
}

void TMainView::FillRecord(TQzBase& record) {
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  CellAdd(0, mainwindow::RecordMark(record));
  std::int32_t column = 1;
  for (const TColumn& c : kColumns) {
    if (c.Field.empty()) CellAdd(column++, StrTrim(record.FieldGet(kRskd, "")).empty() ? "" : "+");
    else CellAdd(column++, record.FieldGet(c.Field, ""));
  }
  RowAdd();
}

}  // namespace soval
