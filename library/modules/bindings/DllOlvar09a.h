#pragma once
// Binding of Olvar09a: HR-document module of the personnel card file (work acceptance act).

#include "library/modules/bindings/Bestor16.h"

class TDllOlvar09a : public TDllOf<TBestorDocuments, "Olvar09a"> {
 public:
  ~TDllOlvar09a() override;
};
