#pragma once
// "Параметры": the settings of the working month in a dialog, its logic in a
// model the tests drive without widgets: the values into the edits and
// back, the check before saving, and the four code buttons, each choosing a
// code in the code book Tessar10a bound for that one pick.
#include <array>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/Fenwo08a/MVIni.h"
#include "platform/ui/controls.h"

class TQzModule;
struct TQzHeadVarItem;

namespace fenwo {

class TSettingsModel {
 public:
  // module: whose icon the code book gets (none: not handed on).
  TSettingsModel(const TQzHeadVarItem& clone, const TQzModule* module, TMVIniUse& settings)
      : clone_(clone), module_(module), settings_(settings) {}

  // The edits' texts, in the order of kMVIniFields.
  std::array<std::string, kIniCount> Texts;

  // The settings loaded, each value trimmed into its edit.
  void Load();
  // Each edit trimmed into its setting, in order; the record saved.
  bool Save();
  // "Сохранить": the checks in their order on the trimmed texts; the first
  // that fails is told; 0 when all pass, else the code button (1 to 4) the
  // focus goes to.
  int ValuesCheck() const;
  // A code button (1 to 4): the code book's choice, started on the code
  // edit's text; a chosen code and its name into the button's edits, and for
  // button 3 the code's tax rate into EditNal when the book has its data.
  // True when a code was chosen. A code book that does not load is told and
  // changes nothing.
  bool CodePick(int button);

 private:
  const TQzHeadVarItem& clone_;
  const TQzModule* module_;
  TMVIniUse& settings_;
};

class TFormMVIni : public TQzFormMain {
 public:
  TFormMVIni(plat::ui::Component* owner, const TQzHeadVarItem& clone, const TQzModule* module, TMVIniUse& settings);
  ~TFormMVIni() override;

  TSettingsModel Model;

  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;
  plat::ui::Label* LabelHead;
  std::array<plat::ui::Button*, 4> Buttons{};      // Button1 .. Button4
  std::array<plat::ui::Edit*, kIniCount> Edits{};  // in the order of kMVIniFields

  // Shows the settings of the clone; true when they were saved.
  bool SettingsEdit();

  // The model's check; the focus onto the button it names. True when it passed.
  bool ValuesCheck();
  // "Сохранить": closes with OK only when the check passes.
  void BitBtnOKClick();
  // The code buttons, each for its pair of edits.
  void Button1Click() { ButtonClick(1); }
  void Button2Click() { ButtonClick(2); }
  void Button3Click() { ButtonClick(3); }
  void Button4Click() { ButtonClick(4); }
  void ButtonClick(int button);

  void FromModel();
  void ToModel();
};

}  // namespace fenwo
