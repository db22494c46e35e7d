#pragma once
// The salary certificate's dialog ("Справка о зарплате"): made once, kept
// between uses. The person comes from the card module (newer data) or the
// older people file; the twelve month rows, the average and the document
// are WagModel's; a month button shows the row's month: the pay slip of the
// totals module (its accepted sum into the row) or the older accruals file.
#include <array>
#include <functional>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/Menu.h"
#include "orvel/WagModel.h"

class TFormWag : public TQzFormMain {
 public:
  TFormWag(TDatabaseIni& settings, std::function<TModuleHostValues()> host, plat::ui::Component* owner = nullptr);

  plat::ui::Button* ButtonTn;
  plat::ui::Edit* EditFio;
  plat::ui::Label* LabelTn;
  plat::ui::Label* LabelSex;
  plat::ui::Label* Label1;
  plat::ui::Label* Label2;
  plat::ui::Label* Label3;
  plat::ui::Edit* EditKol;
  plat::ui::Edit* EditYear;
  plat::ui::Edit* EditMs;
  plat::ui::RadioButton* RadioButtonOld;
  plat::ui::RadioButton* RadioButtonNew;
  plat::ui::Button* ButtonAdd;
  plat::ui::Label* Label16;
  plat::ui::Edit* EditSr;
  std::array<plat::ui::Edit*, 12> Amount;         // Edit5 .. Edit16
  std::array<plat::ui::Button*, 12> MonthButton;  // Button2 .. Button13
  std::array<plat::ui::Label*, 12> PathLabel;     // Label4 .. Label15
  plat::ui::BitBtn* BButtonRTF;
  plat::ui::BitBtn* BitBtnCancel;

  void ButtonTnClick();
  void ButtonAddClick();
  void MonthClick(int row);
  void BButtonRTFClick();

  // The pay slip of the person's month with the real card and totals modules
  // set to that month; an accepted sum goes to amount. True once both were raised.
  bool Look_sovalNew(int year, int month, std::string& amount, const std::string& tn);

  TWagModel Model;

 private:
  void ModelRead();
  void RowsShow();
  void AmountChange(int row);
  TDatabaseIni& settings_;
  std::function<TModuleHostValues()> host_;
  bool showing_ = false;  // rows being written from the model
};
