// The timesheet's models without widgets: the row card (the row in and out,
// "Рассчитать", the save check, where the calendar puts each day), the
// parameter list as the timesheet reads it, and the day-value lists beside a
// timesheet key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "library/tests/qzbase_files.h"
#include "modules/Rindo08a/CardModel.h"
#include "modules/Rindo08a/DayLists.h"
#include "modules/common/timesheet/Timesheet.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace rindo;

// Each line ends in \r, the last one too, and lines alternate between a code and its name. The
// four lines here make two pairs, with no empty third pair from the closing \r.
TParameters TwoParameters() { return ParametersOf(S("Т40\rЯвки\rТНВ\rНочные часы\r"_cp)); }

TEST(RowCard, ParametersAreCodeAndNamePairs) {
  const TParameters p = TwoParameters();
  EXPECT_EQ(p.Codes, (std::vector<std::string>{S("Т40"_cp), S("ТНВ"_cp)}));
  EXPECT_EQ(p.Names, (std::vector<std::string>{S("Явки"_cp), S("Ночные часы"_cp)}));
  EXPECT_TRUE(ParametersOf("").Codes.empty());
}

// Load and Store work on the same record, so whatever Store leaves alone is still there to be
// checked. The padded values show that Load trims. Т29, Т31 and ТСТАР are fields this card has no
// place for.
TEST(RowCard, RowInAndOutLeavesWhatTheCardDoesNotShow) {
  // February 2015: 28 days
  TRowCard card(TwoParameters(), 2015, 2);
  ASSERT_EQ(card.MonthDays, 28);
  TQzBase record;
  const std::pair<std::string_view, std::string> fields[] = {{timesheet::kPerson, "K1"},
                                                             {timesheet::kTabNumber, "7"},
                                                             {timesheet::kFio, S(" ИВАНОВ "_cp)},
                                                             {timesheet::kDays, "20"},
                                                             {"Т40"_cp, "3"},
                                                             {"Т01"_cp, " 8 "},
                                                             {"Т28"_cp, S("В"_cp)},
                                                             {"Т29"_cp, "8"},
                                                             {"Т31"_cp, "7"},
                                                             {"ТСТАР"_cp, S("прежний"_cp)}};
  for (const auto& [code, value] : fields) record.FieldSet(code, value);
  card.Load(record);
  EXPECT_EQ(card.Texts.Fio, S("ИВАНОВ"_cp));
  EXPECT_EQ(card.Texts.Hours, "");
  // Values follows the order of the parameter list, not of the record. ТНВ has no field in the
  // record, so its place holds an empty text and later indexes do not shift.
  EXPECT_EQ(card.Texts.Values, (std::vector<std::string>{"3", ""}));
  // DayValues counts from 0, so index 0 is Т01 and index 27 is Т28, the last day of this month.
  EXPECT_EQ(card.Texts.DayValues[0], "8");
  EXPECT_EQ(card.Texts.DayValues[27], S("В"_cp));

  // A tab number loses its leading zeros on the way out: 007 is stored as 7.
  card.Texts.TabNumber = "007";
  card.Texts.Days = "";
  card.Texts.Hours = " 160.5 ";
  card.Texts.Values[1] = "2";
  card.Texts.DayValues[0] = "";
  card.Store(record);
  EXPECT_EQ(record.FieldGet(timesheet::kTabNumber, "-"), "7");
  EXPECT_EQ(record.FieldGet(timesheet::kDays, "-"), "-");  // an empty value removes its field
  EXPECT_EQ(record.FieldGet(timesheet::kHours, "-"), "160.5");
  EXPECT_EQ(record.FieldGet("ТНВ"_cp, "-"), "2");
  EXPECT_EQ(record.FieldGet("Т01"_cp, "-"), "-");
  // days beyond the month and a parameter the card does not show stay
  EXPECT_EQ(record.FieldGet("Т29"_cp, "-"), "8");
  EXPECT_EQ(record.FieldGet("Т31"_cp, "-"), "7");
  EXPECT_EQ(record.FieldGet("ТСТАР"_cp, "-"), S("прежний"_cp));
  // A blank tab number removes the field instead of storing 0 or a space.
  card.Texts.TabNumber = " ";
  card.Store(record);
  EXPECT_EQ(record.FieldGet(timesheet::kTabNumber, "-"), "-");
}

// Calculate cuts the list at commas and counts the days whose text equals a piece exactly. With
// "8,В" the days "8" and "В" match, while "8 " fails on its space and "в" on its case, so the
// count is 2. An empty piece must not count, or every blank day of the month would be added.
TEST(RowCard, CalculateCountsTheListedValuesExactly) {
  struct Case {
    std::string list;
    std::vector<std::string> days;
    std::string count;
  } cases[] = {
      {S("8,В"_cp), {"8", "8 ", S("в"_cp), S("В"_cp)}, "2"},
      {S("8,,В,"_cp), {"8", S("В"_cp), "", "7"}, "2"},  // empty pieces left out
      {" 8", {"8", " 8"}, "1"},                         // no trimming
      {"", {"8"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    TRowCard card({}, 2019, 4);
    // std::copy writes into existing elements, so the card's constructor must already have sized
    // DayValues for the month.
    std::copy(c.days.begin(), c.days.end(), card.Texts.DayValues.begin());
    card.Texts.DayList = c.list;
    card.Calculate();
    EXPECT_EQ(card.Texts.DayCount, c.count);
  }
}

TEST(RowCard, SaveCheckWantsADayCountOnlyWhileTheGroupShows) {
  qztest::AskAnswers answers;
  TRowCard card({}, 2019, 4);
  card.Texts.DayCount = "  ";
  EXPECT_TRUE(card.DaysCheck());
  card.GroupShown = true;
  EXPECT_FALSE(card.DaysCheck());
  // One question after two checks shows that the first check, with the group hidden, passed the
  // blank count without asking.
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание!"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Вернуться"_cp));
  EXPECT_EQ(answers.asked[0].text, S("\rНе указано количество дней для больничного листа!\r"_cp));
  // A count that passes is also trimmed in place, so later readers get 12 without its spaces.
  card.Texts.DayCount = " 12 ";
  EXPECT_TRUE(card.DaysCheck());
  EXPECT_EQ(card.Texts.DayCount, "12");
  // Activated copies the days worked into the count and overwrites what was there, here 12 by 19.
  card.Texts.Days = "19";
  card.Activated();
  EXPECT_EQ(card.Texts.DayCount, "19");
}

TEST(RowCard, CalendarRowsAreWeekdaysAndColumnsWeeks) {
  // February 2015 starts on a Sunday; April 2019 on a Monday
  const int line = 21, step = line + 4;
  const std::vector<TDayPlace> feb = CalendarPlaces(2015, 2, line);
  ASSERT_EQ(feb.size(), 28u);
  EXPECT_EQ(feb[0].Left, 120);  // the 1st alone in the first column, Sunday's row
  EXPECT_EQ(feb[0].Top, 6 * step + 8);
  EXPECT_EQ(feb[1].Left, 188);  // the 2nd opens the second, Monday's row
  EXPECT_EQ(feb[1].Top, 8);
  // The 28th is 27 days after a Sunday, which is row 6: 6 + 27 = 33, and 33 / 7 gives column 4,
  // remainder row 5. That is left 392 and top 133.
  EXPECT_EQ(feb[27].Left, 120 + 4 * 68);  // Saturday the 28th
  EXPECT_EQ(feb[27].Top, 5 * step + 8);
  const std::vector<TDayPlace> apr = CalendarPlaces(2019, 4, line);
  ASSERT_EQ(apr.size(), 30u);
  EXPECT_EQ(apr[0].Left, 120);
  EXPECT_EQ(apr[0].Top, 8);
  EXPECT_EQ(apr[6].Left, 120);  // Sunday the 7th ends the first week
  EXPECT_EQ(apr[7].Left, 188);
  EXPECT_EQ(ParameterLineTop(0, line), 4);
  EXPECT_EQ(ParameterLineTop(2, line), 54);
}

TEST(DayLists, FirstLineOfAPurposeIsReadAndRewrittenOthersStay) {
  qztest::TempDir dir;
  const std::string file = dir / "Rindo_1.ini";
  {
    TDayLists none(file);  // no file: the defaults
    EXPECT_EQ(none.ListOf(kSickLeaveKey, "8,7"), "8,7");
  }
  dir.Write("Rindo_1.ini", S("Lumev=8,В\r\n"_cp));
  TDayLists lists(file);
  EXPECT_EQ(lists.ListOf(kVacationKey, "-"), S("8,В"_cp));
  EXPECT_EQ(lists.ListOf(kSickLeaveKey, "-"), "-");
  // A purpose with no line of its own is added at the end, and the line already there keeps its
  // place.
  ASSERT_TRUE(lists.Write(kSickLeaveKey, "8,7"));
  EXPECT_EQ(dir.Read("Rindo_1.ini"), S("Lumev=8,В\r\nBrenik=8,7\r\n"_cp));

  // The file mixes line ends, repeats a purpose and has no break after its last line. Reading
  // takes the first Brenik, and rewriting changes that line alone, byte for byte.
  dir.Write("Rindo_1.ini", "x=1\nBrenik=5\r\nBrenik=6\r\n;end");
  // The file was replaced from outside, so a new object is made for it rather than trusting what
  // the earlier one may hold.
  TDayLists again(file);
  EXPECT_EQ(again.ListOf(kSickLeaveKey, "-"), "5");
  ASSERT_TRUE(again.Write(kSickLeaveKey, "9"));
  EXPECT_EQ(dir.Read("Rindo_1.ini"), "x=1\nBrenik=9\r\nBrenik=6\r\n;end");
  // An empty list still gets its line. The last line had no break, so one is put in before Lumev=
  // to keep the two apart.
  ASSERT_TRUE(again.Write(kVacationKey, ""));
  EXPECT_EQ(dir.Read("Rindo_1.ini"), "x=1\nBrenik=9\r\nBrenik=6\r\n;end\r\nLumev=\r\n");
}

}  // namespace
