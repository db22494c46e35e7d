#pragma once
// Binding of Hemar09a: HR-document module of the personnel card file (employment contract).

#include "library/modules/bindings/Bestor16.h"

class TDllHemar09a : public TDllOf<TBestorDocuments, "Hemar09a"> {
 public:
  ~TDllHemar09a() override;
};
