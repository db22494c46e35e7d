#pragma once
// Binding of Tiral14a: fund contributions of 2014.

#include "library/modules/bindings/DllFamily.h"

class TDllTiral14a : public TDllOf<TTiralCards, "Tiral14a"> {
 public:
  ~TDllTiral14a() override;
};
