#pragma once
// Binding of Brenik10a: sick-leave benefit of 2010 and the alternative calculation before 2016.

#include "library/modules/bindings/DllBinding.h"

class TDllBrenik10a : public TDllOf<TLordDll, "Brenik10a"> {
 public:
  ~TDllBrenik10a() override;
};
