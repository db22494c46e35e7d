// The master list of a repeated group inside a card: layout, default
// columns, buttons and keys routed to the owner, cell texts, row drawing, and
// a card that adds, edits and deletes its group rows through the buttons.
#include "library/lists/QzMaster.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace ui = plat::ui;

namespace {

using V = std::vector<std::string>;

// Fixture holding a form and, on it, the panel that a master is built into. A test calls Make()
// first, since the master does not exist before that, then sets handlers or FillRows, and calls
// ShowForm() when it needs clicks, keys or painting.
class Master : public ::testing::Test {
 protected:
  Master() {
    // A failure the headless interface reports becomes a non-fatal test failure, so the test runs
    // on and still shows its other results.
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    form_ = std::make_unique<ui::Form>();
    form_->SetName("FormCard");
    form_->SetClientSize(400, 200);
    panel_ = new ui::Panel(form_.get());
    // The panel's name becomes the prefix of the names of the master's controls, so the tests look
    // up "PanelRates" + "QzMasterPanelMain".
    panel_->SetName("PanelRates");
    panel_->SetParent(form_.get());
    panel_->SetAlign(ui::Align::Client);
  }
  ~Master() override {
    // Both resets are explicit so that the master and the form are gone before the build setting
    // changes. Left to the members' own destructors, they would still be alive at that point.
    master_.reset();
    form_.reset();
    // The setting outlives the fixture and one test switches it, so the default is put back for
    // whichever test runs next.
    QzBuildSet(BuildWith(&QzBuild::master, QzMasterBuild{}));
  }
  // Kept out of the constructor so a test can switch the build first. If a master were still held,
  // the new one would be built before the old one was destroyed, so a test that rebuilds calls
  // reset() beforehand.
  void Make() { master_ = std::make_unique<TQzMaster>(panel_); }
  void ShowForm() {
    form_->Show();
    form_->Activate();
  }
  // Rows of one value column filled by the owner.
  void FillRows(const V& values) {
    // The values are captured by copy because the handler stays in the master after this call has
    // returned.
    master_->OnFill = [values](TQzMaster&, TQzMasterColLi& list) {
      list.BeginUpdate();
      // Drops the three default columns, so that column 0 below is the only one.
      list.ColumnsClear();
      // Columns is a head node and not a column itself; the first real column hangs on its Next.
      list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0,
                                                .WidthKind = kColWidthShare,
                                                .Width = 1,
                                                .SortMode = QzColLiSort::Toggle,
                                                .ValueType = QzColLiValue::Text,
                                                .SortImageUp = 0,
                                                .SortImageDown = 1,
                                                .SortDir = QzColLiDir::Ascending,
                                                .ValueMode = kColKeepShown});
      list.ColumnsBuild();
      list.ColumnsFit();
      list.Clear();
      for (const std::string& v : values) {
        // CellAdd supplies the cells of the row being gathered and RowAdd closes that row, so
        // {"a", "b"} becomes rows 0 and 1.
        list.CellAdd(0, v);
        list.RowAdd();
      }
      list.Sort();
      list.EndUpdate();
    };
    // Runs the handler just set; assigning OnFill alone puts nothing in the list.
    master_->Refill();
  }

  // Declared first and therefore destroyed last, so the form and the master never outlive the
  // headless interface.
  ui::HeadlessScope ui_;
  std::unique_ptr<ui::Form> form_;
  // Not owned here: the form frees the panel, unless a test deletes it earlier.
  ui::Panel* panel_;
  std::unique_ptr<TQzMaster> master_;
};

TEST_F(Master, CreateLaysOutTheListAndTheButtonColumn) {
  Make();
  TQzMaster& m = *master_;
  EXPECT_EQ(form_->FindComponent("PanelRatesQzMasterPanelMain"), m.PanelMain);
  EXPECT_EQ(form_->FindComponent("PanelRatesQzMasterPanelButton"), m.PanelButton);
  EXPECT_EQ(m.PanelMain->Parent(), panel_);
  EXPECT_EQ(m.PanelMain->GetAlign(), ui::Align::Client);
  EXPECT_EQ(m.PanelMain->BevelOuter(), ui::Bevel::None);
  EXPECT_EQ(m.PanelButton->GetAlign(), ui::Align::Right);
  // Room for a button 100 wide with a margin of 4 on either side: 4 + 100 + 4 = 108.
  EXPECT_EQ(m.PanelButton->Width(), 108);
  EXPECT_EQ(m.PanelButton->Left(), panel_->ClientWidth() - 108 - 1);  // inside the panel's bevel
  EXPECT_EQ(m.PanelMain->TabOrder(), 0);
  EXPECT_EQ(m.PanelButton->TabOrder(), 1);
  struct Btn {
    ui::BitBtn* b;
    const char* name;
    int top;
    std::string caption;
  };
  // Tops go up in steps of 28 (4, 32, 60). The captions are converted to the program's code page
  // before comparing, and the same text serves as the hint.
  for (const Btn& b : {Btn{m.BitBtnAdd, "PanelRatesQzMasterBitBtnAdd", 4, std::string("Добавить"_cp)},
                       Btn{m.BitBtnEdit, "PanelRatesQzMasterBitBtnEdit", 32, std::string("Исправить"_cp)},
                       Btn{m.BitBtnDel, "PanelRatesQzMasterBitBtnDel", 60, std::string("Удалить"_cp)}}) {
    EXPECT_EQ(form_->FindComponent(b.name), b.b);
    EXPECT_EQ(b.b->Parent(), m.PanelButton);
    EXPECT_EQ(b.b->Left(), 4);
    EXPECT_EQ(b.b->Top(), b.top);
    EXPECT_EQ(b.b->Width(), 100);
    // Anchored left and right, a button stretches or shrinks with its column.
    EXPECT_EQ(b.b->GetAnchors(), ui::akLeft | ui::akTop | ui::akRight);
    EXPECT_EQ(b.b->Caption(), b.caption);
    EXPECT_EQ(b.b->Hint(), b.caption);
  }
  EXPECT_EQ(m.List->Master, &m);
  EXPECT_EQ(m.List->ScrollBox->Parent(), m.PanelMain);
  EXPECT_FALSE(m.List->HeaderDown->Visible());
  EXPECT_FALSE(m.List->HeaderDown->Enabled());
  EXPECT_TRUE(m.List->HeaderTop->Enabled());
  // The constructor leaves no update open, so an owner's first BeginUpdate starts from depth zero.
  EXPECT_EQ(m.List->UpdateDepth, 0);
}

TEST_F(Master, DefaultColumnsAndTheSecondSortsOnAndOff) {
  Make();
  TQzMasterColLi& l = *master_->List;
  // Holds only the values that differ between the columns; those common to all three are checked
  // as literals in the loop.
  struct Expect {
    std::int32_t widthKind, width;
    QzColLiSort sortMode;
    QzColLiDir sortDir;
    std::int32_t captionAlign, valueMode, cellImage;
  };
  using enum QzColLiSort;
  using enum QzColLiDir;
  const Expect want[] = {
      {kColWidthFixed, 16, None, Off, kColAlignLeft, kColKeepCellText, 2},
      {kColWidthShare, 100, AscendingOrOff, Ascending, kColAlignCenter, kColKeepShown, -1},
      {kColWidthFixed, 10, None, Off, kColAlignLeft, kColKeepNone, -1},
  };
  int n = 0;
  for (TQzColLiItem* c = l.Columns->Next; c; c = c->Next, ++n) {
    // Stops the test before a fourth column would read past the end of want. Too few columns are
    // caught by the count after the loop.
    ASSERT_LT(n, 3);
    const Expect& e = want[n];
    EXPECT_EQ(c->Number, n);
    EXPECT_EQ(c->WidthKind, e.widthKind);
    EXPECT_EQ(c->Width, e.width);
    EXPECT_EQ(c->SortMode, e.sortMode);
    EXPECT_EQ(c->SortDir, e.sortDir);
    EXPECT_EQ(c->CaptionAlign, e.captionAlign);
    EXPECT_EQ(c->ValueMode, e.valueMode);
    EXPECT_EQ(c->CellImage, e.cellImage);
    EXPECT_EQ(c->ValueType, QzColLiValue::Plain);
    EXPECT_EQ(c->SortImageUp, 0);
    EXPECT_EQ(c->SortImageDown, 1);
    EXPECT_EQ(c->SortImagePos, kColImageLeft);
    EXPECT_EQ(c->CaptionKind, 0);
    EXPECT_EQ(c->Caption, "");
    EXPECT_EQ(c->CaptionImage, -1);
    EXPECT_EQ(c->FooterMode, kColFooterNone);
    EXPECT_EQ(c->FooterImage, -1);
    EXPECT_EQ(c->CellAlign, kColAlignLeft);
    EXPECT_EQ(c->CellImagePos, kColImageLeft);
    EXPECT_EQ(c->WidthText, "");
    EXPECT_EQ(c->FillChar, 0);
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(l.ListBox->Count(), 0);
  EXPECT_EQ(l.HeaderTop->SectionCount(), 3);
  // Clickability follows the sort mode: None gives a dead section, AscendingOrOff a live one.
  EXPECT_FALSE(l.HeaderTop->Section(0).allowClick);
  EXPECT_TRUE(l.HeaderTop->Section(1).allowClick);
  EXPECT_EQ(l.MessageText(), "");  // the wait text went with the update

  ShowForm();
  // AscendingOrOff has just two states, so the clicks go Ascending, Off, Ascending and never reach
  // a descending order.
  l.HeaderTop->UserSectionClick(1);
  EXPECT_EQ(l.ColumnOf(1)->SortDir, QzColLiDir::Off);
  l.HeaderTop->UserSectionClick(1);
  EXPECT_EQ(l.ColumnOf(1)->SortDir, QzColLiDir::Ascending);
  l.HeaderTop->UserSectionClick(0);  // does not sort
  EXPECT_EQ(l.ColumnOf(0)->SortDir, QzColLiDir::Off);
}

TEST_F(Master, ButtonsRunTheOwnersActions) {
  Make();
  ShowForm();
  V calls;
  // A button without a handler must do nothing when clicked.
  for (ui::BitBtn* b : {master_->BitBtnAdd, master_->BitBtnEdit, master_->BitBtnDel}) ui::Click(b);  // nothing yet
  // The handler is passed the master itself, which the address comparison confirms.
  master_->OnAdd = [&](TQzMaster& s) { calls.push_back(&s == master_.get() ? "add" : "?"); };
  master_->OnEdit = [&](TQzMaster&) { calls.push_back("edit"); };
  master_->OnDelete = [&](TQzMaster&) { calls.push_back("delete"); };
  // Clicked in another order than the buttons were created, so swapped wiring would show up in
  // calls.
  ui::Click(master_->BitBtnEdit);
  ui::Click(master_->BitBtnDel);
  ui::Click(master_->BitBtnAdd);
  EXPECT_EQ(calls, (V{"edit", "delete", "add"}));
}

TEST_F(Master, KeysInTheListRunActionsByTheOwnersAnswer) {
  Make();
  FillRows({"a", "b", "c"});
  ShowForm();
  master_->List->IndexSelect(0);
  ui::Focus(master_->List->ListBox);
  V calls;
  master_->OnAdd = [&](TQzMaster&) { calls.push_back("add"); };
  master_->OnEdit = [&](TQzMaster&) { calls.push_back("edit"); };
  master_->OnDelete = [&](TQzMaster&) { calls.push_back("delete"); };
  // The owner's answer picks the action: 1 adds, 2 edits, 3 deletes. Return, for example, gives 2
  // and so runs OnEdit.
  master_->OnKey = [&](TQzMaster&, ui::Key& k, ui::ShiftState) {
    switch (k) {
      case ui::key::Insert: return 1;
      case ui::key::Return: return 2;
      case ui::key::Delete: return 3;
      default: return 0;
    }
  };
  ui::Press(master_->List->ListBox, ui::key::Return);
  ui::Press(master_->List->ListBox, ui::key::Insert);
  ui::Press(master_->List->ListBox, ui::key::Delete);
  EXPECT_EQ(calls, (V{"edit", "add", "delete"}));
  // An answer of 0 leaves the key to the list: Down moves the selection.
  ui::Press(master_->List->ListBox, ui::key::Down);
  EXPECT_EQ(master_->List->SelectedIndex(), 1);
  EXPECT_EQ(calls.size(), 3u);
  // The owner may take the key itself.
  master_->OnKey = [](TQzMaster&, ui::Key& k, ui::ShiftState) {
    // The key comes by reference, and zeroing it keeps it from the list. Answering 0 alone would
    // let Down move on to index 2, which exists here, so staying at 1 shows that the key was
    // swallowed.
    k = 0;
    return 0;
  };
  ui::Press(master_->List->ListBox, ui::key::Down);
  EXPECT_EQ(master_->List->SelectedIndex(), 1);
}

TEST_F(Master, CellTextOfTheOwner) {
  Make();
  TQzMasterColLi& l = *master_->List;
  // Uses the default columns: column 0 keeps its text for the owner to change (kColKeepCellText),
  // column 1 shows its value as stored (kColKeepShown).
  l.CellAdd(0, "stored");
  l.CellAdd(1, "Rate");
  l.RowAdd();
  l.Sort();
  std::string text;
  l.CellTextOf(l.ColumnOf(0), 0, "", text);
  EXPECT_EQ(text, "stored");  // without a handler: the stored value
  master_->OnCellText = [&](TQzMaster&, TQzMasterColLi& list, std::int32_t column, std::int32_t row, std::string& t) {
    EXPECT_EQ(&list, &l);
    // The text arrives holding the stored value, so the owner may extend it or replace it:
    // "stored" becomes "stored/0/0" for column 0, row 0.
    t = t + "/" + std::to_string(column) + "/" + std::to_string(row);
  };
  l.CellTextOf(l.ColumnOf(0), 0, "", text);
  EXPECT_EQ(text, "stored/0/0");
  // Goes in with "stored/0/0" left from the call before and comes out as "Rate"; had the handler
  // been asked, "/1/0" would follow.
  l.CellTextOf(l.ColumnOf(1), 0, "", text);
  EXPECT_EQ(text, "Rate");  // shown columns are not asked
}

TEST_F(Master, RowDrawingAskedBeforeAndAfter) {
  Make();
  FillRows({"a", "b"});
  ShowForm();
  TQzMasterColLi& l = *master_->List;
  EXPECT_EQ(ui::PaintedTexts(l.ListBox), (V{"a", "b"}));  // by default every row is drawn

  std::vector<std::pair<int, int>> asked;
  // Phase 1 is asked before a row is drawn and phase 2 after it. Setting phase to 0 in the first
  // call skips both the default drawing and the second call.
  master_->OnRowDraw = [&](TQzMaster&, std::int32_t row, std::int32_t& phase) {
    asked.emplace_back(row, phase);
    if (row == 1 && phase == 1) phase = 0;  // the owner draws row 1 itself
  };
  EXPECT_EQ(ui::PaintedTexts(l.ListBox), (V{"a"}));
  // Row 0 is asked, drawn and asked again; row 1 is asked once, and its text is missing from the
  // painted ones.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}}));

  // The builds without the hook draw every row and ask nothing.
  master_.reset();
  // Switched while no master exists, so the next one is built wholly under the new setting.
  QzBuildSet(BuildWith(&QzBuild::master, QzBuildOf("Karsen16a").master));
  Make();
  FillRows({"a", "b"});
  asked.clear();
  master_->OnRowDraw = [&](TQzMaster&, std::int32_t row, std::int32_t& phase) {
    asked.emplace_back(row, phase);
    // Would suppress every row if it were called, so both texts being painted shows that the hook
    // is ignored.
    phase = 0;
  };
  EXPECT_EQ(ui::PaintedTexts(master_->List->ListBox), (V{"a", "b"}));
  EXPECT_TRUE(asked.empty());
}

TEST_F(Master, DestroyFreesItsControls) {
  Make();
  master_.reset();
  for (const char* n :
       {"PanelRatesQzMasterPanelMain", "PanelRatesQzMasterPanelButton", "PanelRatesQzMasterBitBtnAdd",
        "PanelRatesQzMasterBitBtnEdit", "PanelRatesQzMasterBitBtnDel", "PanelRatesQzMasterPanelMainQzColLiListBox"})
    EXPECT_EQ(form_->FindComponent(n), nullptr) << n;
  EXPECT_TRUE(panel_->Controls().empty());
  // The panel may go first; the master then frees only its list.
  Make();
  // The form owns the panel, but deleting it directly is allowed. panel_ dangles from here until
  // it is assigned again below.
  delete panel_;
  master_.reset();
  // So may the whole form: tearing it down lays nothing out and fires no
  // resize into a list whose header is already gone.
  panel_ = new ui::Panel(form_.get());
  panel_->SetParent(form_.get());
  panel_->SetAlign(ui::Align::Client);
  Make();
  // The reverse of the fixture's own order. Both pointers are empty afterwards, so the resets in
  // the destructor do nothing.
  form_.reset();
  master_.reset();
}

// A card whose repeated group (rate sections) is kept through the master's buttons.
class RatesCard {
 public:
  // The handlers capture this, so a card must stay where it was built. OnFill is set before the
  // first Refill, which needs it.
  explicit RatesCard(ui::Panel* panel) : master(panel) {
    master.OnFill = [this](TQzMaster&, TQzMasterColLi& list) { Fill(list); };
    master.OnAdd = [this](TQzMaster&) {
      // made only ever grows, so a name is not reused after a deletion. The new rate goes last,
      // and its row is the one selected.
      rates.push_back("rate " + std::to_string(++made));
      Refill(static_cast<int>(rates.size()) - 1);
    };
    master.OnEdit = [this](TQzMaster&) {
      int row = master.List->SelectedRow();
      // The selected row is negative when nothing is selected. Otherwise it indexes rates
      // directly, because Fill adds the rows in that order.
      if (row < 0) return;
      rates[static_cast<std::size_t>(row)] += " (edited)";
      Refill(row);
    };
    master.OnDelete = [this](TQzMaster&) {
      int row = master.List->SelectedRow();
      if (row < 0) return;
      rates.erase(rates.begin() + row);
      // Selects the row that moved into the gap, or the new last one. Deleting row 1 of 3 gives
      // min(1, 1) = 1, row 1 of 2 gives min(1, 0) = 0, and the only row gives -1, no selection.
      Refill(std::min(row, static_cast<int>(rates.size()) - 1));
    };
    master.Refill();
  }
  void Fill(TQzMasterColLi& list) {
    list.BeginUpdate();
    // Fill runs again after every change, so a column is added only when the list has none.
    if (!list.Columns->Next)
      list.Columns->Next = TQzColLi::ColumnAdd({.Number = 0,
                                                .WidthKind = kColWidthShare,
                                                .Width = 1,
                                                .SortImageUp = 0,
                                                .SortImageDown = 1,
                                                .ValueMode = kColKeepShown});
    list.ColumnsBuild();
    list.ColumnsFit();
    // Without this, each refill would append the rates to the rows already there.
    list.Clear();
    for (const std::string& r : rates) {
      list.CellAdd(0, r);
      list.RowAdd();
    }
    list.Sort();
    list.EndUpdate();
  }
  // The rows are rebuilt first, because the row to select may have only just been added.
  void Refill(int row) {
    master.Refill();
    master.List->RowSelect(row);
  }
  // Reads the texts in display order: a position in the list box is turned into a row number
  // first, since sorting can make the two differ.
  V Shown() {
    V out;
    for (int i = 0; i < master.List->ListBox->Count(); ++i)
      out.push_back(master.List->CellGetByColumn(0, master.List->RowOfIndex(i)));
    return out;
  }
  TQzMaster master;
  V rates;
  int made = 0;
};

TEST_F(Master, CardKeepsItsGroupThroughTheButtons) {
  // The card has its own master, so Make() is not called. As a local it is destroyed before the
  // fixture's form.
  RatesCard card(panel_);
  ShowForm();
  EXPECT_TRUE(card.Shown().empty());
  ui::Click(card.master.BitBtnAdd);
  ui::Click(card.master.BitBtnAdd);
  ui::Click(card.master.BitBtnAdd);
  EXPECT_EQ(card.Shown(), (V{"rate 1", "rate 2", "rate 3"}));
  EXPECT_EQ(card.master.List->SelectedRow(), 2);  // the new row

  ui::Click(card.master.List->ListBox);  // focus the list
  card.master.List->ListBox->UserSelect(1);
  ui::Click(card.master.BitBtnEdit);
  EXPECT_EQ(card.Shown(), (V{"rate 1", "rate 2 (edited)", "rate 3"}));
  EXPECT_EQ(card.master.List->SelectedRow(), 1);

  // Deletes "rate 2 (edited)" and leaves row 1, now "rate 3", selected. The next two clicks
  // therefore remove "rate 3" and then "rate 1" without selecting anything anew.
  ui::Click(card.master.BitBtnDel);
  EXPECT_EQ(card.Shown(), (V{"rate 1", "rate 3"}));
  EXPECT_EQ(card.rates, (V{"rate 1", "rate 3"}));
  ui::Click(card.master.BitBtnDel);
  ui::Click(card.master.BitBtnDel);
  EXPECT_TRUE(card.Shown().empty());
  ui::Click(card.master.BitBtnDel);  // nothing selected: nothing happens
  EXPECT_TRUE(card.rates.empty());
}

}  // namespace
