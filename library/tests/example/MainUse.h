#pragma once
// Example module "staff", unit MainUse: the record class of the module's file.
// Each record carries its code К (and the counters В, И, З that the library
// keeps) and a name Н; the file keeps an index by code.
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace staff {

inline constexpr std::string_view kFieldName = "Н"_cp;

class TMainUse : public TQzBUseIt {
 public:
  explicit TMainUse(std::string_view fileName) {
    SetFileName(fileName);
    IndexUse = true;
  }

  // Header record 1: the library's fields, then ours.
  void HeaderFill(TQzBase& record, int n) override {
    TQzBUseIt::HeaderFill(record, n);
    if (n == 1) record.FieldSet(kFieldName, "Наименование"_cp);
  }
};

}  // namespace staff
