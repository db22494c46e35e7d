#pragma once
// Binding of Calvo08a: other accruals and deductions.

#include "library/modules/bindings/DllBinding.h"

class TDllCalvo08a : public TDllOf<TLordDll, "Calvo08a"> {
 public:
  ~TDllCalvo08a() override;
};
