#pragma once
// Binding of Wislo08a: card parameters.

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllWislo08a : public TDllOf<TDllCalls<TLordDll>, "Wislo08a"> {
 public:
  ~TDllWislo08a() override;

  // Queries (card-parameter key, default) -> its name, code, value type.
  using TLordDll::FindNameOfCard;
  std::string FindNameOfCard(const std::string& key, const std::string& def);
  std::string FindParamOfCard(const std::string& key, const std::string& def);
  std::string FindTypeOfCard(const std::string& key, const std::string& def);
};
