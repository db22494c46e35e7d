/*
 * Recalculates a vacation card as its texts change, and moves the card to and from a record. A
 * month's sum or coefficient gives its corrected sum; the corrected sums and the timesheet days
 * are totalled, their quotient is the average for a day, and the average times a line's days is
 * that line's pay. The steps pass their results on as text in the card's members, so each has to
 * run after the one it reads from. Load goes through the setters and so sets off the same chain,
 * while Store writes the texts as they stand.
 */
#include "modules/Lumev08a/Calc.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/documents/Records.h"
#include "platform/codepage.h"

namespace lumev08 {

namespace {

using lumev::Money;

// The number is not padded: СУМ1 to СУМ12.
std::string Numbered(std::string_view stem, int n) { return S(stem) + std::to_string(n); }

}  // namespace

// The captions follow from the start date, and SetEditTb reads the length of a month from them.
// The date therefore has to be set before any timesheet value.
void TCardModel::SetEditSt(std::string_view t) {
  lumev::TextChange(EditSt, t, [&] {
    const std::array<std::string, 12> captions = lumev::MonthCaptions(EditSt);
    for (std::size_t n = 0; n < Rows.size(); ++n) Rows[n].ButtonK = captions[n];
  });
}
// Months count from 1 to 12 and pay lines from 1 to 5 in these setters. An index of 0 would wrap
// round to a huge place in the array.
void TCardModel::SetEdit(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].Edit, t, [&] {
    Count_corr(n);
    Label20 = Choose_Sr();
  });
}
void TCardModel::SetEditK(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].EditK, t, [&] { Count_corr(n); });
}
void TCardModel::SetEditCorr(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].EditCorr, t, [&] { EditCorrChange(); });
}
void TCardModel::SetEditTb(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].EditTb, t, [&] {
    const TMonthRow& r = Rows[std::size_t(n - 1)];
    // Scales the days to a month of kFullMonthDays: a value equal to the month's own length gives
    // exactly kFullMonthDays. It goes through SetEditT so that the total and the average follow.
    SetEditT(n, Money(TextToNum(r.EditTb) * kFullMonthDays / lumev::CaptionMonthDays(r.ButtonK)));
  });
}
void TCardModel::SetEditT(int n, std::string_view t) {
  lumev::TextChange(Rows[std::size_t(n - 1)].EditT, t, [&] { EditTChange(); });
}
void TCardModel::SetEditD(int j, std::string_view t) {
  lumev::TextChange(Lines[std::size_t(j - 1)].EditD, t, [&] { EditDChange(j); });
}

void TCardModel::Count_corr(int n) {
  TMonthRow& r = Rows[std::size_t(n - 1)];
  // Assigned directly and not through SetEditCorr, so the step that follows has to be called here.
  r.EditCorr = lumev::RowCorrected(r.Edit, r.EditK);
  EditCorrChange();  // also when the text stays
}

void TCardModel::EditCorrChange() {
  // The total comes first, since Count_sped reads it back from the label.
  LabelCorrSum = Choose_Corr();
  Count_sped();
}

void TCardModel::EditTChange() {
  Label22 = Choose_Tb();
  Count_sped();
}

void TCardModel::Count_sped() {
  const long double days = TextToNum(Label22);
  // Without days the average becomes empty instead of dividing by zero. For example, 12000 over
  // 240 days gives 50 a day, and a line of 14 days then comes to 700.
  EditSped = days > 0 ? Money(TextToNum(LabelCorrSum) / days) : std::string();
  EditSpedChange();
}

void TCardModel::EditSpedChange() {
  // The average enters every pay line, so a change to it reworks all five.
  for (int j = 1; j <= 5; ++j) EditDChange(j);
}

void TCardModel::EditDChange(int j) {
  TPayLine& l = Lines[std::size_t(j - 1)];
  l.EditSym = Money(TextToNum(l.EditD) * TextToNum(EditSped));
}

std::string TCardModel::Choose_Sr() const { return lumev::ColumnTotal(Rows, &TMonthRow::Edit); }
std::string TCardModel::Choose_Corr() const { return lumev::ColumnTotal(Rows, &TMonthRow::EditCorr); }
std::string TCardModel::Choose_Tb() const { return lumev::ColumnTotal(Rows, &TMonthRow::EditT); }
bool TCardModel::prov_sym() const { return lumev::ColumnComplete(Rows, &TMonthRow::Edit); }
bool TCardModel::prov_tab() const { return lumev::ColumnComplete(Rows, &TMonthRow::EditT); }

bool TCardModel::prov_save() const { return lumev::RowsSaveAccepted(prov_sym(), prov_tab()); }

void TCardModel::Calculate(const std::string& pathData, const lumev::TCodeListed& listed) {
  // Lives until the method ends, so it covers the early return as well.
  const lumev::TDisabledWhile running(Enabled);
  // Points at the first field that is wanting, the name before the date, ahead of the check that
  // may refuse the start. A date needs ten characters: 01.02.2009 passes, 1.02.2009 with nine does
  // not.
  if (StrTrim(EditFio).empty()) Focused = "EditFio";
  else if (StrTrim(EditSt).size() < 10) Focused = "EditSt";
  if (lumev::CalcStartRefused(EditFio, EditSt)) return;
  lumev::OldPayrollFill(*this, pathData, StrTrim(EditTn), listed, "29.4");
}

// ---- the record ----

void TCardModel::Load(TQzBase& record) {
  using namespace lumev;
  // A field the record lacks comes back as an empty text.
  auto get = [&](std::string_view code) { return StrTrim(record.FieldGet(code, "")); };
  CardCode = get(kCard);
  EditTn = get(kNumber);
  EditFio = get(kName);
  // Set ahead of the months, because the timesheet values below are converted by the captions this
  // makes.
  SetEditSt(get(kFrom));
  EditFn = get(kTo);
  for (int n = 1; n <= 12; ++n) {
    SetEdit(n, get(Numbered("СУМ"_cp, n)));
    SetEditT(n, get(Numbered("ТБ"_cp, n)));
  }
  for (int j = 1; j <= 5; ++j) Lines[std::size_t(j - 1)].EditC = get(Numbered("НЧ"_cp, j));
  for (int j = 1; j <= 5; ++j) Lines[std::size_t(j - 1)].EditNch = get(Numbered("НАЗ"_cp, j));
  // The setter works out EditSym, so the stored sums are read after it. The setters further down
  // can still rework the lines.
  for (int j = 1; j <= 5; ++j) SetEditD(j, get(Numbered("ДН"_cp, j)));
  for (int j = 1; j <= 5; ++j) Lines[std::size_t(j - 1)].EditSym = get(Numbered("СМ"_cp, j));
  for (int j = 1; j <= 5; ++j) Deductions[std::size_t(j - 1)].EditU = get(Numbered("УД"_cp, j));
  for (int j = 1; j <= 5; ++j) Deductions[std::size_t(j - 1)].EditNud = get(Numbered("НУД"_cp, j));
  for (int j = 1; j <= 5; ++j) Deductions[std::size_t(j - 1)].EditUS = get(Numbered("СУД"_cp, j));
  // Follows the months' sums, whose setter computes the corrected sums and would overwrite these.
  for (int n = 1; n <= 12; ++n) SetEditCorr(n, get(Numbered("ИТС"_cp, n)));
  // The setters of ЗНТ and КФ rework the EditT and EditCorr loaded above, so these two come last.
  // LoadRuleInput is given the bare field as well as its setter.
  for (int n = 1; n <= 12; ++n)
    LoadRuleInput(Rows[std::size_t(n - 1)].EditTb, get(Numbered("ЗНТ"_cp, n)),
                  [&](const std::string& v) { SetEditTb(n, v); });
  for (int n = 1; n <= 12; ++n)
    LoadRuleInput(Rows[std::size_t(n - 1)].EditK, get(Numbered("КФ"_cp, n)),
                  [&](const std::string& v) { SetEditK(n, v); });
}

// The codes have to match those in Load. The totals and the daily average are not stored; the
// setters build them again on loading.
void TCardModel::Store(TQzBase& record) const {
  using namespace lumev;
  // an empty text removes the field
  auto set = [&](std::string_view code, std::string_view value) { record.FieldSet(code, StrTrim(value)); };
  set(kCard, CardCode);
  set(kNumber, EditTn);
  set(kName, EditFio);
  set(kFrom, EditSt);
  set(kTo, EditFn);
  for (int n = 1; n <= 12; ++n) {
    set(Numbered("СУМ"_cp, n), Rows[std::size_t(n - 1)].Edit);
    set(Numbered("ТБ"_cp, n), Rows[std::size_t(n - 1)].EditT);
  }
  for (int j = 1; j <= 5; ++j) set(Numbered("НЧ"_cp, j), Lines[std::size_t(j - 1)].EditC);
  for (int j = 1; j <= 5; ++j) set(Numbered("НАЗ"_cp, j), Lines[std::size_t(j - 1)].EditNch);
  for (int j = 1; j <= 5; ++j) set(Numbered("ДН"_cp, j), Lines[std::size_t(j - 1)].EditD);
  // The computed sums are stored as they stand, with no recalculation here.
  for (int j = 1; j <= 5; ++j) set(Numbered("СМ"_cp, j), Lines[std::size_t(j - 1)].EditSym);
  for (int j = 1; j <= 5; ++j) set(Numbered("УД"_cp, j), Deductions[std::size_t(j - 1)].EditU);
  for (int j = 1; j <= 5; ++j) set(Numbered("НУД"_cp, j), Deductions[std::size_t(j - 1)].EditNud);
  for (int j = 1; j <= 5; ++j) set(Numbered("СУД"_cp, j), Deductions[std::size_t(j - 1)].EditUS);
  for (int n = 1; n <= 12; ++n) set(Numbered("ИТС"_cp, n), Rows[std::size_t(n - 1)].EditCorr);
  for (int n = 1; n <= 12; ++n) set(Numbered("ЗНТ"_cp, n), Rows[std::size_t(n - 1)].EditTb);
  for (int n = 1; n <= 12; ++n) set(Numbered("КФ"_cp, n), Rows[std::size_t(n - 1)].EditK);
}

}  // namespace lumev08
