#pragma once
// Binding of Fosti09a: HR-document module of the personnel card file (travel certificate).

#include "library/modules/bindings/Bestor16.h"

class TDllFosti09a : public TDllOf<TBestorDocuments, "Fosti09a"> {
 public:
  ~TDllFosti09a() override;
};
