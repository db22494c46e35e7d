#pragma once
// Binding of Drovan16a: contribution rates.

#include "library/DllFamily.h"

class TDllDrovan16a : public TDllOf<TTarloModule, "Drovan16a"> {
 public:
  ~TDllDrovan16a() override;
};
