// The periods and codes texts, built and read back; the import's choice of
// a card's service rows for the year; the short texts the lists show.
#include <gmock/gmock.h>

#include "modules/Pelkor18a/Periods.h"
#include "platform/codepage.h"

namespace {

TPeriod P(const std::string& start, const std::string& finish = "", const std::string& work = "") {
  TPeriod p{};
  p[kStart] = start;
  p[kFinish] = finish;
  p[kWork] = work;
  return p;
}

TEST(PeriodsText, BuiltAndParsedBack) {
  // one period with only the start and the working conditions
  EXPECT_EQ(PeriodsTextBuild({P("20180101", "", "27-1")}), "\r\tStart\t20180101\tWork\t27-1");
  EXPECT_EQ(PeriodsTextBuild({}), "");
  EXPECT_EQ(PeriodPairText("\t", "Ter", ""), "");
  TPeriod full;
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = "v" + std::to_string(i);
  const std::vector<TPeriod> two = {full, P(" 20180301 ", "20180531 ")};
  const std::string text = PeriodsTextBuild(two);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 2);
  const std::vector<TPeriod> back = PeriodsTextParse(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], full);
  EXPECT_EQ(back[1], P("20180301", "20180531"));  // trimmed on the way
  // other separators: the first character decides, rows and pairs alike
  const std::vector<TPeriod> other = PeriodsTextParse("|;Start;20180101;Finish;20180131|;Start;20180201;Bogus;x");
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0], P("20180101", "20180131"));
  EXPECT_EQ(other[1], P("20180201"));
  // a later pair overwrites, empty rows are skipped
  EXPECT_EQ(PeriodsTextParse("\r\tStart\t1\tStart\t2\r\r"), std::vector<TPeriod>{P("2")});
  TPeriod unused;
  EXPECT_FALSE(PeriodRowParse("", unused));
}

TEST(CodesText, BuiltAndParsedBack) {
  const std::vector<TCodePair> pairs = {{"a", "b"}, {"c", ""}};
  const std::string text = CodesTextBuild(pairs);
  EXPECT_EQ(text, S("\r\tОУТ\ta\tКПС\tb\r\tОУТ\tc"_cp));
  EXPECT_EQ(CodesTextParse(text), pairs);
  EXPECT_EQ(CodesTextBuild({}), "");
  // a pair with only a KPS code; the KPS code trimmed in the text
  EXPECT_EQ(CodesTextBuild({{"", "12 "}}), S("\r\tКПС\t12"_cp));
  EXPECT_EQ(CodesTextParse(S("\r\tКПС\t12"_cp)), (std::vector<TCodePair>{{"", "12"}}));
  EXPECT_EQ(CodesTextParse(S("#,ОУТ,x,КПС,y#,ОУТ,z"_cp)), (std::vector<TCodePair>{{"x", "y"}, {"z", ""}}));
}

TEST(PeriodsText, ShownInTheLists) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"", ""},
      {PeriodsTextBuild({P("20180101", "20180630")}), "01.01.2018-30.06.2018"},
      {PeriodsTextBuild({P("20180101")}), S("01.01.2018-<Открыт>"_cp)},
      {PeriodsTextBuild({P("20180101", "20181231", "27-1")}), S("01.01.2018-31.12.2018 Особый"_cp)},
      {PeriodsTextBuild({P("20180101"), P("20180201")}), S("Несколько записей..."_cp)},
  };
  for (const auto& c : cases) EXPECT_EQ(PeriodsCellText(c.text), c.shown) << c.text;
  EXPECT_EQ(CodesCellText(CodesTextBuild({{"27-1", "2110"}})), S("ОУТ/ВЛ=\"27-1\" КПС=\"2110\""_cp));
  EXPECT_EQ(CodesCellText(CodesTextBuild({{"", "2110"}})), S("КПС=\"2110\""_cp));
  EXPECT_EQ(CodesCellText(""), "");
}

TEST(ImportPeriods, TheYearsRowsOfACard) {
  const struct {
    const char* what;
    std::vector<TPeriod> rows;
    std::vector<TPeriod> periods;
  } cases[] = {
      {"a row into the next year, then an open one: one open period, its start kept",
       {P("20150712", "20190102"), P("20190103")},
       {P("20150712")}},
      {"a row ending 31 December and one open from 1 January: the first becomes open",
       {P("20170301", "20181231"), P("20190101")},
       {P("20170301")}},
      {"its only row ends 31 December: a dismissal, kept", {P("20180201", "20181231")}, {P("20180201", "20181231")}},
      {"every row ends before the year: none", {P("20160101", "20161231"), P("20170101", "20171130")}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PeriodsTextParse(ImportPeriodsText(c.rows, "2018")), c.periods) << c.what;
  }
  EXPECT_EQ(ImportPeriodsText({P("20160101", "20161231")}, "2018"), "");
}

}  // namespace
