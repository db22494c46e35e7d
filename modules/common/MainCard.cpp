#include "modules/common/MainCard.h"

#include <algorithm>
#include <span>

#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 4;
constexpr int kLabelWidth = 128;
constexpr int kRowStep = 26;      // a line of labelled edits
constexpr int kCaptionStep = 18;  // a caption across the line
constexpr int kButtonStep = 52;   // buttons over their edits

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
  SetConstraints({.minWidth = card.MinWidth, .minHeight = card.MinHeight > 0 ? card.MinHeight : card.Height,
                  .maxHeight = card.MaxHeight});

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
  for (std::size_t first = 0; first < card.Edits.size();) {
    std::size_t end = first + 1;
    while (end < card.Edits.size() && card.Edits[end].Beside) ++end;
    top += PlaceLine(std::span(card.Edits).subspan(first, end - first), top, width);
    first = end;
  }
  editsBottom_ = top;
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() { OnActivate = nullptr; }

ui::Label* TFormMainCard::NewLabel(std::string_view name, std::string_view caption, int left, int top, int width) {
  auto* label = new ui::Label(this);
  label->SetName(name);
  label->SetParent(PanelMain);
  label->SetBounds(left, top, width, label->Height());
  label->SetCaption(caption);
  return label;
}

int TFormMainCard::PlaceLine(std::span<const TRefEdit> line, int top, int width) {
  const TRefEdit& only = line.front();
  if (only.Field.empty()) {  // a caption across the line
    NewLabel(only.Name, only.Label, kMargin, top + 2, width - 2 * kMargin);
    return kCaptionStep;
  }
  const int n = int(line.size());
  const int share = (width - kMargin) / n;
  bool buttons = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const TRefEdit& e = line[k];
    const int left = kMargin + int(k) * share;
    const int right = k + 1 == line.size() ? width - kMargin : left + share - kMargin;
    auto* edit = new ui::Edit(this);
    edit->SetName(e.Name);
    edit->SetParent(PanelMain);
    edit->SetHint(e.Hint);
    Edits.emplace_back(edit, e.Field);
    if (!e.Button.empty()) {
      // the button in the label's place, the edit under it
      buttons = true;
      auto* button = new ui::Button(this);
      button->SetName(std::string("Button") + std::string(e.Name.substr(e.Name.starts_with("Edit") ? 4 : 0)));
      button->SetParent(PanelMain);
      button->SetBounds(left, top, e.Width > 0 ? e.Width : right - left, button->Height());
      button->SetCaption(e.Button);
      button->SetHint(e.Hint);
      button->OnClick = [this, edit, &e](ui::Object*) {
        if (Layout.ButtonClick) Layout.ButtonClick(*this, *edit, e);
      };
      edit->SetBounds(left, top + button->Height() + 2, e.Width > 0 ? e.Width : right - left, edit->Height());
      continue;
    }
    // the first edits of the lines stand in one column
    const int labelWidth = k == 0 ? kLabelWidth - kMargin : ui::TextWidth(GetFont(), e.Label) + kMargin;
    ui::Label* label = NewLabel(std::string("Label") + std::string(e.Name), e.Label, left, top + 4, labelWidth);
    label->FocusControl = edit;
    const int editLeft = k == 0 ? kLabelWidth : left + labelWidth;
    const int after = e.After.empty() ? 0 : ui::TextWidth(GetFont(), e.After) + 2 * kGap;
    const int room = right - editLeft - after;
    const bool fills = e.Width <= 0;
    edit->SetBounds(editLeft, top, fills ? room : std::min(e.Width, room), edit->Height());
    if (fills && n == 1 && after == 0) edit->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    if (after > 0)
      NewLabel(std::string("Label") + std::string(e.Name) + "After", e.After, edit->Left() + edit->Width() + kGap,
               top + 4, after - kGap);
  }
  return buttons ? kButtonStep : kRowStep;
}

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
