#pragma once
// The files a bank statement goes to the bank as, and its registers. Each
// writer takes what the statement's window shows as plain values (the rows in
// display order with their lines' keys, the two footers, the statement's
// header and the enterprise and bank settings), so tests need no window.
//
// The bank's fixed-width files (one line each, CR LF, code page 866):
//   header "<НМБК><НД1>.k<DD>": ПРД left in 30 | НД1 as is | the row count
//     right in 4 | the total right in 15
//   data "<НМБК><НД1>.s<DD>", a line per row: k left in 10 | НМБК as is |
//     НФБ as is | 19 blanks | surname, first name, the rest of the name, each
//     left in 30 | the account as is | "     0       " | the amount right in
//     15 | "000" | 29 blanks
//   Left-aligned fields keep their first characters, right-aligned ones their
//   last.
// The bank's dBase list "f<4 of НМБК><НОМ in 3>.dbf" is the bank's template
// SB_._DB with its character fields A to G rewritten from record 1: five
// heading records, the column titles, a record per row and the total.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace vesto {

// A row of the statement's list as shown, with the key of its line.
struct TBankRow {
  std::string Key, Number, Name, Account, Amount;
};

struct TBankList {
  std::vector<TBankRow> Rows;  // display order
  std::string Count, Total;    // the footers of "Т.ном" and "Сумма"
};

// The statement's header values and the settings (by code) the files print.
struct TBankHeader {
  std::string Number, Date, PayOrder, PayOrderDate;  // НОМ, ДВД, ПЛН, ПЛД
  std::map<std::string, std::string> Firm;
  // A setting trimmed; "" when not held.
  std::string Of(std::string_view code) const;
};

// A name split at blanks: the text before the first, the text up to the
// second, and the rest (its own blanks kept).
struct TNameParts {
  std::string Surname, First, Rest;
};
TNameParts NameSplit(std::string_view name);

// "f" + the first 4 characters of НМБК (trimmed) + НОМ: the dBase list's
// name. "" when that is not one plain file name.
std::string BankDbfName(const TBankHeader& h);
// "f" + НМБК + НОМ + ext (".xml", ".csv"): the card lists' name, "" when not
// one plain file name.
std::string BankListName(const TBankHeader& h, std::string_view ext);
// The statement number as the names take it: trimmed, padded with "0" on the
// left to 3 characters, its last 3 when longer.
std::string NumberOf3(std::string_view number);

// ---- fixed-width files ----
struct TBankFixedNames {
  std::string Header, Data;  // "" when not one plain file name
};
TBankFixedNames BankFixedNames(const TBankHeader& h, const plat::DateTime& today);
// The lines in code page 1251, as they are before conversion.
std::string BankFixedHeaderLine(const TBankHeader& h, const TBankList& list);
std::vector<std::string> BankFixedDataLines(const TBankHeader& h, const TBankList& list);

enum class TBankFixedResult { Made, HeaderFailed, DataFailed };
// Both files into folder (with its trailing separator) under their names of
// today. A data file that cannot be written takes its header file with it.
TBankFixedResult BankFixedWrite(const std::string& folder, const TBankHeader& h, const TBankList& list,
                                const plat::DateTime& today);

// ---- the dBase list ----
// The template copied to target and filled. False when the copy, the open or
// a write failed, or when the template lacks one of the fields A to F, which
// carry the list; a target copied but not made is removed then. A missing G
// only drops its values.
bool BankDbfWrite(const std::string& templateFile, const std::string& target, const TBankHeader& h,
                  const TBankList& list);

// ---- the registers, into "12org_sb.rtf" ----
inline constexpr std::string_view kRegisterFile = "12org_sb.rtf";

// The card-list register after the fixed-width files.
void CardListRegisterWrite(std::string& file, const TBankHeader& h, const TBankList& list);

// The paged register after the dBase list, in its routines: 20 rows a sheet
// when the list has more than 22, else 22; each sheet closed by its total,
// the signatures and "Лист №"/"Листов №".
int RegisterRowsPerSheet(std::size_t rows);
int RegisterSheets(std::size_t rows);
void RegisterBegin(std::string& file);
void RegisterPageHeading(std::string& file, const TBankHeader& h);
void RegisterRowFormat(std::string& file);
void RegisterRow(std::string& file, int k, const TBankRow& row);
void RegisterTotalFormat(std::string& file);
void RegisterTotal(std::string& file, std::string_view label, std::string_view amount);
void RegisterPageFooter(std::string& file, const TBankHeader& h, int sheet, int sheets);
void RegisterPageBreak(std::string& file);
void RegisterEnd(std::string& file);
void PagedRegisterWrite(std::string& file, const TBankHeader& h, const TBankList& list);

}  // namespace vesto
