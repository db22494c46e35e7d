// The import of a month on small payroll trees (budgets, code book, payroll
// cards, totals, each written in its owner's layout) with the real
// personnel module: the lines' codes, limits and budgets, both builds, the
// persons without income, a missing input and the faults that interrupt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "library/tests/size_limited.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/Import.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/Tiral/tests/card_fixture.h"
#include "modules/Tiral/tests/import_kills.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/yolan_files.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/TotalsFields.h"

namespace qztest {
namespace {

using tiral::TImportInput;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

struct TotalsLine {
  std::string card, tab, nach, sum, code, department;
};

class Import : public CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    Persons(Persons2018());
    RaiseDramin();
    orvel_ = root_ + "orvel/";
    std::filesystem::create_directories(orvel_ + "2018");
    in_.PathOrvelData = orvel_;
    in_.PathYear = root_ + "2018/";
    in_.Year = "2018";
    in_.Month = 3;
    in_.TariffCode = "01";
    in_.DisabledTariffCode = "03";
    in_.ForeignTariffCode = "05";
    {
      KarsenBuild build;
      MakeCards(orvel_ + "2018/Karsen03.QzB", karsen::TCardFields::Newer,
                {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\20170"}, {S("ФИО"_cp), S("А Б В"_cp)}},
                 {{S("К"_cp), "2"}, {S("ФК"_cp), "\\ \\20171"}, {S("ФИО"_cp), S("ПЕТРОВА А С"_cp)}},
                 {{S("К"_cp), "9"}, {S("ФК"_cp), ""}, {S("ФИО"_cp), S("НИКТО"_cp)}}});
    }
    WriteCodeBook(orvel_ + "2018/Tessar.QzB", true,
                  {Code("1", "101", S("Оклад"_cp)), Code("2", "102", S("Премия"_cp), {P("НУПФ"_cp, "9.1.11")}),
                   Code("3", "103", S("Пособие"_cp), {P("НУПФ"_cp, "0.0")}),
                   Code("4", "104", S("Помощь"_cp), {P("НУПФ"_cp, "9.1.3"), P("НУТР"_cp, "20.2.1.12")}),
                   Code("5", "682", S("НДФЛ"_cp))});
    Budgets({});
  }
  void Budgets(const std::vector<Fields>& budgets) { WriteBudgets(orvel_ + "2018/Yolan03.QzB", budgets); }
  void Lines(const std::vector<TotalsLine>& lines) {
    const std::string file = orvel_ + "2018/Soval03.QzB";
    std::filesystem::remove(file);
    soval::TMainUse use;
    std::vector<Fields> records;
    int key = 0;
    for (const TotalsLine& l : lines) {
      Fields f = {{S("К"_cp), std::to_string(++key)},
                  {S(soval::kKod), l.card},
                  {S(soval::kTnm), l.tab},
                  {S(soval::kNach), l.nach},
                  {S(soval::kSum), l.sum}};
      if (!l.code.empty()) f.push_back({S(soval::kKNbf), l.code});
      if (!l.department.empty()) f.push_back({S(soval::kOtd), l.department});
      records.push_back(f);
    }
    MakeByUse(use, file, records);
  }
  // The next messages answered in order by these buttons, their texts kept.
  void Answers(const std::vector<std::string>& buttons) {
    for (const std::string& button : buttons)
      ui_->Answer("FormQzMsg", [this, button](plat::ui::Form& f) {
        messages_.push_back(static_cast<TFormQzMsg&>(f).Label1->Caption());
        std::vector<plat::ui::ScriptBlock> blocks;
        std::string error;
        ASSERT_TRUE(plat::ui::ParseScript("window *\n  click \"" + button + "\"\nend\n", blocks, error));
        EXPECT_TRUE(plat::ui::RunScriptCommands(f, blocks[0].commands, *ui_, error)) << error;
      });
  }
  bool Run(const tiral::TImportProgress& progress = {}) {
    tiral::TDraminPersonnel personnel(&dramin_->Dll());
    return tiral::ImportMonth(in_, personnel, 0, progress);
  }
  // Each card of a base (1251), "none" when it is not there.
  std::string Stored(const std::string& stem = "SocProf") { return BaseCards(root_ + "2018/" + stem + ".QzB", 3); }
  std::string Messages() const {
    std::string all;
    for (const std::string& m : messages_) all += m + "|";
    return all;
  }

  std::string orvel_;
  TImportInput in_;
  std::vector<std::string> messages_;
};

TEST_F(Import, LinesIntoTheCards) {
  struct Case {
    const char* name;
    std::vector<TotalsLine> lines;
    int priority;
    bool build2016;
    std::vector<std::string> buttons;
    bool completed;
    std::string cards;    // of the full base
    std::string message;  // a part of the messages shown (1251)
  } cases[] = {
      {"a salary of a citizen",
       {{"1", "15", "101", "1000.00", ""}},
       0,
       false,
       {"OK"},
       true,
       "20170/01 1000.00",
       S("Процесс загрузки данных завершен."_cp)},
      {"the 9.1.11 limit shared by the month's lines",
       {{"1", "15", "102", "3000.00", ""}, {"1", "15", "102", "2000.00", ""}},
       0,
       false,
       {"OK"},
       true,
       S("20170/01 5000.00 ПФРФ"_cp) + "9.1.11=4000.00/4000",
       ""},
      {"two limited funds",
       {{"1", "15", "104", "60000", ""}},
       0,
       false,
       {"OK"},
       true,
       S("20170/01 60000.00 ПФРФ"_cp) + "9.1.3=50000.00/50000 " + S("ТР"_cp) + "20.2.1.12=4000.00/4000",
       ""},
      {"0.0 bears nothing", {{"1", "15", "103", "700", ""}}, 0, false, {"OK"}, true, "", ""},
      {"0.0 in the 2016 build",
       {{"1", "15", "103", "700", ""}},
       0,
       true,
       {"OK"},
       true,
       S("20170/01 700.00 ПФРФ"_cp) + "0.0=700.00",
       ""},
      {"deductions and lines without a code skipped",
       {{"1", "15", "682", "130", ""}, {"1", "15", "", "5", ""}, {"1", "15", "101", "10", ""}},
       0,
       false,
       {"OK"},
       true,
       "20170/01 10.00",
       ""},
      {"a foreign disabled person", {{"2", "7", "101", "100", ""}}, 0, false, {"OK"}, true, "20171/05 100.00", ""},
      {"the line's own code under priority",
       {{"1", "15", "101", "100", "02"}},
       1,
       false,
       {"OK"},
       true,
       "20170/02 100.00; 20170/01 -",
       ""},
      {"the code ending last under priority",
       {{"1", "15", "101", "100", ""}},
       1,
       false,
       {U("Продолжить"_cp), "OK"},
       true,
       "20170/02 100.00; 20170/01 -",
       S("\r\"Код взносов\" на конечную дату = \"02\"."_cp)},
      {"code 00 not written", {{"1", "15", "101", "100", "00"}}, 1, false, {"OK"}, true, "20170/01 -; 20170/02 -", ""},
      {"code 00 written by the 2016 build",
       {{"1", "15", "101", "100", "00"}},
       1,
       true,
       {"OK"},
       true,
       "20170/00 100.00; 20170/01 -; 20170/02 -",
       ""},
      {"an accrual missing from the code book",
       {{"1", "15", "109", "100", ""}},
       0,
       false,
       {U("Прервать"_cp), "OK"},
       false,
       "",
       S("\rотсутствует в справочнике!\r"_cp)},
      {"an accrual missing from the code book in the 2016 build",
       {{"1", "15", "109", "100", ""}},
       0,
       true,
       {U("Прервать"_cp), "OK"},
       false,
       "",
       S("\rотсутствует в справочнике!\r"_cp)},
      {"a payroll card without its person",
       {{"9", "1", "101", "100", ""}},
       0,
       false,
       {U("Прервать"_cp), "OK"},
       false,
       "",
       S("Нет карточки в программе \"Драмин\""_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // each case from a year without bases, nor a mark of the case before
    std::filesystem::remove_all(root_ + "2018/SocProf.QzB");
    std::filesystem::remove(root_ + "2018/Import._Run");
    messages_.clear();
    Lines(c.lines);
    in_.Priority = c.priority;
    in_.Build2016 = c.build2016;
    Answers(c.buttons);
    const bool completed = Run();
    tiral::ImportClosing(completed);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(Stored(), c.cards);
    EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
  }
}

// An amount the suite's money cannot hold, or a line with neither КОД nor
// ТНМ (refused as the monthly calculation refuses it), stops the import
// before it empties the month: the cards stay as they were and the message
// names the file, the line and the field. A sum that is no number counts 0.
TEST_F(Import, AbsurdAmountsAndLinesOfNobodyStopBeforeAnyCard) {
  const std::string file = orvel_ + "2018\\Soval03.QzB";
  struct Case {
    const char* name;
    TotalsLine second;
    std::vector<std::string> buttons;
    bool completed;
    std::string cards;
    std::string message;
  } cases[] = {
      {"beyond a double",
       {"1", "15", "101", "2e309", ""},
       {U("Отмена"_cp), "OK"},
       false,
       "20170/01 9.00",
       S("\rНедопустимая сумма в файле\r\""_cp) + file + S("\"!\r\rЗапись: К=\"2\"\rПоле: \"СУМ\""_cp)},
      {"forty digits",
       {"1", "15", "101", std::string(40, '1'), ""},
       {U("Отмена"_cp), "OK"},
       false,
       "20170/01 9.00",
       S("\rЗапись: К=\"2\"\rПоле: \"СУМ\"\rЗначение: \"1111111111"_cp)},
      {"an absurd line no card takes",
       {"1", "15", "682", "-1e300", ""},
       {U("Отмена"_cp), "OK"},
       false,
       "20170/01 9.00",
       S("\rЗапись: К=\"2\""_cp)},
      {"a line of nobody",
       {"", "", "101", "5.00", ""},
       {U("Отменить"_cp), "OK"},
       false,
       "20170/01 9.00",
       S("\rВ итоговом файле есть запись, у которой\rне указан код и табельный номер!\r\r\""_cp) + file + "\"\r"},
      {"nan counts 0",
       {"1", "15", "101", "nan", ""},
       {"OK"},
       true,
       "20170/01 1000.00",
       S("Процесс загрузки данных завершен."_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root_ + "2018/SocProf.QzB");
    CardFixture::Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "9.00"}}});
    messages_.clear();
    Lines({{"1", "15", "101", "1000.00", ""}, c.second});
    Answers(c.buttons);
    const bool completed = Run();
    tiral::ImportClosing(completed);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(Stored(), c.cards);
    EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
    if (!c.completed) {
      EXPECT_NE(Messages().find("Загрузка данных была прервана!"_cp), std::string::npos) << Messages();
    }
  }
}

TEST_F(Import, ABudgetsLinesGoToItsBaseAsWell) {
  // both budgets list the salary: the last one gets it
  Budgets({Budget("7", S("Первый"_cp), {{"101", S("Оклад"_cp)}}),
           Budget("8", S("Второй"_cp), {{"101", S("Оклад"_cp)}, {"102", S("Премия"_cp)}})});
  Lines({{"1", "15", "101", "1000", ""}, {"1", "15", "102", "3000", ""}, {"1", "15", "102", "2000", ""}});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), S("20170/01 6000.00 ПФРФ"_cp) + "9.1.11=4000.00/4000");
  // the budget takes the full base's exempt parts and sets no limit
  EXPECT_EQ(Stored("SocProf8"), S("20170/01 6000.00 ПФРФ"_cp) + "9.1.11=4000.00");
  EXPECT_EQ(Stored("SocProf7"), "");
  // a second run of the month gives the same amounts
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), S("20170/01 6000.00 ПФРФ"_cp) + "9.1.11=4000.00/4000");
  EXPECT_EQ(Stored("SocProf8"), S("20170/01 6000.00 ПФРФ"_cp) + "9.1.11=4000.00");
}

TEST_F(Import, ABudgetKeyThatNamesNoFileInterruptsBeforeAnyBase) {
  Budgets({Budget("../x", S("Чужой"_cp), {{"101", S("Оклад"_cp)}})});
  Lines({{"1", "15", "101", "1000", ""}});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Stored(), "none");
}

TEST_F(Import, AMissingInputChangesNothing) {
  Lines({{"1", "15", "101", "1000", ""}});
  std::filesystem::remove(orvel_ + "2018/Tessar.QzB");
  Answers({U("Отмена"_cp)});
  EXPECT_FALSE(Run());
  EXPECT_NE(Messages().find("Отсутствуют нужные файлы (2018 год 3 месяц)"_cp), std::string::npos) << Messages();
  EXPECT_EQ(Stored(), "none");
}

TEST_F(Import, StopEndsTheWalkAfterTheCurrentLine) {
  Lines({{"1", "15", "101", "1000", ""}, {"2", "7", "101", "500", ""}});
  tiral::TImportProgress progress;
  progress.Stop = [] { return true; };
  EXPECT_FALSE(Run(progress));
  EXPECT_EQ(Stored(), "20170/01 1000.00");
  // the month put back, then emptied again by the next run, nothing doubled
  Answers({"OK"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), "20170/01 1000.00; 20171/05 500.00");
}

// The run killed at each place it lets messages through (emptying a card,
// a line, a person without income), as a program killed mid-way: the next
// look at the year folder tells that the month's import was interrupted and
// puts the bases back as they were before the run; the run that is not
// killed completes and leaves no mark behind.
TEST_F(Import, AKilledRunIsPutBackAtTheNextLook) {
  Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
  CardFixture::Cards(
      {{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ02"_cp), "5.00"}, {S("ИТ03"_cp), "7.00"}},
       {{S("К"_cp), "2"}, {S("КФ"_cp), "20171"}, {S("ТРФ"_cp), "05"}, {S("ИТ03"_cp), "8.00"}}});
  Lines({{"1", "15", "101", "1000", ""}, {"1", "15", "102", "500", ""}, {"2", "7", "101", "300", ""}});
  tiral::TImportProgress progress;
  progress.Messages = KillingPump;
  const int restored = EveryKillPutsTheBasesBack(
      in_.PathYear, orvel_ + "2018/", [&] { Run(progress); },
      [&] {
        messages_.clear();
        if (std::filesystem::exists(in_.PathYear + "Import._Run")) Answers({"OK"});
        tiral::ImportMarkCheck(in_.PathYear);
        if (!messages_.empty()) {
          EXPECT_EQ(messages_.front().find("\rЗагрузка данных (2018 год 3 месяц)\rбыла прервана!\r"_cp), 0u)
              << U(messages_.front());
        }
      });
  EXPECT_GE(restored, 8);
  // the run not killed: the month imported, no mark
  EXPECT_FALSE(std::filesystem::exists(in_.PathYear + "Import._Run"));
  EXPECT_EQ(Stored(), S("20170/01 1500.00 ПФРФ"_cp) + "9.1.11=500.00/4000; 20171/05 300.00");
  EXPECT_EQ(Stored("SocProf8"), S("20170/01 500.00 ПФРФ"_cp) + "9.1.11=500.00");
}

// "Стоп" ends the run unfinished: the mark stays, the next look puts the
// bases back (told); a next run does so itself, then redoes the month.
TEST_F(Import, AStoppedRunIsPutBackByTheNextRun) {
  CardFixture::Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "7.00"}}});
  Lines({{"1", "15", "101", "1000", ""}, {"2", "7", "101", "500", ""}});
  const auto before = YearBases(in_.PathYear);
  tiral::TImportProgress progress;
  progress.Stop = [] { return true; };
  EXPECT_FALSE(Run(progress));
  EXPECT_EQ(Stored(), "20170/01 1000.00");
  EXPECT_TRUE(std::filesystem::exists(in_.PathYear + "Import._Run"));
  // the look of the next start: the bases as before the stopped run
  Answers({"OK"});
  EXPECT_EQ(tiral::ImportMarkCheck(in_.PathYear), tiral::TImportState::Restored);
  EXPECT_EQ(BasesDiffer(before, YearBases(in_.PathYear)), "");
  EXPECT_EQ(Stored(), "20170/01 7.00");
  // stopped again, then put back by the next run itself, which redoes the month
  EXPECT_FALSE(Run(progress));
  Answers({"OK"});
  ASSERT_TRUE(Run());
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].find("\rЗагрузка данных (2018 год 3 месяц)\rбыла прервана!\r"_cp), 0u) << U(messages_[1]);
  EXPECT_EQ(Stored(), "20170/01 1000.00; 20171/05 500.00");
  EXPECT_FALSE(std::filesystem::exists(in_.PathYear + "Import._Run"));
}

// The run holds each card base from its first line; a budget's base taken
// by another holder before its first line stops the run there.
TEST_F(Import, ABaseHeldDuringTheWalkInterrupts) {
  Budgets({Budget("8", S("Второй"_cp), {{"102", S("Премия"_cp)}})});
  Lines({{"1", "15", "101", "1000", ""}, {"1", "15", "102", "500", ""}});
  TQzBase held;
  bool taken = false;
  tiral::TImportProgress progress;
  progress.Show = [&](const std::string& text) {
    if (text.find("Сумма=500"_cp) != std::string::npos && !taken) {
      taken = true;
      held.Assign(root_ + "2018/SocProf8.QzB");
      held.BaseOpen();
    }
  };
  Answers({U("Отмена"_cp), "OK"});
  const bool completed = Run(progress);
  tiral::ImportClosing(completed);
  EXPECT_TRUE(taken);
  EXPECT_NE(Messages().find("Ошибка открытия Базы Данных!"_cp), std::string::npos) << Messages();
  EXPECT_NE(Messages().find("Загрузка данных была прервана!"_cp), std::string::npos) << Messages();
  held.BaseClose();
  EXPECT_FALSE(completed);
  EXPECT_EQ(Stored(), S("20170/01 1500.00 ПФРФ"_cp) + "9.1.11=500.00/4000");
  EXPECT_EQ(Stored("SocProf8"), "");
  // run again: the month put back (told), rebuilt, nothing doubled
  Answers({"OK"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), S("20170/01 1500.00 ПФРФ"_cp) + "9.1.11=500.00/4000");
  EXPECT_EQ(Stored("SocProf8"), S("20170/01 500.00 ПФРФ"_cp) + "9.1.11=500.00");
}

// Without code priority: every person employed in the month gets a card of
// the code the flags give, unless one exists.
TEST_F(Import, PersonsWithoutIncomeByTheirFlags) {
  dramin_.reset();
  Persons({Join({{{S("К"_cp), "20170"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФГ"_cp), "643"}},
                 Service("20100101", "")}),
           Join({{{S("К"_cp), "20171"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФГ"_cp), "804"}},
                 Service("20180301", ""),
                 Disability("Б-7"_cp, "20170301", "3", "20170301", "")}),
           Join({{{S("К"_cp), "20173"}, {S("П"_cp), " "}, {S("ФН"_cp), "9"}, {S("ФГ"_cp), "643"}},
                 Service("20180201", ""),
                 Disability("Б-8"_cp, "20180101", "2", "20180101", "")}),
           {{S("К"_cp), "20172"}, {S("П"_cp), " "}, {S("ФН"_cp), "8"}, {S("ФГ"_cp), "643"}}});
  RaiseDramin();
  Lines({{"1", "15", "101", "1000", ""}});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), "20170/01 1000.00; 20171/05 -; 20173/03 -");
}

TEST_F(Import, AHeldTotalsFileTouchesNoCard) {
  CardFixture::Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "9.00"}}});
  Lines({{"1", "15", "101", "1000", ""}});
  TQzBase held;
  held.Assign(orvel_ + "2018/Soval03.QzB");
  ASSERT_TRUE(held.BaseOpen());
  ASSERT_TRUE(held.BaseHoldCheck());
  Answers({U("Отмена"_cp), "OK"});
  const bool completed = Run();
  tiral::ImportClosing(completed);
  held.BaseHoldFree();
  held.BaseClose();
  EXPECT_FALSE(completed);
  EXPECT_EQ(Stored(), "20170/01 9.00");
  EXPECT_NE(Messages().find("Загрузка данных была прервана!"_cp), std::string::npos) << Messages();
}

// A card that grows past what the file may take is not rewritten: the run
// stops with its message and the interrupted closing.
TEST_F(Import, ACardThatCannotBeRewrittenInterrupts) {
  CardFixture::Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "9.00"}}});
  Lines({{"1", "15", "102", "3000.00", ""}});
  const rlim_t limit = rlim_t(std::filesystem::file_size(card_));
  EXPECT_EQ(RunSizeLimited(limit,
                           [&] {
                             // the base's own message about the failed write first
                             Answers({U("Отмена"_cp), U("Отмена"_cp), "OK"});
                             const bool completed = Run();
                             tiral::ImportClosing(completed);
                             const bool shown = Messages().find("Карточка НЕ обновлена!"_cp) != std::string::npos &&
                                                Messages().find("Загрузка данных была прервана!"_cp) !=
                                                    std::string::npos;
                             return ::testing::Test::HasFailure() ? 5 : completed ? 3 : shown ? 0 : 4;
                           }),
            0);
  // the next run puts the month back (told), rebuilds it, nothing doubled
  Answers({"OK"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), S("20170/01 3000.00 ПФРФ"_cp) + "9.1.11=3000.00/4000");
}

// The month emptied: March's payments and cells go, the rows and the other
// months stay; a missing base is made with its header only.
TEST_F(Import, TheMonthEmptiedInEveryCard) {
  Fields card = {
      {S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ02"_cp), "5.00"}, {S("ИТ03"_cp), "7.00"}};
  for (const auto& [code, feb, mar] : {std::tuple{"01", "1.00", "2.00"}, std::tuple{"02", "3.00", "4.00"}}) {
    const auto codes = tiral::GroupCodes(tiral::kGroupPfrf);
    for (std::size_t i = 0; i < codes.size(); ++i)
      card.push_back({S(codes[i]), i == 0 ? code : i == 2 ? feb : i == 3 ? mar : " "});
  }
  CardFixture::Cards({card});
  std::vector<std::string> persons;
  EXPECT_TRUE(tiral::CardBaseMonthEmpty(card_, 3, 0, [&](const std::string& p) { persons.push_back(p); }));
  EXPECT_EQ(persons, std::vector<std::string>{"20170"});
  EXPECT_EQ(Stored(), S("20170/01 - ПФРФ"_cp) + "01= " + S("ПФРФ"_cp) + "02=");
  const std::vector<Fields> stored = Read();
  ASSERT_EQ(stored.size(), 1u);
  TQzBase b;
  b.Assign(card_);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordRead());
  EXPECT_EQ(b.FieldGet("ИТ02"_cp, ""), "5.00");
  const auto rows = tiral::GroupRows(b, tiral::kGroupPfrf);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Code, "01");
  EXPECT_EQ(rows[0].Months[1], "1.00");
  EXPECT_EQ(StrTrim(rows[0].Months[2]), "");
  EXPECT_EQ(rows[1].Months[1], "3.00");
  b.BaseClose();
  const std::string fresh = root_ + "2018/SocProf5.QzB";
  EXPECT_TRUE(tiral::CardBaseMonthEmpty(fresh, 3, 0, {}));
  EXPECT_EQ(Stored("SocProf5"), "");
}

// The 2018 build's run: the departments file is the fifth input, and a line
// of a department goes into its base and its budget's base as well.
class ImportDepartments : public Import {
 protected:
  void SetUp() override {
    Import::SetUp();
    in_.Departments = true;
    Departments({"5", "6"});
    Budgets({Budget("3", S("Третий"_cp), {{"102", S("Премия"_cp)}})});
  }
  void Departments(const std::vector<std::string>& keys) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& k : keys) rows.push_back({k, S("Отдел "_cp) + k, "", "", ""});
    WriteDepartments(orvel_ + "2018/Parvis03.QzB", rows);
  }
  bool Exists(const std::string& stem) { return std::filesystem::exists(root_ + "2018/" + stem + ".QzB"); }
};

TEST_F(ImportDepartments, ALineReachesItsFourBases) {
  Lines({{"1", "15", "102", "3000.00", "", "5"},
         {"1", "15", "101", "1000.00", "", "6"},
         {"2", "7", "101", "500.00", "", ""}});
  std::vector<std::string> shown;
  tiral::TImportProgress progress;
  progress.Show = [&](const std::string& text) { shown.push_back(text); };
  ASSERT_TRUE(Run(progress));
  const std::string bonus = S("20170/01 3000.00 ПФРФ"_cp) + "9.1.11=3000.00";
  EXPECT_EQ(Stored(), S("20170/01 4000.00 ПФРФ"_cp) + "9.1.11=3000.00/4000; 20171/05 500.00");
  EXPECT_EQ(Stored("SocProf3"), bonus);
  EXPECT_EQ(Stored("5SocProf"), bonus);
  EXPECT_EQ(Stored("5SocProf3"), bonus);
  // a department's line without a budget: the full and the department's base
  EXPECT_EQ(Stored("6SocProf"), "20170/01 1000.00");
  EXPECT_EQ(Stored("6SocProf3"), "");
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      S("Итог: Код=1, ТабНомер=15, НачУд=102, Сумма=3000.00, КодВзносов=, Код отдела=5"_cp)),
            shown.end());
  // again: the same month in every base, nothing doubled
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored("5SocProf3"), bonus);
  EXPECT_EQ(Stored("6SocProf"), "20170/01 1000.00");
}

TEST_F(ImportDepartments, TheDepartmentsFileIsTheFifthInput) {
  Lines({{"1", "15", "101", "1000", "", "5"}});
  std::filesystem::remove(orvel_ + "2018/Parvis03.QzB");
  Answers({U("Отмена"_cp)});
  EXPECT_FALSE(Run());
  EXPECT_NE(Messages().find("Отсутствуют нужные файлы (2018 год 3 месяц)"_cp), std::string::npos) << Messages();
  for (const char* stem : {"SocProf", "SocProf3", "5SocProf"}) EXPECT_FALSE(Exists(stem)) << stem;
  // the 2017 build does without it
  in_.Departments = false;
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), "20170/01 1000.00");
  EXPECT_FALSE(Exists("5SocProf"));
}

// Every department's base and its budgets' bases are made before the first
// line, also those no line reaches.
TEST_F(ImportDepartments, EveryBaseIsPreparedBeforeTheWalk) {
  Lines({});
  ASSERT_TRUE(Run());
  for (const char* stem : {"SocProf3", "SocProf", "5SocProf", "5SocProf3", "6SocProf", "6SocProf3"})
    EXPECT_EQ(Stored(stem), "") << stem;
}

// A department code names files: one that is not a plain name writes
// nothing of its line and interrupts; so does a departments file key.
TEST_F(ImportDepartments, ADepartmentThatNamesNoFileInterrupts) {
  Lines(
      {{"1", "15", "101", "1000", "", "5"}, {"1", "15", "101", "200", "", "..\\x"}, {"2", "7", "101", "500", "", ""}});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Stored(), "20170/01 1000.00");
  EXPECT_EQ(Stored("5SocProf"), "20170/01 1000.00");
  EXPECT_FALSE(std::filesystem::exists(root_ + "x"));
  Departments({"5", "../y"});
  Lines({{"1", "15", "101", "1000", "", "5"}});
  Answers({"OK"});
  EXPECT_FALSE(Run());
  // the interrupted run's bases put back first (it made them), then this
  // one stopped before any base
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].find("\rЗагрузка данных (2018 год 3 месяц)\rбыла прервана!\r"_cp), 0u) << U(messages_[0]);
  EXPECT_EQ(Stored(), "none");
  EXPECT_FALSE(Exists("5SocProf"));
}

// A department the departments file does not list still gets its month
// emptied before its first line, so a second run doubles nothing.
TEST_F(ImportDepartments, AnUnlistedDepartmentIsEmptiedAtItsFirstLine) {
  Lines({{"1", "15", "101", "1000", "", "9"}, {"1", "15", "101", "10", "", "9"}});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored("9SocProf"), "20170/01 1010.00");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored("9SocProf"), "20170/01 1010.00");
}

// The full base held by another holder while the bases are prepared: the
// run stops before any line, and the next one doubles nothing.
TEST_F(ImportDepartments, AFullBaseHeldDuringPreparationStopsBeforeAnyLine) {
  CardFixture::Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "9.00"}}});
  Lines({{"1", "15", "101", "1000", "", "5"}});
  TQzBase held;
  held.Assign(card_);
  ASSERT_TRUE(held.BaseOpen());
  ASSERT_TRUE(held.BaseHoldCheck());
  // the library's retry, its question about the hold and its error
  Answers({U("Отмена"_cp), U("Отменить"_cp), U("Завершить"_cp), "OK"});
  const bool completed = Run();
  tiral::ImportClosing(completed);
  held.BaseHoldFree();
  held.BaseClose();
  EXPECT_FALSE(completed);
  EXPECT_NE(Messages().find("Загрузка данных была прервана!"_cp), std::string::npos) << Messages();
  EXPECT_EQ(Stored(), "20170/01 9.00");
  EXPECT_FALSE(Exists("5SocProf"));
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), "20170/01 1000.00");
  EXPECT_EQ(Stored("5SocProf"), "20170/01 1000.00");
  ASSERT_TRUE(Run());
  EXPECT_EQ(Stored(), "20170/01 1000.00");
}

// March emptied on a card with payments and two rows of each group that
// carry totals: the month's cells and payments go, codes, totals and the
// other months stay, every row in its place.
TEST_F(Import, TheMonthEmptiedKeepsCodesAndTotals) {
  Fields card = {
      {S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "7.00"}, {S("ИТ04"_cp), "8.00"}};
  for (int g = 0; g < tiral::kGroupCount; ++g)
    for (const char* code : {"9.1.11", "9.1.3"}) {
      const auto codes = tiral::GroupCodes(tiral::TCardGroup(g));
      for (std::size_t i = 0; i < codes.size(); ++i)
        card.push_back({S(codes[i]), i == 0 ? code : i == 3 ? "3.00" : i == 4 ? "4.00" : i == 13 ? "4000" : " "});
    }
  CardFixture::Cards({card});
  ASSERT_TRUE(tiral::CardBaseMonthEmpty(card_, 3, 0, {}));
  TQzBase b;
  b.Assign(card_);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordNext() && b.RecordRead());
  EXPECT_EQ(b.FieldGet("ИТ03"_cp, "-"), "-");
  EXPECT_EQ(b.FieldGet("ИТ04"_cp, ""), "8.00");
  for (int g = 0; g < tiral::kGroupCount; ++g) {
    SCOPED_TRACE(g);
    const auto rows = tiral::GroupRows(b, tiral::TCardGroup(g));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Code, "9.1.11");
    EXPECT_EQ(rows[1].Code, "9.1.3");
    for (const auto& r : rows) {
      EXPECT_EQ(StrTrim(r.Months[2]), "");
      EXPECT_EQ(r.Months[3], "4.00");
      EXPECT_EQ(r.Cap, "4000");
    }
  }
  b.BaseClose();
}

// A damaged totals file: the import tells the read failure, stops and writes
// no card (the month's card as it was), whichever way the file is damaged; a
// changed block size that happens to read right gives the sound cards. A
// sound file gives its cards, and one that a removal broke off between its
// first two writes gives what the file without that line gives.
TEST_F(Import, ADamagedTotalsFileWritesNoCard) {
  CardFixture::Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ03"_cp), "9.00"}}});
  const std::string cards = qztest::ReadAll(card_);
  const std::string file = orvel_ + "2018/Soval03.QzB";
  // three lines of the person, the second long enough for two blocks
  auto write = [&](bool second) {
    std::filesystem::remove(file);
    soval::TMainUse use;
    std::vector<Fields> records;
    for (const auto& [key, sum] : {std::pair{"1", "1000.00"}, std::pair{"2", "500.00"}, std::pair{"3", "250.00"}}) {
      if (!second && std::string(key) == "2") continue;
      Fields f = {{S("К"_cp), key},
                  {S(soval::kKod), "1"},
                  {S(soval::kTnm), "15"},
                  {S(soval::kNach), "101"},
                  {S(soval::kSum), sum}};
      if (std::string(key) == "2") f.push_back({S(soval::kKved), std::string(150, 'x')});
      records.push_back(f);
    }
    MakeByUse(use, file, records);
    return qztest::ReadAll(file);
  };
  auto run = [&](std::string& said) {
    messages_.clear();
    ui_->Answer(
        "FormQzMsg",
        [this](plat::ui::Form& f) {
          messages_.push_back(static_cast<TFormQzMsg&>(f).Label1->Caption());
          std::vector<plat::ui::ScriptBlock> blocks;
          std::string error;
          ASSERT_TRUE(plat::ui::ParseScript("window *\n  result 2\nend\n", blocks, error));
          EXPECT_TRUE(plat::ui::RunScriptCommands(f, blocks[0].commands, *ui_, error)) << error;
        },
        -1);
    const bool completed = Run();
    tiral::ImportClosing(completed);
    ui_->ClearAnswers();
    said = Messages();
    return completed;
  };
  std::string said;
  const std::string without = write(false);
  ASSERT_TRUE(run(said)) << said;
  const std::string lessOne = Stored();
  EXPECT_EQ(lessOne, "20170/01 1250.00");
  qztest::WriteAll(card_, cards);
  const std::string sound = write(true);
  ASSERT_TRUE(run(said)) << said;
  const std::string figures = Stored();
  EXPECT_EQ(figures, "20170/01 1750.00");
  std::int32_t second = 0;
  for (const auto& r : qztest::RawRead(sound).records)
    if (!r.fields.empty() && r.fields[0].second == "2") second = r.first;
  ASSERT_GT(second, 0);
  {
    SCOPED_TRACE("a removal broken off");
    qztest::WriteAll(card_, cards);
    qztest::WriteAll(file, qztest::RemovalBrokenOff(sound, second));
    EXPECT_TRUE(run(said)) << said;
    EXPECT_EQ(Stored(), lessOne);
  }
  for (const qztest::DamagedCopy& d : qztest::DamagedCopies(sound, second)) {
    SCOPED_TRACE(d.name);
    qztest::WriteAll(card_, cards);
    qztest::WriteAll(file, d.bytes);
    const bool completed = run(said);
    if (d.mayRead && completed && Stored() == figures) continue;
    EXPECT_FALSE(completed);
    EXPECT_NE(said.find("Ошибка чтения заголовка записи!"_cp), std::string::npos) << said;
    EXPECT_EQ(qztest::ReadAll(card_), cards);
  }
}

}  // namespace
}  // namespace qztest
