#include "modules/Madrel12a/Calc.h"

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/Madrel12a/MainUse.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace madrel {

namespace {

std::string Part(std::string_view t, std::size_t from, std::size_t n) {
  return from < t.size() ? S(t.substr(from, n)) : std::string();
}
std::string Two(long double x) { return NumToText(2, x); }
bool Blank(std::string_view t) { return StrTrim(t).empty(); }
using lumev::ZeroMoney;

const std::string kNotCounted = S(lumev::kNotCounted);

// Every record of a library record file after the header, in file order.
template <class Fn>
bool EachRecord(const std::string& path, Fn&& fn) {
  TQzBase b;
  b.Assign(path);
  if (path.empty() || !plat::FileExists(path) || !b.BaseOpen()) return false;
  for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext())
    if (b.RecordRead()) fn(b);
  b.BaseClose();
  return true;
}

}  // namespace

bool ListHolds(const std::string& list, std::string_view code) {
  bool found = false;
  EachRecord(list, [&](TQzBase& b) {
    if (!found && StrTrim(b.FieldGet("НАЧ"_cp, "")) == code && !StrTrim(b.FieldGet(kQzFieldCode, "")).empty())
      found = true;
  });
  return found;
}

std::string open_TabelNew(const TCalcSources& s, std::string_view yyyy, std::string_view mm, const std::string& kod) {
  std::string result = kNotCounted;
  const std::string year = s.PathData + S(yyyy) + "\\";
  EachRecord(year + "Gendo" + S(mm) + ".qzb", [&](TQzBase& list) {
    const std::string name = "Rindo" + S(mm) + "_" + StrTrim(list.FieldGet(kQzFieldCode, "")) + ".qzb";
    // a key from the list that would lead out of the year folder names no timesheet
    if (!QzNameFromDataPlain(name)) return;
    EachRecord(year + name, [&](TQzBase& row) {
      // the last matching row wins: the days of two timesheets are not added
      if (StrTrim(row.FieldGet(kKod, "")) == kod) result = StrTrim(row.FieldGet("ОД"_cp, ""));
    });
  });
  return result;
}

// ---- the model ----

TCalcModel::TCalcModel() {
  for (TMonthRow& r : Rows) {
    r.ButtonK = S("Корешок"_cp);
    r.ButtonT = S("Табель"_cp);
  }
}

int TCalcModel::Shown() const {
  const int n = TextToInt(EditKLM);
  return n < 0 ? 0 : (n > 12 ? 12 : n);
}

void TCalcModel::SetEditSt(std::string_view t) {
  if (EditSt == t) return;
  EditSt = S(t);
  EditStChange();
}

void TCalcModel::SetEditKLM(std::string_view t) {
  if (EditKLM == t) return;
  EditKLM = S(t);
  EditKLMChange();
}

void TCalcModel::SetRadioButton2(bool on) {
  RadioButton2 = on;
  if (on) EditStChange();
}

void TCalcModel::SetEdit(int i, std::string_view t) {
  TMonthRow& r = Rows[i - 1];
  if (r.Edit == t) return;
  r.Edit = S(t);
  LabelCorrSum = Choose_Sr();
  AverageUpdate();
}

void TCalcModel::SetEditTb(int i, std::string_view t) {
  TMonthRow& r = Rows[i - 1];
  if (r.EditTb == t) return;
  r.EditTb = S(t);
  Label22 = Choose_Tb();
  AverageUpdate();
}

void TCalcModel::SetEditD(int n, std::string_view t) {
  TAccrualRow& a = Accruals[n - 1];
  if (a.EditD == t) return;
  a.EditD = S(t);
  EditDChange(n);
}

void TCalcModel::SetEditSped(std::string_view t) {
  if (EditSped == t) return;
  EditSped = S(t);
  EditSpedChange();
}

void TCalcModel::EditStChange() {
  const std::array<std::string, 12> captions = lumev::MonthCaptions(EditSt);
  for (std::size_t i = 0; i < Rows.size(); ++i) Rows[i].ButtonK = captions[i];
}

void TCalcModel::EditKLMChange() {
  if (TextToInt(EditKLM) > 12) {
    SetEditKLM("12");
    return;
  }
  const int n = Shown();
  for (int i = 1; i <= 12; ++i) {
    Rows[i - 1].Visible = i <= n;
    if (i > n) {
      SetEdit(i, "");
      SetEditTb(i, "");
    }
  }
}

std::string TCalcModel::ButtonCalcClick(const TCalcSources& s) {
  const lumev::TDisabledWhile running(Enabled);
  // the refusal's control takes the focus
  if (lumev::CalcStartRefused(EditFio, EditSt)) return Blank(EditFio) ? "EditFio" : "EditSt";
  const int n = Shown();
  if (RadioButton2) {
    const std::string kod = Kod;
    std::vector<std::string> labels;
    for (int i = 1; i <= n; ++i) labels.push_back(Rows[i - 1].ButtonK);
    // a file the month cannot be read from changes no row
    std::vector<std::optional<std::string>> sums;
    if (!lumev::NewPayrollEarnings(
            s.PathData, labels, kod, [&](std::string_view code) { return ListHolds(s.SnMadr, code); }, sums))
      return {};
    for (int i = 1; i <= n; ++i) {
      const std::string label = Rows[i - 1].ButtonK;
      if (sums[std::size_t(i - 1)] && ZeroMoney(Rows[i - 1].Edit)) SetEdit(i, *sums[std::size_t(i - 1)]);
      const std::string days = open_TabelNew(s, lumev::CaptionYear(label), lumev::CaptionMonth(label), kod);
      if (ZeroMoney(Rows[i - 1].EditTb)) SetEditTb(i, days);
    }
    return {};
  }
  const std::string tn3 = lumev::Number3(EditTn);
  for (int i = 1; i <= n; ++i) {
    TMonthRow& r = Rows[i - 1];
    const std::string label = r.ButtonK;
    const std::string path = lumev::zap_file(s.PathData, label);
    if (!plat::FileExists(path)) {
      r.ButtonK = S("Не найден"_cp);
      continue;
    }
    SetEdit(i, lumev::open_file(path, tn3, [&](std::string_view code) { return ListHolds(s.SpMadr, code); }));
    const std::string days = lumev::open_tabel(s.PathData, Part(label, 3, 4) + Part(label, 0, 2), tn3);
    if (TextToInt(days) > 0) {
      SetEditTb(i, days);
      r.ButtonT = days + S("/Таб."_cp);
    }
  }
  LabelCorrSum = Choose_Sr();
  Label22 = Choose_Tb();
  return {};
}

std::string TCalcModel::Choose_Sr() const { return lumev::ColumnTotal(Rows, &TMonthRow::Edit); }

std::string TCalcModel::Choose_Tb() const { return lumev::ColumnTotal(Rows, &TMonthRow::EditTb); }

void TCalcModel::AverageUpdate() {
  const long double days = TextToNum(Label22);
  EditSped = days > 0 ? Two(TextToNum(LabelCorrSum) / days) : std::string();
  EditSpedChange();
}

void TCalcModel::EditDChange(int n) {
  TAccrualRow& a = Accruals[n - 1];
  if (!Blank(a.EditD)) a.EditSym = Two(TextToNum(a.EditD) * TextToNum(EditSped));
}

void TCalcModel::EditSpedChange() {
  for (int n = 1; n <= 5; ++n) EditDChange(n);
}

bool TCalcModel::CardCheck() const {
  return lumev::RowsSaveAccepted(lumev::ColumnComplete(Rows, &TMonthRow::Edit),
                                 lumev::ColumnComplete(Rows, &TMonthRow::EditTb));
}

void TCalcModel::Load(TQzBase& record) {
  auto get = [&](std::string_view code) { return StrTrim(record.FieldGet(code, "")); };
  LabelCod = get(kQzFieldCode);
  Kod = KodOpened = get(kKod);
  EditTn = get(kTnm);
  EditFio = get(kFio);
  Otd = get(kOtd);
  SetEditKLM(get(kMonths));
  SetEditSt(get(kStart));
  SetRadioButton2(get(kNewPay) == "1");
  for (int i = 1; i <= 12; ++i) SetEdit(i, get(MonthSumCode(i)));
  for (int n = 1; n <= 5; ++n) Accruals[n - 1].EditC = get(AccrualCode(n));
  for (int n = 1; n <= 5; ++n) Accruals[n - 1].EditNch = get(AccrualName(n));
  for (int n = 1; n <= 5; ++n) SetEditD(n, get(AccrualDays(n)));
  for (int n = 1; n <= 5; ++n) Accruals[n - 1].EditSym = get(AccrualSum(n));
  for (int i = 1; i <= 12; ++i) SetEditTb(i, get(MonthDaysCode(i)));
}

void TCalcModel::Store(TQzBase& record) const {
  auto set = [&](std::string_view code, std::string_view value) { record.FieldSet(code, StrTrim(value)); };
  set(kKod, Kod);
  set(kTnm, EditTn);
  set(kFio, EditFio);
  record.FieldSet(kOtd, Otd);
  set(kMonths, EditKLM);
  set(kStart, EditSt);
  record.FieldSet(kNewPay, RadioButton2 ? "1" : "0");
  for (int i = 1; i <= 12; ++i) set(MonthSumCode(i), Rows[i - 1].Edit);
  for (int n = 1; n <= 5; ++n) set(AccrualCode(n), Accruals[n - 1].EditC);
  for (int n = 1; n <= 5; ++n) set(AccrualName(n), Accruals[n - 1].EditNch);
  for (int n = 1; n <= 5; ++n) set(AccrualDays(n), Accruals[n - 1].EditD);
  for (int n = 1; n <= 5; ++n) set(AccrualSum(n), Accruals[n - 1].EditSym);
  for (int i = 1; i <= 12; ++i) set(MonthDaysCode(i), Rows[i - 1].EditTb);
}

}  // namespace madrel
