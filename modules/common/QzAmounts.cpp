#include "modules/common/QzAmounts.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "platform/codepage.h"

namespace {

// A text as a message or the log shows it: its first 40 characters.
std::string Shown(std::string_view text) { return text.size() > 40 ? S(text.substr(0, 40)) + "..." : S(text); }

}  // namespace

std::string QzRecordName(std::string_view key, long place) {
  const std::string k = StrTrim(key);
  return k.empty() ? S("№ "_cp) + std::to_string(place) : S("К=\""_cp) + k + "\"";
}

void QzAbsurdAmountMessage(const std::string& file, const std::string& record, std::string_view field,
                           std::string_view text) {
  MsgTextCancel("Внимание!"_cp,
                S("\rНедопустимая сумма в файле\r\""_cp) + file + "\"!\r" + S("\rЗапись: "_cp) + record +
                    S("\rПоле: \""_cp) + S(field) + "\"" + S("\rЗначение: \""_cp) + Shown(text) + "\"\r" +
                    S("\rСумма бесконечна или превышает допустимую\r(999999999999999.99 по модулю)."_cp) +
                    S("\rДействие прервано, ничего не записано.\r"_cp) + S("\rСообщите обслуживающему персоналу!\r"_cp),
                "Отмена"_cp);
}

bool TQzFileAmounts::Check(std::string_view text, const std::string& file, const std::string& record,
                           std::string_view field) {
  if (stopped_) return false;
  long double value = 0;
  if (MoneyRead(text, value) != TMoneyRead::Absurd) return true;
  stopped_ = true;
  LogWrite(0, S("Недопустимая сумма: файл \""_cp) + file + S("\" запись "_cp) + record + S(" поле \""_cp) + S(field) +
                  S("\" значение \""_cp) + Shown(text) + "\"");
  QzAbsurdAmountMessage(file, record, field, text);
  return false;
}

bool TQzFileAmounts::Read(std::string_view text, const std::string& file, const std::string& record,
                          std::string_view field, long double& value) {
  value = 0;
  if (!Check(text, file, record, field)) return false;
  const TMoneyRead kind = MoneyRead(text, value);
  if (kind == TMoneyRead::NotNumber && value == 0 && logged_.insert(file + '\n' + record + '\n' + S(field)).second)
    LogWrite(0, S("Сумма не является числом, принята равной 0: файл \""_cp) + file + S("\" запись "_cp) + record +
                    S(" поле \""_cp) + S(field) + S("\" значение \""_cp) + Shown(text) + "\"");
  return true;
}
