#pragma once
// The record class of the work-order file (layout in QuorinRecord.h): one
// header record with the dictionary, no initial records; an order is named
// in messages by its number in quotes and its name. The three list
// look-ups answer the card module's queries over the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "modules/common/TableUse.h"

namespace quorin {

class TMainUse : public TQzTableUse {
 public:
  TMainUse();
  ~TMainUse() override;

  // "\"" НРН "\": " НРИ, as stored.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;

  // Each walks the file after its header record; false without a file name
  // (or department), or when the file cannot be read to its end.
  // Every К, each after the separator, in file order.
  bool KeyList(std::string_view separator, std::string& text) const;
  // The ТНОМ of the records with a key (of one department), as ranges:
  // orders carry none, so both come out empty.
  bool NumberListOfDepartment(std::string_view department, std::string& text) const;
  bool NumberList(std::string& text) const;
  // The НРИ of the first order whose НРН is `number`; false when none is
  // (or the file cannot be read).
  bool NameOfNumber(std::string_view number, std::string& name) const;
};

}  // namespace quorin
