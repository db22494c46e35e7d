/*
 * Builds a fixed-size window with one edit field and two buttons that end it with mrOk or
 * mrCancel. The card does not touch the record itself: TMainRob puts the name into EditName in
 * CardLoad and takes it back in CardStore.
 */
#pragma once
// Example module "staff", unit MainCard: the card that adds or edits one record.
#include "library/dialogs/QzForm.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"

namespace staff {

class TFormMainCard : public TQzFormMain {
 public:
  explicit TFormMainCard(plat::ui::Component* owner) : TQzFormMain(owner) {
    namespace ui = plat::ui;
    SetName("FormMainCard");
    Position = ui::FormPosition::MainFormCenter;
    SetClientSize(320, 90);
    EditName = new ui::Edit(this);
    EditName->SetName("EditName");
    EditName->SetParent(this);
    EditName->SetBounds(8, 8, 304, 21);
    BitBtnOK = new ui::BitBtn(this);
    BitBtnOK->SetName("BitBtnOK");
    BitBtnOK->SetParent(this);
    BitBtnOK->SetBounds(8, 40, 100, 25);
    BitBtnOK->SetCaption("OK");
    BitBtnOK->SetDefault(true);
    BitBtnOK->ModalResult = ui::mrOk;
    BitBtnCancel = new ui::BitBtn(this);
    BitBtnCancel->SetName("BitBtnCancel");
    BitBtnCancel->SetParent(this);
    // Lines up with the right edge of the edit field: 212 + 100 = 312, the same as 8 + 304.
    BitBtnCancel->SetBounds(212, 40, 100, 25);
    BitBtnCancel->SetCaption("Отмена"_cp);
    BitBtnCancel->SetCancel(true);
    BitBtnCancel->ModalResult = ui::mrCancel;
  }
  plat::ui::Edit* EditName;
  plat::ui::BitBtn* BitBtnOK;
  plat::ui::BitBtn* BitBtnCancel;
};

}  // namespace staff
