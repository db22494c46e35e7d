/*
 * Looks up a row by key and returns two or three of its values. Each output string travels with
 * its own capacity, and the two methods name separate exports.
 */
#include "library/modules/bindings/DllZentra16a.h"

TDllZentra16a::~TDllZentra16a() = default;

bool TDllZentra16a::FindAplBpl_K(const std::string& key, std::string& a, std::string& b) {
  return FindTextsOut("FindAplBpl_K", key, TOut{a, kDllText}, TOut{b, kDllText});
}

bool TDllZentra16a::FindAplBplVpl_K(const std::string& key, std::string& a, std::string& b, std::string& v) {
  return FindTextsOut("FindAplBplVpl_K", key, TOut{a, kDllText}, TOut{b, kDllText}, TOut{v, kDllText});
}
