#pragma once
// A statement header as its editor works on it, apart from the window: the
// values, the controls each type enables, and the checks before it is saved.
#include <string>
#include <string_view>
#include <vector>

class TQzBase;

namespace vesto {

struct THeader {
  std::string Number, Date, Name;
  int Type = 0;
  std::string Accrual, Deduction, AccrualName, DeductionName, OrderNumber, OrderDate;

  // Every value trimmed; an empty or unreadable type is 0.
  void Load(TQzBase& record);
  // All eleven values trimmed, the type as its number, whatever it enables.
  void Store(TQzBase& record) const;
};

// What the editor enables for a type: 0 and 2 the accrual and deduction
// pickers, 3 the deduction, 4 the deduction and the payment order, 1 nothing.
struct THeaderStates {
  bool Accrual = false, Deduction = false, PaymentOrder = false;
};
THeaderStates HeaderStates(int type);

// The captions of the types, in the order of the editor's list.
const std::vector<std::string_view>& HeaderTypeCaptions();

// The messages of the checks that fail, in order; none when the header may
// be saved. typeText is what the type list shows.
std::vector<std::string> HeaderCheck(const THeader& h, std::string_view typeText);

}  // namespace vesto
