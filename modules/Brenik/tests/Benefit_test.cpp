// The benefit rules of the sick-leave family: the reference tables valid at
// a date, the arithmetic of the average, the minimum wage, the divisor, the
// allowance and the end of child care, and the earnings and days of a
// person's year read from the contribution cards, the 2009 file and the
// timesheets.
#include <gtest/gtest.h>

#include "modules/Brenik/Benefit.h"
#include "modules/Brenik/Earnings.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/Brenik/tests/messages.h"
#include "modules/common/timesheet/Timesheet.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace qztest;
using brenik::TChildCareAmounts;

// GoogleTest builds the fixture anew for each test, so the files one test writes under its
// temporary root are not there for the next. The folder methods end their paths with a slash
// because callers append file names directly.
class BenefitFiles : public ::testing::Test {
 protected:
  std::string Root() const { return root_.path() + "/"; }
  std::string Data() const { return Root() + "WinOrvel/Data/"; }
  std::string System() const { return Root() + "System/"; }

  QzBuildScope build_{QzBuildOf("Brenik11a")};
  TempDir root_;
};

TEST_F(BenefitFiles, TheTablesGiveTheRecordValidAtTheDate) {
  WriteValidity(System() + "WFSS.qzb", {S("ПРВ"_cp), S("ВТР"_cp), S("УХД"_cp)},
                {{"2010", "2010", "1", "2", "3"},
                 {"201103", "201105", "2194.34", "4388.67", "13833.33"},
                 {"2011", "2011", "2000", "4000", "14000"}});
  WriteValidity(System() + "Mrot.qzb", {S("МРОТ"_cp)}, {{"20090101", "20110531", "4330"}, {"20110601", "", "4611"}});
  // Bounds may be a year, a month or a day, and both ends are inclusive. 20110301 and 20110531 lie
  // in the March to May record and also in the 2011 one; the former, listed first, wins. 20110228
  // and 20110601 fall just outside it and get the whole year's 2000.
  struct Case {
    const char* date;
    const char* first;
    const char* max;
  } cases[] = {{"20100615", "1", "3"},        {"20110301", "2194.34", "13833.33"}, {"20110531", "2194.34", "13833.33"},
               {"20110228", "2000", "14000"}, {"20110601", "2000", "14000"},       {"20111231", "2000", "14000"}};
  for (const Case& c : cases) {
    TChildCareAmounts a;
    ASSERT_TRUE(brenik::ChildCareAmountsAt(System(), c.date, a)) << c.date;
    EXPECT_EQ(a.First, c.first) << c.date;
    EXPECT_EQ(a.Max, c.max) << c.date;
  }
  // no record for the date, or no file: the values stay as they were
  TChildCareAmounts kept{"a", "b", "c"};
  EXPECT_FALSE(brenik::ChildCareAmountsAt(System(), "20120101", kept));
  EXPECT_EQ(kept.First, "a");
  EXPECT_FALSE(brenik::ChildCareAmountsAt(Root() + "none/", "20110101", kept));
  EXPECT_EQ(kept.Max, "c");

  std::string mrot = "x";
  // The closing day 20110531 still belongs to the first record, and the day after it to the
  // second.
  EXPECT_TRUE(brenik::MinimumWageAt(System(), "20110531", mrot));
  EXPECT_EQ(mrot, "4330");
  EXPECT_TRUE(brenik::MinimumWageAt(System(), "20110601", mrot));
  EXPECT_EQ(mrot, "4611");
  EXPECT_TRUE(brenik::MinimumWageAt(System(), "20300101", mrot));  // an open end
  EXPECT_EQ(mrot, "4611");
}

TEST(BenefitRules, YearsAndCaptions) {
  EXPECT_EQ(brenik::StartDateKey("15.03.2012"), "20120315");
  EXPECT_EQ(brenik::YearCaption("15.03.2012", 1), "2011");
  EXPECT_EQ(brenik::YearCaption("15.03.2012", 2), "2010");
  EXPECT_EQ(brenik::YearCaption("15.03.201", 1), "???");
  EXPECT_EQ(brenik::CaptionYear("???"), 0);
  EXPECT_EQ(brenik::CaptionYear(" 2010 "), 2010);
  EXPECT_EQ(brenik::FirstChildCaption("2194.34"), S("Перв&ый ребенок  (мин.2194.34 )"_cp));
  EXPECT_EQ(brenik::SecondChildCaption("4388.67"), S("Втор&ой ребенок (мин.4388.67 )"_cp));
  EXPECT_EQ(brenik::MaxAllowanceCaption("13833.33"), S("Максимальная сумма 13833.33 рублей."_cp));
}

TEST(BenefitRules, AverageMinimumWageAndDivisor) {
  // An empty amount and the not-counted text add nothing: 400000 + 380000 = 780000.
  EXPECT_EQ(brenik::EarningsTotal("400000.00", "380000.00", "", S(brenik::kNotCounted)), "780000.00");
  // 780000 / 730 = 1068.493, rounded to the decimals asked for: 1068.49 with two, 1068 with none.
  EXPECT_EQ(brenik::AverageDaily("780000.00", "730", "2"), "1068.49");
  EXPECT_EQ(brenik::AverageDaily("780000.00", "730", "0"), "1068");
  // A divisor that is zero, empty or not a number gives an empty average instead of a division.
  for (const char* divisor : {"0", "", "abc", "0.00"}) EXPECT_EQ(brenik::AverageDaily("780000.00", divisor, "2"), "");
  // Agrees with twelve monthly wages over 365 days: 4611 * 12 / 365 = 151.594.
  EXPECT_EQ(brenik::MinWageDaily("4611"), "151.59");
  EXPECT_TRUE(brenik::MinWagePanelShown("150.00", "151.59"));
  // An average equal to the minimum doesn't show the panel; it must be lower.
  EXPECT_FALSE(brenik::MinWagePanelShown("151.59", "151.59"));
  EXPECT_FALSE(brenik::MinWagePanelShown("200", "151.59"));
  // 151.59 * 0.5 = 75.795, so the half is rounded up.
  EXPECT_EQ(brenik::MinWageRated("151.59", "0.5", "2"), "75.80");
  // Agrees with 40 percent of 30.4 average days: 1000 * 30.4 * 0.4 = 12160.
  EXPECT_EQ(brenik::ChildCareComputed("1000", "2"), "12160.00");
  EXPECT_EQ(brenik::DaysToDivisor("365", "366"), "731");
  // Text that is not a number counts as 0 days.
  EXPECT_EQ(brenik::DaysToDivisor("abc", "5"), "5");
}

TEST(BenefitRules, TheAllowanceKeepsItsLimits) {
  const TChildCareAmounts a{"2194.34", "4388.67", "13833.33"};
  // The flags choose the lower limit: 3000 stands for a first child but rises to 4388.67 for a
  // second. Both are cut at 13833.33. With neither flag no limit applies, so 1000 and 20000 pass
  // unchanged.
  struct Case {
    const char* computed;
    bool first, second;
    const char* expected;
  } cases[] = {
      {"1000.00", true, false, "2194.34"},   {"3000.00", true, false, "3000.00"},
      {"20000.00", true, false, "13833.33"}, {"3000.00", false, true, "4388.67"},
      {"5000.00", false, true, "5000.00"},   {"20000.00", false, true, "13833.33"},
      {"1000.00", false, false, "1000.00"},  {"20000.00", false, false, "20000.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(brenik::MonthlyAllowance(c.computed, c.first, c.second, a), c.expected)
        << c.computed << " " << c.first << c.second;
}

TEST(BenefitRules, ChildCareEndsAtOneAndAHalf) {
  // The end is 18 months later on the same day. With the flag true, a day the target month lacks
  // becomes its last one: 31 August 2012 gives 28 February 2014, and 31 August 2014 gives the 29th
  // in leap year 2016.
  EXPECT_EQ(brenik::ChildCareEnd("17.03.2012", true), "17.09.2013");
  EXPECT_EQ(brenik::ChildCareEnd("05.07.2012", true), "05.01.2014");
  EXPECT_EQ(brenik::ChildCareEnd("31.08.2012", true), "28.02.2014");
  EXPECT_EQ(brenik::ChildCareEnd("31.08.2014", true), "29.02.2016");
  EXPECT_EQ(brenik::ChildCareEnd("31.12.2012", true), "30.06.2014");
  // With the flag false the day is carried over unadjusted, even to a date the calendar lacks.
  EXPECT_EQ(brenik::ChildCareEnd("31.08.2012", false), "31.02.2014");
  // The day needs two digits; otherwise the result is empty.
  EXPECT_EQ(brenik::ChildCareEnd("1.08.2012", true), "");
}

TEST_F(BenefitFiles, EveryCardOfThePersonCountsWithItsExemptions) {
  WriteCards(Root(), 2011,
             {{"7", "01", {{1, "30000"}, {2, "30000"}}, {FssRow("501", {{1, "600"}}), FssRow("502", {{2, "400"}})}},
              {"8", "01", {{1, "99999"}}, {}},
              {"7", "03", {{3, "40000"}}, {}}});
  const brenik::TYearEarnings e = brenik::CardEarnings(Data(), "2011", "7");
  EXPECT_TRUE(e.Opened && e.Found);
  // Both cards of person 7 are summed and both exemption rows taken off: 30000 + 30000 + 40000 -
  // 600 - 400 = 99000. The 99999 of person 8 stays out.
  EXPECT_EQ(e.Result, "99000.00");
  EXPECT_EQ(e.PaidTotal, "100000.00");
  EXPECT_EQ(e.ExemptTotal, "1000.00");
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2011, "7"), "99000.00");
  // the same sum with the cards the other way round
  WriteCards(Root(), 2012,
             {{"7", "03", {{3, "40000"}}, {}},
              {"7", "01", {{1, "30000"}, {2, "30000"}}, {FssRow("501", {{1, "600"}}), FssRow("502", {{2, "400"}})}}});
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2012, "7"), "99000.00");
  // a person without a card (no data of the person found), a year without a
  // file, a year before 2009
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2011, "9"), S(brenik::kNotCounted));
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2013, "7"), S(brenik::kNotCounted));
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2008, "7"), S(brenik::kNotCounted));
}

// The contribution cards damaged: the year's earnings are not counted,
// after the read failure is told, never summed from what reads; a changed
// block size that happens to read right gives the sound sum. Cards that a
// removal broke off between its first two writes sum as the cards without
// the removed one.
TEST_F(BenefitFiles, DamagedCardsGiveNoEarnings) {
  plat::ui::HeadlessScope ui;
  Messages said(ui);
  // the second card of 7 with a row of a long code: two blocks
  WriteCards(Root(), 2011,
             {{"8", "01", {{1, "99999"}}, {}},
              {"7", "01", {{1, "30000"}, {2, "30000"}}, {FssRow("501", {{1, "600"}})}},
              {"7", "03", {{3, "40000"}}, {FssRow(std::string(150, '5'), {{3, "0"}})}},
              {"7", "02", {{5, "20000"}}, {}}});
  const std::string file = Root() + "Tiral10/Data/2011/SocProf.QzB";
  const std::string sound = ReadAll(file);
  std::int32_t second = 0, third = 0;
  // Finds the first blocks of the cards with tariffs "03" and "02" in the raw file. Each of these
  // tariffs occurs once in the data above, so the match is unambiguous; 0 means not found, which
  // the assertions below rule out.
  for (const auto& r : RawRead(sound).records)
    for (const auto& [code, value] : r.fields)
      if (code == S(tiral::kCardTariff)) {
        if (value == "03") second = r.first;
        if (value == "02") third = r.first;
      }
  ASSERT_GT(second, 0);
  ASSERT_GT(third, 0);
  // 60000 - 600 + 40000 + 20000 = 119400. Without the "02" card, whose removal is broken off next,
  // 20000 less remains, and no message is expected.
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2011, "7"), "119400.00");
  WriteAll(file, RemovalBrokenOff(sound, third));
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2011, "7"), "99400.00");
  EXPECT_TRUE(said.Take().empty());
  // The damage is aimed at the two-block card. A copy marked mayRead may pass silently with the
  // full sum; any other outcome must be not counted, with the read error as the first message.
  for (const DamagedCopy& d : DamagedCopies(sound, second)) {
    SCOPED_TRACE(d.name);
    WriteAll(file, d.bytes);
    const std::string earned = brenik::EarningsOfYear(Data(), 2011, "7");
    const std::vector<std::string> told = said.Take();
    if (d.mayRead && told.empty() && earned == "119400.00") continue;
    EXPECT_EQ(earned, S(brenik::kNotCounted));
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told[0].find("Ошибка чтения заголовка записи!"_cp), std::string::npos) << told[0];
  }
}

TEST_F(BenefitFiles, TheCardsMonthByMonth) {
  WriteCards(Root(), 2012,
             {{"7", "01", {{3, "15000"}}, {FssRow("501", {{3, "1000.50"}}), FssRow("502", {{3, "499.50"}})}}});
  brenik::TYearEarnings e = brenik::CardEarnings(Data(), "2012", "7");
  // Months are counted from 0, so index 2 is March.
  EXPECT_EQ(e.Paid[2], "15000");  // one card: as stored
  EXPECT_EQ(e.Paid[0], "");
  // The exemption rows of one month are added: 1000.50 + 499.50.
  EXPECT_EQ(e.Exempt[2], "1500.00");
  EXPECT_EQ(e.PaidTotal, "15000.00");
  EXPECT_EQ(e.ExemptTotal, "1500.00");
  EXPECT_EQ(e.Result, "13500.00");
  // a second card adds month by month
  WriteCards(Root(), 2012,
             {{"7", "01", {{3, "15000"}}, {FssRow("501", {{3, "1000.50"}})}},
              {"7", "02", {{3, "5000"}, {4, "100"}}, {FssRow("501", {{4, "50"}})}}});
  e = brenik::CardEarnings(Data(), "2012", "7");
  EXPECT_EQ(e.Paid[2], "20000.00");
  EXPECT_EQ(e.Paid[3], "100.00");
  EXPECT_EQ(e.Exempt[2], "1000.50");
  EXPECT_EQ(e.Exempt[3], "50.00");
  // 20000 + 100 paid less 1000.50 + 50 exempt.
  EXPECT_EQ(e.Result, "19049.50");
  // cards without exemption rows leave the exemptions empty
  WriteCards(Root(), 2012, {{"7", "01", {{3, "15000"}}, {}}});
  e = brenik::CardEarnings(Data(), "2012", "7");
  // Without exemption rows the total is an empty string, not "0.00".
  EXPECT_EQ(e.ExemptTotal, "");
  EXPECT_EQ(e.Exempt[2], "");
  EXPECT_EQ(e.Result, "15000.00");
}

TEST_F(BenefitFiles, The2009FileOverEveryRecordOfThePerson) {
  Write2009(Root(), {{{S("КФ"_cp), "7"},
                      {S("ВС1"_cp), "1000.00"},
                      {S("СП1"_cp), "200.00"},
                      {S("МАТ1"_cp), "50.00"},
                      {S("245П31"_cp), "30.00"},
                      {S("П2391"_cp), "30.00"}},
                     {{S("КФ"_cp), "8"}, {S("ВС1"_cp), "5000"}}});
  brenik::TYearEarnings e = brenik::Earnings2009(Data(), "7");
  // Month 1 pays 1000 + 200, and 50 is exempt. The two fields of 30.00 belong to prefixes that are
  // not counted, so they leave both sums alone.
  EXPECT_EQ(e.Paid[0], "1200.00");
  EXPECT_EQ(e.Exempt[0], "50.00");
  EXPECT_EQ(e.Result, "1150.00");
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2009, "7"), "1150.00");

  // every prefix counted, months without a leading zero, two records
  Fields second{{S("КФ"_cp), "7"}, {S("ВС12"_cp), "10000"}, {S("СП12"_cp), "1000"}};
  for (std::string_view p : {"236П3"_cp, "П238"_cp, "ПОД"_cp, "МАТ"_cp, "ФСС"_cp, "245П2"_cp, "238П3"_cp, "СП236"_cp,
                             "СП238"_cp, "СПОД"_cp, "СМАТ"_cp, "СФСС"_cp})
    second.emplace_back(S(p) + "12", "10");
  Write2009(Root(), {{{S("КФ"_cp), "7"}, {S("ВС1"_cp), "1000.00"}}, second});
  e = brenik::Earnings2009(Data(), "7");
  EXPECT_EQ(e.Paid[11], "11000.00");
  // Twelve prefixes of 10 each make 120. The year's result also takes January's 1000 from the
  // other record: 1000 + 11000 - 120 = 11880.
  EXPECT_EQ(e.Exempt[11], "120.00");
  EXPECT_EQ(e.Result, "11880.00");
  EXPECT_EQ(brenik::EarningsOfYear(Data(), 2009, "9"), S(brenik::kNotCounted));  // no record of the person
}

TEST_F(BenefitFiles, DaysOfTheYearFromEveryTimesheet) {
  TimesheetBuild build;
  const std::string data = Data();
  std::filesystem::create_directories(data + "2011");
  MakeList(ListFile(data, 2011, 3), {ListRow("1", "A", "", ""), ListRow("2", "B", "", ""), ListRow("3", "C", "", "")});
  Fields march1 = SheetRow("1", "7", "15", "X", "", "",
                           Join({Days(1, 5, "8"), Days(6, 10, S("Б"_cp)), Days(11, 11, S("В"_cp))}));
  Fields other = SheetRow("2", "8", "16", "Y", "", "", Days(1, 20, "8"));
  MakeSheet(SheetFile(data, 2011, 3, "1"), {march1, other});
  MakeSheet(SheetFile(data, 2011, 3, "2"), {SheetRow("1", "7", "15", "X", "", "", Days(12, 12, "7"))});
  // timesheet 3 of the list has no file
  MakeList(ListFile(data, 2011, 6), {ListRow("1", "A", "", "")});
  MakeSheet(SheetFile(data, 2011, 6, "1"), {SheetRow("1", "7", "15", "X", "", "",
                                                     Join({Days(1, 1, "8 "), Days(2, 2, S("в"_cp)), Days(3, 3, "6"),
                                                           Days(4, 4, S("П"_cp)), Days(5, 5, "88")}))});
  const auto days = brenik::DaysOfYear(data, 2011, "7");
  // Timesheet 1 gives five days of "8" and one of "В", timesheet 2 one of "7". The "Б" days and
  // the 20 days of person 8 don't count, and the listed timesheet without a file is passed over.
  EXPECT_EQ(days[2], 7);
  // Just "6" and "П" count in June; "8 ", "в" and "88" don't match a counted mark exactly.
  EXPECT_EQ(days[5], 2);
  EXPECT_EQ(days[0], 0);
  EXPECT_EQ(brenik::DaysOfYearText(data, 2011, "7"), "9");
  // A year without timesheet lists gives "0", not an empty text.
  EXPECT_EQ(brenik::DaysOfYearText(data, 2012, "7"), "0");
  for (const char* v : {"8", "7", "6"}) EXPECT_TRUE(timesheet::DayCounts(v));
  for (std::string_view v : {"В"_cp, "П"_cp}) EXPECT_TRUE(timesheet::DayCounts(v));
  // The mark is compared as it stands: a trailing blank or lower case rules it out, and so does a
  // number such as "5".
  for (std::string_view v : {"8 "_cp, "в"_cp, "Б"_cp, ""_cp, "5"_cp}) EXPECT_FALSE(timesheet::DayCounts(v));
}

}  // namespace
