/*
 * Reads and names the month's timesheet files for pay calculations. File names are built from a
 * list key and come out empty when the key does not fit one plain name, which the readers then
 * treat as a missing file. The record classes supply captions, nouns and one-line texts; the row
 * cache loads a timesheet whole and answers lookups by person key or tab number from two indexes.
 * Lookups see only what the last successful refresh loaded, so that call comes first. The day
 * count goes its own way: it walks the month's list and scans each named timesheet from disk.
 */
#include "modules/common/timesheet/Timesheet.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "platform/file.h"

namespace timesheet {

namespace {

// A noun by case: 0..5 singular, 256..261 plural, any other case empty.
std::string NounOf(const std::array<std::string_view, 12>& nouns, int wordCase) {
  if (wordCase >= 0 && wordCase <= 5) return std::string(nouns[std::size_t(wordCase)]);
  // Plural cases map onto the second half of the table: 257 gives index 257 - 256 + 6 = 7, the
  // genitive plural.
  if (wordCase >= 256 && wordCase <= 261) return std::string(nouns[std::size_t(wordCase - 256 + 6)]);
  return {};
}

// The name of a file of the year folder, or empty when the part built from
// data does not leave it one plain file name.
std::string InYearFolder(const std::string& data, int year, const std::string& name) {
  return QzNameFromDataPlain(name) ? QzYearFolder(data, year) + name : std::string();
}

// Every readable record after the header of a file that opens, in file
// order, that `wanted` takes after a read of `codes` alone (all of them
// with no codes), read whole; false when it is missing or does not open.
template <class Take, class Wanted>
bool EachRecord(const std::string& fileName, Take&& take, std::string_view codes, Wanted&& wanted) {
  if (fileName.empty() || !plat::FileExists(fileName)) return false;
  TQzBase file;
  file.Assign(fileName);
  if (!file.BaseOpen()) return false;
  // Going to record 1 and then stepping on skips the header; a file holding only the header still
  // answers true.
  for (bool more = file.RecordGo(1) && file.RecordNext(); more; more = file.RecordNext()) {
    // With codes given, `wanted` runs after the partial read, so it may ask only for those fields;
    // the full read follows for accepted records alone.
    const bool read = codes.empty() || file.RecordReadSome(codes, true);
    if (read && wanted(file) && file.RecordRead()) take(file);
    else file.Error.Clear();
  }
  // The step that ends the loop may leave an error too; it is cleared so that the end of the file
  // is not taken for a failure.
  file.Error.Clear();
  file.BaseClose();
  return true;
}
template <class Take>
bool EachRecord(const std::string& fileName, Take&& take) {
  return EachRecord(fileName, take, {}, [](TQzBase&) { return true; });
}

}  // namespace

std::string DayField(int day) { return std::string("Т"_cp) + TwoDigits(day); }

// Stored rows and searches must share this form, or "007" typed would miss the row kept as "7".
std::string TabNumberStored(std::string_view typed) { return IntToText(TextToInt(typed)); }

std::string RindoFile(const std::string& data, int year, std::string_view stem, int month, std::string_view key,
                      std::string_view extension) {
  // Stem "Rindo", month 3, key "12" and ".QzB" give "Rindo03_12.QzB".
  return InYearFolder(data, year,
                      std::string(stem) + TwoDigits(month) + "_" + std::string(key) + std::string(extension));
}

std::string RindoIni(const std::string& data, int year, std::string_view stem, std::string_view key) {
  return InYearFolder(data, year, std::string(stem) + "_" + std::string(key) + ".ini");
}

// ---- TRindoRecord ----

TRindoRecord::TRindoRecord(std::string_view fileName) { SetFileName(fileName); }

void TRindoRecord::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  // Only the first record carries captions; the library's own fields are set before them.
  if (n != 1) return;
  const std::pair<std::string_view, std::string_view> fields[] = {
      {kPerson, "Код ФИО"_cp},         {kTabNumber, "Табельный номер"_cp}, {kFio, "Фамилия И.О."_cp},
      {kDays, "Отработано в днях"_cp}, {kHours, "Отработано в часах"_cp},  {"Т*"_cp, "Столбцы табеля"_cp},
  };
  for (auto [code, caption] : fields) record.FieldSet(code, caption);
}

std::string TRindoRecord::Noun(int, int wordCase) {
  static constexpr std::array<std::string_view, 12> kNouns = {"строка"_cp,  "строки"_cp, "строке"_cp,   "строку"_cp,
                                                              "строкой"_cp, "строке"_cp, "строки"_cp,   "строк"_cp,
                                                              "строкам"_cp, "строки"_cp, "строками"_cp, "строках"_cp};
  return NounOf(kNouns, wordCase);
}

void TRindoRecord::CodeOf(int, TQzBase& record, std::string& code) {
  code = "\"" + record.FieldGet(kTabNumber, "") + "\" " + record.FieldGet(kFio, "");
}

// ---- TRindoRows ----

std::string TRindoRow::Value(std::string_view code, std::string_view def) const {
  // A field present but empty returns its empty value; `def` stands in only for an absent code.
  for (const auto& [c, v] : Fields)
    if (c == code) return v;
  return std::string(def);
}

TRindoRows::TRindoRows(std::string fileName) : fresh_(std::move(fileName)) {}

bool TRindoRows::Fresh() {
  // The indexes hold positions in rows_, so all three are emptied together.
  auto forget = [this] {
    rows_.clear();
    byKey_.clear();
    byTabNumber_.clear();
  };
  // a file gone since it was read is simply missing, no question to the user
  if (FileName().empty() || !plat::FileExists(FileName())) {
    forget();
    // A new reader drops the remembered state; otherwise a file coming back unchanged could pass
    // as already read while the rows are empty.
    fresh_ = TQzFreshRead(FileName());
    return false;
  }
  // Old rows are dropped inside the callback, so they stay in place when no reading is needed.
  const bool ok = fresh_.Fresh([&](TQzBase& base) {
    forget();
    return QzRecordsEach(base, 1, [&](TQzBase& r) {
      TRindoRow& row = rows_.emplace_back();
      if (r.FieldFirst()) do {
          std::string code = r.FieldCodeGet();
          const bool seen = std::any_of(row.Fields.begin(), row.Fields.end(),
                                        [&](const auto& f) { return f.first == code; });
          if (!seen) row.Fields.emplace_back(std::move(code), r.FieldValueGet());
        } while (r.FieldNext());
      // the first row of a person and of a tab number answers
      byKey_.try_emplace(row.Value(kPerson), rows_.size() - 1);
      // try_emplace leaves an earlier entry alone. Positions are kept instead of pointers because
      // rows_ may move its elements as it grows.
      byTabNumber_.try_emplace(row.Value(kTabNumber), rows_.size() - 1);
    });
  });
  // A failed read may have stopped halfway, so the partial rows go as well.
  if (!ok) {
    forget();
    fresh_ = TQzFreshRead(FileName());
  }
  return ok;
}

// A given key decides alone: when it finds nothing, the tab number is not tried. The pointer
// returned lasts only until a refresh reloads or forgets the rows.
const TRindoRow* TRindoRows::Person(std::string_view key, std::string_view tabNumber) const {
  const TRindoRow* row = nullptr;
  if (!key.empty()) {
    row = OfKey(key);
  } else {
    auto it = byTabNumber_.find(TabNumberStored(tabNumber));
    if (it != byTabNumber_.end()) row = &rows_[it->second];
  }
  // The check comes after the choice, so a first match without a key gives null even if a later
  // row would match.
  return row && !row->Value(kQzFieldCode).empty() ? row : nullptr;
}

const TRindoRow* TRindoRows::OfKey(std::string_view key) const {
  // Rows without a person code are indexed under the empty text, which must not answer as a
  // person.
  if (key.empty()) return nullptr;
  auto it = byKey_.find(std::string(key));
  return it == byKey_.end() ? nullptr : &rows_[it->second];
}

// ---- TGendoRecord ----

TGendoRecord::TGendoRecord(std::string_view fileName) { SetFileName(fileName); }

void TGendoRecord::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  record.FieldSet(kListName, "Наименование"_cp);
  record.FieldSet(kNormDays, "Норма в днях"_cp);
  record.FieldSet(kNormHours, "Норма в часах"_cp);
}

std::string TGendoRecord::Noun(int, int wordCase) {
  static constexpr std::array<std::string_view, 12> kNouns = {"табель"_cp,  "табеля"_cp, "табелю"_cp,   "табель"_cp,
                                                              "табелем"_cp, "табеле"_cp, "табели"_cp,   "табелей"_cp,
                                                              "табелям"_cp, "табели"_cp, "табелями"_cp, "табелях"_cp};
  return NounOf(kNouns, wordCase);
}

void TGendoRecord::CodeOf(int, TQzBase& record, std::string& code) {
  // Name "A" with norms 21 and 168 reads "A /Дней: 21; часов: 168/".
  code = record.FieldGet(kListName, "") + std::string(" /Дней: "_cp) + record.FieldGet(kNormDays, "") +
         std::string("; часов: "_cp) + record.FieldGet(kNormHours, "") + "/";
}

}  // namespace timesheet

namespace timesheet {

// The comparison is exact: "8" counts, "08" or "8 " does not.
bool DayCounts(std::string_view v) { return v == "8" || v == "В"_cp || v == "7" || v == "6" || v == "П"_cp; }

bool PersonMonthDays(const std::string& data, int year, int month, std::string_view person, int& count) {
  // The zero byte is part of the string and stays in the view passed on, since a view carries its
  // length.
  static const std::string key = std::string(kPerson) + '\0';
  count = 0;
  bool opened = false;
  EachRecord(QzMonthFile(data, year, "Gendo", month, ".QzB"), [&](TQzBase& list) {
    const std::string sheet = StrTrim(list.FieldGet(kQzFieldCode, ""));
    // the person's rows alone are read whole
    opened = EachRecord(
                 RindoFile(data, year, kRindoStem, month, sheet, kRindoExtension),
                 [&](TQzBase& row) {
                   // All 31 days are tried in any month, as an absent field reads as empty and
                   // does not count. Matching rows add up: 15 days in one timesheet and 6 in
                   // another give 21.
                   for (int d = 1; d <= 31; ++d)
                     if (DayCounts(row.FieldGet(DayField(d), ""))) ++count;
                 },
                 key, [&](TQzBase& row) { return row.FieldGet(kPerson, "") == person; }) ||
             opened;
  });
  // True with a count of 0 means a timesheet opened but held no counted day for the person.
  return opened;
}

}  // namespace timesheet
