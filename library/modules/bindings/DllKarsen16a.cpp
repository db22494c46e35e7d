/*
 * Adds card lookups to those of TKarsenCards, each forwarded to the export of the same name with
 * the caller's default. Lookups by card key alone go through Query, those with a second key
 * through Query2.
 */
#include "library/modules/bindings/DllKarsen16a.h"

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
// The card key comes before kdp in the export's argument order; both are plain strings, so
// swapping them would still compile.
std::string TDllKarsen16a::FindAValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def) {
  return Query2("FindAValue_K_KDP", k, kdp, def, kDllText);
}
std::string TDllKarsen16a::FindBValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def) {
  return Query2("FindBValue_K_KDP", k, kdp, def, kDllText);
}
