#pragma once
// Binding of Mirel16a: contribution tariff codes.

#include "library/DllFamily.h"

class TDllMirel16a : public TDllOf<TTarloModule, "Mirel16a"> {
 public:
  ~TDllMirel16a() override;
};
