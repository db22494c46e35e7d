#pragma once
// Binding of Rindo08a: one timesheet of the month (its file suffix goes
// through TLordDll's FileSuffixSet).

#include <cstdint>
#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllRindo08a : public TDllOf<TTimesheetShow<TDllCalls<TLordDll>>, "Rindo08a"> {
 public:
  ~TDllRindo08a() override;

  // Shows the timesheet with its name and norms of days and hours.
  std::int32_t ExecuteTable(const std::string& name, const std::string& days, const std::string& hours);
  // Gives the timesheet its name and norms for the ShowTable... calls.
  void ShowTableNameDayHourSet(const std::string& name, const std::string& days, const std::string& hours);
  // The person's days and hours in the timesheet, taken over only on true.
  bool FindTableDayHourOf(const std::string& k, const std::string& tn, std::string& days, std::string& hours);
  // The value of a timesheet column of the person, taken over only on true.
  bool FindValueOf_KKarsen_KFerrin(const std::string& k, const std::string& column, std::string& value);
};
