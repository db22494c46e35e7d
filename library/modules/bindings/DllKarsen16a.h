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
  std::string FindUvolDMYOfK(const std::string& k, const std::string& def);
  std::string FindAValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def);
  std::string FindBValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def);
  // The card's tax deductions: code, pair separator, sum; items joined by the item separator.
  std::string FindDedListOf(const std::string& k, const std::string& pairSeparator,
                            const std::string& itemSeparator, const std::string& def);

  // The card's permanent accruals, one entry per row in each of the eight
  // lists (ПНН, НТК, ОПНК, ИПН, НСТП, ФРНЧ, ФРКЦ, ТРР). The lists are refilled
  // only when the module answers true with rows.
  bool FindNachDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3, StrList& l4,
                          StrList& l5, StrList& l6, StrList& l7, StrList& l8);
  // The permanent deductions: six fields to l1..l6, the rest of each row to l7.
  bool FindUderDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3, StrList& l4,
                          StrList& l5, StrList& l6, StrList& l7);
};
