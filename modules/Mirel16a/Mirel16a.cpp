// Mirel16a: the contribution tariff codes, Mirel.QzB, one file for all years
// in the folder the host passes (the stem joined to it with nothing between).
// A tariff code КОД applies from СТР to КОН and names, in PFRF, FOMS and FSS,
// the enterprise type ПРД of its rows in the three rate tables of Drovan16a;
// the contribution builds read the file themselves. The card's three rate
// buttons open those tables for choosing a type, each through Drovan16a
// bound for that one pick; nothing is written before the card is saved.
#include "library/base/QzAsk.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/MainCard.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Mirel.h"
#include "platform/codepage.h"

namespace {

using namespace mirel;

// The rate table of a button's field.
std::string RateTable(std::string_view field) {
  if (field == kPfrf) return "TaxPFRF";
  if (field == kFoms) return "TaxFOMS";
  return "TaxFSS";
}

// One pick of an enterprise type in a rate table of the clone's data folder;
// true with the chosen type in `type`.
bool RatePick(const TQzHeadVarItem& c, const std::string& table, std::string& type) {
  return QzBoundOnce<TDllDrovan16a>(QzCandidatePaths(QzCandidatesProgram(), TDllDrovan16a::Module, c),
                                    [&](TDllDrovan16a& d) {
                                      d.AppIconDefine(QzThisModule().AppIcon);
                                      d.PathAppSet(c.PathApp);
                                      d.PathDataSet(c.PathData);
                                      d.FileNameSet(table);
                                      if (!d.Alarm()) return false;
                                      const bool chosen = d.ExecuteTarlo(type);
                                      d.Retreat();
                                      return chosen;
                                    });
}

void RateButtonClick(TFormMainCard& card, plat::ui::Edit& edit, const TRefEdit& entry) {
  const TQzHeadVarItem* c = QzThisModule().Find(card.CloneNo);
  if (c == nullptr) return;
  AskOK("", "", c->PathApp);
  std::string type = edit.Text();
  if (RatePick(*c, RateTable(entry.Field), type)) edit.SetText(type);
}

const TRefBook& MirelBook() {
  static const TRefBook book{
      .File = TRefFileRule::Joined,
      .Fields = {kLayout.begin(), kLayout.end()},
      .Nouns = kRefNounsCode,
      .TextFields = {kCode, kName},
      .TextSeparator = " : ",
      .Columns = {{.Caption = "Код"_cp, .Width = 7, .Field = kCode, .SortedAtOpen = true},
                  {.Caption = "Наименование"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kName},
                  {.Caption = "Начало"_cp, .Width = 10, .Field = kFrom, .SortedAtOpen = true},
                  {.Caption = "Конец"_cp, .Width = 10, .Field = kTo, .SortedAtOpen = true},
                  {.Caption = "РСВ"_cp, .WidthKind = kColWidthText, .WidthText = " 000 ", .Field = kRsv},
                  {.Caption = "Категория"_cp, .WidthKind = kColWidthText, .WidthText = " ШШШШ "_cp, .Field = kCategory},
                  {.Caption = "СВ"_cp, .WidthKind = kColWidthText, .WidthText = " ШШШ "_cp, .Field = kInsured}},
      .Card =
          {.Width = 685,
           .Height = 297,
           .MinHeight = 240,
           .Edits = {{.Name = "EditK", .Label = "Код"_cp, .Field = kCode, .Width = 60},
                     {.Name = "EditName", .Label = "Краткое название"_cp, .Field = kName, .Beside = true},
                     {.Name = "EditP", .Label = "Полное название"_cp, .Field = kFull},
                     {.Name = "EditRSV", .Label = "РСВ"_cp, .Field = kRsv, .Width = 60},
                     {.Name = "EditKat", .Label = "Категория"_cp, .Field = kCategory, .Width = 80, .Beside = true},
                     {.Name = "EditStrVz", .Label = "Страховые взносы"_cp, .Field = kInsured, .Beside = true},
                     {.Name = "EditSt", .Label = "Начало действия"_cp, .Field = kFrom, .Width = 80},
                     {.Name = "EditFn", .Label = "Окончание действия"_cp, .Field = kTo, .Width = 80, .Beside = true},
                     {.Name = "LabelRates", .Label = "Ставки взносов по данной категории плательщика"_cp},
                     {.Name = "EditPFRF", .Field = kPfrf, .Button = "ПФРФ"_cp},
                     {.Name = "EditFOMS", .Field = kFoms, .Beside = true, .Button = "ФОМС"_cp},
                     {.Name = "EditFSS", .Field = kFss, .Beside = true, .Button = "ФСС"_cp}},
           .FocusEdit = "EditName",
           .ButtonClick = RateButtonClick},
      .MatchField = kCode,
      .MemoField = kFull,
      .Window =
          [] {
            TRefWindow w = RefWindowPlain();
            w.CloneForCard = w.ResultFromRight = w.MemoBracket = w.MemoSplitter = true;
            return w;
          }(),
  };
  return book;
}

class TMirel : public TRefModule {
 public:
  TMirel()
      : TRefModule({.Name = "Mirel16a",
                    .Version = "20170505",
                    .Table = TQzCloneTable::List,
                    .Alarm = TQzAlarmKind::NewerNoFolders,
                    .VersionLine = true,
                    .FileStem = "Mirel",
                    .Year = 2014},
                   MirelBook()) {}
};

}  // namespace

QZ_FRAME(TMirel, REFERENCE)
QZ_REF_EXECUTE_TARLO()
QZ_REF_FIND_NAME_OF_TARLO()
