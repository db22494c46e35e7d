#pragma once
// The record class of the loan file (layout in FenwoRecord.h): one header
// record with the dictionary, no initial records; a card is named in
// messages by its tab number in quotes and the name.
#include <cstdint>
#include <string>

#include "library/records/QzBUseIt.h"

namespace fenwo {

class TMainUse : public TQzBUseIt {
 public:
  TMainUse();
  ~TMainUse() override;

  std::int32_t Clone = -1;  // the clone the object serves

  void HeaderFill(TQzBase& record, int n) override;
  std::string Noun(int kind, int wordCase) override;
  // "\"" ТНОМ "\": " ФИО.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

}  // namespace fenwo
