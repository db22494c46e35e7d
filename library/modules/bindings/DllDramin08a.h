#pragma once
// Binding of Dramin08a: the older personnel card file, outside the suite.

#include "library/modules/bindings/DllFamily.h"

class TDllDramin08a : public TDllOf<TOlderPersonnel, "Dramin08a"> {
 public:
  ~TDllDramin08a() override;
};
