#pragma once
// Binding of Tessar10a: accrual and deduction code book of 2010 and 2011.

#include "library/modules/bindings/DllFamily.h"

class TDllTessar10a : public TDllOf<TTessarBook, "Tessar10a"> {
 public:
  ~TDllTessar10a() override;
};
