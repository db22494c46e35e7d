/*
 * Moves one timesheet row between a record and plain texts, and works out the day count and the
 * calendar's geometry. Load and Store walk the same field codes, with Values running parallel to
 * the parameter codes and day d at index d - 1. Both index without checking, so code that replaces
 * these vectors must keep the sizes the constructor gives them. Calculate leaves its result in
 * DayCount, which DaysCheck then tests.
 */
#include "modules/Rindo08a/CardModel.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/common/timesheet/Timesheet.h"

namespace rindo {

using namespace timesheet;

// Pieces alternate between code and name, and empty ones are kept so that the pairs stay aligned.
// "A\rAlpha\rB\r" gives the codes A and B and the names "Alpha" and "": the last separator starts
// no further piece, and the resize supplies the second name.
TParameters ParametersOf(std::string_view text, char separator) {
  TParameters p;
  std::size_t at = 0;
  for (bool code = true; at < text.size(); code = !code) {
    std::size_t end = text.find(separator, at);
    if (end == std::string_view::npos) end = text.size();
    (code ? p.Codes : p.Names).emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  // a code without its name still has its column
  p.Names.resize(p.Codes.size());
  return p;
}

TRowCard::TRowCard(TParameters parameters, int year, int month)
    : Parameters(std::move(parameters)), Year(year), Month(month), MonthDays(DateMonthDays(year, month)) {
  Texts.Values.resize(Parameters.Codes.size());
  Texts.DayValues.resize(std::size_t(MonthDays));
}

// The choice works on a copy of the key, so a cancelled one leaves the row as it was.
bool TRowCard::PersonChoose(TPersons* persons) {
  std::string key = Texts.PersonKey;
  if (!persons || !persons->Choose(key)) return false;
  Texts.PersonKey = key;
  Texts.TabNumber = persons->TabNumberOf(key);
  Texts.Fio = persons->NameOf(key);
  return true;
}

void TRowCard::Load(TQzBase& record) {
  auto get = [&](std::string_view code) { return StrTrim(record.FieldGet(code, "")); };
  Texts.PersonKey = get(kPerson);
  Texts.TabNumber = get(kTabNumber);
  Texts.Fio = get(kFio);
  Texts.Days = get(kDays);
  Texts.Hours = get(kHours);
  for (std::size_t i = 0; i < Parameters.Codes.size(); ++i) Texts.Values[i] = get(Parameters.Codes[i]);
  for (int d = 1; d <= MonthDays; ++d) Texts.DayValues[std::size_t(d - 1)] = get(DayField(d));
}

void TRowCard::Store(TQzBase& record) const {
  // an empty value removes its field
  auto set = [&](std::string_view code, const std::string& value) { record.FieldSet(code, StrTrim(value)); };
  set(kPerson, Texts.PersonKey);
  // An empty number bypasses the conversion to its stored form, so that the field is removed.
  const std::string tn = StrTrim(Texts.TabNumber);
  set(kTabNumber, tn.empty() ? tn : TabNumberStored(tn));
  set(kFio, Texts.Fio);
  set(kDays, Texts.Days);
  set(kHours, Texts.Hours);
  for (std::size_t i = 0; i < Parameters.Codes.size(); ++i) set(Parameters.Codes[i], Texts.Values[i]);
  for (int d = 1; d <= MonthDays; ++d) set(DayField(d), Texts.DayValues[std::size_t(d - 1)]);
}

void TRowCard::Calculate() {
  std::vector<std::string> values;
  // At the end of the list one more turn may run; it finds an empty piece, adds nothing and moves
  // past the end.
  for (std::size_t at = 0; at <= Texts.DayList.size();) {
    std::size_t end = Texts.DayList.find(',', at);
    if (end == std::string::npos) end = Texts.DayList.size();
    if (end > at) values.push_back(Texts.DayList.substr(at, end - at));
    at = end + 1;
  }
  int count = 0;
  for (const std::string& v : Texts.DayValues)
    for (const std::string& listed : values)
      if (v == listed) {
        // A day counts once even when the list repeats its value: "8,8" over the days "8", "8", ""
        // gives 2. List pieces are not trimmed, so " 8" does not match "8".
        ++count;
        break;
      }
  Texts.DayCount = IntToText(count);
}

bool TRowCard::DaysCheck() {
  Texts.DayCount = StrTrim(Texts.DayCount);
  if (!GroupShown || !Texts.DayCount.empty()) return true;
  AskCancel("Внимание!"_cp, "Вернуться"_cp, "\rНе указано количество дней для больничного листа!\r"_cp);
  return false;
}

int CalendarRowTop(int weekday, int lineHeight) { return (weekday - 1) * (lineHeight + 4) + 8; }

int ParameterLineTop(int index, int lineHeight) { return index * (lineHeight + 4) + 4; }

std::vector<TDayPlace> CalendarPlaces(int year, int month, int lineHeight) {
  std::vector<TDayPlace> places;
  TQzDate date;
  if (!date.SetDate(year, month, 1)) return places;
  int left = kCalendarFirstLeft;
  for (int d = 1; d <= DateMonthDays(year, month); ++d) {
    // Sunday comes as 0 and is turned into 7, so it takes the bottom row and closes its column.
    // March 2015 starts on a Sunday: the 1st stands alone at left 120 and the 2nd opens the next
    // column at 188.
    const int weekday = date.WeekDay == 0 ? 7 : date.WeekDay;
    places.push_back({d, left, CalendarRowTop(weekday, lineHeight)});
    if (weekday == 7) left += kCalendarWeekStep;
    date.NextDay();
  }
  return places;
}

}  // namespace rindo
