#include "modules/common/MainCard.h"

#include <algorithm>

#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;
constexpr int kLabelWidth = 128;
constexpr int kRowStep = 26;

}  // namespace

ui::BitBtn* RefButton(ui::Component* owner, ui::Panel* panel, std::string_view name, std::string_view caption,
                      std::string_view hint, int left, int width) {
  auto* b = new ui::BitBtn(owner);
  b->SetName(name);
  b->SetParent(panel);
  b->SetBounds(left, kMargin, width, 25);
  b->SetCaption(caption);
  b->SetHint(hint);
  return b;
}

void RefStatusBarLast(TQzFormMain& form) {
  // bottom-aligned controls stack by their bottom edges, the lowest last
  form.StatusBar->SetTop(form.ClientHeight() + form.StatusBar->Height());
  form.Realign();
}

void RefButtonsFromRight(ui::Panel* panel, ui::BitBtn* ok, ui::BitBtn* cancel) {
  cancel->SetLeft(panel->ClientWidth() - kMargin - cancel->Width());
  ok->SetLeft(cancel->Left() - 4 - ok->Width());
  for (ui::BitBtn* b : {ok, cancel}) b->SetAnchors(ui::akTop | ui::akRight);
}

TFormMainCard::TFormMainCard(ui::Component* owner, const TRefCard& card) : TQzFormMain(owner), Layout(card) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, card.Width, card.Height);
  SetConstraints({.minWidth = card.MinWidth, .minHeight = card.Height, .maxHeight = card.MaxHeight});

  PanelDown = new ui::Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHint("Кнопки завершения"_cp);
  const int right = PanelDown->ClientWidth() - kMargin;
  BitBtnCancel = RefButton(this, PanelDown, "BitBtnCancel", "Отменить"_cp, "Завершить с отменой всех изменений"_cp,
                           right - 100, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnOK = RefButton(this, PanelDown, "BitBtnOK", "Сохранить"_cp, "Завершить и сохранить все изменения"_cp,
                       right - 208, 100);
  BitBtnOK->SetDefault(true);
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  for (ui::BitBtn* b : {BitBtnOK, BitBtnCancel}) b->SetAnchors(ui::akTop | ui::akRight);
  RefStatusBarLast(*this);

  PanelMain = new ui::Panel(this);
  PanelMain->SetName("PanelMain");
  PanelMain->SetParent(this);
  PanelMain->SetAlign(ui::Align::Client);
  const int width = PanelMain->ClientWidth();
  int top = kMargin;
  for (const TRefEdit& e : card.Edits) {
    auto* label = new ui::Label(this);
    label->SetName(std::string("Label") + std::string(e.Name));
    label->SetParent(PanelMain);
    label->SetBounds(kMargin, top + 4, kLabelWidth - kMargin, label->Height());
    label->SetCaption(e.Label);
    auto* edit = new ui::Edit(this);
    edit->SetName(e.Name);
    edit->SetParent(PanelMain);
    const int spans = width - kLabelWidth - kMargin;
    edit->SetBounds(kLabelWidth, top, e.Width > 0 ? std::min(e.Width, spans) : spans, edit->Height());
    if (e.Width <= 0) edit->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    edit->SetHint(e.Hint);
    label->FocusControl = edit;
    Edits.emplace_back(edit, e.Field);
    top += kRowStep;
  }
  editsBottom_ = top;
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() { OnActivate = nullptr; }

ui::Edit* TFormMainCard::EditOf(std::string_view name) const {
  for (const auto& [edit, field] : Edits)
    if (edit->Name() == name) return edit;
  return nullptr;
}

void TFormMainCard::FormActivate() {
  if (ui::Edit* e = EditOf(Layout.FocusEdit); e && e->CanFocus()) e->SetFocus();
}

void TFormMainCard::BitBtnOKClick() {
  if (CheckInput()) SetModalResult(ui::mrOk);
}
