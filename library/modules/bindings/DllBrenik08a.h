#pragma once
// Binding of Brenik08a: sick-leave benefit of working years before 2010.

#include "library/modules/bindings/DllBinding.h"

class TDllBrenik08a : public TDllOf<TLordDll, "Brenik08a"> {
 public:
  ~TDllBrenik08a() override;
};
