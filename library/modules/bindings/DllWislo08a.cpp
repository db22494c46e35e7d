/*
 * Runs three card look-ups through one inherited query helper; they differ only in the export
 * name, and each passes the caller's default along with the key.
 */
#include "library/modules/bindings/DllWislo08a.h"

TDllWislo08a::~TDllWislo08a() = default;

std::string TDllWislo08a::FindNameOfCard(const std::string& key, const std::string& def) {
  return Query("FindNameOfCard", key, def, kDllText);
}
std::string TDllWislo08a::FindParamOfCard(const std::string& key, const std::string& def) {
  return Query("FindParamOfCard", key, def, kDllText);
}
std::string TDllWislo08a::FindTypeOfCard(const std::string& key, const std::string& def) {
  return Query("FindTypeOfCard", key, def, kDllText);
}
