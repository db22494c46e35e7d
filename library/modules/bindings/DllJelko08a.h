#pragma once
// Binding of Jelko08a: rules of the month change.

#include "library/modules/bindings/DllBinding.h"

class TDllJelko08a : public TDllOf<TLordDll, "Jelko08a"> {
 public:
  ~TDllJelko08a() override;
};
