#pragma once
// The calculation card of the 2008 build (760 by 540, also its least size)
// and its record job. The card is a thin view over its model (Calc.h): a
// typed text goes to the model's setter, whose rule runs there once, and
// the model comes back onto every control. Its commands (Pickers.h) ask the
// clone's personnel module (the person), the previous payroll's tables (the
// pay slip of a month, the accrual and deduction lists), the timesheet list
// (a month's days) and the coefficient file; "Доку&мент" prints the card.
#include <array>
#include <string>

#include "modules/Lumev/MainJob.h"
#include "modules/Lumev08a/Calc.h"
#include "modules/Lumev08a/HeadVar.h"
#include "modules/Lumev08a/Pickers.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"

namespace lumev08 {

class TFormMainJob : public lumev::TMainJobForm<TLumevItem, TCardModel>, public mainwindow::TModelCardOf<TFormMainJob> {
 public:
  TFormMainJob(plat::ui::Component* owner, TLumevItem& clone);

  plat::ui::Button* Button9;
  struct TDeductionControls {
    plat::ui::Edit *EditU, *EditNud, *EditUS;
    plat::ui::Button* Button;  // "Удержание"
  };
  std::array<TDeductionControls, 5> Deductions{};

  // The model onto every control (no rule runs); the controls are in the
  // model already (each typed text went there).
  void FromModel() override;
  void ToModel() {}

  void BitBtnOKClick() override;
  void Button1Click();
  void Button10Click() override;
  void BButtonRTFClick() override;

 private:
  std::string& Focused() override { return Model.Focused; }
};

// The list's card job: the library's, the record moving into the card's
// model and back (CardLoad, CardStore in the load order).
using TMainJob = mainwindow::TMainRob;

}  // namespace lumev08
