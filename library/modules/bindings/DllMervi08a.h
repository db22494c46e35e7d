#pragma once
// Binding of Mervi08a: HR-document module of the personnel card file (vacation calculation note).

#include "library/modules/bindings/Bestor16.h"

class TDllMervi08a : public TDllOf<TBestorDocuments, "Mervi08a"> {
 public:
  ~TDllMervi08a() override;
};
