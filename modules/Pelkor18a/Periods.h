#pragma once
// The one-text forms the length-of-service report keeps in its lists: a
// person's periods (thirteen named values per period) and a section 5 line's
// code pairs (ОУТ, КПС). Both are separator-led: the first character
// separates the rows (always CR when written), each row's first character
// separates its name and value tokens (always TAB). Readers take the
// separators from the text itself. The import, the XML return and the print
// read them through these routines.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/bindings/DllColvi08a.h"

// The thirteen values of a period, in their fixed order (the same order as
// the personnel card's service row С1 ... СДк).
using TPeriod = TServiceRow;
enum TPeriodField : int { kStart, kFinish, kTer, kWork, kStav, kStM, kStD, kStPr, kVys, kVysM, kVysD, kVysSt, kVysKod };
inline constexpr std::array<std::string_view, 13> kPeriodNames = {
    "Start", "Finish", "Ter", "Work", "Stav", "St_M", "St_D", "St_Pr", "Vys", "Vys_M", "Vys_D", "Vys_St", "Vys_Kod"};

// separator + name + separator + value; empty for an empty value.
std::string PeriodPairText(std::string_view separator, std::string_view name, std::string_view value);
// The TAB-led pairs of the non-empty values; empty when all are empty.
std::string PeriodRowBuild(const TPeriod& period);
// False for an empty text; else the values by name (later pairs win, unknown
// names ignored).
bool PeriodRowParse(std::string_view text, TPeriod& period);

// The rows of a separator-led text, separator removed (empty rows kept).
std::vector<std::string> LedRows(std::string_view text);

// CR-led rows of the periods, each value trimmed; empty for no periods.
std::string PeriodsTextBuild(const std::vector<TPeriod>& periods);
std::vector<TPeriod> PeriodsTextParse(std::string_view text);

// One pair of section 5 codes: special conditions or long service (column
// 8), position in the lists (column 9).
struct TCodePair {
  std::string Out, Kps;
  bool operator==(const TCodePair&) const = default;
};
bool Razd5RowParse(std::string_view text, TCodePair& pair);
// CR-led rows, each code trimmed; empty for no pairs.
std::string CodesTextBuild(const std::vector<TCodePair>& pairs);
std::vector<TCodePair> CodesTextParse(std::string_view text);

// What the lists show of the two texts: nothing, "Несколько записей..." or
// the one row in short.
std::string PeriodsCellText(std::string_view periods);
std::string CodesCellText(std::string_view codes);

// The periods of a personnel card's service rows (С1 ... СДк, in card
// order) that concern the year: rows starting in the year or running into
// it; the end emptied when it lies after the year, or falls on 31 December
// while a row continues the service past the year. Dates are not clipped.
std::string ImportPeriodsText(const std::vector<TPeriod>& rows, std::string_view year);
