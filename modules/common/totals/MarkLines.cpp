#include "modules/common/totals/MarkLines.h"

#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"

namespace soval {

namespace {
std::string S(std::string_view t) { return std::string(t); }
std::string Q(std::string_view code, std::string_view value) { return S(code) + "=\"" + S(value) + "\""; }
}  // namespace

std::string TotalsDeletedText(const TTotalsDeleted& l) {
  return Q(kTnm, l.Tnm) + " " + Q(kFio, l.Fio) + " " + Q(kNuk, l.Nuk) + " " + Q(kNach, l.Nach) + " " +
         Q(kSum, l.Sum) + " " + Q(kKved, l.Kved) + (l.Deleted ? S(" удалено"_cp) : S(" НЕ удалено!"_cp));
}

void TotalsFailureMessage() {
  MsgTextOK("Внимание!"_cp, "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp,
            "Продолжить"_cp);
}

}  // namespace soval
