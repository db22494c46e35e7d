#pragma once
// Binding of Zesta09a: HR-document module of the personnel card file (hiring order).

#include "library/modules/bindings/Bestor16.h"

class TDllZesta09a : public TDllOf<TBestorDocuments, "Zesta09a"> {
 public:
  ~TDllZesta09a() override;
};
