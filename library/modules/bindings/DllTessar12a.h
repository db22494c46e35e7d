#pragma once
// Binding of Tessar12a: accrual and deduction code book of 2012 to 2015.

#include "library/modules/bindings/DllFamily.h"

class TDllTessar12a : public TDllOf<TTessarBook, "Tessar12a"> {
 public:
  ~TDllTessar12a() override;
};
