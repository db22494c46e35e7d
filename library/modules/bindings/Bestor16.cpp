#include "library/modules/bindings/Bestor16.h"

TBestor16::~TBestor16() = default;

std::int32_t TBestorDocuments::Execute(const std::string& text, const std::string& selector, std::int32_t year) {
  return FuncCloneText2Int("Execute", text, selector, year);
}

std::int32_t TBestorDocuments::PerformDelete(const std::string& selector, std::int32_t what) {
  // 0 means deleted, so a module that cannot be asked must not read as success.
  if (!ProcExists("PerformDelete")) return -1;
  return FuncCloneTextInt("PerformDelete", selector, what);
}

bool TBestorDocuments::FindNumMax(std::int32_t& number) {
  number = 0;
  return FuncClonePointer("FindNumMax", &number);
}
