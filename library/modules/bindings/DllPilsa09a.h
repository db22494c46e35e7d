#pragma once
// Binding of Pilsa09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllPilsa09a : public TDllOf<TBestorDocuments, "Pilsa09a"> {
 public:
  ~TDllPilsa09a() override;
};
