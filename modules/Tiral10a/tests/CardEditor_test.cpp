// The older builds' card editor through their main window over the 2010
// build's frame: the sisters real (the personnel stand-in over a Main.QzB
// of the personnel card layout, the code lists over small Tiral.QzB and
// TRFSS.QzB in the System folder), the card list's add and edit answered
// as a user would, the card file read back with the library. The editor's
// rows as a table of cases, the person block, the territorial page's
// dialog, and the 2015 variant's four pages with the ТО rows it never
// reads kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/script_answers.h"
#include "modules/Tiral/CardEditor.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral/tests/editor_lists.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::Fields;
using tiral::TFormMainJob;
using tiral::older::TFormMain;

using tiraltest::Blanks;
using tiraltest::Shown;
using tiraltest::Two;
using tiraltest::Values;

// A row of a group as a card's fields: code, twelve months, total (the
// months given as month number and value, the rest left out or blank).
void RowAdd(Fields& card, std::string_view group, const std::string& code, const std::vector<std::string>& months,
            const std::string& total) {
  const std::string p(group);
  card.emplace_back(p + S("к"_cp), code);
  for (std::size_t m = 0; m < months.size(); ++m) card.emplace_back(p + Two(int(m) + 1), months[m]);
  card.emplace_back(p + S("ИТ"_cp), total);
}
std::string Pfrf() { return S("ПФРФ"_cp); }
std::string DeleteQuestion() {
  return S("\rВы действительно желаете удалить\rостаток (сальдо) из списка?\r\rЕсли уверены в своих действиях,\r"_cp
           "нажмите \"Удалить\", иначе - \"Отменить\"\r"_cp);
}

// The persons of the year: 20101 tab 15 ВОЛКОВ ЯН ИВАНОВИЧ, 20102 tab 7
// ПЕТРОВА (no other names).
std::vector<Fields> PersonsOfYear() {
  return {{{S("К"_cp), "20101"},
           {S("П"_cp), " "},
           {S("ФН"_cp), "15"},
           {S("ФФ"_cp), S("ВОЛКОВ"_cp)},
           {S("ФИ"_cp), S("ЯН"_cp)},
           {S("ФО"_cp), S("ИВАНОВИЧ"_cp)}},
          {{S("К"_cp), "20102"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("ПЕТРОВА"_cp)}}};
}

class OlderEditor : public ::testing::Test {
 public:
  OlderEditor() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~OlderEditor() override {
    if (form_) form_->FormClose();
    form_.reset();
    EXPECT_TRUE(ui_->UnusedAnswers().empty());
  }

  // The window of the year activated over these cards, the month box on
  // `month` (0 = January).
  void Start(const std::vector<Fields>& cards, int month = 2, const std::string& year = "2012",
             const std::vector<Fields>& persons = PersonsOfYear()) {
    t_.Sisters();
    t_.Year(year, persons);
    t_.CodeLists({{"1", "01", S("Пенсионная один"_cp)},
                  {"2", "02", S("Пенсионная два"_cp)},
                  {"3", "1", S("Без нуля"_cp)},
                  {"4", "T1", S("Территориальная"_cp)}},
                 {{"1", "01", S("Травма один"_cp)}});
    card_ = t_.Native(t_.c_->FileCards);
    t_.Cards(cards);
    form_ = std::make_unique<TFormMain>(rules_, t_.frame_, *t_.c_);
    form_->View->CloneNo = 0;
    ASSERT_TRUE(form_->Activate());
    form_->ComboBox1->SetItemIndex(month);
    form_->ComboBox1Change();
    ASSERT_EQ(form_->View->MainJob->MonthIndex, month);
  }
  tiral::older::TMainView& List() { return *form_->View; }
  // The card form answered by act(form) when the list's job shows it.
  void OnCard(std::function<void(TFormMainJob&)> act) { tiraltest::OnCard(ui_, std::move(act)); }
  // A fund's dialog answered with name, code and amount, then "Сохранить"
  // (or "Отменить").
  void OnDialog(const std::string& form, const std::string& name, const std::string& code, const std::string& sum,
                bool ok = true) {
    ui_->Answer(form, [=](ui::Form& f) {
      auto edit = [&](const char* n) { return dynamic_cast<ui::Edit*>(ui::FindControl(f, n)); };
      edit("EditNaz")->SetText(name);
      edit("EditKod")->SetText(code);
      edit("EditSym")->SetText(sum);
      ui::Click(dynamic_cast<ui::Button*>(ui::FindControl(f, ok ? "BitBtnOK" : "BitBtnCancel")));
    });
  }
  void EditFirst() {
    List().IndexSelect(0);
    List().EditEdit();
  }
  std::vector<Fields> Read() { return tiraltest::CardsRead(card_); }

  ui::HeadlessScope ui_;
  qztest::OlderTreeOf<TTiral10a> t_;
  tiral::older::TOlderMainRules rules_ = tiral::older::Main2010Rules();
  std::unique_ptr<TFormMain> form_;
  std::string card_;
};

// What the window shows for a new card: its size, the older head panel,
// the five pages in the fund order with their columns, only the add
// buttons enabled, the first page open and the focus in the tab number.
TEST_F(OlderEditor, AnAddOpensEmptyOnFivePages) {
  Start({});
  bool shown = false;
  OnCard([&](TFormMainJob& f) {
    shown = true;
    EXPECT_EQ(f.Caption(), S("Добавление карточки"_cp));
    EXPECT_EQ(f.Width(), 638);
    EXPECT_EQ(f.Height(), 480);
    EXPECT_EQ(f.Constraints().minWidth, 480);
    EXPECT_EQ(f.Constraints().minHeight, 480);
    EXPECT_EQ(f.Position, ui::FormPosition::ScreenCenter);
    EXPECT_EQ(f.PanelMain->Height(), 97);
    EXPECT_EQ(f.PanelMain->Hint(), S("Информация о папке документа"_cp));
    EXPECT_EQ(f.PanelDown->Hint(), S("Кнопки завершения"_cp));
    EXPECT_EQ(f.PanelDown->Height(), 33);
    EXPECT_EQ(f.BitBtnBestor->Caption(), S("Драм&ин (кадры)"_cp));
    EXPECT_EQ(f.BitBtnBestor->Left(), 4);
    EXPECT_EQ(f.BitBtnBestor->Width(), 140);
    EXPECT_EQ(f.LabelCf->Left(), 148);
    EXPECT_EQ(f.EditTN->Left(), 323);
    EXPECT_EQ(f.EditTN->Width(), 78);
    EXPECT_EQ(f.EditKTR->Left(), 523);
    EXPECT_EQ(f.EditKTR->Width(), 62);
    EXPECT_EQ(f.EditFIO->Left(), 136);
    EXPECT_EQ(f.EditFIO->Width(), 490);
    EXPECT_TRUE(f.EditFIO->ReadOnly());
    EXPECT_EQ(f.EditSym->Top(), 70);
    EXPECT_EQ(f.EditSym->Width(), 107);
    EXPECT_EQ(f.LabelFolder->Caption(), S("Табельн&ый номер"_cp));
    EXPECT_EQ(f.Label3->Caption(), S("Код тари&фа"_cp));
    EXPECT_EQ(f.Label1->Caption(), S("Фамилия И.О."_cp));
    EXPECT_EQ(f.Label2->Caption(), S("Начи&слено за месяц"_cp));
    EXPECT_EQ(f.BitBtnOK->Caption(), S("Сохранить"_cp));
    EXPECT_EQ(f.BitBtnOK->Hint(), S("Завершить и сохранить все изменения"_cp));
    EXPECT_EQ(f.BitBtnCancel->Caption(), S("Отменить"_cp));
    EXPECT_EQ(f.BitBtnCancel->Hint(), S("Завершить с отменой всех изменений"_cp));
    EXPECT_EQ(f.LabelCf->Caption(), "");
    EXPECT_EQ(f.EditKTR->Text(), "");
    EXPECT_EQ(f.EditSym->Text(), "");
    EXPECT_EQ(f.ActiveControl(), f.EditTN);
    const std::pair<const char*, std::string_view> tabs[] = {{"TabSheet1", "&1.Отч-ния в ПФ"_cp},
                                                             {"TabSheet2", "&2.Отч-ния в ФОМС"_cp},
                                                             {"TabSheet3", "&3.Отч-ния в ТОМС"_cp},
                                                             {"TabSheet4", "&4.Отч-ния в ФСС"_cp},
                                                             {"TabSheet5", "&5.Отч-ния в ФСС(Травм)"_cp}};
    ASSERT_EQ(f.Sheets.size(), 5u);
    for (int p = 0; p < 5; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(f.Sheets[std::size_t(p)]->Name(), tabs[p].first);
      EXPECT_EQ(f.Sheets[std::size_t(p)]->Caption(), S(tabs[p].second));
      TQzMaster& m = *f.Lists[std::size_t(p)];
      EXPECT_EQ(m.List->ListBox->Count(), 0);
      EXPECT_EQ(m.List->ColumnOf(0)->Width, 16);
      tiraltest::ExpectNewPage(m);
    }
    EXPECT_NE(f.PanelTOMS, nullptr);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.Sheets[0]);
    ui::Click(f.BitBtnCancel);
  });
  List().EditAdd();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Read().empty());
}

// The rows of a page through their dialogs as a table of cases: each case
// a card, what the user does in the editor (month box on April) and what
// the card holds after "Сохранить".
TEST_F(OlderEditor, TheRowsAsATableOfCases) {
  struct Case {
    const char* name;
    Fields card;
    std::function<void(OlderEditor&)> dialogs;  // the dialogs' answers, in order
    std::function<void(TFormMainJob&)> act;
    std::function<void(const Fields&)> check;
    std::vector<std::pair<std::string, std::string>> messages;  // the texts shown and the buttons pressed
  };
  const int p = 0;  // the pension page
  Fields base = {{S("К"_cp), "1"}, {S("КФ"_cp), "20101"}, {S("ТРФ"_cp), "01"}};
  for (int m = 1; m <= 12; ++m) base.emplace_back(tiral::AmountCode(m), std::to_string(100 * m));
  std::vector<std::string> twelve;
  for (int m = 1; m <= 12; ++m) twelve.push_back(std::to_string(m));
  Fields withRow = base;
  RowAdd(withRow, "ПФРФ"_cp, "02", twelve, "4000");
  Fields twoRows = withRow;
  RowAdd(twoRows, "ПФРФ"_cp, "01", Blanks(12), " ");
  Fields shortRow = base;  // the second row lacks its total and its months from July
  RowAdd(shortRow, "ПФРФ"_cp, "01", Blanks(12), "1");
  shortRow.emplace_back(Pfrf() + S("к"_cp), "02");
  for (int m = 1; m <= 6; ++m) shortRow.emplace_back(Pfrf() + Two(m), "5");

  const std::vector<Case> cases = {
      {"an empty amount removes only its month", base, nullptr,
       [](TFormMainJob& f) {
         EXPECT_EQ(f.EditSym->Text(), "400");
         f.EditSym->SetText("  ");
       },
       [](const Fields& c) {
         EXPECT_TRUE(Values(c, "ИТ04"_cp).empty());
         for (int m : {1, 3, 5, 12})
           EXPECT_EQ(Values(c, S(tiral::AmountCode(m))), std::vector{std::to_string(100 * m)});
       }},
      {"an April add holds only its month", base,
       [](OlderEditor& t) { t.OnDialog("FormMCPFRF", S("Пенсионная один"_cp), "01", "12.5"); },
       [&](TFormMainJob& f) {
         ui::Click(f.Lists[p]->BitBtnAdd);
         EXPECT_EQ(Shown(f, p), (std::vector<std::vector<std::string>>{{S("Пенсионная один"_cp), "01", "12.50"}}));
         EXPECT_TRUE(f.Lists[p]->BitBtnEdit->Enabled());
       },
       [](const Fields& c) {
         EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), std::vector<std::string>{"01"});
         for (int m = 1; m <= 12; ++m)
           EXPECT_EQ(Values(c, Pfrf() + Two(m)), std::vector<std::string>{m == 4 ? "12.50" : " "}) << m;
         EXPECT_EQ(Values(c, Pfrf() + S("ИТ"_cp)), std::vector<std::string>{" "});
         EXPECT_EQ(Values(c, "ИТ04"_cp), std::vector<std::string>{"400"});
       }},
      {"an edit keeps eleven months and empties the total", withRow,
       [](OlderEditor& t) { t.OnDialog("FormMCPFRF", S("Пенсионная два"_cp), "02", "44"); },
       [&](TFormMainJob& f) {
         EXPECT_EQ(Shown(f, p), (std::vector<std::vector<std::string>>{{S("Пенсионная два"_cp), "02", "4"}}));
         ui::Click(f.Lists[p]->BitBtnEdit);
       },
       [](const Fields& c) {
         for (int m = 1; m <= 12; ++m)
           EXPECT_EQ(Values(c, Pfrf() + Two(m)), std::vector<std::string>{m == 4 ? "44.00" : std::to_string(m)}) << m;
         EXPECT_EQ(Values(c, Pfrf() + S("ИТ"_cp)), std::vector<std::string>{" "});
       }},
      {"a code taken refuses the add and the edit; a row keeps its own",
       twoRows,
       [](OlderEditor& t) {
         t.OnDialog("FormMCPFRF", "x", "02", "1");         // add: taken
         t.OnDialog("FormMCPFRF", "x", "02", "1", false);  // shown again, left
         t.OnDialog("FormMCPFRF", "x", "01", "2");         // edit of 02 to 01: taken
         t.OnDialog("FormMCPFRF", "x", "02", "3");         // its own code
       },
       [&](TFormMainJob& f) {
         ui::Click(f.Lists[p]->BitBtnAdd);
         EXPECT_EQ(f.Lists[p]->List->ListBox->Count(), 2);
         f.Lists[p]->List->IndexSelect(0);
         ui::Click(f.Lists[p]->BitBtnEdit);
       },
       [](const Fields& c) {
         EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), (std::vector<std::string>{"02", "01"}));
         EXPECT_EQ(Values(c, Pfrf() + "04"), (std::vector<std::string>{"3.00", " "}));
       },
       {{S(tiral::kCodeTakenAdd), S("Вернуться"_cp)}, {S(tiral::kCodeTakenEdit), S("Вернуться"_cp)}}},
      {"codes compare exactly: 1 beside 01, t1 beside T1", twoRows,
       [](OlderEditor& t) {
         t.OnDialog("FormMCPFRF", S("Без нуля"_cp), "1", "1");
         t.OnDialog("FormMCPFRF", "t", "t1", "2");
         t.OnDialog("FormMCPFRF", "T", "T1", "3");
       },
       [&](TFormMainJob& f) {
         for (int i = 0; i < 3; ++i) ui::Click(f.Lists[p]->BitBtnAdd);
       },
       [](const Fields& c) {
         EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), (std::vector<std::string>{"02", "01", "1", "t1", "T1"}));
       }},
      {"the sums sorted as text are saved so", twoRows,
       [](OlderEditor& t) {
         t.OnDialog("FormMCPFRF", "a", "1", "100");
         t.OnDialog("FormMCPFRF", "b", "T1", "20");
       },
       [&](TFormMainJob& f) {
         TQzMaster& m = *f.Lists[p];
         // 01 holds a blank in April, 02 "4"
         ui::Click(m.BitBtnAdd);
         ui::Click(m.BitBtnAdd);
         m.List->HeaderTop->UserSectionClick(3);
         EXPECT_EQ(Shown(f, p), (std::vector<std::vector<std::string>>{{S("Пенсионная один"_cp), "01", " "},
                                                                       {"a", "1", "100.00"},
                                                                       {"b", "T1", "20.00"},
                                                                       {S("Пенсионная два"_cp), "02", "4"}}));
       },
       [](const Fields& c) {
         EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), (std::vector<std::string>{"01", "1", "T1", "02"}));
         EXPECT_EQ(Values(c, Pfrf() + S("ИТ"_cp)), (std::vector<std::string>{" ", " ", " ", "4000"}));
       }},
      {"delete: nothing without a row, then the next row selected",
       twoRows,
       nullptr,
       [&](TFormMainJob& f) {
         TQzMaster& m = *f.Lists[p];
         m.List->IndexSelect(-1);
         f.ExemptDelete(p);  // no question
         EXPECT_EQ(m.List->ListBox->Count(), 2);
         m.List->IndexSelect(0);
         ui::Click(m.BitBtnDel);
         EXPECT_EQ(m.List->ListBox->Count(), 1);
         EXPECT_EQ(m.List->SelectedIndex(), 0);
         EXPECT_EQ(m.List->CellGetByColumn(2, m.List->SelectedRow()), "01");
         EXPECT_TRUE(m.BitBtnEdit->Enabled());
         EXPECT_TRUE(m.BitBtnDel->Enabled());
       },
       [](const Fields& c) {
         EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), std::vector<std::string>{"01"});
         EXPECT_EQ(Values(c, Pfrf() + "12"), std::vector<std::string>{" "});
       },
       {{DeleteQuestion(), S("Удалить"_cp)}}},
      {"the keys act only without Shift, Ctrl or Alt",
       withRow,
       [](OlderEditor& t) {
         t.OnDialog("FormMCPFRF", "", "", "", false);  // Insert
         t.OnDialog("FormMCPFRF", "", "", "", false);  // Space
       },
       [&](TFormMainJob& f) {
         ui::ListBox* box = f.Lists[p]->List->ListBox;
         ui::Focus(box);
         f.Lists[p]->List->IndexSelect(0);
         for (ui::ShiftState s : {ui::ssShift, ui::ssCtrl, ui::ssAlt})
           for (ui::Key k : {ui::key::Insert, ui::key::Space, ui::key::Delete}) ui::Press(box, k, s);
         ui::Press(box, ui::key::Insert);
         ui::Press(box, ui::key::Space);
         ui::Press(box, ui::key::Delete);  // the question, answered "Отменить"
         EXPECT_EQ(box->Count(), 1);
       },
       [](const Fields& c) { EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), std::vector<std::string>{"02"}); },
       {{DeleteQuestion(), S("Отменить"_cp)}}},
      {"a short row loads empty texts and goes back whole", shortRow, nullptr,
       [&](TFormMainJob& f) {
         EXPECT_EQ(Shown(f, p), (std::vector<std::vector<std::string>>{{S("Пенсионная один"_cp), "01", " "},
                                                                       {S("Пенсионная два"_cp), "02", "5"}}));
         ASSERT_EQ(f.Model.Pages[p].size(), 2u);
         EXPECT_EQ(f.Model.Pages[p][1].Row.Cap, "");
         EXPECT_EQ(f.Model.Pages[p][1].Row.Months[6], "");
       },
       [](const Fields& c) {
         EXPECT_EQ(Values(c, Pfrf() + S("ИТ"_cp)), (std::vector<std::string>{"1", " "}));
         EXPECT_EQ(Values(c, Pfrf() + "07"), (std::vector<std::string>{" ", " "}));
         EXPECT_EQ(Values(c, Pfrf() + "06"), (std::vector<std::string>{" ", "5"}));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Start({k.card}, 3);
    qztest::MsgScript msg(ui_);
    for (const auto& [text, button] : k.messages) msg.Then(button);
    if (k.dialogs) k.dialogs(*this);
    OnCard([&](TFormMainJob& f) {
      EXPECT_EQ(f.Caption(), S("Исправление карточки"_cp));
      EXPECT_EQ(f.LabelCf->Caption(), "20101");
      EXPECT_EQ(f.EditTN->Text(), "15");
      EXPECT_EQ(f.EditFIO->Text(), S("ВОЛКОВ ЯН ИВАНОВИЧ"_cp));
      k.act(f);
      ui::Click(f.BitBtnOK);
    });
    EditFirst();
    ASSERT_EQ(msg.shown.size(), k.messages.size());
    for (std::size_t i = 0; i < k.messages.size(); ++i) {
      EXPECT_EQ(msg.shown[i].text, k.messages[i].first);
      EXPECT_EQ(msg.shown[i].title, S("Внимание!"_cp));
    }
    const auto cards = Read();
    ASSERT_EQ(cards.size(), 1u);
    k.check(cards[0]);
    EXPECT_EQ(Values(cards[0], "КФ"_cp), std::vector<std::string>{"20101"});
    form_->FormClose();
    form_.reset();
    fs::remove(card_);
  }
}

// The person block: a typed tab number gives the key and the name at once,
// an unknown one empties the key and leaves two blanks, and the card is
// still saved, without КФ; an empty tab number keeps the window open with
// its message. The personnel button opens the stand-in's chooser from the
// key and takes the chosen card.
TEST_F(OlderEditor, ThePersonBlock) {
  Start({});
  qztest::MsgScript msg(ui_);
  msg.Then(S("Вернуться"_cp));
  OnCard([&](TFormMainJob& f) {
    ui::Type(f.EditTN, "15");
    EXPECT_EQ(f.LabelCf->Caption(), "20101");
    EXPECT_EQ(f.EditFIO->Text(), S("ВОЛКОВ ЯН ИВАНОВИЧ"_cp));
    ui::Type(f.EditTN, "9");  // 159: nobody
    EXPECT_EQ(f.LabelCf->Caption(), "");
    EXPECT_EQ(f.EditFIO->Text(), "  ");
    f.EditTN->SetText("  ");
    ui::Focus(f.EditKTR);
    ui::Click(f.BitBtnOK);
    EXPECT_EQ(f.ModalResult(), 0);
    EXPECT_EQ(f.ActiveControl(), f.EditTN);
    EXPECT_EQ(f.EditTN->Text(), "");
    ui::Type(f.EditTN, "404");
    f.EditKTR->SetText(" 02 ");
    ui::Click(f.BitBtnOK);
  });
  form_->MenuEditAdd->Click();  // the window's command
  ASSERT_NO_FATAL_FAILURE(tiraltest::ExpectTabNumberMissing(msg));
  auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(List().ListBox->Count(), 1);
  EXPECT_TRUE(Values(cards[0], "КФ"_cp).empty());
  EXPECT_EQ(Values(cards[0], "ТРФ"_cp), std::vector<std::string>{"02"});

  // the chooser opens on the card's key; the other person chosen
  std::string start;
  ui_->Answer("FormDramin", [&](ui::Form& f) {
    qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #1\nclick BitBtnChoose\n");
  });
  std::string chosen, tab, fio;
  OnCard([&](TFormMainJob& f) {
    f.LabelCf->SetCaption("20101");
    ui::Click(f.BitBtnBestor);
    chosen = f.LabelCf->Caption();
    tab = f.EditTN->Text();
    fio = f.EditFIO->Text();
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(tab, chosen == "20101" ? "15" : "7");
  EXPECT_EQ(fio, chosen == "20101" ? S("ВОЛКОВ ЯН ИВАНОВИЧ"_cp) : S("ПЕТРОВА  "_cp));
  cards = Read();
  EXPECT_EQ(Values(cards[0], "КФ"_cp), std::vector<std::string>{chosen});
  // the chooser left: nothing changes
  ui_->Answer("FormDramin", [&](ui::Form&) { ui::PressEsc(); });
  OnCard([&](TFormMainJob& f) {
    ui::Click(f.BitBtnBestor);
    EXPECT_EQ(f.LabelCf->Caption(), chosen);
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();
}

// Loading a card writes its person's tab number into the edit without a
// look-up of its own: with two persons on one tab number, the card keeps
// the second one's key, and saving it keeps that person.
TEST_F(OlderEditor, ShowingThePersonStartsNoLookUp) {
  std::vector<Fields> persons = PersonsOfYear();
  persons.push_back({{S("К"_cp), "20103"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("СИДОРОВ"_cp)}});
  Start({{{S("К"_cp), "1"}, {S("КФ"_cp), "20103"}, {S("ТРФ"_cp), "01"}}}, 2, "2012", persons);
  OnCard([&](TFormMainJob& f) {
    EXPECT_EQ(f.LabelCf->Caption(), "20103");
    EXPECT_EQ(f.EditTN->Text(), "7");
    EXPECT_EQ(f.EditFIO->Text(), S("СИДОРОВ  "_cp));
    EXPECT_EQ(f.EditTN->Tag, 0);
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(Values(cards[0], "КФ"_cp), std::vector<std::string>{"20103"});
  // typing the number looks it up: the first person holding it
  OnCard([&](TFormMainJob& f) {
    f.EditTN->SetText("");
    ui::Type(f.EditTN, "7");
    EXPECT_EQ(f.LabelCf->Caption(), "20102");
    EXPECT_EQ(f.EditFIO->Text(), S("ПЕТРОВА  "_cp));
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  cards = Read();
  EXPECT_EQ(Values(cards[0], "КФ"_cp), std::vector<std::string>{"20102"});
}

// Without the personnel module every look-up is empty: a typed tab number
// leaves no key and a name of two blanks, the personnel button changes
// nothing, and the card is still saved, without КФ.
TEST_F(OlderEditor, WithoutThePersonnelModule) {
  Start({});
  TDllDramin08a* dramin = t_.c_->DllDramin;
  t_.c_->DllDramin = nullptr;
  OnCard([&](TFormMainJob& f) {
    ui::Type(f.EditTN, "15");
    EXPECT_EQ(f.LabelCf->Caption(), "");
    EXPECT_EQ(f.EditFIO->Text(), "  ");
    ui::Click(f.BitBtnBestor);
    EXPECT_EQ(f.LabelCf->Caption(), "");
    EXPECT_EQ(f.EditTN->Text(), "15");
    ui::Click(f.BitBtnOK);
  });
  List().EditAdd();
  t_.c_->DllDramin = dramin;
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE(Values(cards[0], "КФ"_cp).empty());
}

// The territorial page's dialog is the territorial fund's: it tells the
// working year first, and its row goes into the ТО group, after the
// federal fund's. The job names a code through the clone's lists.
TEST_F(OlderEditor, TheTerritorialPageAndTheJobsNames) {
  Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "20101"}, {S("ТРк"_cp), "01"}, {S("ПФРФк"_cp), "01"}};
  Start({card}, 2);
  qztest::MsgScript msg(ui_);
  ui_->Answer("FormMCTOMS", [&](ui::Form& f) {
    auto& d = dynamic_cast<tiral::TFormMCTOMS&>(f);
    d.EditNaz->SetText(S("Территориальная"_cp));
    d.EditKod->SetText("T1");
    d.EditSym->SetText("9");
    ui::Click(d.BitBtnOK);
  });
  OnDialog("FormMCFOMS", S("Пенсионная один"_cp), "01", "7");
  OnCard([&](TFormMainJob& f) {
    const int toms = f.PageOf(tiral::kGroupTo);
    ASSERT_EQ(toms, 2);
    EXPECT_EQ(f.PageOf(tiral::kGroupFo), 1);
    f.PageControl1->SetActivePage(f.Sheets[std::size_t(toms)]);
    ui::Click(f.Lists[std::size_t(toms)]->BitBtnAdd);
    f.PageControl1->SetActivePage(f.Sheets[1]);
    ui::Click(f.Lists[1]->BitBtnAdd);
    EXPECT_EQ(Shown(f, toms), (std::vector<std::vector<std::string>>{{S("Территориальная"_cp), "T1", "9.00"}}));
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  EXPECT_TRUE(msg.shown.empty());
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(Values(cards[0], S("ТОк"_cp)), std::vector<std::string>{"T1"});
  EXPECT_EQ(Values(cards[0], S("ТО03"_cp)), std::vector<std::string>{"9.00"});
  EXPECT_EQ(Values(cards[0], S("ФОк"_cp)), std::vector<std::string>{"01"});
  // the names on load: the list "Tiral", the accident page's "TRFSS"
  EXPECT_EQ(List().MainJob->CloneNo, 0);
  EXPECT_EQ(List().MainJob->ExemptName("T1"), S("Территориальная"_cp));
  EXPECT_EQ(List().MainJob->TravmExemptName("01"), S("Травма один"_cp));
  EXPECT_EQ(List().MainJob->TravmExemptName("T1"), "");
  OnCard([&](TFormMainJob& f) {
    EXPECT_EQ(Shown(f, 2), (std::vector<std::vector<std::string>>{{S("Территориальная"_cp), "T1", "9.00"}}));
    // one code, named by each page's list (the save wrote its months as blanks)
    EXPECT_EQ(Shown(f, 0), (std::vector<std::vector<std::string>>{{S("Пенсионная один"_cp), "01", " "}}));
    EXPECT_EQ(Shown(f, 4), (std::vector<std::vector<std::string>>{{S("Травма один"_cp), "01", " "}}));
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();
}

// The dialogs' code buttons on the clone's lists: the accident page's
// chooses from the accident list; the territorial page's tells the working
// year in "Собщение" first, then chooses from the fund list.
TEST_F(OlderEditor, TheCodeButtonsOfTheAccidentAndTerritorialPages) {
  Start({}, 2);
  qztest::MsgScript msg(ui_);
  msg.Then("OK");
  std::string accidentCode, accidentName, territorialCode, territorialName;
  ui_->Answer("FormMCTRFSS", [&](ui::Form& f) {
    auto& d = dynamic_cast<tiral::TFormMCExempt&>(f);
    ui::Click(d.Button1);
    accidentCode = d.EditKod->Text();
    accidentName = d.EditNaz->Text();
    ui::Click(d.BitBtnCancel);
  });
  ui_->Answer("FormMain",
              [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #0\nclick BitBtnOK\n"); });
  ui_->Answer("FormMCTOMS", [&](ui::Form& f) {
    auto& d = dynamic_cast<tiral::TFormMCTOMS&>(f);
    ui::Click(d.Button1);
    territorialCode = d.EditKod->Text();
    territorialName = d.EditNaz->Text();
    ui::Click(d.BitBtnCancel);
  });
  ui_->Answer("FormMain",
              [&](ui::Form& f) { qztest::RunScriptOn(ui_, f, "select PanelMainQzColLiListBox #0\nclick BitBtnOK\n"); });
  OnCard([&](TFormMainJob& f) {
    f.PageControl1->SetActivePage(f.Sheets[4]);
    ui::Click(f.Lists[4]->BitBtnAdd);
    f.PageControl1->SetActivePage(f.Sheets[2]);
    ui::Click(f.Lists[2]->BitBtnAdd);
    EXPECT_EQ(f.Lists[2]->List->ListBox->Count(), 0);
    ui::Click(f.BitBtnCancel);
  });
  List().EditAdd();
  EXPECT_EQ(accidentCode, "01");
  EXPECT_EQ(accidentName, S("Травма один"_cp));
  ASSERT_EQ(msg.shown.size(), 1u);
  EXPECT_EQ(msg.shown[0].title, S("Собщение"_cp));
  EXPECT_EQ(msg.shown[0].text, "2012");
  EXPECT_EQ(territorialCode, "01");
  EXPECT_FALSE(territorialName.empty());
}

// The 2014 window's editor has the five pages of the 2010 build, opening
// on the first; a row of its territorial page goes into the ТО group.
TEST_F(OlderEditor, The2014EditorHasFivePages) {
  rules_ = tiral::older::Main2014Rules();
  t_.Place(QZ_MIREL14A, "Q/Tiral10");
  Start({{{S("К"_cp), "1"}, {S("КФ"_cp), "20101"}, {S("ТРФ"_cp), "01"}}}, 4, "2014");
  ui_->Answer("FormMCTOMS", [&](ui::Form& f) {
    auto& d = dynamic_cast<tiral::TFormMCTOMS&>(f);
    d.EditNaz->SetText(S("Территориальная"_cp));
    d.EditKod->SetText("T1");
    d.EditSym->SetText("5");
    ui::Click(d.BitBtnOK);
  });
  OnCard([&](TFormMainJob& f) {
    ASSERT_EQ(f.Sheets.size(), 5u);
    EXPECT_EQ(f.Sheets[2]->Name(), "TabSheet3");
    EXPECT_EQ(f.Sheets[2]->Caption(), S("&3.Отч-ния в ТОМС"_cp));
    EXPECT_EQ(f.PageControl1->ActivePage(), f.Sheets[0]);
    ASSERT_EQ(f.PageOf(tiral::kGroupTo), 2);
    f.PageControl1->SetActivePage(f.Sheets[2]);
    ui::Click(f.Lists[2]->BitBtnAdd);
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(Values(cards[0], S("ТОк"_cp)), std::vector<std::string>{"T1"});
  EXPECT_EQ(Values(cards[0], S("ТО05"_cp)), std::vector<std::string>{"5.00"});
}

// The 2015 variant: four pages opening on the medical one; a card holding
// ТО rows keeps them, value by value and in their order, after a save that
// rewrites the other groups.
TEST_F(OlderEditor, The2015CardKeepsItsTerritorialRows) {
  rules_.Funds = &tiral::older::Rules2015();
  Fields card = {{S("К"_cp), "1"}, {S("КФ"_cp), "20101"}, {S("ТРФ"_cp), "01"}};
  std::vector<std::string> first = Blanks(12), second = Blanks(12);
  first[0] = "1.10", first[11] = "12.10", second[5] = "6.20";
  RowAdd(card, "ТО"_cp, "T1", first, "100");
  RowAdd(card, "ПФРФ"_cp, "02", Blanks(12), " ");
  RowAdd(card, "ТО"_cp, "T2", second, " ");
  Start({card}, 5, "2015");
  OnDialog("FormMCFOMS", S("Пенсионная один"_cp), "01", "3");
  OnCard([&](TFormMainJob& f) {
    ASSERT_EQ(f.Sheets.size(), 4u);
    const std::pair<const char*, std::string_view> tabs[] = {{"TabSheet1", "&1.Отч-ния в ПФ"_cp},
                                                             {"TabSheet2", "&3.Отч-ния в ОМС"_cp},
                                                             {"TabSheet4", "&4.Отч-ния в ФСС"_cp},
                                                             {"TabSheet5", "&5.Отч-ния в ФСС(Травм)"_cp}};
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(f.Sheets[std::size_t(p)]->Name(), tabs[p].first);
      EXPECT_EQ(f.Sheets[std::size_t(p)]->Caption(), S(tabs[p].second));
    }
    EXPECT_EQ(f.PanelTOMS, nullptr);
    EXPECT_EQ(f.PageOf(tiral::kGroupTo), -1);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.Sheets[1]);
    ui::Click(f.Lists[1]->BitBtnAdd);
    f.PageControl1->SetActivePage(f.Sheets[3]);
    ui::Click(f.BitBtnOK);
  });
  EditFirst();
  // opened again: the medical page, whatever was shown at the close
  OnCard([&](TFormMainJob& f) {
    EXPECT_EQ(f.PageControl1->ActivePage(), f.Sheets[1]);
    ui::Click(f.BitBtnCancel);
  });
  EditFirst();
  const auto cards = Read();
  ASSERT_EQ(cards.size(), 1u);
  const Fields& c = cards[0];
  EXPECT_EQ(Values(c, S("ТОк"_cp)), (std::vector<std::string>{"T1", "T2"}));
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(Values(c, S("ТО"_cp) + Two(m)),
              (std::vector<std::string>{first[std::size_t(m - 1)], second[std::size_t(m - 1)]}))
        << m;
  EXPECT_EQ(Values(c, S("ТОИТ"_cp)), (std::vector<std::string>{"100", " "}));
  EXPECT_EQ(Values(c, S("ФОк"_cp)), std::vector<std::string>{"01"});
  EXPECT_EQ(Values(c, S("ФО06"_cp)), std::vector<std::string>{"3.00"});
  EXPECT_EQ(Values(c, Pfrf() + S("к"_cp)), std::vector<std::string>{"02"});
}

}  // namespace
