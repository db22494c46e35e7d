// The card list: which records a group lists and in which order, the texts
// and pictures of its cells, what each mode allows, and the logged actions
// that report the kind and key they handled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBCnt.h"
#include "modules/Dramin16a/tests/card_file.h"
#include "modules/common/tests/personnel_files.h"

namespace {

using ::testing::ElementsAreArray;

class CardList : public qztest::CardFile {
 protected:
  // Groups 5 and 7 at the top, 12 inside 5; a card in 5 and 7, one in no
  // group, two at the top numbered 10 and 9 (the 9 with service periods),
  // one in edit and one busy at the top.
  void Make() {
    qztest::MakePersonnel(
        File(),
        {{{S("Г"_cp), "5"}, {S("Н"_cp), S("ОТДЕЛ КАДРОВ"_cp)}, {S("П"_cp), " "}},
         {{S("Г"_cp), "7"}, {S("Н"_cp), S("БУХГАЛТЕРИЯ"_cp)}, {S("П"_cp), " "}, {S("З"_cp), "1"}},
         {{S("Г"_cp), "12"}, {S("Н"_cp), S("СЕКТОР"_cp)}, {S("П"_cp), "5"}},
         {{S("К"_cp), "20171"},
          {S("П"_cp), "5"},
          {S("П"_cp), "7"},
          {S("ФН"_cp), "3"},
          {S("ФФ"_cp), S("ПЕТРОВА"_cp)},
          {S("ФДр"_cp), "19900505"},
          {S("ФМ"_cp), "21"},
          {S("ФМс"_cp), "45 01"},
          {S("ФМн"_cp), "123456"},
          {S("ФФп"_cp), S("ПЕТРОВА"_cp)}},
         {{S("К"_cp), "20172"}, {S("ФН"_cp), "4"}, {S("ФФ"_cp), S("БЕЗГРУППОВ"_cp)}},
         {{S("К"_cp), "20173"}, {S("П"_cp), " "}, {S("ФН"_cp), "10"}, {S("ФФ"_cp), S("АНДРЕЕВ"_cp)}, {S("И"_cp), "1"}},
         qztest::Join({{{S("К"_cp), "20174"},
                        {S("П"_cp), " "},
                        {S("ФН"_cp), "9"},
                        {S("ФФ"_cp), S("ЯКОВЛЕВ"_cp)},
                        {S("З"_cp), "1"},
                        {S("ФМн"_cp), "77"}},
                       qztest::Service("20170101", "20171231"),
                       qztest::Service("20150101", "20161231"),
                       qztest::Service("20160501", ""),
                       qztest::Service("", "20160101")})});
  }
};

TEST_F(CardList, AGroupListsItsGroupsThenItsCardsAndTheRecordsOfNoGroup) {
  Make();
  Open(2017);
  List();
  struct Case {
    const char* group;
    std::vector<std::string> rows;
  } cases[] = {
      // never the root in the root; groups by name, then cards by number (9 before 10)
      {" ", {"1-7", "1-5", "0-20172", "0-20174", "0-20173"}},
      // a card of groups 5 and 7 in either; the card of no group in every one
      {"5", {"1-12", "0-20171", "0-20172"}},
      {"7", {"0-20171", "0-20172"}},
      {"12", {"0-20172"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    form_->View->CurrentGroup = c.group;
    Refill();
    EXPECT_THAT(Rows(), ElementsAreArray(c.rows));
  }
}

TEST_F(CardList, CellTextsAndPictures) {
  Make();
  Open(2017);
  TVantorView& v = List("5");
  auto row = [&](int kind, const std::string& key) { return v.ItemCodes->ItemIndexOf(kind, key); };
  auto text = [&](int column, int r) {
    std::string t;
    v.CellTextOf(v.ColumnOf(column), r, "", t);
    return t;
  };
  auto image = [&](int column, int r) {
    std::int32_t i = v.ColumnOf(column)->CellImage;
    v.CellImage(column, r, i);
    return i;
  };
  const int petrova = row(0, "20171"), lone = row(0, "20172"), sector = row(1, "12");
  EXPECT_EQ(text(2, petrova), "3");
  EXPECT_EQ(text(3, petrova), S("ПЕТРОВА"_cp));
  EXPECT_EQ(text(6, petrova), "05.05.1990");
  EXPECT_EQ(text(9, petrova), "(21) 45 01 123456");
  EXPECT_EQ(text(10, petrova), "20171");
  EXPECT_EQ(text(11, petrova), "");  // a mark only, shown as a picture
  EXPECT_EQ(text(3, sector), S("СЕКТОР"_cp));
  EXPECT_EQ(text(6, sector), "");
  EXPECT_EQ(text(10, sector), "12");
  struct Case {
    const char* what;
    int column, row, image;
  } cases[] = {
      {"a free card", 0, petrova, vantor::kImageCard},
      {"a free group", 0, sector, vantor::kImageGroup},
      {"a document", 9, petrova, vantor::kImagePlus},
      {"no document of a card", 9, lone, vantor::kImageMinus},
      {"no document of a group", 9, sector, -1},
      {"no tax-service name", 11, petrova, -1},
      {"a pension-fund name", 12, petrova, vantor::kImagePlus},
  };
  for (const Case& c : cases) EXPECT_EQ(image(c.column, c.row), c.image) << c.what;

  form_->View->CurrentGroup = " ";
  Refill();
  EXPECT_EQ(image(0, row(0, "20173")), vantor::kImageCardEdit);
  EXPECT_EQ(image(0, row(0, "20174")), vantor::kImageCardBusy);
  EXPECT_EQ(image(0, row(1, "7")), vantor::kImageGroupBusy);
}

TEST_F(CardList, ServicePeriodsTouchingTheWorkingYear) {
  Make();
  Open(2017);
  TVantorView& v = List(" ");
  std::string t;
  v.CellTextOf(v.ColumnOf(13), v.ItemCodes->ItemIndexOf(0, "20174"), "", t);
  // ended in 2017 and open ones; not one that ended in 2016
  EXPECT_EQ(t, S("01.01.2017-31.12.2017   01.05.2016-<Открыт>"_cp));
  EXPECT_EQ(vantor::ServicePeriodsText("\r\t2017\t\r"), S("-<Открыт>"_cp));
  EXPECT_EQ(vantor::ServicePeriodsText("\r"), "");
}

TEST_F(CardList, WhatEachModeAllows) {
  Make();
  Open(2017);
  TVantorView& v = List();
  struct Case {
    bool picker;
    int clone;
    int kind;
    bool choose, add, edit, del, unlock;
  } cases[] = {
      {true, 0, 0, true, false, false, false, false},  // the picker chooses cards
      {true, 0, 1, true, false, false, false, false},  // and opens groups
      {false, 0, 0, false, true, true, true, true},    // the full card file keeps them
      {false, 0, 1, true, true, true, true, true},
      {false, 1, 0, false, true, true, true, false},  // unlocking only in clone 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picker << " " << c.clone << " " << c.kind);
    v.PickerMode = c.picker;
    v.CloneNo = c.clone;
    EXPECT_EQ(v.ChooseAllowed(c.kind), c.choose);
    EXPECT_EQ(v.AddAllowed(c.kind), c.add);
    EXPECT_EQ(v.EditAllowed(c.kind), c.edit);
    EXPECT_EQ(v.DeleteAllowed(c.kind), c.del);
    EXPECT_EQ(v.UnlockAllowed(c.kind), c.unlock);
  }
}

TEST_F(CardList, ChoosingReportsTheRowItHandledAndLogsIt) {
  Make();
  Open(2017);
  TVantorView& v = List("5");
  std::vector<std::string> handled;
  v.OnHandled = [&](int kind, const std::string& key) { handled.push_back(std::to_string(kind) + "-" + key); };
  v.OnItemChoose = [](TQzBVisIt&, std::int32_t, int, const std::string&) {};
  Select(1, "12");
  EXPECT_TRUE(v.ChooseItem());
  Select(0, "20171");
  EXPECT_FALSE(v.ChooseItem());  // a card is chosen only in the picker
  v.PickerMode = true;
  EXPECT_TRUE(v.ChooseItem());
  EXPECT_THAT(handled, ElementsAreArray({"1-12", "-1-", "0-20171"}));
  std::vector<std::string> logged;
  for (const std::string& l : HostTexts())
    if (l.find(S("Выбор"_cp)) != std::string::npos || l.find(S("- выполнен"_cp)) != std::string::npos)
      logged.push_back(l);
  EXPECT_THAT(logged, ElementsAreArray({S("Host: (0) Выбор..."_cp), S("Host: (1) - выполнен: (1-12)"_cp),
                                        S("Host: (0) Выбор завершен"_cp), S("Host: (0) Выбор..."_cp),
                                        S("Host: (0) Выбор завершен"_cp), S("Host: (0) Выбор..."_cp),
                                        S("Host: (1) - выполнен: (0-20171)"_cp), S("Host: (0) Выбор завершен"_cp)}));
}

}  // namespace
