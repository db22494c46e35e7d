// The column list view on a form: controls, widths, header clicks, totals,
// selection chain, row deletion, quick search, drawing and locks.
#include <algorithm>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/tests/colli_fixture.h"
#include "platform/codepage.h"

namespace colli_test {
namespace {

using V = std::vector<std::string>;

std::vector<int> Widths(ui::HeaderControl* h) {
  std::vector<int> out;
  for (int i = 0; i < h->SectionCount(); ++i) out.push_back(h->Section(i).width);
  return out;
}

// Compares whole texts: "2.50" is not found in a list that holds "12.50".
bool Has(const V& texts, const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); }

// ---------------------------------------------------------------- controls and widths

TEST_F(ColLiTest, CreateBuildsNamedControlsOnThePanel) {
  Make({Col{}, Col{}});
  TQzColLi& v = *view_;
  for (const char* n : {"ScrollBox", "PanelMain", "HeaderTop", "HeaderDown", "PanelSearch", "LabelSearch", "EditSearch",
                        "PanelSort", "GaugeSort", "ListBox"})
    EXPECT_NE(form_->FindComponent(std::string("PanelMainQzColLi") + n), nullptr) << n;
  EXPECT_EQ(v.ScrollBox->Parent(), panel_);
  EXPECT_EQ(v.PanelSearch->Parent(), panel_);
  EXPECT_FALSE(v.PanelSearch->Visible());
  EXPECT_FALSE(v.PanelSort->Visible());
  EXPECT_EQ(v.LabelSearch->Caption(), "Быстрый поиск"_cp);
  EXPECT_EQ(v.ListBox->ItemHeight, 20);
  // The list box sorts its own item texts. The view gives each item a text made of places and a
  // row number, and the order of the rows follows from that.
  EXPECT_TRUE(v.ListBox->Sorted());
  EXPECT_EQ(v.HeaderTop->SectionCount(), 2);
  EXPECT_EQ(v.HeaderDown->SectionCount(), 2);
  // Compared by address: the column points at the header's own section, not at a copy.
  EXPECT_EQ(v.ColumnOf(1)->HeaderSection, &v.HeaderTop->Section(1));
  EXPECT_TRUE(v.HeaderTop->Section(0).allowClick);
  // the panel's resize runs ColumnsFit
  ASSERT_TRUE(static_cast<bool>(panel_->OnResize));
}

TEST_F(ColLiTest, PanelKeepsItsOwnResizeHandler) {
  int calls = 0;
  // The handler is set before Make, since what matters is a panel that already has one when the
  // view is created. The view then neither replaces nor wraps it, and leaves it in place when it
  // is destroyed.
  panel_->OnResize = [&](ui::Object*) { ++calls; };
  Make({Col{}});
  panel_->OnResize(panel_);
  EXPECT_EQ(calls, 1);
  view_.reset();
  ASSERT_TRUE(static_cast<bool>(panel_->OnResize));  // still the owner's
}

TEST_F(ColLiTest, ColumnAddRenumbersTheChainAndMakesListsOnDemand) {
  // The tail asks for number 7 but becomes 4 once it stands behind column 3: numbers follow the
  // head of the chain.
  TQzColLiItem* tail = TQzColLi::ColumnAdd({.Number = 7, .WidthKind = kColWidthText, .WidthText = "abc"});
  TQzColLiItem* head = TQzColLi::ColumnAdd({.Number = 3,
                                            .WidthKind = kColWidthFixed,
                                            .Width = 10,
                                            .WidthText = "lost",
                                            .SortMode = QzColLiSort::AscendingOrOff,
                                            .ValueMode = kColKeepShown,
                                            .Next = tail});
  EXPECT_EQ(head->Number, 3);
  EXPECT_EQ(tail->Number, 4);
  EXPECT_EQ(head->WidthText, "");  // kept only for text widths
  EXPECT_EQ(tail->WidthText, "abc");
  // The key list exists because the column has a sort mode and the value list because it keeps its
  // shown values. The tail asks for neither and has null in both, so code that reads these lists
  // must expect null.
  EXPECT_NE(head->SortKeys, nullptr);
  EXPECT_NE(head->Values, nullptr);
  EXPECT_EQ(tail->SortKeys, nullptr);
  EXPECT_EQ(tail->Values, nullptr);
  // Takes the pointer by reference and sets it to null, so the caller is not left with a freed
  // chain.
  TQzColLi::ColumnsFree(head);
  EXPECT_EQ(head, nullptr);
}

TEST_F(ColLiTest, WidthsByKind) {
  // headless font: 6 pixels a character; the scroll box is 418 wide (the panel's bevel)
  Col fixed;
  fixed.width = 16;
  Col chars;
  chars.widthKind = kColWidthChars;
  chars.fill = '9';
  chars.width = 5;
  Col text;
  text.widthKind = kColWidthText;
  text.widthText = "0000000000";
  Col s0, s1, s2;
  s0.widthKind = s1.widthKind = s2.widthKind = kColWidthShare;
  // A share of 0 counts as 1, which is why the shares below are 1:1:2 and not 0:1:2.
  s0.width = 0;
  s1.width = 1;
  s2.width = 2;
  Make({fixed, chars, text, s0, s1, s2});
  // fixed 20 + 34 + 64 + 3 * 4 = 130; free = 418 - 130 - 4 = 284; shares 1:1:2
  EXPECT_EQ(Widths(view_->HeaderTop), (std::vector<int>{20, 34, 64, 71 + 4, 71 + 4, 142 + 4}));
  EXPECT_EQ(Widths(view_->HeaderDown), Widths(view_->HeaderTop));
  // Each section is 4 pixels wider than its content: 16 + 4, 5 * 6 + 4 and 10 * 6 + 4. The
  // sections add up to 414, and with 4 more the inner panel fills the 418 of the scroll box
  // exactly.
  EXPECT_EQ(view_->PanelMain->Width(), 20 + 34 + 64 + 75 + 75 + 146 + 4);
}

TEST_F(ColLiTest, ShareWithMinimumTakesItsTextWhenTooNarrow) {
  Col fixed;
  fixed.width = 300;
  Col wide;
  wide.widthKind = kColWidthShareMin;
  wide.width = 1;
  wide.widthText = std::string(15, 'x');  // 90 pixels
  Col other;
  other.widthKind = kColWidthShare;
  other.width = 1;
  Make({fixed, wide, other});
  // free = 418 - 304 - 8 - 4 = 102: a half (51) is narrower than 90
  EXPECT_EQ(view_->ColumnOf(1)->MinWidth, 94);
  // then free = 418 - 402 - 4 = 12 for the other alone
  EXPECT_EQ(Widths(view_->HeaderTop), (std::vector<int>{304, 94, 16}));
  // wider panel: the share is wide enough, no minimum
  form_->SetClientSize(800, 300);
  // The minimum is worked out afresh at each fit and does not stick. The sections and the 4 after
  // them now fill 798: free = 798 - 304 - 8 - 4 = 482, and a half of 241 is more than the 90 the
  // text needs.
  EXPECT_EQ(view_->ColumnOf(1)->MinWidth, 0);
  EXPECT_EQ(Widths(view_->HeaderTop), (std::vector<int>{304, 245, 245}));
}

TEST_F(ColLiTest, DraggedSectionStaysAtLeastFourAndTheFooterFollows) {
  ShowForm();
  Make({Col{}, Col{}});
  // A drag to 1 pixel is raised to 4. The header, the footer and the inner panel have to agree
  // afterwards, or totals would no longer stand under their columns. The drag of the footer below
  // shows that it works in the other direction too.
  view_->HeaderTop->UserSectionResize(0, 1);
  EXPECT_EQ(view_->HeaderTop->Section(0).width, 4);
  EXPECT_EQ(view_->HeaderDown->Section(0).width, 4);
  EXPECT_EQ(view_->PanelMain->Width(), 4 + 64 + 4);
  view_->HeaderDown->UserSectionResize(1, 100);
  EXPECT_EQ(view_->HeaderTop->Section(1).width, 100);
}

// ---------------------------------------------------------------- sorting by header clicks

class Sorted : public ColLiTest {
 protected:
  // Three columns with three click modes, all unsorted at first. The name Ivanov and the date
  // 05.03.2011 each occur twice, which gives the tests their ties. The rows are sorted once inside
  // the update lock, so each test starts with finished item texts.
  void SetUp() override {
    ShowForm();
    Col name = SortCol(QzColLiValue::Plain, QzColLiSort::Cycle, QzColLiDir::Off);
    Col sum = SortCol(QzColLiValue::Money, QzColLiSort::Toggle, QzColLiDir::Off);
    sum.footer = kColFooterMoney;
    Col date = SortCol(QzColLiValue::Date, QzColLiSort::AscendingOrOff, QzColLiDir::Off);
    Make({name, sum, date});
    view_->BeginUpdate();
    view_->Clear();
    Row({"Ivanov", "-5.00", "05.03.2011"});
    Row({"Petrov", "3.10", "17.11.2010"});
    Row({"Ivanov", "-12.50", "01.01.2012"});
    Row({"Abramov", "100", "05.03.2011"});
    view_->Sort();
    view_->EndUpdate();
  }
  void ClickHeader(int i) { view_->HeaderTop->UserSectionClick(i); }
};

TEST_F(Sorted, UnsortedRowsKeepTheirOrder) {
  EXPECT_EQ(Shown(0), (V{"Ivanov", "Petrov", "Ivanov", "Abramov"}));
  // With no sorted column the part for places is empty, and the item is two backslashes and the
  // row number. The list box then orders by row number alone.
  EXPECT_EQ(view_->ListBox->Items()[0], "\\\\0");
}

TEST_F(Sorted, HeaderClicksSortBothDirections) {
  // One click both changes the direction and sorts; no call of Sort is needed. The order is by
  // amount: as texts, "100" would come before "3.10".
  ClickHeader(1);  // toggle: ascending, then descending, then ascending
  EXPECT_EQ(view_->ColumnOf(1)->SortDir, QzColLiDir::Ascending);
  EXPECT_EQ(Shown(1), (V{"-12.50", "-5.00", "3.10", "100"}));
  ClickHeader(1);
  EXPECT_EQ(view_->ColumnOf(1)->SortDir, QzColLiDir::Descending);
  EXPECT_EQ(Shown(1), (V{"100", "3.10", "-5.00", "-12.50"}));
  ClickHeader(1);
  EXPECT_EQ(Shown(1), (V{"-12.50", "-5.00", "3.10", "100"}));
}

TEST_F(Sorted, CycleReturnsToUnsortedOnTheThirdClick) {
  ClickHeader(0);
  EXPECT_EQ(Shown(0), (V{"Abramov", "Ivanov", "Ivanov", "Petrov"}));
  ClickHeader(0);
  EXPECT_EQ(Shown(0), (V{"Petrov", "Ivanov", "Ivanov", "Abramov"}));
  // Off brings back the order in which the rows were added, because the item texts hold nothing
  // but row numbers again.
  ClickHeader(0);
  EXPECT_EQ(view_->ColumnOf(0)->SortDir, QzColLiDir::Off);
  EXPECT_EQ(Shown(0), (V{"Ivanov", "Petrov", "Ivanov", "Abramov"}));
}

TEST_F(Sorted, LeftSortedColumnIsPrimaryTheNextBreaksTies) {
  ClickHeader(1);  // money ascending: secondary
  ClickHeader(0);  // names ascending: primary (it is further left)
  EXPECT_EQ(Shown(0), (V{"Abramov", "Ivanov", "Ivanov", "Petrov"}));
  // The two Ivanov rows were added with -5.00 before -12.50. The money column turns them round, so
  // the tie is not settled by row number here.
  EXPECT_EQ(Shown(1), (V{"100", "-12.50", "-5.00", "3.10"}));
}

TEST_F(Sorted, DatesSortByYearMonthDayAndTiesByRow) {
  ClickHeader(2);  // ascending or off: ascending
  // The keys are written year first, as in 2010.11.17, so that a comparison of texts gives the
  // order of time.
  EXPECT_EQ(Shown(2), (V{"17.11.2010", "05.03.2011", "05.03.2011", "01.01.2012"}));
  EXPECT_EQ(Shown(0)[1], "Ivanov");  // row 0 before row 3
  ClickHeader(2);                    // ascending or off: off again
  EXPECT_EQ(view_->ColumnOf(2)->SortDir, QzColLiDir::Off);
}

TEST_F(Sorted, ClicksIgnoredWhileUpdatingAndOnColumnsThatDoNotSort) {
  view_->BeginUpdate();
  // The handler is called directly because BeginUpdate disables the header, and a simulated click
  // might not get as far as the check under test.
  view_->SectionClick(view_->HeaderTop->Section(1));
  view_->EndUpdate();
  EXPECT_EQ(view_->ColumnOf(1)->SortDir, QzColLiDir::Off);
  Col plain;
  plain.sortMode = QzColLiSort::None;
  // Define replaces the three columns by one that does not sort, and its header section must
  // refuse clicks from the start.
  Define({plain});
  EXPECT_FALSE(view_->HeaderTop->Section(0).allowClick);
}

TEST_F(Sorted, SortKeepsTheSelectedRow) {
  // A row number says when the row was added and survives sorting; an index is the place on the
  // screen. Row 3 moves from index 0 to index 3 between the two clicks, and the selection has to
  // follow the row.
  view_->RowSelect(3);  // Abramov
  EXPECT_EQ(view_->SelectedRow(), 3);
  ClickHeader(0);
  EXPECT_EQ(view_->SelectedIndex(), 0);
  EXPECT_EQ(view_->SelectedRow(), 3);
  ClickHeader(0);
  EXPECT_EQ(view_->SelectedIndex(), 3);
  EXPECT_EQ(view_->SelectedRow(), 3);
}

TEST_F(Sorted, HeaderSortModesTable) {
  using enum QzColLiSort;
  using enum QzColLiDir;
  // The enumeration has a fixed underlying type, so a value outside its names is well defined and
  // can be passed on.
  const QzColLiSort unknown = static_cast<QzColLiSort>(7);  // leaves the column unsorted
  struct Case {
    QzColLiSort mode;
    QzColLiDir from, to;
  } cases[] = {
      {AscendingOnly, Off, Ascending},
      {AscendingOnly, Ascending, Ascending},
      {AscendingOnly, Descending, Ascending},
      {AscendingOrOff, Off, Ascending},
      {AscendingOrOff, Ascending, Off},
      {AscendingOrOff, Descending, Off},
      {Cycle, Off, Ascending},
      {Cycle, Ascending, Descending},
      {Cycle, Descending, Off},
      {Toggle, Off, Ascending},
      {Toggle, Ascending, Descending},
      {Toggle, Descending, Ascending},
      {DescendingOnly, Off, Descending},
      {DescendingOnly, Ascending, Descending},
      {DescendingOrOff, Off, Descending},
      {DescendingOrOff, Descending, Off},
      {DescendingOrOff, Ascending, Off},
      {unknown, Ascending, Off},
  };
  // Mode and direction are both set anew for each case, so the cases do not depend on their order.
  // The modes with "OrOff" go to Off from either direction, even the one they do not set
  // themselves.
  for (const Case& c : cases) {
    view_->ColumnOf(1)->SortMode = c.mode;
    view_->ColumnOf(1)->SortDir = c.from;
    ClickHeader(1);
    EXPECT_EQ(view_->ColumnOf(1)->SortDir, c.to) << static_cast<int>(c.mode) << " from " << static_cast<int>(c.from);
  }
}

TEST_F(Sorted, GaugeShowsWhileSortingOnlyWhenNotNestedDeep) {
  std::vector<bool> seen;
  // The gauge is hidden again by the time Sort returns, so its state is recorded while Sort pumps
  // messages.
  ui_->OnPump = [&] { seen.push_back(view_->PanelSort->Visible()); };
  view_->ColumnOf(0)->SortDir = QzColLiDir::Ascending;
  view_->Sort();
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen.front());
  EXPECT_FALSE(view_->PanelSort->Visible());
  EXPECT_EQ(view_->GaugeSort->MaxValue(), 9);
  EXPECT_EQ(view_->GaugeSort->Progress(), 9);
  seen.clear();
  // Three nested locks are deep enough to keep the gauge hidden.
  for (int i = 0; i < 3; ++i) view_->BeginUpdate();
  view_->Sort();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 0);
  {
    BuildScope older(QzBuildOf("Nubra08a").colli);
    view_->Sort();
    // The list was not emptied again, but it held no true before this sort, so any true found now
    // comes from the older build, which shows the gauge at this depth too.
    EXPECT_GT(std::count(seen.begin(), seen.end(), true), 0);
  }
  for (int i = 0; i < 3; ++i) view_->EndUpdate();
  // The callback refers to the local vector and must be removed before that goes out of scope,
  // because the fixture lives longer than the test body.
  ui_->OnPump = nullptr;
}

// ---------------------------------------------------------------- totals

TEST_F(ColLiTest, FooterTotalsByMode) {
  ShowForm();
  std::vector<Col> cols(4);
  cols[0].footer = kColFooterCount;
  cols[1].footer = kColFooterInteger;
  cols[2].footer = kColFooterDecimal;
  cols[3].footer = kColFooterMoney;
  Make(cols);
  // Totals grow as rows are added, without a recount: 7 - 2 = 5, 1.5 + 2.25 = 3.75 and 10.50 + 2 =
  // 12.50. Money is shown with two decimals even when a value has none.
  Row({"a", "7", "1.5", "10.50"});
  Row({"b", "-2", "2.25", "2"});
  const ui::HeaderControl& f = *view_->HeaderDown;
  EXPECT_EQ(f.Section(0).text, "2");
  EXPECT_EQ(f.Section(1).text, "5");
  EXPECT_EQ(f.Section(2).text, "3.75");
  EXPECT_EQ(f.Section(3).text, "12.50");
  // what a window reads back is what the footer shows
  V painted = ui::PaintedTexts(view_->HeaderDown);
  EXPECT_TRUE(Has(painted, "12.50"));
  EXPECT_TRUE(Has(painted, "3.75"));
  // CellSet leaves totals to TotalsRecount
  view_->CellSet(3, 1, "7.25");
  view_->CellSet(2, 0, "1");
  EXPECT_EQ(f.Section(3).text, "12.50");
  view_->TotalsRecount();
  EXPECT_EQ(f.Section(3).text, "17.75");
  EXPECT_EQ(f.Section(2).text, "3.25");
  EXPECT_EQ(f.Section(0).text, "2");
  view_->Clear();
  EXPECT_EQ(f.Section(3).text, "");
  // On an empty list a recount writes "0" for the count but leaves the money total blank, so the
  // two modes differ when there are no rows.
  view_->TotalsRecount();
  EXPECT_EQ(f.Section(0).text, "0");
  EXPECT_EQ(f.Section(3).text, "");
}

TEST_F(ColLiTest, FooterTotalsOfManyRowsStayExact) {
  Col money;
  money.footer = kColFooterMoney;
  Col integer;
  integer.footer = kColFooterInteger;
  Make({money, integer});
  // 0.10 has no exact binary form, and a plain floating sum of a thousand of them would drift. The
  // integers add up to 3000000000, above 2147483647, the largest signed 32-bit number. Both the
  // running total and the recount have to get these right.
  for (int i = 0; i < 1000; ++i) Row({"0.10", "3000000"});
  EXPECT_EQ(view_->HeaderDown->Section(0).text, "100.00");
  EXPECT_EQ(view_->HeaderDown->Section(1).text, "3000000000");  // past 32 bits
  view_->TotalsRecount();
  EXPECT_EQ(view_->HeaderDown->Section(0).text, "100.00");
  EXPECT_EQ(view_->HeaderDown->Section(1).text, "3000000000");
}

// ---------------------------------------------------------------- selection and events

struct Chain : TQzColLi {
  using TQzColLi::TQzColLi;
  std::vector<std::string> log;
  // This link and the next write to the log and then call the base, which passes control on from
  // Change to ChangeIndex to ChangeRow. Without the base call the chain would end here. The
  // overrides after them just write to the log.
  void Change(ui::Object* s) override {
    log.push_back("Change");
    TQzColLi::Change(s);
  }
  void ChangeIndex(ui::Object* s, std::int32_t i) override {
    log.push_back("ChangeIndex " + std::to_string(i));
    TQzColLi::ChangeIndex(s, i);
  }
  void ChangeRow(ui::Object*, std::int32_t r) override { log.push_back("ChangeRow " + std::to_string(r)); }
  void EnterRow(ui::Object*, std::int32_t r) override { log.push_back("EnterRow " + std::to_string(r)); }
  void ExitRow(ui::Object*, std::int32_t r) override { log.push_back("ExitRow " + std::to_string(r)); }
  void ListBoxDblClick(ui::Object*) override { log.push_back("DblClick"); }
};

TEST_F(ColLiTest, SelectionRunsTheChangeChain) {
  ShowForm();
  Chain* v = Make<Chain>({SortCol(QzColLiValue::Text, QzColLiSort::Toggle, QzColLiDir::Descending)});
  for (const char* t : {"a", "b", "c"}) Row({t});
  v->Sort();
  // Setting up and sorting may have run the chain already, so the log is emptied before the first
  // selection to be checked.
  v->log.clear();
  v->IndexSelect(0);  // descending: row 2 first
  EXPECT_EQ(v->log, (V{"Change", "ChangeIndex 0", "ChangeRow 2"}));
  v->log.clear();
  v->IndexSelect(-1);
  EXPECT_EQ(v->log, (V{"Change", "ChangeIndex -1", "ChangeRow -1"}));
  v->log.clear();
  // Nothing was selected before either, yet all three links run again: the chain is not held back
  // when the selection stays the same.
  v->RowSelect(-1);
  EXPECT_EQ(v->log.size(), 3u);
  // a click on a row
  v->log.clear();
  ui::Click(v->ListBox);
  // The rows stand as c, b, a, so index 1 is row 1.
  v->ListBox->UserSelect(1);
  EXPECT_EQ(v->log.back(), "ChangeRow 1");
  ui::DblClick(v->ListBox);
  EXPECT_EQ(v->log.back(), "DblClick");
  // an event replaces its link
  std::vector<int> rows;
  // With a handler set, the virtual ChangeRow is not called; the handler gets the view as its
  // sender.
  v->OnChangeRow = [&](ui::Object* s, std::int32_t r) {
    EXPECT_EQ(s, v);
    rows.push_back(r);
  };
  // An index past the end is brought down to the last one: 7 becomes 2, which in descending order
  // is row 0.
  v->IndexSelectMax(7);
  EXPECT_EQ(rows, (std::vector<int>{0}));
  // This handler takes the place of the first link, so nothing after it runs and the log stays
  // empty. Its sender is the list box, not the view.
  v->OnChange = [&](ui::Object* s) { EXPECT_EQ(s, v->ListBox); };
  v->log.clear();
  v->IndexSelect(0);
  EXPECT_TRUE(v->log.empty());
}

TEST_F(ColLiTest, EnterAndExitOfTheListRunTheirChains) {
  ShowForm();
  Chain* v = Make<Chain>({Col{}});
  // A second control that can take the focus, so that the list box can lose it.
  auto* other = new ui::Edit(form_.get());
  other->SetParent(form_.get());
  Row({"x"});
  Row({"y"});
  v->IndexSelect(1);
  v->log.clear();
  ui::Focus(v->ListBox);
  ui::Focus(other);
  EXPECT_EQ(v->log, (V{"EnterRow 1", "ExitRow 1"}));
}

TEST_F(ColLiTest, RowNumbersAndRowSelect) {
  Make({SortCol(QzColLiValue::Text)});
  for (int i = 0; i < 12; ++i) Row({std::string(1, char('a' + i))});
  // No selection and an index past the end both give -1, not an error.
  EXPECT_EQ(view_->RowOfIndex(-1), -1);
  EXPECT_EQ(view_->RowOfIndexChecked(12), -1);
  // before the first sort: rows of fewer digits than the last are not found
  view_->RowSelect(5);
  EXPECT_EQ(view_->SelectedRow(), -1);
  view_->RowSelect(11);
  EXPECT_EQ(view_->SelectedRow(), 11);
  // Sort writes the items anew with numbers of equal length. With 12 rows that is two digits, so
  // row 5 can be found as "05".
  view_->Sort();
  EXPECT_EQ(view_->ListBox->Items()[0], "\\00\\00");
  view_->RowSelect(5);
  EXPECT_EQ(view_->SelectedRow(), 5);
  EXPECT_EQ(view_->SelectedIndex(), 5);
}

TEST_F(ColLiTest, RowDeleteRenumbersAndSelectsTheNext) {
  Make({SortCol(QzColLiValue::Text), Col{}});
  // The texts run backwards from "k" to "a", so after the ascending sort index i holds row 10 - i.
  // The second column keeps the first row number as text, which shows later which row was removed.
  for (int i = 0; i < 11; ++i) Row({std::string(1, char('k' - i)), std::to_string(i)});
  view_->Sort();  // ascending: row 10 first
  EXPECT_EQ(view_->RowOfIndex(0), 10);
  view_->RowDelete(-1);
  EXPECT_EQ(view_->ListBox->Count(), 11);
  // The argument is an index in the shown order, not a row number. Rows 3 to 10 move down by one,
  // and the selection stays at index 8, where the next row has come up.
  view_->RowDelete(8);  // row 2 ("i")
  EXPECT_EQ(view_->ListBox->Count(), 10);
  EXPECT_EQ(view_->SelectedIndex(), 8);
  EXPECT_EQ(view_->SelectedRow(), 1);  // row 1 ("j") follows, its number unchanged
  EXPECT_EQ(view_->RowOfIndex(0), 9);  // row 10 became 9
  // Ten rows are left, so one digit is enough and the item texts are written anew in the shorter
  // form.
  EXPECT_EQ(view_->ListBox->Items()[0].substr(view_->ListBox->Items()[0].size() - 2), "\\9");
  EXPECT_EQ(Shown(1), (V{"10", "9", "8", "7", "6", "5", "4", "3", "1", "0"}));
  // the selected last row: the new last row is selected
  view_->RowDelete(9);
  // Index 9 no longer exists after the last row is deleted, so the selection falls back to 8.
  EXPECT_EQ(view_->SelectedIndex(), 8);
  EXPECT_EQ(Shown(0).back(), "j");
}

// ---------------------------------------------------------------- quick search

class Search : public ColLiTest {
 protected:
  // Sorts first, then names the search column, then enables the search: both of the last two calls
  // are needed before typing in the list opens the search bar.
  void Fill(const Col& col, const V& values) {
    ShowForm();
    Make({col, Col{}});
    for (std::size_t i = 0; i < values.size(); ++i) Row({values[i], std::to_string(i)});
    view_->Sort();
    view_->SearchColumnSet(0);
    view_->SearchEnable();
  }
  std::string Selected() { return view_->CellGetByColumn(0, view_->SelectedRow(), "<none>"); }
  void TypeInList(char c) { ui::Type(view_->ListBox, std::string(1, c)); }
  // Replaces the whole search text at once, so a test can go on to a shorter or quite different
  // text without closing the search.
  void Retype(const std::string& t) { view_->EditSearch->SetText(t); }
};

TEST_F(Search, TypingInTheListOpensTheSearchWithThatCharacter) {
  Fill(SortCol(QzColLiValue::Text), {"Petrov", "ivanov", "Sidorov", "Ivanenko"});
  TypeInList('i');
  EXPECT_TRUE(view_->SearchActive());
  EXPECT_TRUE(view_->PanelSearch->Visible());
  EXPECT_EQ(view_->EditSearch->Text(), "i");
  EXPECT_TRUE(view_->EditSearch->Focused());
  EXPECT_EQ(Selected(), "ivanov");  // the first key: shorter texts sort first
  // Typing goes on in the edit field, and each change searches again with the whole text, now
  // "iVANE".
  ui::Type(view_->EditSearch, "VANE");
  EXPECT_EQ(Selected(), "Ivanenko");  // case ignored
  ui::Type(view_->EditSearch, "x");
  EXPECT_EQ(view_->SelectedIndex(), -1);  // no match: nothing, the text stays
  EXPECT_EQ(view_->EditSearch->Text(), "iVANEx");
  // Enter closes the search and gives the focus back to the list.
  ui::PressEnter(view_->EditSearch);
  EXPECT_FALSE(view_->SearchActive());
  EXPECT_FALSE(view_->PanelSearch->Visible());
  EXPECT_TRUE(view_->ListBox->Focused());
}

TEST_F(Search, CaseSensitiveSearchAndDescendingOrder) {
  Col c = SortCol(QzColLiValue::Text, QzColLiSort::Toggle, QzColLiDir::Descending);
  Fill(c, {"abc", "Abd", "b"});
  view_->CaseSensitive = true;
  view_->Sort();
  // With case respected "A" can match just "Abd", and "a" just "abc", although the two stand side
  // by side.
  TypeInList('A');
  EXPECT_EQ(Selected(), "Abd");
  Retype("a");
  EXPECT_EQ(Selected(), "abc");
  ui::PressEsc(view_->EditSearch);
  EXPECT_FALSE(view_->SearchActive());
}

TEST_F(Search, NumberColumnFindsShortNumbers) {
  Fill(SortCol(QzColLiValue::Integer), {"120", "5", "-12", "57"});
  TypeInList('5');
  EXPECT_EQ(Selected(), "5");  // keys are "005" and "057": the shown value decides
  Retype("57");
  EXPECT_EQ(Selected(), "57");
  Retype("1");
  EXPECT_EQ(Selected(), "120");
  // The stored key of -12 is " 87" and has nothing in common with the typed text, so the shown
  // value has to be compared.
  Retype("-1");
  EXPECT_EQ(Selected(), "-12");
  // The match is at the start of the value: 57 contains a 7 but does not begin with it.
  Retype("7");
  EXPECT_EQ(view_->SelectedIndex(), -1);
  // descending: the same rows
  view_->ColumnOf(0)->SortDir = QzColLiDir::Descending;
  view_->Sort();
  Retype("5");
  EXPECT_EQ(Selected(), "5");
}

TEST_F(Search, MoneyColumnFiltersKeysAndFindsByShownValue) {
  Fill(SortCol(QzColLiValue::Money), {"10.50", "2.00", "-3.25"});
  TypeInList('2');
  EXPECT_EQ(Selected(), "2.00");
  // A key that cannot belong to an amount is dropped before it reaches the field, so text and
  // selection stay as they were.
  ui::Type(view_->EditSearch, "x");  // not a money key
  EXPECT_EQ(view_->EditSearch->Text(), "2");
  ui::Type(view_->EditSearch, ".0");
  EXPECT_EQ(Selected(), "2.00");
  Retype("10.5");
  EXPECT_EQ(Selected(), "10.50");
}

TEST_F(Search, DateColumnMatchesDayMonthYearParts) {
  Fill(SortCol(QzColLiValue::Date), {"25.12.2010", "15.03.2011", "01.01.2009", "10.03.2010"});
  TypeInList('1');
  // In key order the dates are 2009.01.01, 2010.03.10, 2010.12.25 and 2011.03.15. The day of the
  // first begins with 0, so the second is the first match.
  EXPECT_EQ(Selected(), "10.03.2010");  // first in key order whose day starts with 1
  Retype("15.0");
  EXPECT_EQ(Selected(), "15.03.2011");
  // Nothing is selected although 25.12.2010 has 12 as its month: the typed text is compared part
  // by part, and the empty parts count for their position.
  Retype("..12.");
  EXPECT_EQ(view_->SelectedIndex(), -1);
  Retype("25.12.2010");
  EXPECT_EQ(Selected(), "25.12.2010");
}

TEST_F(Search, UnsortedColumnSearchesRowsInOrderIgnoringCase) {
  Fill(SortCol(QzColLiValue::Text, QzColLiSort::Cycle, QzColLiDir::Off), {"beta", "Alpha", "alps"});
  // Without sorted keys the rows are tried one after the other: "beta" does not match, and "Alpha"
  // in row 1 comes before "alps" in row 2.
  TypeInList('A');
  EXPECT_EQ(Selected(), "Alpha");
  Retype("alps");
  EXPECT_EQ(Selected(), "alps");
}

TEST_F(Search, SecondSortedColumnFindsItsPlaceAfterTheFirst) {
  ShowForm();
  Make({SortCol(QzColLiValue::Text), SortCol(QzColLiValue::Integer)});
  // Even rows get "a" and odd ones "b", so the numbers run upwards twice: 100 to 110 and then 101
  // to 111. The column as a whole is not in order, and 107 has to be found in the second group, at
  // index 9.
  for (int i = 0; i < 12; ++i) Row({i % 2 ? "b" : "a", std::to_string(100 + i)});
  view_->Sort();
  view_->SearchColumnSet(1);
  view_->SearchEnable();
  TypeInList('1');
  ui::Type(view_->EditSearch, "07");
  EXPECT_EQ(view_->CellGetByColumn(1, view_->SelectedRow()), "107");
}

TEST_F(Search, NotAllowedWithoutColumnOrEnable) {
  Fill(SortCol(QzColLiValue::Text), {"a"});
  view_->SearchDisable();
  TypeInList('a');
  EXPECT_FALSE(view_->SearchActive());
  view_->SearchEnable();
  // The wrong position also sets the enable count back to 0, so a valid column alone does not
  // bring the search back; SearchEnable has to be called again.
  view_->SearchColumnSet(5);  // past the chain: disables
  EXPECT_EQ(view_->SearchColumnPos, -1);
  EXPECT_EQ(view_->SearchEnableCount, 0);
  EXPECT_FALSE(view_->SearchAllowed());
  view_->SearchColumnSet(0);
  view_->SearchEnable();
  EXPECT_TRUE(view_->SearchAllowed());
  // rebuilt columns: the search column is found again by its position
  Define({SortCol(QzColLiValue::Text)});
  // Define makes new column items, so a pointer kept from the old chain would not do.
  EXPECT_EQ(view_->SearchColumn, view_->ColumnOf(0));
}

TEST_F(Search, KeyFilterOfTheSearch) {
  Fill(SortCol(QzColLiValue::Integer), {"1"});
  struct Case {
    char in;
    bool shown;
    char out;
  } cases[] = {{'5', false, '5'}, {'a', true, 0},    {'\b', true, '\b'}, {'\b', false, 0},
               {'\t', true, 0},   {'\x01', true, 0}, {'a', false, 'a'}};
  for (const Case& c : cases) {
    // The depth is set by hand to act as an open or a closed search bar. The filter gets the
    // character by reference and sets it to 0 to swallow it: when open, backspace passes and a
    // letter is dropped for an integer column; when closed, it is the other way round.
    view_->SearchShowDepth = c.shown ? 1 : 0;
    char k = c.in;
    view_->SearchKeyFilter(
        c.shown ? static_cast<ui::Object*>(view_->EditSearch) : static_cast<ui::Object*>(view_->ListBox), k);
    EXPECT_EQ(k, c.out) << int(c.in) << " shown " << c.shown;
  }
  view_->SearchShowDepth = 0;
  std::vector<std::string> log;
  view_->OnSearchKey = [&](ui::Object*, char& k) { log.push_back(std::string(1, k)); };
  view_->OnSearchClose = [&](ui::Object*) { log.push_back("close"); };
  view_->OnSearchEnter = [&](ui::Object*) { log.push_back("enter"); };
  TypeInList('9');
  view_->SearchHide();
  // The second call finds the bar closed already and does not fire the close event again, so the
  // log holds a single "close".
  view_->SearchHide();  // never below 0
  EXPECT_EQ(log, (V{"9", "enter", "close"}));
}

// ---------------------------------------------------------------- drawing

struct Painter : TQzColLi {
  using TQzColLi::TQzColLi;
  std::vector<std::pair<int, ui::Rect>> cells;
  // Records each cell's rectangle and draws nothing itself. Texts and images still appear, so this
  // hook comes on top of the normal painting.
  void CellDraw(std::int32_t column, std::int32_t, ui::Rect rect) override { cells.push_back({column, rect}); }
  // Replaces the text for the column that keeps its cell text. The tests see "r0" and "r1" there,
  // while names and sums come from the stored values.
  void CellText(std::int32_t column, std::int32_t row, const std::string&, std::string& text) override {
    text = "r" + std::to_string(row);
  }
  void CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) override {
    // The base goes first, as it runs the OnCellImage event; row 1 then gets image 3 whatever the
    // event chose.
    TQzColLi::CellImage(column, row, image);
    if (column == 0 && row == 1) image = 3;
  }
};

class Drawing : public ColLiTest {
 protected:
  void SetUp() override {
    ShowForm();
    Col pic;
    pic.width = 40;
    pic.valueMode = kColKeepCellText;
    pic.cellImage = 2;
    Col name;
    name.width = 50;  // room 50: eight characters of 6 pixels
    Col sum;
    sum.width = 60;
    sum.align = kColAlignRight;
    sum.footer = kColFooterMoney;
    v_ = Make<Painter>({pic, name, sum});
    for (int i = 0; i < 5; ++i) {
      bitmaps_[i] = new ui::Bitmap(16, 16, ui::clr::Olive);
      bitmaps_[i]->Name = "image" + std::to_string(i);
    }
    TQzImageItem* chain = nullptr;
    // Built from 4 down to 0, so the chain ends up in rising order.
    for (int i = 4; i >= 0; --i) chain = TQzImageList::ItemAdd(i, bitmaps_[i], true, ui::clr::Olive, chain);
    v_->Images->Head->Next = chain;
    Row({"", "Ivanov", "10.50"});
    Row({"", "Konstantinopolsky", "2.00"});
    v_->Sort();
  }
  // Paints the control anew on each call and keeps one kind of operation in drawing order. The
  // overrides above run again each time, so the recorded cells pile up over several calls.
  std::vector<ui::DrawOp> Ops(ui::Control* c, ui::DrawOp::Type t) {
    std::vector<ui::DrawOp> out;
    for (const ui::DrawOp& op : ui::Paint(c))
      if (op.type == t) out.push_back(op);
    return out;
  }
  Painter* v_;
  ui::Bitmap* bitmaps_[5];
};

TEST_F(Drawing, RowsShowTextsImagesAndShortenedTexts) {
  v_->IndexSelect(1);
  V texts = ui::PaintedTexts(v_->ListBox);
  // Painting goes row by row and from left to right. The long name is cut to five letters and
  // three dots, 8 * 6 = 48 pixels in a room of 50.
  EXPECT_EQ(texts, (V{"r0", "Ivanov", "10.50", "r1", "Konst...", "2.00"}));
  auto images = Ops(v_->ListBox, ui::DrawOp::Type::Bitmap);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].text, "image2");
  EXPECT_EQ(images[1].text, "image3");  // CellImage chose it for row 1
  EXPECT_EQ(images[0].transparent, ui::clr::Olive);
  // A row is 20 high and an image 16, which leaves 2 pixels above and below; in row 1 the top is
  // therefore 20 + 2.
  EXPECT_EQ(images[0].rect, ui::Rect::Of(2, 2, 16, 16));
  EXPECT_EQ(images[1].rect.top, 22);
  // the selected row is filled with the selection colour, its text in the selection text colour
  auto fills = Ops(v_->ListBox, ui::DrawOp::Type::Fill);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(),
                          [](const ui::DrawOp& f) { return f.color == ui::clr::Highlight && f.rect.top == 20; }));
  for (const ui::DrawOp& t : Ops(v_->ListBox, ui::DrawOp::Type::Text))
    if (t.text == "2.00") {
      EXPECT_EQ(t.color, ui::clr::HighlightText);
    }
  // right-aligned money ends 2 pixels inside its column
  for (const ui::DrawOp& t : Ops(v_->ListBox, ui::DrawOp::Type::Text))
    if (t.text == "10.50") {
      EXPECT_EQ(t.rect.right, 44 + 54 + 64 - 2);
    }
  // the cell rectangles span the whole sections
  ASSERT_GE(v_->cells.size(), 3u);
  // The second entry is the name cell of the first row. It begins after the 40 + 4 of the image
  // column and is 50 + 4 wide, so it ends at 98.
  EXPECT_EQ(v_->cells[1].second, (ui::Rect{44, 0, 98, 20}));
}

TEST_F(Drawing, TooNarrowColumnShowsClippedDots) {
  // Of the 5 pixels 4 are lost to the margins. Even the three dots need 18, so they are drawn
  // clipped to the 1 pixel left.
  v_->HeaderTop->UserSectionResize(1, 5);
  V texts = ui::PaintedTexts(v_->ListBox);
  EXPECT_EQ(texts[1], "...");
  auto ops = Ops(v_->ListBox, ui::DrawOp::Type::Text);
  EXPECT_TRUE(ops[1].clipped);
  EXPECT_EQ(ops[1].clip.Width(), 1);
}

TEST_F(Drawing, HeadersShowCaptionsSortArrowsAndTotals) {
  v_->ColumnOf(1)->Caption = "Name";
  // The direction is set without a sort: the header reads it from the column when it paints.
  // Descending selects SortImageDown, and the unsorted columns get no arrow.
  v_->ColumnOf(1)->SortDir = QzColLiDir::Descending;
  v_->ColumnOf(1)->SortImageDown = 1;
  V captions = ui::PaintedTexts(v_->HeaderTop);
  EXPECT_TRUE(Has(captions, "Name"));
  auto arrows = Ops(v_->HeaderTop, ui::DrawOp::Type::Bitmap);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].text, "image1");
  EXPECT_EQ(arrows[0].rect.right, 44 + 54 - 3);  // at the right edge
  EXPECT_TRUE(Has(ui::PaintedTexts(v_->HeaderDown), "12.50"));
}

TEST_F(Drawing, LockedPaintingDrawsNoRowsAndMessagePaintShowsItsText) {
  v_->IndexSelect(0);
  v_->BeginUpdate();
  // Under the lock the list and the footer paint no texts at all, not even the rows they showed
  // before.
  EXPECT_TRUE(ui::PaintedTexts(v_->ListBox).empty());
  EXPECT_TRUE(ui::PaintedTexts(v_->HeaderDown).empty());
  v_->EndUpdate();
  // The message takes the place of the rows and drops the selection. Clearing and filling the list
  // again, as below, brings the normal painting back.
  v_->MessagePaint(std::string("Ожидайте..."_cp));
  EXPECT_EQ(v_->SelectedIndex(), -1);
  V texts = ui::PaintedTexts(v_->ListBox);
  EXPECT_TRUE(Has(texts, std::string("Ожидайте..."_cp)));
  v_->BeginUpdate();
  v_->Clear();
  Row({"", "x", "1"});
  v_->Sort();
  v_->EndUpdate();
  EXPECT_EQ(ui::PaintedTexts(v_->ListBox), (V{"r0", "x", "1"}));
}

TEST_F(Drawing, CellImageEventOnlyInBuildsThatHaveIt) {
  int calls = 0;
  // The first image painted belongs to row 0, where the event has the last word.
  v_->OnCellImage = [&](ui::Object* s, std::int32_t, std::int32_t, std::int32_t& image) {
    EXPECT_EQ(s, v_);
    ++calls;
    image = 4;
  };
  auto images = Ops(v_->ListBox, ui::DrawOp::Type::Bitmap);
  EXPECT_GT(calls, 0);
  EXPECT_EQ(images[0].text, "image4");
  calls = 0;
  // The scope changes the build while the view exists, and the next painting already obeys it: the
  // handler stays set but is not called, and the column's own image 2 is used.
  BuildScope older(QzBuildOf("Vesto08a").colli);
  EXPECT_FALSE(QzBuildGet().colli.cellImageEvent);
  images = Ops(v_->ListBox, ui::DrawOp::Type::Bitmap);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(images[0].text, "image2");
}

// ---------------------------------------------------------------- locks and life

TEST_F(ColLiTest, NestedLocksActOnlyAtTheOutermostLevel) {
  Make({Col{}});
  TQzColLi& v = *view_;
  v.BeginUpdate();
  v.BeginUpdate();
  EXPECT_FALSE(v.HeaderTop->Enabled());
  v.EndUpdate();
  EXPECT_FALSE(v.HeaderTop->Enabled());
  EXPECT_EQ(v.PaintLockCount, 1);
  v.EndUpdate();
  EXPECT_TRUE(v.HeaderTop->Enabled());
  EXPECT_EQ(v.PaintLockCount, 0);
  // One EndUpdate too many, and the single releases after it, must leave the counters at 0. A
  // counter below 0 would throw off the next BeginUpdate, which could then fail to lock.
  v.EndUpdate();
  v.PaintRelease();
  v.PaintUnlock();
  v.HeadersEnable();
  EXPECT_EQ(v.UpdateDepth, 0);
  EXPECT_EQ(v.PaintLockCount, 0);
  EXPECT_EQ(v.HeadersDisableCount, 0);
}

TEST_F(ColLiTest, DestroyLeavesTheSearchBarToItsOwner) {
  Make({Col{}});
  // The view takes its list and scroll box with it, but the search field lives on with the form.
  // Its handlers must be detached by then, because setting the text can fire its change event.
  view_.reset();
  EXPECT_EQ(form_->FindComponent("PanelMainQzColLiListBox"), nullptr);
  EXPECT_EQ(form_->FindComponent("PanelMainQzColLiScrollBox"), nullptr);
  auto* edit = dynamic_cast<ui::Edit*>(form_->FindComponent("PanelMainQzColLiEditSearch"));
  ASSERT_NE(edit, nullptr);
  edit->SetText("still here");  // no call back into the freed view
}

TEST_F(ColLiTest, FormFreedFirstLeavesNothingToFree) {
  Make({Col{}});
  Row({"a"});
  // The form takes the controls with it, so the view that is destroyed afterwards must notice this
  // and neither free nor touch them.
  form_.reset();
  view_.reset();
  SUCCEED();
}

}  // namespace
}  // namespace colli_test
