// The report document without its window: the title rules, the run's date
// and host rules, the record saved and read back, the persons list's
// commands (prefixes, text load) and the modified flag.
#include <gmock/gmock.h>

#include "library/base/QzAsk.h"
#include "library/records/QzBase.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"

namespace pelkortest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(PelkorRules, TheFundOfficeCodeAndTheYear) {
  // 87 and 12 are each filled to three digits, giving 087012. In 1234567 there is no dash: the
  // result keeps its last three digits and has zeros for the second part. An empty number gives
  // six zeros.
  const std::pair<const char*, const char*> pfr[] = {
      {"087-012-003456", "087012"}, {"87-12-3456", "087012"}, {"1234567", "567000"}, {"", "000000"}};
  for (const auto& [num, code] : pfr) EXPECT_EQ(PelkorPfrOf(num), code) << num;
  THeadVar var;
  TPelkorModel m(var);
  // Other characters are dropped, short years are filled with zeros on the left, and of a longer
  // number the last four digits stay: 120199 becomes 0199.
  const std::pair<const char*, const char*> years[] = {
      {"19", "0019"}, {"2019x", "2019"}, {"x", "0000"}, {"120199", "0199"}};
  for (const auto& [typed, shown] : years) {
    m.Value("Year") = typed;
    m.EditYearExit();
    EXPECT_EQ(m.Get("Year"), shown) << typed;
  }
  // Here the first six digits stay, unlike the year, which keeps its last four.
  m.Value("PFR") = " 087012x9";
  m.EditPFRExit();
  EXPECT_EQ(m.Get("PFR"), "087012");
}

TEST(PelkorRules, TypeTwoEmptiesAndDisablesTheKpp) {
  THeadVar var;
  TPelkorModel m(var);
  m.Value("KPP") = "770701001";
  // UserEdit acts as typing does and brings the consequences with it; Value above just stores.
  // Turning to type 2 therefore has to go through UserEdit for the KPP to be emptied.
  m.UserEdit("Type", "2");
  EXPECT_EQ(m.Get("KPP"), "");
  EXPECT_FALSE(m.KppEnabled);
  EXPECT_FALSE(m.LabelKPPInfo.Enabled);
  m.UserEdit("Type", "1");
  EXPECT_TRUE(m.KppEnabled);
  // the INN label follows the type's number of digits
  m.UserEdit("INN", "7707083893");
  EXPECT_FALSE(m.LabelINNInfo.Error);
  m.UserEdit("Type", "2");
  // Nine digits, which is too short for type 2 with its twelve.
  m.UserEdit("INN", "770708389");
  EXPECT_TRUE(m.LabelINNInfo.Error);
  EXPECT_EQ(m.LabelINNInfo.Caption, S("Ошибка"_cp));
}

class PelkorRun : public PelkorTree {};

TEST_F(PelkorRun, ANewDocumentThenItsRecordReadBack) {
  // The clock and the GUID are set before Open, because Open puts both into a new document.
  DayClock clock(2019, 3, 5);
  plat::SetGuidForTest("11111111-2222-3333-4444-555555555555");
  qztest::AskAnswers answers;
  {
    TPelkorModel m(var_);
    ASSERT_TRUE(m.Open());
    EXPECT_TRUE(answers.asked.empty());  // a new document: no date question
    EXPECT_EQ(m.Get("Date"), "05.03.2019");
    EXPECT_EQ(m.Get("Time"), "10:20:30");
    EXPECT_EQ(m.Get("GUID"), "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(m.Get("Type"), "1");  // no directory: a legal entity
    EXPECT_FALSE(m.Modified());
    // The blanks at both ends are there to be lost: the stored record below has the name without
    // them.
    m.UserEdit("NameK", S("  ООО Ромашка "_cp));
    EXPECT_TRUE(m.Modified());  // typing counts as a change
    m.Value("ИСХД"_cp) = "3";
    m.ComboSet("R2TipForm", "1");
    // Given out of order on purpose. After the sort the second of these comes first, and the
    // record must keep that order.
    m.Persons = {{S("ПЕТРОВ"_cp), S("ПЁТР"_cp), "", "112-233-445 95", "\r\tStart\t20180101"},
                 {S("АНДРЕЕВ"_cp), S("АНДРЕЙ"_cp), S("АНДРЕЕВИЧ"_cp), "", ""}};
    m.PersonsSort();
    m.Lines = {{"1", S("Цех"_cp), S("Сварщик"_cp), "1.5", "2", S("Сварка"_cp), S("Приказ"_cp), S("\r\tОУТ\t27-1"_cp)}};
    // The save has to be done before the file is opened by hand below, and the model's scope ends
    // here so that the second run starts from the file alone.
    ASSERT_TRUE(m.Close(true));
  }
  // The document's date goes back to the host as year, month and day without dots: 05.03.2019
  // becomes 20190305.
  EXPECT_EQ(var_.DateYMD, "20190305");
  EXPECT_EQ(var_.Number, "");
  // the record as stored
  TQzBase b;
  b.Assign(var_.FileMain);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordFind(S("К"_cp), S("Основные"_cp)));
  ASSERT_TRUE(b.RecordRead());
  EXPECT_EQ(b.FieldGet("NameK", ""), S("ООО Ромашка"_cp));
  EXPECT_EQ(b.FieldGet("Date", ""), "20190305");
  EXPECT_EQ(b.FieldGet("R2TipForm", ""), "1");
  // One field name holds a value for each person, so the count is 2 and reading the field gives
  // the first of them.
  EXPECT_EQ(b.FieldCount(S("R2_И0"_cp)), 2);
  EXPECT_EQ(b.FieldGet(S("R2_И0"_cp), ""), S("АНДРЕЕВ"_cp));  // display order
  EXPECT_EQ(b.FieldCount("KPP"), 0);                          // an empty value is not stored
  // Closed before the next model opens the same file.
  b.BaseClose();
  // a new run: the same document back, no question on the same date
  {
    TPelkorModel m(var_);
    ASSERT_TRUE(m.Open());
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(m.Get("NameK"), S("ООО Ромашка"_cp));
    EXPECT_EQ(m.Get("ИСХД"_cp), "3");
    EXPECT_EQ(m.Get("R2TipForm"), "1");
    ASSERT_EQ(m.Persons.size(), 2u);
    EXPECT_EQ(m.Persons[0][0], S("АНДРЕЕВ"_cp));
    EXPECT_EQ(m.Persons[0][3], "");  // stored as a blank, read back trimmed
    EXPECT_EQ(m.Persons[1][4], "\r\tStart\t20180101");
    ASSERT_EQ(m.Lines.size(), 1u);
    EXPECT_EQ(m.Lines[0][3], "1.5");
    EXPECT_EQ(m.Lines[0][7], S("\r\tОУТ\t27-1"_cp));
    EXPECT_FALSE(m.Close(false));
  }
  // The test GUID is global and would otherwise reach the tests that run later.
  plat::SetGuidForTest(std::nullopt);
}

TEST_F(PelkorRun, TheHostsValuesAndTheChangedDate) {
  DayClock clock(2019, 3, 1);
  qztest::AskAnswers answers;
  var_.Year = "2018";
  var_.DateYMD = "20190301";
  {
    TPelkorModel m(var_);
    ASSERT_TRUE(m.Open());
    m.Value("Year") = "2018";
    // This stores the record the cases below start from: year 2018, dated 1 March 2019.
    ASSERT_TRUE(m.Close(true));
  }
  const struct {
    const char* what;
    const char* hostYear;
    const char* hostDate;
    int questions;
    const char* year;
    const char* date;
  } cases[] = {
      {"the same date: nothing renewed", "2018", "20190301", 0, "2018", "01.03.2019"},
      {"the host's year wins over the stored one", "2019", "20190301", 0, "2019", "01.03.2019"},
      {"another date: the message, and today's service information", "2018", "20190305", 1, "2018", "10.03.2019"},
  };
  for (const auto& c : cases) {
    // The clock is moved nine days past the stored date, so 01.03.2019 below proves that the old
    // date was kept and 10.03.2019 that it was renewed.
    clock.Set(2019, 3, 10);
    plat::SetGuidForTest("AAAAAAAA-2222-3333-4444-555555555555");
    // The answers object serves the whole loop, so the count must start from zero in each case.
    answers.asked.clear();
    var_.Year = c.hostYear;
    var_.DateYMD = c.hostDate;
    TPelkorModel m(var_);
    ASSERT_TRUE(m.Open());
    ASSERT_EQ(int(answers.asked.size()), c.questions) << c.what;
    EXPECT_EQ(m.Get("Year"), c.year) << c.what;
    EXPECT_EQ(m.Get("Date"), c.date) << c.what;
    // The number of questions also tells whether the service information was renewed: GUID and
    // time change together with the date, or the stored GUID stays.
    if (c.questions) {
      EXPECT_EQ(answers.asked[0].text,
                S("\rДата документа изменилась.\r\rБудет обновлена \"Служебная информация\"!\r"_cp));
      EXPECT_EQ(m.Get("GUID"), "AAAAAAAA-2222-3333-4444-555555555555");
      EXPECT_EQ(m.Get("Time"), "10:20:30");
    } else {
      EXPECT_NE(m.Get("GUID"), "AAAAAAAA-2222-3333-4444-555555555555") << c.what;
    }
    // Closed without saving, which leaves the stored record as it was for the next case.
    m.Close(false);
  }
  plat::SetGuidForTest(std::nullopt);
}

TEST_F(PelkorRun, ClosingAfterAChangeAsks) {
  // Two answers for four calls of CloseQuery: the first two find no change made by the user and
  // must not ask.
  qztest::AskAnswers answers({kQzAskOK, kQzAskCancel});
  TPelkorModel m(var_);
  ASSERT_TRUE(m.Open());
  EXPECT_TRUE(m.CloseQuery());  // nothing changed
  m.Value("NameK") = "put in by the program";
  EXPECT_TRUE(m.CloseQuery());
  m.UserEdit("NameK", "typed");
  EXPECT_FALSE(m.CloseQuery());  // "Вернуться"
  EXPECT_EQ(m.Focus, "BitBtnOK");
  EXPECT_TRUE(m.CloseQuery());  // "Отменить"
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].text,
            S("\rВ декларацию были внесены изменения!\rОтменить их или вернуться для сохранения?\r"_cp));
  // a failing check still lets the user save
  m.DocumentCheck = [] { return false; };
  qztest::AskAnswers save({kQzAskOK, kQzAskCancel});
  EXPECT_FALSE(m.SaveQuery());
  EXPECT_TRUE(m.SaveQuery());
  EXPECT_THAT(save.asked[0].text, HasSubstr(S("реботе"_cp)));
  m.Close(false);
}

TEST(PelkorPersons, SurnamePrefixes) {
  THeadVar var;
  TPelkorModel m(var);
  m.Persons = {{"B", "", "", "", ""}, {"A", "", "", "", ""}};
  // Each command asks once, even the removal that finds nothing to remove, so the Cancel falls to
  // the last PrefixAdd.
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK, kQzAskOK, kQzAskOK, kQzAskCancel});
  m.PrefixAdd('-');
  m.PrefixAdd('-');
  // Two additions give two characters, and the list is in order by surname again, since A was put
  // in second. A removal then takes off one character, not both.
  EXPECT_EQ(m.Persons[0][0], "--A");
  m.PrefixRemove('-');
  EXPECT_EQ(m.Persons[0][0], "-A");
  EXPECT_EQ(m.Persons[1][0], "-B");
  m.PrefixRemove('+');  // nothing to remove
  EXPECT_EQ(m.Persons[0][0], "-A");
  m.PrefixAdd('+');  // refused
  EXPECT_EQ(m.Persons[0][0], "-A");
  EXPECT_TRUE(m.Modified());
  EXPECT_EQ(m.Get("СТЖД"_cp), "2");
  EXPECT_EQ(answers.asked[0].text,
            S("\rДобавить к \"Фамилиям\" начальный символ \"-\"?\r(Если символ есть, будет добавлен еще один.)\r"_cp));
  EXPECT_EQ(answers.asked[0].second, S("Нет"_cp));
}

TEST(PelkorPersons, TheTextFileLoad) {
  std::vector<TPelkorPerson> persons = {{S("ИВАНОВ"_cp), S("ИВАН"_cp), S("ИВАНОВИЧ"_cp), "", ""}};
  std::vector<std::string> log;
  // The fields between the bars are surname, name, patronymic and SNILS, and the closing bar may
  // be left out. Five lines go in, the empty one is passed over without a log line, and one
  // matches the person already there: 1 + 3 = 4 persons.
  PersonsTextLoad(persons,
                  {S("|ИВАНОВ|ИВАН|ИВАНОВИЧ|112-233-445 95|"_cp), "", S("|ПЕТРОВ|ПЁТР||111-111-111 11|"_cp),
                   S("|ПЕТРОВ|ПЁТР||222-222-222 22"_cp), S("|СИДОРОВ"_cp)},
                  [&](const std::string& l) { log.push_back(l); });
  ASSERT_EQ(persons.size(), 4u);
  EXPECT_EQ(persons[0][3], "112-233-445 95");  // filled in, no new line
  EXPECT_EQ(persons[1][3], "111-111-111 11");  // two namesakes with other SNILS
  EXPECT_EQ(persons[2][3], "222-222-222 22");
  EXPECT_EQ(persons[3][0], S("СИДОРОВ"_cp));  // the missing fields empty
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], S("  \"112-233-445 95\" () \"ИВАНОВ ИВАН ИВАНОВИЧ\" повтор"_cp));
  // The name is joined with blanks even when the patronymic is empty, hence the blank before the
  // closing quote. The word at the end of the first log line marks a person who was already in the
  // list.
  EXPECT_EQ(log[1], S("  \"111-111-111 11\" () \"ПЕТРОВ ПЁТР \""_cp));
}

}  // namespace
}  // namespace pelkortest
