// The import from the old dBase payroll on dBase files written byte by byte
// as other dBase programs write them: the class translation, the codes
// imported, the tab numbers, deleted records, the names in code page 866,
// budgets and the missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "library/dialogs/QzMsg.h"
#include "library/tests/dbf_fixture.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/DbfImport.h"
#include "modules/Tiral/tests/card_fixture.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/Tiral/tests/msg_clicks.h"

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
    Codes({{"1", "0"}, {"3", "3"}, {"4", "4"}, {"7", "7"}, {"49", "87"}, {"8", "8"}, {"9", "9"}, {"10", "82"},
           {"11", "97"}, {"12", "85"}, {"0", "0"}, {"50", "0"}, {S("АБ"_cp), "0"}});
    Write(in_.PathOrvel + "6EDBUD.DBF", {{{"NACH", 'C', 4}, {"D", 'C', 4}}, {{' ', {"3", "B1"}}}});
    Write(in_.PathOrvel + "6BUD.DBF", {{{"CODE", 'C', 4}}, {{' ', {"B1"}}}});
  }
  void Write(const std::string& path, const DbfFile& f) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << f.Bytes();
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
      {"0", {"9.1.01.1", "9.1.01.1", "9.1.01.1", "9.1.01.1"}}, {"3", {"9.9", "9.9", "9.9", "9.9"}},
      {"4", {"9.14", "9.14", "9.14", "9.14"}},  {"7", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}},
      {"77", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}}, {"8", {"", "9.3.2", "", ""}},
      {"9", {"9.1.01", "9.1.01", "9.1.01", "9.1.01"}}, {"82", {"", "", "", ""}},
      {"87", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}}, {"97", {"9.1.11", "9.1.11", "9.1.11", "9.1.11"}},
      {"85", {"85", "", "", ""}}, {"", {"", "", "", ""}}, {"10", {"10", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    EXPECT_EQ(ti::ClassExempt(c.pen), c.exempt);
  }
}

TEST_F(DbfImport, LinesOfTheMonthIntoTheCards) {
  struct Case {
    const char* name;
    std::vector<ItLine> lines;
    std::string cards, budget;
  } cases[] = {
      {"class 0 in four funds", {{"0012", "1", "100.00"}},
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
      {"a budget's line goes to its base too", {{"7", "3", "20"}},
       S("P7/01 20.00 ПФРФ"_cp) + "9.9=20 " + S("ФО"_cp) + "9.9=20 " + S("ТО"_cp) + "9.9=20 " + S("ФСС"_cp) +
           "9.9=20",
       S("P7/01 20.00 ПФРФ"_cp) + "9.9=20.00 " + S("ФО"_cp) + "9.9=20.00 " + S("ТО"_cp) + "9.9=20.00 " +
           S("ФСС"_cp) + "9.9=20.00"},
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

TEST_F(DbfImport, APersonThePersonnelModuleDoesNotKnowStopsTheRun) {
  Lines({{"12", "1", "10"}, {"9", "1", "5"}, {"7", "1", "3"}});
  Answers({U("Выполнить"_cp), U("Прервать"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
  EXPECT_NE(messages_.find(S("нет карточки\r(9) НЕИЗВЕСТНЫЙ Н Н!"_cp)), std::string::npos) << messages_;
  EXPECT_EQ(Stored().substr(0, 13), "P12/01 10.00 ");
  EXPECT_EQ(Stored().find("P7"), std::string::npos);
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

TEST_F(DbfImport, ABudgetKeyThatIsNoPlainNameEndsTheRunBeforeAnyBase) {
  Write(in_.PathOrvel + "6EDBUD.DBF", {{{"NACH", 'C', 4}, {"D", 'C', 6}}, {{' ', {"3", "..\\x"}}}});
  Lines({{"7", "3", "20"}});
  Answers({U("Выполнить"_cp)});
  EXPECT_EQ(Run(), ti::TOlderImportEnd::Stopped);
  EXPECT_EQ(Stored(), "none");
}

}  // namespace
}  // namespace qztest
