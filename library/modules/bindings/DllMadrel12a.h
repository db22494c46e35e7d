#pragma once
// Binding of Madrel12a: average earnings.

#include "library/modules/bindings/DllBinding.h"

class TDllMadrel12a : public TDllOf<TLordDll, "Madrel12a"> {
 public:
  ~TDllMadrel12a() override;
};
