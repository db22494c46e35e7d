#pragma once
// Binding of Nubra08a: calculation parameters.

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllNubra08a : public TDllOf<TLordDll, "Nubra08a"> {
 public:
  ~TDllNubra08a() override;

  // The module's list in choosing mode, started at the code; true with the chosen code.
  bool ExecuteNubra(std::string& code);
};
