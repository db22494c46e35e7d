// Taking a picked card of another year into the card list: a free key kept,
// a taken one asking its three questions, the new card's number, group and
// fields, a refused add, and the log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/tests/msg_script.h"
#include "modules/Dramin16a/VantorOtherYear.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using qztest::Fields;

// Made writes and opens the card file and lists group 5, Source fills the record to be taken over,
// and Card, Get and Logged read back what the add left in the file and the log.
class OtherYear : public qztest::CardFile {
 protected:
  TVantorView& Made(bool picker = false) {
    // Groups are keyed by Г and cards by К. The one card holds number 1, so the first free number
    // is 2, and its key 20171 is the taken one.
    qztest::MakePersonnel(File(), {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ"_cp)}, {S("П"_cp), " "}},
                                   {{S("Г"_cp), "9"}, {S("Н"_cp), S("ЦЕХ"_cp)}, {S("П"_cp), " "}},
                                   {{S("К"_cp), "20171"},
                                    {S("П"_cp), "5"},
                                    {S("ФН"_cp), "1"},
                                    {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                                    {S("ФИ"_cp), S("ИВАН"_cp)}}});
    Open(2017);
    TVantorView& v = List("5", picker);
    // Adding goes through this test editor, and it decides which fields reach the new card: ХХХ
    // from Source is lost on the way.
    v.CardEditorMake = [] { return new qztest::TestCard(); };
    return v;
  }
  // A card of the year before: in groups 7 and 9 there, with a field the editor does not carry.
  void Source(TQzBase& r, const std::string& key) {
    // П is added twice, so the source record carries two group fields, not one replaced by the
    // other.
    for (const auto& [c, v] : Fields{{S("К"_cp), key},
                                     {S("П"_cp), "7"},
                                     {S("П"_cp), "9"},
                                     {S("ФН"_cp), "12"},
                                     {S("ФФ"_cp), S("ПЕТРОВ"_cp)},
                                     {S("ФИ"_cp), S("ПЁТР"_cp)},
                                     {S("ХХХ"_cp), "x"}})
      r.FieldAdd(c, v);
  }
  Fields Card(const std::string& key) {
    TQzBase r;
    // An expectation, not an assertion, since a fatal gtest assertion cannot stand in a function
    // that returns a value.
    EXPECT_TRUE(module_->HeadVarItemOf(clone_)->Use->RecordOfCode(0, key, r)) << key;
    return qztest::FieldsOf(r);
  }
  // Repeated fields are joined by commas: the source's two groups would read "7,9". Expecting "5"
  // thus also proves that no old group came along. A missing field gives an empty string.
  static std::string Get(const Fields& f, std::string_view code) {
    std::string out;
    for (const auto& [c, v] : f)
      if (c == code) out += (out.empty() ? "" : ",") + v;
    return out;
  }
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    // Other host lines are passed over. The prefix is cut by its length, ten characters, so the
    // tests compare just the message.
    for (const std::string& l : HostTexts())
      if (l.find("- Карточка"_cp) != std::string::npos) out.push_back(l.substr(std::string("Host: (0) ").size()));
    return out;
  }
};

TEST_F(OtherYear, AFreeKeyIsKeptAndTheCardGetsTheFirstFreeNumberAndTheGroupShown) {
  TVantorView& v = Made();
  TQzBase source;
  Source(source, "20161");
  // The source's number 12 and groups 7 and 9 must both give way, although group 9 exists in this
  // file too. The log line below names the new number 2.
  EXPECT_EQ(vantor::OtherYearAdd(v, source), "20161");
  const Fields card = Card("20161");
  EXPECT_EQ(Get(card, "ФН"_cp), "2");
  EXPECT_EQ(Get(card, "П"_cp), "5");
  EXPECT_EQ(Get(card, "ФФ"_cp), S("ПЕТРОВ"_cp));
  EXPECT_EQ(Get(card, "ХХХ"_cp), "");
  EXPECT_THAT(Logged(), ElementsAre(S("- Карточка добавлена (2) ПЕТРОВ ПЁТР (K=20161)"_cp)));
}

TEST_F(OtherYear, ATakenKeyAsksThreeQuestions) {
  struct Case {
    const char* how;
    std::vector<std::string> answers;
    bool added;
  };
  const Case cases[] = {
      {"forced", {S("Добавить"_cp), S("Добавить"_cp), S("Да"_cp)}, true},
      {"back at the second", {S("Добавить"_cp), S("Вернуться"_cp)}, false},
      {"cancelled at the first", {S("Отменить"_cp)}, false},
      {"no at the last", {S("Добавить"_cp), S("Добавить"_cp), S("Нет"_cp)}, false},
  };
  // One view serves all the cases, so the card forced in by the first is still there for the rest.
  // The question stays the same because key 20171 still belongs to ИВАНОВ.
  TVantorView& v = Made();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    qztest::MsgScript msgs(ui_);
    for (const std::string& a : c.answers) msgs.Then(a);
    TQzBase source;
    Source(source, "20171");
    const std::string key = vantor::OtherYearAdd(v, source);
    // Catches a dialog that stops early and leaves scripted answers unused.
    EXPECT_TRUE(msgs.Done());
    // An empty key is the sign that nothing was added.
    EXPECT_EQ(!key.empty(), c.added);
    if (c.added) {
      EXPECT_NE(key, "20171");
      EXPECT_EQ(Get(Card(key), "ФФ"_cp), S("ПЕТРОВ"_cp));
    }
    ASSERT_GE(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(msgs.shown[0].text, S("\rКарточка уже есть в БД!\r(1) ИВАНОВ ИВАН\r(К=20171)\r\r"_cp) +
                                      S("Добавить карточку принудительно\r(под новым внутренним К-кодом)?\r"_cp));
    EXPECT_THAT(msgs.shown[0].buttons, ElementsAre(S("Добавить"_cp), S("Отменить"_cp)));
    // How many questions appear depends on the answers: three when forced or refused at the last,
    // two when going back, one when cancelled. The later texts are checked just where they were
    // reached.
    if (msgs.shown.size() > 1) {
      // The stored card is shown with its number and key, the offered one with its number of the
      // other year, 12.
      EXPECT_EQ(msgs.shown[1].text,
                S("\rДобавлять карточку имеет смысл,\rесли ФИО и прочие данные добавляемой\r"_cp) +
                    S("карточки отличаются от уже существующей.\r\rКарточка в БД (1 К=20171)\rИВАНОВ ИВАН\r\r"_cp) +
                    S("Добавляемая (12)\rПЕТРОВ ПЁТР\r"_cp));
      EXPECT_THAT(msgs.shown[1].buttons, ElementsAre(S("Вернуться"_cp), S("Добавить"_cp)));
    }
    if (msgs.shown.size() > 2) {
      EXPECT_EQ(msgs.shown[2].text,
                S("\rПодтвердите, что карточку нужно добавить\rпод новым внутренним К-кодом!\r"_cp));
    }
  }
  // the card of the same key is untouched
  EXPECT_EQ(Get(Card("20171"), "ФФ"_cp), S("ИВАНОВ"_cp));
}

TEST_F(OtherYear, ARefusedAddIsTold) {
  TVantorView& v = Made(true);  // a picker adds nothing
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  TQzBase source;
  Source(source, "20161");
  // The key is free, so no question about a duplicate comes first and the refusal is the one
  // message shown. The log keeps the source's number 12 and leaves K empty, as no card was made.
  EXPECT_EQ(vantor::OtherYearAdd(v, source), "");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, S("\rКарточка не добавлена!\r"_cp));
  EXPECT_THAT(Logged(), ElementsAre(S("- Карточка НЕ добавлена (12) ПЕТРОВ ПЁТР (K=)"_cp)));
}

TEST(OtherYearFio, MissingPartsLeaveNoBlank) {
  TQzBase r;
  r.FieldAdd("ФФ"_cp, S("ИВАНОВ"_cp));
  r.FieldAdd("ФО"_cp, S("ИВАНОВИЧ"_cp));
  // With ФИ missing, one blank stands between surname and patronymic, not two.
  EXPECT_EQ(vantor::OtherYearFio(r), S("ИВАНОВ ИВАНОВИЧ"_cp));
  TQzBase empty;
  EXPECT_EQ(vantor::OtherYearFio(empty), "");
}

}  // namespace
