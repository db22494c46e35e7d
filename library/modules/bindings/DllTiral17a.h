#pragma once
// Binding of Tiral17a: fund contributions from 2017.

#include "library/modules/bindings/DllFamily.h"

class TDllTiral17a : public TDllOf<TTiralCards, "Tiral17a"> {
 public:
  ~TDllTiral17a() override;
};
