// The card list: the walk of the month's data set as a table; the columns
// over the real Dramin16a's data set of a fixture personnel file (birth
// date, citizenship, disability, the contribution codes), a card the
// personnel module does not know, the list without the personnel module;
// the state marks; the modes (choosing, editing, unlocking by clone); the
// delete question naming the card by its person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/base/QzDate.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/tests/card_fixture.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;

// ---- The data set's walk ----

struct Person {
  std::string key, born, codes, categories, citizenship, disability;
  bool operator==(const Person&) const = default;
};

std::vector<Person> Walk(const std::string& text, int* records = nullptr) {
  tiral::TPeriodData d;
  int n = 0;
  tiral::PeriodDataRead(text, d, [&] { ++n; });
  if (records) *records = n;
  std::vector<Person> out;
  for (std::size_t i = 0; i < d.Keys.size(); ++i)
    out.push_back({d.Keys[i], d.Values[0][i], d.Values[1][i], d.Values[2][i], d.Values[3][i], d.Values[4][i]});
  return out;
}

TEST(CardListPeriod, TheWalkOfTheDataSet) {
  const std::string nested = "\n;A;20180101\n;B;20180201\n;A;20180301";
  struct Case {
    const char* name;
    std::string text;
    std::vector<Person> persons;
    int records;
  } cases[] = {
      {"K1 and K2",
       "\r\tK1\t0\t19800115\t3\t643\r\tK2\t4\t1\t3\t804",
       {{"K1", "19800115", "", "", "643", ""}, {"K2", "", "", "", "804", "1"}},
       2},
      {"two values of type 0: the first", "\r\tK1\t0\t19800115\t0\t19990101", {{"K1", "19800115", "", "", "", ""}}, 1},
      {"the codes' nested list kept whole", "\r\tK1\t1\t" + nested, {{"K1", "", nested, "", "", ""}}, 1},
      {"separators from the text itself", "|;K1;2;kat;3;112", {{"K1", "", "", "kat", "112", ""}}, 1},
      {"empty records skipped", "\r\r\tK1\t0\t1\r\r", {{"K1", "1", "", "", "", ""}}, 4},
      {"an empty key skipped", "\r\t\t0\t19800115\r\tK2\t3\t643", {{"K2", "", "", "", "643", ""}}, 2},
      {"types outside 0 to 4 ignored", "\r\tK1\t5\tx\t-1\ty\tz\tw\t3\t643", {{"K1", "", "", "", "643", ""}}, 1},
      {"a type without its value", "\r\tK1\t3", {{"K1", "", "", "", "", ""}}, 1},
      {"only a record separator", "\r", {}, 1},
      {"nothing", "", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int records = -1;
    EXPECT_EQ(Walk(c.text, &records), c.persons);
    EXPECT_EQ(records, c.records);
  }
  EXPECT_EQ(TDllDramin16a::KeyListOfDataset("+", nested), "A+B");
}

TEST(CardListPeriod, AKeyIsFoundAtItsFirstEntry) {
  tiral::TPeriodData d;
  tiral::PeriodDataRead("\r\tK1\t0\t1\r\tK2\t0\t2\r\tK1\t0\t3", d);
  EXPECT_EQ(d.Find("K1"), 0);
  EXPECT_EQ(d.Find("K2"), 1);
  EXPECT_EQ(d.Find("k1"), -1);
  EXPECT_EQ(d.Find("K"), -1);
  EXPECT_EQ(d.Find(""), -1);
  d.Clear();
  EXPECT_EQ(d.Find("K1"), -1);
  EXPECT_TRUE(d.Keys.empty());
}

TEST(CardListPeriod, TheShownTexts) {
  EXPECT_EQ(tiral::BornShown("19800115"), "15.01.1980");
  EXPECT_EQ(tiral::BornShown(""), "");
  EXPECT_EQ(tiral::CitizenshipShown("643"), S("Россия"_cp));
  EXPECT_EQ(tiral::CitizenshipShown("0643"), S("Россия"_cp));
  EXPECT_EQ(tiral::CitizenshipShown("804"), S("Иное"_cp));
  EXPECT_EQ(tiral::CitizenshipShown("x"), S("Иное"_cp));
  EXPECT_EQ(tiral::CitizenshipShown(""), "");
}

// ---- The list ----

enum { kMark, kPerson, kTab, kName, kTariff, kBorn, kEmpty, kCodes, kCitizen, kDisabled };

class CardList : public qztest::CardFixture {
 protected:
  explicit CardList(std::string_view build = "Tiral17a") : CardFixture(build) {}
  // The row of the card with key К.
  int Row(const std::string& key) { return list_->ItemCodes->ItemIndexOf(0, key); }
  std::string Text(int column, int row) {
    std::string text;
    list_->CellTextOf(list_->ColumnOf(column), row, "", text);
    return text;
  }
  std::string Stored(int column, int row) { return list_->CellGetByColumn(column, row); }
  int Image(int column, int row) {
    std::int32_t image = list_->ColumnOf(column)->CellImage;
    list_->CellImage(column, row, image);
    return image;
  }
  // The keys of the cards in the order shown.
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (int i = 0; i < list_->ListBox->Count(); ++i) {
      int kind;
      std::string code;
      list_->ItemCodes->ItemGet(list_->RowOfIndex(i), kind, code);
      out.push_back(code);
    }
    return out;
  }
  void StageCards() {
    Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}},
           {{S("К"_cp), "2"}, {S("КФ"_cp), "20171"}, {S("ТРФ"_cp), "02"}, {S("И"_cp), "1"}},
           {{S("К"_cp), "3"}, {S("КФ"_cp), "20172"}, {S("ТРФ"_cp), "03"}, {S("З"_cp), "1"}},
           {{S("К"_cp), "4"}, {S("КФ"_cp), "99999"}, {S("ТРФ"_cp), "04"}}});
  }
};

// The library's generation of each build the list serves.
class CardListBuilds : public CardList, public ::testing::WithParamInterface<const char*> {
 protected:
  CardListBuilds() : CardList(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Builds, CardListBuilds, ::testing::Values("Tiral16a", "Tiral17a", "Tiral18a"));

// The columns over the real personnel module's data set of March 2018.
TEST_P(CardListBuilds, TheColumnsOverTheRealPersonnelModule) {
  Persons(qztest::Persons2018());
  RaiseAll();
  StageCards();
  ListMake();
  ASSERT_EQ(list_->ListBox->Count(), 4);
  struct Expect {
    std::string key, tab, name, tariff, born, codes, citizen;
    int citizenImage;
    bool disabled;
  } rows[] = {
      {"1", "15", S("А Б В"_cp), "01", "15.01.1980", "01+02", S("Россия"_cp), tiral::kImageRussian, false},
      {"2", "7", S("ПЕТРОВА АННА СЕРГЕЕВНА"_cp), "02", "", "", S("Иное"_cp), tiral::kImageForeign, true},
      {"3", "8", S("КУЗНЕЦОВ"_cp), "03", "", "", S("Россия"_cp), tiral::kImageForeign, false},
      {"4", "", "", "04", "", "", "", tiral::kImageForeign, false},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.key);
    const int row = Row(e.key);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Stored(kTab, row), e.tab);
    EXPECT_EQ(Stored(kName, row), e.name);
    EXPECT_EQ(Stored(kTariff, row), e.tariff);
    EXPECT_EQ(Text(kBorn, row), e.born);
    EXPECT_EQ(Stored(kEmpty, row), "");
    EXPECT_EQ(Stored(kCodes, row), e.codes);
    EXPECT_EQ(Text(kCitizen, row), e.citizen);
    EXPECT_EQ(Image(kCitizen, row), e.citizenImage);
    EXPECT_EQ(Image(kDisabled, row), e.disabled ? tiral::kImageDisabled : -1);
    EXPECT_EQ(Text(kDisabled, row), "");
    EXPECT_EQ(Text(kPerson, row), "");
  }
  EXPECT_EQ(Stored(kBorn, Row("1")), "19800115");
  // the marks: none, being edited, busy; shown as pictures only
  EXPECT_EQ(Stored(kMark, Row("1")), "");
  EXPECT_EQ(Stored(kMark, Row("2")), S("И"_cp));
  EXPECT_EQ(Stored(kMark, Row("3")), S("З"_cp));
  EXPECT_EQ(Image(kMark, Row("1")), 2);
  EXPECT_EQ(Image(kMark, Row("2")), 3);
  EXPECT_EQ(Image(kMark, Row("3")), 4);
  EXPECT_EQ(Text(kMark, Row("2")), "");
  // the columns' captions, the count below the tab numbers
  const char* none = "";
  const std::string captions[] = {none,
                                  none,
                                  S("Таб.N"_cp),
                                  S("Фамилия И.О."_cp),
                                  S("Код"_cp),
                                  S("Дата рождения"_cp),
                                  none,
                                  S("Код взносов"_cp),
                                  S("Гражданство"_cp),
                                  S("Инвалид."_cp),
                                  none};
  for (int c = 0; c <= 10; ++c) EXPECT_EQ(list_->ColumnOf(c)->Caption, captions[c]) << c;
  EXPECT_EQ(list_->ColumnOf(kPerson)->Width, 0);
  EXPECT_EQ(list_->ColumnOf(kTab)->FooterMode, kColFooterCount);
  EXPECT_EQ(list_->HeaderDown->Section(kTab).text, "4");
  // the tab numbers sort as integers: 7, 8, 15, then the card of nobody
  list_->SectionClick(list_->HeaderTop->Section(kTab));
  const auto order = Order();
  EXPECT_EQ(std::vector<std::string>(order.end() - 3, order.end()), (std::vector<std::string>{"2", "3", "1"}));
  // the fill's wait texts are gone
  EXPECT_EQ(list_->MessageText(), "");
  EXPECT_EQ(form_->StatusBar->SimpleText(), "");
}

// Without the personnel module the cards are still listed, by key and
// tariff code only.
TEST_F(CardList, WithoutThePersonnelModuleTheCardsAreListed) {
  StageCards();
  ListMake();
  ASSERT_EQ(list_->ListBox->Count(), 4);
  for (const char* key : {"1", "2", "3", "4"}) {
    const int row = Row(key);
    EXPECT_EQ(Stored(kTab, row), "");
    EXPECT_EQ(Stored(kName, row), "");
    EXPECT_EQ(Stored(kCodes, row), "");
    EXPECT_EQ(Text(kCitizen, row), "");
  }
  EXPECT_EQ(Stored(kTariff, Row("3")), "03");
  EXPECT_EQ(Stored(kPerson, Row("3")), "20172");
}

// Choosing only in choose mode, a double click its command; editing only
// outside it; unlocking only outside it and only in clone 0.
TEST_F(CardList, TheModesAndTheClones) {
  Persons(qztest::Persons2018());
  RaiseDramin();
  StageCards();
  ListMake(0, true);
  EXPECT_TRUE(list_->ChooseAllowed(0));
  EXPECT_FALSE(list_->AddAllowed(0));
  EXPECT_FALSE(list_->EditAllowed(0));
  EXPECT_FALSE(list_->DeleteAllowed(0));
  EXPECT_FALSE(list_->UnlockAllowed(0));
  EXPECT_TRUE(list_->CanJoin());
  EXPECT_TRUE(list_->CanJoinBD());
  list_->RowSelect(Row("3"));
  list_->ListBoxDblClick(list_->ListBox);
  EXPECT_EQ(form_->ModalResult(), ui::mrOk);  // chosen: a chooser would close
  EXPECT_EQ(form_->RowIndex, 0);
  EXPECT_EQ(form_->RowKey, "3");

  // outside choose mode nothing is chosen (the row asked for is still reported)
  list_->ChooseFlag = false;
  form_->SetModalResult(0);
  list_->RowSelect(Row("1"));
  list_->ListBoxDblClick(list_->ListBox);
  EXPECT_EQ(form_->ModalResult(), 0);
  EXPECT_TRUE(list_->AddAllowed(0));
  EXPECT_TRUE(list_->EditAllowed(0));
  EXPECT_TRUE(list_->DeleteAllowed(0));
  EXPECT_TRUE(list_->UnlockAllowed(0));

  // clone 1: the unlock refused, nothing asked (the library still reports
  // the row it was asked for)
  list_->CloneNo = 1;
  EXPECT_FALSE(list_->UnlockAllowed(0));
  list_->RowSelect(Row("2"));
  list_->EditUnlock();
  EXPECT_EQ(qztest::ValuesOf(card_, "2", S("И"_cp)), "1");

  // clone 0: asked and run
  list_->CloneNo = 0;
  qztest::MsgScript msg(ui_);
  msg.Then("OK").Then(S("Разрешить"_cp));
  list_->RowSelect(Row("2"));
  list_->EditUnlock();
  EXPECT_EQ(msg.shown.size(), 2u);
  EXPECT_EQ(form_->RowIndex, 0);
  EXPECT_EQ(form_->RowKey, "2");
  EXPECT_EQ(qztest::ValuesOf(card_, "2", S("И"_cp)), "");
}

// The delete question names the card by its person; answered, the card
// goes.
TEST_F(CardList, TheDeleteQuestionNamesTheCardByItsPerson) {
  Persons(qztest::Persons2018());
  RaiseDramin();
  StageCards();
  ListMake();
  qztest::MsgScript msg(ui_);
  msg.Then(S("Нет"_cp)).Then(S("Да"_cp));
  list_->RowSelect(Row("1"));
  list_->EditDel();
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_NE(msg.shown[0].text.find(S("(15: А Б В)"_cp)), std::string::npos) << msg.shown[0].text;
  EXPECT_EQ(list_->ListBox->Count(), 4);
  list_->RowSelect(Row("1"));
  list_->EditDel();
  EXPECT_EQ(msg.shown.size(), 2u);
  EXPECT_EQ(form_->RowKey, "1");
  Refill();
  EXPECT_EQ(list_->ListBox->Count(), 3);
  EXPECT_EQ(Row("1"), -1);
}

// A card added through the list: its new key is the result; the editor
// got the job's month and the list's clone.
TEST_F(CardList, AddGivesTheEditorTheMonthAndTheClone) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({});
  ListMake(0);
  list_->MainJob->MonthIndex = 4;
  ui_->Answer("FormMainJob", [](ui::Form& f) {
    auto& job = dynamic_cast<tiral::TFormMainJob&>(f);
    EXPECT_EQ(job.MonthIndex, 4);
    EXPECT_EQ(job.Model.CardMonth, 4);
    EXPECT_EQ(job.Model.ShownMonth, 2);
    EXPECT_EQ(job.CloneNo, 0);
    ui::Type(job.EditTN, "8");
    job.EditSym->SetText("10");
    ui::Click(job.BitBtnOK);
  });
  list_->EditAdd();
  EXPECT_EQ(form_->RowIndex, 0);
  ASSERT_FALSE(form_->RowKey.empty());
  EXPECT_EQ(qztest::ValuesOf(card_, form_->RowKey, S("ИТ05"_cp)), "10");
  EXPECT_EQ(qztest::ValuesOf(card_, form_->RowKey, S("КФ"_cp)), "20172");
  Refill();
  EXPECT_EQ(list_->ListBox->Count(), 1);
}

}  // namespace
