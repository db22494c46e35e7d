// The card module's older list as a linking module uses it, on a small
// module of the test's own (a file of key, personnel number, department and
// name; the example card form): the status pictures without text, choosing
// only where the window allows, the five commands handing kind and key to
// the window with the card made for the list's clone, and the personnel
// numbers of the module's file.
#include "modules/Karsen/LinkedView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "library/tests/example/MainCard.h"
#include "library/tests/example/MainUse.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/mainwindow/Main.h"
#include "modules/common/tests/list_rows.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using karsen::kKey;
using karsen::kName;
using karsen::kOtdel;
using karsen::kTabNumber;

// The loan module's job: the card shows and stores the name.
class TLoanRob : public mainwindow::TMainRob {
 public:
  void CardLoad(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    mainwindow::TMainRob::CardLoad(sender, kind, record, card, quiet);
    // A card of another type gives a null cast here and keeps only what the base class loaded.
    if (auto* c = dynamic_cast<staff::TFormMainCard*>(card)) c->EditName->SetText(record.FieldGet(kName, ""));
  }
  void CardStore(TQzBJobIt& sender, int kind, TQzBase& record, TQzForm* card, bool quiet) override {
    mainwindow::TMainRob::CardStore(sender, kind, record, card, quiet);
    // The base class stores first, so the name typed on the card is what the record ends up with.
    if (auto* c = dynamic_cast<staff::TFormMainCard*>(card)) record.FieldSet(kName, c->EditName->Text());
  }
};

// The module's list: its columns and rows over the linked list.
class TLoanView : public karsen::linked::TMainView {
 public:
  explicit TLoanView(ui::Panel* panel)
      : karsen::linked::TMainView(panel, karsen::linked::CardOf<staff::TFormMainCard>(), std::make_unique<TLoanRob>()) {
  }
  void ColumnsDefine() override {
    // Only the number and the name are defined here. The status column stands before them as
    // column 0, which is why the tests read the number from column 1.
    ColumnsSet({{.WidthKind = kColWidthText, .WidthText = " 00000 ", .Caption = S("Таб.N"_cp)},
                {.WidthKind = kColWidthShare,
                 .Width = 1,
                 .SortMode = QzColLiSort::Cycle,
                 .SortDir = QzColLiDir::Ascending,
                 .Caption = S("Фамилия И О"_cp)}});
  }
  void FillRecord(TQzBase& record) override {
    // The values go in the order of ColumnsDefine, number and then name, so a change of columns
    // needs the same change here. A missing field gives an empty cell.
    RowFill(record, {record.FieldGet(kTabNumber, ""), record.FieldGet(kName, "")});
  }
};

// One record to be written by Open. An empty key stands for a record without the key field, and
// more holds extra fields such as the edit or busy mark.
struct Rec {
  std::string key, number, otdel, name;
  std::vector<std::pair<std::string_view, std::string>> more{};
};

class LinkedView : public ::testing::Test {
 protected:
  LinkedView() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // Runs before the members are destroyed, while ui_ still exists. An answer left over means that
  // an expected window never opened.
  ~LinkedView() override { EXPECT_TRUE(ui_->UnusedAnswers().empty()); }

  mainwindow::TFormMain& Open(const std::vector<Rec>& records) {
    // The old form is bound to the old use_, so it has to go before the next line replaces use_.
    form_.reset();
    use_ = std::make_unique<staff::TMainUse>(dir_ / "Loans.QzB");
    EXPECT_TRUE(use_->BasePrepare(true, true, true));
    TQzBase b;
    b.Assign(use_->FileName);
    EXPECT_TRUE(b.BaseOpen());
    for (const Rec& r : records) {
      // The same b serves all records, so without this the busy mark of "3" would pass on to the
      // record after it.
      b.FieldsClear();
      if (!r.key.empty()) b.FieldAdd(kKey, r.key);
      b.FieldAdd(kTabNumber, r.number);
      b.FieldAdd(kOtdel, r.otdel);
      b.FieldAdd(kName, r.name);
      for (const auto& [code, value] : r.more) b.FieldAdd(code, value);
      EXPECT_TRUE(b.RecordAppend());
    }
    // Closed before the window gets the same file through use_.
    b.BaseClose();
    form_ = std::make_unique<mainwindow::TFormMain>(nullptr, mainwindow::TWindowLook{});
    form_->ViewSet(std::make_unique<TLoanView>(form_->PanelMain));
    // The 5 is the clone number that the commands test expects to find again in each card.
    form_->Bind(5, *use_);
    return *form_;
  }
  // The first three records differ in their marks: none, edit and busy. The fourth has no key, so
  // no test can select it by one.
  static std::vector<Rec> Loans() {
    return {{"1", "12", "1", "A"},
            {"2", "13", "1", "B", {{kQzFieldEdit, "1"}}},
            {"3", "7", "2", "C", {{kQzFieldBusy, "1"}}},
            {"", "99", "1", "no key"}};
  }
  std::string SelectedKey() { return qztest::SelectedKey(*form_->View); }
  void UserSelects(const std::string& key) { qztest::UserSelectsKey(*form_->View, key); }

  // Members are destroyed from the last to the first: the form before the use_ it is bound to, and
  // the folder after everything that works with files in it.
  qztest::TempDir dir_;
  ui::HeadlessScope ui_;
  std::unique_ptr<staff::TMainUse> use_;
  std::unique_ptr<mainwindow::TFormMain> form_;
};

TEST_F(LinkedView, TheStatusColumnShowsPicturesThreeAndFourWithoutText) {
  mainwindow::TFormMain& form = Open(Loans());
  form.View->Refill(false, true, true, true);
  const std::pair<const char*, int> want[] = {{"1", 2}, {"2", 3}, {"3", 4}};
  for (const auto& [key, image] : want) {
    SCOPED_TRACE(key);
    const int row = form.View->ItemCodes->ItemIndexOf(0, key);
    ASSERT_GE(row, 0);
    // Starts with the picture of the column itself, because CellImage receives the value by
    // reference and may leave it as it is.
    int got = form.View->ColumnOf(0)->CellImage;
    form.View->CellImage(0, row, got);
    EXPECT_EQ(got, image);
    // The question mark shows that CellTextOf really empties the text and does not just leave it
    // untouched.
    std::string text = "?";
    form.View->CellTextOf(form.View->ColumnOf(0), row, "", text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(form.View->CellGetByColumn(1, row), std::string(key) == "1"   ? "12"
                                                  : std::string(key) == "2" ? "13"
                                                                            : "7");
  }
}

TEST_F(LinkedView, ChoosingOnlyWhereTheWindowAllowsIt) {
  struct Case {
    const char* what;
    bool choose;  // the window's mode
    bool flag;    // the list's own choose flag
    bool chosen;
  } cases[] = {{"choose mode", true, true, true},
               {"browse mode", false, true, false},
               {"choose mode, the list's flag off", true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainwindow::TFormMain& form = Open(Loans());
    // The answer is registered first because Execute and ExecuteChoose return only after the
    // window has closed. It uses form and c by reference, so it must run within this round of the
    // loop.
    ui_->Answer("FormMain", [&](ui::Form&) {
      // Joined with the present value, so a case can only switch the flag off. In browse mode the
      // list keeps whatever the window gave it.
      form.View->ChooseFlag = form.View->ChooseFlag && c.flag;
      UserSelects("3");
      ui::PressEnter(form.View->ListBox);
      // Where Enter chose nothing the window is still open, and without Cancel the modal call
      // would not end.
      if (form.ModalResult() == ui::mrNone) ui::Click(form.BitBtnCancel);
    });
    EXPECT_EQ(c.choose ? form.ExecuteChoose(true, true, true) : form.Execute(true, true, true), c.chosen);
    if (c.chosen) {
      EXPECT_EQ(form.RowIndex, 0);
      EXPECT_EQ(form.RowKey, "3");
    }
  }
}

TEST_F(LinkedView, TheCommandsHandKindAndKeyToTheWindowAndTheCardServesTheClone) {
  mainwindow::TFormMain& form = Open(Loans());
  std::vector<std::string> noted;
  ui_->Answer("FormMain", [&](ui::Form&) {
    // Notes what the command left in the window, for example "0:2" for the unlocking of record 2.
    // It is called after the click and before FormActivate, so a later change by the window does
    // not show.
    auto note = [&] { noted.push_back(std::to_string(form.RowIndex) + ":" + form.RowKey); };
    ui::ClickMenu(form.MenuEditAdd);
    note();
    form.FormActivate();
    UserSelects("1");
    ui::ClickMenu(form.MenuEditEdit);
    note();
    form.FormActivate();
    UserSelects("2");  // being edited elsewhere: the lock released
    qztest::MsgScript messages(ui_);
    // Unlocking asks twice, and the answers are used in this order. The answer for the deletion is
    // added only when that command comes.
    messages.Then("OK").Then(S("Разрешить"_cp));
    ui::ClickMenu(form.MenuEditUnlock);
    note();
    form.FormActivate();
    UserSelects("1");
    messages.Then(S("Да"_cp));
    ui::ClickMenu(form.MenuEditDel);
    note();
    ui::Click(form.BitBtnCancel);
  });
  std::vector<std::int32_t> clones;
  // Two answers are registered for the card and used in turn: this one for adding, the next one
  // for editing record 1, where the name "A" must already be loaded.
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    auto& card = static_cast<staff::TFormMainCard&>(f);
    clones.push_back(card.CloneNo);
    card.EditName->SetText("D");
    ui::Click(card.BitBtnOK);
  });
  ui_->Answer("FormMainCard", [&](ui::Form& f) {
    auto& card = static_cast<staff::TFormMainCard&>(f);
    clones.push_back(card.CloneNo);
    EXPECT_EQ(card.EditName->Text(), "A");
    ui::Click(card.BitBtnCancel);
  });
  // The window is closed with Cancel, so Execute reports that nothing was chosen.
  EXPECT_FALSE(form.Execute(true, true, true));
  EXPECT_EQ(clones, (std::vector<std::int32_t>{5, 5}));
  EXPECT_EQ(noted, (std::vector<std::string>{"0:0", "0:1", "0:2", "0:1"}));
  std::string name;
  // The added record is found under key 0, the same key that was noted after the add command.
  use_->FieldOfCodeDef(0, "0", kName, "-", name);
  EXPECT_EQ(name, "D");
  // The "-" is the default handed in, so getting it back means that record 1 is no longer found.
  use_->FieldOfCodeDef(0, "1", kName, "-", name);
  EXPECT_EQ(name, "-");  // deleted
  std::string edit;
  use_->FieldOfCodeDef(0, "2", kQzFieldEdit, "-", edit);
  // A removed mark and a mark with another value both pass; only the "1" written by Loans must be
  // gone.
  EXPECT_NE(edit, "1");
}

TEST_F(LinkedView, ThePersonnelNumbersOfTheModulesOwnFile) {
  Open({{"1", "12", "1", "A"},
        {"2", "13", "1", "B"},
        {"3", "7", "2", "C"},
        {"4", "14", "1", "D"},
        {"", "15", "1", "no key"},
        {"5", "x1", "1", "not a number"}});
  std::string text;
  ASSERT_TRUE(karsen::NumberListOfFile(use_->FileName, text));
  // The numbers come sorted, with neighbours joined: 12, 13 and 14 become 12-14, and 7 stands
  // alone. The keyless record is left out, otherwise the range would reach 15, and so is "x1".
  EXPECT_EQ(text, "7,12-14");
  ASSERT_TRUE(karsen::NumberListOfOtdelOfFile(use_->FileName, "1", text));
  // The 7 belongs to department 2 and drops out.
  EXPECT_EQ(text, "12-14");
  // A department without records is a success with an empty list, and the text of the call before
  // is overwritten.
  ASSERT_TRUE(karsen::NumberListOfOtdelOfFile(use_->FileName, "9", text));
  EXPECT_EQ(text, "");
}

}  // namespace
