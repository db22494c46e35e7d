#pragma once
// The calculation form (816 by 615, at least 760 by 615) and its record
// job; its commands are Pickers.h. The form prints the calculation note and form 0504425 (Documents.h)
// from what it shows. The form is a thin view over its model (Calc.h): a typed text goes
// to the model's setter, whose rule runs there once, and the model comes
// back onto every control. The job moves the record into the form's model
// and back, writes the calculation's lines into the totals file after
// every save (a failure told, the record stored all the same) and removes
// them before a delete (false keeps the calculation). The form gives the
// model the clone's year and month.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modules/Lumev/MainJob.h"
#include "modules/Lumev10a/Calc.h"
#include "modules/Lumev10a/HeadVar.h"
#include "modules/Lumev10a/Lines.h"
#include "modules/Lumev10a/Pickers.h"
#include "modules/common/totals/LinesJob.h"
#include "platform/ui/controls.h"

namespace lumev10 {

class TFormMainJob : public lumev::TMainJobForm<TLumevItem, TCalcModel> {
 public:
  TFormMainJob(plat::ui::Component* owner, TLumevItem& clone);

  plat::ui::Edit *EditItN, *EditKNDFL, *EditNNDFL, *EditSNDFL, *EditItU, *EditItR, *EditDtV, *EditDtNal;
  plat::ui::Button *ButtonBestor, *ButtonNDFL;
  plat::ui::Label *LabelCod, *Label13, *LabelProgress;
  plat::ui::CheckBox* CheckBoxUvol;
  plat::ui::RadioButton *RadioButton1, *RadioButton2, *RadioButtonY, *RadioButtonN;
  plat::ui::BitBtn *BitBtnNDFLCalc, *BitBtn1;
  // beside EditSt, EditFn, EditDtV and EditDtNal
  plat::ui::DatePicker *DateTimePickerSt, *DateTimePickerFn, *DateTimePickerNch, *DateTimePickerVp;
  struct TDeductionControls {
    plat::ui::Button *ButtonF, *ButtonU;
    plat::ui::Edit *EditKodF, *EditU, *EditNud, *EditUS;
    plat::ui::BitBtn* BitBtnF;
  };
  std::array<TDeductionControls, 3> Deductions{};

  // The model onto every control (no rule runs).
  void FromModel() override;

  void BitBtnOKClick() override;
  void Button1Click();
  void ButtonBestorClick();
  void Button10Click() override;
  // The two documents: the form checked, the file of the month written anew
  // in the data folder, then shown (the note with the print program, the
  // form with the desktop's opener); a file not made is told.
  void BButtonRTFClick() override;
  void BitBtn1Click();
  void RTFNote(TQzFile& file) const;
  void RTF0504425(TQzFile& file) const;

 private:
  std::string& Focused() override { return Model.Focused; }
  // A picker beside `edit`: entered, it takes the edit's date (else today);
  // changed, it writes its date into the edit as typed.
  plat::ui::DatePicker* Picker(plat::ui::WinControl* parent, std::string_view name, plat::ui::Edit* edit, int left,
                               int top);
};

// The list's card job over the clone: the model is the calculation form's.
class TMainJob : public soval::TLinesJob<TLumevItem, TCalcModel> {
 public:
  explicit TMainJob(TLumevItem& clone);
};

}  // namespace lumev10
