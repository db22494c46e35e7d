#pragma once
// The main window: the start-up in its fixed order (splash, settings
// objects, options and folders, log, the start-up wait, the instance lock,
// title and update markers, the data check or the first run, the working
// period), the labels of the organisation and the working period, the
// payroll menu (Menu.h) with its commands, the one-time conversions of the
// code book at every activation, the timer that watches for other running
// copies, and the shut-down.
//
// A dialog of the program that a later unit brings joins the menu by one
// line in OrvelFormsCreate: DialogWire("<item>", run) enables the item and
// makes run its command (inside the guard when the item must run alone).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/settings/IniMUse.h"
#include "orvel/Kal.h"
#include "orvel/Menu.h"
#include "orvel/Titul.h"
#include "platform/ui/menus.h"

// What the program was started with (texts 1251).
struct TOrvelStart {
  std::vector<std::string> Args;  // without the program's name
  std::string ProgramFolder;
  std::string CurrentFolder;
};

class TForm1 : public TQzFormMain {
 public:
  // Runs FormCreate.
  explicit TForm1(TOrvelStart start, plat::ui::Component* owner = nullptr);
  // Runs FormDestroy.
  ~TForm1() override;

  plat::ui::Label* LabelOrg;       // organisation
  plat::ui::Label* LabelBoos;      // director's post and name
  plat::ui::Label* LabelBook;      // chief accountant's post and name
  plat::ui::Label* LabelDate;      // working month and year
  plat::ui::Label* LabelYMDBlock;  // the warning about other running copies
  plat::ui::MainMenu* MainMenu1;
  plat::ui::Timer* TimerYMDBlock;  // 3000 ms
  TFormTitul* FormTitul = nullptr;
  TMachineIni* IniM = nullptr;
  TDatabaseIni* IniD = nullptr;
  TFormKal* FormKal = nullptr;  // the calendar, made once by the program body

  bool StartFailed() const { return startFailed_; }
  // The program's exit code: not 0 when it could not take its lock.
  int ExitCode() const { return lockFailed_ ? 1 : 0; }
  std::uint32_t TimerHold() const { return timerHold_; }
  // A menu item by name; nullptr when there is none.
  plat::ui::MenuItem* Item(std::string_view name) const;
  // The item's command becomes run, and the item is enabled.
  void DialogWire(std::string_view item, std::function<void(TForm1&)> run);
  // What a module command hands over now.
  TModuleHostValues HostValues() const;

  void FormCreate();
  void FormActivate(plat::ui::Object* sender);
  void FormClose(plat::ui::Object* sender, plat::ui::CloseAction& action);
  void FormDestroy();
  void TimerYMDBlockTimer(plat::ui::Object* sender);
  void ItemClick(const TMenuEntry& entry);

  // Both settings records loaded and the working period shown; false when
  // the working year folder could not be entered.
  bool WorkPeriodShow();
  // The one-time conversions of the code book; false when the code book
  // could not be raised.
  bool ConversionsRun();
  void InstanceLabelRefresh();
  void TimerStart();
  void TimerStop();

 private:
  void MenuMake();
  // The guard of commands that must run alone around run, with the
  // command's log lines; the copies recounted and the timer held again after.
  void RunAlone(const TMenuEntry& entry, const std::function<void()>& run);
  void CalendarRun();
  void OptionsRun();

  TOrvelStart start_;
  bool startFailed_ = true;
  bool lockFailed_ = false;
  std::uint32_t timerHold_ = 0;
  std::map<std::string, plat::ui::MenuItem*, std::less<>> items_;
  std::map<std::string, std::function<void(TForm1&)>, std::less<>> dialogs_;
};

// The program body's forms: the application's title "Орвел", the main
// window first (the application's main form), then the dialogs kept for the
// whole run, and the items of the program's dialogs wired to them.
TForm1* OrvelFormsCreate(TOrvelStart start);
