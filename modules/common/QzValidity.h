#pragma once
// Validity periods and rate rows of reference tables.
//
// A record of a tariff, rate or code table is valid from its first day СТР
// to its last day КОН, both inclusive; either may be shortened to a year or a
// year and month, and an empty one is open. A date belongs to the record when
// the first day padded on the right with "0" and the last day padded with "9"
// to eight characters enclose it, compared as texts.
//
// The tariff and rate tables (Mirel.QzB, TaxPFRF.QzB and the other scales)
// are read by the contribution builds row by row: the first live row in file
// order that is valid at the date, carries the code and, in a rate scale,
// holds the base in its band МИНС..МАКС gives the rates. A scale's
// contribution is the band's fixed sum plus its rate on the part of the base
// above МИНС. For example, the pension scale of a tariff on 1 January:
//   TQzRateQuery q{.Date = "20170101", .CodeField = "ПРД"_cp, .Code = "01",
//                  .Match = TQzCodeMatch::Trimmed, .Base = "900000"};
//   TQzBFieldList row;
//   if (QzRateRowFind(system + "TaxPFRF.QzB", q, row))
//     due = QzRateDue(row, "900000", "ПФСт"_cp, "СПФСт"_cp);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TQzBFieldList;

// The first day as eight characters: padded with "0" (or cut); empty gives "00000000".
std::string QzValidFrom(std::string_view start);
// The last day as eight characters: padded with "9" (or cut); empty gives "99999999".
std::string QzValidTo(std::string_view end);
// The date (YYYYMMDD) lies within start..end.
bool QzValidAt(std::string_view start, std::string_view end, std::string_view date);
// The same rule for any width: first padded with "0" and last with "9" to
// `width` characters (or cut) enclose the value (the birth years of the
// pension scale have four).
bool QzWithin(std::string_view first, std::string_view last, std::string_view value, int width);

// The base lies in the band: МИНС not above it and МАКС zero or empty (no
// upper bound) or not below it, both compared as amounts (NumStrCompare).
bool QzBandHolds(std::string_view min, std::string_view max, std::string_view base);

// How a row's stored code meets the code looked for (which is never trimmed).
enum class TQzCodeMatch {
  Exact,    // byte for byte
  Trimmed,  // the stored code without its leading and trailing blanks
};
bool QzCodeMatches(std::string_view stored, std::string_view code, TQzCodeMatch how);

// What a reader looks for in a tariff or rate table.
struct TQzRateQuery {
  std::string Date{};            // YYYYMMDD within СТР..КОН
  std::string_view CodeField{};  // КОД of the tariffs, ПРД of the scales
  std::string Code{};
  TQzCodeMatch Match = TQzCodeMatch::Exact;
  std::optional<std::string> Base{};  // when given: within МИНС..МАКС
  // Further ranges a row must enclose, e.g. the birth years РНЧ..РКН of width 4.
  struct TRange {
    std::string_view First{};
    std::string_view Last{};
    std::string Value{};
    int Width = 8;
  };
  std::vector<TRange> Ranges{};
};

// The row (its fields) passes every condition of the query.
bool QzRateRowPasses(TQzBFieldList& row, const TQzRateQuery& query);
// The first live record after the header record of the file, in file order,
// that passes; its fields are copied into `row`. A record that cannot be read
// is skipped. False when none passes or the file is missing or does not open.
bool QzRateRowFind(std::string_view fileName, const TQzRateQuery& query, TQzBFieldList& row);

// fixed + (base − lower) × rate / 100: the difference by NumStrSub, the
// product rounded once to two decimals half away from zero (NumToText), the
// fixed sum added by NumStrAdd.
std::string QzRegressive(std::string_view base, std::string_view lower, std::string_view rate, std::string_view fixed);
// The contribution on `base` by a row of a scale: its rate and fixed-sum
// fields (ПФСт and СПФСт, ФСС and СФСС, ФОМ and СФОМ ...) over its МИНС.
std::string QzRateDue(TQzBFieldList& row, std::string_view base, std::string_view rateField,
                      std::string_view fixedField);
