#pragma once
// The month's timesheets as every reader of their files sees them:
// - one timesheet, Rindo<MM>_<K>.QzB in the year folder (K its key in the
//   month's list): one row per person with the person's card key (КОД), tab
//   number (ФН, the decimal integer of what was typed), name (ФИО), days and
//   hours worked (ОД, ОЧ) and one field per timesheet column: the days of the
//   month "Т01".."Т31" and the parameters of the timesheet-parameter module
//   (their codes); every value text, an empty one not stored;
// - the day-value lists of a timesheet key for the whole year, Rindo_<K>.ini;
// - the month's list of timesheets, Gendo<MM>.QzB: name (Н) and the norms of
//   days and hours (НД, НЧ) under the key that names the timesheet's file.
// The record classes give each file's dictionary, record noun and record
// text; TRindoRows finds a person's row as every query does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/records/QzBUseIt.h"
#include "library/records/QzFresh.h"
#include "platform/codepage.h"

namespace timesheet {

// ---- One timesheet ----

inline constexpr std::string_view kPerson = "КОД"_cp;
inline constexpr std::string_view kTabNumber = "ФН"_cp;
inline constexpr std::string_view kFio = "ФИО"_cp;
inline constexpr std::string_view kDays = "ОД"_cp;
inline constexpr std::string_view kHours = "ОЧ"_cp;
// The column codes the queries answer besides a row's own fields: days and
// hours worked (ОД, ОЧ) and the list's norms of days and hours (НД, НЧ).
inline constexpr std::string_view kColumnDays = "ТТД"_cp;
inline constexpr std::string_view kColumnHours = "ТТЧ"_cp;
inline constexpr std::string_view kColumnNormDays = "ТНД"_cp;
inline constexpr std::string_view kColumnNormHours = "ТНЧ"_cp;

// The field of a day of the month: "Т" and the day in two digits.
std::string DayField(int day);
// A tab number as a row keeps it: the decimal integer of its leading digits
// after one optional sign ("007" is "7"; none gives "0").
std::string TabNumberStored(std::string_view typed);

// "<data folder><YYYY>\<stem><MM>_<K><extension>"; empty when the key would
// not leave the name one plain file name (such a timesheet is as missing).
std::string RindoFile(const std::string& data, int year, std::string_view stem, int month, std::string_view key,
                      std::string_view extension);
// "<data folder><YYYY>\<stem>_<K>.ini", one for the key through the year;
// empty as above.
std::string RindoIni(const std::string& data, int year, std::string_view stem, std::string_view key);

class TRindoRecord : public TQzBUseIt {
 public:
  explicit TRindoRecord(std::string_view fileName);
  // The library's key and counters, then КОД, ФН, ФИО, ОД, ОЧ and "Т*" for
  // the timesheet's columns.
  void HeaderFill(TQzBase& record, int n) override;
  // строка, строки ... строках.
  std::string Noun(int kind, int wordCase) override;
  // The tab number in double quotes, a space, the name.
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

// A row as read: its fields in stored order, the first value of each code.
struct TRindoRow {
  std::vector<std::pair<std::string, std::string>> Fields;
  // The value of the code, `def` when the row has none.
  std::string Value(std::string_view code, std::string_view def = {}) const;
};

// The rows of a timesheet file, read whole again only when its change stamp
// moved and never held open, so the queries of a month's pay slips do not
// read the file once a person.
class TRindoRows {
 public:
  explicit TRindoRows(std::string fileName);
  const std::string& FileName() const { return fresh_.FileName(); }

  // The file as it is now; false when it is missing or cannot be read (the
  // rows read before are then forgotten).
  bool Fresh();
  // The person's row as every query finds it: the first whose КОД is the
  // key, or with an empty key the first whose ФН is the tab number as
  // stored; a row without a key К is none. Null when none is found.
  const TRindoRow* Person(std::string_view key, std::string_view tabNumber) const;
  // The first row whose КОД is the key (no tab number); null for an empty key.
  const TRindoRow* OfKey(std::string_view key) const;

 private:
  TQzFreshRead fresh_;
  std::vector<TRindoRow> rows_;
  std::unordered_map<std::string, std::size_t> byKey_, byTabNumber_;
};

// ---- The month's list of timesheets ----

inline constexpr std::string_view kListName = "Н"_cp;
inline constexpr std::string_view kNormDays = "НД"_cp;
inline constexpr std::string_view kNormHours = "НЧ"_cp;

// The calculations that ask a timesheet for a person's days (ShowTableBrenik,
// ShowTableLumev, ShowTableSred).
enum class TShowKind { SickLeave, Vacation, Average };

// The stem and extension under which the list's keys name timesheets.
inline constexpr std::string_view kRindoStem = "Rindo";
inline constexpr std::string_view kRindoExtension = ".QzB";

// A day value counts as a calendar day of the person's: exactly "8", "В",
// "7", "6" or "П" (sick-leave and vacation marks do not).
bool DayCounts(std::string_view value);
// The person's counted days of a month: every row of the person (exact
// КОД) in every timesheet the month's list Gendo<MM>.QzB names, so a person
// of two timesheets counts in both; a key that is no plain name is a
// missing timesheet. False, count 0, when the list does not open or none of
// its timesheets opened.
bool PersonMonthDays(const std::string& data, int year, int month, std::string_view person, int& count);

class TGendoRecord : public TQzBUseIt {
 public:
  explicit TGendoRecord(std::string_view fileName);
  // The library's key and counters, then Н, НД, НЧ.
  void HeaderFill(TQzBase& record, int n) override;
  // табель, табеля ... табелях.
  std::string Noun(int kind, int wordCase) override;
  // Н " /Дней: " НД "; часов: " НЧ "/".
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

}  // namespace timesheet
