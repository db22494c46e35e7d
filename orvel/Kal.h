#pragma once
// The calendar dialog ("Календарь "): shows the working month and sets
// another one. Viewing ("Установить" and "Отмена") and editing ("Сохранить",
// "Отмена" and the period edit) are TKalModel's, which the tests drive
// without the window; TFormKal only shows the model. The month change
// itself is MonthChange's.
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/common/settings/IniDUse.h"
#include "orvel/HeadVar.h"

class TKalModel {
 public:
  TKalModel(THeadVar& hv, TDatabaseIni& settings) : hv_(hv), settings_(settings) {}

  enum class TFocus { None, Set, Edit };

  bool SetEnabled = true;    // "Установить"
  bool SaveEnabled = false;  // "Сохранить"
  bool EditEnabled = false;  // EditDate
  std::string EditText;      // MM.YYYY
  TFocus Focus = TFocus::None;
  plat::ui::Date Calendar;
  std::string LabelDt;  // "<month name> <year>"
  bool Done = false;    // a month was switched or created: the dialog closes

  // Before the dialog shows (settings loaded): the calendar on today, the
  // working period in the edit, "Установить" focused, viewing.
  void Open(plat::ui::Date today);
  // At every activation: the month name and year of the working period.
  void Activate();
  // "Установить": editing.
  void SetClick();
  // "Отмена": ends the editing; true when it was viewing, so the dialog closes.
  bool CancelClick();
  // "Сохранить" with the edit's text.
  void SaveClick(const std::string& text);

 private:
  std::string Current() const;
  THeadVar& hv_;
  TDatabaseIni& settings_;
};

class TFormKal : public plat::ui::Form {
 public:
  TFormKal(THeadVar& hv, TDatabaseIni& settings, plat::ui::Component* owner = nullptr);

  TKalModel Model;
  plat::ui::Panel* Panel1;  // holds the controls; the form's client area fits it
  plat::ui::Label* LabelDt;
  plat::ui::Label* LabelKal;
  plat::ui::MonthCalendar* MonthCalendar1;
  plat::ui::Edit* EditDate;
  plat::ui::Button* ButtonSet;
  plat::ui::Button* ButtonMem;
  plat::ui::Button* ButtonCan;

  // Prepares the model and shows the dialog modally.
  int Execute();

 private:
  // The model's state on the controls.
  void ModelShow();
};
