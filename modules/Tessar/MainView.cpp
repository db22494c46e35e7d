/*
 * Fills, draws and guards the code list. FillRecord turns each record into cells through CellOf,
 * following the build's columns, and later steps such as colours, pictures and printed rows read
 * those cells back instead of the record. TMainRob moves the record into and out of the code card
 * during the library's jobs. The rights combine the library's answer with the choose mode.
 */
#include "modules/Tessar/MainView.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzForm.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/MainCard.h"
#include "platform/codepage.h"

namespace tessar {

namespace ui = plat::ui;

namespace {

// Numbers of the list's pictures.
constexpr std::int32_t kImageUp = 0, kImageDown = 1, kImageNormal = 2, kImageEdit = 3, kImageBusy = 4;

bool Deduction(char first) { return first >= '6' && first <= '9'; }

// The rate split at its first run of digits: the digits and what follows.
void RateSplit(const std::string& rate, std::string& digits, std::string& rest) {
  std::string before = rate;
  StrSplitDigits(before, rest, digits);
}

// The cell of one column for a record.
std::string CellOf(const TTessarColumn& column, TQzBase& r, bool hiddenCodes) {
  auto field = [&](std::string_view code) { return r.FieldGet(code, ""); };
  std::string digits, rest;
  switch (column.Value) {
    case TColumnValue::Status:
      // The order sets the priority: a record being edited shows that mark even if it is also busy
      // or hidden.
      if (!field(kQzFieldEdit).empty()) return std::string("И"_cp);
      if (!field(kQzFieldBusy).empty()) return std::string("З"_cp);
      if (hiddenCodes && !field(kHide).empty()) return std::string("Ъ"_cp);
      return {};
    case TColumnValue::Field: return field(column.Field);
    case TColumnValue::Funds: {
      const std::string funds = field(kNupf) + "/" + field(kNufs) + "/" + field(kNufo) + "/" + field(kNuto) + "/" +
                                field(kNutr);
      // Four slashes alone mean that all five fund fields are empty, so the cell stays blank.
      return funds == "////" ? std::string() : funds;
    }
    case TColumnValue::FundsFour: return field(kNupf) + "/" + field(kNufs) + "/" + field(kNufo) + "/" + field(kNuto);
    // This column and the next read the same field in opposite ways, so exactly one of the two
    // holds a plus for a record.
    case TColumnValue::JoinIncomes: return field(kNusJoin).empty() ? "+" : "";
    case TColumnValue::JoinDiscounts: return field(kNusJoin).empty() ? "" : "+";
    case TColumnValue::RateDigits: RateSplit(field(kNdfl), digits, rest); return digits;
    case TColumnValue::RateRest: RateSplit(field(kNdfl), digits, rest); return rest;
    // The "1" is there to be added up: the column has an integer footer, whose total TypeErrors
    // reads back.
    case TColumnValue::TypeErrors: return Deduction(StrCharAt(field(kKod), 1, ' ')) && field(kType).empty() ? "1" : "";
    case TColumnValue::Closing: break;
  }
  return {};
}

}  // namespace

// The library's part runs first, then the code card takes its own fields. For another kind of card
// the cast gives null and the library's work stands alone.
void TMainRob::CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardLoad(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormCodeCard*>(card)) c->Load(record);
}

void TMainRob::CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) {
  TQzBVisItJobIt::CardStore(sender, kind, record, card, quiet);
  if (auto* c = dynamic_cast<TFormCodeCard*>(card)) c->Store(record);
}

// Build, use and model are held by reference and must outlive the list. The lower header is
// hidden, yet its sections still carry the footer total that TypeErrors needs.
TMainView::TMainView(ui::Panel* panel, const TTessarBuild& build, TMainUse& use, TMainModel& model)
    : TRefList(panel, true), Build(build), Use(use), Model(model), Rob(std::make_unique<TMainRob>()) {
  HeaderDown->SetEnabled(false);
  HeaderDown->SetVisible(false);
  Rob->VisIt = this;
  Rob->Use = &use;
  Job = Rob.get();
}

TMainView::~TMainView() {
  // Job points at the object Rob owns. It is cleared first so that the base destructor, which runs
  // afterwards, does not find a dangling pointer.
  Job = nullptr;
  Rob.reset();
}

std::string TMainView::Cell(TColumnValue value, std::int32_t row) const {
  const std::int32_t column = BuildColumn(Build, value);
  return column < 0 ? std::string() : CellGetByColumn(column, row);
}

std::string TMainView::FieldCell(std::string_view field, std::int32_t row) const {
  const std::int32_t column = BuildColumn(Build, TColumnValue::Field, field);
  return column < 0 ? std::string() : CellGetByColumn(column, row);
}

// Works from the list's cells, so a column the build lacks reads as empty. A code starting with 5,
// or with no digit, gets no colour. Where types count, type 1 with rate 13 gets the income-tax
// colour, type 1 with rate 0 or none the plain deduction colour, type 2 the payment colour, and
// anything else the untyped one.
std::optional<ui::Color> TMainView::RowColour(std::int32_t row) const {
  if (Build.Colours == TTessarColours::None) return std::nullopt;
  const char first = StrCharAt(FieldCell(kKod, row), 1, ' ');
  if (first >= '0' && first <= '4') return kColourAccrual;
  if (!Deduction(first)) return std::nullopt;
  if (Build.Colours == TTessarColours::ByClass) return kColourDeduction;
  const std::int32_t type = TextToInt(FieldCell(kType, row));
  const std::string rate = Cell(TColumnValue::RateDigits, row);
  if (type == 1) return rate.empty() || TextToInt(rate) == 0 ? kColourDeduction : kColourIncomeTax;
  if (type == 2) return kColourPayment;
  return kColourUntyped;
}

void TMainView::CellDraw(std::int32_t column, std::int32_t row, ui::Rect rect) {
  TQzBVisIt::CellDraw(column, row, rect);
  ui::Canvas& c = ListBox->GetCanvas();
  // a selected row keeps the selection's colour
  if (c.brush.color != ListBox->GetColor()) return;
  const std::optional<ui::Color> colour = RowColour(row);
  if (!colour) return;
  c.brush.color = *colour;
  c.FillRect(rect);
  // The brush goes back to the list's colour, because the test above takes any other colour for a
  // selected row.
  c.brush.color = ListBox->GetColor();
}

void TMainView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  // BuildColumn gives a negative number when the build has no such column, and then no cell passes
  // this test.
  if (column != BuildColumn(Build, TColumnValue::Status)) return;
  const std::string mark = CellGetByColumn(column, row);
  if (mark == "И"_cp) image = kImageEdit;
  else if (mark == "З"_cp) image = kImageBusy;
  else if (mark == "Ъ"_cp) image = -1;
}

void TMainView::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  // Cleared first, so the status column shows its picture without the letter behind it; the rate's
  // remainder appears as a plus.
  text.clear();
  if (column == BuildColumn(Build, TColumnValue::RateRest) && !CellGetByColumn(column, row, def).empty()) text = "+";
}

void TMainView::ListBoxDblClick(ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  FileOK();
}

void TMainView::FillRecord(TQzBase& record) {
  // Leaves before ItemAdd, so that a skipped record adds neither a code nor a row and the two stay
  // in step.
  if (Build.HiddenCodes && !ShowHidden && !record.FieldGet(kHide, "").empty()) return;
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  // The cell number is the column's index in the build, the same number ColumnsDefine gives the
  // column. The closing column holds no data and gets no cell.
  for (std::size_t i = 0; i < Build.Columns.size(); ++i)
    if (Build.Columns[i].Value != TColumnValue::Closing)
      CellAdd(std::int32_t(i), CellOf(Build.Columns[i], record, Build.HiddenCodes));
  RowAdd();
}

void TMainView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  // built back to front, each in front of the ones after it
  TQzColLiItem* chain = nullptr;
  // With three columns, 2 is made first with no successor, then 1 pointing to 2, then 0 pointing
  // to 1. The chain then starts at column 0 and is hung on Columns.
  for (std::int32_t i = std::int32_t(Build.Columns.size()) - 1; i >= 0; --i) {
    const TTessarColumn& c = Build.Columns[std::size_t(i)];
    const bool data = c.Value != TColumnValue::Closing;
    // These two keep their cell value, but what appears on screen is decided by CellText.
    const bool shownThroughText = c.Value == TColumnValue::Status || c.Value == TColumnValue::RateRest;
    chain = ColumnAdd({.Number = i,
                       .WidthKind = c.WidthKind,
                       .Width = c.Width,
                       .FillChar = '0',
                       .WidthText = std::string(c.WidthText),
                       .SortMode = c.Sort,
                       .ValueType = c.Key,
                       .SortImageUp = kImageUp,
                       .SortImageDown = kImageDown,
                       .SortImagePos = kColImageRight,
                       .SortDir = c.SortedAtOpen ? QzColLiDir::Ascending : QzColLiDir::Off,
                       .Caption = std::string(c.Caption),
                       .CaptionAlign = kColAlignCenter,
                       .FooterMode = c.Value == TColumnValue::TypeErrors ? kColFooterInteger : kColFooterNone,
                       .ValueMode = !data              ? kColKeepNone
                                    : shownThroughText ? kColKeepCellText
                                                       : kColKeepShown,
                       .CellAlign = c.Align,
                       .CellImage = c.Value == TColumnValue::Status ? kImageNormal : -1,
                       .Next = chain});
  }
  Columns->Next = chain;
  ColumnsBuild();
  Sort();
  ColumnsFit();
  EndUpdate();
}

// Choosing and the four rights below exclude each other: ChooseMode must be on for this one and
// off for the others. The library's own answer has to agree in each case.
bool TMainView::ChooseAllowed(int kind) { return ChooseMode && TQzBVisIt::ChooseAllowed(kind); }
bool TMainView::AddAllowed(int kind) { return TQzBVisIt::AddAllowed(kind) && !ChooseMode; }
bool TMainView::EditAllowed(int kind) { return TQzBVisIt::EditAllowed(kind) && !ChooseMode; }
bool TMainView::DeleteAllowed(int kind) { return TQzBVisIt::DeleteAllowed(kind) && !ChooseMode; }

bool TMainView::UnlockAllowed(int kind) {
  // only the module's first clone releases left-over locks
  return TQzBVisIt::UnlockAllowed(kind) && !ChooseMode && Use.CloneNo == 0;
}

void TMainView::CardCreate(int kind, TQzForm*& card) {
  if (!CardMake) {
    TQzBVisIt::CardCreate(kind, card);
  } else {
    // A card made here belongs to this list until CardFree deletes it, so CardMake must return an
    // object created with new.
    card = CardMake(Use.CloneNo);
  }
  if (card) card->CloneNo = Use.CloneNo;
}

void TMainView::CardFree(int kind, TQzForm*& card) {
  // Tests the same condition as CardCreate. Setting or clearing CardMake while a card is open
  // would send the card to the wrong release.
  if (!CardMake) {
    TQzBVisIt::CardFree(kind, card);
    return;
  }
  delete card;
  card = nullptr;
}

std::int32_t TMainView::TypeErrors() const {
  const std::int32_t column = BuildColumn(Build, TColumnValue::TypeErrors);
  // Without the column, or before its footer section exists, the count is 0, which
  // TypeWarningMessage takes as no warning.
  if (column < 0 || column >= HeaderDown->SectionCount()) return 0;
  return TextToInt(HeaderDown->Section(column).text);
}

std::vector<TPrintRow> TMainView::PrintRows() const {
  std::vector<TPrintRow> rows;
  for (int i = 0; i < ListBox->Count(); ++i) {
    // Turns the position on screen into the row's number, so the printed rows follow the current
    // sorting and leave out hidden codes that the list leaves out.
    const std::int32_t r = RowOfIndex(i);
    rows.push_back({FieldCell(kKod, r), FieldCell(kNaz, r), Cell(TColumnValue::RateDigits, r), FieldCell(kNud, r),
                    FieldCell(kNus, r), FieldCell(kNuu, r),
                    Cell(TColumnValue::JoinIncomes, r) + "/" + Cell(TColumnValue::JoinDiscounts, r),
                    Cell(TColumnValue::Funds, r)});
  }
  return rows;
}

void TMainView::Note(int kind, const std::string& key) { Model.Note(kind, key); }

}  // namespace tessar
