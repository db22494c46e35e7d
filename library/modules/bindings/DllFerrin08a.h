#pragma once
// Binding of Ferrin08a: the extra columns of the monthly timesheet.

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllFerrin08a : public TDllOf<TLordDll, "Ferrin08a"> {
 public:
  ~TDllFerrin08a() override;

  // Every timesheet parameter as code, separator, name, separator; taken over only on true.
  bool ValuesRead(const std::string& separator, std::string& text);
};
