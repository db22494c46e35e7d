#pragma once
// Binding of Soval16a: payroll totals and monthly calculation, working years from 2016.

#include "library/modules/bindings/DllFamily.h"

class TDllSoval16a : public TDllOf<TSovalTotals, "Soval16a"> {
 public:
  ~TDllSoval16a() override;
};
