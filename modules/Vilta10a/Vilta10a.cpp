// Vilta10a: the social-insurance rate table of the 2010 contribution build,
// FssTax.QzB in the folder of the reference tables its host passes ("Tarlo"
// when the host names no file; its layout: formats/FssTax.h). Choosing starts
// on a rate and hands back the chosen row's rate; the name look-up searches
// КОД, which the rows do not carry.
#include "modules/common/RefModule.h"
#include "modules/common/formats/FssTax.h"
#include "platform/codepage.h"

namespace {

using namespace vilta;

const TRefBook& ViltaBook() {
  static const TRefBook book{
      .File = TRefFileRule::InFolder,
      .Fields = Layout(),
      .Nouns = kRefNounsCode,
      .TextFields = {kType, kName},
      .TextSeparator = " : ",
      .Columns = {{.Caption = "Код"_cp, .Width = 10, .Field = kType, .SortedAtOpen = true},
                  {.Caption = "Наименование"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName},
                  {.Caption = "Начало"_cp, .Width = 10, .Field = kFrom, .SortedAtOpen = true},
                  {.Caption = "Конец"_cp, .Width = 10, .Field = kTo, .SortedAtOpen = true},
                  {.Caption = "Ставка налога"_cp, .WidthKind = kColWidthShare, .Width = 50, .Field = kRate}},
      .Card =
          {.Edits = {{.Name = "EditK", .Label = "Код"_cp, .Field = kType, .Width = 60},
                     {.Name = "EditName", .Label = "Наименование"_cp, .Field = kName, .Beside = true},
                     {.Name = "EditSt", .Label = "Начало действия"_cp, .Field = kFrom, .Width = 80},
                     {.Name = "EditFn", .Label = "Окончание действия"_cp, .Field = kTo, .Width = 80, .Beside = true},
                     {.Name = "EditMinS", .Label = "Минимальная сумма"_cp, .Field = kMin, .Width = 90},
                     {.Name = "EditMaxS", .Label = "Максимальная сумма"_cp, .Field = kMax, .Width = 90, .Beside = true},
                     {.Name = "EditP", .Label = "Ставка налога"_cp, .Field = kRate, .Width = 60},
                     {.Name = "EditNalS", .Label = "Сумма налога"_cp, .Field = kFixed, .Width = 90, .Beside = true}},
           .FocusEdit = "EditName"},
      .MatchField = kRate,
      .NameField = "КОД"_cp,
      .MemoField = kName,
      .Window = RefWindowPlain(),
  };
  return book;
}

class TVilta : public TRefModule {
 public:
  TVilta()
      : TRefModule({.Name = "Vilta10a",
                    .Version = "20140211",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Older,
                    .FileStem = "Tarlo",
                    .FileNameKind = TQzResultKind::TruncFull,
                    .CardKind = TQzResultKind::TruncFull,
                    .QueryKind = TQzResultKind::TruncMin},
                   ViltaBook()) {}
};

}  // namespace

QZ_FRAME(TVilta, REFERENCE)
QZ_REF_EXECUTE_TARLO()
QZ_REF_FIND_NAME_OF_TARLO()
