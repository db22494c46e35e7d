#pragma once
// Binding of Pradi09a: HR-document module of the personnel card file (reward order).

#include "library/modules/bindings/Bestor16.h"

class TDllPradi09a : public TDllOf<TBestorDocuments, "Pradi09a"> {
 public:
  ~TDllPradi09a() override;
};
