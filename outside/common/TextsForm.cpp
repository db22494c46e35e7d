/*
 * Builds a modal dialog whose height follows from the number of labels, and exchanges its edits'
 * texts with the caller's vector by position. The constructor lays out the rows and fills Edits;
 * Run relies on that order to copy texts in, wait for the answer and copy them back.
 */
#include "outside/common/TextsForm.h"

#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {

constexpr int kRow = 26, kLabelWidth = 260, kEditWidth = 300;

ui::Button* NewButton(ui::Form* form, std::string_view name, std::string_view caption, int left, int top, int result) {
  auto* b = new ui::Button(form);
  b->SetName(name);
  b->SetCaption(caption);
  b->SetBounds(left, top, 90, 25);
  b->ModalResult = result;
  b->SetParent(form);
  return b;
}

}  // namespace

TTextsForm::TTextsForm(std::string_view name, std::string_view caption, const std::vector<std::string>& labels,
                       int top) {
  SetName(name);
  SetCaption(caption);
  Position = ui::FormPosition::ScreenCenter;
  SetBorderStyle(ui::BorderStyle::Dialog);
  int y = top;
  for (std::size_t i = 0; i < labels.size(); ++i, y += kRow) {
    auto* label = new ui::Label(this);
    label->SetCaption(labels[i]);
    label->SetBounds(8, y + 4, kLabelWidth, 16);
    label->SetParent(this);
    auto* edit = new ui::Edit(this);
    edit->SetName("Edit" + std::to_string(i + 1));
    edit->SetBounds(8 + kLabelWidth, y, kEditWidth, 22);
    edit->SetParent(this);
    label->FocusControl = edit;
    Edits.push_back(edit);
  }
  const int right = 8 + kLabelWidth + kEditWidth;
  OK = NewButton(this, "OK", "OK", right - 188, y + 8, ui::mrOk);
  OK->SetDefault(true);
  Cancel = NewButton(this, "Cancel", "Отмена"_cp, right - 90, y + 8, ui::mrCancel);
  Cancel->SetCancel(true);
  // With two labels and top 8, y ends at 60: the buttons span 68 to 93 and the client area is 576
  // by 101.
  SetClientSize(right + 8, y + 41);
}

// On any result but OK the vector stays as it was. Texts beyond the number of edits are neither
// shown nor changed.
bool TTextsForm::Run(std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < Edits.size() && i < texts.size(); ++i) Edits[i]->SetText(texts[i]);
  if (ShowModal() != ui::mrOk) return false;
  for (std::size_t i = 0; i < Edits.size() && i < texts.size(); ++i) texts[i] = Edits[i]->Text();
  return true;
}
