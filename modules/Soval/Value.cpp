#include "modules/Soval/Value.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/totals/Totals.h"

namespace soval {

namespace {

std::string TrueFalse(bool b) { return b ? "True" : "False"; }

// "НН" all accruals, "УУ" all deductions (a first character that is not a
// digit reads as 0; a fixed advance payment is neither), any other text the
// code itself.
bool CodeMatches(const std::string& nach, const std::string& code) {
  if (code == "НН"_cp) return TotalsLineClass(nach, TNonDigit::AsZero) == TLineClass::Accrual;
  if (code == "УУ"_cp) return TotalsLineClass(nach, TNonDigit::AsZero) == TLineClass::Deduction;
  return nach == code;
}

}  // namespace

bool TotalsValueOf(std::int32_t clone, const TMainUse& use, const std::string& card, const std::string& tessar,
                   const std::string& code, std::string& sum) {
  const std::string head = "FindValueOf_KKarsen_KTessar_STessar(" + std::to_string(clone) + ", KKarsen=\"" + card +
                           "\" KTessar=\"" + tessar + "\" STessar=\"" + code + "\")";
  LogWrite(10, head + "...");
  bool found = false;
  bool ok = false;
  if (!card.empty()) {
    TQzBase b;
    b.Assign(use.FileName);
    if (b.Exists() && b.BaseOpen()) {
      const std::string fields = std::string(kKod) + '\0' + std::string(kNuk) + '\0' + std::string(kNach) + '\0' +
                                 std::string(kSum) + '\0';
      if (b.RecordGo(use.HeaderCount))
        while (b.RecordNext() && b.RecordReadSome(fields, true)) {
          if (b.FieldGet(kKod, "") != card) continue;
          const std::string nuk = StrTrim(b.FieldGet(kNuk, ""));
          const std::string nach = StrTrim(b.FieldGet(kNach, ""));
          bool match;
          if (!nuk.empty() && !tessar.empty()) {
            match = nuk == tessar;
            LogWrite(10, std::string(" НУК=\""_cp) + nuk + "\" bOK:=" + TrueFalse(match));
          } else {
            match = !nach.empty() && CodeMatches(nach, code);
            LogWrite(10, std::string(" НАЧ=\""_cp) + nach + "\" bOK:=" + TrueFalse(match));
          }
          if (!match) continue;
          const std::string amount = StrTrim(b.FieldGet(kSum, ""));
          const std::string next = NumStrAdd(sum, amount);
          LogWrite(10, " " + next + "=" + sum + "+" + amount);
          sum = next;
          found = true;
        }
      ok = b.Error.Ok();
      b.BaseClose();
    }
  }
  const bool result = found && ok;
  LogWrite(1, head + "=" + TrueFalse(result) + " Result=\"" + sum + "\"");
  return result;
}

}  // namespace soval
