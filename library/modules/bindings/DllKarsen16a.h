#pragma once
// Binding of Karsen16a: employee payroll cards, working years from 2016.

#include <string>

#include "library/modules/bindings/DllFamily.h"

class TDllKarsen16a : public TDllOf<TKarsenCards, "Karsen16a"> {
 public:
  ~TDllKarsen16a() override;

  // Queries (card key, default) -> text, capacity kDllText.
  std::string FindSexOfK(const std::string& k, const std::string& def);
  std::string FindKatgOfK(const std::string& k, const std::string& def);
  std::string FindJobOfK(const std::string& k, const std::string& def);
  std::string FindDedTypeOfK(const std::string& k, const std::string& def);
  std::string FindAValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def);
  std::string FindBValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def);
};
