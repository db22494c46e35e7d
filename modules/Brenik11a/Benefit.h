#pragma once
// The benefit calculation of a sheet, without widgets, over the sheet's
// model: the card wires each control's change to Set or Changed and its
// buttons to the commands; the model runs the handler chain of the card's
// controls (a text set to its own value fires nothing). The values the
// record does not keep (the total, the average, the minimum-wage amounts,
// the totals, the captions and the panels) live here.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "modules/Brenik/Benefit.h"
#include "modules/Brenik/Pickers.h"
#include "modules/Brenik/RefForms.h"  // SprDayNumber of the five reasons
#include "modules/Brenik11a/Sheet.h"

namespace brenik {

class TBenefitModel {
 public:
  // `data` and `system` end with their separator.
  TBenefitModel(TSheetModel& sheet, std::string data, std::string system);
  TBenefitModel(const TBenefitModel&) = delete;
  TBenefitModel& operator=(const TBenefitModel&) = delete;
  ~TBenefitModel();

  TSheetModel& Sheet;
  std::string PathData, PathSystem;

  // Controls of the card that the record does not keep.
  std::string Label20, EditSped, EditMROT, EditMpot_It, EditItN, EditItU, EditItR;  // Label20: the earnings total
  std::string ButtonK1 = "???", ButtonK2 = "???";  // the two years; also ButtonK3/ButtonV1, ButtonK4/ButtonV2
  // The child-care captions, as designed until a start date rebuilds them.
  std::string RadioButton3Caption = std::string("Перв&ый ребенок  (мин. "_cp);
  std::string RadioButton4Caption = std::string("Втор&ой ребенок (мин. "_cp);
  std::string Label21 = std::string("Максимальная сумма  "_cp);
  bool Panel2 = false;  // the minimum-wage question shown
  // The texts of the last load.
  TChildCareAmounts Amounts;
  std::string MROT;
  // The control given the focus last (a check that failed, EditItN).
  std::string Focus;

  // The panels the reason shows.
  bool DaysPanelShown() const { return Sheet.ComboBox1 == 3 || Sheet.ComboBox1 == 4; }
  bool ChildCareShown() const { return Sheet.ComboBox1 == 4; }
  bool EmployerRowShown() const { return Sheet.ComboBox1 == 0 || Sheet.ComboBox1 == 1; }

  // A control's text set as the user or a command sets it: its change
  // handler runs only when the text is new.
  void Set(std::string& control, std::string text);
  void SetReason(int reason);
  // A click on a child button.
  void SetChild(bool first);
  // The handler of a control whose text changed (the sheet's load tells
  // its field codes here).
  void Changed(const std::string& control);
  void FieldLoaded(std::string_view code);

  // Entering the divisor box.
  void DivisorEnter() { Sheet.DivisorEntered = true; }

  void LoadData();  // ButtonCalc
  void Recalculate();
  void RowSums();         // ButtonITG
  void AllowanceTotal();  // Button2 of the child-care group

  // The pickers of a year button (1: ButtonK1/ButtonV1, 2: ButtonK2/ButtonV2)
  // given the sheet's person and year; what an accepted one hands back.
  void EarningsPickerOpen(TBrenikKartModel& picker, int button) const;
  void EarningsTaken(int button, std::string text);
  void DaysPickerOpen(TBrenikGendoModel& picker, int button) const;
  void DaysTaken(int button, std::string text);

 private:
  void Empty(std::initializer_list<std::string*> controls);
  std::string* ControlOf(std::string_view code);
  bool Check(std::string_view message, std::string_view button, const char* control);

  // The texts the controls show, to tell a new text from their own.
  std::map<const std::string*, std::string> shown_;
  int shownReason_ = 0;
};

}  // namespace brenik
