/*
 * Decides whether a rate table's row applies to a date, code, amount and further ranges, finds the
 * first that does and computes the contribution from it. QzRateRowFind walks the file and asks
 * QzRateRowPasses about each record it can read; QzRateDue then feeds the copied row into
 * QzRegressive. Periods and ranges are compared as padded texts, amounts as numbers.
 */
#include "modules/common/QzValidity.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace {

constexpr int kDateLength = 8;

constexpr std::string_view kFrom = "СТР"_cp, kTo = "КОН"_cp, kMin = "МИНС"_cp, kMax = "МАКС"_cp;

}  // namespace

std::string QzValidFrom(std::string_view start) { return StrPadRight(start, '0', kDateLength); }

std::string QzValidTo(std::string_view end) { return StrPadRight(end, '9', kDateLength); }

// The value is not padded, so it must come in full width: with "2017" at both ends, "20170101"
// passes, but "2017" itself sorts before "20170000" and fails.
bool QzWithin(std::string_view first, std::string_view last, std::string_view value, int width) {
  return StrPadRight(first, '0', width) <= value && value <= StrPadRight(last, '9', width);
}

bool QzValidAt(std::string_view start, std::string_view end, std::string_view date) {
  return QzWithin(start, end, date, kDateLength);
}

// Both edges are inclusive, so a base equal to one band's МАКС and the next one's МИНС fits both
// rows, and file order decides.
bool QzBandHolds(std::string_view min, std::string_view max, std::string_view base) {
  if (NumStrCompare(min, base) > 0) return false;
  return NumStrIsZero(max) || NumStrCompare(base, max) <= 0;
}

bool QzCodeMatches(std::string_view stored, std::string_view code, TQzCodeMatch how) {
  return (how == TQzCodeMatch::Trimmed ? StrTrim(stored) : std::string(stored)) == code;
}

bool QzRateRowPasses(TQzBFieldList& row, const TQzRateQuery& q) {
  if (!QzValidAt(row.FieldGet(kFrom, ""), row.FieldGet(kTo, ""), q.Date)) return false;
  if (q.Base && !QzBandHolds(row.FieldGet(kMin, ""), row.FieldGet(kMax, ""), *q.Base)) return false;
  for (const TQzRateQuery::TRange& r : q.Ranges)
    if (!QzWithin(row.FieldGet(r.First, ""), row.FieldGet(r.Last, ""), r.Value, r.Width)) return false;
  return QzCodeMatches(row.FieldGet(q.CodeField, ""), q.Code, q.Match);
}

bool QzRateRowFind(std::string_view fileName, const TQzRateQuery& query, TQzBFieldList& row) {
  TQzBase file;
  file.Assign(fileName);
  // a missing table holds no row; only an existing one meets the open's retries
  if (!file.Exists() || !file.BaseOpen()) return false;
  bool found = false;
  if (file.RecordGo(1))
    while (!found && file.RecordNext()) {
      if (!file.RecordRead()) {
        // the record's own links still lead on to the next one
        file.Error.Clear();
        continue;
      }
      found = QzRateRowPasses(file, query);
    }
  // The copy has to precede BaseClose, while the file still stands on the found record; otherwise
  // row keeps its former content.
  if (found) row.FieldsCopyFrom(file);
  file.Error.Clear();
  file.BaseClose();
  return found;
}

// With base 900000, lower 800000, rate 10 and fixed 5000, the product is 10000 and the result
// 15000 with two decimals. When NumRoundUnits refuses a step, the text functions work out the same
// sum.
std::string QzRegressive(std::string_view base, std::string_view lower, std::string_view rate, std::string_view fixed) {
  // the texts between the steps are not made: each step's value is the one
  // its text reads back as (NumRoundUnits)
  long double above = 0, product = 0;
  const int decimals = std::max(NumStrDecimals(base), NumStrDecimals(lower));
  const long double difference = TextToNum(base) - TextToNum(lower);
  if (NumRoundUnits(decimals, difference, above) && NumRoundUnits(2, above * TextToNum(rate) / 100, product))
    return NumToText(std::max(NumStrDecimals(fixed), 2), TextToNum(fixed) + product);
  const std::string aboveText = NumStrSub(base, lower);
  return NumStrAdd(fixed, NumToText(2, TextToNum(aboveText) * TextToNum(rate) / 100));
}

// The band is not tested here, so the row should come from a query with the same base; one below
// МИНС makes the product negative.
std::string QzRateDue(TQzBFieldList& row, std::string_view base, std::string_view rateField,
                      std::string_view fixedField) {
  return QzRegressive(base, row.FieldGet(kMin, ""), row.FieldGet(rateField, ""), row.FieldGet(fixedField, ""));
}
