#pragma once
// A preceding month's earnings and days as the sick-leave builds of 2010 and
// 2008 read them, on the kit's readers (modules/common/documents/Earnings.h):
// the older dBase payroll beside the data folder, and the current totals
// files and timesheets. The sick leave's own rules are settings of a build:
// how the person's number meets NOM, which codes of the older payroll may
// count, and the year's cap on a month's earnings.
#include <string>
#include <string_view>

#include "modules/common/documents/Earnings.h"

namespace brenik {

using lumev::open_fileNew;   // the totals file: codes up to 4xx in the code book's list
using lumev::open_tabel;     // the old calendar's days when DEN equals RD5
using lumev::open_TabelNew;  // "8", "В", "7", "6", "П" over every timesheet of the month
using lumev::zap_file;       // <data>..\..\orvel\it<YYYY><MM>.dbf
using lumev::zap_fileNew;    // <data><YYYY>\Soval<MM>.qzb

struct TOldPayrollRules {
  // The number padded with "0" to three characters or cut to its last
  // three ("7" meets "007", "1234" meets "234"); else trimmed as shown.
  bool Padded;
  // Codes below 0 count as well; else only 1 to 49 (0 and 50 and above
  // never count).
  bool NegativeCodes;
};
inline constexpr TOldPayrollRules kOldPayroll2010{true, false};
inline constexpr TOldPayrollRules kOldPayroll2008{false, true};

// The person's number as the older payroll's NOM holds it.
std::string OldPayrollNumber(std::string_view tn, const TOldPayrollRules& rules);

// A month's earnings within the cap of its year, two decimals: 16125 in
// "2007", 23400 from 2008; "Не посчитал" for an earlier year.
std::string OldMonthCapped(long double sum, std::string_view year);

// The earnings of the older month file: the number's lines whose code may
// count and is in the list, summed (nothing found or no file: 0) and
// capped by the year.
std::string open_file(const std::string& dbf, const std::string& number, std::string_view year,
                      const lumev::TCodeListed& listed, const TOldPayrollRules& rules);

}  // namespace brenik
