#pragma once
// Binding of Tarlo08a: the generic code list whose file the host names.

#include "library/modules/bindings/DllBinding.h"

class TDllTarlo08a : public TDllOf<TDllTarloCodes<TDllCalls<TLordDll>>, "Tarlo08a"> {
 public:
  ~TDllTarlo08a() override;
};
