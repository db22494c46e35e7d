// The person card editor through the card list's edit job on a form of the
// test, the real Dramin16a over a small personnel file and the real
// Tarlo08a over small Tiral.QzB and TRFSS.QzB, every window answered as a
// user would; the card file read back with the library. The layout, the
// person block (tab number, the personnel chooser, the empty tab number),
// the pages' duplicate refusals, new and edited rows, the rows stored in
// the order shown, the groups left alone, the delete question, the keys
// and the dialogs' code button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Tiral/CardEditor.h"
#include "modules/Tiral/tests/card_fixture.h"
#include "modules/Tiral/tests/editor_lists.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using tiral::TFormMainJob;

using tiraltest::Blanks;
using tiraltest::Shown;
using tiraltest::Two;
using tiraltest::Values;
std::vector<std::string> Values(const Fields& card, const std::string& prefix, const std::string& suffix) {
  return Values(card, prefix + suffix);
}
// The codes of a card that begin with the prefix (ТРФ left out).
std::vector<std::string> CodesOf(const Fields& card, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& [c, v] : card)
    if (c.starts_with(prefix) && c != S("ТРФ"_cp)) out.push_back(c);
  return out;
}

class CardEditor : public qztest::CardFixture {
 protected:
  explicit CardEditor(std::string_view build = "Tiral17a") : CardFixture(build) {}
  // The card form answered by act(form) when the job shows it.
  void OnCard(std::function<void(TFormMainJob&)> act) { tiraltest::OnCard(ui_, std::move(act)); }
  // A fund's dialog answered with name, code and amount, then "Сохранить"
  // (or "Отменить"); check(dialog) first where given.
  void OnDialog(const std::string& form, const std::string& name, const std::string& code, const std::string& sum,
                bool ok = true, const std::function<void(tiral::TFormMCExempt&)>& check = nullptr) {
    ui_->Answer(form, [=](ui::Form& f) {
      auto& d = dynamic_cast<tiral::TFormMCExempt&>(f);
      if (check) check(d);
      d.EditNaz->SetText(name);
      d.EditKod->SetText(code);
      d.EditSym->SetText(sum);
      ui::Click(ok ? d.BitBtnOK : d.BitBtnCancel);
    });
  }
  // The selected card edited (its row selected first).
  void EditFirst() {
    list_->IndexSelect(0);
    list_->EditEdit();
  }
  // A card of 20170 with two pension rows (the second with an empty code),
  // a territorial medical row and accrued amounts in February and March.
  void StageCard() {
    Fields card = {
        {S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ТРФ"_cp), "01"}, {S("ИТ02"_cp), "500"}, {S("ИТ03"_cp), "700"}};
    auto row = [&](const std::string& group, const std::string& code, std::vector<std::string> months,
                   const std::string& cap) {
      card.emplace_back(group + S("к"_cp), code);
      for (int m = 1; m <= 12; ++m) card.emplace_back(group + Two(m), months[std::size_t(m - 1)]);
      card.emplace_back(group + S("ИТ"_cp), cap);
    };
    std::vector<std::string> months = Blanks(12);
    months[0] = "10", months[1] = "20", months[2] = "30";
    row(S("ПФРФ"_cp), "02", months, "4000");
    row(S("ПФРФ"_cp), " ", Blanks(12), " ");
    std::vector<std::string> territorial = Blanks(12);
    territorial[2] = "9";
    row(S("ТО"_cp), "T1", territorial, "99");
    Cards({card});
  }
};

// The library's generation of each build the editor serves.
class CardEditorBuilds : public CardEditor, public ::testing::WithParamInterface<const char*> {
 protected:
  CardEditorBuilds() : CardEditor(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Builds, CardEditorBuilds, ::testing::Values("Tiral16a", "Tiral17a", "Tiral18a"));

// The form's size, controls, captions and hints, its pages and their
// columns, as the job shows it for a new card.
TEST_F(CardEditor, TheFormAsShown) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({});
  ListMake();
  OnCard([](TFormMainJob& f) {
    EXPECT_EQ(f.Caption(), S("Добавление карточки"_cp));
    EXPECT_EQ(f.Width(), 638);
    EXPECT_EQ(f.Height(), 480);
    EXPECT_EQ(f.Constraints().minWidth, 480);
    EXPECT_EQ(f.Constraints().minHeight, 480);
    EXPECT_EQ(f.Position, ui::FormPosition::ScreenCenter);
    EXPECT_TRUE(f.GetFont().Bold());
    EXPECT_EQ(f.PanelDown->Hint(), S("Кнопки завершения"_cp));
    EXPECT_EQ(f.PanelMain->Hint(), S("Информация о папке документа"_cp));
    EXPECT_EQ(f.BitBtnOK->Caption(), S("Сохранить"_cp));
    EXPECT_EQ(f.BitBtnOK->Hint(), S("Завершить и сохранить все изменения"_cp));
    EXPECT_TRUE(f.BitBtnOK->Default());
    EXPECT_EQ(f.BitBtnCancel->Caption(), S("Отменить"_cp));
    EXPECT_EQ(f.BitBtnCancel->Hint(), S("Завершить с отменой всех изменений"_cp));
    EXPECT_TRUE(f.BitBtnCancel->Cancel());
    EXPECT_EQ(f.BitBtnBestor->Caption(), S("Драм&ин (кадры)"_cp));
    EXPECT_EQ(f.LabelFolder->Caption(), S("Табельн&ый номер"_cp));
    EXPECT_EQ(f.Label3->Caption(), S("Код &взносов"_cp));
    EXPECT_EQ(f.Label1->Caption(), S("Фамилия И.О."_cp));
    EXPECT_EQ(f.Label2->Caption(), S("Начи&слено за месяц"_cp));
    EXPECT_TRUE(f.EditFIO->ReadOnly());
    EXPECT_EQ(f.ActiveControl(), f.EditTN);
    const std::string_view tabs[] = {"&1.Отч-ния в ПФ"_cp, "&3.Отч-ния в ОМС"_cp, "&4.Отч-ния в ФСС"_cp,
                                     "&5.Отч-ния в ФСС(Травм)"_cp};
    for (int p = 0; p < tiral::kPageCount; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(f.Sheets[std::size_t(p)]->Caption(), S(tabs[p]));
      TQzMaster& m = *f.Lists[std::size_t(p)];
      tiraltest::ExpectNewPage(m);
      EXPECT_EQ(m.List->ColumnOf(2)->WidthText, "00000");
    }
    EXPECT_EQ(f.PageControl1->ActivePage(), f.Sheets[0]);
    ui::Click(f.BitBtnCancel);
  });
  list_->EditAdd();
  EXPECT_TRUE(Read().empty());
}

// Tab number 15 gives the person's key and name; the personnel module's
// chooser, opened on "\ \" + the key, takes the chosen card's key, and its
// number and name follow.
TEST_F(CardEditor, ThePersonByTabNumberAndByTheChooser) {
  Persons(qztest::Persons2018());
  qztest::PlaceReferences(root_);
  RaiseAll();
  Cards({});
  ListMake();
  std::string chosen;
  OnCard([&](TFormMainJob& f) {
    ui::Type(f.EditTN, "15");
    EXPECT_EQ(f.LabelCf->Caption(), "20170");
    EXPECT_EQ(f.EditFIO->Text(), S("А Б В"_cp));
    ui::Type(f.EditTN, "9");  // 159: nobody
    EXPECT_EQ(f.LabelCf->Caption(), "");
    EXPECT_EQ(f.EditFIO->Text(), "  ");
    ui::Click(f.BitBtnBestor);
    chosen = f.LabelCf->Caption();
    EXPECT_EQ(f.EditTN->Text(), "8");
    EXPECT_EQ(f.EditFIO->Text(), S("КУЗНЕЦОВ  "_cp));  // no first name, no patronymic
    f.EditKTR->SetText(" 01 ");
    ui::Click(f.BitBtnOK);
  });
  // the chooser lists the root's cards by surname: А, КУЗНЕЦОВ, ПЕТРОВА
  ui_->Answer("FormVantor", [&](ui::Form& f) { Script(f, "select PanelMainQzColLiListBox #1\nclick BitBtnOK\n"); });
  list_->EditAdd();
  EXPECT_EQ(chosen, "20172");
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(Values(cards[0], "КФ"_cp), std::vector<std::string>{"20172"});
  EXPECT_EQ(Values(cards[0], "ТРФ"_cp), std::vector<std::string>{"01"});
  EXPECT_TRUE(Values(cards[0], "ИТ03"_cp).empty());
}

// An empty tab number keeps the form open with its message and the focus
// in the tab number; an unknown one is stored with an empty person key.
TEST_F(CardEditor, AnEmptyTabNumberKeepsTheFormOpen) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({});
  ListMake();
  qztest::MsgScript msg(ui_);
  msg.Then(S("Вернуться"_cp));
  OnCard([](TFormMainJob& f) {
    ui::Type(f.EditTN, "   ");
    ui::Focus(f.EditKTR);
    ui::Click(f.BitBtnOK);
    EXPECT_EQ(f.ModalResult(), 0);
    EXPECT_EQ(f.ActiveControl(), f.EditTN);
    EXPECT_EQ(f.EditTN->Text(), "");
    ui::Type(f.EditTN, "404");
    EXPECT_EQ(f.LabelCf->Caption(), "");
    ui::Click(f.BitBtnOK);
  });
  list_->EditAdd();
  ASSERT_NO_FATAL_FAILURE(tiraltest::ExpectTabNumberMissing(msg));
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE(Values(cards[0], "КФ"_cp).empty());
  EXPECT_EQ(Values(cards[0], "К"_cp).size(), 1u);
}

// A new card in March: a pension row holds only ПФРФ03, blanks elsewhere,
// its total blank; the amount goes into ИТ03; no other group is written.
TEST_P(CardEditorBuilds, ANewRowInMarchHoldsOnlyItsMonth) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({});
  ListMake();
  OnDialog("FormMCPFRF", S("Пенсионная один"_cp), "01", "100");
  OnCard([](TFormMainJob& f) {
    ui::Type(f.EditTN, "15");
    ui::Type(f.EditSym, "250,5");
    ui::Click(f.Lists[tiral::kPagePfrf]->BitBtnAdd);
    EXPECT_EQ(Shown(f, tiral::kPagePfrf),
              (std::vector<std::vector<std::string>>{{S("Пенсионная один"_cp), "01", "100.00"}}));
    EXPECT_TRUE(f.Lists[tiral::kPagePfrf]->BitBtnEdit->Enabled());
    EXPECT_TRUE(f.Lists[tiral::kPagePfrf]->BitBtnDel->Enabled());
    ui::Click(f.BitBtnOK);
  });
  list_->EditAdd();
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  const Fields& c = cards[0];
  EXPECT_EQ(Values(c, "КФ"_cp), std::vector<std::string>{"20170"});
  EXPECT_EQ(Values(c, "ИТ03"_cp), std::vector<std::string>{"250.5"});
  const std::string p = S("ПФРФ"_cp);
  EXPECT_EQ(Values(c, p, S("к"_cp)), std::vector<std::string>{"01"});
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Values(c, p, Two(m)), std::vector<std::string>{m == 3 ? "100.00" : " "}) << m;
  EXPECT_EQ(Values(c, p, S("ИТ"_cp)), std::vector<std::string>{" "});
  for (int g = tiral::kGroupFo; g < tiral::kGroupCount; ++g)
    EXPECT_EQ(CodesOf(c, S(tiral::kGroupPrefix[std::size_t(g)])), std::vector<std::string>{}) << g;
}

// The pages' rules over an existing card: the rows as loaded (an empty
// code a blank), a duplicate added refused and the dialog back with what
// was typed, then cancelled; the same code on another page taken; an edit
// to another row's code refused, keeping its own accepted; the rows sorted
// by name and stored so, the edited row keeping its other months and
// losing its total; ТО and the other months' amounts untouched.
TEST_P(CardEditorBuilds, ThePagesRowsThroughTheirDialogs) {
  Persons(qztest::Persons2018());
  RaiseAll();
  StageCard();
  ListMake();
  qztest::MsgScript msg(ui_);
  msg.Then(S("Вернуться"_cp)).Then(S("Вернуться"_cp));
  // page 1: 03 added; 02 again refused, the dialog back as typed, cancelled
  OnDialog("FormMCPFRF", S("Аптека"_cp), "03", "12.5");
  OnDialog("FormMCPFRF", S("Двойник"_cp), "02", "1");
  OnDialog("FormMCPFRF", "", "", "", false, [](tiral::TFormMCExempt& d) {
    EXPECT_EQ(d.EditNaz->Text(), S("Двойник"_cp));
    EXPECT_EQ(d.EditKod->Text(), "02");
    EXPECT_EQ(d.EditSym->Text(), "1.00");
  });
  // page 3: 02 is free there
  OnDialog("FormMCFOMS", S("Медицинская"_cp), "02", "5");
  // page 1, row 02 edited: to 03 refused, then its own code with 40
  OnDialog("FormMCPFRF", S("Пенсионная два"_cp), "03", "40", true, [](tiral::TFormMCExempt& d) {
    EXPECT_EQ(d.EditNaz->Text(), S("Пенсионная два"_cp));
    EXPECT_EQ(d.EditKod->Text(), "02");
    EXPECT_EQ(d.EditSym->Text(), "30");
  });
  OnDialog("FormMCPFRF", S("Пенсионная два"_cp), "02", "40");
  OnCard([](TFormMainJob& f) {
    EXPECT_EQ(f.Caption(), S("Исправление карточки"_cp));
    EXPECT_EQ(f.LabelCf->Caption(), "20170");
    EXPECT_EQ(f.EditTN->Text(), "15");
    EXPECT_EQ(f.EditFIO->Text(), S("А Б В"_cp));
    EXPECT_EQ(f.EditKTR->Text(), "01");
    EXPECT_EQ(f.EditSym->Text(), "700");
    TQzMaster& pfrf = *f.Lists[tiral::kPagePfrf];
    EXPECT_EQ(pfrf.List->ListBox->Count(), 2);
    ui::Click(pfrf.BitBtnAdd);
    ui::Click(pfrf.BitBtnAdd);
    EXPECT_EQ(pfrf.List->ListBox->Count(), 3);
    f.PageControl1->SetActivePage(f.Sheets[tiral::kPageFoms]);
    ui::Click(f.Lists[tiral::kPageFoms]->BitBtnAdd);
    f.PageControl1->SetActivePage(f.Sheets[tiral::kPagePfrf]);
    // the row of 02 selected and edited
    for (int i = 0; i < pfrf.List->ListBox->Count(); ++i)
      if (pfrf.List->CellGetByColumn(2, pfrf.List->RowOfIndex(i)) == "02") pfrf.List->IndexSelect(i);
    ui::Click(pfrf.BitBtnEdit);
    // sorted by name
    pfrf.List->HeaderTop->UserSectionClick(1);
    EXPECT_EQ(Shown(f, tiral::kPagePfrf),
              (std::vector<std::vector<std::string>>{
                  {"", " ", " "}, {S("Аптека"_cp), "03", "12.50"}, {S("Пенсионная два"_cp), "02", "40.00"}}));
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  ASSERT_EQ(msg.shown.size(), 2u);
  EXPECT_EQ(msg.shown[0].text, S(tiral::kCodeTakenAdd));
  EXPECT_EQ(msg.shown[1].text, S(tiral::kCodeTakenEdit));
  for (const auto& m : msg.shown) EXPECT_EQ(m.title, S("Внимание!"_cp));

  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  const Fields& c = cards[0];
  const std::string p = S("ПФРФ"_cp);
  EXPECT_EQ(Values(c, p, S("к"_cp)), (std::vector<std::string>{" ", "03", "02"}));
  EXPECT_EQ(Values(c, p, "01"), (std::vector<std::string>{" ", " ", "10"}));
  EXPECT_EQ(Values(c, p, "02"), (std::vector<std::string>{" ", " ", "20"}));
  EXPECT_EQ(Values(c, p, "03"), (std::vector<std::string>{" ", "12.50", "40.00"}));
  EXPECT_EQ(Values(c, p, "04"), Blanks(3));
  EXPECT_EQ(Values(c, p, S("ИТ"_cp)), Blanks(3));  // the edited row lost 4000
  const std::string fo = S("ФО"_cp);
  EXPECT_EQ(Values(c, fo, S("к"_cp)), std::vector<std::string>{"02"});
  EXPECT_EQ(Values(c, fo, "03"), std::vector<std::string>{"5.00"});
  EXPECT_EQ(CodesOf(c, S("ФСС"_cp)), std::vector<std::string>{});
  EXPECT_EQ(CodesOf(c, S("ТР"_cp)), std::vector<std::string>{});
  EXPECT_EQ(Values(c, S("ТО"_cp), S("к"_cp)), std::vector<std::string>{"T1"});
  EXPECT_EQ(Values(c, S("ТО"_cp), "03"), std::vector<std::string>{"9"});
  EXPECT_EQ(Values(c, S("ТО"_cp), S("ИТ"_cp)), std::vector<std::string>{"99"});
  EXPECT_EQ(CodesOf(c, S("ТО"_cp)).size(), 14u);
  EXPECT_EQ(Values(c, "ИТ02"_cp), std::vector<std::string>{"500"});
  EXPECT_EQ(Values(c, "ИТ03"_cp), std::vector<std::string>{"700"});
}

// Cancel discards every change of the pages; an empty amount removes only
// ИТ03; a row with an empty code loads and goes back as one blank.
TEST_F(CardEditor, CancelDiscardsAndAnEmptyAmountRemovesOnlyItsMonth) {
  Persons(qztest::Persons2018());
  RaiseAll();
  StageCard();
  ListMake();
  const auto before = Read();
  OnDialog("FormMCPFRF", S("Аптека"_cp), "03", "12.5");
  OnCard([](TFormMainJob& f) {
    ui::Click(f.Lists[tiral::kPagePfrf]->BitBtnAdd);
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();
  auto after = Read();
  ASSERT_EQ(after.size(), 1u);
  // the lock's release writes the fields grouped by code: compared code by code
  for (std::string_view code : tiral::GroupCodes(tiral::kGroupPfrf))
    EXPECT_EQ(Values(after[0], code), Values(before[0], code)) << code;
  EXPECT_EQ(Values(after[0], S("ПФРФ"_cp), S("к"_cp)), (std::vector<std::string>{"02", " "}));

  OnCard([](TFormMainJob& f) {
    f.EditSym->SetText(" ");
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  after = Read();
  EXPECT_TRUE(Values(after[0], "ИТ03"_cp).empty());
  EXPECT_EQ(Values(after[0], "ИТ02"_cp), std::vector<std::string>{"500"});
  EXPECT_EQ(Values(after[0], S("ПФРФ"_cp), S("к"_cp)), (std::vector<std::string>{"02", " "}));
  EXPECT_EQ(Values(after[0], S("ПФРФ"_cp), S("ИТ"_cp)), (std::vector<std::string>{"4000", " "}));
}

// The delete question with "Удалить" and "Отменить": refused, the row
// stays; answered, the page's only row goes and its group leaves the card.
// The keys of the lists: Insert adds, Space edits, Delete deletes, none of
// them with Shift held.
TEST_F(CardEditor, TheDeleteQuestionAndTheKeys) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ФССк"_cp), "01"}}});
  ListMake();
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отменить"_cp)).Then(S("Удалить"_cp));
  OnDialog("FormMCFSS", "", "", "", false);                               // Insert
  OnDialog("FormMCFSS", "", "", "", false, [](tiral::TFormMCExempt& d) {  // Space
    EXPECT_EQ(d.EditKod->Text(), "01");
    EXPECT_EQ(d.EditNaz->Text(), S("Пенсионная один"_cp));
  });
  OnCard([](TFormMainJob& f) {
    TQzMaster& fss = *f.Lists[tiral::kPageFss];
    f.PageControl1->SetActivePage(f.Sheets[tiral::kPageFss]);
    ui::Focus(fss.List->ListBox);
    fss.List->IndexSelect(0);
    ui::Press(fss.List->ListBox, ui::key::Insert, ui::ssShift);
    ui::Press(fss.List->ListBox, ui::key::Delete, ui::ssCtrl);
    ui::Press(fss.List->ListBox, ui::key::Insert);
    ui::Press(fss.List->ListBox, ui::key::Space);
    ui::Press(fss.List->ListBox, ui::key::Delete);
    EXPECT_EQ(fss.List->ListBox->Count(), 1);
    ui::Press(fss.List->ListBox, ui::key::Delete);
    EXPECT_EQ(fss.List->ListBox->Count(), 0);
    EXPECT_FALSE(fss.BitBtnEdit->Enabled());
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  ASSERT_EQ(msg.shown.size(), 2u);
  EXPECT_EQ(msg.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(msg.shown[0].text,
            S("\rВы действительно желаете удалить\rостаток (сальдо) из списка?\r\rЕсли уверены в своих действиях,\r"_cp
              "нажмите \"Удалить\", иначе - \"Отменить\"\r"_cp));
  EXPECT_EQ(msg.shown[0].buttons, (std::vector<std::string>{S("Удалить"_cp), S("Отменить"_cp)}));
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(CodesOf(cards[0], S("ФСС"_cp)), std::vector<std::string>{});
}

// The dialogs' code button: the module's missing message when the list
// module is not loaded; a chosen code fills code and name (the list the
// main window opened names it: "VytK" takes effect only at a first open);
// after the main window names "Tiral" again and reopens the binding, the
// pages still name their codes from Tiral.QzB.
TEST_F(CardEditor, TheCodeButtonAndTheNamesAfterAReopen) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}, {S("ПФРФк"_cp), "02"}}});
  ListMake();
  // the chooser's second row
  ui_->Answer("FormMCPFRF", [&](ui::Form& f) {
    auto& d = dynamic_cast<tiral::TFormMCExempt&>(f);
    ui::Click(d.Button1);
    EXPECT_EQ(d.EditKod->Text(), "02");
    EXPECT_EQ(d.EditNaz->Text(), S("Пенсионная два"_cp));
    ui::Click(d.BitBtnCancel);
  });
  ui_->Answer("FormMain", [&](ui::Form& f) { Script(f, "select PanelMainQzColLiListBox #1\nclick BitBtnOK\n"); });
  OnCard([](TFormMainJob& f) {
    ui::Click(f.Lists[tiral::kPagePfrf]->BitBtnAdd);
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();
  // the main window's reopen after its settings dialog
  ASSERT_TRUE(tiral::CodeListReopen(tiral_, tiral::kCodeListTiral, nullptr));
  OnCard([](TFormMainJob& f) {
    EXPECT_EQ(Shown(f, tiral::kPagePfrf), (std::vector<std::vector<std::string>>{{S("Пенсионная два"_cp), "02", ""}}));
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();

  // the list module not loaded: its message, nothing changed
  TDllTarlo08a missing;
  missing.Candidates.push_back(codes_ + "Tarlo08a.so");
  missing.SetMissingModule("Tarlo08a");
  EXPECT_FALSE(missing.LoadQuiet());
  clone_.BindTarloTiral = &missing;
  qztest::MsgScript msg(ui_);
  msg.Then(S("Отмена"_cp));
  ui_->Answer("FormMCPFRF", [&](ui::Form& f) {
    auto& d = dynamic_cast<tiral::TFormMCExempt&>(f);
    ui::Click(d.Button1);
    EXPECT_EQ(d.EditKod->Text(), "");
    ui::Click(d.BitBtnCancel);
  });
  OnCard([](TFormMainJob& f) {
    EXPECT_EQ(Shown(f, tiral::kPagePfrf), (std::vector<std::vector<std::string>>{{"", "02", ""}}));
    ui::Click(f.Lists[tiral::kPagePfrf]->BitBtnAdd);
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_NE(msg.shown[0].text.find("Tarlo08a"), std::string::npos);
}

// The card's code text in the job's messages: its person's tab number and
// names from the real personnel module.
TEST_F(CardEditor, TheJobNamesTheCardByItsPerson) {
  Persons(qztest::Persons2018());
  RaiseAll();
  Cards({{{S("К"_cp), "1"}, {S("КФ"_cp), "20170"}}});
  ListMake();
  TQzBase card;
  card.FieldSet(tiral::kCardPerson, "20170");
  EXPECT_EQ(list_->Use->CodeOfText(0, card), S("15: А Б В"_cp));
  EXPECT_EQ(tiral::TMainJob::ExemptName(&clone_, "02", "20180301"), S("Пенсионная два"_cp));
  EXPECT_EQ(tiral::TMainJob::TravmExemptName(&clone_, "01", ""), S("Травма один"_cp));
  EXPECT_EQ(tiral::TMainJob::TravmExemptName(&clone_, "02", ""), "");
  EXPECT_EQ(tiral::TMainJob::ExemptName(nullptr, "02", ""), "");
}

}  // namespace
