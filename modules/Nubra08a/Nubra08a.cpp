// Nubra08a: the calculation parameters, one file per working month
// (Nubra<MM>.QzB in the year folder): named totals of an additional
// calculation, each with a code beginning with "П", a sum and whether the
// calculation resets it. Card rows choose one by its code (ExecuteNubra);
// FindKOfNubra and FindSumOfK answer a key by code and a sum by key. Alarm
// and Retreat are not counted, and new keys begin with the clone's prefix.
#include <string>

#include "library/base/QzSys.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Nubra.h"
#include "platform/codepage.h"

namespace {

using namespace nubra;

bool CheckForm(TFormMainCard& card) { return RefCodeBegins(card, "EditK", "П"_cp); }

const TRefBook& NubraBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {std::begin(kFields), std::end(kFields)},
      .Nouns = {"операция"_cp, "операции"_cp, "операции"_cp, "операцию"_cp, "операцией"_cp, "операции"_cp},
      .TextFields = {kName},
      .Columns =
          {{.Caption = "Название"_cp, .Width = 30, .Field = kName},
           {.Caption = "Код"_cp, .Width = 4, .Field = kCode},
           {.Caption = "Сумма"_cp, .Width = 10, .Field = kSum, .Align = kColAlignRight, .Key = QzColLiValue::Text},
           {.Caption = "Обнулять"_cp, .Width = 10, .Field = kReset, .Align = kColAlignRight, .YesWhenZero = true}},
      .Card = {.Job = true,
               .Width = 561,
               .Height = 137,
               .MinWidth = 400,
               .MaxHeight = 137,
               .Row = true,
               .Edits = {{"EditN", "Наименование"_cp, kName, {}, 212},
                         {"EditK", "Код"_cp, kCode, {}, 64},
                         {"EditC", "Сумма"_cp, kSum, {}, 112},
                         {.Name = "ComboBox1",
                          .Label = "Обнулять (да/нет"_cp,
                          .Field = kReset,
                          .Width = 112,
                          .Items = {"Да"_cp, "Нет"_cp}}},
               .FocusEdit = "EditN",
               .Check = CheckForm},
      .MatchField = kCode,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.Width = 586;
            w.FontName = "MS Sans Serif";
            w.Bold = false;
            w.PanelHint = "Список параметров"_cp;
            w.BrowseCaption = w.ChooseCaption = TRefCaption::Own;
            w.OwnCaption = "...";
            return w;
          }(),
      .KeyPrefix = true,
  };
  return book;
}

class TNubra : public TRefModule {
 public:
  TNubra()
      : TRefModule({.Name = "Nubra08a",
                    .Version = "20110511",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Uncounted,
                    .FileStem = "Nubra",
                    .FileNameKind = TQzResultKind::TruncFull,
                    .CardKind = TQzResultKind::TruncFull,
                    .QueryKind = TQzResultKind::TruncMin},
                   NubraBook()) {}
};

}  // namespace

QZ_FRAME(TNubra, REFERENCE)
QZ_REF_EXECUTE_CHOOSE(ExecuteNubra)
QZ_REF_KEY_OF_FIELD(FindKOfNubra, kCode, TQzResultKind::TruncMinFound)

// СУМ of the key; the buffer always gets a text (its own when none is found).
QZ_EXPORT QzBool FindSumOfK(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  const std::string call = std::string("FindSumOfK(K=\"") + (key ? key : "") + "\")";
  RefLogCall(call);
  const QzBool found = QzThisModuleAs<TRefModule>().FieldOfKeyExport(clone, key, kSum, buffer, length);
  RefLogAnswer(call, AsBool(found), "\"" + std::string(buffer ? buffer : "") + "\"");
  return found;
}
