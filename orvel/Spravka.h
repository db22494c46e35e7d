#pragma once
// The alimony certificate's dialog ("Справка"): made once, its person, codes
// and months kept between uses; the period reset on every activation. The
// card module picks the person and the code book the codes, each bound only
// for its choice. The rules live in SpravkaModel.
#include <functional>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/Menu.h"
#include "platform/ui/lists.h"

class TFormSpravka : public plat::ui::Form {
 public:
  TFormSpravka(TDatabaseIni& settings, std::function<TModuleHostValues()> host, plat::ui::Component* owner = nullptr);

  plat::ui::Button* ButtonTn;
  plat::ui::Edit* EditFio;
  plat::ui::Label* LabelTn;  // the chosen card key, not shown
  plat::ui::Label* Label1;
  plat::ui::Edit* EditStart;
  plat::ui::Edit* EditFinish;
  plat::ui::DatePicker* DateTimePicker1;
  plat::ui::DatePicker* DateTimePicker2;
  plat::ui::Label* Label2;
  plat::ui::Edit* EditNU;
  plat::ui::Button* Button2;
  plat::ui::Button* Button1;
  plat::ui::Label* Label3;
  plat::ui::Label* Label4;
  plat::ui::Label* Label5;
  plat::ui::ListBox* ListBoxY;
  plat::ui::ListBox* ListBoxM;
  plat::ui::ListBox* ListBoxSym;
  plat::ui::GroupBox* GroupBoxKor;
  plat::ui::ListBox* ListBoxKor;
  plat::ui::Label* LabelProp;
  plat::ui::BitBtn* BitBtnRtf;
  plat::ui::BitBtn* BitBtnCancel;

  void FormActivate();
  void ButtonTnClick();
  void Button2Click();
  void Button1Click();
  void MonthLinesShow();
  void BitBtnRtfClick();

 private:
  void RowSelect(plat::ui::ListBox* from);
  TDatabaseIni& settings_;
  std::function<TModuleHostValues()> host_;
};
