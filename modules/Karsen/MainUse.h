#pragma once
// The record class of the employee card file (layout in KarsenFields.h) and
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
#include "modules/Karsen/KarsenFields.h"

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
  bool FieldOfField(int kind, std::string_view field, std::string_view value, std::string& code) override;

  // Every key, each after the separator; false when the file cannot be read.
  bool KList(std::string_view separator, std::string& text);
  // The personnel numbers of every card, and of one department's, as ranges.
  bool NumberList(std::string& text);
  bool NumberListOfOtdel(std::string_view otdel, std::string& text);

 private:
  std::unique_ptr<TCardImage> image_;
};

// The personnel numbers ТНОМ of the cards of a record file with К, ТНОМ and
// ОТД (any of them; the loan module keeps its own such file): records without
// К are passed over, and with a department only those whose ОТД is it
// exactly. Numbers of 1 to 255 digits count, each length apart, written as
// ranges ("1-3,5,10-11": shorter numbers first, then ascending). False when
// the file is missing or a record cannot be read.
bool NumberListOfFile(const std::string& file, std::string& text);
bool NumberListOfOtdelOfFile(const std::string& file, std::string_view otdel, std::string& text);

}  // namespace karsen
