/*
 * Decides whether a tax code may be saved, first by its leading character and then by the budgets
 * module's list of split deductions, with each refusal shown as a message before false is
 * returned.
 */
#include "modules/common/budgets/TaxDeduction.h"

#include <algorithm>

#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "platform/codepage.h"

namespace budgets {

namespace {

bool Refused(const std::string& text) {
  MsgOK("Внимание!"_cp, "Вернуться"_cp, text);
  return false;
}

}  // namespace

bool TaxDeductionAccepted(TDllYolan08a* yolan, const std::string& code) {
  // Only the first character counts, compared as an unsigned byte: "200" is refused because '2' is
  // below '6', while "82" and "6" go on.
  if (code.empty() || static_cast<unsigned char>(code[0]) < static_cast<unsigned char>('6'))
    return Refused(S("\rДля записи НДФЛ нужно указать \"Удержание\"!\r"_cp));
  if (yolan == nullptr || yolan->Unloaded()) {
    if (yolan) yolan->MissingMessage();
    return true;
  }
  if (yolan->Alarm() == 0) return true;
  StrList keys, deductions;
  // A failed list call leaves split false, so the code passes; Retreat still follows on both
  // outcomes.
  const bool split = yolan->ListK_ListUder(keys, deductions) &&
                     std::find(deductions.begin(), deductions.end(), code) != deductions.end();
  yolan->Retreat();
  if (!split) return true;
  return Refused(S("\rУдержание \""_cp) + code + S("\"\rотносится к разделяемым по бюджетам!\r"_cp) +
                 S("\rНельзя указывать разделяемое удержание,"_cp) + S("\rтак как оно не может быть удалено и"_cp) +
                 S("\rзаменено на удержания бюджетов при расчете!\r"_cp) +
                 S("\rУкажите удержание по конкретному бюджету."_cp) + S("\rЕсли требуется, обратитесь"_cp) +
                 S("\rк обслуживающему персоналу за консультацией.\r"_cp));
}

}  // namespace budgets
