/*
 * Shows one person's rows from a month's dBase file and keeps a running sum of those that count.
 * Execute hands the file, number and code list to the scan object and the view; the scan then
 * passes each record to the view, which drops other people's. Whether a row counts is held only in
 * the mark in column 0, so Toggle rewrites that cell and the sum is worked out afresh from the
 * cells.
 */
#include "modules/common/documents/DItg.h"

#include "library/base/QzSys.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace lumev {

// Each column points to the one after it, so the chain is built from the right end to the left.
// The shares 30, 50 and 20 add up to 100.
void TDItgView::SetupColumns() {
  TQzColLiItem* chain = EndColumn(4);
  chain = ChooserColumn({.Number = 3,
                         .WidthKind = kColWidthShare,
                         .Width = 20,
                         .Caption = std::string("Сумма"_cp),
                         .ValueMode = kColKeepShown,
                         .CellAlign = kColAlignRight,
                         .Next = chain});
  chain = ChooserColumn({.Number = 2,
                         .WidthKind = kColWidthShare,
                         .Width = 50,
                         .Caption = std::string("Наименование"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  chain = ChooserColumn({.Number = 1,
                         .WidthKind = kColWidthShare,
                         .Width = 30,
                         .Caption = std::string("Начисление/Удержание"_cp),
                         .ValueMode = kColKeepShown,
                         .Next = chain});
  ColumnsSet(StateColumn(chain));
}

void TDItgView::AddRecord(TQvBase& file) {
  const std::string nom = Value(file, "NOM");
  if (nom != Number) return;
  const std::string nach = Value(file, "NACH");
  // Every row gets the same key, the person's number, so rows can be told apart only by their
  // position in the list.
  Keys.Add(nom);
  // The starting mark depends on the code and list "C", so ListC must be set before the scan.
  CellAdd(0, DItgMark(nach, ListC));
  CellAdd(1, nach);
  CellAdd(2, Value(file, "NAME"));
  CellAdd(3, Value(file, "SYM"));
  RowAdd();
}

void TDItgView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TDBF_View::CellImage(column, row, image);
  // Set after the base call, whose own choice of picture would otherwise stand for a row without a
  // mark.
  if (column == 0 && CellGetByColumn(0, row).empty()) image = -1;
}

void TDItgView::ListBoxKeyDown(ui::Object* sender, ui::Key& key, ui::ShiftState shift) {
  if (key == ui::key::Insert && shift == 0) {
    if (auto* form = dynamic_cast<TFormDItg*>(OwnerForm())) form->Toggle();
    // The key is cleared and the base handler skipped, so Insert does nothing beyond the toggle;
    // Insert with a modifier goes to the base as usual.
    key = 0;
    return;
  }
  TDBF_View::ListBoxKeyDown(sender, key, shift);
}

std::vector<TDItgRow> TDItgView::Rows() const {
  std::vector<TDItgRow> rows;
  for (std::int32_t i = 0; i < ListBox->Count(); ++i) {
    // A list position is not a row number, so it is translated before the cells are read. The mark
    // comes from column 0 but goes last in TDItgRow.
    const std::int32_t r = RowOfIndex(i);
    rows.push_back(
        {Number, CellGetByColumn(1, r), CellGetByColumn(2, r), CellGetByColumn(3, r), CellGetByColumn(0, r)});
  }
  return rows;
}

void TDItgScan::ScanRecord(TQvBase& file) {
  if (Form && Form->View) Form->View->AddRecord(file);
}

TFormDItg::TFormDItg(ui::Component* owner) : TFormDBF_(owner) {
  SetName("FormDItg");
  // Called here directly, and FormDestroy likewise from the destructor, so building and tearing
  // down follow the object's lifetime.
  FormCreate(this);
}

TFormDItg::~TFormDItg() { FormDestroy(this); }

void TFormDItg::FormCreate(ui::Object* sender) {
  SetWidth(400);
  SetHeight(540);
  // The view and its scan object are created and linked before the base FormCreate runs;
  // TFormDNach keeps the same order.
  View = new TDItgView(PanelMain);
  User = new TDItgScan(this);
  View->User = User;
  TFormDBF_::FormCreate(sender);
  PanelSearch->SetHint("Быстрый поиск"_cp);
  LabelSearch->SetCaption("Поиск по номеру"_cp);
  EditSearch->SetHint("Номер, который требуется найти"_cp);
  BitBtnToggle = RefButton(this, PanelResult, "BitBtnToggle", "Пропустить"_cp, "Пропустить (Ins)"_cp, 8, 120);
  BitBtnToggle->OnClick = [this](ui::Object*) { Toggle(); };
  LabelSum = new ui::Label(this);
  LabelSum->SetName("LabelSum");
  LabelSum->SetParent(PanelResult);
  LabelSum->SetBounds(134, 12, 38, LabelSum->Height());
  LabelSum->SetCaption("Сумма"_cp);
  EditSum = new ui::Edit(this);
  EditSum->SetName("EditSum");
  EditSum->SetParent(PanelResult);
  EditSum->SetBounds(172, 8, 62, 21);
  EditSum->SetReadOnly(true);
  EditSum->SetHint("Сумма, принимаемая к расчету"_cp);
  BitBtnOK->SetCaption("Принять"_cp);
  BitBtnCancel->SetCaption("Отмена"_cp);
  // four controls on a 400-pixel panel: the result buttons narrower
  BitBtnOK->SetWidth(76);
  BitBtnCancel->SetWidth(76);
  RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel, 6);
}

void TFormDItg::FormDestroy(ui::Object* sender) {
  // The base cleans up while the view still exists. The view goes before User because it holds a
  // pointer to it, and both are nulled.
  TFormDBF_::FormDestroy(sender);
  delete View;
  View = nullptr;
  delete User;
  User = nullptr;
}

void TFormDItg::FormActivate(ui::Object* sender) {
  TFormDBF_::FormActivate(sender);
  SumUpdate();
  ButtonsUpdate(0);
}

void TFormDItg::ButtonsUpdate(std::int32_t) {
  // "Принять" takes the sum as it stands; the toggle follows the row
  BitBtnOK->SetEnabled(true);
  // BitBtnToggle is null until the base FormCreate has returned, so an earlier call changes only
  // the OK button.
  if (!BitBtnToggle || !View) return;
  const std::int32_t row = View->SelectedRow();
  BitBtnToggle->SetEnabled(row >= 0);
  const TDItgToggleLook look = DItgToggleLook(row >= 0 ? View->CellGetByColumn(0, row) : std::string());
  BitBtnToggle->SetCaption(look.Caption);
  BitBtnToggle->SetHint(look.Hint);
}

void TFormDItg::Toggle() {
  std::int32_t index = View->SelectedIndex();
  if (index < 0) return;
  std::vector<TDItgRow> rows = ItgView()->Rows();
  int selected = index;
  DItgToggle(rows, selected);
  // DItgToggle may move selected on, so the mark is written back at the old index and the
  // selection set from the new one.
  View->CellSet(0, View->RowOfIndex(index), rows[std::size_t(index)].Mark);
  View->IndexSelect(selected);
  View->ListBox->Invalidate();
  SumUpdate();
  ButtonsUpdate(0);
}

void TFormDItg::SumUpdate() { EditSum->SetText(DItgSum(ItgView()->Rows())); }

bool TFormDItg::Execute(const std::string& file, const std::string& number, const std::set<std::string>& listC) {
  User->SetFileName(file);
  User->Choice = number;
  // Both must be in place before the base Execute, since AddRecord filters by Number and marks by
  // ListC.
  ItgView()->Number = number;
  ItgView()->ListC = listC;
  return TFormDBF_::Execute("Корешок"_cp, "Список начислений/удержаний"_cp, "Принять сумму к расчету"_cp,
                            "Отмена"_cp) == ui::mrOk;
}

}  // namespace lumev
