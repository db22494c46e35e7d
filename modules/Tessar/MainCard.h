#pragma once
// The code card: a thin form over TCardModel. Its handlers pass what the user
// did to the model and show the model again; OK closes only when the model's
// rules pass. The income and discount codes are picked from the books of the
// reference module QzBs10a (the clone's binding), the fund codes from the
// code lists of Tarlo08a, bound for the one pick.
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "modules/Tessar/CardModel.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

class TQzBase;

namespace tessar {

struct TTessarItem;

class TFormCodeCard : public TQzFormMain {
 public:
  TFormCodeCard(plat::ui::Component* owner, TTessarItem& clone);
  ~TFormCodeCard() override;

  TTessarItem& Clone;
  TCardModel Model;

  plat::ui::Panel *PanelMain, *Panel1, *Panel2, *PanelType, *PanelNDFL, *Panel3, *PanelDown;
  plat::ui::Edit *EditTessar, *EditName, *EditPro, *EditRed, *EditSum, *EditNDFL, *EditZpl, *EditBuh;
  plat::ui::Edit* EditFund[kFundCount];
  plat::ui::Button* Button3 = nullptr;  // the unified-tax picker, with EditESN and BitBtnEsnKClear
  plat::ui::Edit* EditESN = nullptr;
  plat::ui::BitBtn* BitBtnEsnKClear = nullptr;
  plat::ui::Button *Button1, *Button2, *ButtonFund[kFundCount];
  plat::ui::BitBtn *BitBtnTarloClear, *BitBtnDedcClear, *BitBtnFund[kFundCount];
  plat::ui::CheckBox *CheckBoxHide, *CheckBoxPro, *CheckBoxRed, *CheckBoxDividend;
  plat::ui::ComboBox *ComboBoxType, *ComboBoxNDFL, *ComboBoxZpl, *ComboBoxBuh;
  plat::ui::Label *LabelType, *Label1, *LabelSum;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The record into the card (CardLoad) and back (CardStore).
  void Load(TQzBase& record);
  void Store(TQzBase& record);
  // The model into the controls.
  void Sync();
  void BitBtnOKClick();
  void Button1Click();
  void Button2Click();
  void ButtonFundClick(TFund fund);
  void Button3Click();
  // 1 January of the working year: "YYYY0101".
  std::string Period() const;

 private:
  plat::ui::Panel* NewPanel(std::string_view name, int height);
  plat::ui::Edit* NewEdit(plat::ui::Panel* p, std::string_view name, int left, int top, int width, bool readOnly);
  bool syncing_ = false;
  // The fund and accounts panels: there when the card writes their fields.
  bool funds_ = true, accounts_ = true;
};

}  // namespace tessar
