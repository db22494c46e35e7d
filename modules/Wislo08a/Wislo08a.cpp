// Wislo08a: the card parameters, one file per working month (Wislo<MM>.QzB in
// the year folder): what each parameter key of an employee card's parameter
// rows means - its name, its code (beginning with "О", one record per code)
// and the kind of its value (ordinary or bank details). Besides the list it
// lets a card choose a parameter and answers a parameter's name, code and
// kind by key, and the key of a code.
#include "library/base/QzSys.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Wislo.h"
#include "platform/codepage.h"

namespace {

using namespace wislo;

// The code begins with "О" and no other record carries it; the name is there.
bool CheckCard(TFormMainCard& card) {
  if (!RefCodeBegins(card, "EditKod", "О"_cp)) return false;
  if (StrTrim(card.EditOf("EditName")->Text()).empty())
    return card.Refuse("EditName", "Внимание!"_cp, "\rНазвание \r\rдолжно быть.\r"_cp, "Вернуться"_cp);
  const std::string code = card.EditOf("EditKod")->Text();
  std::string key;
  if (card.Use->FieldOfField(0, kCode, code, key) && key != card.RowKey)
    return card.Refuse("EditKod", "Внимание! Ошибка!"_cp,
                       std::string("\rТакой код ("_cp) + code + std::string(") уже существует!\r\rИзмените код!\r"_cp),
                       "Вернуться"_cp);
  return true;
}

const TRefBook& WisloBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {std::begin(kFields), std::end(kFields)},
      .Nouns = {"параметр"_cp, "параметра"_cp, "параметру"_cp, "параметр"_cp, "параметром"_cp, "параметре"_cp,
                "параметры"_cp, "параметров"_cp, "параметрам"_cp, "параметры"_cp, "параметрами"_cp, "параметрах"_cp},
      .TextFields = {{kName}, {kCode, "\"", "\""}, {kType, "/", "/"}},
      .TextSeparator = " ",
      .Columns = {{.Caption = "Название"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName},
                  {.Caption = "Код"_cp, .Width = 5, .Field = kCode, .Align = kColAlignRight},
                  {.Caption = "Тип"_cp, .Width = 5, .Field = kType, .Align = kColAlignRight}},
      .Card = {.Width = 480,
               .Height = 200,
               .MinWidth = 400,
               .Edits = {{"EditName", "Наименование"_cp, kName},
                         {"EditKod", "Код"_cp, kCode, {}, 80},
                         {.Name = "ComboBoxType",
                          .Label = "Тип параметра"_cp,
                          .Field = kType,
                          .Width = 220,
                          .Items = {"--- === Обычный === ---"_cp, "Банковские реквизиты"_cp}}},
               .FocusEdit = "EditName",
               .Check = CheckCard},
      .MatchField = kQzFieldCode,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.FontName = "Microsoft Sans Serif";
            w.BrowseCaption = TRefCaption::Own;  // no caption
            w.ChooseCaption = TRefCaption::Plural;
            return w;
          }(),
  };
  return book;
}

class TWislo : public TRefModule {
 public:
  TWislo()
      : TRefModule({.Name = "Wislo08a",
                    .Version = "20161124",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Older,
                    .FileStem = "Wislo",
                    .FileNameKind = TQzResultKind::TruncFull,
                    .CardKind = TQzResultKind::TruncMin,
                    .QueryKind = TQzResultKind::TruncMin},
                   WisloBook()) {}
};

}  // namespace

QZ_FRAME(TWislo, REFERENCE)
QZ_FRAME_EXECUTE_CARD()
QZ_REF_FIELD_OF_KEY(FindNameOfCard, kName)
QZ_REF_FIELD_OF_KEY(FindParamOfCard, kCode)
QZ_REF_FIELD_OF_KEY(FindTypeOfCard, kType)
QZ_REF_KEY_OF_FIELD(FindKOfParam, kCode, TQzResultKind::TruncMin)
