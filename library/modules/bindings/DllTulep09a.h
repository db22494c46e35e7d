#pragma once
// Binding of Tulep09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllTulep09a : public TDllOf<TBestorDocuments, "Tulep09a"> {
 public:
  ~TDllTulep09a() override;
};
