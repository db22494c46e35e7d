// Ferrin08a: the extra columns of the monthly timesheet, one file per working
// month (Ferrin<MM>.QzB in the year folder): a parameter is a code beginning
// with "Т" - kept as the record's key itself - and a name. The codes of the
// timesheet's own columns (the days "Т01".."Т31", worked "ТТД" and "ТТЧ",
// norms "ТНД" and "ТНЧ") are refused. The timesheet reads every parameter
// through ValuesRead.
#include <string>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Ferrin.h"
#include "platform/codepage.h"

namespace {

using namespace ferrin;

constexpr std::string_view kRules[] = {
    "Код должен начинаться с символа \"Т\"."_cp,
    "Количество символов: не меньше трех."_cp,
    "Разрешенные символы: буквы и цифры."_cp,
    "Зарезервированные коды: \"Т01\"..\"Т31\" для дат;"_cp,
    "\"ТТД\" - отработано дней; \"ТТЧ\" - отработано часов;"_cp,
    "\"ТНД\" - норма в днях; \"ТНЧ\" - норма в часах."_cp,
};

// The card's checks in their order; the code is compared as typed.
bool CheckCard(TFormMainCard& card) {
  plat::ui::Edit* codeEdit = card.EditOf("EditCode");
  plat::ui::Edit* nameEdit = card.EditOf("EditName");
  for (plat::ui::Edit* e : {codeEdit, nameEdit}) e->SetText(StrTrim(e->Text()));
  const std::string code = codeEdit->Text();
  auto refuse = [&](std::string_view control, const std::string& text) {
    return card.Refuse(control, "Внимание"_cp, text, "Вернуться"_cp);
  };
  auto refuseCode = [&](const std::string& text) { return refuse("EditCode", text); };
  if (nameEdit->Text().empty()) return refuse("EditName", S("\rНаименование должно быть указано!\r"_cp));
  if (code.size() < 3) {
    std::string text = S("\rКод должен быть указан!\r\r"_cp);
    for (std::string_view rule : kRules) text += std::string(rule) + "\r";
    return refuseCode(text);
  }
  if (code[0] != "Т"_cp[0]) return refuseCode(S("\rКод должен начинаться с символа \"Т\"!\r"_cp));
  for (char ch : code) {
    const unsigned char u = static_cast<unsigned char>(ch);
    const bool latin = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (!(ch >= '0' && ch <= '9') && !latin && u < 192)
      return refuseCode(S("\rРазрешенные символы: буквы и цифры!\r"_cp));
  }
  const std::string tail = code.substr(1);
  if (tail.size() == 2 && TextToInt(tail) >= 1 && TextToInt(tail) <= 31)
    return refuseCode(S("\rКоды \"Т01\"..\"Т31\" зарезервированы для дат!\r"_cp));
  const std::string reserved = S("\rКод "_cp) + code + S(" зарезервирован:"_cp);
  if (code == "ТТД"_cp || code == "ТТЧ"_cp)
    return refuseCode(reserved + S("\r\"ТТД\" - отработано дней; \"ТТЧ\" - отработано часов!\r"_cp));
  if (code == "ТНД"_cp || code == "ТНЧ"_cp)
    return refuseCode(reserved + S("\r\"ТНД\" - норма в днях; \"ТНЧ\" - норма в часах!\r"_cp));
  // the code is the key: a second record with it could be neither edited nor deleted
  if (code != card.RowKey && card.Use->CodeExists(0, code))
    return refuseCode(S("\rТакой код ("_cp) + code + S(") уже существует!\r\rИзмените код!\r"_cp));
  return true;
}

const TRefBook& FerrinBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {std::begin(kFields), std::end(kFields)},
      .Nouns = {"параметр"_cp, "параметра"_cp, "параметру"_cp, "параметр"_cp, "параметром"_cp, "параметре"_cp,
                "параметры"_cp, "параметров"_cp, "параметрам"_cp, "параметры"_cp, "параметрами"_cp, "параметрах"_cp},
      .TextFields = {{kQzFieldCode, "\"", "\""}, {kName}},
      .TextSeparator = " ",
      .Columns = {{.Caption = "Код"_cp,
                   .WidthKind = kColWidthShareMin,
                   .Width = 10,
                   .WidthText = " ТШШШ "_cp,
                   .Field = kQzFieldCode},
                  {.Caption = "Параметр"_cp, .WidthKind = kColWidthShare, .Width = 90, .Field = kName}},
      .Card = {.Width = 480,
               .Height = 232,
               .MinWidth = 460,
               .Edits = {{"EditCode", "Код"_cp, kQzFieldCode, "Код параметра"_cp, 80},
                         {"EditName", "Наименование"_cp, kName, "Наименование параметра"_cp}},
               .FocusEdit = "EditName",
               .NoteLines = {std::begin(kRules), std::end(kRules)},
               .Check = CheckCard},
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.Height = 360;
            w.PanelHint = "Список параметров"_cp;
            w.BrowseCaption = TRefCaption::Plural;
            w.CommandTexts = TRefCommandTexts::Nouns;
            return w;
          }(),
      // the library's key of a new record, which the card's code replaces: capitals "А" to "Я"
      .KeyMin = "А"_cp[0],
      .KeyMax = "Я"_cp[0],
  };
  return book;
}

class TFerrin : public TRefModule {
 public:
  TFerrin()
      : TRefModule({.Name = "Ferrin08a",
                    .Version = "20150610",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Older,
                    .FileStem = "Ferrin",
                    .FileNameKind = TQzResultKind::TruncMin},
                   FerrinBook()) {}
};

}  // namespace

QZ_FRAME(TFerrin, FERRIN)

// Every parameter as its code, the separator, its name, the separator, in
// file order, read from the file itself; nothing is written when it cannot be read.
QZ_EXPORT QzBool ValuesRead(std::int32_t clone, const char* separator, char* buffer, std::int32_t* length) {
  const std::string sep = separator ? separator : "";
  return QzThisModule().Answer<TRefItem>(
      clone, buffer, length, TQzResultKind::TruncMinFound, [&](TRefItem& c, std::string& out) {
        return c.Use && RefWalk(*c.Use, [&](TQzBase& r) {
                 out += r.FieldGet(kQzFieldCode, "") + sep + r.FieldGet(kName, "") + sep;
               });
      });
}
