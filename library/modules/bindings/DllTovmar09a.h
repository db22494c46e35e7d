#pragma once
// Binding of Tovmar09a: HR-document module of the personnel card file (civil servant's personal
// card).

#include "library/modules/bindings/Bestor16.h"

class TDllTovmar09a : public TDllOf<TBestorDocuments, "Tovmar09a"> {
 public:
  ~TDllTovmar09a() override;
};
