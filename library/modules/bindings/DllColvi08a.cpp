/*
 * Forwards the period and the service row to the module, unpacking the row into separate in-out
 * texts.
 */
#include "library/modules/bindings/DllColvi08a.h"

#include <tuple>

TDllColvi08a::~TDllColvi08a() = default;

void TDllColvi08a::PeriodSet(const std::string& period) { CallCloneText("PeriodSet", period); }

bool TDllColvi08a::Execute(TServiceRow& row) {
  return std::apply([&](auto&... texts) { return FindTextsOut("Execute", TInOut{texts}...); }, row);
}
