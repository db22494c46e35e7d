#pragma once
// Validity periods of reference tables. A record of a tariff, rate or code
// table is valid from its first day СТР to its last day КОН, both inclusive;
// either may be shortened to a year or a year and month, and an empty one is
// open. A date belongs to the record when the first day padded on the right
// with "0" and the last day padded with "9" to eight characters enclose it,
// compared as texts.

#include <string>
#include <string_view>

// The first day as eight characters: padded with "0" (or cut); empty gives "00000000".
std::string QzValidFrom(std::string_view start);
// The last day as eight characters: padded with "9" (or cut); empty gives "99999999".
std::string QzValidTo(std::string_view end);
// The date (YYYYMMDD) lies within start..end.
bool QzValidAt(std::string_view start, std::string_view end, std::string_view date);
