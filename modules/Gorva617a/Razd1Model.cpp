#include "modules/Gorva617a/Razd1Model.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kTitle = "Внимание"_cp;
constexpr std::string_view kBack = "Вернуться"_cp;
constexpr std::string_view kKeep = "Оставить так"_cp;

// A question of a check: true when the user keeps the value ("Оставить так").
bool Keep(std::string_view text) { return AskTextOKCancel(kTitle, text, kBack, kKeep) != kQzAskOK; }

}  // namespace

std::string D060Money(std::string_view text) { return NumToText(2, TextToNum(text)); }
std::string D060Whole(std::string_view text) { return NumToText(0, TextToNum(text)); }

void TRazd1Model::FormatAll() {
  EditStav = StrTrim(EditStav);
  for (std::string* money : {&EditSumA, &EditSumD, &EditSumV}) *money = D060Money(*money);
  for (std::string* tax : {&EditTaxA, &EditTaxD, &EditTaxP}) *tax = D060Whole(*tax);
}

void TRazd1Model::Prepare() {
  Focus = "EditStav";
  Allowed = D060Whole(Allowed);
  FormatAll();
}

bool TRazd1Model::CheckInput() {
  FormatAll();
  Focus.clear();
  auto refuse = [this](const char* control) {
    Focus = control;
    return false;
  };
  if (EditStav.empty()) {
    AskTextOK(kTitle, "\rПоле \"Ставка налога\" не заполнено!\r\rСтавка налога\rдолжна быть указана обязательно!\r"_cp,
              kBack);
    return refuse("EditStav");
  }
  if (NumStrIsZero(EditSumA) &&
      !Keep("\rНе указано значение поля \r\"Сумма начисленного дохода\"!\r\rСумма должна быть ненулевой!\r"_cp))
    return refuse("EditSumA");
  if (NumStrCompare(EditSumA, EditSumV) < 0 &&
      !Keep(
          S("\r\"Сумма начисленного дохода\" (стр.020)\rне может быть меньше\r\"Суммы налоговых вычетов\" (стр.030)!\r\r"_cp) +
          EditSumA + " < " + EditSumV + "\r" + S("\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)))
    return refuse("EditSumV");
  const std::string base = NumStrSub(EditSumA, EditSumV);
  const std::string expected = NumToText(0, TextToNum(base) * TextToNum(EditStav) / 100);
  const std::string difference = NumStrSub(expected, EditTaxA);
  if (NumStrIsNonZero(difference)) {
    std::string note;
    if (NumStrIsNonZero(EditTaxP) && NumStrCompare(NumStrSub(expected, EditTaxP), EditTaxA) == 0)
      note = S("\rСумма фиксированного аванса ("_cp) + EditTaxP + S(")\rНЕ должна влиять на исчисленный налог!"_cp);
    std::string magnitude = difference;
    NumStrSign(magnitude);
    const std::string verdict = NumStrCompare(magnitude, Allowed) > 0 ? S("ПРЕВЫШЕНО!\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!"_cp)
                                                                      : S("не превышено."_cp);
    const std::string text = S("\r\"Сумма исчисленного налога\"="_cp) + EditTaxA + S("\rотличается от расчетной"_cp) +
                             "\r(" + EditSumA + "-" + EditSumV + ")*" + EditStav + "%=" + expected + "!" +
                             S("\rРазница (расчетная - исчисленная) = "_cp) + difference + "." + note +
                             S("\r\rДопустимое расхождение (стр.060 * 1 руб.) = "_cp) + Allowed + "\r" + verdict + "\r";
    if (!Keep(text)) return refuse("EditTaxA");
  }
  if (NumStrCompare(EditTaxA, EditTaxP) < 0 &&
      !Keep(
          S("\r\"Сумма исчисленного налога\" (стр.040)\rне может быть меньше\r\"Суммы фикс. авансового платежа\" (стр.050)!\r\r"_cp) +
          EditTaxA + " < " + EditTaxP + "\r" + S("\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp)))
    return refuse("EditTaxP");
  return true;
}
