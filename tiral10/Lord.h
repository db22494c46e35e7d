#pragma once
// The main window of the contributions program: the start-up in its fixed
// order (splash, settings object, command line and folders, log, title, the
// working year), the working year kept in the record "Настройки базы
// данных" of the database settings file (field Год), and the one command
// that runs the contribution build of that year (Builds.h). A failed
// start-up closes the window at its first activation and saves nothing.
#include <string>
#include <vector>

#include "library/dialogs/QzForm.h"
#include "library/records/QzIni.h"
#include "platform/codepage.h"
#include "tiral10/Titul.h"

// What the program was started with (texts 1251).
struct TTiralStart {
  std::vector<std::string> Args;  // without the program's name
  std::string ProgramFolder;
  std::string CurrentFolder;
};

// The working-year record and its one field.
inline constexpr std::string_view kYearRecord = "Настройки базы данных"_cp;
inline constexpr std::string_view kYearField = "Год"_cp;
inline constexpr std::string_view kYearCaption = "Рабочий год"_cp;

class TFormLord : public TQzFormMain {
 public:
  // Runs FormCreate.
  explicit TFormLord(TTiralStart start, plat::ui::Component* owner = nullptr);
  // Runs FormDestroy.
  ~TFormLord() override;

  plat::ui::Label* LabelYear;
  plat::ui::Edit* EditYear;
  plat::ui::BitBtn* BitBtnOpen;     // default
  plat::ui::BitBtn* BitBtnOptions;  // always disabled
  plat::ui::BitBtn* BitBtnCancel;   // cancel
  TFormTitul* FormTitul = nullptr;
  TQzIni* Ini = nullptr;  // the working year's settings

  bool StartFailed() const { return startFailed_; }
  bool IniLoaded() const { return iniLoaded_; }

  void FormCreate();
  void FormActivate(plat::ui::Object* sender);
  void FormClose(plat::ui::Object* sender, plat::ui::CloseAction& action);
  void FormDestroy();
  void EditYearKeyPress(plat::ui::Object* sender, char& key);
  void BitBtnOpenClick(plat::ui::Object* sender);
  void BitBtnCancelClick(plat::ui::Object* sender);
  void IniHeaderDescribe(TQzIni& ini, TQzBase& base);
  void IniClear(TQzIni& ini);
  void IniReadFields(TQzIni& ini, TQzBase& base);
  void IniWriteFields(TQzIni& ini, TQzBase& base);
  void ButtonsDisable();
  void ButtonsEnable();

 private:
  void IniLoad();

  TTiralStart start_;
  bool startFailed_ = true;
  bool iniLoaded_ = false;
};

// The program body's window: the application's title "Тиралия" and the
// main window, the application's main form.
TFormLord* TiralFormsCreate(TTiralStart start);
