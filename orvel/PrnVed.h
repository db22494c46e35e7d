#pragma once
// The documents dialog ("Печать документов"): made once, opened by three
// menu commands, each for its family of statements. While it is shown it
// holds the budgets, cards, code book and departments modules bound; the
// choices live in TPrnVedChoices, the statements in PrnVedDocs. "&Печать"
// writes "UlmarNU.rtf" into the print folder (the next print replaces it)
// and opens it with the desktop's opener.
#include <functional>
#include <span>
#include <string>

#include "library/dialogs/QzForm.h"
#include "orvel/Menu.h"
#include "orvel/PrnVedModel.h"

class TFormPrnVed : public plat::ui::Form {
 public:
  TFormPrnVed(std::function<TModuleHostValues()> host, plat::ui::Component* owner = nullptr);

  plat::ui::Label* LabelRas;  // the working month, set by the menu command
  plat::ui::Label* LabelR1;
  plat::ui::RadioButton* RadioButtonRasAll;
  plat::ui::Button* ButtonOtd;
  plat::ui::Edit* EditOtd;
  plat::ui::Panel* Panel1;
  plat::ui::Label* Label1;
  plat::ui::CheckBox* CheckBoxTab;
  plat::ui::CheckBox* CheckBoxForm;
  plat::ui::CheckBox* CheckBoxKppOktmo;
  plat::ui::Button* ButtonYolan;
  plat::ui::Edit* EditYolan;
  plat::ui::BitBtn* BitBtnTarloClear;
  plat::ui::Panel* PanelDown;
  plat::ui::BitBtn* BitBtnRtf;
  plat::ui::BitBtn* BitBtnCancel;

  TPrnVedChoices Model;
  std::string OrgName, PeriodText, OrgInn, OrgKpp, WageAccount;

  // A menu command's set-up: the kind, its look, the month and the
  // organisation; the settings' ИНН, КПП and СЧ_ЗП for the statement.
  void Prepare(TDocKind kind, const std::string& monthText, const std::string& orgName);
  // Binds the four modules, shows the dialog modally when all are raised,
  // releases them after. False when a module was missing or not raised.
  bool Run();

  void ButtonOtdClick();
  void ButtonYolanClick();
  void BitBtnRtfClick();

 private:
  void ModelShow();
  std::function<TModuleHostValues()> host_;
  TModuleHostValues running_;
  std::span<TLordDll* const> dll_;  // budgets, cards, code book, departments while Run is under way
  bool showing_ = false;
};
