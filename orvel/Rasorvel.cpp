/*
 * Works out whom to recalculate and runs the payroll calculation over two bound modules.
 * TRasorvelModel keeps the choice and the lists; a department or the list of changes is first
 * turned into the typed list, which Run then works through one number at a time. RasorvelRun binds
 * the card and totals modules, wraps them as a TRasorvelCalc and hands them to the model. The
 * form's handlers copy the typed text into the model, change the model and write it back to the
 * controls, in that order.
 */
#include "orvel/Rasorvel.h"

#include <cstdio>

#include <algorithm>
#include <array>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllFamily.h"
#include "modules/common/QzRanges.h"
#include "platform/codepage.h"

using namespace plat::ui;

namespace {

bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The memo's non-empty lines joined by ",": a line break separates items as "," does.
std::string LinesAsList(const std::string& text) {
  std::string list, line;
  // Empty lines add nothing, so "\r\n" makes one separator and not two: "12\r\n\r\n15" becomes
  // "12,15".
  auto flush = [&] {
    if (line.empty()) return;
    if (!list.empty()) list += ',';
    list += line;
    line.clear();
  };
  for (char c : text) {
    if (c == '\r' || c == '\n') flush();
    else line += c;
  }
  // The last line may have no break after it, so it is added here.
  flush();
  return list;
}

// The answers of the bound card and totals modules.
class TBoundCalc : public TRasorvelCalc {
 public:
  // Holds references only: both modules must stay bound for as long as this object is used.
  TBoundCalc(TKarsenCards& cards, TSovalTotals& totals) : cards_(cards), totals_(totals) {}
  std::string NumberListOf(const std::string& department) override {
    return cards_.FindNumberListOfOtdel(department, "");
  }
  std::string KeyList() override { return cards_.FindKList(""); }
  std::string KeyOf(const std::string& number) override { return cards_.FindKOfTN(number, ""); }
  std::int32_t Calculate(const std::string& separator, const std::string& list) override {
    return totals_.CalculateOfKarsen(separator, list);
  }

 private:
  TKarsenCards& cards_;
  TSovalTotals& totals_;
};

}  // namespace

// ---- Model ----

void TRasorvelModel::ChoiceClick(TChoice choice) {
  Choice = choice;
  // Run looks at the department before the choice, so a key left here would override the radio
  // button just clicked.
  DepartmentKey.clear();
  EditOtd.clear();
}

// Run calls this too, to put a department's numbers or the changes into the typed list; from then
// on the run is an ordinary list run.
void TRasorvelModel::ListChange(const std::string& text) {
  EditRas = text;
  ChoiceClick(TChoice::List);
}

void TRasorvelModel::DepartmentChoose(const std::string& key, const std::string& name) {
  DepartmentKey = key;
  EditOtd = name;
  // With an empty name the radio choice stays as it was, but the key still makes Run take the
  // department.
  if (!name.empty()) Choice = TChoice::None;
}

// Takes the first whole match out of MemoRaz together with one separator, so no empty line is left
// behind. A number listed twice needs two calls.
void TRasorvelModel::ChangeRemove(const std::string& item) {
  if (item.empty()) return;
  std::string& m = MemoRaz;
  // The item must end at a separator or at the end of the text, so "12" does not match the start
  // of "123".
  const auto endsAt = [&](std::size_t at) { return at == m.size() || IsSeparator(m[at]); };
  if (m.compare(0, item.size(), item) == 0 && endsAt(item.size())) {
    std::size_t n = item.size();
    // At the start of the memo the separator after the item goes, "\r\n" counting as one:
    // "12\r\n15" becomes "15".
    if (n < m.size()) n += m.compare(n, 2, "\r\n") == 0 ? 2 : 1;
    m.erase(0, n);
    return;
  }
  // elsewhere the separator before it goes with it
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (!IsSeparator(m[i]) || m.compare(i + 1, item.size(), item) != 0 || !endsAt(i + 1 + item.size())) continue;
    // The match is found at '\n', so the '\r' before it has to go as well: "11\r\n12\r\n13"
    // without "12" is "11\r\n13".
    const std::size_t from = m[i] == '\n' && i > 0 && m[i - 1] == '\r' ? i - 1 : i;
    m.erase(from, i + 1 + item.size() - from);
    return;
  }
}

bool TRasorvelModel::Run(TRasorvelCalc& calc) {
  if (!Ready()) return false;
  // ListChange clears the key and sets the choice to List, so neither special branch below
  // applies. A department without numbers leaves the list empty and the run returns false.
  if (!DepartmentKey.empty()) ListChange(calc.NumberListOf(DepartmentKey));
  if (Choice == TChoice::All) {
    const std::string list = calc.KeyList();
    // Without this test substr(1) would throw on an empty list.
    if (list.empty()) return false;
    // The first character of the list is its separator: ";A;B" is passed as ";" and "A;B". Only
    // the low byte of the answer counts, so 256 would be a failure.
    return (calc.Calculate(list.substr(0, 1), list.substr(1)) & 0xFF) != 0;
  }
  // MemoRaz itself stays and shrinks person by person, so after a failure it still holds those not
  // yet calculated.
  if (Choice == TChoice::Changes) ListChange(LinesAsList(MemoRaz));
  // Ends the last item with a comma like the others before NumberListNext reads the list.
  if (!EditRas.empty() && EditRas.back() != ',') EditRas += ',';
  bool result = false;
  // The loop relies on NumberListNext taking the item it returns out of EditRas. It stops at the
  // first failure, so true means that at least one person was calculated and none failed.
  while (!EditRas.empty()) {
    const std::string item = NumberListNext(EditRas);
    result = (calc.Calculate(",", calc.KeyOf(item)) & 0xFF) != 0;
    if (!result) break;
    ChangeRemove(item);
  }
  return result;
}

bool RasorvelRun(TRasorvelModel& model, const TModuleHostValues& host) {
  if (!model.Ready()) return false;
  // The order matters: the callback expects the cards at index 0 and the totals at index 1.
  const std::array<const TModuleBuild*, 2> builds = CalculationBuildsOf(TextToInt(host.Hv->Year));
  // Stays false when the callback is not run or a module is not of the expected class.
  bool result = false;
  ModulesRun(builds, host, [&](std::span<TLordDll* const> dll) {
    auto* cards = dynamic_cast<TKarsenCards*>(dll[0]);
    auto* totals = dynamic_cast<TSovalTotals*>(dll[1]);
    if (!cards || !totals) return;
    TBoundCalc calc(*cards, *totals);
    result = model.Run(calc);
  });
  return result;
}

std::string DepartmentNameOf(const std::string& key, const TModuleHostValues& host) {
  std::string name;
  if (key.empty()) return name;
  ModuleRun(DepartmentsBuild(), host, [&](TLordDll& dll) { dll.FindNameOfCardDef(key, "", name); });
  return name;
}

bool DepartmentChoose(std::string& key, const TModuleHostValues& host) {
  bool chosen = false;
  ModuleRun(DepartmentsBuild(), host, [&](TLordDll& dll) { chosen = dll.ExecuteCard(key); });
  return chosen;
}

// ---- Form ----

std::string DialogDateText(plat::ui::Date d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

void DialogFrame(Form* form, const char* name, std::string_view caption, int width, int height) {
  form->SetName(name);
  form->SetCaption(caption);
  form->Position = FormPosition::ScreenCenter;
  form->SetClientSize(width, height);
  // The constraints apply to the outer size, so the frame is added to the wanted client size.
  const Rect frame = form->FrameInsets();
  form->SetConstraints({width + frame.left + frame.right, height + frame.top + frame.bottom, 0, 0});
}

// Takes its width from the form, so DialogFrame must have set the size before.
Label* MonthLabelMake(Form* form, int top, int height) {
  auto* l = DialogControl<Label>(form, form, "LabelRas", {}, 0, top, form->ClientWidth(), height);
  l->SetAlignment(Alignment::Center);
  Font month = l->GetFont();
  month.style = fsBold | fsItalic;
  month.color = clr::Teal;
  l->SetFont(month);
  return l;
}

void DepartmentControlsMake(Form* form, Button*& button, Edit*& name, int left, int top, int nameLeft, int nameWidth) {
  button = DialogControl<Button>(form, form, "ButtonOtd", "Отдел"_cp, left, top, 75, 25);
  // Two lower than the button, which centres a box 21 high beside a button 25 high.
  name = DialogControl<Edit>(form, form, "EditOtd", {}, nameLeft, top + 2, nameWidth, 21);
  name->SetEnabled(false);
  name->SetReadOnly(true);
}

TFormRasorvel::TFormRasorvel(std::function<TModuleHostValues()> host, Component* owner)
    : Form(owner), host_(std::move(host)) {
  DialogFrame(this, "FormRasorvel", "Расчет зарплаты"_cp, 400, 280);

  LabelRas = MonthLabelMake(this, 4, 20);
  LabelR1 = DialogControl<Label>(this, this, "LabelR1", "Выберите, кого будем рассчитывать :"_cp, 0, 36, ClientWidth(),
                                 20);
  LabelR1->SetAlignment(Alignment::Center);
  RadioButtonRasAll = DialogControl<RadioButton>(this, this, "RadioButtonRasAll", "Всех"_cp, 16, 64, 130, 20);
  RadioButtonRasSp = DialogControl<RadioButton>(this, this, "RadioButtonRasSp", "Список"_cp, 16, 124, 130, 20);
  RadioButtonRasKor = DialogControl<RadioButton>(this, this, "RadioButtonRasKor", "Список изменений"_cp, 16, 154, 130,
                                                 20);
  DepartmentControlsMake(this, ButtonOtd, EditOtd, 16, 92, 150, 234);
  EditRas = DialogControl<Edit>(this, this, "EditRas", {}, 150, 124, 234, 21);
  MemoRaz = DialogControl<Memo>(this, this, "MemoRaz", {}, 150, 154, 234, 74);
  MemoRaz->Bars = ScrollBars::Vertical;

  PanelDown = DialogControl<Panel>(this, this, "PanelDown", {}, 0, 239, 400, 41);
  PanelDown->SetAlign(Align::Bottom);
  ButtonRas = DialogControl<Button>(this, PanelDown, "ButtonRas", "Расчет зарплаты"_cp, 0, 8, 130, 25);
  ButtonRas->SetHint("Выполнить расчет"_cp);
  BitBtnCancel = DialogControl<BitBtn>(this, PanelDown, "BitBtnCancel", "Закрыть"_cp, 0, 8, 100, 25);
  BitBtnCancel->SetHint("Закрыть, не выполнять расчет"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  // equal gaps around the two buttons
  const int gap = std::max(0, (PanelDown->Width() - ButtonRas->Width() - BitBtnCancel->Width()) / 3);
  // With a panel 400 wide the gap is (400 - 130 - 100) / 3 = 56: the first button starts at 56,
  // the second at 2 * 56 + 130 = 242.
  ButtonRas->SetLeft(gap);
  BitBtnCancel->SetLeft(2 * gap + ButtonRas->Width());
  // Checked before the click handlers are attached, so this does not reach the model.
  RadioButtonRasAll->SetChecked(true);

  OnActivate = [this](Object*) {
    if (RadioButtonRasAll->CanFocus()) SetActiveControl(RadioButtonRasAll);
  };
  const std::pair<RadioButton*, TRasorvelModel::TChoice> radios[] = {{RadioButtonRasAll, TRasorvelModel::TChoice::All},
                                                                     {RadioButtonRasSp, TRasorvelModel::TChoice::List},
                                                                     {RadioButtonRasKor,
                                                                      TRasorvelModel::TChoice::Changes}};
  // The choice is copied into each handler, because the array is gone once the constructor
  // returns.
  for (const auto& [button, choice] : radios)
    button->OnClick = [this, choice = choice](Object*) {
      // ModelShow sets these same controls; the flag keeps the changes it makes from coming back
      // as clicks or typing.
      if (showing_) return;
      // Typed text has to be taken first, or ModelShow would overwrite it with the model's older
      // text.
      ModelTake();
      Model.ChoiceClick(choice);
      ModelShow();
    };
  EditRas->OnChange = [this](Object*) {
    if (showing_) return;
    ModelTake();
    Model.ListChange(EditRas->Text());
    ModelShow();
  };
  ButtonOtd->OnClick = [this](Object*) {
    ModelTake();
    // A copy, so that a cancelled choice leaves the model's key alone.
    std::string key = Model.DepartmentKey;
    const TModuleHostValues host = host_();
    if (DepartmentChoose(key, host)) Model.DepartmentChoose(key, DepartmentNameOf(key, host));
    ModelShow();
  };
  ButtonRas->OnClick = [this](Object*) { ButtonRasClick(); };
}

int TFormRasorvel::Execute(const std::string& monthText) {
  LabelRas->SetCaption(monthText);
  // Resets the choice and the department only; both lists keep what the last use left in them.
  Model.ChoiceClick(TRasorvelModel::TChoice::All);
  ModelShow();
  return ShowModal();
}

void TFormRasorvel::ButtonRasClick() {
  WinControl* focus = ActiveControl();
  // Disabled during the run so that it cannot be started twice; both ways out enable it again.
  ButtonRas->SetEnabled(false);
  ModelTake();
  bool ok = false;
  try {
    ok = RasorvelRun(Model, host_());
  } catch (...) {
    // The run may have shortened the lists before it threw, so they are shown before the exception
    // goes on.
    ModelShow();
    ButtonRas->SetEnabled(true);
    throw;
  }
  ModelShow();
  ButtonRas->SetEnabled(true);
  if (focus && focus->CanFocus()) SetActiveControl(focus);
  if (ok) {
    AskOK("Сообщение"_cp, "ОК"_cp, "\rРасчет произведен.\r"_cp);
    // Success closes the dialog. After a failure it stays open with the remaining numbers shown.
    SetModalResult(mrOk);
  } else {
    AskCancel("Сообщение"_cp, "Отмена"_cp, "\rРасчет НЕ выполнен!\rБыли обнаружены ошибки.\r"_cp);
  }
}

// Reads just the two fields the user types into; the choice and the department reach the model
// through their handlers.
void TFormRasorvel::ModelTake() {
  Model.EditRas = EditRas->Text();
  Model.MemoRaz = MemoRaz->Text();
}

void TFormRasorvel::ModelShow() {
  showing_ = true;
  EditRas->SetText(Model.EditRas);
  MemoRaz->SetText(Model.MemoRaz);
  EditOtd->SetText(Model.EditOtd);
  // With TChoice::None all three are unchecked, which is how a chosen department looks.
  RadioButtonRasAll->SetChecked(Model.Choice == TRasorvelModel::TChoice::All);
  RadioButtonRasSp->SetChecked(Model.Choice == TRasorvelModel::TChoice::List);
  RadioButtonRasKor->SetChecked(Model.Choice == TRasorvelModel::TChoice::Changes);
  showing_ = false;
}
