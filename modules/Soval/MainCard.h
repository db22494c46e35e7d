#pragma once
// The card of one totals line: the person (chosen in the card module or
// found by the number typed), the code (chosen in the code book or found by
// the code typed), the amounts, accounts, exemption, deduction, statement,
// department, budget and contribution code, "Сохранить" and "Отменить".
// What its buttons do is its model's (CardModel.h); the form shows the
// model's texts and hands them back.
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Soval/CardModel.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace soval {

class TFormMainCard : public TQzFormMain, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  TFormMainCard(plat::ui::Component* owner, TLinePickers* pickers);
  ~TFormMainCard() override;

  TLineCard Model;

  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::Button *ButtonKarsen, *ButtonKarsenTN, *ButtonTessar, *ButtonTessarNU, *ButtonVchCopy, *Button_kNBF;
  plat::ui::Edit *EditTN, *EditFIO, *EditKod, *EditNch, *EditNaz_N, *EditTessar, *EditSym, *EditDb, *EditKr, *EditS_Sk,
      *EditK_Sk, *EditK_Vch, *EditS_Vch, *EditPr_Vch, *EditK_Vd, *EditOtd, *EditYolan, *Edit_kNBF;
  plat::ui::ComboBox* ComboBoxRed;
  plat::ui::BitBtn *BitBtnKNBF, *BitBtnOK, *BitBtnCancel;

  // The model's texts into the controls, and the controls' back.
  void FromModel();
  void ToModel();

  void FormActivate();
  void ButtonKarsenClick();
  void ButtonKarsenTNClick();
  void ButtonTessarClick();
  void ButtonTessarNUClick();
  void Button_kNBFClick();
  void BitBtnKNBFClick();
  void ButtonVchCopyClick();
  void BitBtnOKClick();

 private:
  // A model operation between the controls read and shown again.
  template <class Op>
  auto Through(Op op);
};

}  // namespace soval
