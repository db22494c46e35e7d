#pragma once
// "Добавление в ведомость": the dialog that fills an empty salary, advance
// or bank statement in one go. Its controls make a TChoice; "Доба&вить" runs the
// choice model, whose lines the statement's own line job adds quietly
// through a hidden line editor.
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Vesto08a/Choice.h"
#include "modules/Vesto08a/Context.h"

namespace vesto {

class TVDPAView;

class TFormSps : public TQzFormMain {
 public:
  TFormSps(plat::ui::Component* owner, const TStatementContext& context, const TStatement& statement, TVDPAView& list);

  const TStatementContext& Context;
  const TStatement Statement;
  TVDPAView& List;
  TChoiceModel Model;
  std::string Department, Budget;  // the chosen codes

  plat::ui::Label* LabelR1;
  plat::ui::RadioButton *RadioButtonRasAll, *RadioButtonRasSp, *RadioButtonKarsen, *RadioButtonVsem, *RadioButton3,
      *RadioButton4, *RadioButton5;
  plat::ui::Button *ButtonOtd, *ButtonYolan;
  plat::ui::Edit *EditOtd, *EditRas, *EditYolan, *EditSym, *Edit2;
  plat::ui::BitBtn *BitBtnTarloClear, *BitBtnAdd, *BitBtnCancel;
  plat::ui::GroupBox* GroupBox1;

  // What the controls say.
  TChoice ChoiceOf() const;
  void FormActivate();
  void ButtonOtdClick();
  void ButtonYolanClick();
  void BitBtnAddClick();

 private:
  // "Из личной карточки", "Всем одинаковую сумму" and its amount.
  void AmountChoicesEnable(bool on);
  // A line added by the statement's job, quietly.
  bool LineAdd(const TLine& line);
};

}  // namespace vesto
