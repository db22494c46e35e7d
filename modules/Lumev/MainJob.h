#pragma once
// What the vacation builds' calculation forms build alike, over a build's
// clone and model: the closing bar with "Доку&мент", the person, the
// vacation's dates, the calculate button, the twelve month rows with the
// average, and the group of the five pay lines. A build calls the steps in
// its own order (between them it places what only it has) and gives the
// places and captions as its layout; a text whose model has a rule for it
// goes to that rule, else it is taken as typed.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "modules/common/RefControls.h"
#include "modules/common/documents/ModelForm.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

namespace lumev {

// Where a build puts the shared parts.
struct TMainJobLayout {
  int Width, Height, MinWidth, MinHeight;
  TGridColumn Tn, Person, Fio;  // the number, "Фамилия И.О.", the name
  int ToCaption, To, Calc;      // the left edges of "по", of the last day and of "Расcчитать "
  TMonthGridLayout Grid;
  std::string_view PayCaption;
  int PayLeft, PayTop, PayWidth, PayHeight;
  TGridColumn Code, Name, Button, Days, Sum;
  bool CodeReadOnly;  // the code and its name only through the button
  TGridColumn Mark;   // a label behind each pay line; none when its width is 0
};

template <class TClone, class TModel>
class TMainJobForm : public TModelForm {
 public:
  TMainJobForm(plat::ui::Component* owner, TClone& clone, const TMainJobLayout& at);

  TClone& Clone;
  TModel Model;

  plat::ui::Panel *PanelMain = nullptr, *PanelDown = nullptr;
  plat::ui::Edit *EditTn = nullptr, *EditFio = nullptr, *EditSt = nullptr, *EditFn = nullptr, *EditSped = nullptr;
  plat::ui::Button *Button1 = nullptr, *ButtonCalc = nullptr, *Button10 = nullptr;
  plat::ui::Label *Label20 = nullptr, *LabelCorrSum = nullptr, *Label22 = nullptr;
  plat::ui::BitBtn *BButtonRTF = nullptr, *BitBtnOK = nullptr, *BitBtnCancel = nullptr;
  using TRowControls = TMonthRowControls;
  std::array<TRowControls, 12> Rows{};
  struct TLineControls {
    plat::ui::Edit *EditC, *EditNch, *EditD, *EditSym;
    plat::ui::Button* Button;  // "Начисление"
    plat::ui::Label* LabelM;   // none without the layout's mark
  };
  std::array<TLineControls, 5> Lines{};

  virtual void BitBtnOKClick() = 0;
  virtual void Button10Click() = 0;
  virtual void BButtonRTFClick() = 0;

 protected:
  static constexpr int kRow = 23;  // a month row or a pay line

  // OK, "Отменить" and "Доку&мент" at the bottom; then the panel of the rest.
  void DocumentBar();
  void MainPanel();
  // "Таб.номер", "Фамилия И.О." and the name on the first line.
  void PersonRow();
  // "Отпуск с " and "по" with their edits on the second line.
  void PeriodRow();
  void CalcButton();
  // The twelve rows, "Коэф." wired, and the average under their totals.
  void Months(const std::function<void(int)>& monthClick, const std::function<void(int)>& timesheetClick);
  // The pay lines' group, its "Начисление" button of line j calling `codeClick`.
  plat::ui::GroupBox* PayLines(const std::function<void(int)>& codeClick);
  // What every build shows of the model (no rule runs): the boxes, the rows'
  // captions, the totals, the calculate button's state and the pay lines'
  // labels.
  void SharedShow();

  int totals_ = 0;  // the totals' line under the rows

 private:
  const TMainJobLayout& at_;
};

template <class TClone, class TModel>
TMainJobForm<TClone, TModel>::TMainJobForm(plat::ui::Component* owner, TClone& clone, const TMainJobLayout& at)
    : TModelForm(owner), Clone(clone), at_(at) {
  SetName("FormMainJob");
  Position = plat::ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, at.Width, at.Height);
  SetConstraints({.minWidth = at.MinWidth, .minHeight = at.MinHeight});
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::DocumentBar() {
  const TRefDocumentBar bar = RefDocumentBar(
      *this, [this] { BitBtnOKClick(); }, [this] { BButtonRTFClick(); });
  PanelDown = bar.Panel;
  BitBtnOK = bar.OK;
  BitBtnCancel = bar.Cancel;
  BButtonRTF = bar.Document;
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::MainPanel() {
  PanelMain = RefPanel(this, this, "PanelMain", plat::ui::Align::Client);
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::PersonRow() {
  plat::ui::Panel* p = PanelMain;
  LabelAt(this, p, "Label1", "Таб.номер"_cp, 8, 8, 64);
  EditTn = Box(p, "EditTn", at_.Tn.Left, 8, at_.Tn.Width, Model.EditTn, {}, true);
  Button1 = RefButtonAt(this, p, "Button1", "Фамилия И.О."_cp, at_.Person.Left, 8, at_.Person.Width);
  EditFio = Box(p, "EditFio", at_.Fio.Left, 8, at_.Fio.Width, Model.EditFio, {}, true);
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::PeriodRow() {
  plat::ui::Panel* p = PanelMain;
  LabelAt(this, p, "Label2", "Отпуск с "_cp, 8, 36, 64);
  EditSt = Box(p, "EditSt", 76, 36, 80, Model.EditSt, [this](std::string_view t) { Model.SetEditSt(t); });
  LabelAt(this, p, "Label3", "по"_cp, at_.ToCaption, 36, 20);
  std::function<void(std::string_view)> setFn;
  if constexpr (requires(TModel & m) { m.SetEditFn(std::string_view()); })
    setFn = [this](std::string_view t) { Model.SetEditFn(t); };
  EditFn = Box(p, "EditFn", at_.To, 36, 80, Model.EditFn, setFn);
  EditSt->OnKeyPress = DateEditKeyPress;
  EditFn->OnKeyPress = DateEditKeyPress;
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::CalcButton() {
  ButtonCalc = RefButtonAt(this, PanelMain, "ButtonCalc", "Расcчитать "_cp, at_.Calc, 36, 96);
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::Months(const std::function<void(int)>& monthClick,
                                          const std::function<void(int)>& timesheetClick) {
  plat::ui::Panel* p = PanelMain;
  const TMonthGrid grid = MonthGrid(p, at_.Grid, Model, Rows, monthClick, timesheetClick);
  Button10 = grid.Button10;
  Button10->OnClick = [this](plat::ui::Object*) { Button10Click(); };
  Label20 = grid.Label20;
  LabelCorrSum = grid.LabelCorrSum;
  Label22 = grid.Label22;
  totals_ = grid.Totals;
  LabelAt(this, p, "Label9", "Среднедневной заработок"_cp, 8, totals_ + 24, 160);
  std::function<void(std::string_view)> setSped;
  if constexpr (requires(TModel & m) { m.SetEditSped(std::string_view()); })
    setSped = [this](std::string_view t) { Model.SetEditSped(t); };
  EditSped = Box(p, "EditSped", 170, totals_ + 24, 80, Model.EditSped, setSped, true);
}

template <class TClone, class TModel>
plat::ui::GroupBox* TMainJobForm<TClone, TModel>::PayLines(const std::function<void(int)>& codeClick) {
  plat::ui::GroupBox* pay = GroupAt(this, PanelMain, "GroupBox1", at_.PayCaption, at_.PayLeft, at_.PayTop, at_.PayWidth,
                                    at_.PayHeight);
  LabelAt(this, pay, "Label10", "Начисление                        дни     Сумма"_cp, 8, 12,
          300);  // clear of the first row
  const std::array<std::string_view, 5> buttons = {"Button31", "Button32", "Button33", "Button5", "Button6"};
  for (int i = 1; i <= 5; ++i) {
    TLineControls& l = Lines[std::size_t(i - 1)];
    auto& line = Model.Lines[std::size_t(i - 1)];
    const std::string k = std::to_string(i);
    const int y = 30 + (i - 1) * kRow;
    l.EditC = Box(pay, "EditC" + k, at_.Code.Left, y, at_.Code.Width, line.EditC, {}, at_.CodeReadOnly);
    l.EditNch = Box(pay, "EditNch" + k, at_.Name.Left, y, at_.Name.Width, line.EditNch, {}, at_.CodeReadOnly);
    l.Button = RefButtonAt(this, pay, buttons[std::size_t(i - 1)], "Начисление"_cp, at_.Button.Left, y,
                           at_.Button.Width);
    l.EditD = Box(pay, "EditD" + k, at_.Days.Left, y, at_.Days.Width, line.EditD,
                  [this, i](std::string_view t) { Model.SetEditD(i, t); });
    std::function<void(std::string_view)> setSym;
    if constexpr (requires(TModel & m) { m.SetEditSym(1, std::string_view()); })
      setSym = [this, i](std::string_view t) { Model.SetEditSym(i, t); };
    l.EditSym = Box(pay, "EditSym" + k, at_.Sum.Left, y, at_.Sum.Width, line.EditSym, setSym);
    l.EditSym->OnKeyPress = KeyPressMoney;
    l.LabelM = at_.Mark.Width > 0 ? LabelAt(this, pay, "LabelM" + k, "", at_.Mark.Left, y, at_.Mark.Width) : nullptr;
    l.Button->OnClick = [this, i, codeClick](plat::ui::Object*) { Command([&] { codeClick(i); }); };
  }
  return pay;
}

template <class TClone, class TModel>
void TMainJobForm<TClone, TModel>::SharedShow() {
  const TModel& m = Model;
  BoxesShow();
  for (std::size_t n = 0; n < Rows.size(); ++n) {
    Rows[n].ButtonK->SetCaption(m.Rows[n].ButtonK);
    Rows[n].ButtonT->SetCaption(m.Rows[n].ButtonT);
  }
  if constexpr (requires { m.Lines[0].LabelM; })
    for (std::size_t i = 0; i < Lines.size(); ++i)
      if (Lines[i].LabelM) Lines[i].LabelM->SetCaption(m.Lines[i].LabelM);
  Label20->SetCaption(m.Label20);
  LabelCorrSum->SetCaption(m.LabelCorrSum);
  Label22->SetCaption(m.Label22);
  ButtonCalc->SetEnabled(m.Enabled);
}

}  // namespace lumev
