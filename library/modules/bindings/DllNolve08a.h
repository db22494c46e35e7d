#pragma once
// Binding of Nolve08a: calculation types of permanent rows, outside the suite.

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllNolve08a : public TDllOf<TLordDll, "Nolve08a"> {
 public:
  ~TDllNolve08a() override;

  // The monthly amount of a permanent row (calculation type, card key); sum
  // taken over only on true.
  bool Calculate_K_KKarsen(const std::string& type, const std::string& k, std::string& sum);
  // The same with the module's notice of a changed length-of-service rate;
  // a module without that export fills only the sum.
  bool Calculate_K_KKarsen_QVyslMsg(const std::string& type, const std::string& k, std::string& messages,
                                    std::string& sum);
};
