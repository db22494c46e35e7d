/*
 * Builds a small modal dialog in code and runs it to edit one amount. BackFormRun fills the three
 * edits, shows the form and copies the sum back only after OK. The constructor lays the form out
 * with BackButtons and BackEdit, which take any TQzFormMain and so can serve another dialog as
 * well. The sum is normalized both on leaving its edit and on OK.
 */
#include "modules/Soval/BackForm.h"

#include "library/dialogs/QzEvent.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace soval {

namespace ui = plat::ui;

TRefCardButtons BackButtons(TQzFormMain& form, std::function<void()> onOK) {
  const TRefCardButtons b = RefCardButtons(form, 41, "Записать разделение возврата по бюджетам"_cp,
                                           "Отказаться от записи разделения возрата по бюджетам"_cp);
  b.OK->SetCaption("Записать"_cp);
  b.OK->OnClick = [onOK = std::move(onOK)](ui::Object*) { onOK(); };
  return b;
}

// The name must have at least four characters, as its first four are cut off for the label:
// "EditSum" gives "LabelSum", and a shorter name would make substr throw. The edit starts 4 past
// the label, here at 8 + 80 + 4 = 92.
ui::Edit* BackEdit(TQzFormMain& form, ui::Panel* panel, std::string_view name, std::string_view caption, int left,
                   int top, int labelWidth, int width, ui::Label*& label) {
  auto* e = new ui::Edit(&form);
  e->SetName(name);
  e->SetParent(panel);
  e->SetBounds(left + labelWidth + 4, top, width, 21);
  e->SetReadOnly(true);
  label = new ui::Label(&form);
  label->SetName("Label" + std::string(name.substr(4)));
  label->SetParent(panel);
  label->SetBounds(left, top + 3, labelWidth, 13);
  label->SetCaption(caption);
  label->FocusControl = e;
  return e;
}

TFormBackForm::TFormBackForm(ui::Component* owner) : TQzFormMain(owner) {
  SetName("FormBackForm");
  SetCaption("Сумма возврата по бюджету..."_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 400, 160);
  // Equal minimum and maximum heights leave only the width to be resized.
  SetConstraints({.minWidth = 300, .minHeight = 160, .maxHeight = 160});
  const TRefCardButtons buttons = BackButtons(*this, [this] { BitBtnOKClick(); });
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  constexpr int kMargin = 8, kLabelWidth = 80;
  // The width leaves a margin of 8 on the right: a client width of 400 gives 300, from 92 to 392.
  // The right anchor below keeps that margin when the form is resized.
  EditYolan = BackEdit(*this, PanelMain, "EditYolan", "Бюджет"_cp, kMargin, kMargin, kLabelWidth,
                       PanelMain->ClientWidth() - kLabelWidth - 4 - 2 * kMargin, LabelYolan);
  EditYolan->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditBudU = BackEdit(*this, PanelMain, "EditBudU", "Удержание"_cp, kMargin, kMargin + 28, kLabelWidth, 80, LabelBudU);
  EditSum = BackEdit(*this, PanelMain, "EditSum", "Сумма"_cp, kMargin, kMargin + 56, kLabelWidth, 120, LabelSum);
  // BackEdit makes every edit read-only, so the one to be typed in is opened again here.
  EditSum->SetReadOnly(false);
  EditSum->OnKeyPress = KeyPressMoney;
  EditSum->OnExit = EditDecimal2Normalize;
  SetActiveControl(EditSum);
}

void TFormBackForm::BitBtnOKClick() {
  // Enter can press the default button while EditSum keeps the focus, and then its OnExit has not
  // run.
  EditDecimal2Normalize(EditSum);
  SetModalResult(ui::mrOk);
}

// The amount goes in as the starting text and is left untouched on cancel.
bool BackFormRun(std::int32_t clone, const std::string& budget, const std::string& code, std::string& amount) {
  TFormBackForm form(nullptr);
  form.CloneNo = clone;
  form.EditYolan->SetText(budget);
  form.EditBudU->SetText(code);
  form.EditSum->SetText(amount);
  if (form.ShowModal() != ui::mrOk) return false;
  amount = form.EditSum->Text();
  return true;
}

}  // namespace soval
