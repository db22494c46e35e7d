// The 2018 build's month as the module test host runs it: the real build
// with its six real sister modules, a payroll tree of March 2018 written by
// the owners' record classes (budgets, code book, payroll cards, totals,
// departments), the real personnel module over a personnel file with
// periods, citizenship and disabilities; "Импорт" and the option commands
// chosen from the menu, every message answered by the script.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/tests/import_kills.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/Tiral/tests/sister_tree.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;
using qztest::Fields;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// A message printed and answered by its button (UTF-8).
std::string Message(const std::string& button) {
  return "window FormQzMsg\n  print Label1\n  click \"" + button + "\"\nend\n";
}
const std::string kClosed = Message("OK");  // the run's closing message

struct Line {
  std::string card, tab, nach, sum, code, department;
};

Fields Person(const char* key, const char* tab, std::string_view surname, const char* citizenship) {
  Fields f = {{S("К"_cp), key}, {S("П"_cp), " "}, {S("ФН"_cp), tab}, {S("ФФ"_cp), S(surname)}};
  if (*citizenship) f.push_back({S("ФГ"_cp), citizenship});
  return f;
}

// The persons of March 2018, each employed from 2010:
//   100 tab 15, citizen, code 01 all year;
//   101 tab 7, citizen of 804;
//   102 tab 9, citizen, disabled from March 2017 without an end;
//   103 tab 3, citizen, code 01 to the 10th of March and 02 to the 20th;
//   104 tab 4, citizen, codes 01 and 02 both open;
//   105 tab 5, no citizenship, no code period.
std::vector<Fields> Persons2018() {
  const Fields service = qztest::Service("20100101", "");
  return {
      qztest::Join({Person("100", "15", "А"_cp, "643"), service, qztest::Tiralv("20180101", "", "01", "1", "1", "1")}),
      qztest::Join({Person("101", "7", "Б"_cp, "804"), service}),
      qztest::Join(
          {Person("102", "9", "В"_cp, "643"), service, qztest::Disability("Б-1"_cp, "20170301", "2", "20170301", "")}),
      qztest::Join({Person("103", "3", "Г"_cp, "643"), service,
                    qztest::Tiralv("20180101", "20180310", "01", "1", "1", "1"),
                    qztest::Tiralv("20180311", "20180320", "02", "1", "1", "1")}),
      qztest::Join({Person("104", "4", "Д"_cp, "643"), service, qztest::Tiralv("20180101", "", "01", "1", "1", "1"),
                    qztest::Tiralv("20180301", "", "02", "1", "1", "1")}),
      qztest::Join({Person("105", "5", "Е"_cp, ""), service})};
}

class MonthImport18 : public ::testing::Test {
 protected:
  void SetUp() override {
    qztest::SisterTree(tree);
    fs::create_directories(tree / "S/System");
    qztest::Rates2018(tree / "S/System/");
    {
      qztest::DraminBuild build;
      qztest::MakePersonnel(plat::Utf8ToCp1251(tree / "B/Bestor/Data/2018/Main.QzB"), Persons2018());
    }
    data_ = tree / "B/WinOrvel/Data/2018/";
    fs::create_directories(data_);
    {
      qztest::KarsenBuild build;
      std::vector<Fields> cards;
      // 106 is no person of the personnel file
      for (const char* k : {"100", "101", "102", "103", "104", "105", "106"})
        cards.push_back({{S("К"_cp), std::string("1") + k},
                         {S("ФК"_cp), std::string("\\ \\") + k},
                         {S("ФИО"_cp), S("ФИО "_cp) + k}});
      cards.push_back({{S("К"_cp), "199"}, {S("ФИО"_cp), S("НИКТО"_cp)}});
      qztest::MakeCards(plat::Utf8ToCp1251(data_ + "Karsen03.QzB"), karsen::TCardFields::Newer, cards);
    }
    using qztest::Code;
    using qztest::P;
    qztest::WriteCodeBook(plat::Utf8ToCp1251(data_ + "Tessar.QzB"), true,
                          {Code("1", "101", S("Оклад"_cp)), Code("2", "102", S("Премия"_cp), {P("НУПФ"_cp, "9.1.11")}),
                           Code("3", "103", S("Пособие"_cp), {P("НУПФ"_cp, "0.0")}),
                           Code("4", "104", S("Помощь"_cp), {P("НУТР"_cp, "20.2.1.12")}),
                           Code("5", "682", S("НДФЛ"_cp))});
    // budget 3 lists the bonus, budget 4 the salary and then budget 3 the salary again
    Budgets({qztest::Budget("4", S("Четвертый"_cp), {{"101", S("Оклад"_cp)}}),
             qztest::Budget("3", S("Третий"_cp), {{"102", S("Премия"_cp)}, {"101", S("Оклад"_cp)}})});
    qztest::WriteDepartments(plat::Utf8ToCp1251(data_ + "Parvis03.QzB"),
                             {{"5", S("Пятый"_cp), S("цех"_cp), "", ""}, {"6", S("Шестой"_cp), "", "", ""}});
    Lines({});
    // the year's record made by a first start, then the codes and March
    const auto r = Run("window FormMain\n  key . Esc\nend\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    Year({{"КОД"_cp, "01"},
          {"КОДИНВ"_cp, "03"},
          {"КОДнер"_cp, "05"},
          {"МЕС"_cp, "3"},
          {"ФСС"_cp, "0.2"},
          {"ФССнер"_cp, "0.5"},
          {"ФССИНВ"_cp, "60"},
          {"ЪК"_cp, "0"}});
    LogCleared();
  }
  void Year(const std::vector<std::pair<std::string_view, std::string_view>>& fields) {
    for (const auto& [field, value] : fields)
      ASSERT_TRUE(qztest::PutSetting(Data("2018/Init.QzB"), "Основные"_cp, field, value));
  }
  void Budgets(const std::vector<Fields>& budgets) {
    qztest::WriteBudgets(plat::Utf8ToCp1251(data_ + "Yolan03.QzB"), budgets);
  }
  void Lines(const std::vector<Line>& lines) {
    const std::string file = plat::Utf8ToCp1251(data_ + "Soval03.QzB");
    fs::remove(file);
    soval::TMainUse use;
    std::vector<Fields> records;
    int key = 0;
    for (const Line& l : lines) {
      Fields f = {{S("К"_cp), std::to_string(++key)},
                  {S(soval::kKod), l.card},
                  {S(soval::kTnm), l.tab},
                  {S(soval::kNach), l.nach},
                  {S(soval::kSum), l.sum}};
      if (!l.code.empty()) f.push_back({S(soval::kKNbf), l.code});
      if (!l.department.empty()) f.push_back({S(soval::kOtd), l.department});
      records.push_back(f);
    }
    qztest::MakeByUse(use, file, records);
  }
  qztest::ScriptedRun Run(const std::string& script) {
    return qztest::TiralWindowRun(tree, scripts, QZ_MODULE_DLL, "2018", script);
  }
  // "Импорт" from the menu, then the messages answered in order.
  qztest::ScriptedRun Import(const std::string& answers = kClosed) {
    return Run("window FormMain\n  menu \"" + U("Функции/Импорт"_cp) + "\"\n  key . Esc\nend\n" + answers);
  }
  std::string Log() { return qztest::TiralLog(tree); }
  void LogCleared() {
    fs::remove_all(tree / "Log");
    fs::create_directories(tree / "Log");
  }
  std::string Data(const std::string& rel) { return plat::Utf8ToCp1251(tree / ("B/Tiral10/Data/" + rel)); }
  // Each card of a base (UTF-8), "none" when it is not there.
  std::string Stored(const std::string& stem = "SocProf") {
    return U(qztest::BaseCards(Data("2018/" + stem + ".QzB"), 3));
  }
  // One card of person 100 in the full base with 9.00 in March.
  void MarchCard() {
    tiral::TMainUse use;
    qztest::MakeByUse(use, Data("2018/SocProf.QzB"),
                      {{{S(tiral::kCardKey), "1"},
                        {S(tiral::kCardPerson), "100"},
                        {S(tiral::kCardTariff), "01"},
                        {S(tiral::AmountCode(3)), "9.00"}}});
  }
  // "Импорт" while another holder keeps `file` (1251) for itself.
  qztest::ScriptedRun ImportHolding(const std::string& file, const std::string& answers) {
    TQzBase held;
    held.Assign(file);
    EXPECT_TRUE(held.BaseOpen() && held.BaseHoldCheck());
    auto r = Import(answers);
    held.BaseHoldFree();
    held.BaseClose();
    return r;
  }
  // The base's first card.
  std::string First(const std::string& stem = "SocProf") {
    const std::string all = Stored(stem);
    return all.substr(0, all.find("; "));
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }

  std::string data_;
  qztest::TempDir tree, scripts;
};

const std::string kCompleted = U("Процесс загрузки данных завершен."_cp);
const std::string kInterrupted = U("Загрузка данных была прервана!"_cp);

TEST_F(MonthImport18, ALineOfADepartmentAndABudgetReachesItsFourBases) {
  Lines({{"1100", "15", "102", "3000.00", "", "5"},
         {"1100", "15", "104", "100.00", "", "6"},
         {"1101", "7", "682", "130.00", "", "5"}});
  const auto r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(kCompleted), std::string::npos) << r.out;
  const std::string bonus = "100/01 3000.00 " + U("ПФРФ"_cp) + "9.1.11=3000.00";
  EXPECT_EQ(First(), "100/01 3100.00 " + U("ПФРФ"_cp) + "9.1.11=3000.00/4000 " + U("ТР"_cp) + "20.2.1.12=100.00/4000");
  EXPECT_EQ(Stored("SocProf3"), bonus);
  EXPECT_EQ(Stored("5SocProf"), bonus);
  EXPECT_EQ(Stored("5SocProf3"), bonus);
  // a department without a budget: the full and the department's base
  EXPECT_EQ(Stored("6SocProf"), "100/01 100.00 " + U("ТР"_cp) + "20.2.1.12=100.00");
  EXPECT_EQ(Stored("6SocProf3"), "");
  EXPECT_EQ(Stored("SocProf4"), "");
  // the bases prepared in their order: budgets, the full base, each department and its budgets
  const std::string log = Log();
  std::size_t at = 0;
  for (const char* stem : {"SocProf4", "SocProf3", "SocProf", "5SocProf", "5SocProf4", "5SocProf3", "6SocProf",
                           "6SocProf4", "6SocProf3"}) {
    const std::size_t found = log.find(
        U(" Создание БД="_cp) + qztest::TiralLogged(tree / "B/Tiral10/Data/2018/") + stem + ".QzB", at);
    ASSERT_NE(found, std::string::npos) << stem << "\n" << log;
    at = found + 1;
  }
  // the same month again, nothing doubled, the cards of the first run kept
  Lines({{"1100", "15", "101", "10.00", "", "5"}});
  ASSERT_EQ(Import().exitCode, 0);
  EXPECT_EQ(First(), "100/01 10.00 " + U("ПФРФ"_cp) + "9.1.11=/4000 " + U("ТР"_cp) + "20.2.1.12=/4000");
  EXPECT_EQ(Stored("5SocProf"), "100/01 10.00 " + U("ПФРФ"_cp) + "9.1.11=");
  // a code listed in two budgets goes to the last
  EXPECT_EQ(Stored("SocProf3"), "100/01 10.00 " + U("ПФРФ"_cp) + "9.1.11=");
  EXPECT_EQ(Stored("SocProf4"), "");
  EXPECT_EQ(Stored("6SocProf"), "100/01 - " + U("ТР"_cp) + "20.2.1.12=");
}

// The contribution code of a line, case by case.
TEST_F(MonthImport18, TheCodeOfALine) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    const char* priority;
    const char* foreign;  // КОДнер
    std::string answers;
    std::string cards;          // of the full base
    std::string shown;          // a part of the output (UTF-8)
    std::string tariff = "01";  // КОД
  } cases[] = {
      {"priority: the line's own code",
       {{"1100", "15", "101", "100", "02", ""}},
       "1",
       "05",
       kClosed,
       "100/02 100.00",
       kCompleted},
      {"priority: the one code of the periods",
       {{"1100", "15", "101", "100", "", ""}},
       "1",
       "05",
       kClosed,
       "100/01 100.00",
       kCompleted},
      {"priority: the code ending later, message 2",
       {{"1103", "3", "101", "100", "", ""}},
       "1",
       "05",
       Message(U("Продолжить"_cp)) + kClosed,
       "103/02 100.00",
       U("\r\"Код взносов\" на конечную дату = \"02\"."_cp)},
      {"priority: two codes to the last day, message 3 and the status",
       {{"1104", "4", "101", "100", "", ""}},
       "1",
       "05",
       Message(U("Продолжить"_cp)) + kClosed,
       "104/01 100.00",
       U("подходящих конечной дате текущего периода!"_cp)},
      {"a foreigner", {{"1101", "7", "101", "100", "", ""}}, "0", "05", kClosed, "101/05 100.00", kCompleted},
      {"a foreigner without a foreign code falls through",
       {{"1101", "7", "101", "100", "", ""}},
       "0",
       "",
       kClosed,
       "101/01 100.00",
       kCompleted},
      {"a certificate from before January without an end",
       {{"1102", "9", "101", "100", "", ""}},
       "0",
       "05",
       kClosed,
       "102/03 100.00",
       kCompleted},
      {"a citizen", {{"1100", "15", "101", "100", "", ""}}, "0", "05", kClosed, "100/01 100.00", kCompleted},
      {"code 00: the line skipped", {{"1100", "15", "101", "100", "00", ""}}, "1", "05", kClosed, "", kCompleted},
      {"0.0 and deductions change nothing",
       {{"1100", "15", "103", "100", "", ""}, {"1100", "15", "682", "13", "", ""}},
       "0",
       "05",
       kClosed,
       "",
       kCompleted},
      {"a payroll card without its person: message 1",
       {{"199", "1", "101", "100", "", ""}},
       "0",
       "05",
       Message(U("Прервать"_cp)) + kClosed,
       "",
       U("\rНет карточки в программе \"Драмин\":\r199: (1) "_cp)},
      {"an accrual missing from the code book: message 6",
       {{"1100", "15", "109", "100", "", ""}},
       "0",
       "05",
       Message(U("Прервать"_cp)) + kClosed,
       "",
       U("\rотсутствует в справочнике!\r"_cp)},
      // the personnel module answers nothing for him: no message, and no citizenship either
      {"priority: no code period",
       {{"1105", "5", "101", "100", "", ""}},
       "1",
       "05",
       kClosed,
       "105/01 100.00",
       kCompleted},
      {"no code at all: message 5",
       {{"1100", "15", "101", "100", "", ""}},
       "0",
       "05",
       Message(U("Прервать"_cp)) + kClosed,
       "",
       U("\r\"Код взносов\" НЕ определен!\rСведения по сотруднику НЕ записываются!"_cp),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // each case from a year without its full base, nor the mark of an interrupted case
    fs::remove(Data("2018/SocProf.QzB"));
    fs::remove(Data("2018/Import._Run"));
    Year({{"ЪК"_cp, c.priority}, {"КОДнер"_cp, c.foreign}, {"КОД"_cp, c.tariff}});
    Lines(c.lines);
    const auto r = Import(c.answers);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    // the persons without income: only where the run was not interrupted
    const std::string cards = Stored();
    EXPECT_EQ(cards.substr(0, std::string(c.cards).size()), c.cards) << cards;
    EXPECT_EQ(cards.find("/00"), std::string::npos) << cards;
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
  }
}

// Without an answer about the citizenship the person is asked again at his
// next line, and taken for a citizen meanwhile.
TEST_F(MonthImport18, CitizenshipNotAnsweredIsAskedAgain) {
  Lines({{"1106", "6", "101", "100", "", ""}, {"1106", "6", "101", "50", "", ""}});
  const auto r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string log = Log();
  EXPECT_EQ(Count(log, U(" Ошибка в БД \"Драмин\"! Не получено гражданство. К=\"106\""_cp)), 2u) << log;
  EXPECT_EQ(First(), "106/01 150.00");
}

// The persons without income, both ways: the flags give the code, or under
// priority every code of the period; a card there already is not made twice.
TEST_F(MonthImport18, PersonsWithoutIncomeInTheFullBaseOnly) {
  Lines({{"1100", "15", "101", "100", "", "5"}});
  auto r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Stored(), "100/01 100.00; 101/05 -; 102/03 -; 103/01 -; 104/01 -; 105/01 -");
  EXPECT_EQ(Stored("5SocProf"), "100/01 100.00");
  std::string log = Log();
  EXPECT_NE(log.find(U(" \"100\"+\"01\" уже есть"_cp)), std::string::npos) << log;
  EXPECT_NE(log.find(U(" Запись сотрудников без доходов завершена"_cp)), std::string::npos) << log;
  fs::remove(Data("2018/SocProf.QzB"));
  Year({{"ЪК"_cp, "1"}});
  LogCleared();
  r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Stored(), "100/01 100.00; 103/01 -; 103/02 -; 104/01 -; 104/02 -");
  log = Log();
  EXPECT_NE(log.find(U(" \"100\"+\"01\" уже есть"_cp)), std::string::npos) << log;
}

TEST_F(MonthImport18, CappedExemptionsOverTheMonthsLines) {
  Lines({{"1100", "15", "102", "3000", "", ""},
         {"1100", "15", "102", "3000", "", ""},
         {"1100", "15", "102", "3000", "", ""},
         {"1100", "15", "104", "3000", "", ""},
         {"1100", "15", "104", "3000", "", ""}});
  const auto r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(First(),
            "100/01 15000.00 " + U("ПФРФ"_cp) + "9.1.11=4000.00/4000 " + U("ТР"_cp) + "20.2.1.12=4000.00/4000");
  const std::string log = Log();
  // the payments add up in full
  for (const char* part : {"   +3000=3000.00", "   3000.00+3000=6000.00", "   6000.00+3000=9000.00"})
    EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;
}

TEST_F(MonthImport18, MissingFilesGiveMessageSeven) {
  fs::remove(plat::Utf8ToCp1251(data_ + "Parvis03.QzB"));
  const auto r = Import(Message(U("Отмена"_cp)) + kClosed);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("\rОтсутствуют нужные файлы (2018 год 3 месяц)\rв базе данных программы \"Орвел\"!\r"_cp)),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(kInterrupted), std::string::npos) << r.out;
  EXPECT_NE(Log().find(U(" НЕТ нужных файлов в БД \"Орвел\"!"_cp)), std::string::npos);
  EXPECT_EQ(Stored("SocProf3"), "none");
}

// One small run's log from the command to its end.
TEST_F(MonthImport18, TheLogOfASmallRun) {
  Budgets({});
  qztest::WriteDepartments(plat::Utf8ToCp1251(data_ + "Parvis03.QzB"), {{"5", S("Пятый"_cp), "", "", ""}});
  Lines({{"1100", "15", "101", "100.00", "", "5"}});
  {
    qztest::DraminBuild build;
    const std::string personnel = plat::Utf8ToCp1251(tree / "B/Bestor/Data/2018/Main.QzB");
    fs::remove(personnel);
    qztest::MakePersonnel(personnel, {Persons2018()[0]});
  }
  const auto r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string log = Log();
  const std::string from = U("Команда \"Импорт\"..."_cp), to = U("Команда \"Импорт\" завершена"_cp);
  const std::size_t a = log.find(from), b = log.find(to);
  ASSERT_TRUE(a != std::string::npos && b != std::string::npos) << log;
  // the module's lines without their time, module and level
  std::string lines;
  std::istringstream in(log.substr(0, b + to.size()));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t module = line.find("Tiral18a: (");
    const std::size_t text = module == std::string::npos ? module : line.find(") ", module);
    if (text == std::string::npos) continue;
    lines += line.substr(text + 2) + "\n";
  }
  lines = lines.substr(lines.rfind(from));
  const std::string year = qztest::TiralLogged(tree / "B/Tiral10/Data/2018/");
  EXPECT_EQ(lines, U("Команда \"Импорт\"...\n"_cp) + U(" Создание БД="_cp) + year + "SocProf.QzB\n" +
                       U(" Создание БД="_cp) + year + "5SocProf.QzB\n" + U(" (15) К=\"100\" (101)=100.00\n"_cp) +
                       U("  Гражданин\n  Гражданин => \"01\"\n  \"01\" Полная БД\n"_cp) + "   +100.00=100.00\n" +
                       U("   Добавлено\n"_cp) + "   +100.00=100.00\n" + U("   Добавлено\n"_cp) +
                       U(" Запись сотрудников без доходов...\n"_cp) + U("  БД содержит:\r100\t01\n"_cp) +
                       U("  Получено от \"Драмина\":\r\t100\t1\n"_cp) +
                       U("  \"100\" Гражданин => \"01\"\n  \"100\"+\"01\" уже есть\n"_cp) +
                       U(" Запись сотрудников без доходов завершена\n"_cp) + U("Команда \"Импорт\" завершена\n"_cp))
      << log;
}

// ---- The faults that interrupt ----

// A budget's base held by another process while the bases are prepared:
// the run stops before any line, the full base's month untouched.
TEST_F(MonthImport18, ABaseHeldDuringPreparationStopsBeforeAnyLine) {
  MarchCard();
  Lines({{"1100", "15", "101", "100", "", ""}});
  {
    tiral::TMainUse made;
    qztest::MakeByUse(made, Data("2018/SocProf3.QzB"), {});
  }
  // the library's retry, its question about the hold and its error, then the closing
  auto r = ImportHolding(Data("2018/SocProf3.QzB"),
                         Message(U("Отмена"_cp)) + Message(U("Отменить"_cp)) + Message(U("Завершить"_cp)) + kClosed);
  EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("Ошибка восстановления доступа к Базе Данных!"_cp)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(kInterrupted), std::string::npos) << r.out;
  EXPECT_EQ(First(), "100/01 9.00");
  // a later run: the month rebuilt, not doubled
  r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(First(), "100/01 100.00");
}

// The totals file held by another process: the run is interrupted and no
// month is emptied.
TEST_F(MonthImport18, AHeldTotalsFileEmptiesNoMonth) {
  MarchCard();
  Lines({{"1100", "15", "101", "100", "", ""}});
  const auto r = ImportHolding(plat::Utf8ToCp1251(data_ + "Soval03.QzB"), Message(U("Отмена"_cp)) + kClosed);
  EXPECT_NE(r.out.find(kInterrupted), std::string::npos) << r.out;
  EXPECT_EQ(Stored(), "100/01 9.00");
  EXPECT_EQ(Stored("5SocProf"), "none");
}

TEST_F(MonthImport18, ADepartmentThatNamesNoFileWritesNothing) {
  Lines({{"1100", "15", "101", "100", "", "..\\x"}});
  const auto r = Import();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(kInterrupted), std::string::npos) << r.out;
  EXPECT_EQ(Stored(), "");
  EXPECT_FALSE(fs::exists(tree / "B/Tiral10/Data/x"));
  EXPECT_NE(Log().find(U("  Отдел(..\\x): код не годится для имени БД"_cp)), std::string::npos) << Log();
}

// The window closed while the import runs (it lets messages through after
// each line): it closes once the run is over, and every line was written
// with the personnel module's answers, which the window releases at its close.
TEST_F(MonthImport18, TheWindowClosedDuringTheImportClosesOnceTheRunIsOver) {
  Lines(
      {{"1100", "15", "101", "100", "", ""}, {"1101", "7", "101", "100", "", ""}, {"1102", "9", "101", "100", "", ""}});
  const auto r = Run("window FormMain\n  menu \"" + U("Функции/Импорт"_cp) + "\"\nend\n" +
                     "window FormMain busy\n  close\nend\n" + kClosed);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(kCompleted), std::string::npos) << r.out;
  const std::string cards = Stored();
  for (const char* card : {"100/01 100.00", "101/05 100.00", "102/03 100.00"})
    EXPECT_NE(cards.find(card), std::string::npos) << card << "\n" << cards;
}

// The program killed at times through its import, as a user's machine may
// kill it: at the next start the window says that the month's import was
// interrupted and puts every base back as it was before the run, so nothing
// half-made is shown, printed or imported upon as if whole.
TEST_F(MonthImport18, AProgramKilledThroughItsImportFindsTheMonthPutBackAtTheNextStart) {
  MarchCard();
  std::vector<Line> lines;
  for (int i = 0; i < 30; ++i) {
    static const char* const tabs[] = {"15", "7", "9", "3", "4"};
    lines.push_back({"110" + std::to_string(i % 5), tabs[i % 5], "101", std::to_string(i + 1) + ".00", "", ""});
  }
  Lines(lines);
  const std::string folder = plat::NativePath(Data("2018/")).value();
  // every base's cards: the window's own start rewrites a base's header and index
  auto cards = [&] {
    std::string all;
    for (const auto& [name, bytes] : qztest::YearBases(folder))
      if (name.ends_with(".QzB")) all += name + ": " + U(qztest::BaseCards(Data("2018/" + name), 3)) + "\n";
    return all;
  };
  // what a cut run puts back: the bases as the run found them (a kill that
  // comes after the run reached its end leaves the month imported)
  std::string before = cards();
  std::string first = "100/01 9.00";
  int marked = 0;
  // killed once the log shows the k-th base prepared or card written
  for (const std::size_t k : {1u, 3u, 6u, 9u, 11u, 15u, 24u, 40u, 55u}) {
    SCOPED_TRACE(k);
    LogCleared();
    auto progress = [&] {
      const std::string log = Log();
      return Count(log, U(" Создание БД="_cp)) + Count(log, U("   Добавлено"_cp)) + Count(log, U("   Обновлено"_cp));
    };
    const auto killed = qztest::TiralRun(
        tree, scripts,
        {.Dll = QZ_MODULE_DLL,
         .Year = "2018",
         .Commands = {"Alarm", "Execute", "Retreat"},
         .Script = "window FormMain\n  menu \"" + U("Функции/Импорт"_cp) + "\"\n  key . Esc\nend\n" + kClosed,
         .KillWhen = [&] { return progress() >= k; }});
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.err << killed.out;
    const bool mark = fs::exists(folder + "Import._Run");
    // the next start: the window and, after a run cut short, its word
    const auto next = Run("window FormMain\n  key . Esc\nend\n" + (mark ? Message("OK") : std::string()));
    ASSERT_EQ(next.exitCode, 0) << next.err << next.out;
    EXPECT_FALSE(fs::exists(folder + "Import._Run"));
    if (mark) {
      ++marked;
      EXPECT_NE(next.out.find(U("\rЗагрузка данных (2018 год 3 месяц)\rбыла прервана!\r"_cp)), std::string::npos)
          << next.out;
      EXPECT_EQ(cards(), before);
      EXPECT_EQ(First(), first);
    } else {
      before = cards();
      first = First();
    }
  }
  EXPECT_GE(marked, 6);
  // a run left alone: the month imported whole
  ASSERT_EQ(Import().exitCode, 0);
  EXPECT_EQ(First(), "100/01 81.00");
}

// ---- The option commands ----

TEST_F(MonthImport18, DeletionTakesTheDepartmentsBasesToo) {
  for (const char* stem : {"SocProf3", "5SocProf", "5SocProf3"}) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, Data(std::string("2018/") + stem + ".QzB"), {});
  }
  const std::string menu = "window FormMain\n  menu \"" + U("Настройка/Удалить базы текущего года..."_cp) + "\"\n";
  auto r = Run(menu + "  key . Esc\nend\n" + Message(U("Удалить"_cp)) + Message(U("Да"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(fs::exists(Data("2018/5SocProf3.QzB")));
  r = Run(menu + "end\n" + Message(U("Удалить"_cp)) + Message(U("Нет"_cp)) + Message(U("Удалить"_cp)) +
          Message(U("Закрыть"_cp)) + Message("OK"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  for (const char* f : {"SocProf.QzB", "SocProf3.QzB", "5SocProf.QzB", "5SocProf3.QzB"}) {
    EXPECT_FALSE(fs::exists(Data(std::string("2018/") + f))) << f;
    EXPECT_NE(r.out.find(std::string("\"") + f + "\"" + U(" удален"_cp)), std::string::npos) << r.out;
  }
  EXPECT_TRUE(fs::exists(Data("2018/Init.QzB")));
  const std::string log = Log(), year = qztest::TiralLogged(tree / "B/Tiral10/Data/2018/");
  EXPECT_NE(log.find(U("Удаление БД \""_cp) + year + "SocProf*.QzB\"..."), std::string::npos) << log;
  EXPECT_NE(log.find(U("Удаление БД \""_cp) + year + U("*SocProf*.QzB\" завершено"_cp)), std::string::npos) << log;
  EXPECT_NE(log.find(U(" \"5SocProf3.QzB\" удален"_cp)), std::string::npos) << log;
}

TEST_F(MonthImport18, ZeroingOnlyShowsItsMessage) {
  MarchCard();
  const auto r = Run("window FormMain\n  menu \"" + U("Функции/Обнуление данных"_cp) + "\"\n  key . Esc\nend\n" +
                     Message(U("Отмена"_cp)));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find(U("\rФункция отключена!\r"_cp)), std::string::npos) << r.out;
  EXPECT_EQ(Stored(), "100/01 9.00");
}

// ---- The fund tabs ----

TEST_F(MonthImport18, TheTabsOfACardInFebruary) {
  tiral::TMainUse use;
  std::vector<std::pair<std::string, std::string>> card = {{S(tiral::kCardKey), "1"},
                                                           {S(tiral::kCardPerson), "100"},
                                                           {S(tiral::kCardTariff), "03"},
                                                           {S(tiral::AmountCode(1)), "1000000"},
                                                           {S(tiral::AmountCode(2)), "100000"}};
  qztest::MakeByUse(use, Data("2018/SocProf.QzB"), {card});
  Year({{"МЕС"_cp, "2"}});
  const auto r = Run(
      "window FormMain\n"
      "  expect EditGIt_P 1100000.00\n  expect EditMIt_P 100000\n  expect EditLG_P 0.00\n  expect EditBM_P 100000.00\n"
      "  expect EditSG 232520.00\n  expect EditSM 12520.00\n  expect LabelStavS \"" +
      U("Стр.=10%"_cp) +
      "\"\n"
      "  expect LabelStavN \"" +
      U("Нак.=0%"_cp) +
      "\"\n  expect EditPredSym 1021000\n"
      "  expect EditGF 56100.00\n  expect EditMF 5100.00\n  expect LabelStavFOMS 5.1%\n"
      "  expect EditGFs 23635.00\n  expect EditMFs 0.00\n  expect EditPredFSS 815000\n"
      // tariff 03: 60 per cent of the base at the citizen's rate, the base shown whole
      "  expect EditBG_TR 1100000.00\n  expect EditGTR 1320.00\n  expect EditMTR 120.00\n"
      "  expect LabelStavTR \"0.2% * 60%\"\n"
      "  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
}

}  // namespace
