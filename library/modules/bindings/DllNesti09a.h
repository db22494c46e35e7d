#pragma once
// Binding of Nesti09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllNesti09a : public TDllOf<TBestorDocuments, "Nesti09a"> {
 public:
  ~TDllNesti09a() override;
};
