// Dramin08a, the stand-in of the older personnel module: the queries of the
// older modules answered from the personnel module's file of the working year
// (DraminFile.h), as the personnel module answers them itself, and a chooser
// of a person. Set up as the older card module sets its sisters up. The same
// code is built a second time as Dramin07a, the personnel module of the 2008
// vacation build (DRAMIN_NAME).
#include <cstring>
#include <memory>
#include <string>

#include "library/base/QzSys.h"
#include "modules/common/QzFrame.h"
#include "outside/Dramin08a/DraminFile.h"
#include "outside/common/QzBookWindow.h"
#include "outside/common/QzOutside.h"

#ifndef DRAMIN_NAME
#define DRAMIN_NAME "Dramin08a"
#endif

namespace {

constexpr std::string_view kNumber = "ФН"_cp;
constexpr std::string_view kSurname = "ФФ"_cp;
constexpr std::string_view kFirstName = "ФИ"_cp;
constexpr std::string_view kPatronymic = "ФО"_cp;

// "\ \" and a card key: the card in the root group.
const std::string kRootSelector = "\\ \\";

// The card key a start text names: a key itself (keys are digits), or the
// last field of a selector, whose first character separates its fields.
std::string KeyOfStart(const std::string& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return text;
  const std::size_t last = text.find_last_of(text[0]);
  return text.substr(last + 1);
}

class TDramin08a : public TQzOutsideModule<TDraminFile> {
 public:
  TDramin08a()
      : TQzOutsideModule({.Name = DRAMIN_NAME,
                          .Version = "20161209",
                          .Table = TQzCloneTable::List,
                          .Alarm = TQzAlarmKind::Older,
                          .FileStem = "Main"}) {}

  // <data folder><YYYY>\Main.QzB
  std::unique_ptr<TDraminFile> Make(const TQzHeadVarItem& c) override {
    return std::make_unique<TDraminFile>(QzYearFolder(c.PathData, c.Year) + c.FileName + c.FileExt);
  }

  // A person of the file; the key goes in as where to start and comes back as
  // the chosen card's selector.
  static bool Choose(TQzHeadVarItem& c, std::string& key) {
    TDraminFile* file = TDramin08a::Of(c);
    if (!file) return false;
    TQzBookUse use(file->FileName(), {});
    TQzBookWindow book{.Name = "FormDramin",
                       .Caption = std::string("Картотека отдела кадров"_cp),
                       .Use = &use,
                       .Columns = {{kNumber, "Таб.номер"_cp, 8, true},
                                   {kSurname, "Фамилия"_cp},
                                   {kFirstName, "Имя"_cp, 14},
                                   {kPatronymic, "Отчество"_cp, 16}},
                       .Choose = true};
    if (!QzBookShow(book, key)) return false;
    key = kRootSelector + key;
    return true;
  }
};

using K = TQzResultKind;

// A field of the card of that key: its first value, or the buffer's own text
// when the card lacks it; false for no such card.
QzBool FieldOfCard(std::int32_t clone, const char* key, std::string_view field, char* buffer, std::int32_t* length) {
  if (buffer == nullptr || length == nullptr) return 0;
  const std::string incoming(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TDraminFile* file = TDramin08a::Of(c);
    TQzBFieldList* card = file ? file->Card(key) : nullptr;
    if (!card) return false;
    out = card->FieldGet(field, incoming);
    return true;
  });
}

}  // namespace

QZ_OUTSIDE(TDramin08a)
QZ_FRAME_ROW_KARSEN08()

QZ_EXPORT QzBool ExecuteCard(std::int32_t clone, const char* start, char* buffer, std::int32_t* length) {
  if (buffer == nullptr || length == nullptr) return 0;
  const std::string incoming(buffer, strnlen(buffer, std::size_t(std::max<std::int32_t>(0, *length))));
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    out = KeyOfStart(incoming);
    if (out.empty()) out = KeyOfStart(start);
    return TDramin08a::Choose(c, out);
  });
}

QZ_EXPORT QzBool FindValueOfKField(std::int32_t clone, const char* key, const char* field, char* buffer,
                                   std::int32_t* length) {
  return FieldOfCard(clone, key, field, buffer, length);
}

#define DRAMIN_FIELD_QUERY(Name, Field) QZ_OUTSIDE_FIELD_QUERY(Name, FieldOfCard, Field)
DRAMIN_FIELD_QUERY(FindTNOfK, kNumber)
DRAMIN_FIELD_QUERY(FindNameOfK, kSurname)
DRAMIN_FIELD_QUERY(FindName1OfK, kFirstName)
DRAMIN_FIELD_QUERY(FindName2OfK, kPatronymic)
DRAMIN_FIELD_QUERY(FindBornYMDOfK, "ФДр"_cp)
DRAMIN_FIELD_QUERY(FindINNOfK, "ФИНН"_cp)
DRAMIN_FIELD_QUERY(FindPFNOfK, "ФПФН"_cp)
DRAMIN_FIELD_QUERY(FindJobOfK, "ДН"_cp)

QZ_EXPORT QzBool FindKOfTN(std::int32_t clone, const char* number, char* buffer, std::int32_t* length) {
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TDraminFile* file = TDramin08a::Of(c);
    return file && file->KeyOfNumber(number, out);
  });
}

// The disability certificates of the card that touch the year: one issued in
// it, or one begun by its end and not ended before it. "\r", then per
// certificate number, issue date, group, first and last day, each after a tab,
// and "\r"; the single "\r" when none.
QZ_EXPORT QzBool FindInvalidDataset1OfKYear(std::int32_t clone, const char* key, const char* year, char* buffer,
                                            std::int32_t* length) {
  return QzThisModule().Answer(clone, buffer, length, K::Checked, [&](TQzHeadVarItem& c, std::string& out) {
    TDraminFile* file = TDramin08a::Of(c);
    TQzBFieldList* card = file ? file->Card(key) : nullptr;
    if (!card) return false;
    static const std::string_view codes[] = {"иН"_cp, "иД"_cp, "иГ"_cp, "иДН"_cp, "иДК"_cp};
    std::string columns;
    for (std::string_view code : codes) columns += std::string(code) + '\0';
    const std::string y = year;
    out.assign(1, '\r');
    card->TabDefine(columns);
    for (bool row = card->TabBind(); row; row = card->TabBindNext()) {
      std::string v[5];
      for (int i = 0; i < 5; ++i) v[i] = StrTrim(card->TabGet(codes[i], ""));
      const bool issued = v[1].substr(0, 4) == y;
      const bool lasting = v[3].substr(0, 4) <= y && (v[4].empty() || v[4].substr(0, 4) >= y);
      if (!issued && !lasting) continue;
      for (const std::string& value : v) {
        out += '\t';
        out += value;
      }
      out += '\r';
    }
    card->TabClear();
    return true;
  });
}
