#pragma once
// A payroll statement's entry as its editor works on it, apart from the
// window: the values in and out of the record, whether it was paid out, the
// payment's total worked out, and the checks before it is saved.
#include <array>
#include <string>
#include <vector>

class TQzBase;

namespace vesto {

struct TPltVLine {
  std::string TabNumber, PersonKey, Name, Department, Accrual, AccrualName, Amount;
  bool Paid = false;
  std::string Deduction, DeductionName, PaidSum;
  // What the editor's deduction rows hold (income tax, two by formula); never
  // filled here, but taken off the payment.
  std::array<std::string, 3> Withheld;

  // The record's values, trimmed; paid when ВВВ is "1".
  void Load(TQzBase& record);
  // The ten values back, trimmed (an empty one removed), ВВВ "1" or removed.
  void Store(TQzBase& record) const;
  // Unpaid, the payment's values go with the mark.
  void PaidSet(bool paid);
  // The amount less the three withheld amounts, two decimals.
  void PaidSumCompute();
};

// A failed check: its message and the control the focus goes to.
struct TPltVFault {
  std::string Text, Focus;
};
// Every check in its order; an entry may be saved when none fails.
std::vector<TPltVFault> PltVCheck(const TPltVLine& line);

// What the list shows as withheld: the three rows' sums, two decimals.
std::string PltVWithheld(TQzBase& record);

}  // namespace vesto
