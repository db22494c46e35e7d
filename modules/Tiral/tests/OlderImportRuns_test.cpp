// The older builds' import of a month: its log lines and messages, the bases
// it prepares, and the faults, holders and stops that end a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/Tiral/tests/older_import_fixture.h"

namespace qztest {
namespace {

using namespace older_import;

std::vector<std::string> LogLineTexts(const LogCapture& log) {
  std::vector<std::string> texts;
  for (const std::string& l : log.Lines())
    if (const auto at = l.find("(0) "); at != std::string::npos) texts.push_back(l.substr(at + 4));
  return texts;
}

// A budget's base logs its card updates under "Бюджеты": the 2010 and 2012
// variants also its write results, the 2014 and 2015 builds without the
// leading blanks and with the full base's result texts.
TEST_F(OlderImport, TheBudgetLogLinesOfTheVariants) {
  // a budget base's lines for a line appended, then one rewritten: the
  // prefix of its texts and of its write results
  auto lines = [](const std::string& pre, const std::string& result) {
    const std::string who = " kOtKa=\"P1\" vTarif=\"01\"";
    return std::vector<std::string>{pre + S(" БД="_cp),
                                    pre + S("  Добавление:"_cp) + who,
                                    pre + "   3000.00=3000+",
                                    result + S("  Добавление выполнено"_cp),
                                    pre + S(" БД="_cp),
                                    pre + S("  Исправление:"_cp) + who,
                                    pre + "   5000.00=2000+3000.00",
                                    result + S("  Исправление выполнено"_cp)};
  };
  const std::string full = S("  Бюджеты"_cp), short_ = S("Бюджеты"_cp);
  struct Case {
    const char* name;
    int year;
    ti::TOlderImportRules rules;
    std::vector<std::string> lines;  // the budget base's lines, in order
  } cases[] = {
      {"2011", 2011, ti::ImportRules2010(2011), lines(full, full)},
      {"2012", 2012, ti::ImportRules2010(2012), lines(full, full)},
      {"2014", 2014, ti::ImportRules2014(), lines(short_, "")},
      {"2015", 2015, ti::ImportRules2015(), lines(short_, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Year(c.year);
    rules_ = c.rules;
    Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
    Lines({{"1", "15", "102", "3000"}, {"1", "15", "102", "2000"}});
    std::vector<std::string> texts;
    {
      LogCapture log(root_ + "log" + c.name, 0);
      if (rules_.Ask) Answers({U("Выполнить"_cp)});
      ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
      texts = LogLineTexts(log);
    }
    // the lines after each budget base's name, up to the next line's full base
    std::vector<std::string> budget;
    bool in = false;
    for (const std::string& t : texts) {
      if (t.find(S(" БД="_cp)) != std::string::npos) in = t.find(S("Бюджеты"_cp)) != std::string::npos;
      if (in) budget.push_back(t.find(S("БД="_cp)) != std::string::npos ? t.substr(0, t.find('=') + 1) : t);
    }
    EXPECT_EQ(budget, c.lines);
  }
}

// The messages that end a run name the line: a payroll card without a
// personnel link (its name), a card key the payroll cards do not hold (no
// name), an accrual missing from the code book; the 2012 variant's words
// and its log line. The missing-files message names the four files.
TEST_F(OlderImport, TheMessagesThatEndARunNameTheLine) {
  struct Case {
    const char* name;
    int year;
    std::vector<Line> lines;
    std::string title, text, button, log;  // log: a line the run writes; empty: none checked
    ti::TOlderImportEnd end;
  } cases[] = {
      {"no personnel link, 2011",
       2011,
       {{"9", "1", "101", "5"}},
       S("Внимание!"_cp),
       S("\rНет карточки в Отделе Кадров:\r9: (1) НИКТО!\r"_cp),
       S("Прервать"_cp),
       "",
       ti::TOlderImportEnd::Stopped},
      {"no personnel link, 2012",
       2012,
       {{"9", "1", "101", "5"}},
       S("Внимание!"_cp),
       S("\rНет карточки в программе \"Драмин\":\r9: (1) НИКТО!\r"_cp),
       S("Прервать"_cp),
       S(" Драмин. НЕТ КАРТОЧКИ \"9\": (1) \"НИКТО\""_cp),
       ti::TOlderImportEnd::Stopped},
      {"no payroll card",
       2011,
       {{"77", "5", "101", "5"}},
       S("Внимание!"_cp),
       S("\rНет карточки в Отделе Кадров:\r77: (5) !\r"_cp),
       S("Прервать"_cp),
       "",
       ti::TOlderImportEnd::Stopped},
      {"an accrual missing from the code book",
       2012,
       {{"1", "15", "109", "5"}},
       S("Внимание!"_cp),
       S("\r1: (15) \"ПЕРВЫЙ\"\r\rНачисление/Удержание: \"109\"\rотсутствует в справочнике!\r"_cp),
       S("Прервать"_cp),
       S(" Начисление/Удержание: \"109\" отсутствует в справочнике. \"1\": (15) \"ПЕРВЫЙ\""_cp),
       ti::TOlderImportEnd::Stopped},
      {"a missing input",
       2011,
       {},
       S("Внимание!"_cp),
       S("\rОтсутствует один из файлов в период: 2011 год 3 месяц \r\\Yolan03.QzB  \\Tessar.QzB\\Karsen03.QzB "
         "\\Soval03.QzB\rв базе данных НОВОЙ программы \"Орвел\"!\r"_cp),
       S("Отмена"_cp),
       "",
       ti::TOlderImportEnd::Completed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Year(c.year);
    // each case without the mark the interrupted case before left
    std::filesystem::remove(in_.PathYear + "Import._Run");
    if (c.lines.empty()) std::filesystem::remove(Input("Soval03.QzB"));
    else Lines(c.lines);
    qztest::MsgScript msgs(ui_);
    msgs.Then(S("Выполнить"_cp)).Then(c.button);
    std::vector<std::string> texts;
    {
      LogCapture log(root_ + "log" + std::to_string(&c - cases), 0);
      EXPECT_EQ(Run(), c.end);
      texts = LogLineTexts(log);
    }
    EXPECT_TRUE(msgs.Done());
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.shown[1].title, c.title);
    EXPECT_EQ(msgs.shown[1].text, c.text);
    EXPECT_EQ(msgs.shown[1].buttons, std::vector<std::string>{c.button});
    if (!c.log.empty()) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.log), texts.end());
    }
    // the 2010 variant logs no missing personnel card
    if (c.year == 2011) {
      for (const std::string& t : texts) EXPECT_EQ(t.find(S("НЕТ КАРТОЧКИ"_cp)), std::string::npos) << t;
    }
  }
}

// Every base is logged as it is prepared, the budgets' before the full
// base, with the older builds' text (no blank before it).
TEST_F(OlderImport, TheBasesAreLoggedAsTheyArePrepared) {
  Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}}), Budget("7", S("Первый"_cp), {})});
  Lines({{"1", "15", "101", "10"}});
  std::vector<std::string> texts;
  {
    LogCapture log(root_ + "log", 0);
    Answers({U("Выполнить"_cp)});
    ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
    texts = LogLineTexts(log);
  }
  std::vector<std::string> prepared;
  for (const std::string& t : texts)
    if (t.find(S("Создание БД="_cp)) != std::string::npos) prepared.push_back(t);
  const std::string year = root_ + year_ + "/";
  EXPECT_EQ(prepared, (std::vector<std::string>{S("Создание БД="_cp) + year + "SocProf8.QzB",
                                                S("Создание БД="_cp) + year + "SocProf7.QzB",
                                                S("Создание БД="_cp) + year + "SocProf.QzB"}));
}

// A row whose limit is 0 or empty receives the whole amount, in the pension
// fund (the limit rounded) as in the others (the limit read as a number).
TEST_F(OlderImport, ARowWithoutALimitGetsTheWholeAmount) {
  Lines({{"1", "15", "102", "10"}, {"1", "15", "105", "10"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  // limits set by hand: 0 on the pension row 9.2, 0.00 on a new social row
  // 9.7 (a fixed limit such as 9.1.11's is set again at every line)
  ASSERT_NO_FATAL_FAILURE(FirstCardRows([](TQzBase& b) {
    std::vector<tiral::TExemptRow> pension = tiral::GroupRows(b, tiral::kGroupPfrf);
    for (tiral::TExemptRow& r : pension)
      if (r.Code == "9.2") r.Cap = "0";
    tiral::GroupRowsWrite(b, tiral::kGroupPfrf, pension);
    tiral::TExemptRow social;
    social.Code = "9.7";
    social.Months.fill("");
    social.Cap = "0.00";
    std::vector<tiral::TExemptRow> fss = tiral::GroupRows(b, tiral::kGroupFss);
    fss.push_back(social);
    tiral::GroupRowsWrite(b, tiral::kGroupFss, fss);
  }));
  WriteCodeBook(Input("Tessar.QzB"), false,
                {Code("2", "102", S("Премия"_cp), {P("НУПФ"_cp, "9.1.11"), P("НУФС"_cp, "9.7")}),
                 Code("8", "105", S("Подарок"_cp), {P("НУПФ"_cp, "9.2")})});
  Lines({{"1", "15", "102", "7000"}, {"1", "15", "105", "7000"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), S("P1/01 14000.00 ПФРФ"_cp) + "9.1.11=4000.00/4000 " + S("ПФРФ"_cp) + "9.2=7000.00/0 " +
                          S("ФСС"_cp) + "9.1.11=/4000 " + S("ФСС"_cp) + "9.7=7000.00/0.00");
}

// The 2015 build knows no territorial fund, yet its import still fills the
// cards' territorial rows, and the accident rows as the 2012 variant does.
TEST_F(OlderImport, TheTerritorialRowsAreFilledIn2015) {
  Year(2015);
  rules_ = ti::ImportRules2015();
  Lines({{"1", "15", "104", "100"}});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), S("P1/01 100.00 ТО"_cp) + "9.9=100.00 " + S("ТР"_cp) + "20.2.1.12=100.00/4000");
}

// An input held by another process ends the run before any base is
// prepared, and so does a budget key that is no plain name: the card bases
// stay byte for byte as they were.
TEST_F(OlderImport, AFailureBeforeTheTargetsLeavesEveryBaseAsItWas) {
  Year(2012);
  Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
  Lines({{"1", "15", "101", "10"}, {"2", "7", "102", "20"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  const std::string full = root_ + year_ + "/SocProf.QzB", budget = root_ + year_ + "/SocProf8.QzB";
  const std::string fullBytes = ReadAll(full), budgetBytes = ReadAll(budget);
  Lines({{"1", "15", "101", "1000"}, {"2", "7", "102", "2000"}});
  struct Case {
    const char* name;
    std::string held;  // an input held while the run goes; empty: none
    bool badKey;
  } cases[] = {
      {"the totals file held", "Soval03.QzB", false},    {"the code book held", "Tessar.QzB", false},
      {"the payroll cards held", "Karsen03.QzB", false}, {"the budgets file held", "Yolan03.QzB", false},
      {"a budget key naming another folder", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.badKey)
      Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}}),
               Budget("..\\x", S("Чужой"_cp), {{"101", S("Оклад"_cp)}})});
    TQzBase held;
    if (!c.held.empty()) {
      held.Assign(Input(c.held));
      ASSERT_TRUE(held.BaseOpen());
      ASSERT_TRUE(held.BaseHoldCheck());
    }
    // the question, then the library's refusal to open a held file
    Answers({U("Выполнить"_cp)});
    if (!c.held.empty()) Answers({U("Отмена"_cp)});
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
    if (!c.held.empty()) {
      held.BaseHoldFree();
      held.BaseClose();
    }
    EXPECT_EQ(ReadAll(full), fullBytes);
    EXPECT_EQ(ReadAll(budget), budgetBytes);
  }
}

// A run's progress that damages the base's first card when a line with
// this text is shown, the file's time kept (so the run still trusts the
// card places it knows).
ti::TOlderImportProgress DamagingAt(const std::string& file, const std::string& shown, bool& damaged) {
  ti::TOlderImportProgress progress;
  progress.Show = [file, shown, &damaged](const std::string& text) {
    if (damaged || text.find(shown) == std::string::npos) return;
    damaged = true;
    const auto time = std::filesystem::last_write_time(file);
    DamageRecord(file, 0);
    std::filesystem::last_write_time(file, time);
  };
  return progress;
}

// A card found for a line that cannot then be prepared for rewriting is
// left as it is: its log line and message under the variant's title, and
// the run is not stopped for it. The card is damaged while its places are
// trusted (the file's size and time as the run's last write left them).
TEST_F(OlderImport, AFoundCardThatCannotBePreparedIsLeftAsItIs) {
  struct Case {
    int year;
    const char* title;
  } cases[] = {{2011, "Main 3076"}, {2012, "Main (7487)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Year(c.year);
    const std::string file = root_ + year_ + "/SocProf.QzB";
    std::filesystem::remove(file);
    Lines({{"1", "15", "101", "10"}, {"1", "15", "101", "20"}});
    bool damaged = false;
    const ti::TOlderImportProgress progress = DamagingAt(file, "GSym=20 ", damaged);
    std::vector<std::string> texts;
    qztest::MsgScript msgs(ui_);
    // the question, the library's read failure, the card's own message
    msgs.Then(S("Выполнить"_cp)).Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
    {
      LogCapture log(root_ + "log" + year_, 0);
      EXPECT_EQ(Run(progress), ti::TOlderImportEnd::Completed);
      texts = LogLineTexts(log);
    }
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(msgs.Done());
    ASSERT_EQ(msgs.shown.size(), 3u);
    EXPECT_EQ(msgs.shown[2].title, c.title);
    EXPECT_EQ(msgs.shown[2].text, S("Не смог исправить :("_cp));
    EXPECT_NE(std::find(texts.begin(), texts.end(), S("  Исправление: kOtKa=\"P1\" vTarif=\"01\""_cp)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), S("  НЕ СМОГ ИСПРАВИТЬ"_cp)), texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), S("  Исправление выполнено"_cp)), 0);
  }
}

// The same for a budget's card: the budget's title and log prefix of the
// build, the full base's card written as usual.
TEST_F(OlderImport, ABudgetsCardThatCannotBePreparedIsLeftAsItIs) {
  struct Case {
    int year;
    ti::TOlderImportRules rules;
    const char* title;
    std::string log;
  } cases[] = {
      {2011, ti::ImportRules2010(2011), "Main 3076", S("  Бюджеты  НЕ СМОГ ИСПРАВИТЬ"_cp)},
      {2012, ti::ImportRules2010(2012), "Main (7653)", S("  Бюджеты  НЕ СМОГ ИСПРАВИТЬ"_cp)},
      {2014, ti::ImportRules2014(), "Main (7653)", S("  НЕ СМОГ ИСПРАВИТЬ"_cp)},
      {2015, ti::ImportRules2015(), "Main (7653)", S("  НЕ СМОГ ИСПРАВИТЬ"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Year(c.year);
    rules_ = c.rules;
    const std::string file = root_ + year_ + "/SocProf8.QzB";
    std::filesystem::remove(file);
    std::filesystem::remove(root_ + year_ + "/SocProf.QzB");
    Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
    Lines({{"1", "15", "102", "10"}, {"1", "15", "102", "20"}});
    bool damaged = false;
    const ti::TOlderImportProgress progress = DamagingAt(file, "GSym=20 ", damaged);
    std::vector<std::string> texts;
    qztest::MsgScript msgs(ui_);
    // the question where there is one, the library's read failure, the card's own message
    if (rules_.Ask) msgs.Then(S("Выполнить"_cp));
    msgs.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
    {
      LogCapture log(root_ + "log" + year_, 0);
      EXPECT_EQ(Run(progress), ti::TOlderImportEnd::Completed);
      texts = LogLineTexts(log);
    }
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(msgs.Done());
    ASSERT_FALSE(msgs.shown.empty());
    EXPECT_EQ(msgs.shown.back().title, c.title);
    EXPECT_EQ(msgs.shown.back().text, S("Не смог исправить :("_cp));
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.log), texts.end());
    EXPECT_EQ(Stored(), S("P1/01 30.00 ПФРФ"_cp) + "9.1.11=30.00/4000 " + S("ФСС"_cp) + "9.1.11=30.00/4000");
  }
}

TEST_F(OlderImport, StopEndsTheWalkAfterTheCurrentLine) {
  Lines({{"1", "15", "101", "1000"}, {"2", "7", "101", "500"}});
  ti::TOlderImportProgress progress;
  int lines = 0;
  progress.Stop = [&] { return ++lines == 1; };
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(progress), ti::TOlderImportEnd::Stopped);
  EXPECT_EQ(Stored(), "P1/01 1000.00");
}

// The run killed at each place it lets messages through, as a program
// killed mid-way: the next look at the year folder puts the bases back as
// they were before the run; "Стоп" leaves the same mark behind.
TEST_F(OlderImport, AKilledOrStoppedRunIsPutBackAtTheNextLook) {
  Year(2012);
  rules_.Ask = false;
  Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
  {
    tiral::TMainUse use;
    MakeByUse(
        use, root_ + year_ + "/SocProf.QzB",
        {{{S("К"_cp), "1"}, {S("КФ"_cp), "P1"}, {S("ТРФ"_cp), "01"}, {S("ИТ02"_cp), "5.00"}, {S("ИТ03"_cp), "7.00"}}});
  }
  Lines({{"1", "15", "101", "1000"}, {"2", "7", "102", "500"}, {"3", "8", "101", "300"}});
  auto look = [&] {
    messages_.clear();
    if (std::filesystem::exists(in_.PathYear + "Import._Run")) Answers({"OK"});
    tiral::ImportMarkCheck(in_.PathYear);
    if (!messages_.empty()) {
      EXPECT_EQ(messages_.find(S("\rЗагрузка данных (2012 год 3 месяц)\rбыла прервана!\r"_cp)), 0u) << U(messages_);
    }
  };
  ti::TOlderImportProgress progress;
  progress.Messages = KillingPump;
  EXPECT_GE(EveryKillPutsTheBasesBack(
                in_.PathYear, orvel_ + year_ + "/", [&] { Run(progress); }, look),
            4);
  const std::string whole = Stored(), budget = Stored("SocProf8");
  EXPECT_EQ(whole, S("P1/01 1000.00; P2/01 500.00 ПФРФ"_cp) + "9.1.11=500.00/4000 " + S("ФСС"_cp) +
                       "9.1.11=500.00/4000; P3/05 300.00");
  EXPECT_FALSE(std::filesystem::exists(in_.PathYear + "Import._Run"));
  // stopped after its first line: the same look puts the imported month back
  const auto before = YearBases(in_.PathYear);
  Lines({{"1", "15", "101", "1"}, {"2", "7", "102", "2"}});
  ti::TOlderImportProgress stop;
  stop.Stop = [] { return true; };
  EXPECT_EQ(Run(stop), ti::TOlderImportEnd::Stopped);
  EXPECT_EQ(Stored(), S("P1/01 1.00; P2/01 - ПФРФ"_cp) + "9.1.11=/4000 " + S("ФСС"_cp) + "9.1.11=/4000; P3/05 -");
  look();
  EXPECT_EQ(BasesDiffer(before, YearBases(in_.PathYear)), "");
  EXPECT_EQ(Stored(), whole);
  EXPECT_EQ(Stored("SocProf8"), budget);
}

TEST_F(OlderImport, AHeldTotalsFileTouchesNoCard) {
  Lines({{"1", "15", "101", "9"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  Lines({{"1", "15", "101", "1000"}});
  TQzBase held;
  held.Assign(Input("Soval03.QzB"));
  ASSERT_TRUE(held.BaseOpen());
  ASSERT_TRUE(held.BaseHoldCheck());
  Answers({U("Выполнить"_cp), U("Отмена"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
  held.BaseHoldFree();
  held.BaseClose();
  EXPECT_EQ(Stored(), "P1/01 9.00");
}

// A budget's base taken by another holder during the walk ends the run at
// that line; the lines before it stay.
TEST_F(OlderImport, ABaseHeldDuringTheWalkEndsTheRun) {
  Year(2012);
  Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
  Lines({{"1", "15", "101", "1000"}, {"2", "7", "102", "500"}, {"1", "15", "101", "1"}});
  TQzBase held;
  bool taken = false;
  ti::TOlderImportProgress progress;
  progress.Show = [&](const std::string& text) {
    if (text.find("GSym=500") != std::string::npos && !taken) {
      taken = true;
      held.Assign(root_ + year_ + "/SocProf8.QzB");
      held.BaseOpen();
    }
  };
  Answers({U("Выполнить"_cp), U("Отмена"_cp), "OK"});
  const auto end = Run(progress);
  ti::OlderImportClosing(rules_, end);
  held.BaseClose();
  EXPECT_TRUE(taken);
  EXPECT_EQ(end, ti::TOlderImportEnd::Stopped);
  EXPECT_NE(messages_.find(S("Загрузка данных была прервана!"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(Stored(),
            S("P1/01 1000.00; P2/01 500.00 ПФРФ"_cp) + "9.1.11=500.00/4000 " + S("ФСС"_cp) + "9.1.11=500.00/4000");
  EXPECT_EQ(Stored("SocProf8"), "");
}

// The run keeps each base's card places and keys between lines only while
// no one else wrote the file: a card another writer appends meanwhile is
// found, and its key is not given again.
TEST_F(OlderImport, ACardAppendedByAnotherWriterIsFoundAndItsKeyKept) {
  Lines({{"1", "15", "101", "10"}, {"2", "7", "101", "20"}, {"3", "8", "101", "30"}});
  bool appended = false;
  ti::TOlderImportProgress progress;
  progress.Show = [&](const std::string& text) {
    if (text.find("GSym=20") == std::string::npos || appended) return;
    appended = true;
    TQzBase b;
    b.Assign(root_ + year_ + "/SocProf.QzB");
    ASSERT_TRUE(b.BaseOpen());
    b.FieldsClear();
    b.FieldAdd(tiral::kCardKey, "1");  // the key the run would give next
    b.FieldAdd(tiral::kCardPerson, "P2");
    b.FieldAdd(tiral::kCardTariff, "01");
    b.FieldAdd(tiral::AmountCode(3), "5.00");
    ASSERT_TRUE(b.RecordAppend());
    b.BaseClose();
  };
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(progress), ti::TOlderImportEnd::Completed);
  EXPECT_TRUE(appended);
  EXPECT_EQ(Stored(), "P1/01 10.00; P2/01 25.00; P3/01 30.00");
  std::string keys;
  TQzBase b;
  b.Assign(root_ + year_ + "/SocProf.QzB");
  ASSERT_TRUE(b.BaseOpen());
  if (b.RecordGo(1))
    while (b.RecordNext() && b.RecordRead()) keys += b.FieldGet(tiral::kCardKey, "") + " ";
  b.BaseClose();
  EXPECT_EQ(keys, "0 1 2 ");
}

TEST_F(OlderImport, TheClosingTextsOfTheVariants) {
  struct Case {
    int year;
    ti::TOlderImportEnd end;
    std::string text;
  } cases[] = {
      {2011, ti::TOlderImportEnd::Completed, S("\rПроцесс загрузки данных завершен.\r"_cp)},
      {2011, ti::TOlderImportEnd::Stopped, S("\rЗагрузка данных была отменена!\r"_cp)},
      {2012, ti::TOlderImportEnd::Stopped, S("\rЗагрузка данных была прервана!\r"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    messages_.clear();
    Answers({"OK"});
    ti::OlderImportClosing(ti::ImportRules2010(c.year), c.end);
    EXPECT_EQ(messages_.find(c.text), 0u) << messages_;
  }
  // a declined run shows nothing
  ti::OlderImportClosing(ti::ImportRules2010(2011), ti::TOlderImportEnd::Declined);
}

// The older personnel module's answers through its binding: the Dramin08a
// stand-in over a personnel file with ФС and disability rows.
TEST_F(OlderImport, ThroughTheOlderPersonnelModule) {
  Year(2012);
  MakePersonnel(
      root_ + "Bestor/Data/2012/Main.QzB",
      {Join({{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФФ"_cp), S("Первый"_cp)}, {S("ФС"_cp), "1"}},
             Disability("1"_cp, "20120201", "3", "20120201", "20120430")}),
       {{S("К"_cp), "P2"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("Второй"_cp)}, {S("ФС"_cp), "1"}},
       {{S("К"_cp), "P3"}, {S("П"_cp), " "}, {S("ФН"_cp), "8"}, {S("ФФ"_cp), S("Третий"_cp)}, {S("ФС"_cp), "2"}}});
  TDllDramin08a dramin;
  dramin.Candidates.push_back(QZ_DRAMIN08A);
  ASSERT_TRUE(dramin.LoadQuiet());
  dramin.PathDataSet(root_ + "Bestor/Data/");
  dramin.YearSet(2012);
  ASSERT_NE(dramin.Alarm(), 0);
  ti::TDramin08aPersonnel personnel(&dramin);
  EXPECT_EQ(personnel.KeyOfTab("7"), "P2");
  EXPECT_EQ(personnel.Caption("P1"), S("(15) Первый  "_cp));
  Lines({{"1", "15", "101", "10"}, {"2", "7", "101", "20"}, {"3", "8", "101", "30"}});
  std::vector<std::string> shown;
  ti::TOlderImportProgress progress;
  progress.Show = [&](const std::string& t) { shown.push_back(t); };
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(ti::OlderImportMonth(rules_, in_, personnel, 0, progress), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P1/03 10.00; P2/01 20.00; P3/05 30.00");
  // a second run empties the month card by card under each person's caption
  shown.clear();
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(ti::OlderImportMonth(rules_, in_, personnel, 0, progress), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P1/03 10.00; P2/01 20.00; P3/05 30.00");
  EXPECT_NE(std::find(shown.begin(), shown.end(), S("Обнуление: (7) Второй  ..."_cp)), shown.end());
  dramin.Retreat();
  dramin.Unload();
}

TEST(OlderImportPeriods, DisabledMonthsClippedToTheYear) {
  EXPECT_TRUE(ti::DisabledInMonth("2011", 1, "20101115", "20110210"));
  EXPECT_TRUE(ti::DisabledInMonth("2011", 2, "20101115", "20110210"));
  EXPECT_FALSE(ti::DisabledInMonth("2011", 3, "20101115", "20110210"));
  EXPECT_FALSE(ti::DisabledInMonth("2011", 1, "20110101", ""));
  EXPECT_TRUE(ti::DisabledInMonth("2011", 12, "20110601", "20130101"));
}

}  // namespace
}  // namespace qztest
