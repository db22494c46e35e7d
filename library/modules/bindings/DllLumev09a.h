#pragma once
// Binding of Lumev09a: HR-document module of the personnel card file (vacation order).

#include "library/modules/bindings/Bestor16.h"

class TDllLumev09a : public TDllOf<TBestorDocuments, "Lumev09a"> {
 public:
  ~TDllLumev09a() override;
};
