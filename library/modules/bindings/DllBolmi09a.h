#pragma once
// Binding of Bolmi09a: HR-document module of the personnel card file (scientific worker's record
// card).

#include "library/modules/bindings/Bestor16.h"

class TDllBolmi09a : public TDllOf<TBestorDocuments, "Bolmi09a"> {
 public:
  ~TDllBolmi09a() override;
};
