#pragma once
// Binding of Hovak10a: the piece-work catalogue of models and their operations.

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllHovak10a : public TDllOf<TDllCalls<TLordDll>, "Hovak10a"> {
 public:
  ~TDllHovak10a() override;

  // Queries (input, default) -> text, capacity kDllText: the key of a model code,
  // the model code of a key, the model name of a key.
  std::string FindKOfTN(const std::string& code, const std::string& def);
  std::string FindTNOfK(const std::string& key, const std::string& def);
  std::string FindFIOOfK(const std::string& key, const std::string& def);
  // The name and rate of an operation of the model; both taken over only on true.
  bool FindSpOp_K_Op(const std::string& key, const std::string& operation, std::string& name, std::string& rate);
};
