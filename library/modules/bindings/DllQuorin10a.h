#pragma once
// Binding of Quorin10a: piece-work orders.

#include "library/modules/bindings/DllBinding.h"

class TDllQuorin10a : public TDllOf<TLordDll, "Quorin10a"> {
 public:
  ~TDllQuorin10a() override;
};
