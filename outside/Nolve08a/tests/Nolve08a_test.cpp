// Nolve08a through the library's binding: the monthly amount of a type for
// cards of both card layouts, from a card parameter or a calculation
// parameter, what is false, the files read again when changed, and the book
// of types chosen from and added to through its window.
#include <gtest/gtest.h>

#include "library/dialogs/QzMsg.h"
#include "outside/common/QzBookWindow.h"
#include "outside/tests/outside_fixture.h"

namespace outside_test {
namespace {

namespace ui = plat::ui;

const std::string kK = Cp("К"_cp);

// A card of the newer layout (bank columns in every parameter row), one of
// the older layout (code, name, value only).
Fields NewerCard(const std::string& key, const std::string& code, const std::string& value) {
  // A parameter row is made by repeating the column names. The row with the given code comes first
  // and ОНАД with 700 second; the older card below has them the other way round.
  return {{kK, key},
          {Cp("ФИО"_cp), Cp("Иванов Иван Иванович"_cp)},
          {Cp("ДПК"_cp), "3"},
          {Cp("ДПП"_cp), Cp("Оклад"_cp)},
          {Cp("КДП"_cp), code},
          {Cp("СДП"_cp), value},
          {Cp("ТДП"_cp), "0"},
          {Cp("АПЛДП"_cp), " "},
          {Cp("БПЛДП"_cp), " "},
          {Cp("ДПК"_cp), "4"},
          {Cp("ДПП"_cp), Cp("Надбавка"_cp)},
          {Cp("КДП"_cp), Cp("ОНАД"_cp)},
          {Cp("СДП"_cp), "700"},
          {Cp("ТДП"_cp), "0"},
          {Cp("АПЛДП"_cp), " "},
          {Cp("БПЛДП"_cp), " "}};
}
Fields OlderCard(const std::string& key, const std::string& code, const std::string& value) {
  // The given code sits in the second row here, so its value is found only by searching the rows
  // by code.
  return {{kK, key},
          {Cp("ДПК"_cp), "4"},
          {Cp("ДПП"_cp), Cp("Надбавка"_cp)},
          {Cp("КДП"_cp), Cp("ОНАД"_cp)},
          {Cp("СДП"_cp), "300"},
          {Cp("ДПК"_cp), "3"},
          {Cp("ДПП"_cp), Cp("Оклад"_cp)},
          {Cp("КДП"_cp), code},
          {Cp("СДП"_cp), value}};
}
// Stands first in each file the fixture makes, ahead of the data records.
const Fields kDictionary = {{kK, Cp("Код"_cp)}, {Cp("КДП"_cp), Cp("Код параметра"_cp)}};

class Nolve08a : public StagedTree {
 protected:
  void SetUp() override {
    StagedTree::SetUp();
    // Types 1 and 2 take a card parameter and types 3 and 4 a calculation parameter. ПДОП of type
    // 4 has no record in the month's file, and "X" of type 5 is a source of neither kind.
    MakeFile("WinOrvel/Data/Nolve.QzB",
             {kDictionary,
              {{kK, "1"}, {Cp("НАЗ"_cp), Cp("Оклад"_cp)}, {Cp("ИСТ"_cp), Cp("ОКЛ"_cp)}, {Cp("МНЖ"_cp), "1"}},
              {{kK, "2"}, {Cp("НАЗ"_cp), Cp("Пол-оклада"_cp)}, {Cp("ИСТ"_cp), Cp("ОКЛ"_cp)}, {Cp("МНЖ"_cp), "0.5"}},
              {{kK, "3"}, {Cp("НАЗ"_cp), Cp("Премия"_cp)}, {Cp("ИСТ"_cp), Cp("ППРЕМ"_cp)}, {Cp("МНЖ"_cp), "2"}},
              {{kK, "4"}, {Cp("НАЗ"_cp), Cp("Доплата"_cp)}, {Cp("ИСТ"_cp), Cp("ПДОП"_cp)}, {Cp("МНЖ"_cp), "1"}},
              {{kK, "5"}, {Cp("НАЗ"_cp), Cp("Ошибочный"_cp)}, {Cp("ИСТ"_cp), "X"}, {Cp("МНЖ"_cp), "1"}}});
    // Card 20161 has ОСТ where 20160 has ОКЛ, which makes it an existing card without the salary
    // parameter.
    MakeFile("WinOrvel/Data/2016/Karsen03.QzB",
             {kDictionary, NewerCard("20160", Cp("ОКЛ"_cp), "25000"), NewerCard("20161", Cp("ОСТ"_cp), "5")});
    // The year 2008 gets cards but no calculation parameters, for the test of a missing month's
    // file.
    MakeFile("WinOrvel/Data/2008/Karsen03.QzB", {kDictionary, OlderCard("20080", Cp("ОКЛ"_cp), "10000.50")});
    MakeFile("WinOrvel/Data/2016/Nubra03.QzB",
             {kDictionary, {{kK, "1"}, {Cp("КОД"_cp), Cp("ППРЕМ"_cp)}, {Cp("СУМ"_cp), "1500.5"}}});
  }
  // Calculate_K_KKarsen of a type and card; "false" when it answers false.
  std::string Sum(const std::string& type, const std::string& card) {
    // The starting text would show up in a comparison if the call answered true without writing
    // the sum.
    std::string sum = "untouched";
    return Nolve().Calculate_K_KKarsen(type, card, sum) ? sum : "false";
  }
};

TEST_F(Nolve08a, AmountOfATypeIsItsSourceTimesItsFactor) {
  Bind(2016, 3);
  Raised raised(Nolve());
  ASSERT_TRUE(raised.Ok());
  struct Case {
    const char* what;
    std::string type, card, sum;
  };
  // The sums follow from the fixture: 25000 × 0.5 is 12500.00 and 1500.5 × 2 is 3001.00. A known
  // card or month that lacks the parameter gives "0", while an unknown type, an unknown card or a
  // wrong source gives false.
  for (const Case& c : {
           Case{"salary x 1", "1", "20160", "25000.00"},
           Case{"salary x 0.5", "2", "20160", "12500.00"},
           Case{"calculation parameter x 2", "3", "20160", "3001.00"},
           Case{"card without the parameter", "1", "20161", "0"},
           Case{"month without the calculation parameter", "4", "20160", "0"},
           Case{"unknown type", "9", "20160", "false"},
           Case{"unknown card", "1", "20169", "false"},
           Case{"source of neither kind", "5", "20160", "false"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sum(c.type, c.card), c.sum);
  }
}

TEST_F(Nolve08a, OlderCardLayoutAndTheMonthsFiles) {
  // Another working year with the same types file: type 1 now takes its salary from the 2008 card.
  Bind(2008, 3);
  Raised raised(Nolve());
  EXPECT_EQ(Sum("1", "20080"), "10000.50");
  // a calculation parameter of a month without its file cannot be had
  EXPECT_EQ(Sum("3", "20080"), "false");
}

TEST_F(Nolve08a, MonthWithoutCardsOrTypesWithoutAFile) {
  // The types can be read here, so the false below comes from the missing cards file.
  Bind(2016, 4);  // no April cards
  {
    // The inner block ends the raised state before the binding is set up again for another month.
    Raised raised(Nolve());
    EXPECT_EQ(Sum("1", "20160"), "false");
  }
  std::filesystem::remove(Root() + "WinOrvel/Data/Nolve.QzB");
  // Back to March, where card 20160 exists, so that the removed types file is what makes the
  // answer false.
  Bind(2016, 3);
  Raised raised(Nolve());
  EXPECT_EQ(Sum("1", "20160"), "false");
}

TEST_F(Nolve08a, MessageIsEmptyBesideTheSum) {
  Bind(2016, 3);
  Raised raised(Nolve());
  // Starts with an old text to show that the message is emptied and not just left alone.
  std::string messages = "old", sum;
  ASSERT_TRUE(Nolve().Calculate_K_KKarsen_QVyslMsg("2", "20160", messages, sum));
  EXPECT_EQ(messages, "");
  EXPECT_EQ(sum, "12500.00");
  std::string name;
  ASSERT_TRUE(Nolve().FindNameOfCard("3", name));
  EXPECT_EQ(name, Cp("Премия"_cp));
  EXPECT_FALSE(Nolve().FindNameOfCard("9", name));
}

TEST_F(Nolve08a, ChangedFilesAreReadAgain) {
  Bind(2016, 3);
  Raised raised(Nolve());
  // This first sum makes the module read its files; without it the later one would not show that
  // changed files are read again.
  EXPECT_EQ(Sum("1", "20160"), "25000.00");
  // Moves the test clock on between the first read and the changes.
  clock_.Tick();
  qztest::ChangeRecord(Root() + "WinOrvel/Data/2016/Karsen03.QzB", kK, "20160", [](TQzBase& b) {
    b.TabDefine(Cp("КДП"_cp) + '\0' + Cp("СДП"_cp));
    // Binds the card's first row, which holds ОКЛ, so the salary changes and the ОНАД row does
    // not.
    b.TabBind();
    b.TabSet("СДП"_cp, "26000");
  });
  qztest::ChangeRecord(Root() + "WinOrvel/Data/Nolve.QzB", kK, "1", [](TQzBase& b) { b.FieldSet("МНЖ"_cp, "2"); });
  // Needs both changes, 26000 × 2. Missing the new card value would give 50000.00 and missing the
  // new factor 26000.00.
  EXPECT_EQ(Sum("1", "20160"), "52000.00");
}

TEST_F(Nolve08a, ChooserStartsOnTheKeyAndAnswersTheChosenOne) {
  Bind(2016, 3);
  Raised raised(Nolve());
  ui_->Answer("FormNolve", [&](ui::Form& f) {
    auto& book = dynamic_cast<TFormQzBook&>(f);
    EXPECT_EQ(f.Caption(), Cp("Типы расчета"_cp));
    // The key passed to ExecuteCard below must be the selected row when the window opens.
    EXPECT_EQ(book.View().SelectedKey(), "2");
    // Column 1 is the name, counted from zero after the code; all five types are listed, also the
    // one with a wrong source.
    EXPECT_EQ(book.View().Shown(1), (std::vector<std::string>{Cp("Оклад"_cp), Cp("Пол-оклада"_cp), Cp("Премия"_cp),
                                                              Cp("Доплата"_cp), Cp("Ошибочный"_cp)}));
    // Typing 3 in the list moves to type 3, and Enter chooses it.
    RunScript(f, "type PanelMainQzColLiListBox 3\nkey PanelMainQzColLiListBox Enter\n");
  });
  std::string key = "2";
  ASSERT_TRUE(Nolve().ExecuteCard(key));
  EXPECT_EQ(key, "3");
  ui_->Answer("FormNolve", [&](ui::Form& f) { RunScript(f, "click " + U("Отменить"_cp) + "\n"); });
  // Cancelling answers false and leaves the key from the earlier choice.
  EXPECT_FALSE(Nolve().ExecuteCard(key));
  EXPECT_EQ(key, "3");
}

TEST_F(Nolve08a, BookAddsATypeOnItsCard) {
  Bind(2016, 3);
  Raised raised(Nolve());
  std::vector<std::string> told;
  // The count of 2 at the end lets this answer serve two messages, one for each refused save; it
  // notes the text and closes the message.
  ui_->Answer(
      "FormQzMsg",
      [&](ui::Form& f) {
        told.push_back(dynamic_cast<TFormQzMsg&>(f).Label1->Caption());
        ui::Click(dynamic_cast<TFormQzMsg&>(f).OKButton);
      },
      2);
  // The add button opens the type's card, answered separately below; the book is closed once that
  // card is saved.
  ui_->Answer("FormNolve",
              [&](ui::Form& f) { RunScript(f, "click " + U("Добавить"_cp) + "\nclick " + U("Закрыть"_cp) + "\n"); });
  // an empty factor, then a source of no kind, then right
  ui_->Answer("FormQzBookCard", [&](ui::Form& f) {
    // The card stays open after a refused save, so one script can correct the fields and try again
    // three times.
    RunScript(f, "set EditField0 " + U("Надбавка"_cp) + "\nset EditField1 " + U("ОНАД"_cp) + "\nclick " +
                     U("Сохранить"_cp) + "\nset EditField1 Z\nset EditField2 1.5\nclick " + U("Сохранить"_cp) +
                     "\nset EditField1 " + U("ОНАД"_cp) + "\nclick " + U("Сохранить"_cp) + "\n");
  });
  EXPECT_EQ(Nolve().Execute(), 0);  // the book only shows
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], Cp("Не все поля заполнены !"_cp));
  std::string name;
  // Keys 1 to 5 are taken by the fixture, so the new type gets "0".
  ASSERT_TRUE(Nolve().FindNameOfCard("0", name));  // the first free key
  EXPECT_EQ(name, Cp("Надбавка"_cp));
  // Card 20160 holds ОНАД with 700, and 700 × 1.5 is 1050.00; the type just saved is used without
  // binding again.
  EXPECT_EQ(Sum("0", "20160"), "1050.00");
}

}  // namespace
}  // namespace outside_test
