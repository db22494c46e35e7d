// The budgets windows in the test process under the headless driver, the
// code book a queue of answers: the budgets window's commands from the noun
// with its "Параметры" always off, the card's lists sorted while their rows
// keep the order they were added, a row deleted after the question with the
// next one current, the lists' keys, and the two lists beside the budgets
// (their commands, the pop-up's choose item, the row count, the quick
// search by name, an edit by a new code).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "library/tests/msg_script.h"
#include "modules/Yolan08a/Lists.h"
#include "modules/Yolan08a/Main.h"
#include "modules/Yolan08a/MainCard.h"
#include "modules/common/budgets/Budgets.h"
#include "modules/common/tests/list_rows.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Budget;
using qztest::F;

class YolanWindows : public ::testing::Test {
 protected:
  YolanWindows() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    budgets_.SetFileName(qztest::DataFile(dir_, 2019, "Yolan", 4));
    uder_.SetFileName(qztest::DataFile(dir_, 2019, "BdUd", 4));
    nach_.SetFileName(qztest::DataFile(dir_, 2019, "BdNc", 4));
    files_ = {7, &budgets_, &uder_, &nach_, [this](std::string& code, std::string& name) {
                starts_.push_back(code);
                if (picks_.empty()) return false;
                code = picks_.front().first;
                name = picks_.front().second;
                picks_.pop_front();
                return true;
              }};
  }
  ~YolanWindows() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  // The budget of the key opened on its card in the window, which then closes.
  void EditBudget(yolan::TFormMain& form, const std::string& key, std::function<void(yolan::TFormMainCard&)> card) {
    ui_->Answer("FormMain", [&form, key](ui::Form&) {
      qztest::UserSelectsKey(*form.View, key);
      ui::Click(form.BitBtnEdit);
      ui::Click(form.BitBtnCancel);
    });
    ui_->Answer("FormMainCard",
                [card = std::move(card)](ui::Form& f) { card(dynamic_cast<yolan::TFormMainCard&>(f)); });
  }

  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
  budgets::TYolanRecord budgets_{7};
  budgets::TUderUse uder_{7};
  budgets::TNachUse nach_{7};
  yolan::TBudgetFiles files_;
  std::deque<std::pair<std::string, std::string>> picks_;  // the code book's answers
  std::vector<std::string> starts_;                        // the codes its choices started on
};

TEST_F(YolanWindows, TheBudgetsWindowsCommandsTakeTheNoun) {
  qztest::WriteBudgets(budgets_.FileName, {Budget("1", S("Федеральный"_cp), {}), Budget("2", S("Местный"_cp), {})});
  yolan::TFormMain form(nullptr, files_);
  form.CaptionFromNoun();
  EXPECT_EQ(form.Caption(), S("Бюджеты"_cp));
  ui_->Answer("FormMain", [&](ui::Form&) {
    EXPECT_FALSE(form.MenuServParam->Enabled());
    EXPECT_FALSE(form.ToolButtonParam->Enabled());
    EXPECT_EQ(form.MenuServParam->Hint(), S("Параметры табеля"_cp));
    EXPECT_FALSE(form.MenuEditEdit->Visible());  // no row yet
    EXPECT_EQ(form.BitBtnAdd->Caption(), S("Добавить бюджет"_cp));
    qztest::UserSelectsKey(*form.View, "2");
    EXPECT_TRUE(form.MenuEditEdit->Visible());
    EXPECT_EQ(form.MenuFileOK->Caption(), S("Открыть бюджет"_cp));
    EXPECT_EQ(form.BitBtnUnlock->Caption(), S("Разрешить доступ к бюджету"_cp));
    EXPECT_EQ(form.MenuFileCancel->Caption(), S("Закрыть"_cp));
    EXPECT_EQ(form.View->CellGetByColumn(2, form.View->SelectedRow()), S("Местный"_cp));
    EXPECT_FALSE(form.MenuServParam->Enabled());  // after every update
    ui::PressEnter(form.View->ListBox);           // browse mode chooses too
  });
  EXPECT_TRUE(form.Execute(true, true, true));
  EXPECT_EQ(form.RowKey, "2");
  EXPECT_TRUE(std::filesystem::exists(uder_.FileName));
  EXPECT_TRUE(std::filesystem::exists(nach_.FileName));
}

TEST_F(YolanWindows, TheCardsListsAreSortedAndARowIsDeletedAfterTheQuestion) {
  qztest::WriteBudgets(budgets_.FileName,
                       {Budget("4", S("Федеральный"_cp), {{"2002", "b"}, {"2001", "a"}},
                               {{"7001", "c", "7101", "d", ",2001"}, {"7002", "e", "7102", "f", ""}})});
  yolan::TFormMain form(nullptr, files_);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp)).Then(S("Удалить"_cp)).Then(S("Удалить"_cp));
  EditBudget(form, "4", [&](yolan::TFormMainCard& card) {
    EXPECT_EQ(card.LabelCod->Caption(), "4");
    EXPECT_EQ(card.EditName->Text(), S("Федеральный"_cp));
    TQzMasterColLi& accruals = *card.ListNDFL->List;
    // shown by code, kept in the order they were added
    EXPECT_EQ(accruals.CellGetByColumn(1, accruals.RowOfIndex(0)), "2001");
    EXPECT_EQ(card.Model.Accruals[0].Code, "2002");
    EXPECT_EQ(accruals.SelectedIndex(), 0);  // the first row current
    TQzMasterColLi& deductions = *card.ListDop->List;
    EXPECT_EQ(deductions.CellGetByColumn(5, 0), "2001");  // without the leading ","
    EXPECT_EQ(deductions.CellGetByColumn(5, 1), "");
    // Del asks; "Отменить" keeps the row, "Удалить" removes it
    ui::Focus(accruals.ListBox);
    ui::Press(accruals.ListBox, ui::key::Delete);
    EXPECT_EQ(card.Model.Accruals.size(), 2u);
    ui::Press(accruals.ListBox, ui::key::Delete);
    ASSERT_EQ(card.Model.Accruals.size(), 1u);
    EXPECT_EQ(card.Model.Accruals[0].Code, "2002");
    EXPECT_EQ(accruals.SelectedIndex(), 0);  // the next row current
    EXPECT_TRUE(card.ListNDFL->BitBtnEdit->Enabled());
    ui::Click(card.ListNDFL->BitBtnDel);
    EXPECT_TRUE(card.Model.Accruals.empty());
    EXPECT_FALSE(card.ListNDFL->BitBtnEdit->Enabled());  // no row left
    EXPECT_FALSE(card.ListNDFL->BitBtnDel->Enabled());
    EXPECT_TRUE(card.ListNDFL->BitBtnAdd->Enabled());
    ui::Click(card.BitBtnOK);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
  EXPECT_EQ(messages.shown[0].text, std::string(yolan::RowDeleteQuestion()));
  EXPECT_EQ(messages.shown[0].buttons, (std::vector<std::string>{S("Удалить"_cp), S("Отменить"_cp)}));
  const std::vector<qztest::Fields> stored = qztest::FileRecords(budgets_.FileName);
  ASSERT_EQ(stored.size(), 1u);
  bool accrual = false;
  for (const auto& [code, value] : stored[0]) accrual = accrual || code == S("НЧС"_cp) || code == S("НЗВ"_cp);
  EXPECT_FALSE(accrual);
}

TEST_F(YolanWindows, AnEditedRowStartsOnItsCodeAndIsRefusedAsADuplicate) {
  qztest::WriteBudgets(budgets_.FileName, {Budget("4", "", {{"2001", "a"}, {"2002", "b"}})});
  yolan::TFormMain form(nullptr, files_);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Вернуться"_cp));
  picks_ = {{"2001", "x"}, {"2003", "c"}};
  EditBudget(form, "4", [&](yolan::TFormMainCard& card) {
    card.ListNDFL->List->IndexSelect(1);  // 2002
    ui::Focus(card.ListNDFL->List->ListBox);
    ui::Press(card.ListNDFL->List->ListBox, ui::key::Space);
    ui::Click(card.BitBtnOK);
  });
  int shown = 0;
  ui_->Answer(
      "FormMCNDFL",
      [&](ui::Form& f) {
        auto& d = dynamic_cast<yolan::TFormMCNDFL&>(f);
        if (++shown == 1) {
          EXPECT_EQ(d.EditKod->Text(), "2002");
        }
        ui::Click(d.Button1);
        ui::Click(d.BitBtnOK);
      },
      2);
  EXPECT_FALSE(form.Execute(true, true, true));
  EXPECT_EQ(starts_, (std::vector<std::string>{"2002", "2001"}));  // the second starts on the one just chosen
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp));
  EXPECT_EQ(qztest::Own(qztest::FileRecords(budgets_.FileName)[0]),
            (qztest::Fields{F("НЧС"_cp, "2001"), F("НЧС"_cp, "2003"), F("НЗВ"_cp, "a"), F("НЗВ"_cp, "c")}));
}

TEST_F(YolanWindows, TheListsBesideTakeTheirNounCountTheirRowsAndSearchByName) {
  qztest::WriteList(uder_.FileName, {{"7001", S("НДФЛ"_cp)}, {"7002", S("Профсоюз"_cp)}});
  yolan::TFormUder form(nullptr, 7, uder_, files_.Choose);
  form.CaptionFromNoun();
  EXPECT_EQ(form.Caption(), S("Удержания"_cp));
  EXPECT_EQ(form.Width(), 540);
  EXPECT_EQ(form.Height(), 360);
  picks_ = {{" 7005 ", S("Алименты"_cp)}};
  ui_->Answer("FormUder", [&](ui::Form&) {
    EXPECT_EQ(form.ToolBar1->Controls()[0], form.ToolButtonCancel);
    EXPECT_EQ(form.View->HeaderDown->Section(1).text, "2");  // the row count below "Нач."
    EXPECT_FALSE(form.PopupOK->Visible());                   // nothing is chosen here
    EXPECT_TRUE(form.MenuFileOK->Visible());
    EXPECT_EQ(form.MenuFileOK->Caption(), S("Выбрать удержание"_cp));
    EXPECT_EQ(form.PopupAdd->Caption(), S("Добавить удержание"_cp));
    EXPECT_EQ(form.BitBtnCancel->Caption(), S("Выход"_cp));
    qztest::UserSelectsKey(*form.View, "1");
    EXPECT_FALSE(form.PopupOK->Visible());
    EXPECT_EQ(form.MenuEditDel->GetShortCut(), ui::MakeShortCut(ui::key::Delete));
    ui::Type(form.View->ListBox, S("П"_cp));  // the quick search by name finds Профсоюз
    ASSERT_TRUE(form.View->SearchActive());
    EXPECT_EQ(qztest::SelectedKey(*form.View), "2");
    for (ui::MenuItem* m : {form.MenuFileOK, form.MenuFileCancel, form.MenuEditEdit, form.MenuEditDel})
      EXPECT_EQ(m->GetShortCut(), 0u) << m->Name();
    ui::Focus(form.View->ListBox);
    ui::Click(form.BitBtnEdit);  // a new code chosen for it, stored trimmed
    ui::Click(form.BitBtnCancel);
  });
  EXPECT_FALSE(form.Execute(true, true, true));
  EXPECT_EQ(starts_, (std::vector<std::string>{"7002"}));
  const std::vector<qztest::Fields> stored = qztest::FileRecords(uder_.FileName);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(qztest::Own(stored[1]), (qztest::Fields{F("НАЧ"_cp, "7005"), F("НАЗ"_cp, S("Алименты"_cp))}));
}

}  // namespace
