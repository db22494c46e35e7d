#pragma once
// The calculation card and its record job. The card (760 by 450 at least)
// is a thin view over its model: each control's change goes into the model
// and the model back onto every control; the month window, the rows shown,
// the fill, the totals, the average and the checks are the model's. The
// job moves the record into the card's model and back, writes the
// calculation's lines into the totals file after every save and removes
// them before a delete; the module keeps no use counters.
#include <array>
#include <functional>

#include "modules/Madrel12a/Calc.h"
#include "modules/Madrel12a/HeadVar.h"
#include "modules/Madrel12a/Lines.h"
#include "modules/common/MainJob.h"
#include "modules/common/totals/LinesJob.h"
#include "platform/ui/controls.h"

namespace madrel {

class TFormMainJob : public ::TFormMainJob {
 public:
  TFormMainJob(plat::ui::Component* owner, const TRefCard& card);
  ~TFormMainJob() override;

  TCalcModel Model;
  // The clone whose sisters and sources the card's commands use; none: the
  // commands do nothing.
  TMadrelItem* Clone = nullptr;

  plat::ui::Label *LabelTn, *LabelCod, *LabelKLM, *LabelSt, *LabelSped, *LabelHead, *LabelMonth, *LabelSum, *LabelDays,
      *LabelTotal, *LabelCorrSum, *Label22;
  plat::ui::Edit *EditTn, *EditFio, *EditKLM, *EditSt, *EditSped;
  plat::ui::Button *Button1, *ButtonCalc;
  plat::ui::RadioButton *RadioButton1, *RadioButton2;
  plat::ui::GroupBox* GroupBox1;
  struct TMonthControls {
    plat::ui::Button* ButtonK;
    plat::ui::Edit* Edit;
    plat::ui::Button* ButtonT;
    plat::ui::Edit* EditTb;
  };
  std::array<TMonthControls, 12> Months;
  struct TAccrualControls {
    plat::ui::Edit *EditC, *EditNch;
    plat::ui::Button* Button;  // "Начисление"
    plat::ui::Edit *EditD, *EditSym;
  };
  std::array<TAccrualControls, 5> Accruals;

  // The model onto every control (its handlers do not run).
  void Show();

  void Button1Click();
  void ButtonCalcClick();
  void ButtonKClick(int i);
  void ButtonTClick(int i);
  void AccrualClick(int n);

 private:
  // A control's change: into the model (unless the card itself is showing
  // the model), then the model onto the card.
  void Changed(const std::function<void()>& into);
  bool showing_ = false;
};

// The list's card job over the clone: the card's model is the job form's,
// and the form is given the clone for its commands.
class TMainJob : public soval::TLinesJob<TMadrelItem, TCalcModel> {
 public:
  explicit TMainJob(TMadrelItem& clone);
};

}  // namespace madrel
