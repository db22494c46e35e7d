#include "library/modules/bindings/DllColvi08a.h"

TDllColvi08a::~TDllColvi08a() = default;

void TDllColvi08a::PeriodSet(const std::string& period) { CallCloneText("PeriodSet", period); }

bool TDllColvi08a::Execute(TServiceRow& row) {
  std::array<std::string*, 13> outs;
  for (std::size_t i = 0; i < outs.size(); ++i) outs[i] = &row[i];
  return FindTextsOut<0, 13>("Execute", {}, outs, 1023);
}
