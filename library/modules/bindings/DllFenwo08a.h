#pragma once
// Binding of Fenwo08a: material benefit on loans.

#include "library/modules/bindings/DllBinding.h"

class TDllFenwo08a : public TDllOf<TLordDll, "Fenwo08a"> {
 public:
  ~TDllFenwo08a() override;
};
