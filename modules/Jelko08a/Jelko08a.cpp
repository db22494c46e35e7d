// Jelko08a: the month-change rules, one file in the data folder (Jelko.QzB,
// whatever the year and month; its layout in formats/Jelko.h). The main program
// reads the file itself when it makes a new month; the module only keeps the
// list.
#include "library/base/QzSys.h"
#include "modules/common/MainCard.h"
#include "modules/common/RefModule.h"
#include "modules/common/formats/Jelko.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

using namespace jelko;

// The stem is there, and it is a file name alone: the month change joins it
// to the year folder.
bool CheckCard(TFormMainCard& card) {
  const std::string stem = StrTrim(card.EditOf("EditFail")->Text());
  if (stem.empty())
    return card.Refuse("EditFail", "Ошибка в заполнении!"_cp, "Название файла должно быть определено !"_cp, "OK");
  if (!plat::IsPlainFileName(stem))
    return card.Refuse("EditFail", "Ошибка в заполнении!"_cp, "Название файла должно быть именем файла без пути !"_cp,
                       "OK");
  return true;
}

const TRefBook& JelkoBook() {
  static const TRefBook book{
      .File = TRefFileRule::InFolder,
      .Fields = {std::begin(kFields), std::end(kFields)},
      .Nouns = {"справочник"_cp, "справочника"_cp, "справочнику"_cp, "справочник"_cp, "справочником"_cp,
                "справочнике"_cp, "справочники"_cp, "справочников"_cp, "справочникам"_cp, "справочники"_cp,
                "справочниками"_cp, "справочниках"_cp},
      .TextFields = {kFile},
      .Columns =
          {{.Caption = "Файл "_cp, .WidthKind = kColWidthShare, .Width = 80, .Field = kFile, .Align = kColAlignRight},
           {.Caption = "Обнулять?"_cp, .Width = 9, .Field = kEmpty, .YesWhenZero = true}},
      .Card = {.Width = 467,
               .Height = 223,
               .MinWidth = 400,
               .MinHeight = 200,
               // a rule without ППЛ is copied whole, so its card shows "Нет"
               .Edits = {{"EditFail", "Файл перезаписи "_cp, kFile, {}, 160},
                         {.Name = "ComboBox1",
                          .Label = "Обнулять (Да/Нет)"_cp,
                          .Field = kEmpty,
                          .Width = 80,
                          .Items = {"Да"_cp, "Нет"_cp},
                          .OtherItem = 1}},
               .FocusEdit = "EditFail",
               .Check = CheckCard},
      // neither choosing nor the name look-up finds anything here: the file has no КОД
      .MatchField = "КОД"_cp,
      .Window =
          [] {
            TRefWindow w = RefWindowOlder();
            w.BrowseCaption = w.ChooseCaption = TRefCaption::Own;  // no caption
            return w;
          }(),
  };
  return book;
}

class TJelko : public TRefModule {
 public:
  TJelko()
      : TRefModule({.Name = "Jelko08a",
                    .Version = "20110511",
                    .Table = TQzCloneTable::Array,
                    .Alarm = TQzAlarmKind::Older,
                    .FileStem = "Jelko",
                    .FileNameKind = TQzResultKind::TruncFull,
                    .CardKind = TQzResultKind::TruncFull,
                    .QueryKind = TQzResultKind::TruncMin},
                   JelkoBook()) {}
};

}  // namespace

QZ_FRAME(TJelko, JELKO)
QZ_REF_EXECUTE_CHOOSE(ExecuteJelko)
QZ_REF_FIND_NAME(FindNameOfJelko)
