#pragma once
// The card of one other accrual or deduction: the person (by number or
// chosen in the card module), the code (typed or chosen in the code book),
// the amount, the accounts and the exemption as the line holds them, the
// department, the target sum, the mark and the contribution code, the
// clone's memory, "Сохранить" and "Отменить". What its controls do is its
// model's (CardModel.h); the form shows the model's texts and hands them back.
#include "library/dialogs/QzForm.h"
#include "modules/Calvo08a/CardModel.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"

namespace calvo {

class TFormMainCard : public TQzFormMain, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  TFormMainCard(plat::ui::Component* owner, const TOtherContext& context);
  ~TFormMainCard() override;

  TOtherCard Model;

  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::Button *ButtonMemoryFrom, *ButtonKarsen, *ButtonNU, *Button3, *ButtonKNBF, *ButtonMemoryTo;
  plat::ui::Edit *EditKod, *EditTN, *EditFIO, *EditNch, *EditNaz_N, *EditSym, *EditDb, *EditKr, *EditS_Sk, *EditK_Sk,
      *EditOtd, *EditPr, *EditK_Vd, *EditKNBF;
  plat::ui::BitBtn *BitBtn1, *BitBtnKNBF, *BitBtnOK, *BitBtnCancel;

  // The model's texts into the controls, and the controls' back.
  void FromModel();
  void ToModel();

 private:
  // A model operation between the controls read and shown again; true
  // moves the focus to `next`.
  void Through(bool (TOtherCard::*op)(), plat::ui::WinControl* next = nullptr);
  void Focus(plat::ui::WinControl* c);
  void BitBtnOKClick();
  bool showing_ = false;
};

}  // namespace calvo
