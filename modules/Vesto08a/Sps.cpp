/*
 * Shows the dialog that fills a statement with many lines at once, and passes its choice to the
 * model. The handlers keep the choices consistent, ChoiceOf turns the controls into a TChoice, and
 * BitBtnAddClick gives it to Model.Fill, which hands each line back to LineAdd. A department
 * choice has no radio button of its own: it is the state in which both "Всех" and "Список" are
 * unchecked, so a handler that touches one of the two has to keep the other in step.
 */
#include "modules/Vesto08a/Sps.h"

#include <memory>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/Vesto08a/VDPA.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace vesto {

namespace ui = plat::ui;

namespace {

// The values are given by position, so their order must follow the fields of TChoiceSources.
TChoiceSources SourcesOf(const TStatementContext& c) {
  return {c.DataFolder, c.Year, c.Month, c.Karsen, c.BudgetOf(), c.BudgetsInUse};
}

}  // namespace

// Context and List are held by reference and must outlive the dialog, while Statement is a copy.
// The controls are placed first, then the starting choices are set and the handlers assigned.
TFormSps::TFormSps(ui::Component* owner, const TStatementContext& context, const TStatement& statement, TVDPAView& list)
    : TQzFormMain(owner), Context(context), Statement(statement), List(list), Model(SourcesOf(context), statement) {
  SetName("FormSps");
  SetCaption("Добавление в ведомость"_cp);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 440, 330);
  SetConstraints({.minWidth = 440, .minHeight = 330});
  const TRefCardButtons buttons = RefCardButtons(*this, 41, "Добавить в ведомость"_cp, "Отменить"_cp);
  BitBtnAdd = buttons.OK;
  BitBtnAdd->SetName("BitBtnAdd");
  BitBtnAdd->SetCaption("Доба&вить"_cp);
  BitBtnAdd->OnClick = [this](ui::Object*) { BitBtnAddClick(); };
  BitBtnCancel = buttons.Cancel;
  ui::Panel* main = RefPanel(this, this, "PanelMain", ui::Align::Client);
  constexpr int kLeft = 8, kEdit = 120, kWidth = 300;
  LabelR1 = RefLabelAt(this, main, "LabelR1", "Выбирите кого будем записывать в ведомость:"_cp, kLeft, 4, 400);
  RadioButtonRasAll = RefRadioAt(this, main, "RadioButtonRasAll", "Всех"_cp, kLeft, 28, 100);
  ButtonOtd = RefButtonAt(this, main, "ButtonOtd", "Отдел"_cp, kLeft, 52, 100);
  EditOtd = RefEditAt(this, main, "EditOtd", kEdit, 52, kWidth, true);
  RadioButtonRasSp = RefRadioAt(this, main, "RadioButtonRasSp", "Список"_cp, kLeft, 76, 100);
  EditRas = RefEditAt(this, main, "EditRas", kEdit, 76, kWidth);
  ButtonYolan = RefButtonAt(this, main, "ButtonYolan", "Бюджет "_cp, kLeft, 104, 100);
  EditYolan = RefEditAt(this, main, "EditYolan", kEdit, 104, kWidth - 28, true);
  BitBtnTarloClear = RefButton(this, main, "BitBtnTarloClear", "", "Очистить"_cp, kEdit + kWidth - 24, 24);
  BitBtnTarloClear->SetTop(104);
  BitBtnTarloClear->SetHeight(21);
  BitBtnTarloClear->Glyph = RefCrossGlyph();
  // the amount's choices are a group of their own
  auto* amounts = new ui::Panel(this);
  amounts->SetName("PanelSym");
  amounts->SetParent(main);
  amounts->SetBounds(0, 128, 440, 76);
  amounts->SetBevels(ui::Bevel::None, ui::Bevel::None);
  RadioButtonKarsen = RefRadioAt(this, amounts, "RadioButtonKarsen", "Из личной карточки"_cp, kLeft, 4, 200);
  RadioButtonVsem = RefRadioAt(this, amounts, "RadioButtonVsem", "Всем одинаковую сумму"_cp, kLeft, 28, 180);
  EditSym = RefEditAt(this, amounts, "EditSym", 200, 28, 120);
  RadioButton3 = RefRadioAt(this, amounts, "RadioButton3", "Расчитать по формуле"_cp, kLeft, 52, 180);
  Edit2 = RefEditAt(this, amounts, "Edit2", 200, 52, 120);
  GroupBox1 = new ui::GroupBox(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetParent(main);
  GroupBox1->SetBounds(kLeft, 206, 320, 40);
  GroupBox1->SetCaption("Тип ведомости"_cp);
  RadioButton4 = RefRadioAt(this, GroupBox1, "RadioButton4", "Зарплата"_cp, 8, 14, 100);
  RadioButton5 = RefRadioAt(this, GroupBox1, "RadioButton5", "Аванс"_cp, 120, 14, 100);
  // Checked before the handlers below are assigned, so setting the starting choice runs none of
  // them.
  RadioButtonRasAll->SetChecked(true);
  RadioButtonKarsen->SetChecked(true);
  RadioButton4->SetChecked(true);

  // Choosing everyone drops both the department and the typed list. The OnChange handlers ignore
  // an empty text, so clearing the edits cannot move the choice away again.
  RadioButtonRasAll->OnClick = [this](ui::Object*) {
    RadioButtonRasSp->SetChecked(false);
    Department.clear();
    EditOtd->SetText("");
    EditRas->SetText("");
  };
  // Shared by the radio button and the edit: a click on "Список" and text typed into the list both
  // drop the department and select the list.
  auto toList = [this](ui::Object*) {
    EditOtd->SetText("");
    Department.clear();
    RadioButtonRasAll->SetChecked(false);
    RadioButtonRasSp->SetChecked(true);
  };
  RadioButtonRasSp->OnClick = toList;
  EditRas->OnChange = [this, toList](ui::Object* s) {
    if (!EditRas->Text().empty()) toList(s);
  };
  // A department name that appears here unchecks both radio buttons, which ChoiceOf reads as the
  // department choice.
  EditOtd->OnChange = [this](ui::Object*) {
    if (EditOtd->Text().empty()) return;
    RadioButtonRasAll->SetChecked(false);
    RadioButtonRasSp->SetChecked(false);
  };
  // Typing an amount selects the same amount for everyone; choosing the personal card below clears
  // that amount again.
  EditSym->OnChange = [this](ui::Object*) {
    if (EditSym->Text().empty()) return;
    RadioButtonVsem->SetChecked(true);
    RadioButtonKarsen->SetChecked(false);
  };
  RadioButtonKarsen->OnClick = [this](ui::Object*) {
    RadioButtonVsem->SetChecked(false);
    EditSym->SetText("");
  };
  // The amount choices are open for an advance and closed for a salary.
  RadioButton4->OnClick = [this](ui::Object*) { AmountChoicesEnable(false); };
  RadioButton5->OnClick = [this](ui::Object*) { AmountChoicesEnable(true); };
  ButtonOtd->OnClick = [this](ui::Object*) { ButtonOtdClick(); };
  ButtonYolan->OnClick = [this](ui::Object*) { ButtonYolanClick(); };
  BitBtnTarloClear->OnClick = [this](ui::Object*) {
    Budget.clear();
    EditYolan->SetText("");
  };
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

// All fields are filled whatever is checked, so Who and SameAmount tell which of them count. With
// "Отдел" picked both radio buttons are off and Who becomes Department.
TChoice TFormSps::ChoiceOf() const {
  TChoice c;
  if (RadioButtonRasAll->Checked()) c.Who = TWho::All;
  else if (RadioButtonRasSp->Checked()) c.Who = TWho::List;
  else c.Who = TWho::Department;
  c.ListText = EditRas->Text();
  c.Department = Department;
  c.Budget = Budget;
  c.SameAmount = RadioButtonVsem->Checked();
  c.Amount = EditSym->Text();
  c.Advance = RadioButton5->Checked();
  return c;
}

void TFormSps::FormActivate() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{ButtonYolan, EditYolan, BitBtnTarloClear}) {
    c->SetEnabled(Context.BudgetsInUse);
    c->SetVisible(Context.BudgetsInUse);
  }
  // For a type "3" statement the amount choices start open; for the others they start closed, and
  // in a bank statement the "Аванс" button can open them.
  AmountChoicesEnable(Statement.Type == "3");
  for (ui::Control* c : std::initializer_list<ui::Control*>{RadioButton3, Edit2}) c->SetEnabled(false);
  // a bank statement pays salary or an advance
  for (ui::Control* c : std::initializer_list<ui::Control*>{RadioButton4, RadioButton5})
    c->SetEnabled(Statement.Bank());
}

void TFormSps::AmountChoicesEnable(bool on) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{RadioButtonKarsen, RadioButtonVsem, EditSym})
    c->SetEnabled(on);
}

void TFormSps::ButtonOtdClick() {
  TDllParvis08a* parvis = Context.Parvis;
  if (!parvis) return;
  QzGuardedCall(*parvis, [&] {
    // The picker works on a copy, so a cancelled choice leaves Department and the edits as they
    // were.
    std::string key = Department;
    if (!parvis->ExecuteCard(key)) return false;
    Department = key;
    std::string name;
    parvis->FindNameOfCard(key, name);
    EditRas->SetText("");
    // A name that is not empty also unchecks the radio buttons through OnChange; the explicit
    // calls below cover the empty name, which OnChange ignores.
    EditOtd->SetText(name);
    // a department without a name is chosen all the same
    RadioButtonRasAll->SetChecked(false);
    RadioButtonRasSp->SetChecked(false);
    return true;
  });
}

// The budget narrows the choice independently of who is chosen, so no radio button is touched
// here. An unloaded directory is reported with its own text before any call is made into it.
void TFormSps::ButtonYolanClick() {
  TDllYolan08a* yolan = Context.Yolan;
  if (!yolan) return;
  if (yolan->Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, yolan->MissingText);
    return;
  }
  QzGuardedCall(*yolan, [&] {
    std::string key = Budget;
    if (!yolan->ExecuteCard(key)) return false;
    Budget = key;
    std::string name;
    yolan->FindNameOfCard(key, name);
    EditYolan->SetText(name);
    return true;
  });
}

// Adds one line through the normal add job, with an editor that is never shown. The job's
// CardStore takes card->Line directly when quiet, so Line must be complete before AddQuiet. The
// editor stays owned here and is destroyed on return.
bool TFormSps::LineAdd(const TLine& line) {
  const std::unique_ptr<TFormVDPACard> card = List.CardNew();
  card->Line = line;
  card->FromModel();
  std::string code;
  std::int32_t error = 0;
  return List.Rob->AddQuiet(0, code, error, card.get());
}

void TFormSps::BitBtnAddClick() {
  if (!BitBtnAdd->Enabled()) return;
  // Disabled for the length of the fill, so a second click cannot start another one; when the fill
  // does not finish, the button comes back and the choice can be corrected.
  BitBtnAdd->SetEnabled(false);
  const TFillResult r = Model.Fill(ChoiceOf(), [this](const TLine& line) { return LineAdd(line); });
  // a fill that ran closes the dialog: a second press finds the button disabled
  if (r == TFillResult::Done) SetModalResult(ui::mrOk);
  else BitBtnAdd->SetEnabled(true);
}

}  // namespace vesto
