#pragma once
// Binding of Pemba08a: the earlier list of insurance categories, outside the suite.

#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllPemba08a : public TDllOf<TDllOlderSetUp<TDllCalls<TQzDllFrm>>, "Pemba08a"> {
 public:
  ~TDllPemba08a() override;

  // The name of a category code, or the default.
  std::string FindNameOf(const std::string& code, const std::string& def);
};
