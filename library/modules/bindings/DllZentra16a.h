#pragma once
// Binding of Zentra16a: the three-field reference books of the sick-leave
// module (its file stem and three captions go through TLordDll's FileNameSet,
// APoleSet, BPoleSet, VPoleSet).

#include <string>

#include "library/modules/bindings/DllBinding.h"

class TDllZentra16a : public TDllOf<TLordDll, "Zentra16a"> {
 public:
  ~TDllZentra16a() override;

  // The A and B (and V) values of the row with that key; taken over only on true.
  bool FindAplBpl_K(const std::string& key, std::string& a, std::string& b);
  bool FindAplBplVpl_K(const std::string& key, std::string& a, std::string& b, std::string& v);
};
