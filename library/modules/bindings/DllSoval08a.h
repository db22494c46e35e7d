#pragma once
// Binding of Soval08a: payroll totals and monthly calculation, working years up to 2015.

#include "library/modules/bindings/DllFamily.h"

class TDllSoval08a : public TDllOf<TSovalTotals, "Soval08a"> {
 public:
  ~TDllSoval08a() override;
};
