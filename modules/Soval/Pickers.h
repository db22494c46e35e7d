#pragma once
// The totals card's pickers over a clone's bindings: the card module, the
// code book and the tariff codes, opened by the caller for the window's
// life. Both totals builds bind builds of these families.
#include <string>

#include "library/modules/bindings/DllFamily.h"
#include "modules/Soval/CardModel.h"

namespace soval {

class TBoundPickers : public TLinePickers {
 public:
  TBoundPickers(TKarsenCards& cards, TTessarBook& codes, TTarloModule& tariffs)
      : cards_(cards), codes_(codes), tariffs_(tariffs) {}

  bool PersonChoose(std::string& key) override { return cards_.ExecuteCard(key); }
  std::string PersonKeyOf(const std::string& number) override { return cards_.FindKOfTN(number, ""); }
  std::string NumberOf(const std::string& key) override { return cards_.FindTNOfK(key, ""); }
  std::string NameOf(const std::string& key) override { return cards_.FindFIOOfK(key, ""); }
  bool CodeChoose(std::string& key) override { return codes_.ExecuteCard(key); }
  std::string CodeKeyOf(const std::string& code) override { return codes_.FindKOfNU(code, ""); }
  std::string CodeOf(const std::string& key) override { return codes_.FindNUOf(key, ""); }
  std::string CodeNameOf(const std::string& key) override { return codes_.FindNameOf(key, ""); }
  bool TariffChoose(std::string& code) override { return tariffs_.ExecuteTarlo(code); }

 private:
  TKarsenCards& cards_;
  TTessarBook& codes_;
  TTarloModule& tariffs_;
};

}  // namespace soval
