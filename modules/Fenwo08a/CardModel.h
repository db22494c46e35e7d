#pragma once
// The card of one loan without its widgets: the texts it shows, the keys it
// keeps apart (the loan's, the employee's and the employee's as loaded), the
// repayment and payment rows in the list's order, the record into the card
// and back, the look-ups of the employee and the department through the
// clone's bindings, and the writing of the loan's lines into the month's
// totals file. The card form shows it.
#include <array>
#include <string>
#include <vector>

#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Fenwo08a/FenwoRecord.h"
#include "modules/Fenwo08a/MVIni.h"

class TQzBase;
struct TQzHeadVarItem;

namespace fenwo {

// A repayment row, the list's columns 1 to 8 (kRepaymentCodes).
enum TRepaymentColumn : int { kRepDate, kRepType, kRepSum, kRepRest, kRepRefRate, kRepDays, kRepBenefit, kRepTax };
using TRepaymentRow = std::array<std::string, kRepaymentCodes.size()>;
// A payment row, columns 1 to 3 (kPaymentCodes).
using TPaymentRow = std::array<std::string, kPaymentCodes.size()>;

// The clone a card works for: its folders, year and month, its bindings
// (nullptr: not made) and its settings.
struct TLoanContext {
  const TQzHeadVarItem* Clone = nullptr;
  TDllKarsen08a* Cards = nullptr;
  TDllParvis08a* Departments = nullptr;
  TMVIniUse* Settings = nullptr;
};

// The design text of the calculation label, completed by the working month.
inline constexpr std::string_view kCalculationCaption = "Расчет материальной выгоды и сумма налога НДФЛ за "_cp;

class TLoanCard {
 public:
  explicit TLoanCard(const TLoanContext& context) : Context(context) {}

  TLoanContext Context;

  std::string Key;                 // LabelCod: the loan's К, empty while being added
  std::string EmployeeKey;         // ФК
  std::string EmployeeLoaded;      // ФК as the record had it
  std::string TabNumber;           // EditNom
  std::string Name;                // EditName
  std::string DepartmentKey;       // ОТД
  std::string DepartmentName;      // EditOtd
  std::string LoanDate;            // EditDPZ
  std::string LoanSum;             // EditSZ
  std::string Rate;                // EditPz
  std::string Term;                // EditSp
  std::string Repayment;           // EditSV
  bool RepaymentLocked = false;    // EditSV read-only while the term sets it
  std::string CalculationCaption;  // Label4
  std::vector<TRepaymentRow> Repayments;
  std::vector<TPaymentRow> Payments;

  // The record into the card, every value trimmed: keys, employee and
  // department (its name looked up), the loan's terms with the stored
  // repayment last, the calculation label, the rows in file order.
  void Load(TQzBase& record);
  // The card into the record, every value trimmed (an empty single field
  // removed), the row groups written anew in list order.
  void Store(TQzBase& record) const;

  // EditSpChange: a positive term sets the monthly repayment (loan sum /
  // term, two decimals) and locks it; otherwise it is left open.
  void TermChanged();
  // The department's name from Parvis08a (empty when unknown); its message
  // when the module is missing.
  void DepartmentShow();
  // ButtonFIOClick: the employee chosen in the card module (starting on the
  // card's), then EmployeeFill; false when none was chosen or the module is
  // missing (its message).
  bool EmployeePick();
  // The tab number, name and department of the employee key, then the
  // department's name.
  void EmployeeFill();

  // The loan's lines of the working month into its totals file: the lines
  // of the loan's mark of the employee (as loaded or as now) deleted, then
  // for each repayment of the month the repayment ("Из зарплаты" only), the
  // tax, the benefit and the benefit taken back, the accounts from the
  // employee's card. True without a loan or employee key (nothing to
  // write). False, nothing written, when a due line's code is not set (its
  // message), the card module is missing (its message) or refuses, the
  // file does not open or a line could not be deleted; false after a
  // failed append, the lines before it kept. Logged at level 0.
  bool SovalUpdate();

 private:
  bool SovalWrite();
};

// What a loan card's window offers its job: the card's model.
class TLoanCardHolder {
 public:
  virtual ~TLoanCardHolder() = default;
  virtual TLoanCard& LoanCard() = 0;
};

}  // namespace fenwo
