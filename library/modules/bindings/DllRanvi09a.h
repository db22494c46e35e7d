#pragma once
// Binding of Ranvi09a: HR-document module of the personnel card file (numbered orders).

#include "library/modules/bindings/Bestor16.h"

class TDllRanvi09a : public TDllOf<TBestorDocuments, "Ranvi09a"> {
 public:
  ~TDllRanvi09a() override;
};
