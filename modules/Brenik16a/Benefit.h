#pragma once
// The benefit calculation of the sick-leave card's first page, without
// widgets: the texts of the card's controls, each control's shown and
// enabled state, the register page's caption, the values kept from the
// benefit-parameter and minimum-wage tables, the card key and the flag that
// the divisor was entered. One operation per handler of the card; a text set
// through Set fires the handler of its control only when it is new, and the
// handlers fire their dependants as the controls would. The card (a thin
// view) wires its controls here; the year buttons' pickers and the care
// dialog answer through hooks. Messages go to the message window.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "modules/Brenik/Benefit.h"
#include "modules/Brenik/Pickers.h"

class TDllGendo08a;
class TDllTessar16a;

namespace brenik16 {

struct TBrenikItem;

// What the care dialog is filled with: the percent, the in-patient dates
// of the sheet page, their days (0 while either is empty), the fund's days
// and the daily amount, and its caption.
struct TCareCase {
  std::string Percent, From, To;
  int InPatientDays = 0;
  std::string FundDays, Daily, Caption;
};

struct TControlState {
  bool Shown = true;
  bool Enabled = true;
};

// The card page of the certificate, which the continuation question shows.
inline constexpr std::string_view kSheetPage = "Больничный &лист"_cp;

class TBenefitModel {
 public:
  // The clone's data and System folders, working year and month, and its
  // code-book and timesheet-list bindings (either may be missing).
  struct TContext {
    std::string PathData, PathSystem;
    int Year = 0, Month = 0;
    TDllTessar16a* Tessar16a = nullptr;
    TDllGendo08a* Gendo08a = nullptr;
  };
  explicit TBenefitModel(TContext context);
  // Over an open clone.
  explicit TBenefitModel(const TBrenikItem& clone);

  TContext Context;

  // ---- Texts of the controls ----
  std::string EditFio, EditTn;
  std::string EditSt, EditFn, EditStFss, EditFnFss, EditPr, EditProd, EditWorkBl, EditHsp1, EditHsp2;
  std::string Edit1, Edit2, Edit3, Edit4, Label20;  // the earnings СУМ1..СУМ4 and their total, the cap applied
  std::string EditT1 = "730", EditDec = "2", EditK_D1, EditK_D2;  // EditT1: the divisor days
  std::string EditSped, EditMROT, EditStav = "1", EditMpot_It;
  std::string EditC_Or, EditNch_Or, EditD_Or, EditSym_Or, EditD_Fss, EditSym_Fss, EditItN, EditItR;
  std::string EditDRR, EditRasSym, EditPocob;
  std::string EditSNDFL, EditKNDFL, EditNNDFL;
  int ComboBox1 = -1;                               // the reason, -1 none
  bool RadioButton1 = false;                        // "Да": the minimum-wage daily amount taken
  bool RadioButton3 = false, RadioButton4 = false;  // first, second child
  bool RadioButton5 = false, RadioButton6 = true;   // the tax with or without allowances
  // Captions.
  std::string ButtonK1 = "???", ButtonK2 = "???", ButtonK3 = "???", ButtonK4 = "???", ButtonV1 = "???",
              ButtonV2 = "???";
  std::string RadioButton3Caption, RadioButton4Caption, Label21;
  std::string LabelNazVpl;
  std::string RegisterCaption;  // the register page
  // The page shown, the control given the focus last, EditProd painted yellow.
  std::string Page, Focus;
  bool EditProdYellow = false;
  bool Busy = false;  // the form and ButtonCalc disabled while the data load

  // ---- Kept beside the controls ----
  brenik::TChildCareAmounts Amounts;  // ПРВ, ВТР, УХД of the start date
  std::string Mrot;                   // МРОТ of the last match
  std::string Kod;                    // the person's employee card key
  bool DivisorEntered = false;        // the user has entered EditT1

  // ---- Hooks ----
  // The year buttons' pickers, opened on the sheet's year and person: true
  // when accepted.
  std::function<bool(brenik::TBrenikKartModel&)> EarningsPicker;
  std::function<bool(brenik::TBrenikGendoModel&)> DaysPicker;
  // The care dialog: true with its total when it ends with "Принять".
  std::function<bool(const TCareCase&, std::string& total)> CareDialog;

  // The state of a control (shown and enabled unless set otherwise).
  TControlState& State(const std::string& control) { return states_[control]; }
  bool Shown(const std::string& control) const;
  bool Enabled(const std::string& control) const;

  // A control's text as the user or a command sets it: its handler runs
  // only for a new text.
  void Set(std::string& control, std::string text);

  // ---- Handlers ----
  void EditStChange();
  void ComboBox1Click();   // the page for the reason; also when the card opens
  void ComboBox1Change();  // the total emptied; reason 0 asks about a continuation
  // The user picks a reason: the click, then the change.
  void ReasonPick(int reason);
  void EditProdChange();
  void ButtonCalcClick();
  void Edit1Change();
  void EditT1Enter() { DivisorEntered = true; }
  void EditT1Change();
  void EditK_D2Change();
  void EditStavChange();
  void EditSpedChange();
  void EditMpot_ItChange();
  void Button31Click();
  void ButtonK1Click() { EarningsButton(1); }
  void ButtonK2Click() { EarningsButton(2); }
  void ButtonV1Click() { DaysButton(1); }
  void ButtonV2Click() { DaysButton(2); }
  void ButtonITGClick();
  void EditSym_OrChange();
  void EditItNChange();
  void EditDRRChge();
  void Button2Click();
  // Either child button clicked.
  void RadioButton4Click(bool first);
  void ButtonClNdflClick();
  void ButtonNDFLClick();

  // ---- Earnings and days (the card's readers) ----
  // refused: a file that holds a card of nobody or an amount the suite's
  // money cannot hold (told; kNotCounted).
  std::string open_Tiral10(std::string_view person, std::string_view year, bool* refused = nullptr) const;
  std::string open_Velsor(std::string_view person, bool* refused = nullptr) const;
  std::string Choose_Sr() const;
  std::string open_TabelNew(int year) const;

  // The in-patient days of the sheet page: false for a date that is no date
  // or an end before the start (0 days while either is empty).
  bool InPatientDays(int& days) const;

 private:
  void Changed(const std::string& control);
  void Empty(std::initializer_list<std::string*> controls);
  void EmployerRowShow(bool shown);
  void Captions();
  bool Check(std::string_view message, std::string_view button, const char* control);
  void EarningsButton(int button);
  void DaysButton(int button);
  // A code chosen in the code book from `code` (its start), its name.
  bool CodeChoose(std::string& code, std::string& name);

  std::map<std::string, TControlState> states_;
};

}  // namespace brenik16
