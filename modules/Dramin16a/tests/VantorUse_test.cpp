// The personnel file's record classes on real files: a new file, the nouns
// and display text, the first free personnel number, keys of a working year
// beside records of other prefixes, the remembered card data of Init.QzB, and
// an open period row as stored.
#include "modules/Dramin16a/VantorUse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/base/QzAsk.h"
#include "library/lists/QzBJobIt.h"
#include "library/records/QzBCnt.h"
#include "library/tests/ask_answers.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/common/formats/PersonnelMain.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Fields;

class Vantor : public ::testing::Test {
 protected:
  Vantor() { use.SetFileName(path); }

  // Every record of the file, header record 1 first.
  std::vector<Fields> All() {
    std::vector<Fields> out;
    for (auto& r : qztest::RawRead(qztest::ReadAll(path)).records) out.push_back(r.fields);
    return out;
  }
  // The record whose code field (К or Г) has the value.
  Fields Of(const std::string& code) {
    for (Fields& r : All())
      for (const auto& [c, v] : r)
        if ((c == S("К"_cp) || c == S("Г"_cp)) && v == code) return r;
    return {};
  }

  qztest::DraminBuild build;
  qztest::TempDir dir;
  qztest::TestClock clock;
  plat::ui::HeadlessScope ui;
  const std::string path = dir / "Main.QzB";
  TVantorUse use;
};

TEST_F(Vantor, ANewFileHasTheDictionaryAndTheRootGroup) {
  ASSERT_TRUE(use.BasePrepare(true, true, true));
  const std::vector<Fields> all = All();
  ASSERT_EQ(all.size(), 2u);
  const Fields& header = all[0];
  ASSERT_EQ(header.size(), 7u + 286u);
  const Fields first = {{S("К"_cp), S("Код"_cp)},
                        {S("Г"_cp), S("Группа"_cp)},
                        {S("Н"_cp), S("Наименование"_cp)},
                        {S("П"_cp), S("Принадлежность группам"_cp)},
                        {S("В"_cp), S("Востребованность"_cp)},
                        {S("И"_cp), S("Исправление"_cp)},
                        {S("З"_cp), S("Занятость"_cp)},
                        {S("ФН"_cp), S("Табельный номер"_cp)}};
  EXPECT_EQ(Fields(header.begin(), header.begin() + 8), first);
  // captions as they stand, misspellings included
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(header[7 + 217], P(S("УЗ"_cp), S("Воинсоке звание"_cp)));
  EXPECT_EQ(header[7 + 253], P(S("ЗИО"_cp), S("Наименование организации, присвоевшей звание"_cp)));
  EXPECT_EQ(header.back(), P(S("УТС"_cp), S("Ученая степень"_cp)));
  EXPECT_EQ(
      all[1],
      (Fields{{S("Г"_cp), " "}, {S("Н"_cp), S("Картотека отдела кадров"_cp)}, {S("П"_cp), " "}, {S("В"_cp), "1"}}));
  EXPECT_TRUE(std::filesystem::exists(dir / "Main.Qzi"));
}

TEST_F(Vantor, NounsOfGroupsAndCards) {
  struct Case {
    int kind, wordCase;
    std::string_view noun;
  } cases[] = {{1, 257, "групп"_cp},
               {0, 257, "карточек"_cp},
               {0, 2, "карточке"_cp},
               {0, 5, "карточке"_cp},
               {7, 0, "карточка"_cp},
               {1, 0, "группа"_cp},
               {1, 260, "группами"_cp},
               {0, 6, ""},
               {1, 262, ""},
               {0, -1, ""}};
  for (const Case& c : cases) EXPECT_EQ(use.Noun(c.kind, c.wordCase), c.noun) << c.kind << "," << c.wordCase;
  EXPECT_EQ(use.CodeField(1), S("Г"_cp));
  EXPECT_EQ(use.CodeField(0), S("К"_cp));
  EXPECT_EQ(use.CodeField(2), S("К"_cp));
}

TEST_F(Vantor, DisplayTextOfACardAndOfAGroup) {
  TQzBase card;
  card.FieldAdd("ФН"_cp, "12");
  card.FieldAdd("ФФ"_cp, "ИВАНОВ"_cp);
  card.FieldAdd("ФИ"_cp, "ИВАН"_cp);
  EXPECT_EQ(use.CodeOfText(0, card), S("(12) ИВАНОВ ИВАН "_cp));
  TQzBase group;
  group.FieldAdd("Г"_cp, "5");
  group.FieldAdd("Н"_cp, "ОТДЕЛ"_cp);
  EXPECT_EQ(use.CodeOfText(1, group), S("ОТДЕЛ"_cp));
  EXPECT_EQ(use.CodeOfText(0, group), "()   ");
}

TEST_F(Vantor, FirstFreePersonnelNumber) {
  auto numbers = [](std::initializer_list<const char*> list) {
    std::vector<Fields> cards;
    int key = 0;
    for (const char* n : list) cards.push_back({{S("К"_cp), std::to_string(key++)}, {S("ФН"_cp), n}});
    return cards;
  };
  struct Case {
    const char* name;
    std::vector<Fields> cards;
    std::string free;
  } cases[] = {
      {"no cards", {}, "1"},
      {"1 to 9 taken", numbers({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), "10"},
      {"1, 2, 4", numbers({"1", "2", "4"}), "3"},
      {"a blank-padded number blocks itself", numbers({"1", " 5 ", "2", "3", "4"}), "6"},
      {"a number with a letter blocks nothing", numbers({"1", "12А"_cp.data()}), "2"},
      {"leading zeros block only themselves", numbers({"007", "1"}), "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    qztest::MakePersonnel(path, c.cards);
    EXPECT_EQ(use.FreeNumber(), c.free);
  }
  // "12А"_cp.data() really blocks nothing: with 1 to 11 taken, 12 is free
  std::filesystem::remove(path);
  qztest::MakePersonnel(path, numbers({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12А"_cp.data()}));
  EXPECT_EQ(use.FreeNumber(), "12");

  // A file that cannot be opened: the engine's own message, then "1".
  qztest::AskAnswers answers({kQzAskAbort, kQzAskAbort, kQzAskAbort});
  use.SetFileName(dir / "missing/Main.QzB");
  EXPECT_EQ(use.FreeNumber(), "1");
}

TEST_F(Vantor, KeysOfTheWorkingYearBesideRecordsOfOtherPrefixes) {
  // the file of 2017 with a card taken over from 2016; the card and the root left locked
  qztest::MakePersonnel(path,
                        {{{S("К"_cp), "20161"}, {S("ФН"_cp), "3"}, {S("ФФ"_cp), S("СИДОРОВ"_cp)}, {S("И"_cp), "1"}}});
  {
    // the root group is the first record after the header
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen() && b.RecordGo(2) && b.RecordEdit());
    b.FieldSet("И"_cp, "1");
    ASSERT_TRUE(b.RecordPost() && b.BaseClose());
  }
  clock.Tick();
  use.CodePrefixSet("2017");
  use.CodePrefixEmpty = true;

  qztest::MsgScript msgs(ui);
  TQzBJobIt job;
  job.Use = &use;
  job.OnCardShow = [](int, TQzForm*, bool) { return 1; };
  job.OnCardStore = [](TQzBJobIt&, int, TQzBase& record, TQzForm*, bool) { record.FieldSet("ДН"_cp, "X"); };
  std::int32_t error = 0;
  const std::string yes = S("Да"_cp), allow = S("Разрешить"_cp);
  for (const auto& [kind, code] : {std::pair{1, " "}, std::pair{0, "20161"}}) {
    SCOPED_TRACE(code);
    msgs.Then("OK").Then(allow);
    EXPECT_TRUE(job.Unlock(kind, code, error));
    std::string edited = code;
    EXPECT_TRUE(job.Edit(kind, edited, error, nullptr));
    EXPECT_THAT(Of(code), ::testing::Contains(std::pair{S("ДН"_cp), S("X")}));
    clock.Tick();
  }
  // the card goes; the root stays for its claim counter, not for its prefix
  msgs.Then(yes);
  EXPECT_TRUE(job.Delete(0, "20161", error));
  msgs.Then("OK");
  EXPECT_FALSE(job.Delete(1, " ", error));
  ASSERT_EQ(msgs.shown.size(), 6u);
  EXPECT_EQ(msgs.shown[4].text, S("\rПроизводить удаление карточки\r((3) СИДОРОВ  )?\r"_cp));
  EXPECT_NE(msgs.shown[5].text.find(S("Группа используется в прочих данных."_cp)), std::string::npos);
  EXPECT_EQ(msgs.unexpected, 0);
  EXPECT_TRUE(Of("20161").empty());

  // new cards of 2017 start at 20170 whatever other prefixes hold
  std::filesystem::remove(path);
  qztest::MakePersonnel(path, {{{S("К"_cp), "20161"}}, {{S("К"_cp), "2016"}}});
  for (const char* expected : {"20170", "20171"}) {
    std::string code;
    EXPECT_TRUE(job.Add(0, code, error, nullptr));
    EXPECT_EQ(code, expected);
  }
}

TEST_F(Vantor, RememberedCardDataTrimsTheSurnameNotTheAddress) {
  const std::string ini = dir / "Init.QzB";
  TRememberedCardIni a;
  a.SetFileName(ini);
  a.Surname = "  ИВАНОВ "_cp;
  a.Sex = "1";
  a.Address[20] = " 12 ";
  ASSERT_TRUE(a.Save());
  // the header's order and the record as saved
  const auto records = qztest::RawRead(qztest::ReadAll(ini)).records;
  ASSERT_EQ(records.size(), 2u);
  const Fields& header = records[0].fields;
  ASSERT_EQ(header.size(), 35u);
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < 7; ++i) codes.push_back(header[i].first);
  EXPECT_THAT(codes, ::testing::ElementsAre(S("К"_cp), S("ХФФ"_cp), S("ХФИ"_cp), S("ХФО"_cp), S("ХФИНН"_cp),
                                            S("ХФС"_cp), S("ХФП"_cp)));
  EXPECT_EQ(header[34], (std::pair{S("РК"_cp), S("Квартира"_cp)}));
  EXPECT_EQ(records[1].fields, (Fields{{S("К"_cp), S("Настройки базы данных"_cp)},
                                       {S("ХФФ"_cp), S("ИВАНОВ"_cp)},
                                       {S("ХФП"_cp), "1"},
                                       {S("РК"_cp), "12"}}));

  // values with blanks put there by another writer: only the Х fields are trimmed
  {
    TQzBase b;
    b.Assign(ini);
    ASSERT_TRUE(b.BaseOpen() && b.RecordGo(2) && b.RecordEdit());
    b.FieldSet("ХФФ"_cp, "  ПЕТРОВ  "_cp);
    b.FieldSet("РК"_cp, " 7 ");
    ASSERT_TRUE(b.RecordPost() && b.BaseClose());
  }
  clock.Tick();
  TRememberedCardIni b;
  b.SetFileName(ini);
  b.Surname = "old";
  ASSERT_TRUE(b.Load());
  EXPECT_EQ(b.Surname, S("ПЕТРОВ"_cp));
  EXPECT_EQ(b.Address[20], " 7 ");
  EXPECT_EQ(b.FirstName, "");

  // an empty surname removes its field
  b.Surname = "  ";
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(qztest::RawRead(qztest::ReadAll(ini)).records[1].fields,
            (Fields{{S("К"_cp), S("Настройки базы данных"_cp)}, {S("ХФП"_cp), "1"}, {S("РК"_cp), "7"}}));
  // a file without the record loads 34 empty texts
  TRememberedCardIni none;
  none.SetFileName(dir / "Other.QzB");
  none.Surname = "x";
  EXPECT_FALSE(none.Load());
  EXPECT_EQ(none.Surname, "");
}

TEST_F(Vantor, AnOpenStatusRowIsStoredAsABlankAndReadEmpty) {
  TQzBase card;
  for (const vantor::TRowGroup* g : {&vantor::kStatusRows}) {
    // written per row in the group's writing order, an empty end as the appender stores it
    const std::string values[] = {"20170101", "", "1"};
    for (std::size_t i = 0; i < g->Write.size(); ++i) card.FieldAdd(g->Write[i], values[i]);
  }
  card.FieldAdd("К"_cp, "20170");
  qztest::MakePersonnel(path, {});
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    b.FieldsCopyFrom(card);
    ASSERT_TRUE(b.RecordAppend() && b.BaseClose());
  }
  EXPECT_EQ(Of("20170"),
            (Fields{{S("ФС1"_cp), "20170101"}, {S("ФС2"_cp), " "}, {S("ФСк"_cp), "1"}, {S("К"_cp), "20170"}}));
  TQzBase read;
  ASSERT_TRUE(use.RecordOfCode(0, "20170", read));
  EXPECT_EQ(vantor::GroupRows(read, vantor::kStatusRows),
            (std::vector<std::vector<std::string>>{{"1", "20170101", ""}}));
}

}  // namespace
