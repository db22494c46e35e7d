#pragma once
// The accrual and deduction code book Tessar.QzB of a working year: its
// record and the field codes every reader takes.
//
// The file: one record file per working year, <data folder><YYYY>\Tessar.QzB
// (stem and extension are the clone's), one header record (the field
// dictionary), no index, no initial records. Each record is one code; a field
// left empty is absent, so absent and empty mean the same everywhere.
//
// Classes of codes, by the first character of КОД:
//   "0".."4"  accrual: carries the income-tax rate НДФЛ; may carry НУД, НУС,
//             НУСЪ, НУУ and the five fund codes;
//   "5"       reserved for the codes the program makes itself ("582", "583",
//             "593", "595": income tax on fixed advance payments at 13, 9,
//             30 and 35 %); the card refuses it;
//   "6".."9"  deduction: carries Тип ("1" a deduction proper, "2" a payment)
//             and, with Тип "1", Тип1 ("0" not income tax, "1" the income tax
//             of the calculation, "2" income tax for the funding budgets);
//             НДФЛ only with Тип1 "1" or "2"; no income, discount or fund codes.
// Ties: Тип and Тип1 only on deductions, Тип1 only with Тип "1"; at most one
// record with Тип "1", Тип1 "1" for each rate, "13" and "13d" being two rates
// ("d": a dividend taxed at 13 % but counted apart from other 13 % income).
// НУСЪ present means discounts are combined, absent incomes; НУСЪ and НУУ
// matter only with НУС. ДБКР: "0" the payroll account БуЗП is on the debit
// side, "1" on the credit side, "-1" not chosen. ЪЫ not empty hides a code
// from lists; the exports still find it. Codes beginning with "82", "83",
// "93", "95" are kept for the income-tax deductions at 13, 9, 30 and 35 %.
#include <string_view>

#include "platform/codepage.h"

namespace tessar {

inline constexpr std::string_view kKod = "КОД"_cp, kNaz = "НАЗ"_cp, kNud = "НУД"_cp, kNus = "НУС"_cp,
                                  kNusJoin = "НУСЪ"_cp, kNuu = "НУУ"_cp, kNue = "НУЕ"_cp, kNupf = "НУПФ"_cp,
                                  kNufs = "НУФС"_cp, kNufo = "НУФО"_cp, kNuto = "НУТО"_cp, kNutr = "НУТР"_cp,
                                  kNdfl = "НДФЛ"_cp, kBuZp = "БуЗП"_cp, kBuUch = "БуУч"_cp, kDbKr = "ДБКР"_cp,
                                  kHide = "ЪЫ"_cp, kType = "Тип"_cp, kType1 = "Тип1"_cp;

}  // namespace tessar
