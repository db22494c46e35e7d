// The import from the payroll totals: the rate letters and the status at the
// end of the period as tables; then the import run against the kit's fake
// Soval16a answering each person's rates and data sets, with its protocol,
// its questions, the certificates handed to the job and the module's journal;
// the protocol window's close button.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "library/base/QzAsk.h"
#include "library/modules/QzExport.h"
#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "modules/Gorva218a/Imp16.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/common/reports/HeadVar.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using qztest::Fields;

// The known rates depend on the residence: 9 has its own letter for a resident but is unknown for
// a non-resident. An unknown rate gives a warning line and then the line and letter of the
// fallback, 13 for a resident and 30 for a non-resident. Rate 0 gives no letter, which marks it as
// skipped, and its line carries no number.
TEST(Imp16Rates, TheLetterAndTheLinesOfEachRate) {
  // The number 5 passed to P050RateLetterOf below must show up in these lines.
  const auto n = [](std::string_view text) { return S(text) + " (N=5)"; };
  struct Case {
    bool resident;
    std::string rate, letter;
    std::vector<std::string> lines;
  } cases[] = {
      {true, "9", S("Ц"_cp), {n("   по ставке 9%"_cp)}},
      {true, "13", S("П"_cp), {n("   по ставке 13%"_cp)}},
      {true, "13d", S("Д"_cp), {n("   по ставке 13% ДИВИДЕНДЫ"_cp)}},
      {true, "35", S("В"_cp), {n("   по ставке 35%"_cp)}},
      {false, "13", S("Н"_cp), {n("   по ставке 13%"_cp)}},
      {false, "13d", S("Н"_cp), {n("   по ставке 13%"_cp)}},
      {false, "15", S("Ы"_cp), {n("   по ставке 15%"_cp)}},
      {false, "30", S("Б"_cp), {n("   по ставке 30%"_cp)}},
      {true, "0", "", {S("   по ставке 0% пропускаем"_cp)}},
      {false, "0", "", {S("   по ставке 0% пропускаем"_cp)}},
      {true, "7", S("П"_cp), {S("   неизвестная ставка: 7%; загрузим по ставке 13%"_cp), n("   по ставке 13%"_cp)}},
      {false, "9", S("Б"_cp), {S("   неизвестная ставка: 9%; загрузим по ставке 30%"_cp), n("   по ставке 30%"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate + (c.resident ? " resident" : " non-resident"));
    const TP050RateLetter r = P050RateLetterOf(c.resident, c.rate, 5);
    EXPECT_EQ(r.Letter, c.letter);
    EXPECT_EQ(r.Lines, c.lines);
  }
}

// Status rows: code, valid from, valid to.
using StatusRows = std::vector<std::array<std::string, 3>>;

// Flattens the rows into one field list, three fields a row in the order code, from, to. The codes
// repeat from row to row, so just their order tells which values belong together. An empty date is
// stored as one blank, which the code under test has to take as open.
Fields StatusFields(const StatusRows& rows) {
  Fields f;
  for (const auto& r : rows)
    for (int i = 0; i < 3; ++i)
      f.emplace_back(i == 0   ? S("ФСк"_cp)
                     : i == 1 ? S("ФС1"_cp)
                              : S("ФС2"_cp),
                     r[std::size_t(i)].empty() ? " " : r[std::size_t(i)]);
  return f;
}

// The first row that has begun by the period's end and reaches it, or has no end date, decides,
// even if an open row follows it. Without such a row the latest end within the year wins, and on
// equal ends the later start. For monthMax 6 the end is 20190630, so a row ending that day counts
// as open and one starting on 20190701 is left out. If nothing fits, the status is empty.
TEST(Imp16Status, TheStatusAtTheEndOfThePeriod) {
  struct Case {
    const char* name;
    int monthMax;
    StatusRows rows;
    std::string status;
  } cases[] = {
      {"no rows", 12, {}, ""},
      {"open to the end", 12, {{"1", "20100101", ""}}, "1"},
      {"non-resident from March, ends in March",
       12,
       {{"1", "20100101", "20190228"}, {"2", "20190301", "20190331"}},
       "2"},
      {"an open row wins whatever the others say",
       12,
       {{"2", "20190301", "20191231"}, {"1", "20100101", ""}, {"3", "20190101", "20190630"}},
       "2"},
      {"a row open to the end after a closed one", 12, {{"2", "20180101", "20190331"}, {"1", "20190401", ""}}, "1"},
      {"a row ending in another year", 12, {{"2", "20170101", "20181231"}}, ""},
      {"a row from after the end", 6, {{"1", "20100101", "20190531"}, {"2", "20190701", ""}}, "1"},
      {"June: a row to the end of June is open", 6, {{"2", "20190101", "20190630"}}, "2"},
      {"the same end: the later start", 12, {{"1", "20190101", "20190331"}, {"2", "20190201", "20190331"}}, "2"},
      {"the later end", 12, {{"1", "20190101", "20190531"}, {"2", "20190201", "20190331"}}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQzBase person;
    qztest::FieldsSet(person, StatusFields(c.rows));
    EXPECT_EQ(P050StatusOfPeriod(person, 2019, c.monthMax), c.status);
  }
}

// ---- The import against the fake ----

// A data set of one rate: January and February of 30000.00 with deduction
// 126, the year's deduction 126 and the totals.
std::string DataSet(const std::string& income) {
  // Records start with a carriage return and their fields are parted by tabs; the first field
  // tells the kind of record. Just February carries a deduction of its own. The totals are fixed
  // text that fits an income of 30000.00: (60000 - 2800) * 13% = 7436. They do not follow other
  // incomes, so a test must not expect them to.
  return "\r\t1\t1\t2000\t" + income + "\t\t\r\t1\t2\t2000\t" + income + "\t126\t1400.00\r\t2\t126\t2800.00" +
         "\r\t3\t7436\t0\t7436\t0\t0";
}

// First name and patronymic are the same for all, so protocol lines differ by tab number and
// surname. An empty status list adds no status fields, which is how K5 comes to raise the status
// question.
Fields Person(const char* key, const char* tab, const std::string& surname, const StatusRows& status) {
  Fields f = {{S("К"_cp), key},
              {S("ФН"_cp), tab},
              {S("ФФ"_cp), surname},
              {S("ФИ"_cp), S("ИВАН"_cp)},
              {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}};
  const Fields s = StatusFields(status);
  f.insert(f.end(), s.begin(), s.end());
  return f;
}

const StatusRows kResident = {{"1", "20100101", ""}};
const StatusRows kNonResident = {{"2", "20100101", ""}};

// A copy of what the import hands to Add. It is needed because the job is emptied again by the end
// of Generate, when the expectations are checked.
struct Added {
  std::string number, tab, status, sign;
  std::vector<std::string> rates;
  std::vector<std::string> months;  // of the first section
  bool operator==(const Added&) const = default;
};

// googletest finds this by its name and prints failures with it. It leaves out sign and months, so
// two values that print alike may still differ in these.
void PrintTo(const Added& a, std::ostream* os) {
  *os << a.number << "/" << a.tab << "/" << a.status << "/" << testing::PrintToString(a.rates);
}

// Runs the real model with its callbacks caught in protocol_ and added_. A test sets the fake's
// answers and model_.Persons, calls Generate, and then compares both lists and, where the calls
// matter, the journal.
class Imp16Import : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() + "/";
    var_.PathWinOrvel = root_ + "WinOrvel/";
    var_.PathOrvel = root_ + "Orvel/";
    var_.PathApplication = root_ + "Ulmar/";
    var_.PathSystem = root_ + "System/";
    var_.Print = "viewer";
    // The fake takes the module's name in the folder the model loads it from; Answers writes its
    // file into the same folder.
    PlaceFake("FakeTotals", var_.PathWinOrvel, "Soval16a");
    // The file opens with a header record, and the persons follow it.
    std::vector<Fields> records{{{"HEAD", "1"}}};
    records.push_back(Person("K1", "11", S("ПЕРВЫЙ"_cp), kResident));
    records.push_back(Person("K2", "12", S("ВТОРОЙ"_cp), kNonResident));
    records.push_back(Person("K3", "13", S("ТРЕТИЙ"_cp), kResident));
    records.push_back(Person("K4", "14", S("ЧЕТВЕРТЫЙ"_cp), kResident));
    records.push_back(Person("K5", "15", S("ПЯТЫЙ"_cp), {}));
    qztest::MakeRecordFile(root_ + "Main.QzB", records);

    model_.PersonnelFile = root_ + "Main.QzB";
    model_.Year = 2019;
    // Equal to WindowNumber below, so by default there is no question about the first number. A
    // test that wants the question makes the two differ.
    model_.StartNumber = 1;
    model_.WindowNumber = "1";
    model_.Sign = 1;
    model_.Oktmo = "45378000";
    model_.Kpp = "770701001";
    model_.LogFolder = root_ + "Log/";
    model_.Protocol = [this](const std::string& line) { protocol_.push_back(line); };
    model_.Add = [this](TQzBFieldList& person) {
      Added a{person.FieldGet(p050::kNumber, ""),
              person.FieldGet(p050::kTabNumber, ""),
              person.FieldGet(p050::kStatus, ""),
              person.FieldGet(p050::kSign, ""),
              {},
              {}};
      // During the call the job must point at the very person passed, not at a copy.
      EXPECT_EQ(job_.Source, &person);
      for (const TP050JobArrayItem& s : job_.Sections) {
        // A section without a rate is unused and is passed over, so a person with no loaded rate
        // ends with empty lists.
        if (s.Rate.empty()) continue;
        a.rates.push_back(s.Rate);
        if (a.months.empty()) a.months = s.Months;
      }
      added_.push_back(a);
    };
  }
  // The fake's answers: the plain ones, then one data set per person and rate.
  void Answers(const std::vector<std::string>& lines) {
    // Truncating lets a later call replace all earlier answers. Binary mode writes the bytes
    // unchanged: a data set is full of "\r", and just "\n" ends an answer.
    std::ofstream out(var_.PathWinOrvel + "Soval16a.answers", std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
  }
  // The key names the person but not the leading 0 that the journal shows in the call. An answer
  // without arguments, such as "NDFL215Tax=\t13", serves whichever person is asked about.
  static std::string Rates(const char* key, const std::string& rates) {
    return S("NDFL215Tax(\"") + key + "\")=" + rates;
  }
  static std::string Set(const char* key, const char* rate, const std::string& set) {
    return S("NDFL215Get(\"") + key + "\",\"" + rate + "\")=" + set;
  }
  std::vector<std::string> Lines() const { return journal_.Lines("Soval16a"); }

  qztest::TempDir dir_;
  std::string root_;
  // Takes its path from dir_ and so must be declared after it; likewise model_ must come after
  // var_ and job_.
  FakeJournal journal_{dir_.path() + "/journal.txt"};
  THeadVar var_;
  TP050Job job_{1, 2019};
  TImp16Model model_{var_, job_};
  std::vector<std::string> protocol_;
  std::vector<Added> added_;
  // The closing lines use 44 signs, while the messages about a module that cannot be used have a
  // rule of 36.
  const std::string frame_ = std::string(44, '=');
};

TEST_F(Imp16Import, RatesBecomeSectionsNumberedFromTheWindowsNumber) {
  // K1 has two rates, K2 a dividend rate as a non-resident, K3 an unknown rate and K4 rate 0, for
  // which the data set must stay unused.
  Answers({"NDFL215Define=1", Rates("K1", "\t13\t13d"), Set("K1", "13", DataSet("30000.00")),
           Set("K1", "13d", DataSet("5000.00")), Rates("K2", "\t13d"), Set("K2", "13d", DataSet("1000.00")),
           Rates("K3", "\t7"), Set("K3", "7", DataSet("700.00")), Rates("K4", "\t0"), Set("K4", "0", DataSet("1.00"))});
  model_.Persons = {"K1", "K2", "K3", "K4"};
  model_.WindowNumber = "5";
  // OK stands for the first button, the number from the window; Cancel would take the one from the
  // settings.
  qztest::AskAnswers answers({kQzAskOK});  // start with 5
  model_.Generate();

  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, S("Внимание"_cp));
  EXPECT_EQ(
      answers.asked[0].text,
      S("\rНачальный номер справок в \"Параметрах\" = 1,\rа поле \"Нач.номер\" в основном окне = 5,\r\rС какого номера начать нумерацию справок?\r"_cp));
  EXPECT_EQ(answers.asked[0].first, S("Начать с 5"_cp));
  EXPECT_EQ(answers.asked[0].second, S("Начать с 1"_cp));
  EXPECT_THAT(protocol_, ElementsAreArray(
                             {S("(11) ПЕРВЫЙ ИВАН ИВАНОВИЧ - Резидент"_cp), S("   по ставке 13% (N=5)"_cp),
                              S("   по ставке 13% ДИВИДЕНДЫ (N=5)"_cp), S("(12) ВТОРОЙ ИВАН ИВАНОВИЧ - Нерезидент"_cp),
                              S("   по ставке 13% (N=6)"_cp), S("(13) ТРЕТИЙ ИВАН ИВАНОВИЧ - Резидент"_cp),
                              S("   неизвестная ставка: 7%; загрузим по ставке 13%"_cp), S("   по ставке 13% (N=7)"_cp),
                              S("(14) ЧЕТВЕРТЫЙ ИВАН ИВАНОВИЧ - Резидент"_cp), S("   по ставке 0% пропускаем"_cp),
                              frame_, S("Импорт выполнен"_cp), frame_}));
  const std::vector<std::string> twoMonths = {"1", "2"};
  // One number goes to a person, not to a rate: K1 has two sections under number 5, and K2 follows
  // with 6. K4 takes number 8 and is added although its single rate was skipped and left no
  // section.
  EXPECT_THAT(added_,
              ElementsAre(Added{"5", "11", "1", "1", {S("П"_cp), S("Д"_cp)}, twoMonths},
                          Added{"6", "12", "2", "1", {S("Н"_cp)}, twoMonths},
                          Added{"7", "13", "1", "1", {S("П"_cp)}, twoMonths}, Added{"8", "14", "1", "1", {}, {}}));
  // The job is shared from person to person, so nothing of the last one may stay in it, least of
  // all the pointer to its record.
  EXPECT_TRUE(job_.Sections.empty());
  EXPECT_EQ(job_.Source, nullptr);

  // the calls in their order: the persons' calculation, the pair, the choice, then per person
  const std::vector<std::string> lines = Lines();
  // Calls that prepare the module come earlier in the journal; the search skips them so that the
  // test does not depend on them.
  const auto from = std::find(lines.begin(), lines.end(), "NDFL215SetMonthMax(0,12)");
  ASSERT_NE(from, lines.end()) << testing::PrintToString(lines);
  // Ten entries cover the first five, the later indexes up to 7 and the last four.
  ASSERT_GE(lines.end() - from, 10);
  // Calculation and choice are made once for all the persons, whose keys go in one string with a
  // tab before the first and after the last. OKTMO and KPP are set between the two.
  EXPECT_THAT(std::vector<std::string>(from, from + 5),
              ElementsAre("NDFL215SetMonthMax(0,12)", "NDFL215Calculate(0,\"\tK1\tK2\tK3\tK4\t\")=1",
                          "NDFL215SetOKTMO(0,\"45378000\")", "NDFL215SetKPP(0,\"770701001\")", "NDFL215Select(0)=1"));
  EXPECT_THAT(from[5], ::testing::StartsWith("NDFL215Tax(0,\"K1\","));
  EXPECT_THAT(from[7], ::testing::StartsWith("NDFL215Define(0,\"K1\",\"13\")=1"));
  // The release has an order too: first the calculation, then the module itself, and CloneFree
  // last.
  EXPECT_THAT(std::vector<std::string>(lines.end() - 4, lines.end()),
              ElementsAre("NDFL215Free(0)", "Retreat(0)=1 count=0", "LogDisable()", "CloneFree(0)"));
}

TEST_F(Imp16Import, TheSettingsNumberChosenAndTheSecondImportPassesOver) {
  Answers({"NDFL215Define=1", "NDFL215Tax=\t13", Set("K1", "13", DataSet("30000.00")),
           Set("K2", "13", DataSet("30000.00"))});
  model_.Persons = {"K1", "K2"};
  model_.WindowNumber = "5";
  // An answer that is not empty is the number of a certificate already there. The person is then
  // passed over with one line and uses up no number, so K2 gets 1.
  model_.Existing = [](const std::string& tab, const std::string& surname) {
    return tab == "11" && surname == S("ПЕРВЫЙ"_cp) ? std::string("3") : std::string();
  };
  // Cancel here picks the second button, the number from the settings; it does not stop the
  // import.
  qztest::AskAnswers answers({kQzAskCancel});  // start with 1
  model_.Generate();
  EXPECT_EQ(answers.asked.size(), 1u);
  EXPECT_THAT(protocol_, ElementsAre(S("(11) ПЕРВЫЙ ИВАН ИВАНОВИЧ - справка уже есть (N=3)"_cp),
                                     S("(12) ВТОРОЙ ИВАН ИВАНОВИЧ - Нерезидент"_cp), S("   по ставке 13% (N=1)"_cp),
                                     frame_, S("Импорт выполнен"_cp), frame_));
  ASSERT_EQ(added_.size(), 1u);
  EXPECT_EQ(added_[0].number, "1");
}

TEST_F(Imp16Import, PersonsWithoutIncomesWithAndWithoutTheOption) {
  // K1's query answers no rates; K2's query fails
  Answers({"NDFL215Tax(\"K1\")=", "NDFL215Tax(\"K3\")=\t13"});
  model_.Persons = {"K1", "K2", "K3"};
  for (bool option : {false, true}) {
    SCOPED_TRACE(option);
    // Both runs use the same model, so the lists must be emptied between them. The numbering
    // starts again from 1 by itself.
    protocol_.clear();
    added_.clear();
    model_.LoadWithoutIncome = option;
    model_.Generate();
    if (!option) {
      // Without the option K1, with an empty answer, gets its name and a remark, while K2, whose
      // query fails, leaves no line at all. Neither is added or numbered. K3 has a rate that fails
      // to load and is still added, as number 1 and without sections.
      EXPECT_THAT(protocol_, ElementsAre(S("(11) ПЕРВЫЙ ИВАН ИВАНОВИЧ - Резидент"_cp), S("   нет доходов и вычетов"_cp),
                                         S("(13) ТРЕТИЙ ИВАН ИВАНОВИЧ - Резидент"_cp), S("   Ставка 13% - НЕУДАЧНО"_cp),
                                         frame_, S("Импорт выполнен"_cp), frame_));
      EXPECT_THAT(added_, ElementsAre(Added{"1", "13", "1", "1", {}, {}}));
    } else {
      // With the option both cases are treated alike: the rate is 13 for the resident K1 and 30
      // for the non-resident K2. Each is added even though loading fails, so the numbers run from
      // 1 to 3.
      EXPECT_THAT(protocol_,
                  ElementsAre(S("(11) ПЕРВЫЙ ИВАН ИВАНОВИЧ - Резидент"_cp),
                              S("   нет доходов и вычетов: загрузим по ставке 13%"_cp),
                              S("   Ставка 13% - НЕУДАЧНО"_cp), S("(12) ВТОРОЙ ИВАН ИВАНОВИЧ - Нерезидент"_cp),
                              S("   нет доходов и вычетов: загрузим по ставке 30%"_cp),
                              S("   Ставка 30% - НЕУДАЧНО"_cp), S("(13) ТРЕТИЙ ИВАН ИВАНОВИЧ - Резидент"_cp),
                              S("   Ставка 13% - НЕУДАЧНО"_cp), frame_, S("Импорт выполнен"_cp), frame_));
      EXPECT_THAT(added_, ElementsAre(Added{"1", "11", "1", "1", {}, {}}, Added{"2", "12", "2", "1", {}, {}},
                                      Added{"3", "13", "1", "1", {}, {}}));
    }
  }
}

TEST_F(Imp16Import, TheStatusQuestion) {
  Answers({"NDFL215Define=1", "NDFL215Tax=\t13", Set("K5", "13", DataSet("100.00"))});
  model_.Persons = {"K5"};
  const std::string name = S("(15) ПЯТЫЙ ИВАН ИВАНОВИЧ"_cp);
  for (int answer : {kQzAskOK, kQzAskCancel}) {
    SCOPED_TRACE(answer);
    protocol_.clear();
    added_.clear();
    // A new set for each pass, so that the question is counted once per run.
    qztest::AskAnswers answers({answer});
    model_.Generate();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text,
              "\r" + name + S("\rНе указан СТАТУС!\r\rЗагрузить как \"Резидент\" или Пропустить?\r"_cp));
    EXPECT_EQ(answers.asked[0].first, S("Резидент"_cp));
    EXPECT_EQ(answers.asked[0].second, S("Пропустить"_cp));
    if (answer == kQzAskOK) {
      EXPECT_THAT(protocol_, ElementsAre(name + S(" - НЕТ СТАТУСА!"_cp), name + S(" - Резидент"_cp),
                                         S("   по ставке 13% (N=1)"_cp), frame_, S("Импорт выполнен"_cp), frame_));
      // The record has no status of its own; the answer "Резидент" is put into the person as "1"
      // before Add sees it.
      EXPECT_THAT(added_, ElementsAre(Added{"1", "15", "1", "1", {S("П"_cp)}, {"1", "2"}}));
    } else {
      EXPECT_THAT(protocol_, ElementsAre(name + S(" - НЕТ СТАТУСА!"_cp), frame_, S("Импорт выполнен"_cp), frame_));
      EXPECT_THAT(added_, IsEmpty());
    }
  }
}

TEST_F(Imp16Import, ACancelFinishesThePersonAtHand) {
  Answers({"NDFL215Define=1", "NDFL215Tax=\t13", Set("K1", "13", DataSet("1.00")), Set("K2", "13", DataSet("1.00"))});
  model_.Persons = {"K1", "K2", "K3"};
  std::vector<std::string> steps;
  // Step reports the person's position and the total, and the model must not call itself idle
  // while it runs.
  model_.Step = [&](int k, int n) {
    steps.push_back(std::to_string(k) + "/" + std::to_string(n));
    EXPECT_FALSE(model_.Idle);
  };
  // Cancels once two steps have been reported, and the || keeps the request standing after the
  // count has moved on.
  model_.Advance = [&] { model_.CancelRequested = model_.CancelRequested || steps.size() == 2; };
  model_.Generate();
  // The third step is still reported, but K3 is not loaded: two persons are added for three steps.
  EXPECT_THAT(steps, ElementsAre("1/3", "2/3", "3/3"));
  EXPECT_EQ(added_.size(), 2u);
  EXPECT_THAT(std::vector<std::string>(protocol_.end() - 3, protocol_.end()),
              ElementsAre(frame_, S("Импорт ОТМЕНЕН!"_cp), frame_));
  EXPECT_TRUE(model_.Idle);
}

TEST_F(Imp16Import, RefusalsOfTheModule) {
  model_.Persons = {"K1"};
  const std::string file = std::string("Soval16a") + kQzDllExt;
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::vector<std::string> protocol;
    // Whether NDFL215Free must be called. It is due just in the case where the calculation
    // succeeded and the choice was cancelled; after a failed calculation or a refused Alarm it
    // must not come.
    bool freed;
  } cases[] = {
      {"a failing calculation",
       {"NDFL215Calculate=0"},
       {frame_, S("ОШИБКА!"_cp), S("Расчет справок о доходах 2-НДФЛ НЕ выполнен"_cp), frame_},
       false},
      {"a cancelled choice", {"NDFL215Select=0"}, {}, true},
      {"a refused Alarm",
       {"Alarm=0"},
       {std::string(36, '='), S("Невозможно, модуль \""_cp) + file + S("\" не готов"_cp), std::string(36, '=')},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    protocol_.clear();
    // The journal collects over runs, so without this the count of NDFL215Free would include the
    // cases before.
    journal_.Clear();
    Answers(c.answers);
    model_.Generate();
    EXPECT_EQ(protocol_, c.protocol);
    EXPECT_THAT(added_, IsEmpty());
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "NDFL215Free(0)"), c.freed ? 1 : 0);
    // However the import ends, the module's clone is released, and as the last call.
    EXPECT_EQ(lines.back(), "CloneFree(0)");
  }
}

TEST_F(Imp16Import, AMissingModule) {
  // SetUp has put the fake in place, so it is taken away again before the run.
  std::filesystem::remove(var_.PathWinOrvel + "Soval16a" + kQzDllExt);
  model_.Persons = {"K1"};
  qztest::AskAnswers answers;
  model_.Generate();
  // Two reports are expected: one message box and the framed protocol lines below.
  ASSERT_EQ(answers.asked.size(), 1u);  // the library's missing-module message
  EXPECT_THAT(answers.asked[0].text, ::testing::HasSubstr("Soval16a"));
  const std::string rule(36, '=');
  EXPECT_THAT(protocol_, ElementsAre(rule, S("Невозможно, нет модуля \""_cp) + "Soval16a" + kQzDllExt + "\"", rule));
}

}  // namespace

namespace {

// The protocol window: its close button cancels a running import (pressed
// here while the window processes its messages before the first person) and
// closes an idle window.
class Imp16Window : public Imp16Import {
 protected:
  // Built after the base's members and before the test body, so it is there before the form is
  // made and outlives it.
  plat::ui::HeadlessScope ui_;
};

TEST_F(Imp16Window, TheCloseButtonCancelsARunningImportAndClosesAnIdleWindow) {
  ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  Answers({"NDFL215Define=1", "NDFL215Tax=\t13", Set("K1", "13", DataSet("1.00"))});
  model_.Persons = {"K1", "K2"};
  TFormImp16 form(model_);
  EXPECT_EQ(form.Caption(), S("Протокол импорта..."_cp));
  EXPECT_FALSE(form.BitBtnSave->Visible());
  EXPECT_FALSE(form.BitBtnSaveA->Visible());
  std::string running;
  ui_->OnPump = [&] {
    // Presses the button once, while the import runs. Without this check a later pump would press
    // it again on an idle model, which closes the window and would spoil the mrNone expected
    // below.
    if (model_.Idle || model_.CancelRequested) return;
    // Must be read before the click and during the run, because the caption changes back when the
    // import ends.
    running = form.BitBtnCancel->Caption();
    form.BitBtnCancelClick(nullptr);
  };
  form.ProgressReset();
  EXPECT_EQ(form.GaugeProgress->MaxValue(), 2);
  form.Generate();
  // The hook refers to the form and to locals of this test, so it is taken off once the import is
  // over.
  ui_->OnPump = nullptr;
  EXPECT_EQ(running, S("Отменить"_cp));
  EXPECT_EQ(form.BitBtnCancel->Caption(), S("&Закрыть"_cp));
  EXPECT_EQ(form.BitBtnCancel->Hint(), S("Закрыть протокол"_cp));
  EXPECT_TRUE(added_.empty());  // stopped before the first person
  // The frame, the cancel message and the frame again: no person has left a line.
  ASSERT_EQ(form.Lines.Count(), 3);
  EXPECT_EQ(form.Lines[1], S("Импорт ОТМЕНЕН!"_cp));
  // The first press just asked the import to stop; the window stays open so that the protocol can
  // be read. The same button pressed again, now idle, closes it with mrCancel.
  EXPECT_EQ(form.ModalResult(), plat::ui::mrNone);
  form.BitBtnCancelClick(nullptr);
  EXPECT_EQ(form.ModalResult(), plat::ui::mrCancel);
}

}  // namespace
