#pragma once
// Binding of Gendo08a: the month's list of timesheets.

#include <cstdint>
#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllGendo08a : public TDllOf<TTimesheetShow<TDllCalls<TLordDll>>, "Gendo08a"> {
 public:
  ~TDllGendo08a() override;

  // For every timesheet that has the person (card key, personnel number): its
  // name, days and hours, each followed by the separator; the text is taken
  // over only on true.
  bool ListTableNameDayHourOf(const std::string& k, const std::string& tn, const std::string& separator,
                              std::string& text, std::int32_t maxLen);
};
