/*
 * Builds a record's edit card from a TRefCard, moves values between its controls and a record, and
 * lets OK close it only when the input passes the check. Each control is kept in Controls with a
 * pointer to its definition, which Load and Store use to find the field, so the entries behind
 * card.Edits must outlive the window. Closing with OK writes nothing by itself: the caller loads
 * before showing the card and stores after mrOk.
 */
#include "modules/common/MainCard.h"

#include <algorithm>
#include <span>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"
#include "platform/ui/menus.h"

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 4;
constexpr int kLabelWidth = 128;
constexpr int kControlRoom = 150;  // the least a control beside a wide label keeps
constexpr int kRowStep = 26;       // a line of labelled controls
constexpr int kCaptionStep = 18;   // a caption across the line
constexpr int kButtonStep = 52;    // buttons over their edits
constexpr int kLabelStep = 16;     // a control under its label

}  // namespace

TFormMainCard::TFormMainCard(ui::Component* owner, const TRefCard& card) : TQzFormMain(owner), Layout(card) {
  SetName(card.Name.empty() ? std::string_view("FormMainCard") : card.Name);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, card.Width, card.Height);
  // Without a MinHeight the design height is also the least: Height 300 and MinHeight 0 give a
  // minimum of 300.
  SetConstraints({.minWidth = card.MinWidth,
                  .minHeight = card.MinHeight > 0 ? card.MinHeight : card.Height,
                  .maxHeight = card.MaxHeight});

  PanelDown = RefPanel(this, this, "PanelDown", ui::Align::Bottom, "Кнопки завершения"_cp);
  // Both buttons are placed back from the right margin. With a client width of 400, right is 392,
  // Cancel takes 292 to 392 and OK 184 to 284, leaving a gap of 8.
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

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  const int width = PanelMain->ClientWidth();
  int top = kMargin;
  // In a row card the controls stand side by side under their labels, at their stated widths: two
  // of width 100 start at 8 and 116. The whole row uses 16 + 26 = 42 of height.
  if (card.Row) {
    int left = kMargin;
    for (const TRefEdit& e : card.Edits) {
      ui::WinControl* control = NewControl(e);
      NewLabel(std::string("Label") + std::string(e.Name), e.Label, left, top, e.Width)->FocusControl = control;
      control->SetBounds(left, top + kLabelStep, e.Width, control->Height());
      left += e.Width + kMargin;
    }
    top += kLabelStep + kRowStep;
  } else {
    // the first controls of the lines stand in one column, right of the
    // widest of their labels (leaving the controls some room)
    labelColumn_ = kLabelWidth;
    for (std::size_t first = 0; first < card.Edits.size(); ++first) {
      const TRefEdit& e = card.Edits[first];
      if (e.Beside || e.Field.empty() || !e.Button.empty()) continue;
      // Ampersands are stripped because they mark the access key and are not drawn. A text 150
      // wide asks for a column at 162: the margin of 8 before the label and a gap of 4 after it.
      labelColumn_ = std::max(labelColumn_, ui::TextWidth(GetFont(), ui::StripAmpersands(e.Label)) + kMargin + kGap);
    }
    // The cap keeps room for the controls: at width 300 it is 300 - 8 - 150 = 142, so a column of
    // 200 shrinks to 142. At width 250 the cap would be 92, and the default 128 holds instead.
    labelColumn_ = std::min(labelColumn_, std::max(kLabelWidth, width - kMargin - kControlRoom));
    // An entry starts a line and the Beside entries after it join it: Beside flags no, yes, no
    // give lines of two and one. The very first entry starts a line whatever its flag.
    for (std::size_t first = 0; first < card.Edits.size();) {
      std::size_t end = first + 1;
      while (end < card.Edits.size() && card.Edits[end].Beside) ++end;
      top += PlaceLine(std::span(card.Edits).subspan(first, end - first), top, width);
      first = end;
    }
  }
  editsBottom_ = top;
  if (!card.NoteLines.empty()) {
    Memo1 = new ui::Memo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(PanelMain);
    Memo1->SetReadOnly(true);
    Memo1->Bars = ui::ScrollBars::Vertical;
    Memo1->SetBounds(kMargin, top + 4, width - 2 * kMargin, PanelMain->ClientHeight() - top - 4 - kMargin);
    Memo1->SetAnchors(ui::akLeft | ui::akTop | ui::akRight | ui::akBottom);
    for (std::string_view line : card.NoteLines) Memo1->Lines().Add(line);
  }
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() { OnActivate = nullptr; }

// NewControl sets exactly one of the two pointers, so for an entry of Controls the result is not
// null.
ui::WinControl* TRefCardControl::Control() const {
  if (Edit) return Edit;
  return Combo;
}

ui::Label* TFormMainCard::NewLabel(std::string_view name, std::string_view caption, int left, int top, int width) {
  auto* label = new ui::Label(this);
  label->SetName(name);
  label->SetParent(PanelMain);
  label->SetBounds(left, top, width, label->Height());
  label->SetCaption(caption);
  return label;
}

ui::WinControl* TFormMainCard::NewControl(const TRefEdit& e) {
  TRefCardControl c{.Def = &e};
  if (e.Items.empty()) {
    c.Edit = new ui::Edit(this);
    if (e.ReadOnly) {
      c.Edit->SetReadOnly(true);
      c.Edit->SetEnabled(false);
    }
  } else {
    c.Combo = new ui::ComboBox(this);
    for (std::string_view item : e.Items) c.Combo->Items().Add(item);
  }
  ui::WinControl* control = c.Control();
  control->SetName(e.Name);
  control->SetParent(PanelMain);
  control->SetHint(e.Hint);
  Controls.push_back(c);
  return control;
}

int TFormMainCard::PlaceLine(std::span<const TRefEdit> line, int top, int width) {
  const TRefEdit& only = line.front();
  // Only the first entry is used here, so a caption has to stand alone on its line.
  if (only.Field.empty()) {  // a caption across the line
    NewLabel(only.Name, only.Label, kMargin, top + 2, width - 2 * kMargin);
    return kCaptionStep;
  }
  const int n = int(line.size());
  // The line is split into equal shares: at width 400 two entries get 196 each and start at 8 and
  // 204. The last one runs to the right margin and so takes up the remainder of the division.
  const int share = (width - kMargin) / n;
  bool buttons = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const TRefEdit& e = line[k];
    const int left = kMargin + int(k) * share;
    const int right = k + 1 == line.size() ? width - kMargin : left + share - kMargin;
    ui::WinControl* control = NewControl(e);
    if (auto* edit = Controls.back().Edit; edit && !e.Button.empty()) {
      // the button in the label's place, the edit under it
      buttons = true;
      auto* button = new ui::Button(this);
      // A leading "Edit" is replaced: "EditCode" gives "ButtonCode", and so does plain "Code".
      button->SetName(std::string("Button") + std::string(e.Name.substr(e.Name.starts_with("Edit") ? 4 : 0)));
      button->SetParent(PanelMain);
      button->SetBounds(left, top, e.Width > 0 ? e.Width : right - left, button->Height());
      button->SetCaption(e.Button);
      button->SetHint(e.Hint);
      // Here e refers to an entry of the card's definition, not to a loop copy, so the handler may
      // use it after this method returns.
      button->OnClick = [this, edit, &e](ui::Object*) {
        if (Layout.ButtonClick) Layout.ButtonClick(*this, *edit, e);
      };
      edit->SetBounds(left, top + button->Height() + 2, e.Width > 0 ? e.Width : right - left, edit->Height());
      continue;
    }
    // the first controls of the lines stand in one column
    const int labelWidth = k == 0 ? labelColumn_ - kMargin : ui::TextWidth(GetFont(), e.Label) + kMargin;
    ui::Label* label = NewLabel(std::string("Label") + std::string(e.Name), e.Label, left, top + 4, labelWidth);
    label->FocusControl = control;
    const int controlLeft = k == 0 ? labelColumn_ : left + labelWidth;
    const int after = e.After.empty() ? 0 : ui::TextWidth(GetFont(), e.After) + 2 * kGap;
    // A stated width is cut to the room left: alone at width 400 with the column at 128, a control
    // gets at most 392 - 128 = 264, less the text after it.
    const int room = right - controlLeft - after;
    const bool fills = e.Width <= 0;
    control->SetBounds(controlLeft, top, fills ? room : std::min(e.Width, room), control->Height());
    // Only a control with nothing to its right may stretch with the window; it would otherwise
    // grow over its neighbour or the text after it.
    if (fills && n == 1 && after == 0) control->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    if (after > 0)
      NewLabel(std::string("Label") + std::string(e.Name) + "After", e.After, control->Left() + control->Width() + kGap,
               top + 4, after - kGap);
  }
  return buttons ? kButtonStep : kRowStep;
}

ui::Edit* TFormMainCard::EditOf(std::string_view name) const {
  for (const TRefCardControl& c : Controls)
    if (c.Edit && c.Edit->Name() == name) return c.Edit;
  return nullptr;
}

ui::ComboBox* TFormMainCard::ComboOf(std::string_view name) const {
  for (const TRefCardControl& c : Controls)
    if (c.Combo && c.Combo->Name() == name) return c.Combo;
  return nullptr;
}

void TFormMainCard::Load(TQzBase& record) {
  for (const TRefCardControl& c : Controls) {
    const std::string value = StrTrim(record.FieldGet(c.Def->Field, ""));
    if (c.Edit) {
      c.Edit->SetText(value);
      continue;
    }
    // the item of that number; a missing, unreadable or unknown one shows the other item
    int item = c.Def->OtherItem;
    // The sign is dropped for the digit check only, and at most nine digits pass, which fit a
    // 32-bit int. In a list of three items "2" picks the last, while "3", "-5" and "2a" show
    // OtherItem.
    const std::string_view digits = std::string_view(value).substr(value.starts_with('-') ? 1 : 0);
    if (!digits.empty() && digits.size() < 10 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
      const int n = TextToInt(value);
      if (n >= 0 && n < c.Combo->Items().Count()) item = n;
    }
    c.Combo->SetItemIndex(item);
  }
}

void TFormMainCard::Store(TQzBase& record) {
  bool ownerTyped = false;  // the card stores the owner field itself
  for (const TRefCardControl& c : Controls) {
    // The record keeps its own value for a read-only field.
    if (c.Def->ReadOnly) continue;
    if (c.Edit) record.FieldSet(c.Def->Field, StrTrim(c.Edit->Text()));
    else record.FieldSet(c.Def->Field, IntToText(c.Combo->ItemIndex()));
    ownerTyped = ownerTyped || c.Def->Field == OwnerField;
  }
  // The owner is filled in only when no control has just written that field, so a typed value is
  // not overwritten. A read-only control does not count, as it was skipped above.
  if (!OwnerField.empty() && !ownerTyped) record.FieldSet(OwnerField, OwnerCode);
}

bool TFormMainCard::CheckInput() { return Layout.Check == nullptr || Layout.Check(*this); }

// The result is false in every case, so a check can return this call directly. The focus moves
// after the message, and stays put if no control has that name or it cannot take focus.
bool TFormMainCard::Refuse(std::string_view control, std::string_view title, std::string_view text,
                           std::string_view button) {
  MsgTextOK(title, text, button);
  for (const TRefCardControl& c : Controls)
    if (c.Control()->Name() == control && c.Control()->CanFocus()) c.Control()->SetFocus();
  return false;
}

// The edit is rewritten trimmed and in upper case before the test, so " k12" becomes "K12" and
// passes for "K"; Store then saves that form. The name must be that of an Edit, not a combo, and
// the letter must be upper case.
bool RefCodeBegins(TFormMainCard& card, std::string_view edit, std::string_view letter) {
  ui::Edit* e = card.EditOf(edit);
  e->SetText(StrToUpper(StrTrim(e->Text())));
  if (e->Text().starts_with(letter)) return true;
  return card.Refuse(edit, "Внимание!"_cp,
                     std::string("\rЗначение в поле код \r\rдолжно начинаться на букву \""_cp) + std::string(letter) +
                         "\".\r",
                     "Вернуться"_cp);
}

// Runs on each activation, not just the first, so the focus returns to FocusEdit whenever the card
// becomes active again.
void TFormMainCard::FormActivate() {
  for (const TRefCardControl& c : Controls)
    if (c.Control()->Name() == Layout.FocusEdit && c.Control()->CanFocus()) c.Control()->SetFocus();
}

// A refused check sets no modal result, so the card stays open with its input.
void TFormMainCard::BitBtnOKClick() {
  if (CheckInput()) SetModalResult(ui::mrOk);
}
