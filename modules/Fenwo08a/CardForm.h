#pragma once
// The loan card (679 by 440): the employee, the loan's terms and two pages,
// the repayments with the benefit and tax of each (footers on the sum, the
// days, the benefit and the tax) and the payments; "Сохранить" writes the
// month's lines first, "&Печать" the card's document. The repayment dialog
// and the payment dialog. The logic is the models' (CardModel.h,
// CardRows.h, Repayment.h); the windows move texts in and out.
#include <array>
#include <memory>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/Fenwo08a/CardRows.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"

namespace fenwo {

class TFormMCNDFL : public TQzFormMain {
 public:
  TFormMCNDFL(plat::ui::Component* owner, TRepaymentModel& model);
  ~TFormMCNDFL() override;

  TRepaymentModel& Model;
  plat::ui::Panel *PanelOld, *PanelNew, *PanelCalc, *PanelDown;
  plat::ui::Edit *EditOld, *EditSOld, *EditDat, *EditOt, *EditRF, *EditDn, *EditOs, *EditMV, *EditNL, *EditSt;
  plat::ui::ComboBox* ComboBoxTip;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void FromModel();
  void FormActivate();
  void BitBtnOKClick();

 private:
  // A typed text into the model through `set`, then everything shown again.
  void Typed(void (TRepaymentModel::*set)(const std::string&), plat::ui::Edit* edit);
  void PlainToModel();
  bool showing_ = false;
};

class TFormMCDop : public TQzFormMain {
 public:
  TFormMCDop(plat::ui::Component* owner, TPaymentModel& model);
  ~TFormMCDop() override;

  TPaymentModel& Model;
  plat::ui::Edit *EditD, *EditN, *EditS;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void FromModel();
  void ToModel();
};

class TFormMainCard : public TQzFormMain, public TLoanCardHolder, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  TFormMainCard(plat::ui::Component* owner, const TLoanContext& context);
  ~TFormMainCard() override;

  TLoanCard Model;
  TLoanCard& LoanCard() override { return Model; }

  plat::ui::Panel *PanelTop, *PanelDown, *PanelNDFL, *PanelDop;
  plat::ui::Label *Label4, *LabelCod;
  plat::ui::Button* ButtonFIO;
  plat::ui::Edit *EditNom, *EditName, *EditOtd, *EditDPZ, *EditSZ, *EditPz, *EditSV, *EditSp;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetNDFL, *TabSheetDop;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel, *BitBtnRtf;
  std::unique_ptr<TQzMaster> ListNDFL, ListDop;

  void FromModel();
  void ToModel();

  void FormActivate();
  void BitBtnOKClick();
  void ButtonFIOClick();
  void EditSpChange();
  void BitBtnRtfClick();
  void RepaymentAdd();
  void RepaymentEdit();
  void RepaymentDelete();
  void PaymentAdd();
  void PaymentEdit();
  void PaymentDelete();

 private:
  void RepaymentsShow(int select);
  void PaymentsShow(int select);
  std::array<plat::ui::Bitmap, 5> pictures_;
  plat::ui::Image *image09_ = nullptr, *image90_ = nullptr, *imageNormal_ = nullptr, *imageEdit_ = nullptr,
                  *imageBusy_ = nullptr;
  bool showing_ = false;
};

}  // namespace fenwo
