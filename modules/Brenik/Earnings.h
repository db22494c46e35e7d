#pragma once
// A person's earnings and days of a year as the sick-leave builds read
// them: the contribution cards of the year (every card of the person, each
// card's exemption rows of the social-insurance group subtracted), the 2009
// file of the earlier contributions program (every record of the person)
// and the day codes of the year's timesheets. The calculation takes the
// year's result; the earnings picker shows it month by month.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/codepage.h"

class TQzBase;

namespace brenik {

// Every live record after the header of an existing file that opens, in
// file order, until take answers false; false when the file is missing or
// does not open. A record that cannot be read is skipped.
bool EachRecordOf(const std::string& fileName, const std::function<bool(TQzBase&)>& take);

// The earnings field when no contribution data were found.
inline constexpr std::string_view kNotCounted = "Не посчитал"_cp;

struct TYearEarnings {
  bool Opened = false;  // the year's file exists and opened
  bool Found = false;   // it holds a record of the person
  // told and nothing counted: the file holds a card of nobody, or an amount
  // of the person's that the suite's money cannot hold (QzAmounts.h)
  bool Refused = false;
  // Per month, January first: payments and exempt amounts; a month of a
  // single card shows the payment as stored.
  std::array<std::string, 12> Paid{};
  std::array<std::string, 12> Exempt{};
  std::string PaidTotal;    // 2 decimals
  std::string ExemptTotal;  // 2 decimals; empty without any exemption row
  std::string Result;       // PaidTotal − ExemptTotal; kNotCounted when not opened
};

// "<data>..\..\Tiral10\Data\<year>\SocProf.qzb" and the 2009 file.
std::string CardEarningsFile(const std::string& dataFolder, std::string_view year);
std::string Earnings2009File(const std::string& dataFolder);

TYearEarnings CardEarnings(const std::string& dataFolder, std::string_view year, std::string_view person);
TYearEarnings Earnings2009(const std::string& dataFolder, std::string_view person);
// The result of a person found in the year's file, else kNotCounted: no
// contribution data of the person, whether the file holds no card of them or
// does not open.
std::string EarningsFound(const TYearEarnings& e);
// The year's found result: 2009 from its file, later years from the cards;
// kNotCounted before 2009. refused: as TYearEarnings.
std::string EarningsOfYear(const std::string& dataFolder, int year, std::string_view person, bool* refused = nullptr);

// The person's counted days per month, January first, over the month's list
// Gendo<MM> and every timesheet Rindo<MM>_<K> it names; a missing file
// counts nothing.
std::array<int, 12> DaysOfYear(const std::string& dataFolder, int year, std::string_view person);
// Their sum as decimal text.
std::string DaysOfYearText(const std::string& dataFolder, int year, std::string_view person);

}  // namespace brenik
