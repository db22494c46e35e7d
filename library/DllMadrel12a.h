#pragma once
// Binding of Madrel12a: average earnings.

#include "library/DllBinding.h"

class TDllMadrel12a : public TDllOf<TLordDll, "Madrel12a"> {
 public:
  ~TDllMadrel12a() override;
};
