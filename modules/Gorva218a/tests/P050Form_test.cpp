// The certificate's windows on the headless driver over small books: the
// section's cancel lock as Esc and the close box meet it, and the card's
// section list (a cancelled edit keeps the section, a failed check goes to
// its page) with the checks' answers asked through the card's hooks, and
// the line editor's code choosers.
#include <gmock/gmock.h>

#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva218a/P050Form.h"
#include "modules/Gorva218a/tests/p050_books.h"

namespace {

namespace ui = plat::ui;
using p050_test::S;

struct Forms : ::testing::Test {
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  plat::ui::HeadlessScope ui_;
  p050_test::Books books;
};

TEST_F(Forms, EscClosesANewSectionAndAcceptsOnceALineWentIn) {
  TP050Section section(books);
  section.Rate = S("П"_cp);
  section.RateShow();
  {
    TFormStavka form(section);
    ui_->Answer("FormStavka", [&](ui::Form&) { ui::PressEsc(); });
    EXPECT_FALSE(form.Execute());
  }
  TFormStavka form(section);
  form.LineRun = [](TP050LineEditor& e) {
    e.MonthItem = 0;
    e.Pro = "2000";
    e.ProSum = "1000.00";
    return true;
  };
  qztest::MsgScript messages(ui_);
  messages.Then(S("Да"_cp));
  bool closed = true;
  ui_->Answer("FormStavka", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PageControl #1\nclick BitBtnLineAdd\n");
    f.UserClose();  // the close box: the message, and the window stays
    closed = f.ModalDone();
    ui::PressEsc();
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_FALSE(closed);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(S("отменить их нельзя!"_cp)));
  ASSERT_EQ(section.Lines.size(), 1u);
  EXPECT_EQ(section.Lines[0], (TP050Line{"1", "2000", "1000.00", "", ""}));
  EXPECT_EQ(section.SumsCalc[kP050SumFull], "1000.00");
}

TEST_F(Forms, TheCardsSectionListAndItsChecks) {
  TFormP050Job card(nullptr, books);
  card.Card.Number = "1";
  card.Card.Surname = S("ИВАНОВ"_cp);
  card.Card.Name = S("ИВАН"_cp);
  card.Card.Patronymic = S("ИВАНОВИЧ"_cp);
  card.Card.Born = "31.12.1980";
  card.Card.DocCode = "21";
  card.Card.DocNumber = "45 06 123456";
  card.Card.Citizen = "643";
  card.Card.Correction = "00";
  std::vector<std::string> asked;
  card.AnswersGet = [&](TP050Card& c, TP050CheckAnswers& a) {
    a.DocName = S("ПАСПОРТ"_cp);
    a.CitizenName = S("РОССИЯ"_cp);
    a.NumberElsewhere = [&](const std::string& number, const std::string&) {
      asked.push_back(number);
      return number == "7";
    };
  };
  std::vector<std::string> listed;
  card.ListShow = [&](const std::vector<std::string>& lines, bool) {
    listed = lines;
    return false;
  };
  // a section added and filled; an edit cancelled after a change leaves it
  card.SectionRun = [](TP050Section& s) {
    s.Rate = S("П"_cp);
    s.RateShow();
    s.LineAdd({"1", "2000", "1000.00", "", ""});
    for (TP050Sum sum : {kP050SumFull, kP050SumTaxable}) s.SumTake(sum);
    s.TaxTake(kP050TaxCount);
    s.TaxTake(kP050TaxWithheld);
    return true;
  };
  card.Show();
  card.StavAdd();
  ASSERT_EQ(card.Card.Sections.size(), 1u);
  EXPECT_EQ(card.ListBoxStav->Items().Count(), 1);
  card.SectionRun = [](TP050Section& s) {
    s.LineAdd({"2", "2000", "5.00", "", ""});
    return false;
  };
  card.StavEdit();
  EXPECT_EQ(card.Card.Sections[0]->Lines.size(), 1u);

  struct Case {
    const char* number;
    bool closes;
    const char* page;
    const char* focus;
  } cases[] = {{"1", true, "", ""}, {"7", false, "TabSheetMain", "EditNumber"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    listed.clear();
    card.SetModalResult(ui::mrNone);
    card.EditNumber->SetText(c.number);
    card.BitBtnOKClick();
    EXPECT_EQ(card.ModalResult() == ui::mrOk, c.closes);
    EXPECT_EQ(asked.back(), c.number);
    if (c.closes) continue;
    ASSERT_FALSE(listed.empty());
    EXPECT_THAT(listed.back(), ::testing::HasSubstr(S("Ошибка!"_cp)));
    EXPECT_EQ(card.PageControl->ActivePage()->Name(), c.page);
  }
}

TEST_F(Forms, TheLineEditorsChoosersAskTheBooksWithTheRateAndTheKindsOffered) {
  struct Choosing : p050_test::Books {
    std::vector<std::string> asked;
    bool IncomeChoose(std::string& code, const std::string& rate) override {
      asked.push_back("income " + code + " " + rate);
      code = "1010";
      return true;
    }
    bool DeductionChoose(std::string& code, const std::string& kinds, const std::string& rate) override {
      asked.push_back("deduction " + code + " " + kinds + " " + rate);
      code = "105";
      return true;
    }
  } choosing;
  TP050LineEditor editor;
  editor.Rate = S("П"_cp);
  editor.PrefillEdit({"3", "2000", "10.00", "104", "5.00"});
  TFormP050JPDJ form(editor, choosing);
  qztest::MsgScript messages(ui_);
  messages.Then("OK");
  ui_->Answer("FormP050JPDJ", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "click ButtonPro\nclick ButtonDed\nclick BitBtnCancel\n");
  });
  EXPECT_FALSE(form.Execute());
  EXPECT_EQ(editor.Pro, "1010");
  EXPECT_EQ(editor.Ded, "105");
  // the income code changed under a deduction: the notice once
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(S("Код дохода изменен!"_cp)));
  EXPECT_THAT(choosing.asked, ::testing::ElementsAre("income 2000 " + S("П"_cp), "deduction 104 ? " + S("П"_cp)));
}

}  // namespace
