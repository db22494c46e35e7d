#pragma once
// Binding of Lumev08a: vacation pay of working years before 2010.

#include "library/modules/bindings/DllBinding.h"

class TDllLumev08a : public TDllOf<TLordDll, "Lumev08a"> {
 public:
  ~TDllLumev08a() override;
};
