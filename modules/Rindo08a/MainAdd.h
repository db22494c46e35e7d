#pragma once
// The fill dialog of "Списком...": everybody ("Добавить всех", the default)
// or the persons of one department ("Добавить отдел", chosen with "..." in
// the department module), and the values every one of them gets: days and
// hours worked, a line per parameter and the month's calendar.
#include "library/dialogs/QzForm.h"
#include "modules/Rindo08a/Fill.h"
#include "modules/Rindo08a/MainCard.h"
#include "platform/ui/controls.h"

namespace rindo {

class TFormMainAdd : public TQzFormMain {
 public:
  // departments: the department module's choice (not owned).
  TFormMainAdd(plat::ui::Component* owner, const TParameters& parameters, int year, int month,
               TDepartments* departments);
  ~TFormMainAdd() override;

  TFillChoice Choice;
  TDepartments* Departments;

  plat::ui::Panel *PanelTop, *PanelMain, *PanelDown;
  plat::ui::RadioButton *RadioButtonAll, *RadioButtonOtdel;
  plat::ui::Button* ButtonOtdel;
  plat::ui::Edit* EditOtdel;
  TRowEdits Row;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  // The choice's values into the edits and back.
  void FromChoice();
  void ToChoice();

  void RadioButtonClick();
  void ButtonOtdelClick();
};

}  // namespace rindo
