#pragma once
// Binding of Brenik11a: sick-leave benefit of working years 2011 to 2015.

#include "library/modules/bindings/DllBinding.h"

class TDllBrenik11a : public TDllOf<TLordDll, "Brenik11a"> {
 public:
  ~TDllBrenik11a() override;
};
