// The card editor under the headless driver: a sheet added on the month's
// list for a person chosen in the real employee card module, typed on its
// pages and saved into the sheet file; a sheet edited and its lists and
// boxes loaded back; a failing check keeps the card open on its page and
// control; the pickers beside their edits; the certificate fields of the
// non-receipt list; the cancel button while the personnel file is changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/script_answers.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik16a/Main.h"
#include "modules/Brenik16a/MainCard.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/common/tests/ref_module.h"
#include "modules/common/totals/Totals.h"
#include "modules/common/totals/tests/document_host.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using brenik16::TFormMainJob;
namespace ui = plat::ui;

// Fixture for the card tests. It keeps the path of the month's sheet file in path_, so a test can
// read back what a save wrote. The tests reach the card in two ways: through module_.Execute,
// where the month's list opens it, or by building TFormMainJob directly and calling ShowModal.
// Either call holds the test until the forms are closed, so the answers given to ui_ must be in
// place beforehand.
class CardForm : public BrenikFixture {
 protected:
  // Puts the real clock back after each test. Doing it here rather than at the end of a test body
  // covers a body left early by a fatal assertion, so a pinned date can't leak into the next test.
  ~CardForm() override { plat::SetNowForTest(std::nullopt); }
  // The clone of March 2017 and its sheets.
  brenik16::TBrenikItem& Month(const std::vector<Fields>& records) {
    brenik16::TBrenikItem& c = Clone(2017, 3);
    // Kept before the records are written, since the tests call FileRecords(path_) after the card
    // has closed.
    path_ = MonthlyFile(2017, 3, "Brenik");
    brenik16::TMainUse use;
    MakeByUse(use, path_, records);
    return c;
  }
  // The real card module with the cards of 2017 and the month's empty totals file.
  void CardsAndTotals() {
    Place({"Karsen16a"});
    {
      // The build object lives just for this block and is destroyed before the totals file is
      // prepared below.
      KarsenBuild build;
      MakeCards(CardFile(Data(), 2017, 3), karsen::TCardFields::Newer, Cards2017());
    }
    soval::TMainUse use;
    use.SetFileName(MonthlyFile(2017, 3, "Soval"));
    // A fatal assertion in a helper returns from the helper alone: the test is marked failed, but
    // its body still goes on.
    ASSERT_TRUE(use.BasePrepare(true, true, true));
  }
  // The cast is to a reference, so a form of another type throws std::bad_cast instead of giving a
  // null pointer.
  static TFormMainJob& Card(ui::Form& f) { return dynamic_cast<TFormMainJob&>(f); }
  // The card of an empty sheet, shown as loaded.
  static void Blank(TFormMainJob& card) {
    // The order matters: the record is loaded into the sheet model first, then FromModel carries
    // the model to the controls. Without the second step the controls would not follow the load.
    TQzBase blank;
    card.Card.Sheet.Load(blank);
    card.FromModel();
  }
  template <class T = ui::Edit>
  static T* In(ui::Form& f, const char* name) {
    // Looks for an edit box unless another control type is named, so the text checks can stay
    // short.
    return ui::FindIn<T>(f, name);
  }
  static void Page(ui::Form& f, int page) { Card(f).PageControl1->UserSelectPage(page); }
  static std::string Active(ui::Form& f) { return Card(f).PageControl1->ActivePage()->Name(); }
  static std::string Focused(ui::Form& f) {
    // With no active control the name is an empty string, so a focus check fails with a readable
    // difference instead of dereferencing null.
    ui::WinControl* c = f.ActiveControl();
    return c ? c->Name() : std::string();
  }
  std::string path_;
};

TEST_F(CardForm, ASheetAddedOnTheListIsTypedOnItsPagesAndSaved) {
  CardsAndTotals();
  brenik16::TBrenikItem& c = Month({});
  int cards = 0;
  // Answers the month's list. The add button runs the whole card before its click returns, so the
  // cancel click comes after the sheet has been saved and merely closes the list.
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnAdd"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    ++cards;
    EXPECT_EQ(f.Width(), 770);
    EXPECT_EQ(f.Height(), 649);
    // The state of a new card before anything is typed: the first page is open and the focus is on
    // the button that chooses a person.
    EXPECT_EQ(Active(f), "TabSheetCalc");
    EXPECT_EQ(Focused(f), "ButtonFIO");
    EXPECT_EQ(In(f, "EditT1")->Text(), "730");
    EXPECT_EQ(In(f, "EditDec")->Text(), "2");
    EXPECT_EQ(In(f, "EditStavka")->Text(), "-----");
    EXPECT_EQ(Card(f).PageControl1->PageCount(), 5);
    // The employee list is also a form named FormMain. The answer for the month's list is already
    // in use by now, so this one serves the next form of that name, and it has to be registered
    // before the click that opens it.
    ui_->Answer("FormMain", [&](ui::Form& k) {
      RunScriptOn(ui_, k, "select PanelMainQzColLiListBox #0\nkey PanelMainQzColLiListBox Enter\n");
    });
    ui::Click(Card(f).ButtonFIO);
    EXPECT_EQ(In(f, "EditTn")->Text(), "12");
    EXPECT_EQ(In(f, "EditFio")->Text(), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
    // The reason is stored as the index in the list: choosing 2 here gives "2" in the saved
    // record.
    Card(f).ComboBox1->UserSelect(2);
    ui::Type(In(f, "EditSt"), "01.03.2017");
    ui::Type(In(f, "EditFn"), "05.03.2017");
    // The caption is the year before the start of the illness: a start on 01.03.2017 gives 2016.
    EXPECT_EQ(ui::FindControl(f, "ButtonK1")->Caption(), "2016");
    Page(f, 2);
    ui::Type(In(f, "EditNomBL"), "123456789012");
    // One choice fills two fields of the record: index 0 is saved as "0" and, beside it, the text
    // code "01".
    In<ui::ComboBox>(f, "ComboBoxK")->UserSelect(0);
    ui::Click(In<ui::CheckBox>(f, "CheckBoxFst"));
    Page(f, 4);
    ui::Type(In(f, "EditDtV"), "10.03.2017");
    ui::Type(In(f, "EditDtNal"), "10.03.2017");
    // The save asks about the illness period that was not written to the personnel file. The
    // preferred button must be set before the OK click, because the question comes up during that
    // click.
    said_->Prefer = S("Оставить так"_cp);
    ui::Click(Card(f).BitBtnOK);
  });
  // The result is false because the list was left by its cancel button. It says nothing about the
  // sheet, which the card's own OK has already saved.
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(cards, 1);
  EXPECT_EQ(Told(), std::vector<std::string>{Said("Ошибка!"_cp, "\rВы не сохранили период болезни в ДРАМИНЕ!\r"_cp)});
  const std::vector<Fields> sheets = FileRecords(path_);
  ASSERT_EQ(sheets.size(), 1u);
  const Fields& s = sheets[0];
  EXPECT_EQ(Of(s, S("КОД"_cp)), "20170");
  EXPECT_EQ(Of(s, S("ТНМ"_cp)), "12");
  EXPECT_EQ(Of(s, S("ОТД"_cp)), "1");
  EXPECT_EQ(Of(s, S("ПРЧ"_cp)), "2");
  EXPECT_EQ(Of(s, S("ДНБ"_cp)), "01.03.2017");
  EXPECT_EQ(Of(s, S("ДКБ"_cp)), "05.03.2017");
  EXPECT_EQ(Of(s, S("РеНБЛ"_cp)), "123456789012");
  EXPECT_EQ(Of(s, S("БЛКД"_cp)), "0");
  EXPECT_EQ(Of(s, S("БЛКДнз"_cp)), "01");
  EXPECT_EQ(Of(s, S("БПРВ"_cp)), "1");
  EXPECT_EQ(Of(s, S("ДаВып"_cp)), "10.03.2017");
  EXPECT_EQ(Of(s, S("ДаНал"_cp)), "10.03.2017");
  // The period was left unwritten, so the field that marks it as written is absent from the
  // record, not stored as "0".
  EXPECT_EQ(Of(s, S("КАД"_cp)), "<none>");
}

TEST_F(CardForm, AnEditedSheetShowsItsRecordAndStoresTheChange) {
  CardsAndTotals();
  // The record is chosen so that each control has something to show. The field КАД at "1" marks
  // the period as written, which locks the reason and the start date; КШБ at "2" and ПАМА at "1"
  // come back as the list indexes 2 and 1.
  brenik16::TBrenikItem& c = Month({{{S("К"_cp), "1"},
                                     {S("КОД"_cp), "K7"},
                                     {S("ТНМ"_cp), "7"},
                                     {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                                     {S("ПРЧ"_cp), "0"},
                                     {S("ДНБ"_cp), "01.03.2017"},
                                     {S("ДКБ"_cp), "05.03.2017"},
                                     {S("КАД"_cp), "1"},
                                     {S("КШБ"_cp), "2"},
                                     {S("ПАМА"_cp), "1"},
                                     {S("ПАМАНМ"_cp), "AB 1"},
                                     {S("ДаВып"_cp), "10.03.2017"},
                                     {S("ДаНал"_cp), "10.03.2017"}}});
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    EXPECT_EQ(In(f, "EditTn")->Text(), "7");
    EXPECT_EQ(Card(f).ComboBox1->ItemIndex(), 0);
    EXPECT_FALSE(Card(f).ComboBox1->Enabled());  // the period is written
    EXPECT_FALSE(In(f, "EditSt")->Enabled());
    // With the period already written, the button offers to delete it from the personnel file.
    EXPECT_EQ(Card(f).ButtonBestor->Caption(), S("Удалить из Драмина"_cp));
    EXPECT_TRUE(ui::FindControl(f, "Button31")->Visible());
    EXPECT_EQ(In<ui::ComboBox>(f, "ComboBoxNrRv")->ItemIndex(), 2);
    Page(f, 3);
    EXPECT_EQ(In<ui::ComboBox>(f, "ComboBoxFM")->ItemIndex(), 1);
    EXPECT_TRUE(In(f, "LabeledEditFMN")->Visible());
    EXPECT_EQ(In(f, "LabeledEditFMN")->Text(), "AB 1");
    // The name box belongs to choice 1 of this list. Going back to 0 hides it, and the save then
    // drops ПАМАНМ from the record although the loaded sheet held "AB 1".
    In<ui::ComboBox>(f, "ComboBoxFM")->UserSelect(0);
    EXPECT_FALSE(In(f, "LabeledEditFMN")->Visible());
    Page(f, 1);
    ui::Type(In(f, "EditNReestr"), "15");
    ui::Click(Card(f).BitBtnOK);
  });
  module_.Execute(c);
  // Unlike the added sheet, this one has its period written, so the save asks nothing.
  EXPECT_TRUE(Told().empty());
  const std::vector<Fields> sheets = FileRecords(path_);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(Of(sheets[0], S("РеНМ"_cp)), "15");
  EXPECT_EQ(Of(sheets[0], S("КАД"_cp)), "1");
  EXPECT_EQ(Of(sheets[0], S("ПАМА"_cp)), "0");
  EXPECT_EQ(Of(sheets[0], S("ПАМАНМ"_cp)), "<none>");
  EXPECT_EQ(Of(sheets[0], S("КШБ"_cp)), "2");
  // The loaded record had no such field, so the value comes from the card and not from the file.
  EXPECT_EQ(Of(sheets[0], S("НЗШБ"_cp)), "25");
}

// A failing check: the message, the card open on the page and control.
TEST_F(CardForm, AFailingCheckKeepsTheCardOnItsPageAndControl) {
  brenik16::TBrenikItem& c = Clone(2017, 3);
  // One failing check: the steps bring the open card into the faulty state, then OK is pressed and
  // the message, page and focused control are compared.
  struct Case {
    const char* name;
    std::function<void(ui::Form&)> steps;
    std::string said, page, focus;
  } cases[] = {
      {"nobody", [](ui::Form&) {}, Said("Ошибка!"_cp, "Не выбран человек."_cp), "TabSheetCalc", "ButtonFIO"},
      {"an end before the start",
       [](ui::Form& f) {
         // A person is set in the model because the check for a missing person comes first and
         // would hide the date error. FromModel then shows the person before the dates are typed.
         Card(f).Card.Sheet.Calc.EditTn = "7";
         Card(f).FromModel();
         ui::Type(In(f, "EditSt"), "10.03.2017");
         ui::Type(In(f, "EditFn"), "09.03.2017");
       },
       Said("Ошибка!"_cp, "Неверная дата\rОкончания больничного"_cp), "TabSheetCalc", "EditFn"},
      {"a certificate date from the register page",
       [](ui::Form& f) {
         Card(f).Card.Sheet.Calc.EditTn = "7";
         // The dates are typed before the period is marked as written, since a written period
         // disables the start edit. They are in order, 10.03 to 19.03, so the certificate date is
         // the one fault left.
         ui::Type(In(f, "EditSt"), "10.03.2017");
         ui::Type(In(f, "EditFn"), "19.03.2017");
         Card(f).Card.Sheet.PeriodWrittenSet(true);
         Card(f).FromModel();
         Page(f, 2);
         ui::Type(In(f, "EditDMSE"), "31.02.2017");
         // Leaves the page that holds the faulty date, so the check has to turn back to it by
         // itself before it can focus the edit.
         Page(f, 1);
       },
       Said("Ошибка!"_cp, "Неверная дата\rНаправления в бюро МСЭ"_cp), "TabSheet1", "EditDMSE"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new card for each case, so nothing typed in one case reaches the next.
    TFormMainJob card(nullptr, c);
    TQzBase blank;
    card.Card.Sheet.Load(blank);
    card.FromModel();
    ui_->Answer("FormMainJob", [&](ui::Form& f) {
      k.steps(f);
      ui::Click(card.BitBtnOK);
      // A modal result of 0 means the OK click did not end the card. The cancel click below is
      // therefore needed, or ShowModal would not return.
      EXPECT_EQ(card.ModalResult(), 0);
      EXPECT_EQ(Active(f), k.page);
      EXPECT_EQ(Focused(f), k.focus);
      ui::Click(card.BitBtnCancel);
    });
    EXPECT_NE(card.ShowModal(), ui::mrOk);
    // Reading the messages also empties the list, which is why each pass expects exactly one.
    EXPECT_EQ(Told(), std::vector<std::string>{k.said});
  }
}

// On 15.03.2017: a picker entered on a text that is no date shows today, one
// entered on a date shows it; a date picked lands in its edit.
TEST_F(CardForm, ThePickersBesideTheirEdits) {
  plat::SetNowForTest(plat::DateTime{.year = 2017, .month = 3, .day = 15});
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TFormMainJob card(nullptr, c);
  TQzBase record;
  // The first date does not exist and the second does, so the two pickers take different ways when
  // they are entered: today's date for the first, the edit's own date for the second.
  record.FieldAdd("РеДБЛ"_cp, "31.02.2018");
  record.FieldAdd("ДМСЭ"_cp, "02.02.2017");
  card.Card.Sheet.Load(record);
  card.FromModel();
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    Page(f, 2);
    auto* issued = In<ui::DatePicker>(f, "DateTimePicker1");
    ui::Focus(issued);
    EXPECT_EQ(issued->Date(), (ui::Date{2017, 3, 15}));
    auto* mse = In<ui::DatePicker>(f, "DateTimePicker7");
    ui::Focus(mse);
    EXPECT_EQ(mse->Date(), (ui::Date{2017, 2, 2}));
    mse->UserSetDate(ui::Date{2017, 3, 1});
    EXPECT_EQ(In(f, "EditDMSE")->Text(), "01.03.2017");
    Page(f, 0);
    // Picking a start date has the same effect as typing one: the edit is filled and the year
    // button follows, 2016 for a start on 06.03.2017.
    In<ui::DatePicker>(f, "DateTimePicker25")->UserSetDate(ui::Date{2017, 3, 6});
    EXPECT_EQ(In(f, "EditSt")->Text(), "06.03.2017");
    EXPECT_EQ(ui::FindControl(f, "ButtonK1")->Caption(), "2016");
    ui::Click(card.BitBtnCancel);
  });
  card.ShowModal();
  // The card was closed by its cancel button, yet the model holds the picked date: a pick goes
  // into the model at once and does not wait for OK.
  EXPECT_EQ(card.Card.Sheet.TextOf("EditDMSE"), "01.03.2017");
}

// The tax page's two variants by their captions: the one with allowances
// disabled, the one without them chosen; each caption on one line of its own.
TEST_F(CardForm, TheTaxVariantsOnTheTaxPage) {
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TFormMainJob card(nullptr, c);
  Blank(card);
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    Page(f, 4);
    auto* with = In<ui::RadioButton>(f, "RadioButton5");
    auto* without = In<ui::RadioButton>(f, "RadioButton6");
    EXPECT_EQ(with->Caption(), S("Расчет НДФЛ с учетом предоставляемых льгот (рекомендуется)"_cp));
    EXPECT_EQ(without->Caption(), S("Расчет НДФЛ без учета предоставляемых льгот"_cp));
    EXPECT_FALSE(with->Enabled());
    EXPECT_TRUE(without->Enabled());
    EXPECT_TRUE(without->Checked());
    EXPECT_FALSE(with->Checked());
    // The lower button must start at or below the bottom edge of the upper one, so the two
    // captions can't overlap.
    EXPECT_GE(without->Top(), with->Top() + with->Height());
    ui::Click(card.BitBtnCancel);
  });
  card.ShowModal();
}

// While the personnel file holds a change the sheet must keep, neither the
// cancel button nor the close box ends the card.
TEST_F(CardForm, NoCancelWhileThePersonnelFileIsChanged) {
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TFormMainJob card(nullptr, c);
  TQzBase blank;
  card.Card.Sheet.Load(blank);
  // The flag sits in the model and reaches the button through FromModel, so it is set before that
  // call.
  card.Card.Sheet.CancelEnabled = false;
  card.FromModel();
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    EXPECT_FALSE(card.BitBtnCancel->Enabled());
    // Asks the form to close as the close box would. The refusal shows in two ways: the result
    // stays 0 and the form stays visible.
    ui::CloseForm(&f);
    EXPECT_EQ(card.ModalResult(), 0);
    EXPECT_TRUE(f.Visible());
    // The lock has to be lifted again, or the card could not be closed and ShowModal would not
    // return.
    card.Card.Sheet.CancelEnabled = true;
    card.FromModel();
    ui::Click(card.BitBtnCancel);
  });
  EXPECT_NE(card.ShowModal(), ui::mrOk);
}

// The year and day buttons open the family's pickers on the sheet's year
// and person, their result taken on "OK"; the two references open on their
// buttons, the duration one with the reason's text number.
TEST_F(CardForm, TheButtonsOpenTheFamilysPickersAndReferences) {
  brenik16::TBrenikItem& c = Clone(2017, 3);
  TFormMainJob card(nullptr, c);
  Blank(card);
  std::vector<std::string> opened;
  // Two answers for one form name are used in the order they were registered: this one serves
  // ButtonK1 and saves, the next serves ButtonK2 and cancels.
  ui_->Answer("FormBrenikKart", [&](ui::Form& f) {
    opened.push_back(f.Caption());
    ui::FindIn<ui::Edit>(f, "EditRSym")->SetText("1234.50");
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  ui_->Answer("FormBrenikKart", [&](ui::Form& f) {
    opened.push_back(f.Caption());
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  ui_->Answer("FormSp_Raz", [&](ui::Form& f) {
    opened.push_back(f.Name());
    ui::PressEsc();
  });
  ui_->Answer("FormSpr_Day", [&](ui::Form& f) {
    opened.push_back(f.Name() + " " + std::to_string(dynamic_cast<brenik::TFormSpr_Day&>(f).Reason));
    ui::PressEsc();
  });
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    card.Card.Sheet.Calc.Kod = "K7";
    ui::Type(In(f, "EditSt"), "01.03.2017");
    // The index in the reason list and the number handed to the duration reference differ: picking
    // index 3 here opens the reference with reason 6.
    card.Card.Sheet.Calc.ReasonPick(3);
    card.FromModel();
    ui::Click(ui::FindControl(f, "ButtonK1"));
    EXPECT_EQ(In(f, "Edit1")->Text(), "1234.50");
    ui::Click(ui::FindControl(f, "ButtonK2"));
    // The second picker was cancelled, so its edit stays empty, while the first one's sum of
    // 1234.50 was taken over.
    EXPECT_EQ(In(f, "Edit2")->Text(), "");
    ui::Click(card.ButtonHelp1);
    ui::Click(card.ButtonHelp2);
    ui::Click(card.BitBtnCancel);
  });
  card.ShowModal();
  // The captions follow the order of the clicks. The start in 2017 gives the two years before it,
  // 2016 for the first button and 2015 for the second.
  EXPECT_EQ(opened, (std::vector<std::string>{S("Выплаты за 2016"_cp), S("Выплаты за 2015"_cp), "FormSp_Raz",
                                              "FormSpr_Day 6"}));
}

// The edited sheet of the tests below: the person and the period.
Fields EditedSheet(const char* key = "1", const char* reason = "0") {
  // The period is marked as written, so a save of this sheet does not stop at the question about
  // it. A test with two sheets must pass different keys; the reason decides which kind of sheet it
  // is.
  return {{S("К"_cp), key},
          {S("КОД"_cp), "K7"},
          {S("ТНМ"_cp), "7"},
          {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
          {S("ПРЧ"_cp), reason},
          {S("ДНБ"_cp), "01.03.2017"},
          {S("ДКБ"_cp), "05.03.2017"},
          {S("КАД"_cp), "1"},
          {S("ДаВып"_cp), "10.03.2017"},
          {S("ДаНал"_cp), "10.03.2017"}};
}

// The register buttons open the item dialog of their code; a saved result
// goes into the button's edit (and is stored with the sheet), a cancelled
// one leaves it. The child-care items are on a child-care sheet.
TEST_F(CardForm, TheRegisterButtonsFillTheirEditsFromTheItemDialog) {
  CardsAndTotals();
  // Row 0 is the child-care sheet for the items in the table; row 1, with reason 0, is for the
  // documents item that is saved at the end.
  brenik16::TBrenikItem& c = Month({EditedSheet("1", "4"), EditedSheet("2", "0")});
  // One register button: the caption its dialog must show, the texts put into the dialog, whether
  // the dialog is saved, and the text expected afterwards in the edit beside the button.
  struct Case {
    const char* button;
    std::string caption;
    std::vector<std::pair<const char*, std::string>> typed;
    bool save;
    const char* edit;
    std::string result;
  } cases[] = {
      {"Button8",
       S("16. Лицо подвегшееся воздействию радиации вследствии катастроф..."_cp),
       {},
       true,
       "EditKTF",
       "-----"},
      {"Button9",
       S("17. N и дата приказ о предоставлении отпуска по уходу за ребенком"_cp),
       {{"Edit1", "12"}, {"Edit2", "01.03.2017"}},
       true,
       "EditOtpusk",
       "12 01.03.2017 (01.03.2017 05.03.2017)"},
      {"Button10",
       S("18. Ф.И.О. ребенка (детей) за которым осуществляется уход, с ...."_cp),
       {{"Edit1", "A"}, {"Edit2", "B"}, {"Edit3", "C"}},
       true,
       "EditNomChild",
       "A B C()"},
      {"Button11",
       S("19. Отметка о лишении матери родительских прав в отношении ...."_cp),
       {{"Edit1", "X"}},
       false,
       "EditLiPr",
       ""},
      {"Button12",
       S("20. N и дата приказа о замене послеродового отпуска по уходу ...."_cp),
       {{"Edit1", "3"}, {"Edit2", "02.03.2017"}},
       true,
       "EditZmOt",
       "3 02.03.2017 ()"},
      {"Button1",
       S("Срок действия трудового договора менее 6 мес."_cp),
       {{"Edit1", "01.02.2017"}, {"Edit2", "30.06.2017"}},
       true,
       "Edit13",
       "01.02.2017,30.06.2017"},
  };
  // Opens the given row, presses the case's button on the register page and closes the card. Two
  // different saves are involved: k.save ends the item dialog, while the parameter save ends the
  // card and so decides whether the file changes.
  const auto edit = [&](int sheet, const Case& k, bool save) {
    ui_->Answer("FormMain", [&](ui::Form& f) {
      ListSelect(f, sheet);
      ui::Click(ui::FindControl(f, "BitBtnEdit"));
      ui::Click(ui::FindControl(f, "BitBtnCancel"));
    });
    // Declared outside the answers that fill them, so they can be compared after Execute has
    // returned.
    std::string caption, period;
    ui_->Answer("FormMainJob", [&](ui::Form& f) {
      Page(f, 1);
      ui_->Answer("FormBlank", [&](ui::Form& b) {
        caption = b.Caption();
        // Read before the typing below, which overwrites this box in some cases. For the leave
        // order it already holds the sheet's period, the same text that ends up in brackets in "12
        // 01.03.2017 (01.03.2017 05.03.2017)".
        period = ui::FindControl(b, "Edit3")->Text();
        for (const auto& [name, text] : k.typed) ui::FindControl(b, name)->SetText(text);
        said_->Prefer = S("Продолжить"_cp);
        ui::Click(ui::FindControl(b, k.save ? "BitBtnOK" : "BitBtnCancel"));
      });
      ui::Click(ui::FindControl(f, k.button));
      // The cancelled case has "X" typed in its dialog and still expects an empty edit.
      EXPECT_EQ(In(f, k.edit)->Text(), k.result);
      ui::Click(save ? Card(f).BitBtnOK : Card(f).BitBtnCancel);
    });
    module_.Execute(c);
    EXPECT_EQ(caption, k.caption);
    // The comparison goes through std::string so that the texts are compared and not the addresses
    // of two literals.
    if (k.edit == std::string("EditOtpusk")) {
      EXPECT_EQ(period, "01.03.2017 05.03.2017");
    }
    // Throws away the messages of this pass, so they don't pile up for a later check.
    Told();
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    // The card is cancelled each time, so the cases all start from the same stored sheet and don't
    // depend on their order.
    edit(0, k, false);
  }
  // The parts are joined by semicolons: a fixed first document, then "II-AB 1" placed after the
  // name of the birth certificate, then the free text "X".
  const Case documents{"Button13",
                       S("21.Наименование и реквизиты документов, представленных для назначения пособия"_cp),
                       {{"Edit3", "II-AB 1"}, {"Edit4", "X"}},
                       true,
                       "EditChilDoc",
                       S("Заявление о назначении пособия;Свидетельство о рождении II-AB 1;X"_cp)};
  edit(1, documents, true);
  const std::vector<Fields> sheets = FileRecords(path_);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(Of(sheets[1], S("ДЕТДок"_cp)), documents.result);
}

// "Доку&мент" on a card that passes its check: the month's sheet handed to
// the viewer as its one argument; the card stays open.
TEST_F(CardForm, TheDocumentButtonHandsTheMonthsSheetToTheViewer) {
  CardsAndTotals();
  brenik16::TBrenikItem& c = Month({EditedSheet()});
  const std::string out = Root() + "viewer.out";
  const std::string viewer = Root() + "viewer.sh";
  std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << "'\n";
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  c.PrnApp = viewer;
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  // Starts as false, so the test also fails if the card never opened.
  bool open = false;
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    ui::Click(Card(f).BButtonRTF);
    open = f.Visible();
    ui::Click(Card(f).BitBtnCancel);
  });
  module_.Execute(c);
  EXPECT_TRUE(open);
  EXPECT_TRUE(Told().empty());
  // The file name carries the year and month of the clone: 1703 for March 2017.
  const std::string sheet = Data() + "Brenik1703.rtf";
  // The viewer runs as a process of its own, so the expected text is passed along to be waited for
  // instead of being read once. The leading "1" proves that the path came as a single argument.
  EXPECT_EQ(qztest::WrittenUntil(out, "1\n" + sheet + "\n"), "1\n" + sheet + "\n");
  const std::string rtf = ReadAll(sheet);
  EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
}

// A care sheet's "Итого начислено" opens the care window; its total is the
// fund's sum.
TEST_F(CardForm, ACareSheetsTotalOpensTheCareWindow) {
  CardsAndTotals();
  // Reason "1" makes this a care sheet, for which the total button opens the care window.
  brenik16::TBrenikItem& c = Month({EditedSheet("1", "1")});
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ListSelect(f, 0);
    ui::Click(ui::FindControl(f, "BitBtnEdit"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  std::string caption;
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    brenik16::TBenefitModel& m = Card(f).Card.Sheet.Calc;
    // The values agree with the total expected in the window: 1000.00 at 60 percent is 600.00, and
    // 15 days of that make 9000.00.
    m.Set(m.EditPr, "60");
    m.Set(m.EditSped, "1000.00");
    m.Set(m.EditD_Fss, "15");
    m.Set(m.EditHsp1, "02.03.2017");
    m.Set(m.EditHsp2, "06.03.2017");
    // The values were set in the model directly, so they have to be carried to the controls before
    // the button is pressed.
    Card(f).FromModel();
    ui_->Answer("FormBrenikUhd", [&](ui::Form& u) {
      caption = u.Caption();
      EXPECT_EQ(ui::FindControl(u, "EditIt")->Text(), "9000.00");
      // The total is changed to a sum the calculation would not give. Finding 8999.00 in the card
      // then proves that it was taken from the window and not computed again.
      ui::FindControl(u, "EditIt")->SetText("8999.00");
      ui::Click(ui::FindControl(u, "BitBtnOK"));
    });
    ui::Click(ui::FindControl(f, "ButtonITG"));
    EXPECT_EQ(In(f, "EditSym_Fss")->Text(), "8999.00");
    ui::Click(Card(f).BitBtnCancel);
  });
  module_.Execute(c);
  // The caption ends with a space, and the comparison is exact.
  EXPECT_EQ(caption, S("Расчет по уходу за членом семьи "_cp));
}

}  // namespace
