#pragma once
// Binding of Mirel14a: the older contribution tariff codes, outside the suite.

#include "library/modules/bindings/DllFamily.h"

class TDllMirel14a : public TDllOf<TTarloModule, "Mirel14a"> {
 public:
  ~TDllMirel14a() override;
};
