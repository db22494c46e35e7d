#pragma once
// Binding of Tiral10a: fund contributions of 2010 to 2013.

#include "library/modules/bindings/DllFamily.h"

class TDllTiral10a : public TDllOf<TTiralCards, "Tiral10a"> {
 public:
  ~TDllTiral10a() override;
};
