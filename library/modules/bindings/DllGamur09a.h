#pragma once
// Binding of Gamur09a: HR-document module of the personnel card file (business-trip assignment).

#include "library/modules/bindings/Bestor16.h"

class TDllGamur09a : public TDllOf<TBestorDocuments, "Gamur09a"> {
 public:
  ~TDllGamur09a() override;
};
