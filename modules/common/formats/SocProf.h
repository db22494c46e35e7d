#pragma once
// The contribution card file SocProf.QzB of a year, stated once for every
// build that writes it and every module that reads it: the single fields,
// the five exemption row groups and the field dictionary of header record 1.
//
// A card holds, for one person (КФ) and one tariff code (ТРФ), the accrued
// amount of each month (ИТ01..ИТ12) and per fund a row group of exemption
// rows, each row its code, twelve monthly amounts and its yearly cap: the
// n-th value of each of the group's fourteen codes is row n. Writers write
// all fourteen values of every row, an empty value as one blank; readers
// take an empty value and a blank alike as zero. The accident-insurance
// group ТР is stored like the others but has no dictionary entry.
//
// The bases of a year lie in its folder: SocProf.QzB (every card),
// SocProf<budget>.QzB, <department>SocProf.QzB and
// <department>SocProf<budget>.QzB, all of this one format.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace tiral {

// ---- Single fields ----
inline constexpr std::string_view kCardKey = "К"_cp;
inline constexpr std::string_view kCardPerson = "КФ"_cp;   // the person's key in the personnel file, trimmed
inline constexpr std::string_view kCardTariff = "ТРФ"_cp;  // the tariff code, trimmed
inline constexpr std::string_view kCardAmountPrefix = "ИТ"_cp;

inline constexpr std::string_view kCaptionPerson = "Код ос"_cp;
inline constexpr std::string_view kCaptionTariff = "Код тарифа"_cp;
inline constexpr std::string_view kCaptionAmount = "Сумма"_cp;
inline constexpr std::string_view kCaptionExemptCode = "Код льготы"_cp;

inline constexpr int kMonths = 12;

// ---- Row groups ----
// In the order their dictionary entries stand; ТР last, without entries.
enum TCardGroup : int { kGroupPfrf, kGroupFo, kGroupTo, kGroupFss, kGroupTr, kGroupCount };

inline constexpr std::array<std::string_view, kGroupCount> kGroupPrefix = {"ПФРФ"_cp, "ФО"_cp, "ТО"_cp, "ФСС"_cp,
                                                                           "ТР"_cp};
// The code field's suffix and the total's (the row's yearly cap: empty, no cap).
inline constexpr std::string_view kGroupCodeSuffix = "к"_cp;
inline constexpr std::string_view kGroupCapSuffix = "ИТ"_cp;

// A row's fields: the code, the months 1..12, the cap.
inline constexpr int kRowFields = 2 + kMonths;
inline constexpr int kRowCap = kRowFields - 1;

// The fourteen codes of a group's row in field order ("ПФРФк", "ПФРФ01" ..
// "ПФРФ12", "ПФРФИТ").
std::span<const std::string_view> GroupCodes(TCardGroup group);
// "ИТ" + MM of month 1..12.
std::string_view AmountCode(int month);

// One exemption row as stored: a month written empty reads as one blank.
struct TExemptRow {
  std::string Code;
  std::array<std::string, kMonths> Months;  // January first
  std::string Cap;
  bool operator==(const TExemptRow&) const = default;
};

// The stem of the card files and the name of a year's base: the year folder
// (ending with its separator), the department code (empty: all) before the
// stem and the budget code (empty: all) after it. A code that is not one
// plain file-name component gives no name (empty): that base cannot be opened.
inline constexpr std::string_view kCardStem = "SocProf";
std::string CardBaseName(std::string_view yearFolder, std::string_view department, std::string_view budget);

}  // namespace tiral
