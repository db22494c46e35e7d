/*
 * Lets the user pick one pair of OKTMO and KPP in a modal window and hands it back to the caller.
 * A list text is parsed into the model's rows, the rows are copied into the list control, and the
 * caller's current pair is looked up so that its row starts out selected. Model and control are
 * filled in the same row order, which is how a selected row number becomes a pair again. The model
 * has to be loaded before the list is filled, and the list filled before a row is selected.
 */
#include "modules/Soval/SelNDFL1.h"

#include <algorithm>

#include "modules/common/RefControls.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace soval {

namespace ui = plat::ui;

// The separators come from the text itself: "\r\t45\t77\r\t46" gives the pair 45 and 77, then 46
// with an empty Kpp. Old rows go first, so an empty list leaves none.
void TSelNDFL1Model::Load(std::string_view list) {
  Rows.clear();
  if (list.empty()) return;
  const char rowSep = list[0];
  list.remove_prefix(1);
  while (!list.empty()) {
    // A last row without a closing separator runs to the end of the text; the two clamps keep npos
    // and end + 1 within the size, which remove_prefix must not exceed.
    const std::size_t end = std::min(list.find(rowSep), list.size());
    std::string_view row = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    // An empty row has no first character to take as its field separator. A row of bare separators
    // such as "\t\t" is not empty and yields the empty pair.
    if (row.empty()) continue;
    const char sep = row[0];
    row.remove_prefix(1);
    const std::size_t at = row.find(sep);
    TSelNDFL1Pair p;
    p.Oktmo = std::string(row.substr(0, at));
    if (at != std::string_view::npos) {
      const std::string_view rest = row.substr(at + 1);
      p.Kpp = std::string(rest.substr(0, rest.find(sep)));
    }
    Rows.push_back(std::move(p));
  }
  // The order is that of texts, Oktmo before Kpp: an empty half comes first, and "10" stands
  // before "9".
  if (!InTextOrder) std::stable_sort(Rows.begin(), Rows.end());
}

int TSelNDFL1Model::IndexOf(const std::string& oktmo, const std::string& kpp) const {
  const auto it = std::find(Rows.begin(), Rows.end(), TSelNDFL1Pair{oktmo, kpp});
  return it == Rows.end() ? -1 : int(it - Rows.begin());
}

// ---- the list ----

TVisIt::TVisIt(ui::Panel* panel) : TQzColLi(panel) {}

// Only the displayed text changes. The cells and rows_ keep the empty half, so Chosen returns an
// empty string and not the caption.
void TVisIt::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  TQzColLi::CellText(column, row, def, text);
  if (column == 1 || column == 2) text = TSelNDFL1Model::Shown(text);
}

void TVisIt::Fill(const TSelNDFL1Model& model) {
  BeginUpdate();
  // The columns are built on the first call; later calls find the chain in place and replace the
  // rows alone.
  if (!Columns->Next) {
    auto sorted = [](TQzColLiItem c) {
      c.SortMode = QzColLiSort::AscendingOrOff;
      c.SortDir = QzColLiDir::Ascending;
      c.SortImageUp = 0;
      c.SortImageDown = 1;
      return c;
    };
    // The chain grows from its end, each new column taking the previous one as Next, so it reads
    // picture, OKTMO, KPP.
    TQzColLiItem* chain = ColumnAdd(sorted({.Number = 2,
                                            .WidthKind = kColWidthShareMin,
                                            .Width = 50,
                                            .WidthText = " 000000000 ",
                                            .Caption = std::string("КПП"_cp),
                                            .CaptionAlign = kColAlignCenter,
                                            .ValueMode = kColKeepCellText}));
    chain = ColumnAdd(sorted({.Number = 1,
                              .WidthKind = kColWidthShareMin,
                              .Width = 50,
                              .WidthText = " 000000000000 ",
                              .Caption = std::string("ОКТМО"_cp),
                              .CaptionAlign = kColAlignCenter,
                              .ValueMode = kColKeepCellText,
                              .Next = chain}));
    chain = ColumnAdd({.Number = 0, .Width = 16, .CellImage = 2, .Next = chain});
    Columns->Next = chain;
    ColumnsBuild();
    ColumnsFit();
  }
  Clear();
  // Must stay in the order of the RowAdd calls below, since Chosen uses the selected row number as
  // an index here.
  rows_ = model.Rows;
  for (const TSelNDFL1Pair& p : model.Rows) {
    CellAdd(0, "");
    CellAdd(1, p.Oktmo);
    CellAdd(2, p.Kpp);
    RowAdd();
  }
  EndUpdate();
  Sort();
}

bool TVisIt::Chosen(TSelNDFL1Pair& pair) const {
  const int row = SelectedRow();
  if (row < 0 || row >= int(rows_.size())) return false;
  pair = rows_[std::size_t(row)];
  return true;
}

// ---- the window ----

TFormSelNDFL1::TFormSelNDFL1(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormSelNDFL1");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 300, 400);
  SetConstraints({.minWidth = 400, .minHeight = 200});
  PanelDown = new ui::Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetCaption("");
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHeight(40);
  auto button = [&](const char* name, std::string_view caption, int left) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(PanelDown);
    b->SetCaption(caption);
    b->SetBounds(left, 8, 110, 25);
    b->SetAnchors(ui::akTop | ui::akRight);
    return b;
  };
  BitBtnOK = button("BitBtnOK", "Выбрать"_cp, 160);
  BitBtnOK->SetDefault(true);
  BitBtnOK->ModalResult = ui::mrOk;
  BitBtnCancel = button("BitBtnCancel", "Отмена"_cp, 276);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  VisIt = std::make_unique<TVisIt>(PanelMain);
  // The order of the pictures counts: the columns in Fill name them by position, 0 and 1 for the
  // sort marks and 2 for the row's picture.
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  RefImagesToList(*VisIt, pictures_);
  VisIt->OnChangeRow = [this](ui::Object*, std::int32_t) { ButtonsShow(); };
  VisIt->OnEnterRow = [this](ui::Object*, std::int32_t) { ButtonsShow(); };
  VisIt->OnExitRow = [this](ui::Object*, std::int32_t) { ButtonsShow(); };
  VisIt->ListBox->OnDblClick = [this](ui::Object*) {
    if (VisIt->SelectedRow() >= 0) SetModalResult(ui::mrOk);
  };
  OnActivate = [this](ui::Object*) { VisIt->ListBox->SetFocus(); };
}

// The handler uses VisIt, so it goes first. The list is then freed while its panel and pictures_
// still exist.
TFormSelNDFL1::~TFormSelNDFL1() {
  OnActivate = nullptr;
  VisIt.reset();
}

void TFormSelNDFL1::ButtonsShow() {
  BitBtnOK->SetEnabled(Enabled() && TSelNDFL1Model::OKEnabled(VisIt->SelectedRow()));
  BitBtnCancel->SetEnabled(Enabled());
}

int TFormSelNDFL1::Execute(const std::string& list, std::string& oktmo, std::string& kpp) {
  Model.Load(list);
  VisIt->Fill(Model);
  VisIt->RowSelect(Model.IndexOf(oktmo, kpp));
  // Sets the starting state of OK, which is disabled when the current pair is not in the list and
  // IndexOf gave -1.
  ButtonsShow();
  if (ShowModal() != ui::mrOk) return -1;
  TSelNDFL1Pair p;
  // Here and on cancel the caller's oktmo and kpp keep their values.
  if (!VisIt->Chosen(p)) return 0;
  oktmo = p.Oktmo;
  kpp = p.Kpp;
  return 1;
}

int SelNDFL1Choose(const std::string& list, std::string& oktmo, std::string& kpp, bool inTextOrder) {
  TFormSelNDFL1 form;
  // Has to precede Execute, as Load reads it to decide on sorting.
  form.Model.InTextOrder = inTextOrder;
  form.SetCaption("Внимание! Варианты используемых ОКТМО и КПП..."_cp);
  form.PanelMain->SetHint("Варианты используемых ОКТМО и КПП"_cp);
  form.BitBtnOK->SetHint("Выбрать"_cp);
  form.BitBtnCancel->SetHint("Отменить"_cp);
  return form.Execute(list, oktmo, kpp);
}

}  // namespace soval
