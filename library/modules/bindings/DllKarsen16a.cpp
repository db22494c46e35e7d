#include "library/modules/bindings/DllKarsen16a.h"

#include <vector>

namespace {

// Moves the columns of a data set into the caller's lists.
void Fill(std::vector<StrList>& columns, std::initializer_list<StrList*> lists) {
  std::size_t i = 0;
  for (StrList* list : lists) *list = std::move(columns[i++]);
}

}  // namespace

TDllKarsen16a::~TDllKarsen16a() = default;

std::string TDllKarsen16a::FindSexOfK(const std::string& k, const std::string& def) {
  return Query("FindSexOfK", k, def, kDllText);
}
std::string TDllKarsen16a::FindKatgOfK(const std::string& k, const std::string& def) {
  return Query("FindKatgOfK", k, def, kDllText);
}
std::string TDllKarsen16a::FindJobOfK(const std::string& k, const std::string& def) {
  return Query("FindJobOfK", k, def, kDllText);
}
std::string TDllKarsen16a::FindDedTypeOfK(const std::string& k, const std::string& def) {
  return Query("FindDedTypeOfK", k, def, kDllText);
}
std::string TDllKarsen16a::FindUvolDMYOfK(const std::string& k, const std::string& def) {
  return Query("FindUvolDMYOfK", k, def, kDllText);
}
std::string TDllKarsen16a::FindAValue_K_KDP(const std::string& k, const std::string& kdp,
                                            const std::string& def) {
  return Query2("FindAValue_K_KDP", k, kdp, def, kDllText);
}
std::string TDllKarsen16a::FindBValue_K_KDP(const std::string& k, const std::string& kdp,
                                            const std::string& def) {
  return Query2("FindBValue_K_KDP", k, kdp, def, kDllText);
}
std::string TDllKarsen16a::FindDedListOf(const std::string& k, const std::string& pairSeparator,
                                         const std::string& itemSeparator, const std::string& def) {
  return Query3("FindDedListOf", k, pairSeparator, itemSeparator, def, kDllText);
}

bool TDllKarsen16a::FindNachDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3,
                                       StrList& l4, StrList& l5, StrList& l6, StrList& l7,
                                       StrList& l8) {
  std::string text;
  if (!FindTextsOut("FindNachDataset2Of", k, "\r", "\t", TOut{text, 16383})) return false;
  if (text.empty()) return true;
  auto columns = DatasetColumns(text, 8, false);
  Fill(columns, {&l1, &l2, &l3, &l4, &l5, &l6, &l7, &l8});
  return true;
}

bool TDllKarsen16a::FindUderDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3,
                                       StrList& l4, StrList& l5, StrList& l6, StrList& l7) {
  std::string text;
  if (!FindTextsOut("FindUderDataset2Of", k, "\r", "\t", TOut{text, 16383})) return false;
  if (text.empty()) return true;
  auto columns = DatasetColumns(text, 6, true);
  Fill(columns, {&l1, &l2, &l3, &l4, &l5, &l6, &l7});
  return true;
}
