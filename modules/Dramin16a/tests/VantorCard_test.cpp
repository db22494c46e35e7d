// The card editor's window over the card list of a clone in the test
// process, with the reference stand-ins: a card added through its buttons,
// lists and dialogs, saved past the check's warning and read back; the
// keyboard rules ("+", the number, Ctrl+Delete) and the foreign INN edit.
#include "modules/Dramin16a/VantorCard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/dialogs/QzInfo.h"
#include "modules/Dramin16a/VantorDialogs.h"
#include "modules/Dramin16a/tests/card_editor.h"

namespace {

namespace ui = plat::ui;
using ::testing::ElementsAre;

class Editor : public qztest::CardEditorFile {
 protected:
  // The index is one of the kList constants, the same ones that pick a list in the editor's model.
  TQzMaster& Master(TFormVantorCard& f, int list) { return *f.Masters[std::size_t(list)]; }
  // Reads the stored card and not the window, collecting a repeated field in its stored order. A
  // card that is not found gives an empty list, which fails the ElementsAre checks.
  std::vector<std::string> Values(const std::string& key, std::string_view code) {
    TQzBase card;
    std::vector<std::string> out;
    if (!item_->Use->RecordOfCode(vantor::kKindCard, key, card)) return out;
    for (bool more = card.FieldFind(code); more; more = card.FieldFindNext(code)) out.push_back(card.FieldValueGet());
    return out;
  }
};

// AddCard runs the whole window, so the steps sit in an answer registered beforehand, and each
// inner dialog's answer is likewise set before the click that opens it. What was saved is checked
// only after AddCard returns, first in the record and then in a reopened window.
TEST_F(Editor, ACardAddedThroughTheWindowAndReadBack) {
  TVantorView& v = List();
  qztest::MsgScript messages(ui_);
  messages.Then(S("Оставить так"_cp));  // the status period left open
  ui_->Answer("FormVantorCard", [&](ui::Form& form) {
    auto& f = dynamic_cast<TFormVantorCard&>(form);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetMain);
    EXPECT_EQ(f.ActiveControl(), f.EditNumber);
    EXPECT_EQ(f.EditNumber->Text(), "1");  // the first free number
    f.EditNumber->SetText("0012");
    // Leaving the number edit rewrites it, which drops the leading zeros of "0012"; the card is
    // looked up as "12" later.
    ui::Focus(f.EditName);
    EXPECT_EQ(f.EditNumber->Text(), "12");
    ui::Type(f.EditName, "orlova");
    EXPECT_EQ(f.EditName->Text(), "ORLOVA");  // capitals
    f.EditName->SetText(S("ОРЛОВА"_cp));
    f.EditName1->SetText(S("ИРИНА"_cp));
    ui::Focus(f.EditName2);
    f.EditName2->SetText(S(" ПЕТРОВНА "_cp));
    // Leaving the patronymic trims its blanks and sets the sex from its ending: this one gives
    // index 1, stored below as "2".
    ui::Focus(f.EditINN);
    EXPECT_EQ(f.EditName2->Text(), S("ПЕТРОВНА"_cp));
    EXPECT_EQ(f.ComboBoxSex->ItemIndex(), 1);
    f.EditINN->SetText("5001007322");
    EXPECT_EQ(f.LabelINNInfo->Caption(), S("10 - Неверная длина"_cp));
    f.EditINN->SetText("773370857141");
    f.EditDateBorn->SetText("15.03.1985");
    EXPECT_EQ(f.LabelDateBornInfo->Caption(), S("Пятница"_cp));
    // The foreign INN stays locked until a foreign country is chosen, so the country has to come
    // before the text "BY77".
    EXPECT_TRUE(f.EditINNOther->ReadOnly());
    ui_->Answer("FormKimsaCountry", [](ui::Form& c) {
      ui::FindIn<ui::ListBox>(c, "ListCountries")->SetItemIndex(3);
      ui::Click(ui::FindControl(c, "OK"));
    });
    ui::Click(f.ButtonCitizen);
    EXPECT_EQ(f.EditCitizen->Text(), S("БЕЛАРУСЬ"_cp));
    EXPECT_EQ(f.ActiveControl(), f.ButtonKimsa);
    EXPECT_FALSE(f.EditINNOther->ReadOnly());
    f.EditINNOther->SetText("BY77");
    ui_->Answer("FormKimsaAddress", [](ui::Form& a) {
      ui::FindIn<ui::Edit>(a, "Edit2")->SetText(S("РОССИЯ"_cp));
      ui::FindIn<ui::Edit>(a, "Edit5")->SetText(S("МОСКВА"_cp));
      ui::FindIn<ui::Edit>(a, "Edit19")->SetText("5");
      ui::Click(ui::FindControl(a, "OK"));
    });
    // Only the filled parts reach the line, so the address with three edits set reads without gaps
    // or stray commas.
    ui::Click(f.ButtonKimsa);
    EXPECT_EQ(f.EditKimsa->Text(), S("РОССИЯ, МОСКВА, Д. 5"_cp));

    ui_->Answer("FormStatus", [](ui::Form& d) {
      auto& s = dynamic_cast<TFormStatus&>(d);
      EXPECT_EQ(s.EditInvDate1->Text(), "01.01.2017");  // the working year's start
      s.ComboBoxStatus->UserSelect(0);
      ui::Click(s.BitBtnOK);
    });
    f.PageControl1->SetActivePage(f.TabSheetStatus);
    // The list is still empty, so the dialog offers the first day of the working year. The end is
    // left blank, which brings up the question answered at the top of the test.
    ui::Click(Master(f, vantor::kListStatus).BitBtnAdd);
    ui_->Answer("FormTiralvCard", [](ui::Form& d) {
      auto& t = dynamic_cast<TFormTiralvCard&>(d);
      // The code is set directly, without the dialog that picks one, so TiralvKodShow has to be
      // called to bring the edit up to date.
      t.Code = "01";
      t.TiralvKodShow();
      EXPECT_EQ(t.EditTiralvKod->Text(), S("01 - \"ОСНОВНОЙ ТАРИФ\""_cp));
      t.EditDate2->SetText("31.12.2017");
      for (ui::ComboBox* c : {t.ComboBoxOPS, t.ComboBoxOMS, t.ComboBoxOSS}) c->UserSelect(0);
      ui::Click(t.BitBtnOK);
    });
    f.PageControl1->SetActivePage(f.TabSheetFunds);
    ui::Click(Master(f, vantor::kListTiralv).BitBtnAdd);
    ui_->Answer("FormColvi", [](ui::Form& d) {
      EXPECT_EQ(ui::FindIn<ui::Edit>(d, "Edit1")->Text(), "01.01.2017");
      ui::FindIn<ui::Edit>(d, "Edit5")->SetText("X1");
      ui::Click(ui::FindControl(d, "OK"));
    });
    f.PageControl1->SetActivePage(f.TabSheetJob);
    ui::Click(Master(f, vantor::kListService).BitBtnAdd);
    // The cell answers with the raw value "1" behind the first choice, and not with a word for it.
    EXPECT_EQ(Master(f, vantor::kListTiralv).List->CellGetByColumn(4, 0), "1");

    // no document: the warning, kept
    ui_->Answer("FormQzInfo", [](ui::Form& i) { ui::Click(dynamic_cast<TFormQzInfo&>(i).BitBtnCancel); });
    // OK runs the check, which warns about the missing document; Cancel in that warning lets the
    // card be saved all the same, as AddCard's true shows.
    ui::Click(f.BitBtnOK);
  });
  ASSERT_TRUE(v.AddCard());
  ASSERT_TRUE(messages.Done());
  std::string key;
  // The key was given during the save, so it is found through the number. Without it the checks
  // below would have no card to read, hence the ASSERT.
  ASSERT_TRUE(item_->Use->FieldOfField(vantor::kKindCard, vantor::kTabNumber, "12", key));
  EXPECT_THAT(Values(key, "ФФ"_cp), ElementsAre(S("ОРЛОВА"_cp)));
  EXPECT_THAT(Values(key, "ФП"_cp), ElementsAre("2"));
  EXPECT_THAT(Values(key, "ФГ"_cp), ElementsAre("112"));
  EXPECT_THAT(Values(key, "ЖИНН"_cp), ElementsAre("BY77"));
  EXPECT_THAT(Values(key, "ФДр"_cp), ElementsAre("19850315"));
  EXPECT_THAT(Values(key, "ФСк"_cp), ElementsAre("1"));
  // An open end is stored as a single blank and not as an empty field, which keeps the end dates
  // in step with the starts.
  EXPECT_THAT(Values(key, "ФС2"_cp), ElementsAre(" "));
  EXPECT_THAT(Values(key, "фВ2"_cp), ElementsAre("20171231"));
  EXPECT_THAT(Values(key, "СС"_cp), ElementsAre("X1"));
  EXPECT_THAT(Values(key, "РД"_cp), ElementsAre("5"));

  // This answer takes the place of the one for adding, so the next opening of the window only
  // reads the card and cancels.
  ui_->Answer("FormVantorCard", [&](ui::Form& form) {
    auto& f = dynamic_cast<TFormVantorCard&>(form);
    EXPECT_EQ(f.EditCode->Text(), key);
    EXPECT_FALSE(f.EditCode->Enabled());
    EXPECT_EQ(f.EditName2->Text(), S("ПЕТРОВНА"_cp));
    EXPECT_EQ(f.EditCitizen->Text(), S("БЕЛАРУСЬ"_cp));
    EXPECT_EQ(f.EditINNOther->Text(), "BY77");
    EXPECT_EQ(f.EditKimsa->Text(), S("РОССИЯ, МОСКВА, Д. 5"_cp));
    EXPECT_EQ(f.EditDoc->Text(), S("---=== ОТСУТСТВУЕТ ===---"_cp));
    EXPECT_EQ(Master(f, vantor::kListStatus).List->ListBox->Count(), 1);
    EXPECT_EQ(Master(f, vantor::kListService).List->ListBox->Count(), 1);
    ui::Click(f.BitBtnCancel);
  });
  Select(0, key);
  // Cancelling answers false, where the saved card above answered true.
  EXPECT_FALSE(v.EditItem());
}

TEST_F(Editor, TheKeyboardRules) {
  // The window is shown without a modal run, so keys and checks can alternate directly in the
  // test.
  TFormVantorCard f(nullptr, item_);
  f.Show();
  qztest::MsgScript messages(ui_);
  // "+" moves on and is never typed
  f.PageControl1->SetActivePage(f.TabSheetPFR);
  ui::Type(f.EditSpecialPFTel, "12+");
  EXPECT_EQ(f.EditSpecialPFTel->Text(), "12");
  EXPECT_NE(f.ActiveControl(), f.EditSpecialPFTel);
  f.PageControl1->SetActivePage(f.TabSheetMain);
  // From the last edit of a page "+" goes on to the first edit of the next page, turning the page
  // as well.
  ui::Type(f.EditAOther, "+");
  EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetInv);
  EXPECT_EQ(f.ActiveControl(), f.EditInvNum);
  ui::Type(f.EditInvNum, "ab");
  EXPECT_EQ(f.EditInvNum->Text(), "ab");  // the disability edits keep their letters
  ui::Type(f.EditInvDate2, "+");
  EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetGroup);
  // the number: digits only, and rewritten on leaving
  f.PageControl1->SetActivePage(f.TabSheetMain);
  f.EditNumber->SetText("");
  ui::Type(f.EditNumber, "x0");
  EXPECT_EQ(f.EditNumber->Text(), "0");
  // An emptied number does not stay empty: leaving the edit writes "0".
  f.EditNumber->SetText("");
  ui::Focus(f.EditName);
  EXPECT_EQ(f.EditNumber->Text(), "0");
  // Ctrl+Delete in a list does nothing, Delete asks
  f.Editor.V.Lists[vantor::kListStatus].Rows = {{"20170101", "", "1"}};
  f.Editor.V.Lists[vantor::kListStatus].Selected = 0;
  // The row was put straight into the model, so the list box has to be filled from it before it
  // can take keys.
  f.ListShow(vantor::kListStatus);
  f.PageControl1->SetActivePage(f.TabSheetStatus);
  ui::ListBox* list = Master(f, vantor::kListStatus).List->ListBox;
  // No answer is queued yet, so the empty messages.shown proves that no question came up.
  ui::Press(list, ui::key::Delete, ui::ssCtrl);
  EXPECT_TRUE(messages.shown.empty());
  messages.Then(S("Отменить"_cp));
  ui::Press(list, ui::key::Delete);
  EXPECT_EQ(messages.shown.size(), 1u);
  // The refused delete must leave both the model's row and the line in the list box, so both are
  // counted.
  EXPECT_EQ(f.Editor.V.Lists[vantor::kListStatus].Rows.size(), 1u);
  EXPECT_EQ(list->Count(), 1);
  f.Close();
}

}  // namespace
