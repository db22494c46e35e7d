// Tarlo08a: a plain list of codes with a name, a note and a period of
// validity. It has no list of its own: each host names the file with
// FileNameSet ("Tiral", "EsnK", "TRFSS", "VytK"; "Tarlo" when it names none),
// one file in the data folder whatever the year and month.
#include "library/records/QzBUseIt.h"
#include "modules/common/RefModule.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kCode = "КОД"_cp, kName = "НАЗ"_cp, kNote = "ПРМ"_cp, kStart = "СТР"_cp, kEnd = "ФИН"_cp;

const TRefBook& TarloBook() {
  static const TRefBook book{
      .File = TRefFileRule::InFolder,
      .Fields = {{kCode, "Код"_cp},
                 {kName, "Наименование"_cp},
                 {kNote, "Примечание"_cp},
                 {kStart, "Старт (ГМД)"_cp},
                 {kEnd, "Финиш (ГМД)"_cp}},
      .Nouns = kRefNounsCode,
      .TextFields = {kCode, kName},
      .TextSeparator = " : ",
      .Columns = {{.Caption = "Код"_cp, .Width = 10, .Field = kCode, .SortedAtOpen = true},
                  {.Caption = "Наименование"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName},
                  {.Caption = "Начало"_cp, .Width = 10, .Field = kStart, .SortedAtOpen = true},
                  {.Caption = "Конец"_cp, .Width = 10, .Field = kEnd, .SortedAtOpen = true}},
      .Card = {.Edits = {{"EditK", "Код"_cp, kCode, {}, 120},
                         {"EditName", "Наименование"_cp, kName},
                         {"EditSt", "Начало действия"_cp, kStart, {}, 80},
                         {"EditFn", "Окончание действия"_cp, kEnd, {}, 80},
                         {"EditP", "Примечание"_cp, kNote}},
               .FocusEdit = "EditName"},
      .MatchField = kCode,
      .MemoField = kNote,
      .Window = RefWindowPlain(),
  };
  return book;
}

class TTarlo : public TRefModule {
 public:
  TTarlo()
      : TRefModule({.Name = "Tarlo08a",
                    .Version = "20110511",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Older,
                    .FileStem = "Tarlo",
                    .FileNameKind = TQzResultKind::TruncFull,
                    .CardKind = TQzResultKind::TruncFull,
                    .QueryKind = TQzResultKind::TruncMin},
                   TarloBook()) {}
};

}  // namespace

QZ_FRAME(TTarlo, REFERENCE)
QZ_REF_EXECUTE_TARLO()
QZ_REF_FIND_NAME_OF_TARLO()
