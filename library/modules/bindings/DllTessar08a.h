#pragma once
// Binding of Tessar08a: accrual and deduction code book up to 2009.

#include "library/modules/bindings/DllFamily.h"

class TDllTessar08a : public TDllOf<TTessarBook, "Tessar08a"> {
 public:
  ~TDllTessar08a() override;
};
