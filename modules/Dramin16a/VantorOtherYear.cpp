#include "modules/Dramin16a/VantorOtherYear.h"

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/Dramin16a/VantorView.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace vantor {

std::string OtherYearFio(TQzBase& card) {
  return StrTrim(StrTrim(card.FieldGet(kSurname, "") + " " + card.FieldGet(kFirstName, "")) + " " +
                 card.FieldGet(kPatronymic, ""));
}

std::string OtherYearAdd(TVantorView& view, TQzBase& source) {
  namespace ui = plat::ui;
  const std::string title(S("Внимание!"_cp));
  const std::string key = source.FieldGet(kCardKey, "");
  TQzBase existing;
  if (!key.empty() && view.Item && view.Item->Use && view.Item->Use->RecordOfCode(kKindCard, key, existing)) {
    const std::string number = existing.FieldGet(kTabNumber, ""), fio = OtherYearFio(existing);
    const std::string oldKey = existing.FieldGet(kCardKey, "");
    LogWrite(0, S("- Карточка уже есть в БД ("_cp) + number + ") " + fio + S(" (К="_cp) + oldKey + ")");
    if (MsgTextOKCancel(title,
                        S("\rКарточка уже есть в БД!\r("_cp) + number + ") " + fio + S("\r(К="_cp) + oldKey +
                            S(")\r\rДобавить карточку принудительно\r(под новым внутренним К-кодом)?\r"_cp),
                        "Добавить"_cp, "Отменить"_cp) != ui::mrOk)
      return {};
    if (MsgTextOKCancel(title,
                        S("\rДобавлять карточку имеет смысл,\rесли ФИО и прочие данные добавляемой\r"_cp) +
                            S("карточки отличаются от уже существующей.\r\rКарточка в БД ("_cp) + number + S(" К="_cp) +
                            oldKey + ")\r" + fio + S("\r\rДобавляемая ("_cp) + source.FieldGet(kTabNumber, "") + ")\r" +
                            OtherYearFio(source) + "\r",
                        "Вернуться"_cp, "Добавить"_cp) == ui::mrOk)
      return {};
    if (MsgTextYesNo(title, "\rПодтвердите, что карточку нужно добавить\rпод новым внутренним К-кодом!\r"_cp, "Да"_cp,
                     "Нет"_cp) != ui::mrYes)
      return {};
    while (source.FieldFind(kCardKey)) source.FieldDelete();
  }
  std::string added;
  std::int32_t error = 0;
  bool ok = false;
  {
    TVantorRob& rob = *view.Rob;
    rob.Second = &source;
    rob.OnCardQuiet = [](int, TQzForm*, bool) { return int(ui::mrOk); };
    plat::Finally forget([&rob] {
      rob.Second = nullptr;
      rob.OnCardQuiet = nullptr;
    });
    ok = view.AddQuiet(kKindCard, added, error);
  }
  if (!ok) {
    added.clear();
    MsgTextCancel(title, "\rКарточка не добавлена!\r"_cp, "Отмена"_cp);
  }
  LogWrite(0, (ok ? S("- Карточка добавлена ("_cp) : S("- Карточка НЕ добавлена ("_cp)) +
                  source.FieldGet(kTabNumber, "") + ") " + OtherYearFio(source) + " (K=" + added + ")");
  return added;
}

}  // namespace vantor
