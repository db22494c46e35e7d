/*
 * Checks the functions that take apart data sets handed over as one text, with separators framing
 * the rows and fields, and those that build such texts. The row and field walkers come first, then
 * the parsers that spread rows of several kinds over parallel lists, then key look-ups, and last
 * the merging and locating of periods. Entries with the same index in parallel lists describe the
 * same row, so a missing field has to leave an empty entry. Many cases use texts that are empty,
 * cut short or made of separators alone.
 */
#include "library/modules/bindings/DllDataset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

using ::testing::IsEmpty;

// The call's parentheses keep the commas of a braced list from splitting a gtest macro's
// arguments.
StrList L(std::initializer_list<const char*> items) { return StrList(items.begin(), items.end()); }

// ---- Walking ----

TEST(DatasetWalk, RecordsSkipEmptyOnesAndKeepTheirFieldSeparator) {
  // The first character of the text acts as the row separator: "\r" in the early cases, "|" in the
  // last one. The field separator that follows it stays part of the record.
  struct Case {
    const char* text;
    StrList records;
  } cases[] = {
      {"", {}},
      {"\r", {}},
      {"\r\r\r", {}},
      {"\r\ta\tb", {"\ta\tb"}},
      {"\r\ta\r\r\tb\r", {"\ta", "\tb"}},
      {"|;x|;y;z", {";x", ";y;z"}},
  };
  for (const auto& c : cases) {
    StrList got;
    for (auto r : DatasetRecords(c.text)) got.emplace_back(r);
    EXPECT_EQ(got, c.records) << c.text;
  }
}

TEST(DatasetWalk, SeparatedItemsAndSplitAt) {
  // A lone separator holds no item, even when empty items are kept.
  EXPECT_THAT(SeparatedItems("", false), IsEmpty());
  EXPECT_THAT(SeparatedItems("\t", false), IsEmpty());
  EXPECT_EQ(SeparatedItems("\t13\t\t30", false), L({"13", "", "30"}));
  // With true the gap between two tabs and the one after the last tab are dropped, so an item's
  // index no longer tells its place in the row.
  EXPECT_EQ(SeparatedItems("\t13\t\t30\t", true), L({"13", "30"}));
  // The separator is an argument here, so a leading one is data and yields an empty first item,
  // while a trailing one adds nothing.
  EXPECT_EQ(SplitAt("a\rb\r", '\r'), L({"a", "b"}));
  EXPECT_EQ(SplitAt("\ra", '\r'), L({"", "a"}));
  EXPECT_THAT(SplitAt("", '\r'), IsEmpty());
}

TEST(DatasetWalk, ColumnsTakeFieldsInOrderAndTheRest) {
  // Permanent accruals of a card: eight fields per row.
  auto nach = DatasetColumns("\r\t1\t2\t3\t4\t5\t6\t7\t8\r\tA\tB", 8, false);
  // Stops the test on a wrong count, because the checks below index the columns directly.
  ASSERT_EQ(nach.size(), 8u);
  EXPECT_EQ(nach[0], L({"1", "A"}));
  EXPECT_EQ(nach[1], L({"2", "B"}));
  EXPECT_EQ(nach[7], L({"8", ""}));  // a missing field reads as empty

  // Permanent deductions: six fields, then the rest of the row with its separators.
  auto uder = DatasetColumns("\r\ta\tb\tc\td\te\tf\tg\th\r\tx", 6, true);
  // Asking for the rest adds one list after the counted ones: 6 + 1 = 7.
  ASSERT_EQ(uder.size(), 7u);
  EXPECT_EQ(uder[5], L({"f", ""}));
  // The rest is not cut further, so "g" and "h" stay joined by their tab. The second row ends at
  // "x" and still gets an empty entry.
  EXPECT_EQ(uder[6], L({"g\th", ""}));

  // Disability rows: four fields, the last day as the rest (may be empty).
  auto inv = DatasetColumns("\r\tN1\t20170105\t2\t20170101\t20171231\r\tN2\t20170301\t3\t20170301\t", 4, true);
  EXPECT_EQ(inv[0], L({"N1", "N2"}));
  EXPECT_EQ(inv[3], L({"20170101", "20170301"}));
  EXPECT_EQ(inv[4], L({"20171231", ""}));

  auto none = DatasetColumns("", 4, true);
  // The number of lists depends on the arguments and not on the text, here 4 + 1, so a caller can
  // index them even when there are no rows.
  ASSERT_EQ(none.size(), 5u);
  for (const auto& column : none) EXPECT_THAT(column, IsEmpty());
}

// ---- NDFL116 ----

std::string Months(const char* first, int filled = 12) {
  // Twelve tabs are written whatever the value of filled, so the fields behind a partly filled
  // block keep their places. Months("0.50", 1) gives "\t0.50" and eleven empty fields.
  std::string s;
  for (int i = 0; i < 12; ++i) {
    s += '\t';
    if (i < filled) s += first;
  }
  return s;
}

TEST(DatasetNdfl116, KindsFillTheirListsAndSumsOfTheAskedRate) {
  // The kind stands right after "\r" with no tab between. Kind 1 carries a code and twelve sums,
  // then a second code and twelve sums; kind 2 a code and two blocks of twelve; kinds 3 and 4 a
  // rate and twelve sums.
  const std::string text = std::string("\r") + "1\t2000" + Months("100.00") + "\t501" + Months("10.00") + "\r" +
                           "2\t126" + Months("1400") + Months("1400.00") + "\r" + "3\t13" + Months("13.00") + "\r" +
                           "3\t13" + Months("0.50", 1) + "\r" +       // a second record of the rate adds up
                           "3\t30" + Months("99") + "\r" +            // another rate is skipped
                           "4\t13" + Months("5") + "\r" + "9\tx\ty";  // an unknown kind is skipped
  Ndfl116Data d;
  ASSERT_TRUE(NDFL116Parse(text, "13", d));
  EXPECT_EQ(d.incomeCodes, L({"2000"}));
  EXPECT_EQ(d.discountCodes, L({"501"}));
  // The outer index is the month, counted from 0, and the inner list has one entry per record of
  // kind 1.
  EXPECT_EQ(d.income[0], L({"100.00"}));
  EXPECT_EQ(d.income[11], L({"100.00"}));
  EXPECT_EQ(d.discounts[5], L({"10.00"}));
  EXPECT_EQ(d.deductionCodes, L({"126"}));
  EXPECT_EQ(d.deductions[3], L({"1400"}));
  EXPECT_EQ(d.deductionsTaken[3], L({"1400.00"}));
  // Month 0 adds the two records of rate 13: 13.00 + 0.50 = 13.50. In month 1 the second record is
  // empty and counts as nothing, so 13.00 stays.
  EXPECT_EQ(d.taxWithheld[0], "13.50");
  EXPECT_EQ(d.taxWithheld[1], "13.00");
  EXPECT_EQ(d.fixedAdvance[11], "5");
}

TEST(DatasetNdfl116, EmptyAndMalformedTexts) {
  Ndfl116Data d;
  // The result is false when the text holds no record at all, and separators alone make none.
  EXPECT_FALSE(NDFL116Parse("", "13", d));
  EXPECT_FALSE(NDFL116Parse("\r", "13", d));
  EXPECT_FALSE(NDFL116Parse("\r\r\r", "13", d));
  EXPECT_THAT(d.incomeCodes, IsEmpty());

  // A record of its kind alone, and one cut short: the missing fields read as empty.
  ASSERT_TRUE(NDFL116Parse("\r1\r2\t126\t1400", "13", d));
  // The bare "1" still adds an entry to the code list and to the month lists, which keeps them
  // equally long.
  EXPECT_EQ(d.incomeCodes, L({""}));
  EXPECT_EQ(d.income[11], L({""}));
  EXPECT_EQ(d.deductionCodes, L({"126"}));
  EXPECT_EQ(d.deductions[0], L({"1400"}));
  EXPECT_EQ(d.deductions[1], L({""}));
  EXPECT_EQ(d.deductionsTaken[11], L({""}));

  // The n-th entry of every month list belongs to the n-th code.
  ASSERT_TRUE(NDFL116Parse("\r1\t2010" + Months("7"), "13", d));
  EXPECT_EQ(d.incomeCodes.size(), d.income[4].size());
  // Looking at the last entry makes the check hold whether or not entries of the parse before are
  // still in the list.
  EXPECT_EQ(d.income[4].back(), "7");

  d.Clear();
  EXPECT_THAT(d.deductions[0], IsEmpty());
  EXPECT_EQ(d.taxWithheld[0], "");
}

// ---- NDFL215 ----

TEST(DatasetNdfl215, KindsAndTheLastTotalsRecord) {
  // In this format a tab comes before the kind, unlike the records of NDFL116Parse.
  Ndfl215Data d;
  NDFL215Parse("\r\t1\t1\t2000\t100.00\t501\t4000.00"
               "\r\t1\t3\t2000\t200.00\t\t"
               "\r\t2\t126\t16800.00"
               "\r\t3\t\t10\t20\t\t"
               "\r\t3\t\t11\t21\t\tx"
               "\r\t7\tz",
               d);
  EXPECT_EQ(d.months, L({"1", "3"}));
  EXPECT_EQ(d.incomeCodes, L({"2000", "2000"}));
  EXPECT_EQ(d.incomeSums, L({"100.00", "200.00"}));
  // The second record has no discount but adds an empty entry, so index 1 still means month 3 in
  // all five lists.
  EXPECT_EQ(d.discountCodes, L({"501", ""}));
  EXPECT_EQ(d.discountSums, L({"4000.00", ""}));
  EXPECT_EQ(d.deductionCodes, L({"126"}));
  EXPECT_EQ(d.deductionSums, L({"16800.00"}));
  // Totals are replaced and not added up: the second record of kind 3 overwrites all five places,
  // including the empty ones. The outer parentheses shield the commas from the macro.
  EXPECT_EQ(d.totals, (std::array<std::string, 5>{"", "11", "21", "", "x"}));
}

TEST(DatasetNdfl215, EmptyAndMalformed) {
  Ndfl215Data d;
  NDFL215Parse("", d);
  NDFL215Parse("\r\r", d);
  NDFL215Parse("\r\t\r\tabc\r\t2", d);  // no kind, a kind that is no number, fields missing
  EXPECT_THAT(d.months, IsEmpty());
  // A known kind without fields still makes a row, while the two records without a usable kind add
  // nothing.
  EXPECT_EQ(d.deductionCodes, L({""}));
  EXPECT_EQ(d.deductionSums, L({""}));
}

TEST(DatasetNdfl215, KeyTextLeavesEmptyKeysOut) {
  // Each key has a tab on both sides, so a search for a key together with its tabs can't hit part
  // of a longer key.
  EXPECT_EQ(NDFL215KeyText(L({"a", "", "b"})), "\ta\tb\t");
  EXPECT_EQ(NDFL215KeyText({}), "\t");
}

// ---- NDFL616 ----

TEST(DatasetNdfl616, GroupsSectionRowsAndTheirGroupNumbers) {
  // Each "\r" record is one group, made of pairs: an item kind, a tab, then a value that starts
  // with its own separator ";". Kind 0 describes the group, kinds 1 and 2 are rows of the two
  // sections.
  const std::string text = std::string("\r") +
                           // group 0: its "0" item first
                           "\t0\t;45000000;770101001;3;1300;;" + "\t1\t;13;10000.50;0;0;1300;0;0" +
                           "\t2\t;20190331;20190401;20190402;10000.50;1300;" + "Зарплата"_cp.data() +
                           // group 1: a section 1 item before its "0" item
                           "\r\t1\t;30;100;0;0;30;0;0" + "\t0\t;46000000;;1;30;;" +
                           "\t2\t;a;b;c;d;e;f"
                           // no group item: the rows get no group number; items with an empty part are skipped
                           "\r\t1\t;9;1;;;;;\t2\t\t\t;x\t0\t";
  Ndfl616Data d;
  // Planted so that the check of oktmo also proves that the parser clears old entries.
  d.oktmo.push_back("left over");
  NDFL616Parse(text, d);
  EXPECT_EQ(d.oktmo, L({"45000000", "46000000"}));
  EXPECT_EQ(d.kpp, L({"770101001", ""}));
  EXPECT_EQ(d.line060, L({"3", "1"}));
  EXPECT_EQ(d.line070, L({"1300", "30"}));
  EXPECT_EQ(d.line090, L({"", ""}));
  // A row carries the index of its group in the oktmo list. The second record gives its kind 1
  // item before its kind 0 item and still gets "1", so the group must be found before the rows are
  // numbered. The third record's kind 0 item has no value, hence the empty number.
  EXPECT_EQ(d.s1Group, L({"0", "1", ""}));
  EXPECT_EQ(d.s1Rate, L({"13", "30", "9"}));
  EXPECT_EQ(d.s1Line020, L({"10000.50", "100", "1"}));
  EXPECT_EQ(d.s1Line040, L({"1300", "30", ""}));
  EXPECT_EQ(d.s1Line050, L({"0", "0", ""}));
  // Only two entries, because the third record's kind 2 item has an empty value and is skipped.
  EXPECT_EQ(d.s2Group, L({"0", "1"}));
  EXPECT_EQ(d.s2Line100, L({"20190331", "a"}));
  EXPECT_EQ(d.s2Line140, L({"1300", "e"}));
  EXPECT_EQ(d.s2Remark, (StrList{std::string("Зарплата"_cp), "f"}));
}

TEST(DatasetNdfl616, EmptyTextClearsTheLists) {
  Ndfl616Data d;
  NDFL616Parse("\r\t0\t;1;2;3;4;5;6", d);
  // Confirms that there is an entry to lose before the empty text is parsed.
  ASSERT_EQ(d.oktmo.size(), 1u);
  NDFL616Parse("", d);
  EXPECT_THAT(d.oktmo, IsEmpty());
  EXPECT_THAT(d.s1Group, IsEmpty());
  NDFL616Parse("\r\t0\t\t0", d);  // a group item without a value is no group
  EXPECT_THAT(d.oktmo, IsEmpty());
}

TEST(DatasetNdfl616, ChoiceTextOfDistinctPairs) {
  StrList logged;
  // The third pair repeats the first and is dropped. The fourth has no partner in the shorter
  // list, so its second field is empty.
  EXPECT_EQ(OktmoKppChoiceText(L({"45", "46", "45", "47"}), L({"7701", "7702", "7701"}), &logged),
            "\r\t45\t7701\r\t46\t7702\r\t47\t");
  EXPECT_EQ(logged, L({"45,7701", "46,7702", "47,"}));
  // A pair of two empty strings still makes a row, whereas empty lists make none. A null log
  // pointer is accepted.
  EXPECT_EQ(OktmoKppChoiceText(L({""}), L({""}), nullptr), "\r\t\t");
  EXPECT_EQ(OktmoKppChoiceText({}, {}, nullptr), "");
}

// ---- Budgets ----

TEST(DatasetBudgets, ThreeResultsCutInStep) {
  StrList a, b, c;
  // The C++ escape "\\" is one backslash, which serves as the separator. The third text has one
  // item for two rows, so its list is padded with an empty entry.
  UderDataset1Parse("\\1\\2", "\\7001\\7001", "\\8001", a, b, c);
  EXPECT_EQ(a, L({"1", "2"}));
  EXPECT_EQ(b, L({"7001", "7001"}));
  EXPECT_EQ(c, L({"8001", ""}));
  StrList x, y, z;
  UderDataset1Parse("", "\\1", "\\2", x, y, z);
  EXPECT_THAT(x, IsEmpty());
  // The second text holds an item, yet without rows in the first result nothing is taken from it.
  EXPECT_THAT(y, IsEmpty());
}

TEST(DatasetBudgets, DeductionsAndExclusionsOfEveryBudget) {
  StrList keys, ded, excl;
  // Records alternate between a budget and its deductions, so empty records must be counted.
  // Budget 2 pairs with the empty record after it; the next empty record is a budget without a
  // key, and its 7003 is left out. Skipping empties would hand 7003 to budget 2.
  BudgetExclusionsParse("\r1\r\t7001\t \t7002\t2001;2002\r2\r\r\r\t7003", keys, ded, excl);
  EXPECT_EQ(keys, L({"1", "1"}));
  EXPECT_EQ(ded, L({"7001", "7002"}));
  EXPECT_EQ(excl, L({" ", "2001;2002"}));
  keys.clear();
  BudgetExclusionsParse("", keys, ded, excl);
  EXPECT_THAT(keys, IsEmpty());
}

TEST(DatasetBudgets, DeductionTableInParallelLists) {
  StrList keys, ded;
  BudgetDeductionsParse("\r01\r\t82\t83\r02\r\t85\r", keys, ded);
  // The budget is repeated for each of its deductions: 01 has two, so it appears twice.
  EXPECT_EQ(keys, L({"01", "01", "02"}));
  EXPECT_EQ(ded, L({"82", "83", "85"}));
  keys.clear();
  ded.clear();
  BudgetDeductionsParse("\r1\r\t7001\t7002\r2\r", keys, ded);  // budget 2 splits nothing
  EXPECT_EQ(keys, L({"1", "1"}));
  EXPECT_EQ(ded, L({"7001", "7002"}));
}

// ---- Look-ups ----

// The code book's tax-code data set: tab, code, tab, rate, tab, kind, tab, each row after "\r".
constexpr const char* kTaxCodes = "\r\t8000\t13\t1\t\r\t8001\t30\t0\t\r\t8002\t30\t1\t\r";

TEST(DatasetLookups, ValueOfAKeyAndKeyOfAFlaggedValue) {
  // A marker value, to show that a failed look-up leaves the output as it was.
  std::string v = "keep";
  EXPECT_TRUE(DatasetValueOf(kTaxCodes, "8001", v));
  EXPECT_EQ(v, "30");
  v = "keep";
  // Keys match as whole fields: "800" is only the start of "8000".
  EXPECT_FALSE(DatasetValueOf(kTaxCodes, "800", v));
  EXPECT_FALSE(DatasetValueOf(kTaxCodes, "", v));
  EXPECT_FALSE(DatasetValueOf("\r", "8000", v));
  EXPECT_EQ(v, "keep");
  EXPECT_TRUE(DatasetValueOf("\r\tk\tlast", "k", v));  // no separator after the value
  EXPECT_EQ(v, "last");

  std::string k;
  // Both 8001 and 8002 have the rate 30, but only 8002 has 1 in the field after it, so the earlier
  // row is passed over.
  EXPECT_TRUE(DatasetKeyOfFlag(kTaxCodes, "30", k));
  EXPECT_EQ(k, "8002");
  EXPECT_TRUE(DatasetKeyOfFlag(kTaxCodes, "13", k));
  EXPECT_EQ(k, "8000");
  k = "keep";
  EXPECT_FALSE(DatasetKeyOfFlag(kTaxCodes, "9", k));
  EXPECT_FALSE(DatasetKeyOfFlag("", "13", k));
  EXPECT_EQ(k, "keep");
}

TEST(DatasetLookups, FieldAfterKeyAndNextFieldsOfACode) {
  EXPECT_EQ(DatasetFieldAfterKey(kTaxCodes, "8001"), "30");
  // "30" does occur, but as a second field, and only the first field of a row counts as a key.
  EXPECT_EQ(DatasetFieldAfterKey(kTaxCodes, "30"), "");
  EXPECT_EQ(DatasetFieldAfterKey("", "8001"), "");

  // 6-NDFL code data set: key, code, income code, rate.
  const char* ndfl6 = "\r\t1\t2000\t2000\t13\r\t2\t2012\t2012\t13\r\t3\t2300";
  StrList f{"keep"};
  EXPECT_TRUE(DatasetFindNext(ndfl6, "2012", 2, f));
  // The two fields after the matched one replace the old content of the list; they are not
  // appended to it.
  EXPECT_EQ(f, L({"2012", "13"}));
  EXPECT_TRUE(DatasetFindNext(ndfl6, "2300", 2, f));
  // The row ends at the key, so the requested two fields come back empty and the list still has
  // two entries.
  EXPECT_EQ(f, L({"", ""}));
  f = L({"keep"});
  EXPECT_FALSE(DatasetFindNext(ndfl6, "1", 2, f));  // the key is the second field, not the first
  EXPECT_EQ(f, L({"keep"}));
}

TEST(DatasetLookups, OktmoAndKppOfADepartment) {
  const char* parvis = "\r\t1\t45000000\t770101001\r\t2\t46000000\t\r\t3";
  std::string o = "x", k = "y";
  EXPECT_TRUE(OKTMO_KPPOfK(parvis, "2", o, k));
  EXPECT_EQ(o, "46000000");
  EXPECT_EQ(k, "");
  // A department without further fields counts as found, with both outputs emptied.
  EXPECT_TRUE(OKTMO_KPPOfK(parvis, "3", o, k));
  EXPECT_EQ(o, "");
  EXPECT_FALSE(OKTMO_KPPOfK(parvis, "4", o, k));
  EXPECT_FALSE(OKTMO_KPPOfK(parvis, "", o, k));
  o = "x";
  EXPECT_FALSE(OKTMO_KPPOfK("", "1", o, k));
  // Unlike DatasetValueOf, this look-up empties its output when it fails.
  EXPECT_EQ(o, "");
}

TEST(DatasetLookups, KeyListOfDataset) {
  // The repeated 01 is listed once. In the next case a row with an empty key keeps its place,
  // which gives two plus signs in a row.
  EXPECT_EQ(KeyListOfDataset("+", "\r\t01\tx\r\t01\ty\r\t02"), "01+02");
  EXPECT_EQ(KeyListOfDataset("+", "\r\t01\r\t\tz\r\t02"), "01++02");
  EXPECT_EQ(KeyListOfDataset("+", ""), "");
  EXPECT_EQ(KeyListOfDataset(",", "\r\r"), "");
  EXPECT_EQ(KeyListOfDataset("\r", "\r\t5\r\t6"), "5\r6");
}

TEST(DatasetLookups, SeparatedListHas) {
  EXPECT_TRUE(SeparatedListHas("\r2001\r2002\r", "2002"));
  EXPECT_FALSE(SeparatedListHas("\r2001\r2002\r", "200"));
  EXPECT_FALSE(SeparatedListHas("\r", "2001"));
  // An empty list has no items, not even an empty one.
  EXPECT_FALSE(SeparatedListHas("", ""));
}

// ---- Periods ----

TEST(DatasetPeriods, MergeJoinsWholeYearsAndMonthsOfDates) {
  // The merged bounds are sort keys and not real dates. A start on the first of a month gets day
  // 00, and one on 1 January gets 0000; an end on 31 December gets 9999. Neighbouring years thus
  // become consecutive numbers, 20099999 and 20100000, and can be joined.
  struct Case {
    const char* list;
    const char* merged;
  } cases[] = {
      {"", ""},
      {"\r", ""},
      // consecutive whole years, also across a decade
      {"\r\t20090101\t20091231\r\t20100101\t20101231", "\r\t20090000\t20109999"},
      {"\r\t20100101\t20101231\r\t20090101\t20091231", "\r\t20090000\t20109999"},
      // consecutive months as YYYYMM
      {"\r\t201001\t201001\r\t201002\t201002", "\r\t20100000\t20100299"},
      // years as YYYY
      {"\r\t2011\t2011\r\t2012\t2012", "\r\t20110000\t20129999"},
      // a range that neither overlaps nor touches stays, sorted
      {"\r\t20150101\t20150630\r\t20100301\t20100415", "\r\t20100300\t20100415\r\t20150000\t20150630"},
      // overlapping ranges
      {"\r\t20100301\t20100415\r\t20100401\t20100515", "\r\t20100300\t20100515"},
      // an open end fills up with the end fill
      {"\r\t20170101\t\r\t20100301\t20100415", "\r\t20100300\t20100415\r\t20170000\t99999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(PeriodsMerge(2, '0', '9', c.list), c.merged) << c.list;
}

// The merged text keeps the range separator of the input but puts a tab before each bound, even
// where the input used ";".
TEST(DatasetPeriods, MergeWithoutDates) {
  // Mode 1 pads only: a range whose start follows another's end joins it.
  EXPECT_EQ(PeriodsMerge(1, '0', '9', "\t;a;c\t;d;f\t;x;y"), "\t\ta\tf\t\tx\ty");
  EXPECT_EQ(PeriodsMerge(1, '0', '9', "\r\t5\t7\r\t1\t2"), "\r\t1\t2\r\t5\t7");
  // The open end is filled to the width of the start, here two characters.
  EXPECT_EQ(PeriodsMerge(1, '0', '9', "\r\t12\t"), "\r\t12\t99");
}

TEST(DatasetPeriods, LocateAPeriodAmongRanges) {
  // The year 2011 is left free between the ranges, so that a period can also fall into a gap.
  const char* ranges = "\r\t20100101\t20101231\r\t20120101\t20121231";
  struct Case {
    const char* list;
    const char* from;
    const char* to;
    // -1: the period ends before it starts; -2: the list is empty; 0: it has separators only; 1:
    // the period lies inside a range; 2: it starts before a range and ends in it; 3: it starts
    // inside and ends later; 4: it covers a range with room on both sides; 5: it lies before a
    // range, also in a gap; 6: it lies after the last.
    int result;
  } cases[] = {
      {ranges, "20100601", "20100101", -1},
      {"", "20100101", "20100201", -2},
      {"", "20100201", "", -2},
      {ranges, "20100201", "20100301", 1},
      {ranges, "20100201", "20110301", 3},
      {ranges, "20091201", "20101231", 2},
      {ranges, "20091201", "20110101", 4},
      {ranges, "20080101", "20081231", 5},
      {ranges, "20110101", "20110601", 5},
      {ranges, "20130101", "20130601", 6},
      {"\r\r", "20130101", "20130601", 0},
      {ranges, "20120301", "99999999", 3},
      // a range without an end lasts for ever
      {"\r\t20170101\t", "20180101", "99999999", 1},
      {"\r\t20170101\t", "20160101", "20180101", 2},
      // shorter values are filled up: starts with 0, ends with 9
      {"\r\t2010\t2010", "20100501", "20101231", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PeriodLocate(c.list, c.from, c.to), c.result) << c.from << ".." << c.to << " in " << c.list;
}

}  // namespace
