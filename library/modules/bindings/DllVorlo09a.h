#pragma once
// Binding of Vorlo09a: HR-document module of the personnel card file (HR documents without a menu).

#include "library/modules/bindings/Bestor16.h"

class TDllVorlo09a : public TDllOf<TBestorDocuments, "Vorlo09a"> {
 public:
  ~TDllVorlo09a() override;
};
