#pragma once
// Binding of Vilta10a: social-insurance rates of the 2010 contribution build.

#include "library/modules/bindings/DllFamily.h"

class TDllVilta10a : public TDllOf<TTarloModule, "Vilta10a"> {
 public:
  ~TDllVilta10a() override;
};
