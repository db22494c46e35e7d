#pragma once
// Binding of Zentra16a: service records (its three captions go through TLordDll's APoleSet,
// BPoleSet, VPoleSet).

#include "library/DllBinding.h"

class TDllZentra16a : public TDllOf<TLordDll, "Zentra16a"> {
 public:
  ~TDllZentra16a() override;
};
