#pragma once
// Binding of Parvis08a: departments.

#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllParvis08a : public TDllOf<TDllCalls<TLordDll>, "Parvis08a"> {
 public:
  ~TDllParvis08a() override;

  // The departments data set: "\r", then per department tab, key, tab, OKTMO,
  // tab, KPP; empty on failure.
  std::string QDataset1();
  // OKTMO and KPP of a department in that data set; both empty and false when
  // it is not there. Logged at level 1.
  static bool OKTMO_KPPOfK(const std::string& text, const std::string& key, std::string& oktmo, std::string& kpp);
};
