#pragma once
// Binding of Lisko08a: dBase reference module outside the suite, only loaded and given the log
// settings.

#include "library/modules/bindings/DllBinding.h"

class TDllLisko08a : public TDllOf<TQzDllFrm, "Lisko08a"> {
 public:
  ~TDllLisko08a() override;
};
