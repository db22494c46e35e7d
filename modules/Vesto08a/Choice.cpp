/*
 * Picks the people a statement pays, sets what each gets and hands the finished lines one at a
 * time to the caller's add function. Fill asks Payees for personnel numbers and, for a salary,
 * amounts; Payees reads the month's card file through Cards or the month's totals file through
 * TotalsScan. Fill then looks up each person's key in the card module and uses that key for the
 * name, department and card account. The running flag spans the whole fill, so a second press
 * during it returns Busy.
 */
#include "modules/Vesto08a/Choice.h"

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Vesto08a/Records.h"
#include "modules/common/MainUse.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/totals/Incomplete.h"
#include "platform/codepage.h"

namespace vesto {

namespace {

constexpr std::string_view kAdvanceParameter = "ОАВ"_cp;

}  // namespace

// A null department means no department filter. The people come back with a personnel number only,
// their amounts unset.
std::vector<TPayee> TChoiceModel::Cards(const std::string* department, bool dismissedToo) const {
  std::vector<TPayee> out;
  std::string fields;
  // RefWalk takes the field codes as one string, each code closed by a zero byte.
  for (std::string_view code : {karsen::kTabNumber, karsen::kOtdel, karsen::kDismissal}) (fields += code) += '\0';
  RefWalk(
      CardFile(sources_.DataFolder, sources_.Year, sources_.Month), 1,
      [&](TQzBase& r) {
        if (!dismissedToo && !StrTrim(r.FieldGet(karsen::kDismissal, "")).empty()) return;
        // The codes are compared as stored, without trimming, so a blank on either side makes them
        // differ.
        if (department && r.FieldGet(karsen::kOtdel, "") != *department) return;
        out.push_back({r.FieldGet(karsen::kTabNumber, "")});
      },
      fields);
  return out;
}

std::vector<TPayee> TChoiceModel::Payees(const TChoice& choice) const {
  const bool everybody = choice.Who == TWho::All;
  std::vector<TPayee> people;
  if (choice.Who == TWho::List) {
    for (std::string& n : NumberList(choice.ListText)) people.push_back({std::move(n)});
  } else if (choice.Who == TWho::Department) {
    people = Cards(&choice.Department);
  }
  const bool bank = st_.Bank();
  // Advances return before the totals file is touched: their amounts are set later, in Fill.
  // Everybody skips the dismissed for type 3 and includes them for a bank advance.
  if (st_.Type == "3" || (bank && choice.Advance)) {
    if (everybody) people = Cards(nullptr, bank);
    return people;
  }
  // a salary statement: everybody is everybody with a line of the month
  const std::string totals = TotalsFile(sources_.DataFolder, sources_.Year, sources_.Month);
  soval::TotalsIncompleteWarn(totals);
  TotalsScan(totals, people, everybody, StrTrim(choice.Budget), st_.Debit, sources_.BudgetOf);
  std::vector<TPayee> paid;
  // Only a net above 0 is paid: of 1250, 0 and -30 just the first stays.
  for (TPayee& p : people)
    if (TextToNum(p.Amount) > 0) paid.push_back(std::move(p));
  return paid;
}

TFillResult TChoiceModel::Fill(const TChoice& choice, const std::function<bool(const TLine&)>& add) {
  if (running_) return TFillResult::Busy;
  if (st_.Type != "3" && sources_.BudgetsInUse && StrTrim(choice.Budget).empty()) {
    AskCancel("Ошибка!"_cp, "Вернуться"_cp, "Не выбран бюджет финансирования!"_cp);
    return TFillResult::NoBudget;
  }
  running_ = true;
  // The destructor clears the flag on each way out, early returns and exceptions included;
  // otherwise later fills would all answer Busy.
  struct Done {
    bool& r;
    ~Done() { r = false; }
  } done{running_};
  const std::vector<TPayee> payees = Payees(choice);
  TDllKarsen08a* karsen = sources_.Karsen;
  if (!karsen || karsen->Unloaded() || karsen->Alarm() == 0) return TFillResult::Done;
  const bool bank = st_.Bank();
  const bool advance = st_.Type == "3" || (bank && choice.Advance);
  for (std::size_t i = 0; i < payees.size(); ++i) {
    const TPayee& p = payees[i];
    TLine line;
    line.TabNumber = p.TabNumber;
    line.PersonKey = line.PersonShown = karsen->FindKOfTN(p.TabNumber, "");
    line.Name = karsen->FindFIOOfK(line.PersonKey, "");
    line.Department = karsen->FindParvisOfK(line.PersonKey, "");
    if (line.PersonKey.empty())
      LogWrite(0, std::string("Добавление в ведомость: таб.номер \""_cp) + p.TabNumber +
                      std::string("\" нет в картотеке"_cp));
    if (bank) line.Account = karsen->FindValue_K_KDP(line.PersonKey, st_.CardCode, "");
    if (bank || advance) {
      line.Deduction = st_.Deduction;
      line.DeductionName = st_.DeductionName;
    }
    if (advance) {
      line.Amount = choice.SameAmount ? choice.Amount
                                      : karsen->FindValue_K_KDP(line.PersonKey, std::string(kAdvanceParameter), "");
      if (StrTrim(line.Amount).empty())
        LogWrite(0, std::string("Добавление в ведомость: таб.номер \""_cp) + p.TabNumber +
                        std::string("\" без суммы аванса"_cp));
    } else {
      line.Budget = StrTrim(choice.Budget);
      line.Amount = p.Amount;
    }
    // The position counts from 0, so a failure on the first person shows 0.
    if (!add(line)) AskOK("", "", std::string("Ошибка записи "_cp) + std::to_string(i));
  }
  karsen->Retreat();
  return TFillResult::Done;
}

}  // namespace vesto
