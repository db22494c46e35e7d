#pragma once
// The calculation card of a sheet without its widgets: the sheet and its
// benefit calculation, the layout the reason gives, the year captions, the
// choice of the person (the clone's employee card binding), of a code (the
// code book bound for that one pick), of a calculation type (the clone's
// binding), the pickers' hand-over, the two reference windows' inputs and
// the check before saving. The card form shows it and sends it the user's
// commands; tests drive it alone. The control a command leaves the focus on
// is named in Benefit.Focus.
#include <string>

#include "modules/Brenik11a/Benefit.h"
#include "modules/Brenik11a/Sheet.h"

class TQzModule;

namespace brenik {

struct TBrenikItem;

// The texts of the five reasons, by index.
inline constexpr std::string_view kReasons[] = {
    "Обшее заболевание (3 дня за счет предприятия)"_cp,
    "По уходу за членом семьи"_cp,
    "Общее заболевание (для лиц добровольно вступивших в правоотношения с ФСС))"_cp,
    "По беремености и родам"_cp,
    "Ежемесячное пособие по уходу за ребенком"_cp,
};

// What the reason shows.
struct TReasonLayout {
  bool DaysPanel = false;        // Panel3
  bool EmployerRow = true;       // Button31, EditNch_Or, EditC_Or, EditD_Or, EditSym_Or, Label25
  std::string Label25, Label29;  // who pays each row: "Организ" or "ФСС", "ФСС" or "ФСС - 50%"
  bool PercentEnabled = true;    // EditPr
  bool ChildCare = false;        // GroupBoxDo1_5
  std::string LabelNazVpl;
};
TReasonLayout ReasonLayoutOf(int reason);

// The code buttons and their boxes.
enum class TCodeButton { Button31, Button32, Button1, Button3, ButtonU1, ButtonU2, ButtonU3 };

class TSheetCard {
 public:
  // `module` hands the code book its icon (none: not handed on).
  TSheetCard(TBrenikItem& clone, const TQzModule* module);
  TSheetCard(const TSheetCard&) = delete;
  TSheetCard& operator=(const TSheetCard&) = delete;

  TBrenikItem& Clone;
  const TQzModule* Module;
  TSheetModel Sheet;
  TBenefitModel Benefit;
  TReasonLayout Layout = ReasonLayoutOf(0);

  // The period and the allowance as their written states lock them.
  bool PeriodEnabled() const { return !Sheet.PeriodWritten; }        // EditSt, EditFn, ComboBox1
  bool AllowanceEnabled() const { return !Sheet.AllowanceWritten; }  // EditPocob, EditDRR

  // Activation: the focus on ButtonFIO, then the reason's layout.
  void Activate();
  // A reason chosen in the list: its index, then its layout.
  void ReasonChosen(int reason);
  // The layout of the current reason applied: a hidden first row emptied,
  // reason 4 fixing the percentage at 40.
  void ReasonLayoutApply();

  // ButtonFIO: the person chosen in the employee card module, starting on
  // the sheet's; its number, name and department filled.
  void PersonChoose();
  // A code button: the code book's choice started on the box's text ("82"
  // put into an empty tax box first); the chosen code and its name into the
  // boxes. True when a code was chosen.
  bool CodeChoose(TCodeButton button);
  // ButtonF1..ButtonF3 (1..3): a calculation type from the clone's binding
  // into EditKodF1..EditKodF3.
  bool CalculationTypeChoose(int row);

  // The duration reference of the reason: its text number, or false (told,
  // the focus on the reason list) without a reason.
  bool DurationReference(int& number);

  // BitBtnOK: every check in its order, each failing one told and moving the
  // focus; true when none failed.
  bool SaveCheck();

  // ButtonBestor, BitBtnSave: the writes of the sheet, with their captions
  // and locks.
  void BestorCommand();
  void CardCommand();

  // The code and name box of a code button.
  std::string& CodeBox(TCodeButton button);
  std::string& NameBox(TCodeButton button);
};

}  // namespace brenik
