/*
 * Loads the payroll files up to the working month into memory and answers a card key with a filled
 * TKarSpCollect. The first Collect triggers Read, which sends the files through Walk and stores
 * trimmed texts by month and key; later calls work from months_ alone. Collect replays a month's
 * totals lines, then its timesheet days, then closes the month, the order TKarSpCollect needs.
 */
#include "modules/Karsen/print/KarSpMonths.h"

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/MainUse.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/TotalsFields.h"

namespace karsen {

namespace {

std::string Codes(std::initializer_list<std::string_view> codes) {
  std::string s;
  for (std::string_view c : codes) (s += c) += '\0';
  return s;
}

}  // namespace

// Clamping to 1..12 keeps the indexes into months_ and the 13-entry days table in range: 0 becomes
// 1 and 15 becomes 12.
TKarSpMonths::TKarSpMonths(std::string dataFolder, int year, int month)
    : data_(std::move(dataFolder)),
      year_(year),
      month_(month < 1    ? 1
             : month > 12 ? 12
                          : month) {}

bool TKarSpMonths::Walk(const std::string& file, std::string_view fields, const std::function<void(TQzBase&)>& each) {
  TQzFile probe;
  probe.Assign(file);
  if (file.empty() || !probe.Exists()) return true;
  if (RefWalk(file, 1, each, fields)) return true;
  unread_.push_back(file);
  return false;
}

void TKarSpMonths::Read() {
  // Set before reading, so a file that fails is not tried again at the next card.
  read_ = true;
  months_.assign(std::size_t(month_), {});
  const std::string totalsFields = Codes({soval::kKod, soval::kNach, soval::kSum});
  const std::string listFields = Codes({kQzFieldCode});
  const std::string sheetFields = Codes({timesheet::kPerson, timesheet::kDays});
  for (int m = 1; m <= month_; ++m) {
    TMonth& month = months_[std::size_t(m - 1)];
    Walk(QzMonthFile(data_, year_, "soval", m, ".QzB"), totalsFields, [&](TQzBase& r) {
      month.Lines[StrTrim(r.FieldGet(soval::kKod, ""))].emplace_back(StrTrim(r.FieldGet(soval::kNach, "")),
                                                                     StrTrim(r.FieldGet(soval::kSum, "")));
    });
    // The list is read to its end before a timesheet is opened, so the walks do not nest.
    std::vector<std::string> sheets;
    Walk(QzMonthFile(data_, year_, "Gendo", m, ".QzB"), listFields,
         [&](TQzBase& r) { sheets.push_back(StrTrim(r.FieldGet(kQzFieldCode, ""))); });
    for (const std::string& key : sheets) {
      auto& days = month.Sheets.emplace_back();
      Walk(timesheet::RindoFile(data_, year_, timesheet::kRindoStem, m, key, timesheet::kRindoExtension), sheetFields,
           [&](TQzBase& r) {
             // a person's later rows in the same timesheet are not counted
             days.try_emplace(StrTrim(r.FieldGet(timesheet::kPerson, "")), StrTrim(r.FieldGet(timesheet::kDays, "")));
           });
    }
  }
}

TKarSpCollect TKarSpMonths::Collect(std::string_view key) {
  if (!read_) Read();
  TKarSpCollect c;
  const std::string k(key);
  for (int m = 1; m <= month_; ++m) {
    const TMonth& month = months_[std::size_t(m - 1)];
    if (auto it = month.Lines.find(k); it != month.Lines.end())
      for (const auto& [nach, sum] : it->second) c.Line(m, nach, sum);
    // Days from several timesheets of a month add up: 12 in one and 8 in another give 20.
    for (const auto& sheet : month.Sheets)
      if (auto it = sheet.find(k); it != sheet.end()) c.Days(m, it->second);
    // Runs for months without lines too, which pads the codes' fields and carries the running days
    // on.
    c.CloseMonth(m);
  }
  return c;
}

}  // namespace karsen
