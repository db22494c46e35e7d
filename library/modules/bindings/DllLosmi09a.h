#pragma once
// Binding of Losmi09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllLosmi09a : public TDllOf<TBestorDocuments, "Losmi09a"> {
 public:
  ~TDllLosmi09a() override;
};
