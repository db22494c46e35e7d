#pragma once
// Binding of Mirel16a: contribution tariff codes.

#include "library/modules/bindings/DllFamily.h"

class TDllMirel16a : public TDllOf<TTarloModule, "Mirel16a"> {
 public:
  ~TDllMirel16a() override;
};
