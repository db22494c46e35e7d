#pragma once
// Binding of Wenki09a: HR-document module of the personnel card file (termination calculation
// note).

#include "library/modules/bindings/Bestor16.h"

class TDllWenki09a : public TDllOf<TBestorDocuments, "Wenki09a"> {
 public:
  ~TDllWenki09a() override;
};
