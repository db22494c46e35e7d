#pragma once
// The repayment dialog's and the payment dialog's logic without widgets: the
// texts of their edits, the change handlers in the edits' event order (a text
// set to what the edit already shows fires nothing), the days since the
// previous repayment, the material benefit on the debt of those days with its
// tax, the remainder, and the dialog's check. The dialogs show it.
#include <functional>
#include <string>

#include "modules/Fenwo08a/CardModel.h"

namespace fenwo {

class TRepaymentModel {
 public:
  explicit TRepaymentModel(const TMVIniUse* settings = nullptr) : Settings(settings) {}

  const TMVIniUse* Settings;      // ЧСТ, ЧДЕ, НАЛ, СРР of the month (none: all empty)
  std::string Old;                // EditOld: the previous repayment's date (or the loan's)
  std::string RestOld;            // EditSOld: the debt before this repayment
  std::string Type;               // ComboBoxTip
  std::string Date;               // EditDat
  std::string Sum;                // EditOt
  std::string RefRate;            // EditRF
  std::string Days;               // EditDn
  std::string Rest;               // EditOs
  std::string Benefit;            // EditMV
  std::string Tax;                // EditNL
  std::string Rate;               // EditSt: the loan's rate
  std::string FirstDay, LastDay;  // of the working month, DD.MM.YYYY
  bool Recalculate = false;
  // The date was refused: the window puts the focus on its edit.
  std::function<void()> OnDateFocus;

  // The working month's first and last day.
  void MonthSet(int year, int month);

  // The edits' texts, each firing its change handler only when it differs.
  void DateSet(const std::string& text);
  void SumSet(const std::string& text);
  void DaysSet(const std::string& text);

  // EditDatChange: a complete date after the previous one and inside the
  // working month gives the days; any other complete date is refused
  // (message, emptied). Runs whatever the recalculation flag.
  void DateChanged();
  // EditDnChange (recalculation on): the benefit and its tax; emptied while
  // the date is incomplete; never below 0.
  void DaysChanged();
  // EditOtChange (recalculation on): the remainder after this repayment.
  void SumChanged();

  // The row's eight values in (a row loads with recalculation off: only its
  // days are recomputed), an empty rate taking the month's СРР; then
  // recalculation on.
  void ValuesSet(const TRepaymentRow& row);
  TRepaymentRow ValuesGet() const;
  // BitBtnOKClick: the remainder, the type and the date are required (its
  // message when one is empty).
  bool OkCheck() const;
};

// Days of the year: 366 for a Gregorian leap year, else 365.
int YearLen(int year);
// The calendar walk from the first date to the second, both DD.MM.YYYY.
int RepaymentDays(const std::string& from, const std::string& to);

// The payment dialog: three texts, no checks.
struct TPaymentModel {
  TPaymentRow Values;
  void ValuesSet(const TPaymentRow& row) { Values = row; }
  const TPaymentRow& ValuesGet() const { return Values; }
};

}  // namespace fenwo
