/*
 * Builds the fill dialog and keeps its controls and Choice in step. The edits for days, hours,
 * parameters and calendar come from TRowEdits, which the row card uses too. Both click handlers
 * first read the controls into Choice, then change Choice and show all of it again, so typed
 * values outlive a switch between everybody and one department. The result is left in Choice.
 */
#include "modules/Rindo08a/MainAdd.h"

#include <algorithm>

#include "library/base/QzDate.h"
#include "library/dialogs/QzEvent.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace rindo {

namespace ui = plat::ui;

TFormMainAdd::TFormMainAdd(ui::Component* owner, const TParameters& parameters, int year, int month,
                           TDepartments* departments)
    : TQzFormMain(owner), Departments(departments) {
  SetName("FormMainAdd");
  SetCaption("Заполнение табеля списком"_cp);
  Position = ui::FormPosition::ScreenCenter;
  constexpr int kMargin = 8, kTop = 68, kDown = 41, kStatus = 20;
  // The fixed parts take 161 pixels (68 + 41 + 20 + 32); the parameter box and the calendar add
  // their own heights, and 400 is the floor.
  const int height = std::max(400, kTop + TRowEdits::ParametersHeight(parameters.Codes.size()) +
                                       TRowEdits::CalendarHeight() + kDown + kStatus + 32);
  SetBounds(0, 0, 560, height);
  SetConstraints({.minWidth = 540, .minHeight = 400});
  // FromTexts and ToTexts copy up to the shorter list and never resize, so without these sizes the
  // typed parameter and day values would not reach Choice.
  Choice.Values.Values.resize(parameters.Codes.size());
  Choice.Values.DayValues.resize(std::size_t(std::max(0, DateMonthDays(year, month))));

  const TRefCardButtons buttons = RefCardButtons(*this, kDown, "Заполнить табель"_cp, "Не заполнять табель"_cp);
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->ModalResult = ui::mrOk;

  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Top);
  PanelTop->SetHeight(kTop);
  auto radio = [&](std::string_view name, std::string_view caption, int left) {
    auto* r = new ui::RadioButton(this);
    r->SetName(name);
    r->SetParent(PanelTop);
    r->SetBounds(left, kMargin + 2, 120, 17);
    r->SetCaption(caption);
    r->OnClick = [this](ui::Object*) { RadioButtonClick(); };
    return r;
  };
  RadioButtonAll = radio("RadioButtonAll", "Добавить всех"_cp, kMargin);
  RadioButtonOtdel = radio("RadioButtonOtdel", "Добавить отдел"_cp, kMargin + 128);
  ButtonOtdel = new ui::Button(this);
  ButtonOtdel->SetName("ButtonOtdel");
  ButtonOtdel->SetParent(PanelTop);
  ButtonOtdel->SetBounds(kMargin + 252, kMargin - 1, 23, 23);
  ButtonOtdel->SetCaption("...");
  ButtonOtdel->SetHint("Выбрать отдел"_cp);
  ButtonOtdel->OnClick = [this](ui::Object*) { ButtonOtdelClick(); };
  EditOtdel = new ui::Edit(this);
  EditOtdel->SetName("EditOtdel");
  EditOtdel->SetParent(PanelTop);
  EditOtdel->SetBounds(kMargin + 280, kMargin, 540 - kMargin - 280 - 24, 21);
  EditOtdel->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditOtdel->SetReadOnly(true);
  EditOtdel->TabStop = false;
  EditOtdel->SetColor(ui::clr::BtnFace);
  Row.WorkedBuild(this, PanelTop, kMargin + 30);
  // Replaces the KeyPressDigits handler WorkedBuild has just set, so it must come after that call.
  Row.EditDays->OnKeyPress = KeyPressMoney;

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  Row.ParameterEditsBuild(this, PanelMain, parameters);
  Row.CalendarBuild(this, PanelMain, year, month);

  // RadioButtonClick reads the row's edits, so the radio is checked only once they are built.
  RadioButtonAll->SetChecked(true);
  FromChoice();
}

TFormMainAdd::~TFormMainAdd() = default;

void TFormMainAdd::FromChoice() {
  RadioButtonAll->SetChecked(Choice.All);
  RadioButtonOtdel->SetChecked(!Choice.All);
  ButtonOtdel->SetEnabled(!Choice.All);
  EditOtdel->SetText(Choice.DepartmentName);
  Row.FromTexts(Choice.Values);
}

// EditOtdel is not read back: the department's key and name change only in the two click handlers.
void TFormMainAdd::ToChoice() {
  Choice.All = RadioButtonAll->Checked();
  Row.ToTexts(Choice.Values);
}

void TFormMainAdd::RadioButtonClick() {
  ToChoice();
  // everybody again forgets the department
  if (Choice.All) {
    Choice.Department.clear();
    Choice.DepartmentName.clear();
  }
  FromChoice();
}

void TFormMainAdd::ButtonOtdelClick() {
  ToChoice();
  // The current department goes in as the starting key; without a department module, or when
  // Choose returns false, Choice keeps its old pair.
  std::string key = Choice.Department, name;
  if (Departments && Departments->Choose(key, name)) {
    Choice.Department = key;
    Choice.DepartmentName = name;
  }
  FromChoice();
}

}  // namespace rindo
