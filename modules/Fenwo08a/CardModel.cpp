#include "modules/Fenwo08a/CardModel.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/common/CardQueries.h"
#include "modules/common/QzSisters.h"
#include "modules/common/totals/Totals.h"
#include "platform/file.h"

namespace fenwo {

namespace {

std::string Quoted(std::string_view code, const std::string& value) { return S(code) + "=\"" + value + "\""; }

// One of the four lines of a repayment: its key's ending, its code in the
// settings with its name, the column its sum comes from.
struct TLoanLine {
  const char* Ending;
  TMVIniIndex Code, Name;
  TRepaymentColumn Sum;
};
constexpr TLoanLine kLines[] = {{"_1", kIniKU, kIniNU, kRepSum},
                                {"_2", kIniNDFL, kIniNN, kRepTax},
                                {"_3", kIniMV, kIniNMV, kRepBenefit},
                                {"_4", kIniUMV, kIniNUMV, kRepBenefit}};

bool LineDue(const TLoanLine& line, const TRepaymentRow& row) {
  return line.Code != kIniKU || StrTrim(row[kRepType]) == kFromSalary;
}

// A repayment dated in the clone's year and month (characters 7-10 and 4-5).
bool OfMonth(const TRepaymentRow& row, int year, int month) {
  const std::string& date = row[kRepDate];
  return date.size() >= 10 && date.substr(6, 4) == std::to_string(year) && date.substr(3, 2) == TwoDigits(month);
}

std::string Trimmed(TQzBase& record, std::string_view code) { return StrTrim(record.FieldGet(code, "")); }

}  // namespace

void TLoanCard::Load(TQzBase& record) {
  Key = Trimmed(record, kQzFieldCode);
  EmployeeKey = EmployeeLoaded = Trimmed(record, kEmployee);
  TabNumber = Trimmed(record, kTabNumber);
  Name = Trimmed(record, kName);
  DepartmentKey = Trimmed(record, kDepartment);
  DepartmentShow();
  LoanDate = Trimmed(record, kLoanDate);
  LoanSum = Trimmed(record, kLoanSum);
  Rate = Trimmed(record, kRate);
  Term = Trimmed(record, kTerm);
  TermChanged();
  // after the term, so the stored repayment wins
  Repayment = Trimmed(record, kRepayment);
  const int year = Context.Clone ? Context.Clone->Year : 0, month = Context.Clone ? Context.Clone->Month : 0;
  CalculationCaption = std::string(kCalculationCaption) + " " + MonthName(month) + " " + std::to_string(year);
  Repayments = CardRowsTrimmed(record, kRepaymentCodes);
  Payments = CardRowsTrimmed(record, kPaymentCodes);
}

void TLoanCard::Store(TQzBase& record) const {
  const std::pair<std::string_view, const std::string*> singles[] = {
      {kEmployee, &EmployeeKey}, {kTabNumber, &TabNumber}, {kName, &Name}, {kDepartment, &DepartmentKey},
      {kLoanDate, &LoanDate},    {kLoanSum, &LoanSum},     {kRate, &Rate}, {kTerm, &Term},
      {kRepayment, &Repayment}};
  for (const auto& [code, value] : singles) record.FieldSet(code, StrTrim(*value));
  CardRowsPut(record, kRepaymentCodes, Repayments);
  CardRowsPut(record, kPaymentCodes, Payments);
}

void TLoanCard::TermChanged() {
  const int term = TextToInt(Term);
  RepaymentLocked = term > 0;
  if (RepaymentLocked) Repayment = NumToText(2, TextToNum(LoanSum) / term);
}

void TLoanCard::DepartmentShow() {
  TDllParvis08a* departments = Context.Departments;
  if (departments == nullptr) return;
  if (departments->Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, departments->MissingText);
    return;
  }
  QzGuardedCall(*departments, [&] {
    departments->FindNameOfCardDef(DepartmentKey, "", DepartmentName);
    return true;
  });
}

namespace {

// The binding's missing-module message of the card.
bool Missing(TQzDll& binding) {
  if (!binding.Unloaded()) return false;
  AskCancel("Сообщение"_cp, "Отмена"_cp, binding.MissingText);
  return true;
}

}  // namespace

bool TLoanCard::EmployeePick() {
  TDllKarsen08a* cards = Context.Cards;
  if (cards == nullptr || Missing(*cards)) return false;
  bool picked = false;
  {
    cards->Alarm();
    std::string chosen = EmployeeKey;
    if (cards->ExecuteCard(chosen)) {
      EmployeeKey = chosen;
      picked = true;
    }
    cards->Retreat();
  }
  if (picked) EmployeeFill();
  return picked;
}

void TLoanCard::EmployeeFill() {
  TDllKarsen08a* cards = Context.Cards;
  if (cards == nullptr || Missing(*cards)) return;
  cards->Alarm();
  TabNumber = cards->FindTNOfK(EmployeeKey, "");
  Name = cards->FindFIOOfK(EmployeeKey, "");
  DepartmentKey = cards->FindParvisOfK(EmployeeKey, "");
  DepartmentShow();
  cards->Retreat();
}

bool TLoanCard::SovalUpdate() {
  const std::string head = S("SovalUpdate: KKarsen=\""_cp) + EmployeeKey + S("\" ТН=\""_cp) + TabNumber +
                           S("\" ФИО=\""_cp) + Name + "\"";
  LogWrite(0, head + "...");
  const bool answer = SovalWrite();
  LogWrite(0, head + S(" завершено"_cp));
  return answer;
}

bool TLoanCard::SovalWrite() {
  if (EmployeeKey.empty() || Key.empty() || Context.Clone == nullptr) return true;
  const TQzHeadVarItem& c = *Context.Clone;
  // a due line whose code is not set would be written without it
  if (Context.Settings != nullptr) {
    for (const TMVIniCheck& check : kMVIniChecks) {
      if (check.Field == kIniSRR || !StrTrim(Context.Settings->*kMVIniFields[check.Field].Value).empty()) continue;
      for (const TRepaymentRow& row : Repayments)
        for (const TLoanLine& line : kLines)
          if (line.Code == check.Field && OfMonth(row, c.Year, c.Month) && LineDue(line, row)) {
            MVIniRefuse(check);
            return false;
          }
    }
  }
  TDllKarsen08a* cards = Context.Cards;
  if (cards == nullptr) return false;
  if (cards->Unloaded()) {
    AskCancel("Внимание!"_cp, "Отмена"_cp, cards->MissingText);
    return false;
  }
  if (cards->Alarm() == 0) return false;
  struct Retreat {
    TDllKarsen08a& d;
    ~Retreat() { d.Retreat(); }
  } retreat{*cards};

  soval::TMainUse totals;
  totals.SetFileName(soval::TotalsMonthFile(c.PathData, c.Year, c.Month));
  LogWrite(0, S("БД=\""_cp) + totals.FileName + "\"");
  if (!plat::FileExists(totals.FileName)) return false;
  const std::string mark = S("МВ_"_cp) + Key;
  LogWrite(0, S("Удаление по КВЕД=\""_cp) + mark + "\"...");
  std::vector<std::string> persons{EmployeeKey};
  if (!EmployeeLoaded.empty() && EmployeeLoaded != EmployeeKey) persons.push_back(EmployeeLoaded);
  int deleted = 0;
  const bool cleared = soval::TotalsDeleteByMark(totals, mark, persons, deleted, [](const soval::TTotalsDeleted& l) {
    LogWrite(0, "- " + Quoted(soval::kKod, l.Kod) + " " + Quoted(soval::kTnm, l.Tnm) + " " +
                    Quoted(soval::kFio, l.Fio) + " " + Quoted(soval::kNuk, l.Nuk) + " " + Quoted(soval::kNach, l.Nach) +
                    " " + Quoted(soval::kSum, l.Sum) + " " + Quoted(soval::kKved, l.Kved) +
                    (l.Deleted ? S(" удалено"_cp) : S(" НЕ удалено!"_cp)));
  });
  LogWrite(0, S("Удаление по КВЕД=\""_cp) + mark + S("\" завершено"_cp));
  // lines left behind would be paid twice beside the new ones
  if (!cleared) return false;

  const std::string what = S("Запись по KKarsen=\""_cp) + EmployeeKey + S("\" КВЕД=\""_cp) + mark + "\"";
  LogWrite(0, what + "...");
  bool ok = true;
  const TMVIniUse* settings = Context.Settings;
  for (std::size_t i = 0; i < Repayments.size() && ok; ++i) {
    const TRepaymentRow& row = Repayments[i];
    if (!OfMonth(row, c.Year, c.Month)) continue;
    const std::string key = mark + "_" + std::to_string(i);
    LogWrite(0, "- K=\"" + key + "\"...");
    for (const TLoanLine& line : kLines) {
      if (!ok || !LineDue(line, row)) continue;
      const std::string code = settings ? StrTrim(settings->*kMVIniFields[line.Code].Value) : std::string();
      const std::string name = settings ? StrTrim(settings->*kMVIniFields[line.Name].Value) : std::string();
      std::string debit, credit;  // empty when the card has no account row of the code
      cards->FindDebKred_K_NU(EmployeeKey, code, debit, credit);
      ok = soval::TotalsKeyedAppend(totals, key + line.Ending,
                                    {{soval::kKod, EmployeeKey},
                                     {soval::kTnm, TabNumber},
                                     {soval::kNuk, ""},
                                     {soval::kNach, code},
                                     {soval::kNaz, name},
                                     {soval::kSum, row[line.Sum]},
                                     {soval::kDeb, debit},
                                     {soval::kKrd, credit},
                                     {soval::kSskd, ""},
                                     {soval::kKskd, ""},
                                     {soval::kSvych, ""},
                                     {soval::kKvych, ""},
                                     {soval::kKved, mark},
                                     {soval::kOtd, DepartmentKey},
                                     {soval::kKzr, ""},
                                     {soval::kFio, Name}});
    }
    LogWrite(0, "- K=\"" + key + "\" Done");
  }
  LogWrite(0, what + "=" + (ok ? "True" : "False"));
  return ok;
}

}  // namespace fenwo
