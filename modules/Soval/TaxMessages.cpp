#include "modules/Soval/TaxMessages.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

const std::string kError(S("Внимание! Ошибка!"_cp));
const std::string kOrvel(S("программы \"Орвел\""_cp));

std::string YearMonth(int year, int month) { return std::to_string(year) + S("; месяц: "_cp) + std::to_string(month); }

}  // namespace

void TaxStop(const std::string& text) {
  std::string rest = text;
  while (!rest.empty()) {
    std::string line;
    StrNextToken(line, rest, "\r");
    if (!line.empty()) LogWrite(0, "   " + line);
  }
  MsgTextCancel(kError, text, "Отмена"_cp);
}

std::string TaxNoPersonText(int year, int month, const std::string& tn, const std::string& fio) {
  return S("\rНет такого человека\rв карточках людей "_cp) + kOrvel + S("!\r\rГод: "_cp) + YearMonth(year, month) +
         S("\rТабельный номер: "_cp) + tn + S("\rФИО (из итогового файла): "_cp) + fio + "\r";
}

std::string TaxHandCardText(int year, int month, const std::string& tn, const std::string& fio) {
  return S("\rВ карточках людей "_cp) + kOrvel + S("\rГод: "_cp) + YearMonth(year, month) +
         S("\rТабельный номер: "_cp) + tn + S("\rФИО (из карточек людей): "_cp) + fio +
         S("\rкарточка набрана вручную,\rбез выбора из картотеки отдела кадров!\r"_cp);
}

std::string TaxUnknownCodeText(int year, int month, const std::string& nach, const std::string& naz) {
  return S("\rВ справочнике начислений/удержаний\r"_cp) + kOrvel + S("\rнет такого начисления/удержания\rГод: "_cp) +
         YearMonth(year, month) + S("\rНачисление/Удержание: "_cp) + nach +
         S("\rНаименование (из итогового файла): "_cp) + naz + "\r";
}

void TaxDepartmentMissing(int month, const std::string& otd, bool& warned) {
  LogWrite(0, S("ОШИБКА! Отдел: Код=\""_cp) + otd + S("\" ОКТМО=\"\" КПП=\"\""_cp));
  if (warned || month < 7) return;
  warned = true;
  MsgTextOK(kError,
            S("\rОшибка в справочнике Отделов!\rНет информации об ОТДЕЛЕ!\r\rМесяц=\""_cp) + std::to_string(month) +
                S("\"\rКод=\""_cp) + otd + S("\" ОКТМО=\"\" КПП=\"\"\r"_cp) +
                S("\rСообщите обслуживающему персоналу!\r"_cp),
            "Продолжить"_cp);
}

TTaxWaitScope::TTaxWaitScope(TFormWait*& slot, const std::string& remark, int steps) : slot_(slot) {
  if (slot_) return;
  form_ = FormWaitCreate<TFormWait>(nullptr);
  if (!form_) return;
  form_->Show();
  form_->RemarkSet(remark);
  form_->GaugeSet(0, steps, 0);
  slot_ = form_;
}

TTaxWaitScope::~TTaxWaitScope() {
  if (!form_) return;
  slot_ = nullptr;
  form_->Hide();
  delete form_;
}

}  // namespace soval
