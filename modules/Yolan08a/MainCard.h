#pragma once
// The budget card (660 by 440): the budget's name, debit and credit, its key
// shown, and two pages, each a master list with "Добавить", "Исправить",
// "Удалить": the accrual and deduction codes of the budget, and the general
// deductions split among the budgets with this budget's own deduction and
// the accruals left out. A row is entered in its dialog, whose codes come
// from the code book. The rows, their duplicates and the record in and out
// are its model's (CardModel.h).
#include <array>
#include <memory>
#include <string>

#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/Yolan08a/CardModel.h"
#include "modules/Yolan08a/Main.h"
#include "modules/common/RowLists.h"
#include "modules/common/mainwindow/MainRob.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"

namespace yolan {

class TFormMainCard : public TQzFormMain, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  TFormMainCard(plat::ui::Component* owner, TCodeChoice choose);
  ~TFormMainCard() override;

  TBudgetCardModel Model;

  plat::ui::Panel *PanelTop, *PanelDown, *PanelNDFL, *PanelDop;
  plat::ui::Label *LabelRed, *Label1, *Label2, *LabelCod;
  plat::ui::Edit *EditName, *EditDYolan, *EditKYolan;
  plat::ui::PageControl* PageControl1;
  plat::ui::TabSheet *TabSheetNDFL, *TabSheetDop;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  plat::ui::Image *Image09, *Image90, *ImageCardNormal;  // the lists' pictures
  std::unique_ptr<TQzMaster> ListNDFL, ListDop;

  // The model into the controls (both lists refilled, first rows selected),
  // and the edits back.
  void FromModel();
  void ToModel();

  void FormActivate();
  void AccrualAdd();
  void AccrualEdit();
  void AccrualDelete();
  void DeductionAdd();
  void DeductionEdit();
  void DeductionDelete();

 private:
  void AccrualRun(int index);
  void DeductionRun(int index);
  // The rows of the model into a list, sorted, the row `select` (by its
  // number) made current, or the first one for -1.
  void AccrualsShow(int select);
  void DeductionsShow(int select);
  TCodeChoice choose_;
  std::array<plat::ui::Bitmap, 5> pictures_;
  plat::ui::Image *imageEdit_ = nullptr, *imageBusy_ = nullptr;
};

// The two row dialogs: a code chosen in the code book starting on the one
// remembered.
template <class M, class R>
class TCodeRowDialog : public TRowDialog<M, R> {
 public:
  TCodeRowDialog(plat::ui::Component* owner, TCodeChoice choose, std::string_view name, plat::ui::Rect bounds,
                 plat::ui::Control::SizeConstraints limits)
      : TRowDialog<M, R>(owner, name, bounds, limits), choose_(std::move(choose)) {}

 protected:
  // take(code, name) when a code was chosen, starting on `start`.
  template <class Take>
  void Choose(std::string start, Take take) {
    this->ToModel();
    std::string name;
    if (choose_ && choose_(start, name)) take(start, name);
    this->FromModel();
  }

 private:
  TCodeChoice choose_;
};

// The dialog of an accrual row (541 by 187).
class TFormMCNDFL : public TCodeRowDialog<TAccrualDialog, TAccrualRow> {
 public:
  TFormMCNDFL(plat::ui::Component* owner, TCodeChoice choose);

  plat::ui::Button* Button1;
  plat::ui::Label *Label1, *Label2;
  plat::ui::Edit *EditKod, *EditNaz;

  void Button1Click();

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;
};

// The dialog of a deduction row (500 by 188).
class TFormMCDop : public TCodeRowDialog<TDeductionDialog, TDeductionRow> {
 public:
  TFormMCDop(plat::ui::Component* owner, TCodeChoice choose);

  plat::ui::Button *ButtonN, *Button1;
  plat::ui::Label* LabelIskluch;
  plat::ui::Edit *EditKod, *EditNaz, *EditKd, *EditNz, *EditIskluch;

  void ButtonNClick();
  void Button1Click();

 protected:
  std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() override;
};

}  // namespace yolan
