/*
 * Turns certificate records into list rows and defines the list's columns, on top of TQzBVisIt.
 * ColumnsDefine builds the columns from kColumns and FillRecord adds the rows, after which
 * CellImage and CellText decide cell by cell on pictures and derived text. The TP050Column numbers
 * tie these together: they are the positions in kColumns and the targets of CellAdd, so a change
 * to the enum must be carried through all of them. Amounts stay texts throughout, compared and
 * subtracted by the NumStr functions. The item code stored with a row leads back from the row to
 * its certificate.
 */
#include "modules/Gorva218a/P050View.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"

using namespace p050;

namespace {

// These go on in the header with kP050ImageEdit = 3, so a picture inserted here would shift the
// numbers there.
constexpr std::int32_t kImageUp = 0, kImageDown = 1, kImageNormal = 2;

// What differs freely from column to column; settings that follow from the column number are made
// in ColumnsDefine.
struct TColumnDef {
  // Decides which of the next two fields counts: the kColWidthText entries give a sample text and
  // width 0, the others a number and no text.
  std::int32_t WidthKind;
  std::int32_t Width;
  std::string_view WidthText;
  // An empty caption also switches off sorting by the column.
  std::string_view Caption;
  std::int32_t Align;
  QzColLiValue Value;
  std::int32_t Footer;
  std::int32_t ImagePos = kColImageLeft;
};

// The position is the column number, so the entries must stand in the order of TP050Column: entry
// 14 is kP050Debt. One entry too many fails to compile, but a missing one would shift the later
// columns and leave a default entry at the end.
constexpr TColumnDef kColumns[kP050ColumnCount] = {
    {kColWidthFixed, 16, {}, {}, kColAlignLeft, QzColLiValue::Plain, kColFooterNone},
    {kColWidthText, 0, " 000 ", "N", kColAlignRight, QzColLiValue::Integer, kColFooterCount},
    {kColWidthShare, 20, {}, "Фамилия"_cp, kColAlignLeft, QzColLiValue::Text, kColFooterNone},
    {kColWidthShare, 15, {}, "Имя"_cp, kColAlignLeft, QzColLiValue::Text, kColFooterNone},
    {kColWidthShare, 20, {}, "Отчество"_cp, kColAlignLeft, QzColLiValue::Text, kColFooterNone},
    {kColWidthText, 0, " 00.00.0000 ", "Дата рождения"_cp, kColAlignLeft, QzColLiValue::Text, kColFooterNone},
    {kColWidthText, 0, " 000000000000 ", "ИНН"_cp, kColAlignLeft, QzColLiValue::Text, kColFooterNone},
    {kColWidthShare, 15, {}, "Документ"_cp, kColAlignCenter, QzColLiValue::Text, kColFooterNone},
    {kColWidthChars, 4, {}, "%", kColAlignCenter, QzColLiValue::Text, kColFooterNone},
    {kColWidthShare, 15, {}, "Сумма"_cp, kColAlignRight, QzColLiValue::Money, kColFooterMoney},
    {kColWidthShare, 15, {}, "Облагаемая"_cp, kColAlignRight, QzColLiValue::Money, kColFooterMoney},
    {kColWidthShare, 10, {}, "Исчисленный"_cp, kColAlignRight, QzColLiValue::Integer, kColFooterInteger},
    {kColWidthShare, 10, {}, "Авансовые"_cp, kColAlignRight, QzColLiValue::Integer, kColFooterInteger},
    {kColWidthShare, 10, {}, "Удержанный"_cp, kColAlignRight, QzColLiValue::Integer, kColFooterInteger},
    {kColWidthShare,
     10,
     {},
     "Долг (+/-)"_cp,
     kColAlignRight,
     QzColLiValue::Integer,
     kColFooterInteger,
     kColImageBefore},
    {kColWidthShare,
     10,
     {},
     "(+) в справке"_cp,
     kColAlignRight,
     QzColLiValue::Integer,
     kColFooterInteger,
     kColImageBefore},
    {kColWidthShare,
     10,
     {},
     "(-) в справке"_cp,
     kColAlignRight,
     QzColLiValue::Integer,
     kColFooterInteger,
     kColImageBefore},
    {kColWidthText, 0, " 000 ", "TN", kColAlignRight, QzColLiValue::Integer, kColFooterNone},
    {kColWidthText, 0, "Корр.№"_cp, "Корр.№"_cp, kColAlignRight, QzColLiValue::Integer, kColFooterNone},
    {kColWidthFixed, 10, {}, {}, kColAlignLeft, QzColLiValue::Plain, kColFooterNone},
};

}  // namespace

// Computed 1300, advance 300 and withheld 900 give 1000 owed and a debt of 100. The stop at zero
// applies to the advance alone: 300, 500, 0 gives 0, while 1000, 0, 1200 gives -200, tax withheld
// in excess.
std::string P050Debt(const std::string& computed, const std::string& advance, const std::string& withheld) {
  const std::string owed = NumStrCompare(computed, advance) > 0 ? NumStrSub(computed, advance) : std::string("0");
  return NumStrSub(owed, withheld);
}

TP050View::TP050View(plat::ui::Panel* panel) : TQzBVisIt(panel) {
  CardJob.Use = &Use;
  CardJob.VisIt = this;
  Job = &CardJob;
}

// CardJob is a member and is gone before the base destructor runs, so the base must not find Job
// still pointing at it.
TP050View::~TP050View() { Job = nullptr; }

// The base chooses first. A status that is neither of the two below keeps the base's picture,
// while the debt column overrides it in both cases.
void TP050View::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  const std::string value = CellGetByColumn(column, row);
  if (column == kP050Status) {
    if (value == kQzFieldEdit) image = kP050ImageEdit;
    else if (value == kQzFieldBusy) image = kP050ImageBusy;
  } else if (column == kP050Debt) {
    image = NumStrCompare(value, "0") > 0 ? kP050ImageDebt : -1;
  }
}

// Answers for the date of birth, stored year first and shown day first. Other columns get an empty
// text, which keeps the status cell's field name from being displayed beside its picture.
void TP050View::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  text = column == kP050Born ? DateYMDToDMYRaw(CellGetByColumn(column, row, def)) : std::string();
}

void TP050View::ListBoxDblClick(plat::ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  int kind;
  std::string code;
  // the row's certificate, also where choosing is not allowed
  Choose(kind, code);
  // The result of Choose is not looked at, so if it leaves code unset the handler receives an
  // empty text.
  if (OnChosen) OnChosen(code);
}

// Adds the rows of one record. The certificate's own texts are read once and repeated, the
// section's texts are read anew in each pass, and RowAdd closes the row that the CellAdd calls
// have filled.
void TP050View::FillRecord(TQzBase& r) {
  const int n = TextToInt(r.FieldGet(kSections, ""));
  const std::string code = r.FieldGet(kQzFieldCode, "");
  // Editing goes before busy when both counters are set. The field name itself is the cell's
  // value, and CellImage compares against it.
  const std::string status = CounterGet(r, kQzFieldEdit)   ? std::string(kQzFieldEdit)
                             : CounterGet(r, kQzFieldBusy) ? std::string(kQzFieldBusy)
                                                           : std::string();
  // The order must match columns kP050Number to kP050Document, because the loop below adds the
  // entries by offset. Document code 21 and number 4500 123456 become "(21) 4500 123456".
  const std::string person[] = {r.FieldGet(kNumber, ""),
                                r.FieldGet(kSurname, ""),
                                r.FieldGet(kName, ""),
                                r.FieldGet(kPatronymic, ""),
                                r.FieldGet(kBorn, ""),
                                r.FieldGet(kInn, ""),
                                "(" + r.FieldGet(kDocCode, "") + ") " + r.FieldGet(kDocNumber, "")};
  const std::string tabNumber = r.FieldGet(kTabNumber, ""), correction = r.FieldGet(kCorrection, "");
  // Blanks a zero in the two columns taken from the certificate, so that an amount stands out
  // there; the computed debt is shown even when it is zero.
  auto shown = [](const std::string& v) { return NumStrIsZero(v) ? std::string() : v; };
  int i = 0;
  // Tested at the end so that a certificate without sections still gets its row, with "%" alone as
  // the rate. With n = 3 the sections read are 0, 1 and 2.
  do {
    auto field = [&](std::string_view c) { return r.FieldGet(Section(i, c), ""); };
    ItemCodes->ItemAdd(0, code);
    CellAdd(kP050Status, status);
    for (int c = 0; c < 7; ++c) CellAdd(kP050Number + c, person[c]);
    CellAdd(kP050TabNumber, tabNumber);
    CellAdd(kP050Correction, correction);
    CellAdd(kP050Rate, field(kRate) + "%");
    CellAdd(kP050Income, field(kIncome));
    CellAdd(kP050Taxable, field(kTaxable));
    const std::string computed = field(kTaxComputed), advance = field(kTaxAdvance), withheld = field(kTaxWithheld);
    CellAdd(kP050Computed, computed);
    CellAdd(kP050Advance, advance);
    CellAdd(kP050Withheld, withheld);
    CellAdd(kP050Debt, P050Debt(computed, advance, withheld));
    CellAdd(kP050NotWithheld, shown(field(kTaxNotWithheld)));
    CellAdd(kP050Excess, shown(field(kTaxExcess)));
    RowAdd();
  } while (++i < n);
}

void TP050View::ColumnsDefine() {
  BeginUpdate();
  ColumnsClear();
  TQzColLiItem* chain = nullptr;
  // Runs backwards because an item is created with the pointer to its successor: 18 needs 19 to
  // exist. After the loop chain is column 0.
  for (std::int32_t i = kP050ColumnCount - 1; i >= 0; --i) {
    const TColumnDef& c = kColumns[i];
    const bool sorts = !c.Caption.empty();
    const bool values = i != kP050Closing;
    // These two are kept as CellText gives them, the closing column keeps nothing, and the rest
    // are kept as shown.
    const bool throughText = i == kP050Status || i == kP050Born;
    chain = ColumnAdd({.Number = i,
                       .WidthKind = c.WidthKind,
                       .Width = c.Width,
                       .FillChar = '0',
                       .WidthText = std::string(c.WidthText),
                       .SortMode = sorts ? QzColLiSort::AscendingOrOff : QzColLiSort::None,
                       .ValueType = c.Value,
                       .SortImageUp = kImageUp,
                       .SortImageDown = kImageDown,
                       .SortImagePos = kColImageRight,
                       .SortDir = i == kP050Number || i == kP050Surname ? QzColLiDir::Ascending : QzColLiDir::Off,
                       .Caption = std::string(c.Caption),
                       .CaptionAlign = kColAlignCenter,
                       .FooterMode = c.Footer,
                       .FooterAlign = kColAlignRight,
                       .ValueMode = !values       ? kColKeepNone
                                    : throughText ? kColKeepCellText
                                                  : kColKeepShown,
                       .CellAlign = c.Align,
                       .CellImage = i == kP050Status ? kImageNormal : -1,
                       .CellImagePos = c.ImagePos,
                       .Next = chain});
  }
  // Columns is the head of the chain and not a column itself. Sorting and fitting come after the
  // build, inside the same update, so they work on the new columns.
  Columns->Next = chain;
  ColumnsBuild();
  Sort();
  ColumnsFit();
  EndUpdate();
}

// The flag can only forbid: when it is true the base still decides.
bool TP050View::ChooseAllowed(int kind) { return ChooseFlag && TQzBVisIt::ChooseAllowed(kind); }

void TP050View::CardCreate(int kind, TQzForm*& card) {
  if (CardMake) card = CardMake();
  else TQzBVisIt::CardCreate(kind, card);
}

// Cards from CardMake also end here, so CardMake must return a form that the base can release.
void TP050View::CardFree(int kind, TQzForm*& card) { TQzBVisIt::CardFree(kind, card); }

// One entry per row, so a certificate with three sections gives its code three times. RowOfIndex
// translates the position shown into the row number, which differ after a sort.
std::vector<std::string> TP050View::RowCodes() const {
  std::vector<std::string> codes;
  codes.reserve(std::size_t(ListBox->Count()));
  for (int i = 0; i < ListBox->Count(); ++i) {
    std::string code;
    ItemCodes->CodeOf(RowOfIndex(i), "", code);
    codes.push_back(code);
  }
  return codes;
}
