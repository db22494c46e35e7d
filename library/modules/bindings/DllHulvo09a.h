#pragma once
// Binding of Hulvo09a: HR-document module of the personnel card file (business-trip order).

#include "library/modules/bindings/Bestor16.h"

class TDllHulvo09a : public TDllOf<TBestorDocuments, "Hulvo09a"> {
 public:
  ~TDllHulvo09a() override;
};
