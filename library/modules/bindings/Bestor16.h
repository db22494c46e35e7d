#pragma once
// TBestor16: the binding base of the personnel family (the personnel module
// Dramin16a and the HR-document modules), with the newer folder set-up.
// TBestorDocuments adds the calls that the personnel module makes of every
// HR-document module; each module's binding class is one of it under its name
// (DllTable.h).

#include <cstdint>
#include <string>

#include "library/modules/bindings/DllBinding.h"

class TBestor16 : public TDllNewerSetUp<TDllCalls<TQzDllFrm>> {
 public:
  ~TBestor16() override;
};

class TBestorDocuments : public TBestor16 {
 public:
  // The module works with the documents of the person (card selector) of that
  // year, or of every year for 0, and returns when the user is done.
  std::int32_t Execute(const std::string& text, const std::string& selector, std::int32_t year);
  // Deletes the person's documents; 0 when done (a missing export answers -1).
  std::int32_t PerformDelete(const std::string& selector, std::int32_t what);
  // The highest order number the module has given; number starts at 0.
  bool FindNumMax(std::int32_t& number);
};
