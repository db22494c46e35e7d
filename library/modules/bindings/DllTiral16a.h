#pragma once
// Binding of Tiral16a: fund contributions of 2016.

#include "library/modules/bindings/DllFamily.h"

class TDllTiral16a : public TDllOf<TTiralCards, "Tiral16a"> {
 public:
  ~TDllTiral16a() override;
};
