#pragma once
// The six row dialogs of the card editor, thin over their models
// (RowModels.h): each made for one showing with the clone's modules, filled
// by ValuesSet, shown by Run, read by ValuesGet; "Сохранить" closes only
// after the model's check, "Отменить" and Esc close with Cancel.
#include <memory>
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/Karsen/CardEditor.h"
#include "modules/Karsen/RowModels.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace karsen {

// What every row dialog has: the bottom panel with its two buttons, and
// helpers laying out its lines from the top.
class TRowForm : public TQzFormMain, public TRowDialog {
 public:
  explicit TRowForm(std::string_view name);
  bool Run() override;

  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The controls from the model, and back.
  virtual void Show() = 0;
  virtual void Take() = 0;
  // The model's check after Take; the form focuses what it names.
  virtual bool Check() = 0;
  void BitBtnOKClick();

 protected:
  plat::ui::Edit* EditAt(std::string_view name, int left, int top, int width, std::string_view hint = {},
                         bool readOnly = false);
  plat::ui::Button* ButtonAt(std::string_view name, std::string_view caption, int left, int top, int width,
                             std::string_view hint = {});
  plat::ui::Label* LabelAt(std::string_view name, std::string_view caption, int left, int top, int width);
  plat::ui::BitBtn* ClearAt(std::string_view name, int left, int top, std::string_view hint);
  plat::ui::ComboBox* YesNoAt(std::string_view name, int left, int top, bool typed);
  static void Focus(plat::ui::WinControl* c);
  plat::ui::WinControl* first_ = nullptr;  // focused on activation
};

// TFormMCNac, TFormMCUd and TFormMCDK: one form class over the three kinds.
class TFormMCPermanent : public TRowForm {
 public:
  TFormMCPermanent(TPermanentRow::TKind kind, const TRowSisters& sisters, const std::string& cardKey);
  TPermanentRow Model;

  plat::ui::Button *ButtonN, *ButtonTip = nullptr, *ButtonOt = nullptr, *ButtonIt = nullptr, *ButtonkNBF = nullptr;
  plat::ui::Edit *EditN, *EditNaz, *EditTip = nullptr, *EditTik = nullptr, *EditOt = nullptr, *EditOtK = nullptr,
                                   *EditIt = nullptr, *EditkNBF = nullptr, *EditDtS = nullptr, *EditDtF = nullptr,
                                   *EditDb = nullptr, *EditKr = nullptr;
  plat::ui::Label *LabelDtSinfo = nullptr, *LabelDtFinfo = nullptr;
  plat::ui::ComboBox* ComboBoxR = nullptr;
  plat::ui::BitBtn *BitBtn1 = nullptr, *BitBtnNBF = nullptr, *BitBtnCalc = nullptr;

  void ValuesSet(const std::vector<std::string>& values) override;
  std::vector<std::string> ValuesGet() override;
  void Show() override;
  void Take() override;
  bool Check() override;

 private:
  void Picked(bool (TPermanentRow::*pick)());
};

class TFormMCNDFL : public TRowForm {
 public:
  explicit TFormMCNDFL(const TRowSisters& sisters);
  TTaxDeductionRow Model;
  plat::ui::Edit *EditNaz, *EditKod, *EditSym;
  plat::ui::Button* Button1;
  plat::ui::ComboBox* ComboBoxYesNo = nullptr;  // the newer build's

  void ValuesSet(const std::vector<std::string>& values) override;
  std::vector<std::string> ValuesGet() override;
  void Show() override;
  void Take() override;
  bool Check() override;
};

class TFormMCDop : public TRowForm {
 public:
  explicit TFormMCDop(const TRowSisters& sisters);
  TParameterRow Model;
  plat::ui::Edit *EditNaz, *EditKod, *EditSym, *EditA = nullptr, *EditB = nullptr;
  plat::ui::Label *LabelZ, *LabelA = nullptr, *LabelB = nullptr;
  plat::ui::Button* ButtonN;

  void ValuesSet(const std::vector<std::string>& values) override;
  std::vector<std::string> ValuesGet() override;
  void Show() override;
  void Take() override;
  bool Check() override;
  // The bank values shown or hidden by the type, the height with them.
  void BankShow();
};

class TFormMCDr : public TRowForm {
 public:
  explicit TFormMCDr(const TRowSisters& sisters);
  TIncomeRow Model;
  plat::ui::RadioGroup* RadioGroup1;
  plat::ui::Panel *Panel0, *Panel1, *Panel2;
  plat::ui::Button *ButtonN, *Button1, *ButtonVch;
  plat::ui::Edit *EditKD, *EditSD, *EditKS, *EditSS, *EditPc, *EditKV, *EditSV, *EditPr, *Edit2Tax, *EditNDFL;
  plat::ui::Memo* MemoRem;

  void ValuesSet(const std::vector<std::string>& values) override;
  std::vector<std::string> ValuesGet() override;
  void Show() override;
  void Take() override;
  bool Check() override { return true; }
  void RadioGroup1Click();
};

// The dialog of a group for the clone's modules; the accrual and deduction
// dialogs take the card key for the test calculation.
std::unique_ptr<TRowDialog> RowDialogOf(TGroupIndex group, const TRowSisters& sisters, const std::string& cardKey);

}  // namespace karsen
