/*
 * Keeps the computed fields of a benefit sheet in step with its entered ones. A text changed
 * through Set, or written by the sheet itself and reported through OnChange, reaches Changed,
 * which recomputes or empties what depends on it by further calls of Set. The chain ends because
 * Set ignores an equal text. LoadData brings in the amounts, the minimum wage and the earnings for
 * the start date, Recalculate derives the daily average from them, and RowSums then makes the two
 * benefit sums. A new average or rated minimum empties those sums, so RowSums has to be run again
 * after it.
 */
#include "modules/Brenik11a/Benefit.h"

#include <map>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Brenik/Earnings.h"
#include "modules/Brenik/SheetFields.h"

namespace brenik {

namespace {

long double N(std::string_view t) { return TextToNum(StrTrim(t)); }
std::string Num2(long double x) { return NumToText(2, x); }

// The end of child care carries a day the end month lacks into its last day.
constexpr bool kCarryEndDay = true;

}  // namespace

TBenefitModel::TBenefitModel(TSheetModel& sheet, std::string data, std::string system)
    : Sheet(sheet), PathData(std::move(data)), PathSystem(std::move(system)) {
  // The present texts are noted as already shown, so a later load that writes the same text sets
  // off no recalculation. The map is keyed by the control's address, so the sheet must stay in
  // place while the model lives.
  for (std::string_view code :
       {kDec, kStav, kStart, kDivisor, "СУМ1"_cp, "СУМ2"_cp, "СУМ3"_cp, "СУМ4"_cp, "СМ2"_cp, "СМФ"_cp, "НДФС"_cp,
        "ФсНДФС"_cp, "УДС1"_cp, "УДС2"_cp, "УДС3"_cp, "БРД1"_cp, "БРД2"_cp, "ПСДр"_cp})
    if (std::string* c = ControlOf(code)) shown_[c] = *c;
  shownReason_ = Sheet.ComboBox1;
  Sheet.OnChange = [this](std::string_view code) { FieldLoaded(code); };
}

// The handler captures this, and the sheet is only referenced here, so it must not keep the
// handler after the model is gone.
TBenefitModel::~TBenefitModel() { Sheet.OnChange = nullptr; }

std::string* TBenefitModel::ControlOf(std::string_view code) {
  TSheetModel& s = Sheet;
  if (code == kDec) return &s.EditDec;
  if (code == kStav) return &s.EditStav;
  if (code == kStart) return &s.EditSt;
  if (code == kDivisor) return &s.EditT1;
  if (code == "СУМ1"_cp) return &s.Edit1;
  if (code == "СУМ2"_cp) return &s.Edit2;
  if (code == "СУМ3"_cp) return &s.Edit3;
  if (code == "СУМ4"_cp) return &s.Edit4;
  if (code == "СМ2"_cp) return &s.EditSym_Or;
  if (code == "СМФ"_cp) return &s.EditSym_Fss;
  if (code == "НДФС"_cp) return &s.EditSNDFL;
  if (code == "ФсНДФС"_cp) return &s.EditSFssNDFL;
  if (code == "УДС1"_cp) return &s.EditSF1;
  if (code == "УДС2"_cp) return &s.EditSF2;
  if (code == "УДС3"_cp) return &s.EditSF3;
  if (code == "БРД1"_cp) return &s.EditK_D1;
  if (code == "БРД2"_cp) return &s.EditK_D2;
  if (code == "ПСДр"_cp) return &s.EditDRR;
  return nullptr;
}

// The sheet has already written the control when this is called, so the old text is known only
// from shown_. A code without a control in ControlOf is ignored.
void TBenefitModel::FieldLoaded(std::string_view code) {
  if (code == kReason) {
    if (Sheet.ComboBox1 != shownReason_) {
      shownReason_ = Sheet.ComboBox1;
      Set(EditItN, "");
    }
    return;
  }
  std::string* c = ControlOf(code);
  if (!c) return;
  auto it = shown_.find(c);
  if (it != shown_.end() && it->second == *c) return;
  Changed(*c);
}

void TBenefitModel::Set(std::string& control, std::string text) {
  if (control == text) return;
  control = std::move(text);
  Changed(control);
}

void TBenefitModel::SetReason(int reason) {
  if (Sheet.ComboBox1 == reason) return;
  Sheet.ComboBox1 = reason;
  shownReason_ = reason;
  Set(EditItN, "");
}

void TBenefitModel::SetChild(bool first) {
  Sheet.RadioButton3 = first;
  Sheet.RadioButton4 = !first;
  Set(Sheet.EditPocob, "");
}

// Order matters to the callers: emptying EditSym_Or or EditSym_Fss makes Changed write a fresh sum
// into EditItN, so EditItN stands last in their lists to end up empty and not as a zero.
void TBenefitModel::Empty(std::initializer_list<std::string*> controls) {
  for (std::string* c : controls) Set(*c, "");
}

void TBenefitModel::Changed(const std::string& control) {
  shown_[&control] = control;
  TSheetModel& s = Sheet;
  const std::string* c = &control;
  if (c == &s.Edit1 || c == &s.Edit2 || c == &s.Edit3 || c == &s.Edit4 || c == &s.EditDec) {
    Recalculate();
  } else if (c == &s.EditT1) {
    // The divisor restates the daily minimum only when it is entered by hand; EditMROT is set
    // first because Recalculate reads it.
    if (s.DivisorEntered) {
      Set(EditMROT, MinWageDaily(MROT));
      Recalculate();
    }
  } else if (c == &s.EditK_D1 || c == &s.EditK_D2) {
    if (DaysPanelShown()) {
      Set(s.EditT1, DaysToDivisor(s.EditK_D1, s.EditK_D2));
      // EditT1's own branch recalculates only with DivisorEntered, so the new divisor is carried
      // on from here.
      Recalculate();
    }
  } else if (c == &s.EditStav) {
    Set(EditMpot_It, MinWageRated(EditMROT, s.EditStav, s.EditDec));
  } else if (c == &EditSped) {
    Empty({&s.EditPocob, &s.EditSym_Or, &s.EditSym_Fss, &EditItN});
  } else if (c == &EditMpot_It) {
    Empty({&s.EditSym_Or, &s.EditSym_Fss, &EditItN});
  } else if (c == &s.EditSym_Or || c == &s.EditSym_Fss) {
    // With 2046.58 in both sums EditItN becomes 4093.16; less 592.00 withheld in EditItU, the
    // branch below gives 3501.16 in EditItR.
    Set(EditItN, Num2(N(s.EditSym_Or) + N(s.EditSym_Fss)));
  } else if (c == &s.EditSNDFL || c == &s.EditSFssNDFL || c == &s.EditSF1 || c == &s.EditSF2 || c == &s.EditSF3) {
    Set(EditItU, Num2(N(s.EditSNDFL) + N(s.EditSFssNDFL) + N(s.EditSF1) + N(s.EditSF2) + N(s.EditSF3)));
  } else if (c == &EditItN || c == &EditItU) {
    Set(EditItR, Num2(N(EditItN) - N(EditItU)));
  } else if (c == &s.EditDRR) {
    if (s.EditDRR.size() != 10) Set(s.EditFn, "");
    else if (ChildCareShown()) Set(s.EditFn, ChildCareEnd(s.EditDRR, kCarryEndDay));
  } else if (c == &s.EditSt) {
    ButtonK1 = YearCaption(s.EditSt, 1);
    ButtonK2 = YearCaption(s.EditSt, 2);
    // what the last load read belongs to the date before
    Amounts = {};
    RadioButton3Caption = FirstChildCaption("");
    RadioButton4Caption = SecondChildCaption("");
    Label21 = MaxAllowanceCaption("");
  }
}

bool TBenefitModel::Check(std::string_view message, std::string_view button, const char* control) {
  MsgTextOK("Ошибка!"_cp, message, button);
  Focus = control;
  return false;
}

void TBenefitModel::LoadData() {
  TSheetModel& s = Sheet;
  // A failed check leaves Focus on its control. Otherwise the focus from before the load comes
  // back, or ButtonCalc if there was none.
  const std::string had = Focus;
  const std::string date = StartDateKey(s.EditSt);
  if (ChildCareAmountsAt(PathSystem, date, Amounts)) {
    RadioButton3Caption = FirstChildCaption(Amounts.First);
    RadioButton4Caption = SecondChildCaption(Amounts.Second);
    Label21 = MaxAllowanceCaption(Amounts.Max);
  }
  if (MinimumWageAt(PathSystem, date, MROT)) Set(EditMROT, MinWageDaily(MROT));
  // the checks only inform: the first that fails is told, the load goes on
  bool ok = true;
  if (StrTrim(s.EditFio).empty()) ok = Check("Не выбран человек, кому нужна справка."_cp, "Укажите"_cp, "EditFio");
  else if (s.EditSt.size() < 10) ok = Check("Не указана дата начала больничного."_cp, "Указать"_cp, "EditSt");
  else if (s.ComboBox1 < 0) ok = Check("Не указана причина больничного."_cp, "Указать"_cp, "ComboBox1");
  else if (StrTrim(s.EditPr).empty()) ok = Check("Не указан процент больничного."_cp, "Указать"_cp, "EditPr");
  const std::string person = StrTrim(s.Kod);
  const int first = CaptionYear(ButtonK1), second = CaptionYear(ButtonK2);
  // both years read before either is set: a file that refuses sets neither
  bool refused = false;
  std::string one, two;
  // The second year may be 2009 or later, the first only later than 2009; for any earlier year the
  // entered earnings stay as they are. Day counts are never read for 2009.
  if (second == 2009) two = EarningsOfYear(PathData, 2009, person, &refused);
  if (!refused && first > 2009) one = EarningsOfYear(PathData, first, person, &refused);
  if (!refused && second > 2009) two = EarningsOfYear(PathData, second, person, &refused);
  if (!refused) {
    if (second == 2009) Set(s.Edit2, two);
    if (first > 2009) {
      Set(s.Edit1, one);
      if (DaysPanelShown()) Set(s.EditK_D1, DaysOfYearText(PathData, first, person));
    }
    if (second > 2009) {
      Set(s.Edit2, two);
      if (DaysPanelShown()) Set(s.EditK_D2, DaysOfYearText(PathData, second, person));
    }
  }
  // Changed has no branch for EditMROT, so a new minimum wage reaches EditMpot_It through this
  // call even when no earnings were set.
  Recalculate();
  if (ok) Focus = had.empty() ? "ButtonCalc" : had;
}

// Each step reads the one before: the total in Label20, the average from it, then the allowance or
// the comparison with the minimum. When no text changes, sums already made by RowSums survive.
void TBenefitModel::Recalculate() {
  TSheetModel& s = Sheet;
  Set(Label20, EarningsTotal(s.Edit1, s.Edit2, s.Edit3, s.Edit4));
  Set(EditSped, AverageDaily(Label20, s.EditT1, s.EditDec));
  if (ChildCareShown()) Set(s.EditRasSym, ChildCareComputed(EditSped, s.EditDec));
  else Panel2 = MinWagePanelShown(EditSped, EditMROT);
  Set(EditMpot_It, MinWageRated(EditMROT, s.EditStav, s.EditDec));
}

// Days by daily base by percent: 3 × 1136.99 × 60 / 100 gives 2046.58. The base is the rated
// minimum only while Panel2 is on and RadioButton1 is chosen.
void TBenefitModel::RowSums() {
  TSheetModel& s = Sheet;
  const std::string base = Panel2 && s.RadioButton1 ? EditMpot_It : EditSped;
  if (EmployerRowShown()) Set(s.EditSym_Or, Num2(N(s.EditD_Or) * N(base) * N(s.EditPr) / 100));
  else Set(s.EditSym_Or, "");
  // The second reason in the list pays 50 percent in this row whatever EditPr says; the employer's
  // row above keeps EditPr.
  const long double percent = s.ComboBox1 == 1 ? 50 : N(s.EditPr);
  if (ChildCareShown()) {
    const std::string st = StrTrim(s.EditSt);
    const int day = TextToInt(st.substr(0, 2));
    const int days = st.size() == 10 ? DateMonthDays(TextToInt(st.substr(6, 4)), TextToInt(st.substr(3, 2))) : 0;
    // From the start day to the end of its month, both counted: 15 March gives 31 - 15 + 1 = 17,
    // and the sum is 17/31 of EditPocob. It is set first because the next line reads it back.
    Set(s.EditD_Fss, std::to_string(days - day + 1));
    Set(s.EditSym_Fss, days ? Num2(N(s.EditPocob) / days * N(s.EditD_Fss)) : "0.00");
  } else {
    Set(s.EditSym_Fss, Num2(N(s.EditD_Fss) * N(base) * percent / 100));
  }
  // Set passes over equal texts, so if EditItN was emptied alone, as by SetReason, unchanged sums
  // would not refill it; hence it is written directly.
  Set(EditItN, Num2(N(s.EditSym_Or) + N(s.EditSym_Fss)));
  Focus = "EditItN";
}

// Relies on the Amounts of the last LoadData; a change of the start date clears them, so the load
// must be repeated first.
void TBenefitModel::AllowanceTotal() {
  Set(Sheet.EditPocob, MonthlyAllowance(Sheet.EditRasSym, Sheet.RadioButton3, Sheet.RadioButton4, Amounts));
}

void TBenefitModel::EarningsPickerOpen(TBrenikKartModel& picker, int button) const {
  picker.Open(PathData, button == 1 ? ButtonK1 : ButtonK2, StrTrim(Sheet.Kod), Sheet.EditTn);
}

// Goes through Set, so a picked amount sets off the same recalculation as a typed one; any button
// other than 1 means the second year.
void TBenefitModel::EarningsTaken(int button, std::string text) {
  Set(button == 1 ? Sheet.Edit1 : Sheet.Edit2, std::move(text));
}

void TBenefitModel::DaysPickerOpen(TBrenikGendoModel& picker, int button) const {
  picker.Open(PathData, button == 1 ? ButtonK1 : ButtonK2, StrTrim(Sheet.Kod), Sheet.EditTn);
}

void TBenefitModel::DaysTaken(int button, std::string text) {
  Set(button == 1 ? Sheet.EditK_D1 : Sheet.EditK_D2, std::move(text));
}

}  // namespace brenik
