/*
 * Supplies the case forms, the line text and the mark test that set these lines apart from the
 * other lines of the totals file.
 */
#include "modules/Calvo08a/OtherRecord.h"

#include <array>
#include <string_view>

#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace calvo {

using namespace soval;

// wordCase 0 to 5 picks the singular and 256 to 261 the plural: 257 gives index 7. Other values
// give an empty string.
std::string TOtherUse::Noun(int, int wordCase) {
  static constexpr std::array<std::string_view, 12> kNouns = {
      "прочее начисление/удержание"_cp, "прочего начисления/удержания"_cp,     "прочему начислению/удержанию"_cp,
      "прочее начисление/удержание"_cp, "прочим начислением//удержанием"_cp,   "прочем начислении/удержании"_cp,
      "прочие начисления/удержания"_cp, "прочих начислений/удержаний"_cp,      "прочим начислениям/удержаниям"_cp,
      "прочие начисления/удержания"_cp, "прочими начислениями/удержаниями"_cp, "прочих начислениях/удержаниях"_cp};
  if (wordCase >= 0 && wordCase <= 5) return std::string(kNouns[std::size_t(wordCase)]);
  if (wordCase >= 256 && wordCase <= 261) return std::string(kNouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

void TOtherUse::CodeOf(int, TQzBase& record, std::string& code) {
  code = record.FieldGet(kFio, "") + "\r(" + record.FieldGet(kNach, "") + ") \"" + record.FieldGet(kNaz, "") +
         "\" = " + record.FieldGet(kSum, "");
}

// A line without the field reads as empty and so does not match; a trailing space after the mark
// excludes it too.
bool OtherLine(TQzBase& record) { return record.FieldGet(kKved, "") == kMarkOther; }

}  // namespace calvo
