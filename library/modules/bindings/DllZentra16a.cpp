#include "library/modules/bindings/DllZentra16a.h"

TDllZentra16a::~TDllZentra16a() = default;

bool TDllZentra16a::FindAplBpl_K(const std::string& key, std::string& a, std::string& b) {
  return FindCloneOut2("FindAplBpl_K", key, {a, 1023}, {b, 1023});
}

bool TDllZentra16a::FindAplBplVpl_K(const std::string& key, std::string& a, std::string& b,
                                    std::string& v) {
  return FindCloneOut3("FindAplBplVpl_K", key, {a, 1023}, {b, 1023}, {v, 1023});
}
