#pragma once
// One person's row of the timesheet on its card, without the card's widgets:
// the texts the card shows (the person, days and hours worked, a value per
// parameter column and per day of the month, and the sick-leave/vacation
// group's day-value list and day count), the row's fields into the card and
// back, "Рассчитать", the save check, and where the calendar and the
// parameter lines stand. The card form (MainCard.h) shows it; the fill by
// list and the tests drive it alone.
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

class TQzBase;

namespace rindo {

// The timesheet's parameter columns as the timesheet-parameter module lists
// them: codes and names, in its order.
struct TParameters {
  std::vector<std::string> Codes, Names;
};
// Its answer, a code and a name each followed by the separator, cut into the two lists.
TParameters ParametersOf(std::string_view text, char separator = '\r');

// What the card and the fill ask the employee-card module; a module that is
// not loaded chooses nobody and knows nobody.
class TPersons {
 public:
  virtual ~TPersons() = default;
  // The card file in choosing mode, started at the key; true with the chosen key.
  virtual bool Choose(std::string& key) = 0;
  virtual std::string TabNumberOf(const std::string& key) = 0;
  virtual std::string NameOf(const std::string& key) = 0;
  // The key of a tab number; empty when no card has it.
  virtual std::string KeyOf(const std::string& tabNumber) = 0;
  // The tab numbers of every card, or of a department's, as ranges ("1-3,5").
  virtual std::string NumberList() = 0;
  virtual std::string NumberListOf(const std::string& department) = 0;
};

// The day values that count when no list is set.
inline constexpr std::string_view kDayListDefault = "8,7,6,В,П"_cp;

struct TRowTexts {
  std::string PersonKey, TabNumber, Fio, Days, Hours;
  std::vector<std::string> Values;     // one per parameter
  std::vector<std::string> DayValues;  // one per day of the month, the 1st first
  std::string DayList{kDayListDefault};
  std::string DayCount;
};

class TRowCard {
 public:
  TRowCard(TParameters parameters, int year, int month);

  const TParameters Parameters;
  const int Year, Month;
  const int MonthDays;  // days of the working month
  TRowTexts Texts;
  // The sick-leave/vacation group shows (a query of a calculation shows it).
  bool GroupShown = false;

  // "Фамилия И.О.": a person chosen in the card module (none without it)
  // becomes the row's, with the tab number and name the module gives.
  bool PersonChoose(TPersons* persons);

  // The row into the card, every value trimmed; a missing field shows empty.
  void Load(TQzBase& record);
  // The card into the row, every value trimmed, an empty one removing its
  // field: КОД, ФН as stored, ФИО, ОД, ОЧ, each shown
  // parameter and the days of the month. Days beyond the month and
  // parameters the card does not show stay as they were.
  void Store(TQzBase& record) const;
  // "Рассчитать": how many days of the month hold exactly one of the list's
  // values (cut at each ",", empty pieces left out), into the day count.
  void Calculate();
  // The card became active: the day count takes the days worked.
  void Activated() { Texts.DayCount = Texts.Days; }
  // "Сохранить": the day count trimmed; false, after the message, when the
  // group shows and the count is empty.
  bool DaysCheck();
};

// Where the calendar puts a day: its label's left and top (the edit 24
// pixels right of the label's left edge). A day's row is its weekday, Monday
// first; its column its calendar week, the first at 120, each Sunday moving
// the next days 68 pixels right.
struct TDayPlace {
  int Day, Left, Top;
};
std::vector<TDayPlace> CalendarPlaces(int year, int month, int lineHeight);
// The top of the row of a weekday (1 Monday .. 7 Sunday).
int CalendarRowTop(int weekday, int lineHeight);
// The top of the parameter line i (from 0).
int ParameterLineTop(int index, int lineHeight);

inline constexpr int kDayLabelWidth = 20, kDayEditOffset = 24, kDayEditWidth = 36;
inline constexpr int kCalendarFirstLeft = 120, kCalendarWeekStep = 68, kRowCaptionLeft = 4;
inline constexpr int kParameterEditLeft = 200, kParameterEditWidth = 80;

}  // namespace rindo
