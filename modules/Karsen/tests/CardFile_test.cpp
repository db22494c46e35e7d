// The card file's record class in-process: the dictionary of each build, the
// nouns and the record title, the number lists over any file with К, ТНОМ
// and ОТД, the key list, and look-ups answered from the file's image until
// the file changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "modules/Karsen/tests/karsen_files.h"

namespace {

using karsen::TCardFields;
using karsen::TMainUse;
using qztest::Fields;
using ::testing::ElementsAreArray;

// Runs TMainUse and the list functions over small files in a temporary directory. The file tests
// write their cards with MakeCards or MakeCoded and read them back, either through a TMainUse that
// was first given the path by SetFileName, or through functions that take the path themselves.
// TMainUse answers look-ups from an image of the file and renews it when the file's stamp moves,
// so the fixture's clock decides when a change becomes visible. The nouns and the record title
// need no file.
class CardFile : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ / name; }
  qztest::TempDir dir_;
  qztest::KarsenBuild build_;
  qztest::TestClock clock_;  // every change gets a stamp of its own
};

// A file made without cards still holds one record, the header, whose fields are the dictionary:
// each code with its caption as the value.
TEST_F(CardFile, EachBuildWritesItsDictionary) {
  for (TCardFields fields : {TCardFields::Newer, TCardFields::Older}) {
    const bool newer = fields == TCardFields::Newer;
    SCOPED_TRACE(newer ? "newer" : "older");
    const std::string path = Path(newer ? "new.QzB" : "old.QzB");
    qztest::MakeCards(path, fields, {});
    const qztest::RawFile raw = qztest::RawRead(qztest::ReadAll(path));
    ASSERT_EQ(raw.records.size(), 1u);
    std::vector<std::string> codes;
    for (const auto& [c, v] : raw.records[0].fields) codes.push_back(c);
    std::vector<std::string> expected = {S("К"_cp), S("В"_cp), S("И"_cp), S("З"_cp)};
    for (auto c : {"ФК"_cp, "ТНОМ"_cp, "ФИО"_cp, "ОТД"_cp, "ВЫС"_cp, "ГРП"_cp, "УВЛ"_cp, "КАД"_cp})
      expected.push_back(S(c));
    // The newer build's two extra codes stand in the middle of the dictionary, ВычП after КАД and
    // НДФЛъ after СНДФ, so they cannot simply be appended to the older list.
    if (newer) expected.push_back(S("ВычП"_cp));
    for (auto c : {"НДФЛ"_cp, "КНДФ"_cp, "СНДФ"_cp}) expected.push_back(S(c));
    if (newer) expected.push_back(S("НДФЛъ"_cp));
    for (auto c :
         {"ДПК"_cp,  "ДПП"_cp,  "КДП"_cp,  "СДП"_cp,  "ПНН"_cp, "ПНЗ"_cp, "НТР"_cp, "НТК"_cp, "ОПН"_cp, "ОПНК"_cp,
          "ИПН"_cp,  "НСТП"_cp, "ФРНЧ"_cp, "ФРКЦ"_cp, "ТРР"_cp, "ПУН"_cp, "ПУЗ"_cp, "УТР"_cp, "УТК"_cp, "ОПУ"_cp,
          "ОПУК"_cp, "ИПУ"_cp,  "УСТП"_cp, "УНЧ"_cp,  "УКЦ"_cp, "РНУ"_cp, "ННУ"_cp, "ДНУ"_cp, "КНУ"_cp, "ЦКД"_cp,
          "ЦСД"_cp,  "ЦКС"_cp,  "ЦСС"_cp,  "ЦПР"_cp,  "ЦФЛ"_cp, "ЦКВ"_cp, "ЦСВ"_cp})
      expected.push_back(S(c));
    // Compares order and count too, so a newer code turning up in the older build's file fails
    // here.
    EXPECT_THAT(codes, ElementsAreArray(expected));
    // captions with a Latin letter among the Cyrillic ones
    std::map<std::string, std::string> caption(raw.records[0].fields.begin(), raw.records[0].fields.end());
    EXPECT_EQ(caption[S("ФК"_cp)], "G-" + S("код"_cp));
    EXPECT_EQ(caption[S("ДПК"_cp)], "K-" + S("код параметра"_cp));
    // This caption and the next look alike on screen but differ in bytes: the Latin letter is the
    // first "с" of the double one here and the second there.
    EXPECT_EQ(caption[S("НСТП"_cp)], S("Не ра"_cp) + "c" + S("считывать при расчете зарплаты"_cp));
    EXPECT_EQ(caption[S("УСТП"_cp)], S("Не рас"_cp) + "c" + S("читывать при расчете зарплаты"_cp));
    EXPECT_EQ(caption[S("ЦФЛ"_cp)], S("Наз. вычета"_cp));
  }
}

// Adding 256 to the case asks for the plural: 257 is 256 + 1, the plural of case 1. Cases run from
// 0 to 5, so 6 and 262 give an empty text.
TEST_F(CardFile, NounsAndTheRecordTitle) {
  TMainUse use(TCardFields::Newer);
  const struct {
    int wordCase;
    std::string_view noun;
  } nouns[] = {{0, "карточка"_cp},
               {1, "карточки"_cp},
               {2, "карточке"_cp},
               {3, "карточку"_cp},
               {4, "карточкой"_cp},
               {5, "карточке"_cp},
               {256, "карточки"_cp},
               {257, "карточек"_cp},
               {258, "карточкам"_cp},
               {259, "карточки"_cp},
               {260, "карточками"_cp},
               {261, "карточках"_cp},
               {6, ""},
               {262, ""}};
  for (const auto& n : nouns) EXPECT_EQ(use.Noun(0, n.wordCase), n.noun) << n.wordCase;

  TQzBase record;
  record.FieldAdd("ТНОМ"_cp, "17");
  // Without a name the title still ends in the colon and space; the name is appended after them
  // once the record has one.
  EXPECT_EQ(use.CodeOfText(0, record), "\"17\": ");
  record.FieldAdd("ФИО"_cp, "ИВАНОВ И И"_cp);
  EXPECT_EQ(use.CodeOfText(0, record), "\"17\": " + S("ИВАНОВ И И"_cp));
}

TEST_F(CardFile, NumberListsOverAnyFileWithTheThreeFields) {
  // the loan module's file is no card file: the header record is the library's
  const std::string path = Path("Loans.QzB");
  // An empty argument leaves its field out altogether instead of writing it empty.
  auto card = [](const std::string& key, const std::string& number, const std::string& otdel) {
    Fields f;
    if (!key.empty()) f.emplace_back(S("К"_cp), key);
    if (!number.empty()) f.emplace_back(S("ТНОМ"_cp), number);
    if (!otdel.empty()) f.emplace_back(S("ОТД"_cp), otdel);
    f.emplace_back(S("ФИО"_cp), "X");
    return f;
  };
  // Cards that must not be listed: number 4 has no key, key 8 has no number, A7 is not all digits,
  // and one number is 256 digits long. The last card's department is " 1" with a space, so its
  // number 8 is in the full list but not in department 1.
  qztest::MakeCoded(path, {card("1", "10", "1"), card("2", "1", "1"), card("3", "3", "2"), card("4", "2", "1"),
                           card("5", "11", "2"), card("6", "5", "1"), card("7", "A7", "1"), card("", "4", "1"),
                           card("8", "", "1"), card("9", "007", "1"), card("10", "07", "10"),
                           card("11", std::string(256, '9'), "1"), card("12", "8", " 1")});
  // Neighbouring numbers are joined into ranges, and shorter numbers come before longer ones. So
  // 07 follows 8 and is not joined to it, 007 comes last, and the missing 4 separates 1-3 from 5.
  const struct {
    const char* name;
    const char* otdel;  // nullptr: every card
    std::string text;
  } cases[] = {
      {"every card", nullptr, "1-3,5,8,07,10-11,007"},
      {"one department", "1", "1-2,5,10,007"},
      {"a department compared exactly", "10", "07"},
      {"a department without cards", "99", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Preset so that the department without cards proves the text is really replaced by an empty
    // one, with true returned.
    std::string text = "untouched";
    EXPECT_TRUE(c.otdel ? karsen::NumberListOfOtdelOfFile(path, c.otdel, text) : karsen::NumberListOfFile(path, text));
    EXPECT_EQ(text, c.text);
  }
  std::string text = "untouched";
  // A missing file differs from an empty result: false is returned and the caller's text stays.
  EXPECT_FALSE(karsen::NumberListOfFile(Path("none.QzB"), text));
  EXPECT_EQ(text, "untouched");
}

// Three numbers in a row and a pair both become ranges, 5 stands alone and A7 is dropped. The
// cards have no department, which the full list does not need.
TEST_F(CardFile, TheExampleOfThePersonnelNumbers) {
  const std::string path = Path("Karsen03.QzB");
  std::vector<Fields> cards;
  int key = 1;
  for (const char* number : {"1", "2", "3", "5", "10", "11", "A7"})
    cards.push_back({{S("К"_cp), std::to_string(key++)}, {S("ТНОМ"_cp), number}});
  qztest::MakeCards(path, TCardFields::Newer, cards);
  std::string text;
  ASSERT_TRUE(NumberListOfFile(path, text));
  EXPECT_EQ(text, "1-3,5,10-11");
}

// The separator goes before every key, the first included, so the caller gets ",20,3" and not
// "20,3". A card without a key adds neither key nor separator.
TEST_F(CardFile, KListGivesEveryKeyAfterTheSeparator) {
  TMainUse use(TCardFields::Older);
  std::string text = "untouched";
  use.SetFileName(Path("none.QzB"));
  EXPECT_FALSE(KListOfFile(use.FileName, ",", text));
  EXPECT_EQ(text, "untouched");

  use.SetFileName(Path("Karsen01.QzB"));
  qztest::MakeCards(use.FileName, TCardFields::Older, {});
  // A file with no cards succeeds and empties the text, unlike the missing file above.
  EXPECT_TRUE(KListOfFile(use.FileName, ",", text));
  EXPECT_EQ(text, "");

  use.SetFileName(Path("Karsen02.QzB"));
  qztest::MakeCards(use.FileName, TCardFields::Older,
                    {{{S("К"_cp), "20"}}, {{S("ТНОМ"_cp), "1"}}, {{S("К"_cp), "3"}, {S("ТНОМ"_cp), "2"}}});
  EXPECT_TRUE(KListOfFile(use.FileName, ",", text));
  EXPECT_EQ(text, ",20,3");
  // The second call replaces the earlier list; nothing is appended to it.
  EXPECT_TRUE(KListOfFile(use.FileName, "; ", text));
  EXPECT_EQ(text, "; 20; 3");
}

// The cards are chosen for the awkward cases: two share key 1, one has no key, and card 2 has two
// numbers. The steps depend on one another, since the later ones rely on the image loaded by the
// earlier ones.
TEST_F(CardFile, LookUpsAnswerFromTheFileAsItStands) {
  const std::string path = Path("Karsen03.QzB");
  qztest::MakeCards(path, TCardFields::Newer,
                    {{{S("К"_cp), "1"}, {S("ТНОМ"_cp), "5"}, {S("ФИО"_cp), S("ПЕРВЫЙ"_cp)}},
                     {{S("ТНОМ"_cp), "6"}, {S("ФИО"_cp), S("БЕЗ КЛЮЧА"_cp)}},
                     {{S("К"_cp), "2"}, {S("ТНОМ"_cp), "6"}, {S("ТНОМ"_cp), "5"}},
                     {{S("К"_cp), "1"}, {S("ТНОМ"_cp), "7"}, {S("ФИО"_cp), S("ВТОРОЙ"_cp)}}});
  TMainUse use(TCardFields::Newer);
  use.SetFileName(path);
  std::string value = "def";
  // the first card of a key; a field the card lacks keeps the value given
  EXPECT_TRUE(use.FieldOfCode(0, "1", "ФИО"_cp, value));
  EXPECT_EQ(value, S("ПЕРВЫЙ"_cp));
  value = "def";
  // True means the card was found, not that it has the field, so a caller must set its default
  // before each call.
  EXPECT_TRUE(use.FieldOfCode(0, "2", "ФИО"_cp, value));
  EXPECT_EQ(value, "def");
  // asked again, as answered from what the image keeps of the card
  value = "again";
  EXPECT_TRUE(use.FieldOfCode(0, "2", "ФИО"_cp, value));
  EXPECT_EQ(value, "again");
  EXPECT_TRUE(use.FieldOfCode(0, "1", "ФИО"_cp, value));
  EXPECT_EQ(value, S("ПЕРВЫЙ"_cp));
  EXPECT_FALSE(use.FieldOfCode(0, "3", "ФИО"_cp, value));
  // The file does have a card without a key, yet an empty key does not find it.
  EXPECT_FALSE(use.FieldOfCode(0, "", "ФИО"_cp, value));
  // by a field: the first card in file order with a key whose first value it is
  std::string key;
  // The card without a key has number 6 as well and comes earlier in the file; it is passed over
  // because there is no key to return.
  EXPECT_TRUE(use.FieldOfField(0, "ТНОМ"_cp, "6", key));
  EXPECT_EQ(key, "2");
  // Finds the second card of key 1, which a look-up by that key never reaches.
  EXPECT_TRUE(use.FieldOfField(0, "ТНОМ"_cp, "7", key));
  EXPECT_EQ(key, "1");
  EXPECT_FALSE(use.FieldOfField(0, "ТНОМ"_cp, "", key));
  TQzBase record;
  ASSERT_TRUE(use.RecordOfCode(0, "2", record));
  // The whole record comes back, with both number fields in their order.
  EXPECT_EQ(qztest::FieldsOf(record), (Fields{{S("К"_cp), "2"}, {S("ТНОМ"_cp), "6"}, {S("ТНОМ"_cp), "5"}}));

  // bytes changed under the file's stamp are not seen: the image answers
  const std::string bytes = qztest::ReadAll(path);
  const std::size_t at = bytes.find(S("ПЕРВЫЙ"_cp));
  ASSERT_NE(at, std::string::npos);
  // The new word has as many bytes as the old one, so the record's layout stays intact, and the
  // clock has not moved.
  qztest::Patch(path, at, S("ПЕРВАЯ"_cp));
  EXPECT_TRUE(use.FieldOfCode(0, "1", "ФИО"_cp, value));
  EXPECT_EQ(value, S("ПЕРВЫЙ"_cp));
  // a change that moves the stamp is
  clock_.Tick();
  qztest::ChangeRecord(path, "К"_cp, "2", [](TQzBase& r) { r.FieldSet("ФИО"_cp, "НОВЫЙ"_cp); });
  EXPECT_TRUE(use.FieldOfCode(0, "1", "ФИО"_cp, value));
  // Only card 2 was changed through the library, yet card 1 now shows the earlier patch: the whole
  // image was read anew.
  EXPECT_EQ(value, S("ПЕРВАЯ"_cp));
  EXPECT_TRUE(use.FieldOfCode(0, "2", "ФИО"_cp, value));
  EXPECT_EQ(value, S("НОВЫЙ"_cp));
  // and a file gone answers nothing
  std::filesystem::remove(path);
  // The image still held this card a moment ago, but it must not answer for a file that no longer
  // exists.
  EXPECT_FALSE(use.FieldOfCode(0, "1", "ФИО"_cp, value));
  EXPECT_FALSE(use.FieldOfField(0, "ТНОМ"_cp, "5", key));
}

}  // namespace
