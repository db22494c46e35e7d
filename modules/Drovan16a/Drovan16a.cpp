// Drovan16a: a contribution rate table, one file per fund the host names
// (TaxPFRF, TaxFOMS, TaxFSS; Drovan14 when it names none), the stem joined
// to the data folder with nothing between. A row is a band of a regressive
// scale: valid from СТР to КОН for an enterprise type ПРД and an annual base
// from МИНС up to МАКС (empty: no bound), with the rate ПФСт in per cent on
// the part of the base above МИНС and the sum СПФСт due at МИНС. The
// contribution builds read the files themselves (modules/common/QzValidity.h);
// here they are kept, and the tariff card chooses an enterprise type.
#include "modules/common/RefModule.h"
#include "modules/common/formats/TaxRates.h"
#include "platform/codepage.h"

namespace {

using namespace drovan;

const TRefBook& DrovanBook() {
  static const TRefBook book{
      .File = TRefFileRule::Joined,
      .Fields = Fields(),
      .Nouns = kRefNounsCode,
      .TextFields = {kType, kFrom, kTo, kRate},
      .TextSeparator = " : ",
      .Columns =
          {{.Caption = "Начало"_cp,
            .Width = 10,
            .Field = kFrom,
            .Align = kColAlignRight,
            .Sort = TRefSort::ThreeState,
            .SortedAtOpen = true,
            .Key = QzColLiValue::Text},
           {.Caption = "Конец"_cp, .Width = 10, .Field = kTo},
           {.Caption = "Мин.сумма"_cp, .Width = 10, .Field = kMin, .Align = kColAlignRight, .Key = QzColLiValue::Text},
           {.Caption = "Мак.сумма"_cp, .Width = 10, .Field = kMax, .Align = kColAlignRight, .Key = QzColLiValue::Text},
           {.Caption = "%", .Width = 10, .Field = kRate, .Align = kColAlignRight, .Key = QzColLiValue::Text},
           {.Caption = "Сумма "_cp, .Width = 10, .Field = kFixed, .Align = kColAlignCenter},
           {.Caption = "Код пред."_cp, .Width = 5, .Field = kType, .Align = kColAlignCenter}},
      .Card = {.Width = 586,
               .Height = 249,
               .MinHeight = 240,
               .Edits =
                   {{.Name = "EditPred", .Label = "Код предприятия"_cp, .Field = kType, .Width = 80},
                    {.Name = "EditStr", .Label = "Начало"_cp, .Field = kFrom, .Width = 80},
                    {.Name = "EditFin", .Label = "Конец"_cp, .Field = kTo, .Width = 80, .Beside = true},
                    {.Name = "EditMins", .Label = "Минимальная сумма"_cp, .Field = kMin, .Width = 100},
                    {.Name = "EditMaxs", .Label = "Максимальная сумма"_cp, .Field = kMax, .Width = 100, .Beside = true},
                    {.Name = "EditFB", .Label = "Ставка"_cp, .Field = kRate, .Width = 60, .After = "%"},
                    {.Name = "EditSFB", .Label = "Сумма"_cp, .Field = kFixed, .Width = 100, .Beside = true}},
               .FocusEdit = "EditPred"},
      .MatchField = kType,
      .MemoField = "НАЗ"_cp,  // rate rows have none: the memo stays empty
      .Window =
          [] {
            TRefWindow w = RefWindowPlain();
            w.Width = 900;
            return w;
          }(),
  };
  return book;
}

class TDrovan : public TRefModule {
 public:
  TDrovan()
      : TRefModule({.Name = "Drovan16a",
                    .Version = "20161214",
                    .Table = TQzCloneTable::List,
                    .Alarm = TQzAlarmKind::NewerNoFolders,
                    .VersionLine = true,
                    .FileStem = "Drovan14",
                    .Year = 2014},
                   DrovanBook()) {}
};

}  // namespace

QZ_FRAME(TDrovan, REFERENCE)
QZ_REF_EXECUTE_TARLO()
QZ_REF_FIND_NAME_OF_TARLO()
