#pragma once
// Binding of Tiral15a: fund contributions of 2015.

#include "library/modules/bindings/DllFamily.h"

class TDllTiral15a : public TDllOf<TTiralCards, "Tiral15a"> {
 public:
  ~TDllTiral15a() override;
};
