#pragma once
// Binding of Dunal09a: HR-document module of the personnel card file (HR documents without a menu).

#include "library/modules/bindings/Bestor16.h"

class TDllDunal09a : public TDllOf<TBestorDocuments, "Dunal09a"> {
 public:
  ~TDllDunal09a() override;
};
