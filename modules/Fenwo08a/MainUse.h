#pragma once
// The record class of the loan file (layout in FenwoRecord.h): one header
// record with the dictionary, no initial records; a card is named in
// messages by its tab number in quotes and the name.
#include <cstdint>
#include <string>

#include "modules/common/TableUse.h"

namespace fenwo {

class TMainUse : public TQzTableUse {
 public:
  TMainUse();
  ~TMainUse() override;

  // "\"" ТНОМ "\": " ФИО.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

}  // namespace fenwo
