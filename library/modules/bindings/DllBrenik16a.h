#pragma once
// Binding of Brenik16a: sick-leave benefit, working years from 2016.

#include "library/modules/bindings/DllFamily.h"

class TDllBrenik16a : public TDllOf<TLeaveDocuments, "Brenik16a"> {
 public:
  ~TDllBrenik16a() override;
};
