#pragma once
// The parameters dialog ("Параметры"): the machine settings' viewer program
// and the database settings on four tabs. What its controls show and store
// (the field map, the three switches, the empty-viewer check, the picks of a
// formula and a card parameter, the save order) is TInitJobModel's, which
// the tests drive without the window; TFormInitJob makes its controls from
// the map and moves texts between them and the model.
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"
#include "library/dialogs/QzViewer.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/settings/IniMUse.h"
#include "orvel/Menu.h"
#include "platform/ui/lists.h"

// A control of the map: the tab it lies on, where, its caption (a label
// above it; none when empty) and the settings field it shows. Labels show
// their field as their own caption.
struct TInitField {
  int Tab;
  std::string_view Control;
  std::string_view Caption;
  std::string_view Field;
  int Left, Top, Width;
  bool Machine = false;   // a field of the machine settings
  bool ReadOnly = false;  // filled only by a pick
  bool IsLabel = false;
};
std::span<const TInitField> InitFields();

// The three switches of writing by department: their group, the two radio
// buttons with their explanations, and the field.
struct TInitSwitch {
  std::string_view Group, Off, On, OffNote, OnNote, Field;
};
std::span<const TInitSwitch> InitSwitches();

class TInitJobModel {
 public:
  std::map<std::string, std::string, std::less<>> Texts;  // by control name
  // Which radio button of each switch is checked.
  struct TChecks {
    bool Off = false, On = false;
  };
  std::array<TChecks, 3> Switches{};

  // The records' values into the controls (trimmed); a switch of 0 checks
  // "Отключить", 1 "Включить", any other value neither.
  void Load(const TMachineIni& machine, const TDatabaseIni& database);
  // The controls into the records (trimmed); a switch is 1 exactly when its
  // "Включить" is checked.
  void Store(TMachineIni& machine, TDatabaseIni& database) const;
  // "Сохранить": the viewer trimmed in place; false, after the message, when
  // it is then empty.
  bool OkCheck();
  // "Код л/счета".
  void AccountCode();
  // "Формула": a calculation type chosen in Nolve08a, with its name.
  void FormulaPick(const TModuleHostValues& host);
  // "Код  ": a card parameter chosen in Wislo08a, with its code and name.
  void ParamPick(const TModuleHostValues& host);
};

// Loads, shows and stores: the machine record is saved first and the
// database record only when that succeeded.
class TFormInitJob : public TQzFormMain {
 public:
  TFormInitJob(TMachineIni& machine, TDatabaseIni& database, TModuleHostValues host,
               plat::ui::Component* owner = nullptr);

  TInitJobModel Model;
  plat::ui::PageControl* PageControl1;
  std::array<plat::ui::TabSheet*, 4> Tabs{};
  plat::ui::Panel* PanelBottom;
  plat::ui::BitBtn* BitBtnOK;      // "Сохранить", default
  plat::ui::BitBtn* BitBtnCancel;  // "Отменить", cancel
  plat::ui::Button* ButtonPrint;   // "Обзор..."
  plat::ui::Button* Button1;       // "Код л/счета"
  plat::ui::Button* Button3;       // "Формула"
  plat::ui::Button* Button4;       // "Код  "
  std::array<plat::ui::RadioButton*, 3> SwitchOff{}, SwitchOn{};

  // True when both records were saved.
  bool Execute();
  void FormCreate();
  void BitBtnOKClick(plat::ui::Object* sender);
  void ButtonPrintClick(plat::ui::Object* sender);

 private:
  void ModelRead();
  void ModelShow();
  plat::ui::Control* ControlOf(std::string_view name) const;
  TMachineIni& machine_;
  TDatabaseIni& database_;
  TModuleHostValues host_;
};
