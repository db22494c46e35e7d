#pragma once
// Binding of Kovri09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllKovri09a : public TDllOf<TBestorDocuments, "Kovri09a"> {
 public:
  ~TDllKovri09a() override;
};
