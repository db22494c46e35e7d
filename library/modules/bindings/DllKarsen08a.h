#pragma once
// Binding of Karsen08a: employee payroll cards of working years before 2016.

#include "library/modules/bindings/DllFamily.h"

class TDllKarsen08a : public TDllOf<TKarsenCards, "Karsen08a"> {
 public:
  ~TDllKarsen08a() override;
};
