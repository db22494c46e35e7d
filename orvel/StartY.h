#pragma once
// The year the new data base starts with, asked at the first run. The edit
// takes an integer; leaving it makes the text four digits; "Далее" accepts
// the years 2011 to 2019 and tells the interval otherwise.
#include <string>
#include <string_view>

#include "library/dialogs/QzForm.h"

// The text on leaving the edit: the number of its leading digits, padded on
// the right with "0" to 4 characters or cut to 4 ("201" becomes "2010").
std::string StartYearLeft(std::string_view text);
// A year the data base may start with.
bool StartYearValid(std::string_view year);

class TFormStartY : public TQzFormMain {
 public:
  explicit TFormStartY(plat::ui::Component* owner = nullptr);

  plat::ui::Label* Label1;
  plat::ui::Edit* EditYear;
  plat::ui::BitBtn* BitBtnOK;      // "Далее", default
  plat::ui::BitBtn* BitBtnCancel;  // "Отмена", cancel

  void EditYearExit(plat::ui::Object* sender);
  void BitBtnOKClick(plat::ui::Object* sender);
};
