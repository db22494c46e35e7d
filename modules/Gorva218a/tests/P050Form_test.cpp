// The certificate's windows on the headless driver over small books: every
// window's controls inside it; the section's cancel lock as Esc and the
// close box meet it, its rate chooser, its page keys and its remembered
// lines; the card's section list (an empty one adds, a cancelled edit keeps
// the section, a failed check goes to its page), its displays beside the
// edits, upper case, and the main data remembered and restored; "+" moving
// on in the card and the editors; the line
// editor's choosers and its remembered line; the twelve-month table's
// remembered table; the notification dialog's description and weekday.
#include <gmock/gmock.h>

#include <functional>

#include "library/base/QzAsk.h"
#include "library/tests/ask_answers.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/script_answers.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Form.h"
#include "modules/Gorva218a/tests/p050_books.h"
#include "modules/Gorva218a/tests/window_fit.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Forms : ::testing::Test {
  void SetUp() override {
    // A failure reported by the driver fails the running test; without this a handler that went
    // wrong could pass unnoticed.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    // SetUp runs before the test's body, so the file with the i050::kRecord row is already there
    // when a test builds TI050Use on File().
    qztest::MakeRecordFile(File(), {{{qztest::kK, S("Код"_cp)}}, {{qztest::kK, S(i050::kRecord)}}});
  }
  std::string File() const { return dir_ / "Init.QzB"; }
  plat::ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  qztest::TestClock clock_;
  p050_test::Books books;
};

TEST_F(Forms, EveryWindowsControlsFitInIt) {
  TFormP050Job card(nullptr, books);
  card.Show();
  p050_test::ExpectFitsOnEveryPage(card, "PageControl1");
  TP050Section section(books);
  TFormStavka stavka(section, nullptr);
  stavka.Show();
  p050_test::ExpectFitsOnEveryPage(stavka, "PageControl1");
  TP050LineEditor line;
  TFormP050JPDJ editor(line, books, nullptr);
  p050_test::ExpectFits(editor);
  TP050Table table;
  TFormP050JM12 m12(table, books, nullptr);
  p050_test::ExpectFits(m12);
  TP050NoticeEditor notice;
  TFormStavUved uved(notice);
  p050_test::ExpectFits(uved);
}

// Two runs over one section: with no lines Esc gives false from Execute; after a line went in, the
// close box is refused with a message and Esc gives true.
TEST_F(Forms, EscClosesANewSectionAndAcceptsOnceALineWentIn) {
  TP050Section section(books);
  section.Rate = S("П"_cp);
  section.RateShow();
  {
    TFormStavka form(section, nullptr);
    // The handler has to be queued before Execute, which returns only once the form is closed; Esc
    // is what closes it here.
    ui_->Answer("FormStavka", [&](ui::Form&) { ui::PressEsc(); });
    EXPECT_FALSE(form.Execute());
  }
  TFormStavka form(section, nullptr);
  // Stands in for the line editor's window: it fills the editor and returns true, as if the user
  // had accepted. MonthItem counts from 0, so item 0 becomes month "1" in the section's line.
  form.LineRun = [](TP050LineEditor& e) {
    e.MonthItem = 0;
    e.Pro = "2000";
    e.ProSum = "1000.00";
    return true;
  };
  qztest::MsgScript messages(ui_);
  // The answer for the close box's message is queued ahead, since the message comes up in the
  // middle of UserClose below.
  messages.Then(S("Да"_cp));
  // Both start as true, so the false expected of them below can come only from the handler having
  // run.
  bool closed = true, cancel = true;
  ui_->Answer("FormStavka", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "click BitBtnPDAdd\n");
    cancel = ui::FindControl(f, "BitBtnCancel")->Enabled();
    f.UserClose();  // the close box: the message, and the window stays
    closed = f.ModalDone();
    // This Esc ends the run and shows no second message: one message in all is counted below, the
    // close box's.
    ui::PressEsc();
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_FALSE(closed);
  EXPECT_FALSE(cancel);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("отменить их нельзя!"_cp)));
  ASSERT_EQ(section.Lines.size(), 1u);
  EXPECT_EQ(section.Lines[0], (TP050Line{"1", "2000", "1000.00", "", ""}));
  // The calculated sum follows from the one line, 1000.00, without anyone having entered a sum.
  EXPECT_EQ(section.SumsCalc[kP050SumFull], "1000.00");
  // the list shows the month with its name, the memo the code's name
  std::string month;
  // CellText takes the column, then the row counted from 0, and puts the text into its last
  // argument.
  form.Lines->CellText(1, 0, "", month);
  EXPECT_EQ(month, S("01: Январь"_cp));
  EXPECT_EQ(form.MemoPD->Text(), S("Доход: 2000 - income 2000"_cp));
}

TEST_F(Forms, TheSectionsRateComesFromTheChooserWithItsNoticeOnceLinesWereEntered) {
  // A chooser without a window: it notes the letter it was called with, then hands back next. An
  // empty next plays the user who chose nothing, so it returns false and leaves the letter alone.
  struct Rates : p050_test::Books {
    std::vector<std::string> chosen;
    bool RateChoose(std::string& letter) override {
      chosen.push_back(letter);
      if (next.empty()) return false;
      letter = next;
      return true;
    }
    std::string next;
  } rates;
  TP050Section section(rates);
  TFormStavka form(section, nullptr);
  // Only one answer is queued for three clicks on the chooser, because the notice is due only at
  // the second: the first finds no lines and the third changes nothing.
  qztest::AskAnswers answers({kQzAskOK});
  rates.next = S("П"_cp);
  form.ButtonPDTaxClick();
  EXPECT_EQ(form.EditPDTax->Text(), "13");
  EXPECT_EQ(form.EditPDTaxRem->Text(), "note 13");
  // Joining goes with the rate: it is open for "П" and closed again below, once "Ц" is chosen.
  EXPECT_TRUE(form.BitBtnPDJoin->Enabled());
  EXPECT_TRUE(answers.asked.empty());  // no lines yet
  section.LineAdd({"1", "2000", "100.00", "", ""});
  rates.next = S("Ц"_cp);
  form.ButtonPDTaxClick();
  EXPECT_EQ(form.EditPDTax->Text(), "9");
  EXPECT_FALSE(form.BitBtnPDJoin->Enabled());
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_THAT(answers.asked[0].text, HasSubstr(S("Ставка налога изменена!"_cp)));
  rates.next.clear();  // nothing chosen: nothing changes
  form.ButtonPDTaxClick();
  EXPECT_EQ(section.Rate, S("Ц"_cp));
  // The chooser gets the letter in force before each click: none at first, then "П", then "Ц". The
  // third click is noted too, though it chose nothing.
  EXPECT_THAT(rates.chosen, ElementsAre("", S("П"_cp), S("Ц"_cp)));
}

TEST_F(Forms, TheSectionsPageKeys) {
  TP050Section section(books);
  section.Rate = S("П"_cp);
  section.RateShow();
  section.LineAdd({"1", "2000", "1000.00", "", ""});
  section.NoticeAdd({"1", "7701", "1", "20180201"});
  TFormStavka form(section, nullptr);
  ui_->Answer("FormStavka", [&](ui::Form& f) {
    // One key press: the control it is typed in, the key, and then the page and the control
    // expected to be active. "+" goes to the next stop, which from MemoSum lies on the next page;
    // "*" goes to the next page at once, and from the last page, TabSheetTax, back to TabSheetPD.
    struct Case {
      const char* from;
      char key;
      const char* page;
      const char* focused;
    } cases[] = {{"ButtonPDTax", '+', "TabSheetPD", "PanelPDQzColLiListBox"},
                 {"PanelPDQzColLiListBox", '*', "TabSheetSum", "EditSumFull"},
                 {"MemoSum", '+', "TabSheetUved", "PanelUvedQzMasterPanelMainQzColLiListBox"},
                 {"PanelUvedQzMasterBitBtnDel", '*', "TabSheetTax", "EditTaxCount"},
                 {"MemoTax", '*', "TabSheetPD", "ButtonPDTax"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.from);
      auto* from = dynamic_cast<ui::WinControl*>(ui::FindControl(f, c.from));
      ASSERT_NE(from, nullptr);
      // Climbs from the control through its parents to the tab sheet that holds it and opens that
      // page, so that the key is typed on a visible page whatever page the case before ended on.
      // The list boxes lie several parents deep, so one step up would not do.
      for (ui::Control* at = from; at != nullptr; at = at->Parent())
        if (auto* page = dynamic_cast<ui::TabSheet*>(at)) form.PageControl1->SetActivePage(page);
      ui::Focus(from);
      ui::Type(from, std::string(1, c.key));
      EXPECT_EQ(form.PageControl1->ActivePage()->Name(), c.page);
      ASSERT_NE(f.ActiveControl(), nullptr);
      EXPECT_EQ(f.ActiveControl()->Name(), c.focused);
    }
    // "*" in an entered sum takes its twin and moves on
    form.PageControl1->SetActivePage(form.TabSheetSum);
    ui::Focus(form.EditSums[kP050SumFull]);
    ui::Type(form.EditSums[kP050SumFull], "*");
    // 1000.00 is the calculated full sum, from the single line added before the form was built.
    EXPECT_EQ(form.EditSums[kP050SumFull]->Text(), "1000.00");
    EXPECT_NE(f.ActiveControl(), form.EditSums[kP050SumFull]);
    ui::PressEsc();
  });
  // Esc accepts here, as the section has a line, and the sum taken with "*" stays in the section.
  EXPECT_TRUE(form.Execute());
  EXPECT_EQ(section.Sums[kP050SumFull], "1000.00");
}

TEST_F(Forms, TheSectionsLinesAreRememberedByLetterAndComeBack) {
  TI050Use params(File());
  TP050Section section(books);
  section.Rate = S("П"_cp);
  section.RateShow();
  section.LineAdd({"1", "2000", "100.00", "", ""});
  TFormStavka form(section, &params);
  form.Show();
  // The answers go in order: OK to the notice after saving, Yes to the question before replacing.
  // Adding the remembered lines asks nothing, so a third question would show in the count below.
  qztest::AskAnswers answers({kQzAskOK, kQzAskYes});
  form.BitBtnPDSave->Click();
  // Adds the remembered line to the one already there: 1 + 1 lines, and 100.00 + 100.00 = 200.00
  // as the calculated full sum.
  form.BitBtnPDLoadAdd->Click();
  EXPECT_EQ(section.Lines.size(), 2u);
  EXPECT_EQ(form.Lines->ListBox->Count(), 2);
  EXPECT_EQ(form.EditSumsCalc[kP050SumFull]->Text(), "200.00");
  // Replacing drops both lines and puts the remembered one in, so 2 lines become 1 and not 3.
  form.BitBtnPDLoad->Click();  // "Заменить"
  EXPECT_EQ(section.Lines.size(), 1u);
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].text, S("\rДоходы и вычеты запомнены!\r"_cp));
  EXPECT_THAT(answers.asked[1].text, HasSubstr(S("Заменить имеющиеся доходы/вычеты"_cp)));
}

TEST_F(Forms, TheCardsSectionListAndItsChecks) {
  TFormP050Job card(nullptr, books);
  // The card is filled so that it passes the checks as it stands; the number is then the only
  // thing that makes the second case below fail.
  card.Card.Number = "1";
  card.Card.Surname = S("ИВАНОВ"_cp);
  card.Card.Name = S("ИВАН"_cp);
  card.Card.Patronymic = S("ИВАНОВИЧ"_cp);
  card.Card.Born = "31.12.1980";
  card.Card.DocCode = "21";
  card.Card.DocNumber = "45 06 123456";
  card.Card.Citizen = "643";
  card.Card.Correction = "00";
  card.Card.Status = "1";
  std::vector<std::string> asked;
  // Supplies what the checks need to know from outside the card: the names for its codes and
  // whether a number is used elsewhere. Only "7" counts as used, and each number asked about is
  // noted.
  card.AnswersGet = [&](TP050Card&, TP050CheckAnswers& a) {
    a.DocName = S("ПАСПОРТ"_cp);
    a.CitizenName = S("РОССИЯ"_cp);
    a.NumberElsewhere = [&](const std::string& number, const std::string&) {
      asked.push_back(number);
      return number == "7";
    };
  };
  std::vector<std::string> listed;
  // Catches the lines of the check's list instead of showing them, so the test can look for the
  // error text.
  card.ListShow = [&](const std::vector<std::string>& lines, bool) {
    listed = lines;
    return false;
  };
  // a section added and filled; an edit cancelled after a change leaves it
  card.SectionRun = [](TP050Section& s) {
    s.Rate = S("П"_cp);
    s.RateShow();
    s.LineAdd({"1", "2000", "1000.00", "", ""});
    // The sums and taxes are taken as well as the line, because this section is still in the card
    // when the checks run below, and case "1" has to pass them.
    for (TP050Sum sum : {kP050SumFull, kP050SumTaxable}) s.SumTake(sum);
    s.TaxTake(kP050TaxCount);
    s.TaxTake(kP050TaxWithheld);
    return true;
  };
  card.Show();
  // an empty list: adding only
  EXPECT_TRUE(card.StavList->BitBtnAdd->Enabled());
  EXPECT_FALSE(card.StavList->BitBtnEdit->Enabled() || card.StavList->BitBtnDel->Enabled());
  card.StavList->BitBtnAdd->Click();
  ASSERT_EQ(card.Card.Sections.size(), 1u);
  EXPECT_EQ(card.StavList->List->ListBox->Count(), 1);
  std::string cells[2];
  card.StavList->List->CellText(1, 0, "", cells[0]);
  card.StavList->List->CellText(2, 0, "", cells[1]);
  EXPECT_THAT(cells, ElementsAre("13", "note 13"));
  EXPECT_TRUE(card.StavList->BitBtnEdit->Enabled() && card.StavList->BitBtnDel->Enabled());
  // The run adds a line and then returns false, as a window cancelled after a change would. The
  // card's own section must still have its 1 line afterwards, so the edit may not work on it
  // directly without undoing the change.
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
    // What the pass before left is cleared: the first case ends with mrOk, which would otherwise
    // be taken for the second one's result.
    listed.clear();
    card.SetModalResult(ui::mrNone);
    card.EditNumber->SetText(c.number);
    // "Пе&чать" prints what passes the checks and leaves the card open
    int printed = 0;
    // Set anew in each pass because it holds a reference to that pass's printed; it must not be
    // called after the loop. PanelDown is off while printing runs and is checked to be on again
    // afterwards.
    card.Print = [&](const TP050Card& shown) {
      ++printed;
      EXPECT_EQ(shown.Number, c.number);
      EXPECT_FALSE(card.PanelDown->Enabled());
    };
    card.BitBtnPrint->Click();
    // Number "7" fails the checks, so Print is not called at all for it; number "1" is printed
    // once, and the modal result stays mrNone.
    EXPECT_EQ(printed, c.closes ? 1 : 0);
    EXPECT_EQ(card.ModalResult(), ui::mrNone);
    EXPECT_TRUE(card.PanelDown->Enabled());
    card.BitBtnOKClick();
    EXPECT_EQ(card.ModalResult() == ui::mrOk, c.closes);
    EXPECT_EQ(asked.back(), c.number);
    if (c.closes) continue;
    ASSERT_FALSE(listed.empty());
    EXPECT_THAT(listed.back(), HasSubstr(S("Ошибка!"_cp)));
    EXPECT_EQ(card.PageControl1->ActivePage()->Name(), c.page);
  }

  // deleting the only section asks, then leaves an empty list that adds only
  qztest::AskAnswers answers({kQzAskYes});
  card.StavList->BitBtnDel->Click();
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].text, S("\rУдалить запись?\r"_cp));
  EXPECT_TRUE(card.Card.Sections.empty());
  EXPECT_TRUE(card.StavList->BitBtnAdd->Enabled());
  EXPECT_FALSE(card.StavList->BitBtnEdit->Enabled() || card.StavList->BitBtnDel->Enabled());
}

TEST_F(Forms, TheCardsDisplaysBesideItsEditsAndItsUpperCase) {
  TFormP050Job card(nullptr, books);
  // Names are given only for the codes used here; another code gets an empty name. The function
  // reads the card, so a citizenship chosen later brings its new name.
  card.AnswersGet = [](TP050Card& c, TP050CheckAnswers& a) {
    a.DocName = c.DocCode == "21" ? S("ПАСПОРТ"_cp) : "";
    a.CitizenName = c.Citizen == "643" ? S("РОССИЯ"_cp) : c.Citizen == "112" ? S("БЕЛАРУСЬ"_cp) : "";
  };
  card.Card.Sign = 2;
  card.Card.Status = "3";
  card.Card.DocCode = "21";
  card.Card.Citizen = "643";
  card.Show();
  // The combo boxes count from 0 and the card's values from 1: Sign 2 is item 1, and Status "3" is
  // item 2.
  EXPECT_EQ(card.ComboBoxPr->ItemIndex(), 1);
  EXPECT_FALSE(card.ComboBoxPr->Enabled());
  EXPECT_EQ(card.ComboBoxStatus->ItemIndex(), 2);
  EXPECT_EQ(card.EditDoc->Text(), S("ПАСПОРТ"_cp));
  EXPECT_EQ(card.EditCitizen->Text(), S("РОССИЯ"_cp));
  EXPECT_TRUE(card.EditINNOther->ReadOnly());  // Russia: no foreign INN
  EXPECT_FALSE(card.LabelINNOther->Enabled());
  EXPECT_FALSE(card.EditAOther->Visible() || card.EditKimsa->Visible() || card.EditAOtherCountry->Visible());

  // An edit, the text put in it, and the label beside it with its expected caption. In the INN
  // 500100732259 the last digit is a check digit: the weighted sum of the first eleven is 141, and
  // 141 mod 11 = 9, so ending in 8 is a wrong checksum. "45 06 123456" counts as 12 because its
  // two spaces count with its ten digits.
  struct Case {
    ui::Edit* edit;
    const char* text;
    ui::Label* info;
    std::string shown;
  } cases[] = {{card.EditINN, "500100732259", card.LabelINNInfo, S("12 - Ошибок нет"_cp)},
               {card.EditINN, "50010073225", card.LabelINNInfo, S("11 - Неверная длина"_cp)},
               {card.EditINN, "500100732258", card.LabelINNInfo, S("12 - Неверная контрольная сумма"_cp)},
               {card.EditDateBorn, "31.02.1980", card.LabelDateBornInfo, S("ДД.ММ.ГГГГ"_cp)},
               {card.EditDateBorn, "15.01.1980", card.LabelDateBornInfo, S("Вторник"_cp)},
               {card.EditDocNum, "45 06 123456", card.LabelDocNumInfo, "12"},
               {card.EditINNOther, "AB12", card.LabelINNOtherInfo, "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // SetText works on EditINNOther although it is read-only to the user at this point; the "AB12"
    // left there by the last case is what Read brings into the card at the end.
    c.edit->SetText(c.text);
    EXPECT_EQ(c.info->Caption(), c.shown);
  }
  // letters put in come out in upper case
  card.EditName->SetText("ivanov");
  EXPECT_EQ(card.EditName->Text(), "IVANOV");
  // a foreign citizenship opens the foreign INN
  card.CountryChoose = [](const std::string& title, std::string& code) {
    EXPECT_EQ(title, S("Гражданство"_cp));
    code = "112";
    return true;
  };
  card.ButtonCitizen->Click();
  EXPECT_EQ(card.EditCitizen->Text(), S("БЕЛАРУСЬ"_cp));
  EXPECT_FALSE(card.EditINNOther->ReadOnly());
  EXPECT_TRUE(card.LabelINNOther->Enabled());
  // Read carries the controls' values into the card; the edits are checked on the card only after
  // it.
  card.Read();
  EXPECT_EQ(card.Card.Surname, "IVANOV");
  EXPECT_EQ(card.Card.Status, "3");
  EXPECT_EQ(card.Card.InnAbroad, "AB12");
}

TEST_F(Forms, TheCardsMainDataAreRememberedAndRestored) {
  TI050Use params(File());
  TFormP050Job card(nullptr, books, &params);
  card.Card.Number = "5";
  card.Card.Surname = S("ИВАНОВ"_cp);
  card.Card.Status = "2";
  card.Show();
  qztest::AskAnswers answers({kQzAskOK, kQzAskYes});
  card.BitBtnMainSave->Click();
  // The surname and the number are changed after saving, so that loading has something to put back
  // and something to leave alone.
  card.EditName->SetText(S("ПЕТРОВ"_cp));
  card.EditNumber->SetText("9");
  card.BitBtnMainLoad->Click();
  EXPECT_EQ(card.EditName->Text(), S("ИВАНОВ"_cp));
  EXPECT_EQ(card.ComboBoxStatus->ItemIndex(), 1);
  EXPECT_EQ(card.EditNumber->Text(), "9");  // the number is not remembered
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].text, S("\rОсновные сведения запомнены!\r"_cp));
  // without the parameters nothing is offered
  TFormP050Job plain(nullptr, books);
  EXPECT_FALSE(plain.BitBtnMainSave->Enabled() || plain.BitBtnMainLoad->Enabled());
}

TEST_F(Forms, TheLineEditorsChoosersAskTheBooksWithTheRateAndTheKindsOffered) {
  // Answers both choosers with fixed codes and notes what the window passed them, before the code
  // is overwritten.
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
  TFormP050JPDJ form(editor, choosing, nullptr);
  qztest::MsgScript messages(ui_);
  messages.Then("OK");
  std::string caption, focused, proInfo;
  // The caption, the focus and the income's name are copied first, since the script's last click
  // closes the form.
  ui_->Answer("FormP050JPDJ", [&](ui::Form& f) {
    caption = f.Caption();
    focused = f.ActiveControl() ? f.ActiveControl()->Name() : "";
    proInfo = form.EditProInfo->Text();
    qztest::RunScriptOn(ui_, f, "click ButtonPro\nclick ButtonDed\nclick BitBtnCancel\n");
  });
  EXPECT_FALSE(form.Execute(S("Исправление дохода/вычета"_cp), 2));
  EXPECT_EQ(caption, S("Исправление дохода/вычета"_cp));
  EXPECT_EQ(focused, "EditProSum");
  EXPECT_EQ(proInfo, "income 2000");
  // Cancel makes Execute return false, yet the chosen codes stay in the editor: the form works on
  // the caller's object, so a caller has to go by the result and not by the editor's contents.
  EXPECT_EQ(editor.Pro, "1010");
  EXPECT_EQ(editor.Ded, "105");
  // the income code changed under a deduction: the notice once
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, HasSubstr(S("Код дохода изменен!"_cp)));
  // Each entry has the code from before its choice, 2000 and 104, so changing the income code did
  // not clear the deduction.
  EXPECT_THAT(choosing.asked, ElementsAre("income 2000 " + S("П"_cp), "deduction 104 ? " + S("П"_cp)));
}

TEST_F(Forms, TheLineEditorsAndTheTablesMemory) {
  TI050Use params(File());
  TP050LineEditor editor;
  editor.PrefillEdit({"5", "2000", "10.00", "", ""});
  {
    TFormP050JPDJ form(editor, books, &params);
    // Saving and then cancelling shows that the remembered line does not depend on the window
    // being accepted.
    ui_->Answer("FormP050JPDJ",
                [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnSave\nclick BitBtnCancel\n"); });
    form.Execute();
  }
  TP050LineEditor other;
  TFormP050JPDJ form(other, books, &params);
  ui_->Answer("FormP050JPDJ", [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "click BitBtnLoad\nclick BitBtnOK\n"); });
  EXPECT_TRUE(form.Execute());
  // The new editor started empty, so the whole line, its month 5 included, came from the
  // parameters file.
  EXPECT_EQ(other.Line(), (TP050Line{"5", "2000", "10.00", "", ""}));

  TP050Table table;
  table.Rate = S("П"_cp);
  {
    TFormP050JM12 m12(table, books, &params);
    qztest::AskAnswers answers({kQzAskOK});
    ui_->Answer("FormP050JM12", [&](ui::Form& f) {
      // The order matters: March gets 250 first and then 10 is added to every month, giving 260.00
      // there and 10.00 in the months that were empty. Setting March last would leave it at 250.
      qztest::RunScriptOn(ui_, f,
                          "set EditPro 2000\nset EditProSum3 250\nset EditFun 10\nclick BitBtnFunAdd\n"
                          "click BitBtnSave\nclick BitBtnCancel\n");
    });
    EXPECT_FALSE(m12.Execute());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].text, S("\rСуммы доходов и вычетов по месяцам запомнены!\r"_cp));
  }
  TP050Table back;
  back.Rate = S("П"_cp);
  TFormP050JM12 m12(back, books, &params);
  std::string total, focused;
  // The script is split in two so that the total and the focus can be read after loading and
  // before OK closes the window.
  ui_->Answer("FormP050JM12", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "click BitBtnLoad\n");
    total = m12.EditProSumResult->Text();
    focused = f.ActiveControl() ? f.ActiveControl()->Name() : "";
    qztest::RunScriptOn(ui_, f, "click BitBtnOK\n");
  });
  EXPECT_TRUE(m12.Execute());
  EXPECT_EQ(total, "370.00");  // 260.00 in March and 10.00 in each of the eleven others
  EXPECT_EQ(focused, "EditProSum1");
  // ProSums counts from 0 while the edits count from 1, so index 2 is EditProSum3, March.
  EXPECT_EQ(back.ProSums[2], "260.00");
}

// "+" moves the focus on as Tab does and is not typed.
TEST_F(Forms, PlusMovesOnInTheEditorsAndTheCard) {
  // Types a digit and then "+" into the named edit, and expects that the plus is not in its text
  // and that the focus has left it.
  const auto plus = [](ui::Form& f, const char* from) {
    auto* edit = dynamic_cast<ui::Edit*>(ui::FindControl(f, from));
    ASSERT_NE(edit, nullptr);
    ui::Type(edit, "1+");
    EXPECT_EQ(edit->Text().find('+'), std::string::npos) << from;  // rewritten on leaving, if at all
    EXPECT_NE(f.ActiveControl(), edit) << from;
  };
  TP050LineEditor line;
  TFormP050JPDJ editor(line, books, nullptr);
  ui_->Answer("FormP050JPDJ", [&](ui::Form& f) {
    plus(f, "EditProSum");
    ui::PressEsc();
  });
  editor.Execute();
  TP050Table table;
  TFormP050JM12 m12(table, books, nullptr);
  table.Pro = "2000";
  ui_->Answer("FormP050JM12", [&](ui::Form& f) {
    plus(f, "EditFun");
    ui::PressEsc();
  });
  m12.Execute();
  TFormP050Job card(nullptr, books);
  ui_->Answer("FormP050Job", [&](ui::Form& f) {
    plus(f, "EditNumber");
    ui::PressEsc();
  });
  card.ShowModal();
}

TEST_F(Forms, TheNotificationDialogsDescriptionWeekdayAndUpperCase) {
  TP050NoticeEditor editor;
  TFormStavUved form(editor);
  std::string initial;
  ui_->Answer("FormStavUved", [&](ui::Form& f) {
    struct Case {
      int item;
      const char* date;
      std::string memo, info;
    } cases[] = {{2, "31.02.2019", S("О праве на уменьшение налога на фиксированные авансовые платежи"_cp),
                  S("ДД.ММ.ГГГГ"_cp)},
                 {0, "01.02.2019", S("О праве на имущественный налоговый вычет"_cp), S("Пятница"_cp)}};
    // The impossible date comes first and the good one last, because what the last case leaves,
    // item 0 and 01.02.2019, is what BitBtnOK then has to accept.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.date);
      form.ComboBox1->UserSelect(c.item);
      form.EditDate->SetText(c.date);
      EXPECT_EQ(form.Memo1->Text(), c.memo);
      EXPECT_EQ(form.LabelDateInfo->Caption(), c.info);
    }
    ui::Focus(form.EditNum);
    // Typed key by key and not set as a text; the lower-case letters must still reach the editor
    // as "AB12".
    ui::Type(form.EditNum, "ab12");
    qztest::RunScriptOn(ui_, f, "set EditFNS 7701\nclick BitBtnOK\n");
  });
  EXPECT_TRUE(form.Execute());
  EXPECT_EQ(editor.Num, "AB12");
  EXPECT_EQ(editor.TypeItem, 0);
}

}  // namespace
