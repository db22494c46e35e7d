#pragma once
// The calculation card of the 2008 build (760 by 540, also its least size)
// and its record job. The card is a thin view over its model (Card.h): a
// typed text goes to the model's setter, whose rule runs there once, and
// the model comes back onto every control. Its commands ask the clone's
// personnel module (the person), the previous payroll's tables (the pay
// slip of a month, the accrual and deduction lists), the timesheet list (a
// month's days) and the coefficient file; "Доку&мент" prints the card.
#include <array>
#include <string>

#include "modules/Lumev08a/Card.h"
#include "modules/Lumev08a/Lumev.h"
#include "modules/common/documents/ModelForm.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"

namespace lumev08 {

class TFormMainJob : public lumev::TModelForm, public mainwindow::TModelCardOf<TFormMainJob> {
 public:
  TFormMainJob(plat::ui::Component* owner, TLumevItem& clone);

  TLumevItem& Clone;
  TCardModel Model;

  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::Edit *EditTn, *EditFio, *EditSt, *EditFn, *EditSped;
  plat::ui::Button *Button1, *ButtonCalc, *Button10, *Button9;
  plat::ui::Label *Label20, *LabelCorrSum, *Label22;
  plat::ui::BitBtn *BButtonRTF, *BitBtnOK, *BitBtnCancel;
  using TRowControls = lumev::TMonthRowControls;
  std::array<TRowControls, 12> Rows{};
  struct TLineControls {
    plat::ui::Edit *EditC, *EditNch, *EditD, *EditSym;
    plat::ui::Button* Button;  // "Начисление"
  };
  std::array<TLineControls, 5> Lines{};
  struct TDeductionControls {
    plat::ui::Edit *EditU, *EditNud, *EditUS;
    plat::ui::Button* Button;  // "Удержание"
  };
  std::array<TDeductionControls, 5> Deductions{};

  // The model onto every control (no rule runs); the controls are in the
  // model already (each typed text went there).
  void FromModel() override;
  void ToModel() {}

  void BitBtnOKClick();
  void Button1Click();
  void Button10Click();
  void BButtonRTFClick();

 private:
  std::string& Focused() override { return Model.Focused; }
};

// The card's commands on a model, over the clone.
// The person chosen in the personnel module (its card reference preset),
// then Fill_fio; false when nothing was chosen.
bool PersonChoose(TLumevItem& c, TCardModel& m);
// The name and the three-character personnel number of the card reference
// (its last field is the card key).
void Fill_fio(TLumevItem& c, TCardModel& m);
// ButtonK<n>: the pay-slip dialog of the row's month; its accepted sum
// becomes the row's earnings.
bool ButtonKClick(TLumevItem& c, TCardModel& m, int n);
// ButtonT<n>: the person's days of the row's month from the timesheets.
void ButtonTClick(TLumevItem& c, TCardModel& m, int n);
// "Коэф.": the coefficient dialog under the rows' captions; on OK the
// twelve coefficients.
bool CoefficientsClick(TLumevItem& c, TCardModel& m);

// The list's card job: the library's, the record moving into the card's
// model and back (CardLoad, CardStore in the load order).
using TMainJob = mainwindow::TMainRob;

}  // namespace lumev08
