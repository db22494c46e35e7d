#pragma once
// The loan card's two lists without widgets: which repayment may be added,
// edited or deleted (only the latest one, only inside the working month), the
// repayment dialog prepared from the rows before it, payments unique by their
// document number, and the lists' footers. The selected row (-1: none) is the
// list's; the dialogs are shown through the window's callbacks.
#include <array>
#include <functional>
#include <string>

#include "modules/Fenwo08a/CardModel.h"
#include "modules/Fenwo08a/Repayment.h"

namespace fenwo {

// Shows the prepared dialog; true when it closed with OK.
using TRepaymentShow = std::function<bool(TRepaymentModel&)>;
using TPaymentShow = std::function<bool(TPaymentModel&)>;

// Each answers whether the rows changed.
bool RepaymentAdd(TLoanCard& card, int& selected, const TRepaymentShow& show);
bool RepaymentEdit(TLoanCard& card, int& selected, const TRepaymentShow& show);
bool RepaymentDelete(TLoanCard& card, int& selected);
bool PaymentAdd(TLoanCard& card, int& selected, const TPaymentShow& show);
bool PaymentEdit(TLoanCard& card, int& selected, const TPaymentShow& show);
bool PaymentDelete(TLoanCard& card, int& selected);

// A money total as the lists' footers count it: two decimals after each
// addition, empty without rows.
std::string MoneyTotal(const std::string& total, const std::string& value);
// The repayment list's footer, columns 1 to 8: totals of the sum, the days,
// the benefit and the tax, the others empty.
TRepaymentRow RepaymentFooters(const std::vector<TRepaymentRow>& rows);

}  // namespace fenwo
