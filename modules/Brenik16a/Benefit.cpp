#include "modules/Brenik16a/Benefit.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllGendo08a.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "modules/Brenik/Earnings.h"
#include "modules/Brenik16a/HeadVar.h"
#include "modules/common/QzSisters.h"

namespace brenik16 {

namespace {

long double N(std::string_view t) { return TextToNum(StrTrim(t)); }
std::string Num2(long double x) { return NumToText(2, x); }

// This build keeps the birth day in the end of child care as it is, even
// where the end month lacks it (the save check refuses such a date).
constexpr bool kCarryEndDay = false;

// The employer's row: shown only for reason 0.
constexpr const char* kEmployerRow[] = {"Label25",  "Button31",   "EditNch_Or", "EditC_Or",
                                        "EditD_Or", "EditSym_Or", "Label27",    "LabelNazVpl"};
// What a continuation locks.
constexpr const char* kEmployerLocked[] = {"EditC_Or",   "EditNch_Or", "Button31", "EditD_Or",
                                           "EditSym_Or", "Label27",    "Label25"};

}  // namespace

TBenefitModel::TBenefitModel(TContext context) : Context(std::move(context)) {
  State("Panel2").Shown = false;
  ComboBox1Click();
}

TBenefitModel::TBenefitModel(const TBrenikItem& c)
    : TBenefitModel(TContext{c.PathData, c.PathSystem, c.Year, c.Month, c.Tessar16a(), c.Gendo08a()}) {}

bool TBenefitModel::Shown(const std::string& control) const {
  auto it = states_.find(control);
  return it == states_.end() || it->second.Shown;
}

bool TBenefitModel::Enabled(const std::string& control) const {
  auto it = states_.find(control);
  return it == states_.end() || it->second.Enabled;
}

void TBenefitModel::Set(std::string& control, std::string text) {
  if (control == text) return;
  control = std::move(text);
  Changed(control);
}

void TBenefitModel::Empty(std::initializer_list<std::string*> controls) {
  for (std::string* c : controls) Set(*c, "");
}

void TBenefitModel::Changed(const std::string& control) {
  const std::string* c = &control;
  if (c == &EditSt || c == &EditStFss) EditStChange();
  else if (c == &Edit1 || c == &Edit2 || c == &Edit3 || c == &Edit4 || c == &EditDec) Edit1Change();
  else if (c == &EditT1) EditT1Change();
  else if (c == &EditK_D1 || c == &EditK_D2) EditK_D2Change();
  else if (c == &EditStav) EditStavChange();
  else if (c == &EditSped) EditSpedChange();
  else if (c == &EditMpot_It) EditMpot_ItChange();
  else if (c == &EditSym_Or || c == &EditSym_Fss) EditSym_OrChange();
  else if (c == &EditItN) EditItNChange();
  else if (c == &EditDRR) EditDRRChge();
  else if (c == &EditProd) EditProdChange();
}

// ---- Year captions and the page of a reason ----

void TBenefitModel::Captions() {
  RadioButton3Caption = brenik::FirstChildCaption(Amounts.First);
  RadioButton4Caption = brenik::SecondChildCaption(Amounts.Second);
  Label21 = brenik::MaxAllowanceCaption(Amounts.Max);
}

void TBenefitModel::EditStChange() {
  Amounts = {};
  Captions();
  ButtonK1 = ButtonK3 = ButtonV1 = brenik::YearCaption(EditSt, 1);
  ButtonK2 = ButtonK4 = ButtonV2 = brenik::YearCaption(EditSt, 2);
}

void TBenefitModel::EmployerRowShow(bool shown) {
  for (const char* name : kEmployerRow) State(name).Shown = shown;
  if (!shown) Empty({&EditNch_Or, &EditC_Or, &EditD_Or, &EditSym_Or});
}

void TBenefitModel::ComboBox1Click() {
  const int r = ComboBox1;
  const bool employer = r == kReasonIllness, own = r == kReasonIllness || r == kReasonCare;
  EmployerRowShow(employer);
  State("ButtonITG").Shown = own;
  State("EditItN").Shown = own;
  if (r == kReasonCare) Set(EditItN, "");
  if (r == kReasonChildCare) {
    Set(EditPr, "40");
    State("EditPr").Enabled = false;
  } else {
    State("EditPr").Enabled = true;
  }
  State("Panel6").Shown = r != kReasonChildCare && r != kReasonBirth;
  State("Panel4").Shown = r != kReasonBirth;
  State("Panel8").Shown = r == kReasonChildCare;
  // the early-registration certificate goes into the register for these two
  State("Panel5").Shown = r == kReasonMaternity || r == kReasonEarly;
  State("Panel3").Shown = r == kReasonMaternity || r == kReasonChildCare;
  State("GroupBoxDo1_5").Shown = r == kReasonChildCare;
  LabelNazVpl = r == kReasonChildCare ? std::string("Сумма ежем.пособия"_cp) : std::string("Начислено больничных"_cp);
  RegisterCaption = r == kReasonChildCare ? std::string("Р&еестр ежемесячного пособия по уходу за ребенком"_cp)
                    : r == kReasonBirth ? std::string("Р&еестр единовременного пособия при рождении ребенка"_cp)
                                        : std::string("Р&еестр (приложение №1)"_cp);
  if (r == kReasonBirth || r == kReasonEarly) EditStChange();
}

void TBenefitModel::ComboBox1Change() {
  Set(EditItN, "");
  if (ComboBox1 != kReasonIllness) return;
  const int answer = MsgTextYesNo("Вопрос"_cp, "Продолжение больничного листа ?"_cp, "Первичный"_cp, "Продолжение"_cp);
  if (answer == 7) {
    Page = std::string(kSheetPage);
    Focus = "EditProd";
    EditProdYellow = true;
  } else {
    Set(EditProd, "");
    EditProdYellow = false;
  }
}

void TBenefitModel::ReasonPick(int reason) {
  ComboBox1 = reason;
  ComboBox1Click();
  ComboBox1Change();
}

void TBenefitModel::EditProdChange() {
  const bool continued = !StrTrim(EditProd).empty();
  for (const char* name : kEmployerLocked) State(name).Enabled = !continued;
  if (continued) Empty({&EditD_Or, &EditSym_Or});
}

// ---- Loading ----

bool TBenefitModel::Check(std::string_view message, std::string_view button, const char* control) {
  MsgTextOK("Ошибка!"_cp, message, button);
  Focus = control;
  return false;
}

void TBenefitModel::ButtonCalcClick() {
  Busy = true;
  struct Enable {
    bool& busy;
    ~Enable() { busy = false; }
  } enable{Busy};
  const std::string had = Focus;
  const std::string key = brenik::StartDateKey(EditSt);

  TQzDate start, end;
  const bool startOk = start.SetTextDMY(EditSt), endOk = end.SetTextDMY(EditFn);
  int days = -1;
  if (startOk && endOk) {
    days = end.DayNumber - start.DayNumber + 1;
    if (days < 1) days = -1;
    end.NextDay();
    Set(EditWorkBl, end.TextDMY());
  }
  if (days == -1) MsgOK("Внимание"_cp, "Продолжить"_cp, "\rОшибка в периоде больничного!\r"_cp);

  Empty({&EditD_Or, &EditD_Fss});
  const std::string all = std::to_string(days);
  if (ComboBox1 != kReasonIllness || !StrTrim(EditProd).empty()) {
    Set(EditD_Fss, all);
  } else if (days <= 3) {
    Set(EditD_Or, all);
  } else {
    Set(EditD_Or, "3");
    Set(EditD_Fss, std::to_string(days - 3));
  }

  brenik::ChildCareAmountsAt(Context.PathSystem, key, Amounts);
  Captions();
  if (brenik::MinimumWageAt(Context.PathSystem, key, Mrot)) Set(EditMROT, brenik::MinWageDaily(Mrot));

  // the checks only inform: the first that fails is told, the load goes on
  bool ok = true;
  if (EditFio.empty()) ok = Check("Не выбран человек, кому нужна справка."_cp, "Укажите"_cp, "EditFio");
  else if (StrTrim(EditSt).size() < 10) ok = Check("Не указана дата начала больничного."_cp, "Указать"_cp, "EditSt");
  else if (ComboBox1 < 0 || ComboBox1 >= kReasonCount)
    ok = Check("Не указана причина больничного."_cp, "Указать"_cp, "ComboBox1");
  else if (EditPr.empty()) ok = Check("Не указан процент больничного."_cp, "Указать"_cp, "EditPr");

  const std::string person = StrTrim(Kod);
  const int first = brenik::CaptionYear(ButtonK1), second = brenik::CaptionYear(ButtonK2);
  const bool days3 = Shown("Panel3");
  // both years read before either is set: a file that refuses sets neither
  bool refused = false;
  std::string one, two;
  if (second == 2009) two = open_Velsor(person, &refused);
  if (!refused && first > 2009) one = open_Tiral10(person, ButtonK1, &refused);
  if (!refused && second > 2009) two = open_Tiral10(person, ButtonK2, &refused);
  if (!refused) {
    if (second == 2009) Set(Edit2, two);
    if (first > 2009) {
      Set(Edit1, one);
      if (days3) Set(EditK_D1, open_TabelNew(first));
    }
    if (second > 2009) {
      Set(Edit2, two);
      if (days3) Set(EditK_D2, open_TabelNew(second));
    }
  }
  Edit1Change();
  if (ok) Focus = had.empty() ? "ButtonCalc" : had;

  if (TextToInt(key.substr(0, 4)) != Context.Year ||
      TextToInt(key.substr(std::min<std::size_t>(4, key.size()), 2)) != Context.Month)
    MsgOK("Предупреждение !!!"_cp, "OK", "\rНачало больничного не соответствует\rРабочему периоду\r"_cp);
}

std::string TBenefitModel::open_Tiral10(std::string_view person, std::string_view year, bool* refused) const {
  const brenik::TYearEarnings e = brenik::CardEarnings(Context.PathData, StrTrim(year), person);
  if (refused) *refused = e.Refused;
  return brenik::EarningsFound(e);
}

std::string TBenefitModel::open_Velsor(std::string_view person, bool* refused) const {
  const brenik::TYearEarnings e = brenik::Earnings2009(Context.PathData, person);
  if (refused) *refused = e.Refused;
  return brenik::EarningsFound(e);
}

std::string TBenefitModel::Choose_Sr() const { return brenik::EarningsTotal(Edit1, Edit2, Edit3, Edit4); }

std::string TBenefitModel::open_TabelNew(int year) const {
  return brenik::DaysOfYearText(Context.PathData, year, StrTrim(Kod));
}

// ---- The average and the minimum wage ----

void TBenefitModel::Edit1Change() {
  Set(Label20, Choose_Sr());
  Set(EditSped, brenik::AverageDaily(Label20, EditT1, EditDec));
  if (Shown("GroupBoxDo1_5")) Set(EditRasSym, brenik::ChildCareComputed(EditSped, EditDec));
  else State("Panel2").Shown = brenik::MinWagePanelShown(EditSped, EditMROT);
  EditStavChange();
}

void TBenefitModel::EditT1Change() {
  if (!DivisorEntered) return;
  Set(EditMROT, brenik::MinWageDaily(Mrot));
  Edit1Change();
}

void TBenefitModel::EditK_D2Change() {
  if (!Shown("Panel3")) return;
  Set(EditT1, brenik::DaysToDivisor(EditK_D1, EditK_D2));
  Edit1Change();
}

void TBenefitModel::EditStavChange() { Set(EditMpot_It, brenik::MinWageRated(EditMROT, EditStav, EditDec)); }

void TBenefitModel::EditSpedChange() { Empty({&EditPocob, &EditSym_Or, &EditSym_Fss, &EditItN}); }

void TBenefitModel::EditMpot_ItChange() { Empty({&EditSym_Or, &EditSym_Fss, &EditItN}); }

// ---- The year buttons ----

void TBenefitModel::EarningsButton(int button) {
  brenik::TBrenikKartModel picker;
  picker.Open(Context.PathData, button == 1 ? ButtonK1 : ButtonK2, StrTrim(Kod), EditTn);
  if (EarningsPicker && EarningsPicker(picker)) Set(button == 1 ? Edit1 : Edit2, picker.EditRSym);
}

void TBenefitModel::DaysButton(int button) {
  brenik::TBrenikGendoModel picker;
  picker.Gendo = Context.Gendo08a;
  picker.Open(Context.PathData, button == 1 ? ButtonV1 : ButtonV2, StrTrim(Kod), EditTn);
  if (DaysPicker && DaysPicker(picker)) Set(button == 1 ? EditK_D1 : EditK_D2, picker.EditIt);
}

// ---- The sums ----

bool TBenefitModel::InPatientDays(int& days) const {
  days = 0;
  if (EditHsp1.empty() || EditHsp2.empty()) return true;
  TQzDate from, to;
  if (!from.SetTextDMY(EditHsp1) || !to.SetTextDMY(EditHsp2)) return false;
  days = to.DayNumber - from.DayNumber + 1;
  // an end before the start is as wrong as a date that is none
  return days >= 1;
}

void TBenefitModel::ButtonITGClick() {
  const std::string daily = Shown("Panel2") && RadioButton1 ? EditMpot_It : EditSped;
  const long double d = N(daily);
  if (Shown("EditSym_Or")) Set(EditSym_Or, Num2(N(EditPr) * (N(EditD_Or) * d) / 100));
  else Set(EditSym_Or, "");
  if (!Shown("EditSym_Fss")) {
    Set(EditSym_Fss, "");
  } else if (ComboBox1 == kReasonCare) {
    int days = 0;
    if (!InPatientDays(days)) {
      MsgOK("Внимание"_cp, "Продолжить"_cp, "\rОшибка дат стационара!\r"_cp);
    } else {
      const TCareCase care{
          EditPr, EditHsp1, EditHsp2, days, EditD_Fss, daily, std::string("Расчет по уходу за членом семьи "_cp)};
      std::string total;
      if (CareDialog && CareDialog(care, total)) Set(EditSym_Fss, total);
    }
  } else {
    Set(EditSym_Fss, Num2(N(EditPr) * (N(EditD_Fss) * d) / 100));
  }
  EditSym_OrChange();
  Focus = "EditItN";
}

void TBenefitModel::EditSym_OrChange() { Set(EditItN, Num2(N(EditSym_Or) + N(EditSym_Fss))); }

void TBenefitModel::EditItNChange() { Set(EditItR, Num2(N(EditItN))); }

// ---- The monthly child-care allowance ----

void TBenefitModel::EditDRRChge() {
  if (EditDRR.size() != 10) Set(EditFn, "");
  else if (ComboBox1 == kReasonChildCare) Set(EditFn, brenik::ChildCareEnd(EditDRR, kCarryEndDay));
}

void TBenefitModel::Button2Click() {
  Set(EditPocob, brenik::MonthlyAllowance(EditRasSym, RadioButton3, RadioButton4, Amounts));
}

void TBenefitModel::RadioButton4Click(bool first) {
  RadioButton3 = first;
  RadioButton4 = !first;
  Set(EditPocob, "");
}

// ---- The code book and the tax ----

bool TBenefitModel::CodeChoose(std::string& code, std::string& name) {
  TDllTessar16a* book = Context.Tessar16a;
  if (book == nullptr) return false;
  return QzGuardedCall(*book, [&] {
    std::string chosen = code;
    if (!book->ExecuteNU(chosen)) return false;
    code = chosen;
    name = book->FindNameOfNU(chosen, "");
    return true;
  });
}

void TBenefitModel::Button31Click() {
  std::string code = EditC_Or, name;
  if (!CodeChoose(code, name)) return;
  Set(EditC_Or, code);
  Set(EditNch_Or, name);
  Focus = "EditD_Or";
}

void TBenefitModel::ButtonNDFLClick() {
  std::string code = EditKNDFL.empty() ? std::string("82") : EditKNDFL, name;
  if (!CodeChoose(code, name)) return;
  Set(EditKNDFL, code);
  Set(EditNNDFL, name);
}

void TBenefitModel::ButtonClNdflClick() {
  if (!RadioButton6) {
    MsgOK("Внимание"_cp, "Продолжить"_cp, "\rДанный расчет в стадии разработки\r"_cp);
    Set(EditSNDFL, "");
    return;
  }
  // without the code book the rate counts as 0
  std::string rate;
  if (TDllTessar16a* book = Context.Tessar16a)
    QzGuardedCall(*book, [&] {
      std::string pro, red, join, sum, tax;
      if (book->FindDataset1OfNU(EditC_Or, pro, red, join, sum, tax)) rate = tax;
      return 0;
    });
  Set(EditSNDFL, NumToText(0, N(EditSym_Or) / 100 * N(rate)));
}

}  // namespace brenik16
