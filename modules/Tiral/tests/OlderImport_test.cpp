// The older builds' import of a month: the lines' codes, tariffs, limits and
// budgets in the 2011 and 2012 variants, the 2014 and 2015 rules, and the
// faults found before any card is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/Tiral/tests/older_import_fixture.h"

namespace qztest {
namespace {

using namespace older_import;

TEST_F(OlderImport, LinesIntoTheCardsIn2011And2012) {
  for (const TableCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    Year(c.year);
    std::filesystem::remove(root_ + year_ + "/SocProf.QzB");
    persons_.disabled = c.disabled;
    Lines(c.lines);
    Answers(c.buttons);
    EXPECT_EQ(Run(), c.end);
    EXPECT_EQ(Stored(), c.cards);
  }
}

// The same cases with the answers of the older personnel module itself
// (the Dramin08a stand-in over a personnel file with ФС and disability rows).
TEST_F(OlderImport, LinesIntoTheCardsThroughTheOlderPersonnelModule) {
  for (const TableCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    Year(c.year);
    std::filesystem::remove(root_ + year_ + "/SocProf.QzB");
    ASSERT_NO_FATAL_FAILURE(Module(c.disabled));
    Lines(c.lines);
    Answers(c.buttons);
    EXPECT_EQ(Run(), c.end);
    EXPECT_EQ(Stored(), c.cards);
  }
}

// Every card of a base, field by field.
std::vector<Fields> BaseRecords(const std::string& file) {
  std::vector<Fields> out;
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return out;
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) out.push_back(FieldsOf(b));
  b.BaseClose();
  return out;
}

TEST_F(OlderImport, OneTariffDecisionPerPersonAndTwoRunsEqualOne) {
  Year(2012);
  Budgets(
      {Budget("7", S("Первый"_cp), {{"102", S("Премия"_cp)}}), Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
  Lines({{"1", "15", "102", "3000"}, {"1", "15", "102", "2000"}, {"2", "7", "101", "10"}, {"1", "15", "101", "1"}});
  const std::string full = S("P1/01 5001.00 ПФРФ"_cp) + "9.1.11=4000.00/4000 " + S("ФСС"_cp) +
                           "9.1.11=4000.00/4000; P2/01 10.00";
  // the later budget gets the line, with the full base's parts and no limit
  const std::string budget = S("P1/01 5000.00 ПФРФ"_cp) + "9.1.11=4000.00 " + S("ФСС"_cp) + "9.1.11=4000.00";
  std::vector<Fields> once, budgetOnce;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    persons_.disabilityAsked.clear();
    persons_.residencyAsked.clear();
    Answers({U("Выполнить"_cp)});
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
    EXPECT_EQ(Stored(), full);
    EXPECT_EQ(Stored("SocProf8"), budget);
    EXPECT_EQ(Stored("SocProf7"), "");
    EXPECT_EQ(persons_.disabilityAsked["P1"], 1);
    EXPECT_EQ(persons_.residencyAsked["P1"], 1);
    const auto cards = BaseRecords(root_ + year_ + "/SocProf.QzB");
    const auto budgetCards = BaseRecords(root_ + year_ + "/SocProf8.QzB");
    if (run == 0) {
      once = cards;
      budgetOnce = budgetCards;
      ASSERT_EQ(once.size(), 2u);
      ASSERT_GT(once[0].size(), 3u);
    } else {
      // the same cards with the same keys, every field as the first run left it
      EXPECT_EQ(cards, once);
      EXPECT_EQ(budgetCards, budgetOnce);
    }
  }
}

// A line's code finds its code book entry whatever the case of its
// Cyrillic letters.
TEST_F(OlderImport, CodesCompareWithoutTheirLettersCase) {
  Lines({{"1", "15", S("аВАНС"_cp), "20"}});
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P1/01 20.00");
}

// Every disability period covering the month logs its line; the person
// gets one card with the disabled code.
TEST_F(OlderImport, EachPeriodOfTheMonthIsLogged) {
  persons_.disabled["P2"] = {{"20110301", "20110310"}, {"20110101", "20110131"}, {"20110320", "20110420"}};
  Lines({{"2", "7", "101", "100"}, {"2", "7", "101", "1"}});
  LogCapture log(root_ + "log", 0);
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P2/03 101.00");
  EXPECT_EQ(log.Count(S("Период инвалидности-P2 03"_cp)), 2);
  EXPECT_EQ(persons_.disabilityAsked["P2"], 1);
}

TEST_F(OlderImport, NoResidencyAnswerCountsAsResidentAndIsAskedAgain) {
  Year(2012);
  persons_.residency.erase("P1");
  Lines({{"1", "15", "101", "1"}, {"1", "15", "101", "2"}});
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P1/01 3.00");
  EXPECT_EQ(persons_.residencyAsked["P1"], 2);
  EXPECT_EQ(persons_.disabilityAsked["P1"], 1);
}

// Through the older personnel module: one tariff decision per person and
// run; a person the module does not know gives no residency, is counted as
// resident with the error line, and is asked again at his next line.
TEST_F(OlderImport, TheModulesAnswersAskedOncePerPersonAndRun) {
  Year(2012);
  persons_.residency["P2"] = "";  // an empty status: non-resident
  ASSERT_NO_FATAL_FAILURE(Module({{"P1", {{"20120301", "20120331"}}}}));
  Counted counted(*personnel_);
  personnel_ = &counted;
  Lines({{"1", "15", "101", "1"},
         {"4", "3", "101", "2"},
         {"1", "15", "101", "3"},
         {"2", "7", "101", "4"},
         {"4", "3", "101", "5"}});
  LogCapture log(root_ + "log", 0);
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P1/03 4.00; P9/01 7.00; P2/05 4.00");
  EXPECT_EQ(counted.residencyAsked["P1"], 1);
  EXPECT_EQ(counted.disabilityAsked["P1"], 1);
  EXPECT_EQ(counted.residencyAsked["P9"], 2);
  EXPECT_EQ(counted.disabilityAsked["P9"], 1);
  EXPECT_EQ(counted.disabilityAsked.count("P2"), 0u);
  EXPECT_EQ(log.Count(S("Ошибка в БД \"Драмин\"! Не получен статус. К-код=\"P9\""_cp)), 2);
  EXPECT_EQ(log.Count(S("Нерезидент -P2 05"_cp)), 1);
  EXPECT_EQ(log.Count(S("Период инвалидности-P1 03"_cp)), 1);
  personnel_ = &persons_;
}

TEST_F(OlderImport, MarchBeforeFebruaryCountsTheMonthsUpToItsOwn) {
  in_.Month = 3;
  Lines({{"1", "15", "102", "3500"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  // February then: January and February only, March's 3500 not counted,
  // so February gets its whole 1000 though the year then holds 4500
  in_.Month = 2;
  {
    QzBuildScope build(QzBuildOf("Karsen08a"));
    MakeCards(Input("Karsen02.QzB"), karsen::TCardFields::Older,
              {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\P1"}, {S("ФИО"_cp), S("ПЕРВЫЙ"_cp)}}});
  }
  WriteBudgets(Input("Yolan02.QzB"), {});
  Lines({{"1", "15", "102", "1000"}}, "02");
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored("SocProf", 2),
            S("P1/01 1000.00 ПФРФ"_cp) + "9.1.11=1000.00/4000 " + S("ФСС"_cp) + "9.1.11=1000.00/4000");
}

TEST_F(OlderImport, ARowAlreadyNearItsLimitGetsTheRest) {
  Lines({{"1", "15", "102", "3500"}});
  in_.Month = 2;
  // 3500 in February, then March sees it
  {
    QzBuildScope build(QzBuildOf("Karsen08a"));
    MakeCards(Input("Karsen02.QzB"), karsen::TCardFields::Older,
              {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\P1"}, {S("ФИО"_cp), S("ПЕРВЫЙ"_cp)}}});
  }
  WriteBudgets(Input("Yolan02.QzB"), {});
  Lines({{"1", "15", "102", "3500"}}, "02");
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  in_.Month = 3;
  Lines({{"1", "15", "102", "2000"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), S("P1/01 2000.00 ПФРФ"_cp) + "9.1.11=500.00/4000 " + S("ФСС"_cp) + "9.1.11=500.00/4000");
}

// A row whose earlier months already exceed its limit gets a negative
// part: the month brings the year back to the limit.
TEST_F(OlderImport, ARowOverItsLimitGetsANegativePart) {
  Lines({{"1", "15", "102", "10"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  // February's cell of the pension row written past the limit by hand
  ASSERT_NO_FATAL_FAILURE(FirstCardRows([](TQzBase& b) {
    std::vector<tiral::TExemptRow> pension = tiral::GroupRows(b, tiral::kGroupPfrf);
    ASSERT_EQ(pension.size(), 1u);
    pension[0].Months[1] = "4500.00";
    tiral::GroupRowsWrite(b, tiral::kGroupPfrf, pension);
  }));
  Lines({{"1", "15", "102", "100"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), S("P1/01 100.00 ПФРФ"_cp) + "9.1.11=-500.00/4000 " + S("ФСС"_cp) + "9.1.11=100.00/4000");
}

TEST_F(OlderImport, TheBuildsLineFiltersAndQuestion) {
  struct Case {
    const char* name;
    ti::TOlderImportRules rules;
    std::string cards;
  } cases[] = {
      {"2014: 510 imported", ti::ImportRules2014(), "P1/01 40.00"},
      {"2015: 510 skipped", ti::ImportRules2015(), "P1/01 30.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Year(2014);
    rules_ = c.rules;
    Lines({{"1", "15", "510", "10"}, {"1", "15", "499", "20"}, {"1", "15", "101", "10"}, {"1", "15", "612", "5"}});
    std::filesystem::remove(root_ + year_ + "/SocProf.QzB");
    // no question: an unanswered window would fail the test
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
    EXPECT_EQ(Stored(), c.cards);
  }
}

TEST_F(OlderImport, FailuresBeforeAnyBaseIsPrepared) {
  // a missing input: its message, the run completes with nothing prepared
  Lines({{"1", "15", "101", "1000"}});
  std::filesystem::remove(Input("Tessar.QzB"));
  Answers({U("Выполнить"_cp), U("Отмена"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_NE(messages_.find(S("Отсутствует один из файлов в период: 2011 год 3 месяц "_cp)), std::string::npos)
      << messages_;
  EXPECT_EQ(Stored(), "none");
  // a budget key that is not one plain name
  Year(2011);
  Budgets({Budget("..\\x", S("Чужой"_cp), {{"101", S("Оклад"_cp)}})});
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
  EXPECT_EQ(Stored(), "none");
}

// A totals record that cannot be read: passed over by the 2010 variant, the
// end of the walk in the 2012 one (the lines before it stay).
TEST_F(OlderImport, ADamagedTotalsRecord) {
  struct Case {
    int year;
    ti::TOlderImportEnd end;
    std::string cards;
  } cases[] = {
      {2011, ti::TOlderImportEnd::Completed, "P1/01 10.00; P3/01 30.00"},
      {2012, ti::TOlderImportEnd::Stopped, "P1/01 10.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Year(c.year);
    std::filesystem::remove(root_ + year_ + "/SocProf.QzB");
    Lines({{"1", "15", "101", "10"}, {"2", "7", "101", "20"}, {"3", "8", "101", "30"}});
    DamageRecord(Input("Soval03.QzB"), 1);
    messages_.clear();
    // the library's read failure, declined
    Answers({U("Выполнить"_cp), U("Отмена"_cp)});
    EXPECT_EQ(Run(), c.end);
    EXPECT_EQ(Stored(), c.cards);
    EXPECT_EQ(persons_.residencyAsked.count("P2"), 0u);
    ui_->ClearAnswers();
  }
}

// A card the month's emptying cannot prepare for rewriting ends the run
// before the walk: no line of the month is added to the old figures.
TEST_F(OlderImport, ACardThatCannotBeRewrittenEndsTheRunBeforeTheWalk) {
  Lines({{"1", "15", "101", "10"}, {"2", "7", "101", "20"}, {"3", "8", "101", "30"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  ASSERT_EQ(Stored(), "P1/01 10.00; P2/01 20.00; P3/01 30.00");
  DamageRecord(root_ + year_ + "/SocProf.QzB", 1);
  Lines({{"1", "15", "101", "1000"}, {"3", "8", "101", "3000"}});
  messages_.clear();
  // the library's read failure, declined, then the run's own warning
  Answers({U("Выполнить"_cp), U("Отмена"_cp), U("Прервать"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
  EXPECT_NE(messages_.find(S("\rМесяц не обнулен в БД:\r"_cp) + root_ + year_ + "/SocProf.QzB"), std::string::npos)
      << messages_;
  // the damaged card is met again by the read-back
  Answers({U("Отмена"_cp)});
  // the card before it emptied, none of the month's lines added; the read
  // ends at the damaged card
  EXPECT_EQ(Stored(), "P1/01 -");
  ui_->ClearAnswers();
}

// The texts of the log lines after their level, in order.

}  // namespace
}  // namespace qztest
