#pragma once
// Binding of Tovrin09a: HR-document module of the personnel card file (personal card).

#include "library/modules/bindings/Bestor16.h"

class TDllTovrin09a : public TDllOf<TBestorDocuments, "Tovrin09a"> {
 public:
  ~TDllTovrin09a() override;
};
