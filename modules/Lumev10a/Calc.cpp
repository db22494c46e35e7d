/*
 * Works out vacation pay on a card: twelve months of earnings and days give an average day's pay,
 * the average times the days of each line gives the pay, and tax and deductions are taken off. A
 * setter stores one text and names the handler to run, so an entry travels down from a month row
 * through the column totals to EditSped, the lines, EditItN and EditItR. ButtonCalcClick fills the
 * rows from payroll tables and then spreads the leave over the lines. Load uses the same setters,
 * so the order of its reads matters; Store writes the texts back.
 */
#include "modules/Lumev10a/Calc.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/common/documents/Records.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace lumev10 {

namespace {

using lumev::Money;
using lumev::ZeroMoney;
using lumev::TextChange;

// substr throws when it starts past the end, so a date that is too short gives empty text instead.
// A piece running over the end is simply cut.
std::string Part(std::string_view t, std::size_t from, std::size_t n) {
  return from < t.size() ? S(t.substr(from, n)) : std::string();
}
// Text of spaces alone counts as blank.
bool Blank(std::string_view t) { return StrTrim(t).empty(); }
std::string Numbered(std::string_view stem, int n) { return S(stem) + std::to_string(n); }

}  // namespace

// Kept as text because it is parsed where it is used and handed on to the old payroll's filling.
// 2013 gives 29.4, 2014 gives 29.3.
std::string DaysPerMonthOf(int year) { return year >= 2014 ? "29.3" : "29.4"; }

// ---- the controls' changes ----

void TCalcModel::SetEditSt(std::string_view t) {
  TextChange(EditSt, t, [&] { EditStChange(); });
}
void TCalcModel::SetEditFn(std::string_view t) {
  TextChange(EditFn, t, [&] { EditFnChange(); });
}
void TCalcModel::SetCheckBoxUvol(bool on) {
  // Setting the same state again runs no handler.
  if (CheckBoxUvol == on) return;
  CheckBoxUvol = on;
  CheckBoxUvolClick();
}
// n counts from 1 to 12 while Rows counts from 0. Rows[n - 1] is reached before RowCorrect checks
// the range, so the caller must keep to it.
void TCalcModel::SetEdit(int n, std::string_view t) {
  TextChange(Rows[n - 1].Edit, t, [&] {
    RowCorrect(n);
    // Label20 totals the earnings before the coefficients; the average is taken from the corrected
    // ones.
    Label20 = Choose_Sr();
  });
}
void TCalcModel::SetEditK(int n, std::string_view t) {
  TextChange(Rows[n - 1].EditK, t, [&] { RowCorrect(n); });
}
void TCalcModel::SetEditCorr(int n, std::string_view t) {
  TextChange(Rows[n - 1].EditCorr, t, [&] { EditCorrChange(); });
}
void TCalcModel::SetEditTb(int n, std::string_view t) {
  TextChange(Rows[n - 1].EditTb, t, [&] { EditTbChange(n); });
}
void TCalcModel::SetEditT(int n, std::string_view t) {
  TextChange(Rows[n - 1].EditT, t, [&] { EditT1Change(); });
}
void TCalcModel::SetEditSped(std::string_view t) {
  TextChange(EditSped, t, [&] { EditSpedChange(); });
}
void TCalcModel::SetEditD(int i, std::string_view t) {
  TextChange(Lines[i - 1].EditD, t, [&] { EditDChange(i); });
}
void TCalcModel::SetEditSym(int i, std::string_view t) {
  TextChange(Lines[i - 1].EditSym, t, [&] { EditSym1Change(); });
}
void TCalcModel::SetEditItN(std::string_view t) {
  TextChange(EditItN, t, [&] { EditItNChange(); });
}
void TCalcModel::SetEditSNDFL(std::string_view t) {
  TextChange(EditSNDFL, t, [&] { EditSNDFLChange(); });
}
void TCalcModel::SetEditUS(int j, std::string_view t) {
  // The tax and the three deductions share one handler, which adds all four anew.
  TextChange(Deductions[j - 1].EditUS, t, [&] { EditSNDFLChange(); });
}
void TCalcModel::SetEditItU(std::string_view t) {
  // EditItR depends on both totals, so a change of either runs the same handler.
  TextChange(EditItU, t, [&] { EditItNChange(); });
}

// ---- the handlers ----

void TCalcModel::EditStChange() {
  // The captions are more than labels: EditTbChange and ButtonCalcClick read each row's month and
  // year from ButtonK. The start date must therefore be set before days are entered or tables
  // read.
  const std::array<std::string, 12> captions = lumev::MonthCaptions(EditSt);
  for (std::size_t n = 0; n < Rows.size(); ++n) Rows[n].ButtonK = captions[n];
}

// Nothing is checked until all ten characters of dd.mm.yyyy are there, so typing is not
// interrupted. The dates are compared as numbers with the year first, 28.03.2009 as 20090328, and
// an end equal to the start passes.
void TCalcModel::EditFnChange() {
  if (EditFn.size() != 10) return;
  const long long last = TextToInt(DateDMYToYMD(EditFn, "0")), first = TextToInt(DateDMYToYMD(EditSt, "1"));
  if (last >= first) return;
  MsgTextOK("Внимание!"_cp, "\rДата начала отпуска больше окончания!\r\r"_cp, "Вернуться"_cp);
  // The end becomes the day after the start: a start of 05.03.2009 with an end of 01.03.2009 gives
  // 06.03.2009. SetEditFn may enter this handler again, but the new end is then no longer earlier.
  const std::string next = DateAddDaysYMD(DateDMYToYMD(EditSt, ""), 1, "");
  SetEditFn(next.empty() ? EditSt : DateYMDToDMY(next, EditSt));
}

// A dismissal has no use for the end date, and ButtonCalcClick leaves out Split for it.
void TCalcModel::CheckBoxUvolClick() { EditFnEnabled = !CheckBoxUvol; }

void TCalcModel::ButtonCalcClick(const TCalcSources& s) {
  // Enabled is held for the length of the call and released on each way out, early returns
  // included.
  const lumev::TDisabledWhile running(Enabled);
  if (lumev::CalcStartRefused(EditFio, EditSt)) return;
  if (RadioButton2) {
    std::vector<std::string> captions;
    for (const auto& r : Rows) captions.push_back(r.ButtonK);
    // a file the month cannot be read from changes no row
    std::vector<std::optional<std::string>> sums;
    // A failed read also ends the click, so the days are not filled and the leave is not split.
    if (!lumev::NewPayrollEarnings(s.PathData, captions, KKarsen, s.ListN, sums)) return;
    for (int n = 1; n <= 12; ++n) {
      const std::string caption = Rows[n - 1].ButtonK;
      // Only a row whose sum is still zero is filled, so a typed amount stays. A month for which
      // no sum was found is left alone.
      if (sums[std::size_t(n - 1)] && ZeroMoney(Rows[n - 1].Edit)) SetEdit(n, *sums[std::size_t(n - 1)]);
      const std::string days = lumev::open_TabelNew(s.PathData, lumev::CaptionYear(caption),
                                                    lumev::CaptionMonth(caption), KKarsen);
      // The same rule for the days, tested apart from the sum: a row may keep one and get the
      // other.
      if (ZeroMoney(Rows[n - 1].EditTb)) SetEditTb(n, days);
    }
  } else {
    lumev::OldPayrollFill(*this, s.PathData, lumev::Number3(EditTn), s.ListC, DaysPerMonth);
  }
  // Comes last, when the average that the lines multiply by has been worked out from the filled
  // rows.
  if (!CheckBoxUvol) Split();
}

void TCalcModel::RowCorrect(int n) {
  if (n < 1 || n > 12) return;
  SetEditCorr(n, lumev::RowCorrected(Rows[n - 1].Edit, Rows[n - 1].EditK));
  // Called outright as well, so the total and the average are redone even if the corrected text
  // came out the same.
  EditCorrChange();
}

void TCalcModel::EditCorrChange() {
  LabelCorrSum = Choose_Corr();
  AverageUpdate();
}

void TCalcModel::EditTbChange(int n) {
  const TMonthRow& r = Rows[n - 1];
  // Days become a share of the average month: 20 days of a 31-day month at 29.3 give 20 * 29.3 /
  // 31 = 18.90, and a full month gives 29.30. The month's length comes from the row's caption.
  SetEditT(n, Money(TextToNum(r.EditTb) * TextToNum(DaysPerMonth) / lumev::CaptionMonthDays(r.ButtonK)));
}

void TCalcModel::EditT1Change() {
  Label22 = Choose_Tb();
  AverageUpdate();
}

void TCalcModel::AverageUpdate() {
  const long double days = TextToNum(Label22);
  // Without days there is no average and the text is emptied, which also avoids a division by
  // zero. Earnings of 120000.00 over 352.80 days give 340.14.
  EditSped = days > 0 ? Money(TextToNum(LabelCorrSum) / days) : std::string();
  // EditSped is assigned directly, not through its setter, so the handler has to be called here
  // for the lines to follow.
  EditSpedChange();
}

void TCalcModel::EditSpedChange() {
  for (int i = 1; i <= 5; ++i) EditDChange(i);
}

void TCalcModel::EditDChange(int i) {
  const TPayLine& l = Lines[i - 1];
  if (Blank(l.EditD)) return;  // a pay typed or left there stays
  // 340.14 for 28 days gives 9523.92. A typed "0" is not blank and does replace the pay.
  SetEditSym(i, Money(TextToNum(EditSped) * TextToNum(l.EditD)));
}

void TCalcModel::EditSym1Change() { SetEditItN(lumev::ColumnTotal(Lines, &TPayLine::EditSym)); }

void TCalcModel::EditSNDFLChange() {
  SetEditItU(Money(TextToNum(EditSNDFL) + TextToNum(Deductions[0].EditUS) + TextToNum(Deductions[1].EditUS) +
                   TextToNum(Deductions[2].EditUS)));
}

void TCalcModel::EditItNChange() { EditItR = Money(TextToNum(EditItN) - TextToNum(EditItU)); }

void TCalcModel::Split() {
  const int d1 = TextToInt(Part(EditSt, 0, 2)), m1 = TextToInt(Part(EditSt, 3, 2));
  int y = TextToInt(Part(EditSt, 6, 4));
  const int d2 = TextToInt(Part(EditFn, 0, 2)), m2 = TextToInt(Part(EditFn, 3, 2));
  auto put = [&](int j, int days, int month) {
    // Months beyond the fifth line are dropped.
    if (j < 1 || j > 5) return;
    SetEditD(j, IntToText(days));
    Lines[j - 1].LabelM = MonthName(month);
    // Repeated after SetEditD so that the pay is worked out again even when the number of days has
    // not changed.
    EditDChange(j);
  };
  int j = m1 == Month ? 1 : 2;
  if (m1 == m2) {
    // Both ends count: from 01.03 to 28.03 is 28 days.
    put(j, d2 - d1 + 1, m1);
    return;
  }
  // The first month runs from the start day to its end. A month number outside 1 to 12 is never
  // passed to DateMonthDays.
  put(j, (m1 >= 1 && m1 <= 12 ? DateMonthDays(y, m1) : 0) - d1 + 1, m1);
  // The loop below stops only on reaching m2, so an impossible month would keep it running
  // forever.
  if (m2 < 1 || m2 > 12) return;
  // the walk reaches m2 within twelve steps from any first month
  for (int m = m1;;) {
    if (++m > 12) {
      m = 1;
      // The year moves on with January, so a February after the turn gets the length of its own
      // year.
      ++y;
    }
    ++j;
    if (m == m2) {
      put(j, d2, m2);
      return;
    }
    // A month between the first and the last counts whole.
    if (j >= 2) put(j, DateMonthDays(y, m), m);
  }
}

void TCalcModel::TaxCalc(std::string_view rate) {
  if (RadioButtonY) {
    MsgOK("Внимание"_cp, "Продолжить"_cp, "\rДанный расчет в стадии разработки\r"_cp);
    SetEditSNDFL("");
    return;
  }
  // The tax is rounded to whole units: 13 percent of 9523.92 is 1238.11, written as 1238.
  std::string tax = NumToText(0, TextToNum(rate) * (TextToNum(EditItN) / 100));
  // A small negative result rounds to "-0", which would otherwise be shown and stored.
  if (tax == "-0") tax = "0";
  SetEditSNDFL(tax);
}

std::string TCalcModel::Choose_Sr() const { return lumev::ColumnTotal(Rows, &TMonthRow::Edit); }
std::string TCalcModel::Choose_Corr() const { return lumev::ColumnTotal(Rows, &TMonthRow::EditCorr); }
std::string TCalcModel::Choose_Tb() const { return lumev::ColumnTotal(Rows, &TMonthRow::EditT); }
bool TCalcModel::prov_sym() const { return lumev::ColumnComplete(Rows, &TMonthRow::Edit); }
bool TCalcModel::prov_tab() const { return lumev::ColumnComplete(Rows, &TMonthRow::EditT); }

// ---- the record ----

void TCalcModel::Load(TQzBase& record) {
  using namespace lumev;
  auto get = [&](std::string_view code, std::string_view def = {}) { return StrTrim(record.FieldGet(code, def)); };
  // Set ahead of the rows, because EditTbChange multiplies by it.
  DaysPerMonth = DaysPerMonthOf(Year);
  Label13 = get(kKind);
  PeOrder = get(kOrder);
  PeWorkFrom = get(kWorkFrom);
  PeWorkTo = get(kWorkTo);
  SetCheckBoxUvol(get(kDismissal) == "1");
  LabelCod = get(kQzFieldCode);
  // Both start out equal; Store writes back KKarsen alone.
  KKarsen = KKarsenOpened = get(kCard);
  EditTn = get(kNumber);
  EditFio = get(kName);
  KParvis = get(kDepartment);
  // The start comes before the end, which is checked against it, and before the rows, whose
  // captions it makes.
  SetEditSt(get(kFrom));
  SetEditFn(get(kTo));
  // A record without this field is read as "1", the new payroll.
  RadioButton2 = get(kSource, "1") == "1";
  for (int n = 1; n <= 12; ++n) {
    SetEdit(n, get(Numbered("СУМ"_cp, n)));
    SetEditT(n, get(Numbered("ТБ"_cp, n)));
  }
  for (int i = 1; i <= 5; ++i) Lines[i - 1].EditC = get(Numbered("НЧ"_cp, i));
  for (int i = 1; i <= 5; ++i) Lines[i - 1].EditNch = get(Numbered("НАЗ"_cp, i));
  for (int i = 1; i <= 5; ++i) SetEditD(i, get(Numbered("ДН"_cp, i)));
  // Read after the days, whose setter has just worked out a pay. A line with blank days keeps the
  // stored sum, while one with days is worked out again whenever a later read changes the average.
  for (int i = 1; i <= 5; ++i) SetEditSym(i, get(Numbered("СМ"_cp, i)));
  for (int j = 1; j <= 3; ++j) Deductions[j - 1].EditKodF = get(Numbered("ФР"_cp, j));
  for (int j = 1; j <= 3; ++j) Deductions[j - 1].EditU = get(Numbered("УД"_cp, j));
  for (int j = 1; j <= 3; ++j) Deductions[j - 1].EditNud = get(Numbered("НУД"_cp, j));
  for (int j = 1; j <= 3; ++j) SetEditUS(j, get(Numbered("СУД"_cp, j)));
  EditKNDFL = get(kTaxCode);
  EditNNDFL = get(kTaxName);
  SetEditSNDFL(get(kTaxSum));
  RadioButtonY = get(kTaxDeductions, "1") == "1";
  EditDtV = get(kAccrued);
  EditDtNal = get(kPaid);
  // Read after the earnings, since SetEdit has already put its own corrected sum into each row.
  for (int n = 1; n <= 12; ++n) SetEditCorr(n, get(Numbered("ИТС"_cp, n)));
  // The days and coefficients, from which EditT and EditCorr are derived, come after those stored
  // results and pass through LoadRuleInput instead of going straight to the setters.
  for (int n = 1; n <= 12; ++n)
    LoadRuleInput(Rows[n - 1].EditTb, get(Numbered("ЗНТ"_cp, n)), [&](const std::string& v) { SetEditTb(n, v); });
  for (int n = 1; n <= 12; ++n)
    LoadRuleInput(Rows[n - 1].EditK, get(Numbered("КФ"_cp, n)), [&](const std::string& v) { SetEditK(n, v); });
  for (int i = 1; i <= 5; ++i) Lines[i - 1].LabelM = get(Numbered("ЭЮЯ"_cp, i));
}

void TCalcModel::Store(TQzBase& record) const {
  using namespace lumev;
  // Texts are stored trimmed, as Load trims them. The average, the column totals and EditItR are
  // not written; Load gets them again through the setters.
  auto set = [&](std::string_view code, std::string_view value) { record.FieldSet(code, StrTrim(value)); };
  set(kKind, Label13);
  set(kOrder, PeOrder);
  set(kWorkFrom, PeWorkFrom);
  set(kWorkTo, PeWorkTo);
  // The flags are stored as "1" or "0", and Load takes anything but "1" as off.
  record.FieldSet(kDismissal, CheckBoxUvol ? "1" : "0");
  set(kCard, KKarsen);
  set(kNumber, EditTn);
  set(kName, EditFio);
  record.FieldSet(kDepartment, KParvis);
  set(kFrom, EditSt);
  set(kTo, EditFn);
  record.FieldSet(kSource, RadioButton2 ? "1" : "0");
  for (int n = 1; n <= 12; ++n) {
    set(Numbered("СУМ"_cp, n), Rows[n - 1].Edit);
    set(Numbered("ТБ"_cp, n), Rows[n - 1].EditT);
  }
  for (int i = 1; i <= 5; ++i) set(Numbered("НЧ"_cp, i), Lines[i - 1].EditC);
  for (int i = 1; i <= 5; ++i) set(Numbered("НАЗ"_cp, i), Lines[i - 1].EditNch);
  for (int i = 1; i <= 5; ++i) set(Numbered("ДН"_cp, i), Lines[i - 1].EditD);
  for (int i = 1; i <= 5; ++i) set(Numbered("СМ"_cp, i), Lines[i - 1].EditSym);
  for (int j = 1; j <= 3; ++j) set(Numbered("ФР"_cp, j), Deductions[j - 1].EditKodF);
  for (int j = 1; j <= 3; ++j) set(Numbered("УД"_cp, j), Deductions[j - 1].EditU);
  for (int j = 1; j <= 3; ++j) set(Numbered("НУД"_cp, j), Deductions[j - 1].EditNud);
  for (int j = 1; j <= 3; ++j) set(Numbered("СУД"_cp, j), Deductions[j - 1].EditUS);
  set(kTaxCode, EditKNDFL);
  set(kTaxName, EditNNDFL);
  set(kTaxSum, EditSNDFL);
  record.FieldSet(kTaxDeductions, RadioButtonY ? "1" : "0");
  set(kAccrued, EditDtV);
  set(kPaid, EditDtNal);
  // The corrected sums are stored along with the days and coefficients behind them, so a sum
  // corrected by hand is recorded too.
  for (int n = 1; n <= 12; ++n) set(Numbered("ИТС"_cp, n), Rows[n - 1].EditCorr);
  for (int n = 1; n <= 12; ++n) set(Numbered("ЗНТ"_cp, n), Rows[n - 1].EditTb);
  for (int n = 1; n <= 12; ++n) set(Numbered("КФ"_cp, n), Rows[n - 1].EditK);
  for (int i = 1; i <= 5; ++i) set(Numbered("ЭЮЯ"_cp, i), Lines[i - 1].LabelM);
}

}  // namespace lumev10
