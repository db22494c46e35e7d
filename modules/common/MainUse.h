#pragma once
// The reference pattern's record class: the field dictionary with its
// captions, the record noun by case, the record text and the key rule, all
// from the module's table.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "library/records/QzBUseIt.h"
#include "modules/common/RefBook.h"

class TMainUse : public TQzBUseIt {
 public:
  TMainUse(const TRefBook& book, std::string_view fileName, std::int32_t clone = -1);

  const TRefBook& Book;
  std::int32_t CloneNo;  // the clone the object serves

  // Header record 1: the library's key and counters, then the module's fields.
  void HeaderFill(TQzBase& record, int n) override;
  std::string Noun(int kind, int wordCase) override;
  // The record text: the table's pieces joined by its separator.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

// The record file of a clone by the table's rule.
std::string RefFileName(const TRefBook& book, const TQzHeadVarItem& clone);

// A walk of the record file itself, not through the record class's cache:
// `each` gets every record after the header records in file order, read
// whole (only `fields`, codes each followed by a zero byte, when given), and
// may delete it (the walk goes on with the next). False when the file is
// missing, cannot be opened or reports an error after the walk.
bool RefWalk(const TQzBUse& use, const std::function<void(TQzBase&)>& each, std::string_view fields = {});
