// The card editor's window in the headless driver, shown modally over a
// card loaded as the card job loads it: the header and its rules, the help
// on the deduction order, and the lists as a person works them (their order
// by number, header sorting, the keys, the buttons following the selection),
// with a scripted row dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "library/dialogs/QzInfo.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/MainCard.h"
#include "modules/Karsen/tests/card_editor.h"

namespace {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using namespace karsen;
using qztest::DialogScript;
using qztest::Fields;
using ::testing::ElementsAre;

class CardWindow : public ::testing::Test {
 protected:
  CardWindow() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  ~CardWindow() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The editor over the card, shown; `work` does what a person does, then
  // the window is left with "Отменить" unless `work` closed it.
  int Show(const Fields& card, const std::function<void(TFormMainCard&)>& work, TCardContext context = {}) {
    qztest::KarsenBuild build;
    TFormMainCard form(nullptr, TCardFields::Newer, context);
    form.CloneNo = 2;
    form.Editor.RowDialog = dialogs_.Maker();
    qztest::LoadCard(form.Editor, card);
    form.Loaded();
    ui_->Answer("FormMainCard", [&](ui::Form&) {
      work(form);
      if (form.ModalResult() == ui::mrNone) ui::Click(form.BitBtnCancel);
    });
    const int result = form.ShowModal();
    stored_ = Fields{};
    if (result == ui::mrOk) {
      TQzBase record;
      form.ToModel();
      CardStore(form.Editor.Model, record);
      stored_ = qztest::FieldsOf(record);
    }
    return result;
  }

  // The values of column 0 or a code's column of a list, as the list shows its rows.
  static std::vector<std::string> Shown(TFormMainCard& form, TGroupIndex group, int column) {
    TQzMasterColLi& list = *form.Master(group).List;
    std::vector<std::string> out;
    for (int i = 0; i < list.ListBox->Count(); ++i) out.push_back(list.CellGetByColumn(column, list.RowOfIndex(i)));
    return out;
  }
  static void SelectShown(TFormMainCard& form, TGroupIndex group, int index) {
    TQzMasterColLi& list = *form.Master(group).List;
    ui::Focus(list.ListBox);
    list.ListBox->UserSelect(index);
  }
  std::vector<std::string> StoredValues(std::string_view code) const {
    std::vector<std::string> out;
    for (const auto& [c, v] : stored_)
      if (c == code) out.push_back(v);
    return out;
  }

  ui::HeadlessScope ui_;
  DialogScript dialogs_;
  Fields stored_;
};

TEST_F(CardWindow, TheHeaderShowsTheCardAndItsRules) {
  const Fields petrova = qztest::Cards2017()[1];  // dismissed, recorded in the personnel file
  Show(petrova, [&](TFormMainCard& f) {
    EXPECT_EQ(f.Width(), 720);
    EXPECT_EQ(f.Height(), 450);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetNDFL);
    EXPECT_EQ(f.PageControl1->Height(), 231);
    EXPECT_EQ(f.EditNom->Text(), "7");
    EXPECT_TRUE(f.EditNom->ReadOnly());
    EXPECT_EQ(f.EditNom->GetColor(), ui::clr::BtnFace);
    EXPECT_EQ(f.LabelCod->Caption(), "20171");
    EXPECT_EQ(f.EditName->Text(), S("ПЕТРОВА АННА"_cp));
    EXPECT_EQ(f.ComboBoxCW->ItemIndex(), 1);
    EXPECT_EQ(f.EditJob->Text(), S("БУХГАЛТЕР"_cp));
    EXPECT_EQ(f.ComboBoxNDFLtype->ItemIndex(), 3);
    EXPECT_EQ(f.ComboBoxNDFLtype->Items().Count(), 4);
    // the date recorded in the personnel file can only be taken out there first
    EXPECT_EQ(f.EditUv->Text(), "31.03.2017");
    EXPECT_FALSE(f.EditUv->Enabled());
    EXPECT_EQ(f.ButtonBestor->Caption(), S("Удалить"_cp));
    EXPECT_EQ(f.ButtonBestor->Hint(), S("Удаление даты увольнения из ПО \"Драмин\""_cp));
    EXPECT_EQ(f.LabelVysInfo->Caption(), "___");
    // the weekday of the seniority date
    ui::Type(f.EditVys, "15.03.2010");
    EXPECT_EQ(f.LabelVysInfo->Caption(), S("Понедельник"_cp));
    f.EditVys->SetText("31.02.2010");
    EXPECT_EQ(f.LabelVysInfo->Caption(), S("ДД.ММ.ГГГГ"_cp));
    // the date key filter: digits, the points after the day and the month
    f.EditVys->SetText("");
    ui::Type(f.EditVys, "1a5,03.2010x");
    EXPECT_EQ(f.EditVys->Text(), "15.03.2010");
    ui::Click(f.BitBtnOK);
  });
  // the recorded date stays recorded
  EXPECT_THAT(StoredValues(kDismissalRecorded), ElementsAre("1"));
  EXPECT_THAT(StoredValues(kVysl), ElementsAre("20100315"));
}

TEST_F(CardWindow, SavingWithoutAPersonIsRefusedAndCancellingWritesNothing) {
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp));
  const int result = Show({}, [&](TFormMainCard& f) {
    ui::Click(f.BitBtnOK);
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
    EXPECT_EQ(f.ActiveControl(), f.ButtonFIO);
    ui::PressEsc(f.EditName);
  });
  EXPECT_EQ(result, ui::mrCancel);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rВыберите ФИО из картотеки отдела кадров!\r"_cp));
}

TEST_F(CardWindow, TheDeductionOrderHelp) {
  Show({}, [&](TFormMainCard& f) {
    ui_->Answer("FormQzInfo", [&](ui::Form& w) {
      auto& info = dynamic_cast<TFormQzInfo&>(w);
      EXPECT_EQ(info.Caption(), S("Порядок записи вычетов..."_cp));
      EXPECT_EQ(info.Width(), 540);
      EXPECT_EQ(info.Height(), 360);
      EXPECT_EQ(info.MemoMain->GetFont().name, "Courier New");
      EXPECT_EQ(info.BitBtnCancel->Caption(), S("Закрыть"_cp));
      EXPECT_FALSE(info.BitBtnOK->Visible());
      auto lines = info.MemoMain->Lines();
      ASSERT_EQ(lines.Count(), 67);
      EXPECT_EQ(lines[0], S("  Порядок записи вычетов при расчете."_cp));
      EXPECT_EQ(lines[4], "");
      EXPECT_EQ(lines[5], S("  Если обособленных подразделений нет, сотрудник работает в одном "_cp));
      EXPECT_EQ(lines[52], "!   2   !  700  !   0                   ! 262.50         !  57  !");
      EXPECT_EQ(lines[66], "!===============================================================!");
      const plat::StringList help = InfoTextLines(kDedOrderHelp);
      for (int i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines[i], help[i]) << i;  // every line kept whole
      ui::Click(info.BitBtnCancel);
    });
    ui::Click(f.BitBtnNDFLtype);
  });
}

TEST_F(CardWindow, TwelveDeductionsShownByTheirNumberAndMovedByTheButtons) {
  Show(qztest::CardWithDeductions(12), [&](TFormMainCard& f) {
    EXPECT_THAT(Shown(f, kTaxDeductions, 0), ElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"));
    EXPECT_EQ(Shown(f, kTaxDeductions, 2)[0], "100");
    SelectShown(f, kTaxDeductions, 9);
    ui::Click(f.Downs[kTaxDeductions]);
    EXPECT_THAT(Shown(f, kTaxDeductions, 2),
                ElementsAre("100", "101", "102", "103", "104", "105", "106", "107", "108", "110", "109", "111"));
    // the moved line stays selected
    EXPECT_EQ(f.Master(kTaxDeductions).List->SelectedIndex(), 10);
    ui::Click(f.BitBtnOK);
  });
  EXPECT_THAT(StoredValues("КНДФ"_cp),
              ElementsAre("100", "101", "102", "103", "104", "105", "106", "107", "108", "110", "109", "111"));
}

TEST_F(CardWindow, TheButtonsAndKeysOfTheLists) {
  const Fields card = qztest::Cards2017()[0];
  Show(card, [&](TFormMainCard& f) {
    // a row is selected at first; without one, edit, delete and the accruals'
    // moves are disabled, the deductions' moves stay enabled
    for (TGroupIndex g : {kTaxDeductions, kAccruals, kDeductions}) {
      SCOPED_TRACE(g);
      TQzMaster& m = f.Master(g);
      EXPECT_TRUE(m.BitBtnEdit->Enabled());
      m.List->IndexSelect(-1);
      EXPECT_TRUE(m.BitBtnAdd->Enabled());
      EXPECT_FALSE(m.BitBtnEdit->Enabled());
      EXPECT_FALSE(m.BitBtnDel->Enabled());
      EXPECT_EQ(f.Ups[g]->Enabled(), g == kTaxDeductions);
      EXPECT_EQ(f.Downs[g]->Enabled(), g == kTaxDeductions);
      EXPECT_EQ(f.Ups[g]->Name(), std::string(g == kTaxDeductions ? "MasterNDFL"
                                              : g == kAccruals    ? "MasterNac"
                                                                  : "MasterUd") +
                                      "BitBtnUp");
      EXPECT_EQ(f.Ups[g]->Top(), 88);
      EXPECT_EQ(f.Downs[g]->Top(), 116);
    }
    EXPECT_EQ(f.Ups[kParameters], nullptr);
    // Insert adds, Space edits, Delete deletes, each on the focused list
    f.PageControl1->UserSelectPage(4);
    TQzMasterColLi& accounts = *f.Master(kAccounts).List;
    SelectShown(f, kAccounts, 0);
    dialogs_.Then(true, {"101", S("Отпуск"_cp), "20", "70"});
    ui::Press(accounts.ListBox, key::Insert);
    EXPECT_EQ(dialogs_.group, kAccounts);
    EXPECT_EQ(dialogs_.clone, 2);
    EXPECT_EQ(dialogs_.cardKey, "20170");
    EXPECT_THAT(Shown(f, kAccounts, 1), ElementsAre("001", "015", "101"));
    EXPECT_EQ(accounts.SelectedIndex(), 2);  // the new line
    dialogs_.Then(true, {"101", S("Отпуск"_cp), "20", "76"});
    ui::Press(accounts.ListBox, key::Space);
    EXPECT_THAT(Shown(f, kAccounts, 4), ElementsAre("70", "70", "76"));
    qztest::MsgScript messages(ui_);
    messages.Then(S("Удалить"_cp));
    SelectShown(f, kAccounts, 0);
    ui::Press(accounts.ListBox, key::Delete);
    EXPECT_THAT(Shown(f, kAccounts, 1), ElementsAre("015", "101"));
    EXPECT_EQ(accounts.SelectedIndex(), 0);  // the line now under the selection
    // with a shift key held they are the list's own
    ui::Press(accounts.ListBox, key::Insert, ui::ssShift);
    EXPECT_TRUE(messages.Done());
    ui::Click(f.BitBtnOK);
  });
  EXPECT_THAT(StoredValues("РНУ"_cp), ElementsAre("015", "101"));
  EXPECT_THAT(StoredValues("КНУ"_cp), ElementsAre("70", "76"));
}

TEST_F(CardWindow, AParameterListSortedByAHeaderClickIsSavedInTheOrderAdded) {
  const Fields card = qztest::Join({{{S(kKey), "1"}},
                                    qztest::Rows(kParameters, {{"7", "Яблоко"_cp, "Я"_cp, "1"},
                                                               {"2", "Абрикос"_cp, "А"_cp, "2"},
                                                               {"4", "Вишня"_cp, "В"_cp, "3"}})});
  Show(card, [&](TFormMainCard& f) {
    TQzMasterColLi& list = *f.Master(kParameters).List;
    f.PageControl1->UserSelectPage(1);
    EXPECT_THAT(Shown(f, kParameters, 1), ElementsAre(S("Яблоко"_cp), S("Абрикос"_cp), S("Вишня"_cp)));
    list.HeaderTop->UserSectionClick(1);
    EXPECT_THAT(Shown(f, kParameters, 1), ElementsAre(S("Абрикос"_cp), S("Вишня"_cp), S("Яблоко"_cp)));
    // a line added joins the sorted list
    dialogs_.Then(true, {"9", S("Груша"_cp), S("Г"_cp), "4", "", "", ""});
    ui::Click(f.Master(kParameters).BitBtnAdd);
    EXPECT_THAT(Shown(f, kParameters, 1), ElementsAre(S("Абрикос"_cp), S("Вишня"_cp), S("Груша"_cp), S("Яблоко"_cp)));
    EXPECT_EQ(list.SelectedIndex(), 2);
    list.HeaderTop->UserSectionClick(1);  // and back to the order added
    EXPECT_THAT(Shown(f, kParameters, 1), ElementsAre(S("Яблоко"_cp), S("Абрикос"_cp), S("Вишня"_cp), S("Груша"_cp)));
    list.HeaderTop->UserSectionClick(1);
    ui::Click(f.BitBtnOK);
  });
  EXPECT_THAT(StoredValues("ДПК"_cp), ElementsAre("7", "2", "4", "9"));
}

}  // namespace
