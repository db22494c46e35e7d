#pragma once
// Binding of Lumev10a: vacation pay, working years from 2010.

#include "library/modules/bindings/DllFamily.h"

class TDllLumev10a : public TDllOf<TLeaveDocuments, "Lumev10a"> {
 public:
  ~TDllLumev10a() override;
};
