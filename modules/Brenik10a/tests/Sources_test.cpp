// A preceding month's earnings and days as the 2010 sheet reads them, on
// small files: the older payroll's dBase tables (written by the test's
// dBase writer, code page 866, and read again by an independent reader),
// the month's totals file and timesheets from their record classes; the
// year's cap, the codes that count, the person's number, the calendar's
// days and the day codes over every timesheet; the 2008 build's rules
// beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/tests/build_scope.h"
#include "library/tests/dbf_fixture.h"
#include "modules/Brenik/MonthSources.h"
#include "modules/Brenik10a/tests/brenik10_host.h"
#include "modules/common/documents/Pickers.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/timesheet/tests/timesheet_files.h"
#include "platform/system.h"

namespace {

using namespace qztest;

// build_ is a member, so the Brenik10a build scope lasts as long as the test object; the cases
// that compare the two builds pass kOldPayroll2008 or kOldPayroll2010 themselves.
class Brenik10Sources : public Brenik10Fixture {
 protected:
  Brenik10Sources() : build_(QzBuildOf("Brenik10a")) {}
  // A clone for March 2010 with both accrual lists written for that month. The clone stays raised
  // until the caller gives it back through module_.Retreat.
  brenik10::TBrenikItem& March2010() {
    brenik10::TBrenikItem& c = Clone(2010, 3);
    // 50, 0 and -1 are listed on purpose: when their lines are left out of a sum, the code's
    // number must be the reason and not its absence from the list. Code 3 is absent for the
    // opposite check.
    AccrualList(2010, 3, "SpHs", {"1", "7", "50", "0", "-1"});
    // 512 is listed here and 213 is not, so a line of the totals file can fail by its first digit
    // or by the list, each on its own.
    AccrualList(2010, 3, "SpHn", {"212", "512", "2100"});
    return c;
  }
  QzBuildScope build_;
};

// The older payroll lies beside the program folder: "<root>/orvel/".
TEST_F(Brenik10Sources, TheFilesOfAMonth) {
  brenik10::TBrenikItem& c = March2010();
  EXPECT_EQ(brenik::zap_file(c.PathData, "02.2010"), Data() + "..\\..\\orvel\\it201002.dbf");
  EXPECT_EQ(brenik::zap_fileNew(c.PathData, "02.2010"), Data() + "2010\\Soval02.qzb");
  // The 2010 rule makes a key of three characters: 1234 loses its first digit and 7 is filled with
  // zeros to 007. The 2008 rule only trims the blanks, so the same person has different keys under
  // the two.
  EXPECT_EQ(brenik::OldPayrollNumber("1234", brenik::kOldPayroll2010), "234");
  EXPECT_EQ(brenik::OldPayrollNumber(" 7 ", brenik::kOldPayroll2010), "007");
  EXPECT_EQ(brenik::OldPayrollNumber(" 7 ", brenik::kOldPayroll2008), "7");
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Sources, TheOldMonthsEarningsWithinTheYearsCap) {
  brenik10::TBrenikItem& c = March2010();
  const lumev::TCodeListed listed = lumev::SpisListed(c.SpisUse.get());
  // The lines of 007 that count are 10000.00 + 9000.00 + 5000.00 = 24000.00. Without the deleted
  // one the sum would be 19000.00, below the 23400.00 expected for 2008, so the capped result also
  // proves that the deletion mark is ignored.
  PaySlips("200802", {{' ', {"007", "1", S("Оклад"_cp), "10000.00"}},
                      {' ', {"007", "7", S("Премия"_cp), "9000.00"}},
                      {'*', {"007", "1", S("Оклад"_cp), "5000.00"}},  // marked deleted: counted all the same
                      {' ', {"007", "50", S("Удержание"_cp), "99.00"}},
                      {' ', {"007", "0", "", "5.00"}},
                      {' ', {"007", "-1", "", "6.00"}},
                      {' ', {"007", "3", S("Не в списке"_cp), "10.00"}},
                      {' ', {"7", "1", S("Оклад"_cp), "300.00"}},
                      {' ', {"234", "1", S("Оклад"_cp), "1.50"}}});
  const std::string file = Orvel() + "it200802.dbf";
  struct Case {
    const char* year;
    std::string number, result;
  };
  // One file serves every case, as the year that picks the cap is an argument of its own: 24000.00
  // becomes 23400.00 for 2008 and 2010 and 16125.00 for 2007. A year without a cap gives the words
  // instead of a sum. The number must match as text, so "7" finds its own 300.00 and nothing of
  // "007".
  for (const Case& k :
       {Case{"2008", "007", "23400.00"}, Case{"2010", "007", "23400.00"}, Case{"2007", "007", "16125.00"},
        Case{"2006", "007", S("Не посчитал"_cp)}, Case{"", "007", S("Не посчитал"_cp)}, Case{"2008", "234", "1.50"},
        Case{"2008", "008", "0.00"}, Case{"2007", "7", "300.00"}}) {
    SCOPED_TRACE(std::string(k.year) + " " + k.number);
    EXPECT_EQ(brenik::open_file(file, k.number, k.year, listed, brenik::kOldPayroll2010), k.result);
  }
  // no file: nothing summed
  EXPECT_EQ(brenik::open_file(Orvel() + "it199901.dbf", "007", "2008", listed, brenik::kOldPayroll2010), "0.00");
  // The year is decisive even without a file: 2006 still gives the words, where 2008 gives 0.00.
  EXPECT_EQ(brenik::open_file(Orvel() + "it199901.dbf", "007", "2006", listed, brenik::kOldPayroll2010),
            S("Не посчитал"_cp));
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Sources, WhichOldLinesCount) {
  brenik10::TBrenikItem& c = March2010();
  const lumev::TCodeListed listed = lumev::SpisListed(c.SpisUse.get());
  // Each amount is a different power of two beside the 100.00, so the sum alone tells which lines
  // were taken.
  PaySlips("200902", {{' ', {"007", "1", "", "100.00"}},
                      {' ', {"007", "50", "", "1.00"}},
                      {' ', {"007", "0", "", "2.00"}},
                      {' ', {"007", "-1", "", "4.00"}},
                      {' ', {"007", "3", "", "8.00"}}});
  const std::string file = Orvel() + "it200902.dbf";
  // 2010: 1 to 49 only; the 2008 build also takes a code below 0
  EXPECT_EQ(brenik::open_file(file, "007", "2009", listed, brenik::kOldPayroll2010), "100.00");
  // 100.00 of code 1 and 4.00 of code -1; the listed codes 50 and 0 stay out under both rules.
  EXPECT_EQ(brenik::open_file(file, "007", "2009", listed, brenik::kOldPayroll2008), "104.00");
  // the codes of another list
  brenik10::TBrenikItem& april = Clone(2010, 4);
  // April's list holds only code 3, so the same February file now gives the 8.00 that March's list
  // left out: the list passed in decides, not the month of the file.
  AccrualList(2010, 4, "SpHs", {"3"});
  EXPECT_EQ(brenik::open_file(file, "007", "2009", lumev::SpisListed(april.SpisUse.get()), brenik::kOldPayroll2010),
            "8.00");
  module_.Retreat(april.Clone);
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Sources, TheOldCalendarsDays) {
  WriteDbf("tab_ok.DBA",
           {{{"NOM", 'C', 5}, {"PERIOD", 'C', 6}, {"DEN", 'N', 3}},
            {{' ', {"007", "200904", "22"}}, {' ', {"008", "200904", "20"}}, {'*', {"009", "200904", "22"}}}});
  // One calendar row, April 2009. The 22 days of 007 agree with RD5 and lead to 30; the 20 days of
  // 008 agree with RD6 alone and lead to no count.
  WriteDbf("KAL.DBA", {{{"KAL1", 'C', 4},
                        {"KAL", 'N', 2},
                        {"RD5", 'N', 3},
                        {"RD6", 'N', 3},
                        {"D28", 'N', 3},
                        {"D29", 'N', 3},
                        {"D30", 'N', 3},
                        {"D31", 'N', 3}},
                       {{' ', {"2009", "4", "22", "20", "28", "29", "-30", "1"}}}});
  const std::string data = Data();
  EXPECT_EQ(brenik::open_tabel(data, "200904", "007"), "30");
  EXPECT_EQ(brenik::open_tabel(data, "200904", "009"), "30");                 // the mark not looked at
  EXPECT_EQ(brenik::open_tabel(data, "200904", "008"), S("Не посчитал"_cp));  // RD6 counts nothing
  // Neither table has a row for May 2009, and the answer is the words, not a zero.
  EXPECT_EQ(brenik::open_tabel(data, "200905", "007"), S("Не посчитал"_cp));
}

TEST_F(Brenik10Sources, TheCurrentPayrollsEarnings) {
  brenik10::TBrenikItem& c = March2010();
  const lumev::TCodeListed listed = lumev::SpisListed(c.SpiNUse.get());
  const std::string totals = Totals(2010, 2);
  // Of the five lines only 1000.00 and 0.50 belong in the sum of K7. The others differ in amount,
  // so a line let in by mistake shows in the result: 213, for one, would make it 1007.50.
  Line(totals, "1", "K7", "212", "1000.00");
  Line(totals, "2", "K7", "512", "70.00");  // the first digit above 4
  Line(totals, "3", "K8", "212", "5.00");   // another person
  Line(totals, "4", "K7", "213", "7.00");   // not listed
  Line(totals, "5", "K7", "2100", "0.50");
  const std::string file = brenik::zap_fileNew(c.PathData, "02.2010");
  EXPECT_EQ(brenik::open_fileNew(file, "K7", listed), "1000.50");
  EXPECT_EQ(brenik::open_fileNew(file, "K9", listed), "0.00");
  // A month without a totals file gives the words here, unlike the older payroll, where a missing
  // table sums to 0.00. A person without lines in an existing file still gets 0.00.
  EXPECT_EQ(brenik::open_fileNew(brenik::zap_fileNew(c.PathData, "01.2010"), "K7", listed), S("Не посчитал"_cp));
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Sources, TheDayCodesOverEveryTimesheetOfTheMonth) {
  // For K7 the first sheet gives 20 days of "8" and 8 of "В", which is 28, and the mark on day 29
  // adds nothing. The second sheet gives 2 more, so 30 is expected. Its dates 1 and 2 repeat those
  // of the first sheet: days are added up over the sheets, not merged by date.
  Fields first, second;
  for (int d = 1; d <= 20; ++d) first.emplace_back(timesheet::DayField(d), "8");
  for (int d = 21; d <= 28; ++d) first.emplace_back(timesheet::DayField(d), S("В"_cp));
  first.emplace_back(timesheet::DayField(29), S("Б"_cp));  // not a day of work
  for (int d = 1; d <= 2; ++d) second.emplace_back(timesheet::DayField(d), "8");
  MakeList(List(2010, 2), {ListRow("1", "a", "", ""), ListRow("2", "b", "", "")});
  MakeSheet(Sheet(2010, 2, "1"),
            {SheetRow("1", "K7", "7", "", "", "", first), SheetRow("2", "K8", "8", "", "", "", second)});
  MakeSheet(Sheet(2010, 2, "2"), {SheetRow("1", "K7", "7", "", "", "", second)});
  EXPECT_EQ(brenik::open_TabelNew(Data(), "2010", "02", "K7"), "30");
  EXPECT_EQ(brenik::open_TabelNew(Data(), "2010", "02", "K9"), "0");
  // No list was made for January, which gives the words; K9, missing from the sheets of an
  // existing month, gives "0".
  EXPECT_EQ(brenik::open_TabelNew(Data(), "2010", "01", "K7"), S("Не посчитал"_cp));
}

// The fixtures as an independent reader sees them: code page 866, the
// deletion mark where the fixture put it.
TEST_F(Brenik10Sources, TheFixturesReadTheSameElsewhere) {
  // A trial import first, so that a machine without Python or the reader skips the test instead of
  // failing it.
  const auto has = plat::StartProgram("/usr/bin/python3", {"-c", "import dbfread"}, true);
  if (!has.started || has.exitCode != 0) GTEST_SKIP() << "python3-dbfread is not installed";
  PaySlips("200802", {{' ', {"007", "1", S("Оклад"_cp), "10000.00"}}, {'*', {"007", "1", "", "5000.00"}}});
  // dbfread keeps live and deleted records apart, hence the two counts of 1. Strict decoding turns
  // a byte it can't read into an error and a nonzero exit code. SYM comes back as a number, which
  // is why 10000.00 is expected as 10000.0.
  const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp866', char_decode_errors='strict')
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    r = list(t)[0]
    out.write('%d %d %s %s %s %s\n' % (len(t), len(t.deleted), r['NOM'], r['NACH'], r['NAME'], r['SYM']))
)";
  const auto r = plat::StartProgram("/usr/bin/python3", {"-c", script, Orvel() + "it200802.dbf", Root() + "out.txt"},
                                    true);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(plat::Utf8ToCp1251(root_.Read("out.txt")), S("1 1 007 1 Оклад 10000.0\n"_cp));
}

}  // namespace
