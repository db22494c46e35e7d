#pragma once
// Binding of Kastu09a: HR-document module of the personnel card file (transfer order).

#include "library/modules/bindings/Bestor16.h"

class TDllKastu09a : public TDllOf<TBestorDocuments, "Kastu09a"> {
 public:
  ~TDllKastu09a() override;
};
