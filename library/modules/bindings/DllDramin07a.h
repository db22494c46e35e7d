#pragma once
// Binding of Dramin07a: the personnel card file of the 2008 vacation module, outside the suite.

#include "library/modules/bindings/DllFamily.h"

class TDllDramin07a : public TDllOf<TOlderPersonnel, "Dramin07a"> {
 public:
  ~TDllDramin07a() override;
};
