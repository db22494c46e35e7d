#include "modules/Fenwo08a/CardRows.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "modules/common/RowLists.h"

namespace fenwo {

namespace {

std::string Ymd(const std::string& dmy) { return DateDMYToYMD(dmy, ""); }

bool Valid(const TLoanCard& card, int row) { return row >= 0 && row < static_cast<int>(card.Repayments.size()); }

// The working month's bounds as YYYYMMDD.
struct TMonthBounds {
  std::string First, Last;
};

TRepaymentModel DialogFor(const TLoanCard& card) {
  TRepaymentModel dialog(card.Context.Settings);
  const int year = card.Context.Clone ? card.Context.Clone->Year : 0;
  const int month = card.Context.Clone ? card.Context.Clone->Month : 0;
  dialog.MonthSet(year, month);
  return dialog;
}

TMonthBounds BoundsOf(const TRepaymentModel& dialog) { return {Ymd(dialog.FirstDay), Ymd(dialog.LastDay)}; }

// The greatest date among the rows (those dated `skip` left out) and the
// first row that holds it (-1: none).
std::pair<std::string, int> Latest(const TLoanCard& card, const std::string* skip = nullptr) {
  std::pair<std::string, int> latest{"", -1};
  for (int i = 0; i < static_cast<int>(card.Repayments.size()); ++i) {
    const std::string ymd = Ymd(card.Repayments[i][kRepDate]);
    if (skip && ymd == *skip) continue;
    if (latest.second < 0 || ymd > latest.first) latest = {ymd, i};
  }
  return latest;
}

// The previous repayment into the dialog; the loan's sum and date stand in
// for a remainder of 0 and a missing date.
void PreviousSet(const TLoanCard& card, TRepaymentModel& dialog, const std::pair<std::string, int>& previous) {
  dialog.RestOld = previous.second >= 0 ? card.Repayments[previous.second][kRepRest] : "";
  dialog.Old = DateYMDToDMY(previous.first, "");
  if (TextToNum(dialog.RestOld) == 0) dialog.RestOld = card.LoanSum;
  if (dialog.Old.empty()) dialog.Old = card.LoanDate;
  dialog.Rate = card.Rate;
}

bool NumberTaken(const TLoanCard& card, const std::string& number, int except) {
  for (int i = 0; i < static_cast<int>(card.Payments.size()); ++i)
    if (i != except && card.Payments[i][1] == number) return true;
  return false;
}

// The payment dialog until its number is free or it is cancelled.
bool PaymentAsk(const TLoanCard& card, TPaymentModel& dialog, int except, const TPaymentShow& show,
                std::string_view refusal) {
  while (show(dialog)) {
    if (!NumberTaken(card, dialog.ValuesGet()[1], except)) return true;
    AskTextOK("Внимание!"_cp, refusal, "Вернуться"_cp);
  }
  return false;
}

// The selected row removed after the question; the one after it selected.
template <class Row>
bool RowErased(std::vector<Row>& rows, int& selected, std::string_view first) {
  if (selected < 0 || selected >= static_cast<int>(rows.size())) return false;
  if (AskTextOKCancel("Внимание!"_cp, RowDeleteQuestion(first), "Удалить"_cp, "Отменить"_cp) != kQzAskOK) return false;
  rows.erase(rows.begin() + selected);
  if (selected >= static_cast<int>(rows.size())) selected = static_cast<int>(rows.size()) - 1;
  return true;
}

}  // namespace

std::string MoneyTotal(const std::string& total, const std::string& value) {
  return NumToText2(TextToNum2(total) + TextToNum2(value));
}

TRepaymentRow RepaymentFooters(const std::vector<TRepaymentRow>& rows) {
  TRepaymentRow footers;
  for (const TRepaymentRow& row : rows)
    for (int column : {kRepSum, kRepDays, kRepBenefit, kRepTax})
      footers[column] = MoneyTotal(footers[column], row[column]);
  return footers;
}

bool RepaymentAdd(TLoanCard& card, int& selected, const TRepaymentShow& show) {
  TRepaymentModel dialog = DialogFor(card);
  const auto latest = Latest(card);
  PreviousSet(card, dialog, latest);
  if (!(BoundsOf(dialog).Last > latest.first)) {
    AskTextOK("Сообщение"_cp, "Существует более поздний возврат!"_cp, "ОК"_cp);
    return false;
  }
  dialog.ValuesSet({});
  if (!show(dialog)) return false;
  card.Repayments.push_back(dialog.ValuesGet());
  selected = static_cast<int>(card.Repayments.size()) - 1;
  return true;
}

bool RepaymentEdit(TLoanCard& card, int& selected, const TRepaymentShow& show) {
  if (!Valid(card, selected)) return false;
  const std::string d = Ymd(card.Repayments[selected][kRepDate]);
  TRepaymentModel dialog = DialogFor(card);
  const auto previous = Latest(card, &d);
  PreviousSet(card, dialog, previous);
  const TMonthBounds month = BoundsOf(dialog);
  if (!(previous.first < d && d <= month.Last && d >= month.First)) return false;
  dialog.Recalculate = false;
  dialog.ValuesSet(card.Repayments[selected]);
  if (!show(dialog)) return false;
  card.Repayments[selected] = dialog.ValuesGet();
  return true;
}

bool RepaymentDelete(TLoanCard& card, int& selected) {
  const std::string d = Valid(card, selected) ? Ymd(card.Repayments[selected][kRepDate]) : "";
  const TMonthBounds month = BoundsOf(DialogFor(card));
  if (!(d >= Latest(card).first && d <= month.Last && d >= month.First)) {
    AskTextOK("Сообщение"_cp, "Удалять нельзя!\rСуществует более поздний возврат!"_cp, "ОК"_cp);
    return false;
  }
  return RowErased(card.Repayments, selected, "Вы действительно желаете удалить\rвозврат и расчет мат.выгоды?"_cp);
}

bool PaymentAdd(TLoanCard& card, int& selected, const TPaymentShow& show) {
  TPaymentModel dialog;
  if (!PaymentAsk(card, dialog, -1, show, "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp)) return false;
  card.Payments.push_back(dialog.ValuesGet());
  selected = static_cast<int>(card.Payments.size()) - 1;
  return true;
}

bool PaymentEdit(TLoanCard& card, int& selected, const TPaymentShow& show) {
  if (selected < 0 || selected >= static_cast<int>(card.Payments.size())) return false;
  TPaymentModel dialog;
  dialog.ValuesSet(card.Payments[selected]);
  if (!PaymentAsk(card, dialog, selected, show, "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp))
    return false;
  card.Payments[selected] = dialog.ValuesGet();
  return true;
}

bool PaymentDelete(TLoanCard& card, int& selected) {
  return RowErased(card.Payments, selected, "Вы действительно желаете удалить\rостаток (сальдо) из списка?"_cp);
}

}  // namespace fenwo
