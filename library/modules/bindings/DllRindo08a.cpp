/*
 * Forwards timesheet calls to the module's exports of the same names through inherited helpers.
 * The two display calls send name, days and hours in that order, and the look-ups hand the
 * caller's own strings over as outputs.
 */
#include "library/modules/bindings/DllRindo08a.h"

TDllRindo08a::~TDllRindo08a() = default;

std::int32_t TDllRindo08a::ExecuteTable(const std::string& name, const std::string& days, const std::string& hours) {
  return FuncCloneText3("ExecuteTable", name, days, hours);
}

void TDllRindo08a::ShowTableNameDayHourSet(const std::string& name, const std::string& days, const std::string& hours) {
  CallCloneText3("ShowTableNameDayHourSet", name, days, hours);
}

bool TDllRindo08a::FindTableDayHourOf(const std::string& k, const std::string& tn, std::string& days,
                                      std::string& hours) {
  // Each output carries its own capacity, kDllText for both.
  return FindTextsOut("FindTableDayHourOf", k, tn, TOut{days, kDllText}, TOut{hours, kDllText});
}

bool TDllRindo08a::FindValueOf_KKarsen_KFerrin(const std::string& k, const std::string& column, std::string& value) {
  return FindTextsOut("FindValueOf_KKarsen_KFerrin", k, column, TOut{value, kDllText});
}
