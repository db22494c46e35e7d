#pragma once
// Binding of Yemra09a: HR-document module of the personnel card file (termination order).

#include "library/modules/bindings/Bestor16.h"

class TDllYemra09a : public TDllOf<TBestorDocuments, "Yemra09a"> {
 public:
  ~TDllYemra09a() override;
};
