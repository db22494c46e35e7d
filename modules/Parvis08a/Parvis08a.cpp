// Parvis08a: the organisation's departments, one file per working month
// (Parvis<MM>.QzB in the year folder), with the department's name, group and
// the OKTMO and KPP under which its people's income tax is paid. Besides the
// list it answers a department's name and group by key and the data set of
// every department's OKTMO and KPP.
#include <string>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Parvis.h"
#include "platform/codepage.h"

namespace {

using namespace parvis;

const TRefBook& ParvisBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {std::begin(kFields), std::end(kFields)},
      .Nouns = {"отдел"_cp, "отдела"_cp, "отделу"_cp, "отдел"_cp, "отделом"_cp, "отделе"_cp, "отделы"_cp, "отделов"_cp,
                "отделам"_cp, "отделы"_cp, "отделами"_cp, "отделах"_cp},
      .TextFields = {kName},
      .Columns = {{.Caption = "Код"_cp,
                   .Width = 6,
                   .Field = kQzFieldCode,
                   .Align = kColAlignRight,
                   .SortedAtOpen = true,
                   .Key = QzColLiValue::Text},
                  {.Caption = "Название"_cp, .WidthKind = kColWidthShare, .Width = 60, .Field = kName},
                  {.Caption = "ОКТМО"_cp, .Width = 11, .Field = kOktmo},
                  {.Caption = "КПП"_cp, .Width = 9, .Field = kKpp},
                  {.Caption = "Группа"_cp, .Width = 1, .Field = kGroup}},
      .Card = {.Job = true,
               .Width = 520,
               .Height = 240,
               .MinWidth = 400,
               .MaxHeight = 240,
               .Edits = {{"EditN", "Наименование"_cp, kName, "Наименование отдела"_cp},
                         {"EditT", "Группа"_cp, kGroup, {}, 40},
                         {"EditOKTMO", "ОКТМО"_cp, kOktmo, {}, 120},
                         {"EditKPP", "КПП"_cp, kKpp, {}, 120}},
               .FocusEdit = "EditN",
               .Note =
                   "Поля ОКТМО и КПП заполняются, если Ваша организация перечисляет НДФЛ по различным ОКТМО и КПП"_cp},
      .MatchField = kQzFieldCode,
      .MemoField = kName,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.FontName = "MS Sans Serif";
            w.Bold = false;
            return w;
          }(),
  };
  return book;
}

// A clone with the department data set of its last successful calculation.
struct TParvisItem : TRefItem {
  std::string Dataset;
};

class TParvis : public TRefModule {
 public:
  TParvis()
      : TRefModule({.Name = "Parvis08a",
                    .Version = "20161209",
                    .Table = TQzCloneTable::List,
                    .Alarm = TQzAlarmKind::Newer,
                    .VersionLine = true,
                    .FileStem = "Parvis",
                    .Folders = QzFoldersNewer()},
                   ParvisBook()) {}

  std::unique_ptr<TQzHeadVarItem> NewItem() override { return std::make_unique<TParvisItem>(); }

  // "\r", then per department "\t" key "\t" OKTMO "\t" KPP "\r", the last
  // "\r" dropped; read straight from the file, not through the record
  // class's cache. A missing or unreadable file keeps the previous data set.
  bool DatasetCalculate(TParvisItem& c) {
    if (!c.Use) return false;
    std::string text = "\r";
    const std::string fields = std::string(kQzFieldCode) + '\0' + std::string(kOktmo) + '\0' + std::string(kKpp) + '\0';
    if (!RefWalk(
            *c.Use,
            [&](TQzBase& r) {
              text += "\t" + StrTrim(r.FieldGet(kQzFieldCode, "")) + "\t" + StrTrim(r.FieldGet(kOktmo, "")) + "\t" +
                      StrTrim(r.FieldGet(kKpp, "")) + "\r";
            },
            fields))
      return false;
    text.pop_back();
    c.Dataset = std::move(text);
    return true;
  }
};

}  // namespace

QZ_FRAME(TParvis, NEWER)
QZ_FRAME_EXECUTE_CARD()
QZ_REF_FIELD_OF_KEY(FindNameOfCard, kName)
QZ_REF_FIELD_OF_KEY(FindkItOfCard, kGroup)

QZ_EXPORT QzBool QDataset1Calculate(std::int32_t clone) {
  return QzThisModule().Func<TParvisItem>(clone,
                                          [](TParvisItem& c) { return QzThisModuleAs<TParvis>().DatasetCalculate(c); });
}

QZ_EXPORT std::int32_t QDataset1Memory(std::int32_t clone) {
  return QzThisModule().Func<TParvisItem>(clone, [](TParvisItem& c) { return std::int32_t(c.Dataset.size()); });
}

QZ_EXPORT QzBool QDataset1Get(std::int32_t clone, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer<TParvisItem>(clone, buffer, length, TQzResultKind::Checked,
                                            [](TParvisItem& c, std::string& out) {
                                              out = c.Dataset;
                                              return true;
                                            });
}
