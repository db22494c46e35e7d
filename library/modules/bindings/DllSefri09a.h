#pragma once
// Binding of Sefri09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllSefri09a : public TDllOf<TBestorDocuments, "Sefri09a"> {
 public:
  ~TDllSefri09a() override;
};
