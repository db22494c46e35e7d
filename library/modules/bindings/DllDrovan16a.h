#pragma once
// Binding of Drovan16a: contribution rates.

#include "library/modules/bindings/DllFamily.h"

class TDllDrovan16a : public TDllOf<TTarloModule, "Drovan16a"> {
 public:
  ~TDllDrovan16a() override;
};
