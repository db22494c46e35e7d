// The import from the old dBase payroll on dBase files begun byte by byte
// as other dBase programs write them and filled by the library's dBase
// writer, read back first by an independent dBase reader: the class
// translation, the codes imported, the tab numbers, deleted records, the
// names in code page 866, budgets and the missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "library/dbase/QvBase.h"
#include "library/dialogs/QzMsg.h"
#include "library/tests/coded_files.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/qzbase_files.h"
#include "modules/Tiral/DbfImport.h"
#include "modules/Tiral/Import.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/Tiral/tests/card_fixture.h"
#include "modules/Tiral/tests/import_kills.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/Tiral/tests/msg_clicks.h"
#include "modules/Tiral/tests/older_personnel.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/system.h"

namespace qztest {
namespace {

namespace ti = tiral::older;

std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

class DbfPersonnel : public ti::TOlderImportPersonnel {
 public:
  bool Disability(const std::string& key, const std::string& year, std::vector<TPeriod>& out) override {
    out = disabled.count(key) ? disabled[key] : std::vector<TPeriod>{};
    return true;
  }
  std::string Residency(const std::string& key, const std::string& def) override { return def; }
  std::string KeyOfTab(const std::string& tab) override { return keys.count(tab) ? keys[tab] : ""; }
  std::string Caption(const std::string& key) override { return "(" + key + ")"; }
  std::map<std::string, std::vector<TPeriod>> disabled;
  std::map<std::string, std::string> keys = {{"12", "P12"}, {"7", "P7"}};
};

struct ItLine {
  std::string nom, nach, sym;
  char mark = ' ';
};

class DbfImport : public CardFixture {
 protected:
  DbfImport() : CardFixture("Tiral10a") {}
  void SetUp() override {
    CardFixture::SetUp();
    in_.PathPeople = root_ + "people/";
    in_.PathOrvel = root_ + "orvel/";
    in_.PathYear = root_ + "2010/";
    in_.Year = "2010";
    in_.Month = 3;
    in_.TariffCode = "01";
    in_.DisabledTariffCode = "03";
    for (const auto& d : {in_.PathPeople, in_.PathOrvel, in_.PathYear}) std::filesystem::create_directories(d);
    Write(in_.PathPeople + "PEOPLE.DBF",
          {{{"CODE", 'C', 5}, {"SURNAME", 'C', 20}, {"NAME", 'C', 15}, {"NAME2", 'C', 15}},
           {{' ', {"12", S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp)}},
            {' ', {"7", S("ПЕТРОВ"_cp), S("ПЁТР"_cp), ""}},
            {' ', {"0012", S("ДРУГОЙ"_cp), "", ""}},
            {'*', {"8", S("УДАЛЕН"_cp), "", ""}},
            {' ', {"9", S("НЕИЗВЕСТНЫЙ"_cp), S("Н"_cp), S("Н"_cp)}}}});
    Codes({{"1", "0"},
           {"3", "3"},
           {"4", "4"},
           {"7", "7"},
           {"49", "87"},
           {"8", "8"},
           {"9", "9"},
           {"10", "82"},
           {"11", "97"},
           {"12", "85"},
           {"0", "0"},
           {"50", "0"},
           {S("АБ"_cp), "0"}});
    BudgetFiles();
  }
  // Code 3 financed by budget B1, the only budget of the list.
  void BudgetFiles() {
    Write(in_.PathOrvel + "6EDBUD.DBF", {{{"NACH", 'C', 4}, {"D", 'C', 4}}, {{' ', {"3", "B1"}}}});
    Write(in_.PathOrvel + "6BUD.DBF", {{{"CODE", 'C', 4}}, {{' ', {"B1"}}}});
  }
  void BasesRemove() {
    std::filesystem::remove(in_.PathYear + "SocProf.QzB");
    std::filesystem::remove(in_.PathYear + "SocProfB1.QzB");
  }
  // The header and descriptors byte by byte, the records appended by the
  // library's writer, the deletion marks set by it.
  void Write(const std::string& path, const DbfFile& f) {
    DbfFile head = f;
    head.records.clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << head.Bytes();
    TQvBase out;
    out.Assign(path);
    ASSERT_TRUE(out.Open());
    for (const DbfRecord& r : f.records) {
      ASSERT_TRUE(out.RecordGoWrite(out.RecordCount + 1));
      out.ValuesFree();
      for (std::size_t i = 0; i < r.values.size(); ++i) out.FieldValueSet(int(i + 1), r.values[i]);
      ASSERT_TRUE(out.RecordWrite());
      if (r.mark != ' ') {
        ASSERT_TRUE(out.RecordDelete());
      }
    }
    ASSERT_TRUE(out.Close());
  }
  void Codes(const std::vector<std::pair<std::string, std::string>>& codes) {
    DbfFile f{{{"PERIOD", 'C', 6}, {"CODE", 'C', 4}, {"PEN", 'C', 3}}, {}};
    // another period's record first: not of this month
    f.records.push_back({' ', {"201002", "1", "3"}});
    for (const auto& [code, pen] : codes) f.records.push_back({' ', {"201003", code, pen}});
    Write(in_.PathOrvel + "NACHUD.DBA", f);
  }
  void Lines(const std::vector<ItLine>& lines) {
    DbfFile f{{{"NOM", 'C', 5}, {"NACH", 'C', 4}, {"SYM", 'N', 12, 2}}, {}};
    for (const ItLine& l : lines) f.records.push_back({l.mark, {l.nom, l.nach, l.sym}});
    Write(in_.PathOrvel + "IT201003.DBF", f);
  }
  void Answers(const std::vector<std::string>& buttons) { AnswerEach(ui_, buttons, messages_); }
  ti::TOlderImportEnd Run() { return ti::DbfImportMonth(in_, persons_, 0, {}); }
  std::string Stored(const std::string& stem = "SocProf") { return BaseCards(in_.PathYear + stem + ".QzB", 3); }

  ti::TDbfImportInput in_;
  DbfPersonnel persons_;
  std::string messages_;
};

TEST(DbfClasses, TranslatedToFourExemptCodes) {
  struct Case {
    std::string pen;
    std::array<std::string, 4> exempt;
  } cases[] = {
      {"0", {"9.1.01.1", "9.1.01.1", "9.1.01.1", "9.1.01.1"}},
      {"3", {"9.9", "9.9", "9.9", "9.9"}},
      {"4", {"9.14", "9.14", "9.14", "9.14"}},
      {"7", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}},
      {"77", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}},
      {"8", {"", "9.3.2", "", ""}},
      {"9", {"9.1.01", "9.1.01", "9.1.01", "9.1.01"}},
      {"82", {"", "", "", ""}},
      {"87", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}},
      {"97", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}},
      {"85", {"85", "", "", ""}},
      {"", {"", "", "", ""}},
      {"10", {"10", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    EXPECT_EQ(ti::ClassExempt(c.pen), c.exempt);
  }
}

// The code list's reader sees only its period's records: the other
// period's record for code 1 comes first in the file.
TEST_F(DbfImport, TheCodeListReadsOnlyItsPeriod) {
  ti::TDNU_Use nu;
  nu.SetFileName(in_.PathOrvel + "NACHUD.DBA");
  nu.Period = "201003";
  EXPECT_TRUE(nu.PeriodExists());
  std::string pen;
  EXPECT_TRUE(nu.Lookup("1", "PEN", "-", pen));
  EXPECT_EQ(pen, "0");
  EXPECT_FALSE(nu.Lookup("77", "PEN", "-", pen));
  EXPECT_EQ(pen, "-");
  TQvBase file;
  ASSERT_TRUE(nu.Locate(file, "49"));
  EXPECT_EQ(file.FieldByName("PEN"), "87");
  auto bed = ti::TDBedUse::CreateFor(0, in_.PathOrvel);
  std::vector<std::string> codes, classes, budgets;
  ASSERT_TRUE(nu.CodeLists(codes, classes, budgets, *bed));
  ASSERT_EQ(codes.size(), 13u);
  EXPECT_EQ(codes[0] + "/" + classes[0] + "/" + budgets[0], "1/0/");
  EXPECT_EQ(codes[1] + "/" + classes[1] + "/" + budgets[1], "3/3/B1");
  std::string budget = "kept";
  EXPECT_FALSE(bed->BudgetOfCode("1", budget));
  EXPECT_EQ(budget, "kept");
  // another period, no period file, no file name
  nu.Period = "201004";
  EXPECT_FALSE(nu.PeriodExists());
  EXPECT_FALSE(nu.Lookup("1", "PEN", "-", pen));
  nu.SetFileName(in_.PathOrvel + "NONE.DBA");
  EXPECT_FALSE(nu.PeriodExists());
  nu.SetFileName("");
  EXPECT_FALSE(nu.PeriodExists());
}

// The fixtures as an independent dBase reader sees them: every file, its
// live and deleted records, the names decoded from code page 866.
TEST_F(DbfImport, TheFixturesReadTheSameElsewhere) {
  const auto has = plat::StartProgram("/usr/bin/python3", {"-c", "import dbfread"}, true);
  if (!has.started || has.exitCode != 0) GTEST_SKIP() << "python3-dbfread is not installed";
  Lines({{"0012", "1", "100.50"}, {"12", "3", "5", '*'}});
  const char* script = R"(
import sys, dbfread
with open(sys.argv[1], 'w', encoding='utf-8') as out:
    for name in sys.argv[2:]:
        t = dbfread.DBF(name, encoding='cp866', char_decode_errors='strict')
        out.write('%d+%d:' % (len(t), len(t.deleted)))
        for r in list(t) + list(t.deleted):
            out.write(' ' + ','.join(str(v) for v in r.values()))
        out.write('\n')
)";
  const std::string o = in_.PathOrvel;
  const auto r = plat::StartProgram("/usr/bin/python3",
                                    {"-c", script, root_ + "out.txt", in_.PathPeople + "PEOPLE.DBF", o + "NACHUD.DBA",
                                     o + "6EDBUD.DBF", o + "6BUD.DBF", o + "IT201003.DBF"},
                                    true);
  ASSERT_EQ(r.exitCode, 0);
  std::ifstream in(root_ + "out.txt", std::ios::binary);
  const std::string text = plat::Utf8ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_EQ(text, S("4+1: 12,ИВАНОВ,ИВАН,ИВАНОВИЧ 7,ПЕТРОВ,ПЁТР, 0012,ДРУГОЙ,, 9,НЕИЗВЕСТНЫЙ,Н,Н 8,УДАЛЕН,,\n"_cp) +
                      "14+0: 201002,1,3 201003,1,0 201003,3,3 201003,4,4 201003,7,7 201003,49,87 201003,8,8 "
                      "201003,9,9 201003,10,82 201003,11,97 201003,12,85 201003,0,0 201003,50,0 201003," +
                      S("АБ"_cp) + ",0\n1+0: 3,B1\n1+0: B1\n1+1: 0012,1,100.5 12,3,5\n");
}

TEST_F(DbfImport, LinesOfTheMonthIntoTheCards) {
  struct Case {
    const char* name;
    std::vector<ItLine> lines;
    std::string cards, budget;
  } cases[] = {
      {"class 0 in four funds",
       {{"0012", "1", "100.00"}},
       S("P12/01 100.00 ПФРФ"_cp) + "9.1.01.1=100.00 " + S("ФО"_cp) + "9.1.01.1=100.00 " + S("ТО"_cp) +
           "9.1.01.1=100.00 " + S("ФСС"_cp) + "9.1.01.1=100.00",
       ""},
      {"codes 0, 50 and a letter skipped, 49 imported",
       {{"12", "0", "1"}, {"12", "50", "2"}, {"12", S("АБ"_cp), "3"}, {"12", "49", "4"}},
       S("P12/01 4.00 ПФРФ"_cp) + "9.1.11=4/4000 " + S("ФО"_cp) + "9.1.11=4/4000 " + S("ТО"_cp) + "9.1.11=4/4000 " +
           S("ФСС"_cp) + "9.1.11=4/4000",
       ""},
      {"class 8: social insurance only", {{"12", "8", "10"}}, S("P12/01 10.00 ФСС"_cp) + "9.3.2=10", ""},
      {"class 82: nothing exempt", {{"12", "10", "10"}}, "P12/01 10.00", ""},
      {"a class outside the table keeps its text", {{"12", "12", "10"}}, S("P12/01 10.00 ПФРФ"_cp) + "85=10", ""},
      {"a deleted line and a deleted person ignored", {{"12", "1", "5", '*'}, {"8", "1", "5"}}, "", ""},
      // the full base's month cells unrounded, the budget's with two decimals
      {"a budget's line goes to its base too",
       {{"7", "3", "20"}},
       S("P7/01 20.00 ПФРФ"_cp) + "9.9=20 " + S("ФО"_cp) + "9.9=20 " + S("ТО"_cp) + "9.9=20 " + S("ФСС"_cp) + "9.9=20",
       S("P7/01 20.00 ПФРФ"_cp) + "9.9=20.00 " + S("ФО"_cp) + "9.9=20.00 " + S("ТО"_cp) + "9.9=20.00 " + S("ФСС"_cp) +
           "9.9=20.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines(c.lines);
    Answers({U("Выполнить"_cp)});
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
    EXPECT_EQ(Stored(), c.cards);
    EXPECT_EQ(Stored("SocProfB1"), c.budget);
    std::filesystem::remove(in_.PathYear + "SocProf.QzB");
    std::filesystem::remove(in_.PathYear + "SocProfB1.QzB");
  }
}

// The run killed at each place it lets messages through, as a program
// killed mid-way: the next look at the year folder puts the full base and
// the budget's base back as they were before the run.
TEST_F(DbfImport, AKilledRunIsPutBackAtTheNextLook) {
  Lines({{"12", "1", "100.00"}, {"7", "3", "20"}, {"12", "8", "10"}});
  in_.Ask = false;
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  const std::string whole = Stored(), budget = Stored("SocProfB1");
  Lines({{"12", "1", "1.00"}, {"7", "3", "2"}, {"12", "8", "3"}});
  ti::TOlderImportProgress progress;
  progress.Messages = KillingPump;
  const int restored = EveryKillPutsTheBasesBack(
      in_.PathYear, in_.PathOrvel, [&] { ti::DbfImportMonth(in_, persons_, 0, progress); },
      [&] {
        if (std::filesystem::exists(in_.PathYear + "Import._Run")) Answers({"OK"});
        tiral::ImportMarkCheck(in_.PathYear);
      });
  EXPECT_GE(restored, 3);
  EXPECT_NE(messages_.find(S("\rЗагрузка данных (2010 год 3 месяц)\rбыла прервана!\r"_cp)), std::string::npos)
      << U(messages_);
  EXPECT_NE(Stored(), whole);
  EXPECT_NE(Stored("SocProfB1"), budget);
  EXPECT_FALSE(std::filesystem::exists(in_.PathYear + "Import._Run"));
}

// A person disabled in the month: every period covering it logs its line,
// and his lines go to one card with the disabled code.
TEST_F(DbfImport, ADisabledPersonsPeriodsOfTheMonth) {
  persons_.disabled["P7"] = {{"20100301", "20100310"}, {"20100320", "20100420"}};
  Lines({{"7", "10", "10"}, {"7", "10", "5"}, {"12", "10", "1"}});
  LogCapture log(root_ + "log", 0);
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored(), "P7/03 15.00; P12/01 1.00");
  EXPECT_EQ(log.Count(S("Период инвалидности-P7 03"_cp)), 2);
  EXPECT_EQ(log.Count(S("Период инвалидности НЕТ-P12 01"_cp)), 1);
}

TEST_F(DbfImport, APersonThePersonnelModuleDoesNotKnowStopsTheRun) {
  Lines({{"12", "1", "10"}, {"9", "1", "5"}, {"7", "1", "3"}});
  Answers({U("Выполнить"_cp), U("Прервать"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
  EXPECT_NE(messages_.find(S("нет карточки\r(9) НЕИЗВЕСТНЫЙ Н Н!"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(Stored().substr(0, 13), "P12/01 10.00 ");
  EXPECT_EQ(Stored().find("P7"), std::string::npos);
}

// The persons' keys and tariffs from the older personnel module itself:
// a disabled person's own card, and a tab number the module does not know
// stopping the run after its message, the lines before it kept.
TEST_F(DbfImport, ThroughTheOlderPersonnelModule) {
  OlderPersonnelModule module;
  ASSERT_NO_FATAL_FAILURE(module.Open(root_ + "Bestor/Data/", "2010",
                                      {{"P12", "12", S("ИВАНОВ"_cp), "1", {}},
                                       {"P7", "7", S("ПЕТРОВ"_cp), "1", {{"20100301", "20100331"}}}}));
  Lines({{"12", "10", "10"}, {"7", "10", "20"}, {"9", "10", "5"}, {"12", "10", "3"}});
  Answers({U("Выполнить"_cp), U("Прервать"_cp)});
  EXPECT_EQ(ti::DbfImportMonth(in_, module.Personnel(), 0, {}), ti::TOlderImportEnd::Stopped);
  EXPECT_NE(messages_.find(S("нет карточки\r(9) НЕИЗВЕСТНЫЙ Н Н!"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(Stored(), "P12/01 10.00; P7/03 20.00");
}

TEST_F(DbfImport, MissingFiles) {
  Lines({{"12", "1", "10"}});
  // 6EDBUD.DBF missing: no code has a budget
  std::filesystem::remove(in_.PathOrvel + "6EDBUD.DBF");
  Lines({{"7", "3", "20"}});
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored("SocProfB1"), "");
  // the month file missing: no card base touched
  std::filesystem::remove(in_.PathYear + "SocProf.QzB");
  std::filesystem::remove(in_.PathOrvel + "IT201003.DBF");
  Answers({U("Выполнить"_cp), U("Отмена"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_NE(messages_.find(S("\rПериод: 2010 год 3 месяц не найден"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(Stored(), "none");
  // PEOPLE.DBF missing
  Lines({{"12", "1", "10"}});
  std::filesystem::remove(in_.PathPeople + "PEOPLE.DBF");
  Answers({U("Выполнить"_cp), U("Отмена"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_NE(messages_.find(S("Не обнаружена БД Личных карточек!"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(Stored(), "none");
}

// A period the code list does not hold touches no card base: the bases stay
// byte for byte as they were.
TEST_F(DbfImport, AMissingPeriodTouchesNoBase) {
  Lines({{"12", "1", "10"}, {"7", "3", "20"}});
  Answers({U("Выполнить"_cp)});
  ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
  const std::string full = ReadAll(in_.PathYear + "SocProf.QzB"), budget = ReadAll(in_.PathYear + "SocProfB1.QzB");
  in_.Month = 4;
  Write(in_.PathOrvel + "IT201004.DBF",
        {{{"NOM", 'C', 5}, {"NACH", 'C', 4}, {"SYM", 'N', 12, 2}}, {{' ', {"12", "1", "99"}}}});
  Answers({U("Выполнить"_cp), U("Отмена"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_NE(messages_.find(S("\rПериод: 2010 год 4 месяц не найден"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(ReadAll(in_.PathYear + "SocProf.QzB"), full);
  EXPECT_EQ(ReadAll(in_.PathYear + "SocProfB1.QzB"), budget);
}

// Without the budget list no budget's base is emptied, yet a line whose code
// has a budget still writes that base: a second run adds to its month.
TEST_F(DbfImport, WithoutTheBudgetListTheBudgetsBaseIsWrittenButNotEmptied) {
  Lines({{"7", "3", "20"}});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Answers({U("Выполнить"_cp)});
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
    // the budget's base made by the first run, with the list still there
    std::filesystem::remove(in_.PathOrvel + "6BUD.DBF");
  }
  EXPECT_EQ(Stored(), S("P7/01 20.00 ПФРФ"_cp) + "9.9=20 " + S("ФО"_cp) + "9.9=20 " + S("ТО"_cp) + "9.9=20 " +
                          S("ФСС"_cp) + "9.9=20");
  EXPECT_EQ(Stored("SocProfB1"), S("P7/01 40.00 ПФРФ"_cp) + "9.9=40.00 " + S("ФО"_cp) + "9.9=40.00 " + S("ТО"_cp) +
                                     "9.9=40.00 " + S("ФСС"_cp) + "9.9=40.00");
}

// The tab number is compared as the number it reads: a line of "12" finds
// no person when the people list has only "0012".
TEST_F(DbfImport, TheTabNumberComparesAsItsNumber) {
  Write(in_.PathPeople + "PEOPLE.DBF",
        {{{"CODE", 'C', 5}, {"SURNAME", 'C', 20}, {"NAME", 'C', 15}, {"NAME2", 'C', 15}},
         {{' ', {"0012", S("ДРУГОЙ"_cp), "", ""}}, {' ', {"7", S("ПЕТРОВ"_cp), "", ""}}}});
  Lines({{"12", "1", "10"}, {"0012", "1", "20"}, {"007", "1", "30"}});
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Completed);
  EXPECT_EQ(Stored().substr(0, 12), "P7/01 30.00 ");
  EXPECT_EQ(Stored().find("P12"), std::string::npos);
}

// A budget key of either budget file that is not one plain name ends the
// run before any base is made or emptied.
TEST_F(DbfImport, ABudgetKeyThatIsNoPlainNameEndsTheRunBeforeAnyBase) {
  struct Case {
    const char* name;
    std::string file;
    DbfFile content;
  } cases[] = {
      {"a code's budget", "6EDBUD.DBF", {{{"NACH", 'C', 4}, {"D", 'C', 6}}, {{' ', {"3", "..\\x"}}}}},
      {"a budget of the list", "6BUD.DBF", {{{"CODE", 'C', 6}}, {{' ', {"B1"}}, {' ', {"..\\x"}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BudgetFiles();
    Write(in_.PathOrvel + c.file, c.content);
    Lines({{"7", "3", "20"}});
    Answers({U("Выполнить"_cp)});
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
    EXPECT_EQ(Stored(), "none");
    EXPECT_EQ(Stored("SocProfB1"), "none");
  }
}

// A budget file that is there but cannot be read as a dBase file ends the
// run before any base is touched: the bases stay byte for byte.
TEST_F(DbfImport, ABudgetFileThatDoesNotOpenTouchesNoBase) {
  for (const char* file : {"6BUD.DBF", "6EDBUD.DBF"}) {
    SCOPED_TRACE(file);
    BudgetFiles();
    BasesRemove();
    Lines({{"12", "1", "10"}, {"7", "3", "20"}});
    Answers({U("Выполнить"_cp)});
    ASSERT_EQ(Run(), ti::TOlderImportEnd::Completed);
    const std::string full = ReadAll(in_.PathYear + "SocProf.QzB"), budget = ReadAll(in_.PathYear + "SocProfB1.QzB");
    WriteAll(in_.PathOrvel + file, "no dBase file");
    messages_.clear();
    // the question, then the reader's refusal
    Answers({U("Выполнить"_cp), U("Отмена"_cp)});
    EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
    EXPECT_NE(messages_.find(file), std::string::npos) << messages_;
    EXPECT_TRUE(ReadAll(in_.PathYear + "SocProf.QzB") == full) << "the full base changed";
    EXPECT_TRUE(ReadAll(in_.PathYear + "SocProfB1.QzB") == budget) << "the budget's base changed";
    ui_->ClearAnswers();
  }
}

// The limit's remainder: the dBase import sums a row's months as they are
// stored, the record files' import each rounded to two decimals.
TEST_F(DbfImport, TheLimitCountsTheMonthsAsStored) {
  struct Case {
    const char* name;
    ti::TOlderImportRules rules;
    std::string part, cell;  // March's exempt part, and its cell
  } cases[] = {
      {"dBase", ti::ImportRulesDbase(), "0.010", "0.010"},
      {"record files", ti::ImportRules2010(2011), "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = in_.PathYear + "SocProf.QzB";
    std::filesystem::remove(file);
    ASSERT_TRUE(tiral::CardBaseMonthEmpty(file, 1, 0, {}));
    const ti::TCardLine line{"P1", "01", "1999.995", {"9.1.11"}};
    std::vector<std::string> parts;
    ASSERT_EQ(ti::CardLineWrite(file, 1, line, false, c.rules, parts), ti::TCardWrite::Written);
    ASSERT_EQ(ti::CardLineWrite(file, 2, line, false, c.rules, parts), ti::TCardWrite::Written);
    ASSERT_EQ(parts, std::vector<std::string>{"1999.995"});
    const ti::TCardLine march{"P1", "01", "100", {"9.1.11"}};
    ASSERT_EQ(ti::CardLineWrite(file, 3, march, false, c.rules, parts), ti::TCardWrite::Written);
    EXPECT_EQ(parts, std::vector<std::string>{c.part});
    EXPECT_EQ(BaseCards(file, 3), S("P1/01 100.00 ПФРФ"_cp) + "9.1.11=" + c.cell + "/4000");
  }
}

}  // namespace
}  // namespace qztest
