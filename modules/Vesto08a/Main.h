#pragma once
// The month's list of statements: the card-file window in its older variant
// over Vedm<MM>.QzB, its commands named after "документ"; choosing a row
// ("Открыть документ", Enter, a double click) opens that statement's window
// and leaves the list open; "Параметры" tells where the settings are kept.
// A header's editor picks the type and, by type, the codes and the payment
// order. Deleting a header deletes its lines first and keeps the header when
// they cannot all go.
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Vesto08a/Header.h"
#include "modules/Vesto08a/IniD.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/mainwindow/MainRob.h"

namespace vesto {

struct TVestoItem;

// The header's editor; its values are Model's.
class TFormMainCard : public TQzFormMain, public mainwindow::TModelCardOf<TFormMainCard> {
 public:
  TFormMainCard(plat::ui::Component* owner, const TVestoItem& clone);

  const TVestoItem& Clone;
  THeader Model;
  plat::ui::Edit *EditN, *EditD, *EditName, *EditNch, *EditNch_Name, *EditUd, *EditUD_Name, *EditNPl, *EditDPl;
  plat::ui::ComboBox* ComboBoxT;
  plat::ui::Button *Button1, *Button2;
  plat::ui::Label *LabelNPl, *LabelDPl;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void FromModel();
  void ToModel();
  void FormActivate();
  // The controls the chosen type enables.
  void ComboBoxTChange();
  void Button1Click();  // the accrual code
  void Button2Click();  // the deduction code
  void BitBtnOKClick();

 private:
  bool activated_ = false;
};

// A header's deletion: its lines in the month's totals file (exactly those
// whose КВЕД is its key) and a payroll statement's own file go first; the
// header stays when they cannot.
class THeaderRob : public mainwindow::TMainRob {
 public:
  explicit THeaderRob(const TVestoItem& clone) : clone_(clone) {}
  bool RecordDeleting(int kind, TQzBase& record, TQzBCnt* collector) override;

 private:
  const TVestoItem& clone_;
};

class TFormMain : public mainwindow::TFormMain {
 public:
  explicit TFormMain(TVestoItem& clone);
  ~TFormMain() override;

  TVestoItem& Clone;
  TIniDUse IniD;
  plat::ui::MenuItem *MenuServ, *MenuServParam;
  plat::ui::BitBtn* BitBtnParam;
  plat::ui::ToolButton* ToolButtonParam;

  // The statement of the chosen row in its own window.
  void OpenDocument(int kind, const std::string& key);
  void ParamClick();
};

}  // namespace vesto
