#pragma once
// The loan module's two documents as RTF texts the tests read without
// windows: the month's register of the benefit and its tax over the loans of
// the list (A4 landscape) and one loan's card (A4 portrait); their file names
// in the data folder.
#include <string>
#include <vector>

#include "modules/Fenwo08a/CardModel.h"

class TQzBase;

namespace fenwo {

// One loan of the register, as its card stores it.
struct TRegisterLoan {
  std::string TabNumber, Name, LoanDate, LoanSum, Term, Rate;
  std::vector<TRepaymentRow> Repayments;
};
// The loan of a card record (its values trimmed).
TRegisterLoan RegisterLoanOf(TQzBase& record);

struct TRegisterHead {
  int Year = 0, Month = 0;
  std::string RefRate;  // СРР of the month's settings
};

// The register's eleven cells of a loan for the month: tab number, name,
// date, sum, term, rate, remainder, month benefit, period benefit, month
// tax, period tax.
std::vector<std::string> RegisterCells(const TRegisterLoan& loan, int year, int month);
// The register; `listEmpty` writes its one row of empty cells.
std::string RegisterText(const TRegisterHead& head, const std::vector<TRegisterLoan>& loans, bool listEmpty);
// <data folder>Fenwo<YY><MM>.rtf
std::string RegisterFileName(const std::string& dataFolder, int year, int month);

// The card as it stands: borrower, terms, repayments and their footers.
std::string CardSheetText(const TLoanCard& card);
// KarMV<last three characters of the tab number, "0"-padded>.rtf in the data
// folder; empty when that is no plain file name.
std::string CardSheetFileName(const std::string& dataFolder, const std::string& tabNumber);

}  // namespace fenwo
