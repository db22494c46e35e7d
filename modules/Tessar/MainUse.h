#pragma once
// The code book's record class: the build's field dictionary in header
// record 1, the noun "начисление" by case, and the designation of a record in
// the library's messages (КОД, a blank, НАЗ and "/"). It carries the number of
// the clone that opened the file (the list lets only clone 0 unlock).
#include <cstdint>
#include <string>
#include <string_view>

#include "library/modules/QzModule.h"
#include "library/records/QzBUseIt.h"
#include "modules/Tessar/TessarBook.h"

namespace tessar {

class TMainUse : public TQzBUseIt {
 public:
  TMainUse(const TTessarBuild& build, std::string_view fileName, std::int32_t clone);

  const TTessarBuild& Build;
  std::int32_t CloneNo;

  void HeaderFill(TQzBase& record, int n) override;
  std::string Noun(int kind, int wordCase) override;
  void CodeOf(int kind, TQzBase& record, std::string& code) override;

  // The key К of the record whose КОД is `code` (exactly, cache first, then
  // file order); false for an empty code or none.
  bool KeyOfNU(std::string_view code, std::string& key);
};

// A clone's code book: <data folder><YYYY>\<stem><extension>.
std::string TessarFileName(const TQzHeadVarItem& clone);

// Field codes as the walks of a file read them (RefWalk): each followed by a zero byte.
std::string TessarFields(std::initializer_list<std::string_view> codes);

}  // namespace tessar
