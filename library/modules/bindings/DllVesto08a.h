#pragma once
// Binding of Vesto08a: pay statements and bank lists.

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllVesto08a : public TDllOf<TLordDll, "Vesto08a"> {
 public:
  ~TDllVesto08a() override;

  // Full names of the machine and data-base settings files the module shall read.
  void FileIniMSet(const std::string& file);
  void FileIniDSet(const std::string& file);
};
