#pragma once
// Binding of Solim08a: length-of-service table.

#include "library/modules/bindings/DllBinding.h"

class TDllSolim08a : public TDllOf<TLordDll, "Solim08a"> {
 public:
  ~TDllSolim08a() override;
};
