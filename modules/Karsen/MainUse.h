#pragma once
// The record class of the employee card file (layout in formats/Karsen.h) and
// the lists of every card that the queries hand out.
//
// Look-ups of one card (by its key, or by the first card whose field holds a
// value) are answered from an image of the whole file: read once, it answers
// while the file's change stamp stays the one it was read under, so a month's
// calculation asking about every card reads the file once. Nothing is ever
// written for it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "modules/common/CardQueries.h"
#include "modules/common/formats/Karsen.h"

namespace karsen {

class TCardImage;

class TMainUse : public TQzBUseIt {
 public:
  // One header record, no initial records, no index file.
  explicit TMainUse(TCardFields fields);
  ~TMainUse() override;

  const TCardFields Fields;
  std::int32_t Clone = -1;  // the clone the object serves

  // Header record 1: К and the counters, then the single fields with a
  // caption, then the row codes (the older build without ВычП and НДФЛъ).
  void HeaderFill(TQzBase& record, int n) override;
  // "\"" ТНОМ "\": " ФИО.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
  // The noun is the library's own: карточка, карточки ...

  // The look-ups through the image of the file (first card in file order).
  bool FieldOfCode(int kind, std::string_view code, std::string_view field, std::string& value) override;
  bool RecordOfCode(int kind, std::string_view code, TQzBase& record) override;
  std::optional<bool> RowsOfCode(int kind, std::string_view code, std::span<const std::string_view> columns,
                                 std::vector<std::vector<std::string>>& rows) override;
  bool FieldOfField(int kind, std::string_view field, std::string_view value, std::string& code) override;

 private:
  std::unique_ptr<TCardImage> image_;
};

// The personnel numbers of a card file (the loan module keeps its own such
// file), every one and one department's.
using ::NumberListOfFile;
using ::NumberListOfOtdelOfFile;

}  // namespace karsen
