/*
 * Shows a sorted list with several columns inside a panel: a header above and below, a list box
 * between them and a search bar at the bottom. The box orders its item texts, which end in a
 * backslash and the row number, so a position in the box (index) and a row differ; RowOfIndex and
 * RowSelect translate between them. Columns form a linked chain; ColumnsBuild gives them sections
 * in both headers, and ColumnsFit then sets the widths. Events pass from the controls through the
 * Do... dispatchers to virtual methods, narrowing from index to row. Nested counters hold back
 * painting and header input until the last release.
 */
#include "library/lists/QzColLi.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <vector>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/lists/QzColLiSortKey.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

using plat::StringList;
namespace ui = plat::ui;
using namespace qzcolli;

// ---------------------------------------------------------------- helper controls

// Tells the view that the form freed its controls first.
class TQzColLi::Guard : public ui::Component {
 public:
  // Owned by the panel itself, so its destruction shows that the panel is being torn down. The
  // flag then keeps the view's destructor away from control pointers that may already dangle.
  Guard(ui::Component* owner, TQzColLi* view) : ui::Component(owner), view_(view) {}
  ~Guard() override {
    if (view_) view_->controlsGone_ = true;
  }
  TQzColLi* view_;
};

// The list box, which also shows the view's message text over its area.
class TQzColLi::ListView : public ui::ListBox {
 public:
  ListView(ui::Component* owner, TQzColLi* view) : ui::ListBox(owner), view_(view) {}
  void PaintTo(ui::Canvas& c) override {
    ui::ListBox::PaintTo(c);
    // The message is drawn after the normal painting, so it lies over the rows at the top left
    // corner.
    if (view_->message_.empty()) return;
    c.font = GetFont();
    c.brush.clear = false;
    c.brush.color = GetColor();
    c.TextOut(0, 0, view_->message_);
  }

 private:
  TQzColLi* view_;
};

// ---------------------------------------------------------------- Create / Destroy

TQzColLi::TQzColLi(ui::Panel* panel) : panel_(panel) {
  ui::Component* owner = panel->Owner();
  const std::string base = panel->Name();
  auto named = [&](ui::Component* c, const char* suffix) { c->SetName(base + suffix); };
  guard_ = new Guard(panel, this);

  ScrollBox = new ui::ScrollBox(owner);
  named(ScrollBox, "QzColLiScrollBox");
  ScrollBox->Border = ui::BorderKind::None;
  ScrollBox->VertScrollBar.visible = false;
  ScrollBox->SetParent(panel);
  ScrollBox->SetAlign(ui::Align::Client);

  PanelMain = new ui::Panel(owner);
  named(PanelMain, "QzColLiPanelMain");
  PanelMain->SetBevels(ui::Bevel::None, ui::Bevel::None);
  PanelMain->SetParent(ScrollBox);
  PanelMain->SetAlign(ui::Align::Left);

  ui::Font headerFont = panel->GetFont();
  headerFont.style = 0;
  HeaderTop = new ui::HeaderControl(owner);
  named(HeaderTop, "QzColLiHeaderTop");
  HeaderTop->SetParent(PanelMain);
  HeaderTop->SetFont(headerFont);
  HeaderTop->SetHeight(21);
  HeaderTop->SetAlign(ui::Align::Top);
  HeaderTop->ButtonStyle = true;

  PanelSearch = new ui::Panel(owner);
  named(PanelSearch, "QzColLiPanelSearch");
  PanelSearch->SetParent(panel);
  PanelSearch->SetHeight(29);
  PanelSearch->SetAlign(ui::Align::Bottom);
  PanelSearch->SetBevels(ui::Bevel::Raised, ui::Bevel::Lowered);
  PanelSearch->SetVisible(false);
  PanelSearch->SetEnabled(false);

  LabelSearch = new ui::Label(owner);
  named(LabelSearch, "QzColLiLabelSearch");
  LabelSearch->SetParent(PanelSearch);
  LabelSearch->SetBounds(8, 4, LabelSearch->Width(), LabelSearch->Height());
  LabelSearch->SetCaption("Быстрый поиск"_cp);

  EditSearch = new ui::Edit(owner);
  named(EditSearch, "QzColLiEditSearch");
  EditSearch->SetParent(PanelSearch);
  // A search panel 300 wide gives 192, which leaves 8 free on the right, and the anchors keep that
  // margin on a resize. The max prevents a negative width on a narrow panel.
  EditSearch->SetBounds(100, 4, std::max(0, PanelSearch->Width() - 108), EditSearch->Height());
  EditSearch->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);

  PanelSort = new ui::Panel(owner);
  named(PanelSort, "QzColLiPanelSort");
  PanelSort->SetParent(PanelMain);
  PanelSort->SetHeight(17);
  PanelSort->SetAlign(ui::Align::Bottom);
  PanelSort->SetBevels(ui::Bevel::Lowered, ui::Bevel::Raised);
  PanelSort->SetVisible(false);
  PanelSort->SetEnabled(false);

  GaugeSort = new ui::Gauge(owner);
  named(GaugeSort, "QzColLiGaugeSort");
  GaugeSort->SetParent(PanelSort);
  GaugeSort->SetAlign(ui::Align::Client);
  GaugeSort->Border = ui::BorderKind::None;
  GaugeSort->ForeColor = ui::clr::Blue;
  GaugeSort->SetProgress(0);

  HeaderDown = new ui::HeaderControl(owner);
  named(HeaderDown, "QzColLiHeaderDown");
  HeaderDown->SetParent(PanelMain);
  HeaderDown->SetFont(headerFont);
  HeaderDown->SetHeight(21);
  HeaderDown->SetAlign(ui::Align::Bottom);
  HeaderDown->ButtonStyle = true;

  Images = new TQzImageList();
  // The head of the chain stands for no column; real columns start at Columns->Next, so an empty
  // list needs no special case in the loops.
  Columns = ColumnNew();

  ListBox = new ListView(owner, this);
  named(ListBox, "QzColLiListBox");
  ListBox->SetParent(PanelMain);
  ListBox->SetAlign(ui::Align::Client);
  ListBox->SetFont(panel->GetFont());
  ListBox->ItemHeight = 20;
  // Sorting by text makes the order in the box differ from the order of the rows, so code that
  // needs a row must go through RowOfIndex.
  ListBox->SetSorted(true);
  ListBox->Style = ui::ListStyle::OwnerDrawFixed;
  ListBox->SetTabOrder(0);

  // A handler the panel already has is left in place. tookResize_ tells the destructor whether the
  // handler is the view's own to clear.
  if (!panel->OnResize) {
    panel->OnResize = [this](ui::Object* s) { PanelResize(s); };
    tookResize_ = true;
  }
  ScrollBox->OnResize = [this](ui::Object* s) { ScrollBoxResize(s); };
  for (ui::HeaderControl* h : {HeaderTop, HeaderDown}) {
    h->OnDrawSection = [this](ui::HeaderControl* hc, ui::HeaderSection& s, ui::Rect r, bool) {
      PaintSection(hc, s, r);
    };
    h->OnSectionClick = [this](ui::HeaderControl*, ui::HeaderSection& s) { SectionClick(s); };
    h->OnSectionResize = [this](ui::HeaderControl* hc, ui::HeaderSection& s) { SectionResize(hc, s); };
  }
  EditSearch->OnChange = [this](ui::Object* s) { DoSearchChange(s); };
  EditSearch->OnEnter = [this](ui::Object* s) { DoSearchEnter(s); };
  EditSearch->OnExit = [this](ui::Object*) { SearchHide(); };
  EditSearch->OnKeyPress = [this](ui::Object* s, char& k) {
    if (SearchAllowed()) DoSearchKey(s, k);
  };
  ListBox->OnClick = [this](ui::Object* s) { ListBoxClick(s); };
  ListBox->OnDblClick = [this](ui::Object* s) { ListBoxDblClick(s); };
  ListBox->OnEnter = [this](ui::Object* s) { ListBoxEnter(s); };
  ListBox->OnExit = [this](ui::Object* s) { ListBoxExit(s); };
  ListBox->OnDrawItem = [this](ui::WinControl* c, int i, ui::Rect r, unsigned st) { ListBoxDrawItem(c, i, r, st); };
  ListBox->OnKeyDown = [this](ui::Object* s, ui::Key& k, ui::ShiftState sh) { ListBoxKeyDown(s, k, sh); };
  ListBox->OnKeyPress = [this](ui::Object* s, char& k) { ListBoxKeyPress(s, k); };
}

TQzColLi::~TQzColLi() {
  // If the panel went first, only the columns and the images are left to free.
  if (!controlsGone_) {
    // Cleared before the delete, or the guard's destructor would mark the controls as gone.
    guard_->view_ = nullptr;
    delete guard_;
    if (tookResize_) panel_->OnResize = nullptr;
    // the search bar stays with its owner: it must not call back
    EditSearch->OnChange = nullptr;
    EditSearch->OnEnter = nullptr;
    EditSearch->OnExit = nullptr;
    EditSearch->OnKeyPress = nullptr;
    // Children go before the parents that hold them, with the scroll box last.
    delete ListBox;
    delete GaugeSort;
    delete PanelSort;
    delete HeaderDown;
    delete HeaderTop;
    delete PanelMain;
    delete ScrollBox;
  }
  ColumnsFree(Columns);
  delete Images;
  Images = nullptr;
  UpdateDepth = PaintLockCount = HeadersDisableCount = 0;
}

// ---------------------------------------------------------------- virtual defaults

void TQzColLi::CellDraw(std::int32_t, std::int32_t, ui::Rect) {}

void TQzColLi::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  if (QzBuildGet().colli.cellImageEvent && OnCellImage) OnCellImage(this, column, row, image);
}

void TQzColLi::CaptionText(const std::string& caption, std::string& text) { text = caption; }

void TQzColLi::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  CellGetByColumn(column, row, def, text);
}

void TQzColLi::PanelResize(ui::Object*) { ColumnsFit(); }

void TQzColLi::ScrollBoxResize(ui::Object*) {
  // The pair is used for what the last PaintUnlock does: fit the panel width, drop the message and
  // repaint. Under an outer lock nothing happens yet, and the release of that lock does the work.
  PaintLock();
  PaintUnlock();
}

void TQzColLi::SectionResize(ui::HeaderControl* header, ui::HeaderSection& section) {
  int i = section.index;
  // The width is read back from the header after this correction, so a drag to 2 ends as 4 in both
  // headers and their columns stay aligned.
  if (section.width < 4) header->SetSectionWidth(i, 4);
  ui::HeaderControl* other = header == HeaderTop ? HeaderDown : HeaderTop;
  if (i < other->SectionCount()) other->SetSectionWidth(i, header->Section(i).width);
  PanelWidthFit();
  ListBox->Invalidate();
}

void TQzColLi::ListBoxDrawItem(ui::WinControl*, int index, ui::Rect rect, unsigned) {
  if (index < 0 || index >= ListBox->Count()) return;
  RowDraw(ListBox->Items()[index], rect);
}

void TQzColLi::ListBoxClick(ui::Object*) { DoChange(); }
void TQzColLi::ListBoxDblClick(ui::Object*) {}
void TQzColLi::ListBoxEnter(ui::Object*) { DoEnterIndex(SelectedIndex()); }
void TQzColLi::ListBoxExit(ui::Object*) { DoExitIndex(SelectedIndex()); }

void TQzColLi::ListBoxKeyPress(ui::Object* sender, char& key) {
  if (!SearchAllowed()) return;
  // The filter gets the key by reference and can reject it by setting it to 0; only a key that
  // survives opens the search bar.
  DoSearchKey(sender, key);
  if (key == 0) return;
  std::string first(1, key);
  key = 0;  // the search edit takes the character
  SearchShow(first);
}

void TQzColLi::ListBoxKeyDown(ui::Object*, ui::Key&, ui::ShiftState) {}
// The change events run in steps: Change passes on the index, ChangeIndex turns it into a row, and
// ChangeRow receives that row. An override that leaves out the inherited call cuts off the later
// steps.
void TQzColLi::Change(ui::Object*) { DoChangeIndex(SelectedIndex()); }
void TQzColLi::ChangeRow(ui::Object*, std::int32_t) {}
void TQzColLi::ChangeIndex(ui::Object*, std::int32_t index) { DoChangeRow(RowOfIndex(index)); }
void TQzColLi::EnterRow(ui::Object*, std::int32_t) {}
void TQzColLi::EnterIndex(ui::Object*, std::int32_t index) { DoEnterRow(RowOfIndex(index)); }
void TQzColLi::ExitRow(ui::Object*, std::int32_t) {}
void TQzColLi::ExitIndex(ui::Object*, std::int32_t index) { DoExitRow(RowOfIndex(index)); }
void TQzColLi::SearchEnable() { ++SearchEnableCount; }
void TQzColLi::SearchDisable() {
  // A surplus disable is ignored, so the count never falls below 0 and the next enable still takes
  // effect.
  if (SearchEnableCount > 0) --SearchEnableCount;
}

void TQzColLi::SearchCaptionSet(const std::string& panelHint, const std::string& labelCaption,
                                const std::string& editHint) {
  PanelSearch->SetHint(panelHint);
  LabelSearch->SetCaption(labelCaption);
  EditSearch->SetHint(editHint);
}

void TQzColLi::SearchEnter(ui::Object*) {}
void TQzColLi::SearchClose(ui::Object*) {}

// ---------------------------------------------------------------- columns

void TQzColLi::ColumnInit(TQzColLiItem* c) {
  // Overwrites the pointers without freeing anything, so the lists must be deleted first, as
  // ColumnDone does.
  if (c) *c = TQzColLiItem{};
}

TQzColLiItem* TQzColLi::ColumnNew() { return new TQzColLiItem{}; }

void TQzColLi::ColumnDone(TQzColLiItem* c) {
  if (!c) return;
  delete c->SortKeys;
  delete c->Values;
  ColumnInit(c);
}

void TQzColLi::ColumnsFree(TQzColLiItem*& chain) {
  while (chain) {
    // Next is read before ColumnDone, which resets the whole column, its link included.
    TQzColLiItem* next = chain->Next;
    ColumnDone(chain);
    delete chain;
    chain = next;
  }
}

void TQzColLi::ColumnsClear() {
  // Frees only what follows the head. The head must stay, because the loops over the columns begin
  // at Columns->Next.
  ColumnsFree(Columns->Next);
  SearchColumn = nullptr;  // found again by position when the columns are built
  HeaderTop->ClearSections();
  HeaderDown->ClearSections();
  ListBox->Items().Clear();
}

TQzColLiItem* TQzColLi::ColumnAdd(const TQzColLiItem& column) {
  // The copy keeps the caller's Next and Number. No earlier column is made to point to the new one
  // here, so that link is left to the caller.
  TQzColLiItem* c = ColumnNew();
  *c = column;
  // the lists, sections and measures are the list's own, never the caller's
  c->MinWidth = c->KeyWidth = c->KeyFraction = 0;
  c->RowKeys = {};
  c->HeaderSection = c->FooterSection = nullptr;
  c->SortKeys = c->Values = nullptr;
  if (c->WidthKind != kColWidthText && c->WidthKind != kColWidthShareMin) c->WidthText.clear();
  if (c->SortMode != QzColLiSort::None) {
    // Equal keys share one entry, as duplicates are ignored. Case sensitivity is set before
    // sorting is switched on, so the order follows it from the first key.
    c->SortKeys = new StringList();
    c->SortKeys->SetCaseSensitive(true);
    c->SortKeys->SetDuplicates(StringList::Duplicates::Ignore);
    c->SortKeys->SetSorted(true);
  }
  if (c->ValueMode != kColKeepNone) c->Values = new StringList();
  // The columns behind the new one move up: a new number 2 in front of the old 2 and 3 turns these
  // into 3 and 4. ColumnsFit uses Number as the section index, so a gap or a repeat would put a
  // width on the wrong section.
  std::int32_t n = c->Number;
  for (TQzColLiItem* i = c->Next; i; i = i->Next) i->Number = ++n;
  return c;
}

void TQzColLi::ColumnsBuild() {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    for (ui::HeaderControl* h : {HeaderTop, HeaderDown}) {
      // Sections are added in chain order, so a column's place in the chain is its section index
      // in both headers. The column keeps their addresses, which is why ColumnsClear drops columns
      // and sections together.
      ui::HeaderSection& s = h->AddSection();
      s.style = ui::SectionStyle::OwnerDraw;
      s.autoSize = false;
      s.text.clear();
      s.allowClick = c->SortMode != QzColLiSort::None;
      (h == HeaderTop ? c->HeaderSection : c->FooterSection) = &s;
    }
  }
  // A position of -1 means no search column. A position beyond the last column leaves SearchColumn
  // null.
  if (SearchColumnPos != -1 && !SearchColumn) {
    std::int32_t pos = 0;
    for (TQzColLiItem* c = Columns->Next; c; c = c->Next, ++pos)
      if (pos == SearchColumnPos) SearchColumn = c;
  }
}

// Fixed columns get their own width, and the shared ones divide the rest of the scroll box by
// weight. With a client width of 300, a fixed column of 50 and shared weights 1 and 2, fixed is 54
// + 4 + 4 = 62, and 300 - 62 - 4 = 234 is free. The shares 78 and 156 become widths 82 and 160.
// All three add up to 296, and the 4 that PanelWidthFit adds makes 300.
void TQzColLi::ColumnsFit() {
  const ui::Font& font = ListBox->GetFont();
  auto tw = [&](std::string_view t) { return ui::TextWidth(font, t); };
  // A shared column with width 0 counts with weight 1, so it still gets a share.
  auto weight = [](const TQzColLiItem* c) { return c->Width == 0 ? 1 : c->Width; };
  auto fixedWidth = [&](const TQzColLiItem* c) {
    switch (c->WidthKind) {
      case kColWidthChars: return tw(StrOfChar(c->FillChar, c->Width)) + 4;
      case kColWidthText: return tw(c->WidthText) + 4;
      default: return c->Width + 4;
    }
  };
  auto shared = [](const TQzColLiItem* c) {
    return c->WidthKind == kColWidthShare || c->WidthKind == kColWidthShareMin;
  };
  int fixed = 0, total = 0;
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (shared(c)) {
      fixed += 4;
      total += weight(c);
      // Zero marks a column that the loop below hasn't settled, so a value from an earlier fit
      // must not remain.
      c->MinWidth = 0;
    } else {
      fixed += fixedWidth(c);
    }
  }
  auto freeWidth = [&] { return std::max(0, ScrollBox->ClientWidth() - fixed - 4); };
  auto share = [&](const TQzColLiItem* c) {
    // The product is formed in 64 bits so that it can't overflow an int, and total is tested
    // because it reaches 0 once no shared column is left. The division rounds down, so a few
    // pixels may stay unused.
    return total > 0 ? int(std::int64_t(weight(c)) * freeWidth() / total) : 0;
  };
  // A column whose share is smaller than its text is settled at text + 4 and its weight is taken
  // out. That changes the other shares, so the scan starts again. If the weight 1 column in the
  // example above needs 100, fixed rises to 162, total falls to 2, and the other column gets 134 +
  // 4. Only the text is added to fixed, because the 4 was counted earlier. Each restart settles
  // one more column, so the loop ends.
  for (bool again = true; again;) {
    again = false;
    for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
      if (c->WidthKind != kColWidthShareMin || c->MinWidth != 0) continue;
      int text = tw(c->WidthText);
      if (share(c) < text) {
        fixed += text;
        c->MinWidth = text + 4;
        total -= weight(c);
        again = true;
        break;
      }
    }
  }
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    int w;
    if (c->WidthKind == kColWidthShare) w = share(c) + 4;
    else if (c->WidthKind == kColWidthShareMin)
      w = c->MinWidth != 0 ? c->MinWidth : std::max(share(c) + 4, tw(c->WidthText) + 4);
    else w = fixedWidth(c);
    // As long as ColumnsBuild hasn't made the sections, Number lies outside their count and the
    // width is skipped.
    if (c->Number >= 0 && c->Number < HeaderTop->SectionCount()) HeaderTop->SetSectionWidth(c->Number, w);
    if (c->Number >= 0 && c->Number < HeaderDown->SectionCount()) HeaderDown->SetSectionWidth(c->Number, w);
  }
  PanelWidthFit();
}

TQzColLiItem* TQzColLi::ColumnOf(std::int32_t number) const {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next)
    if (c->Number == number) return c;
  return nullptr;
}

// ---------------------------------------------------------------- selection

std::int32_t TQzColLi::SelectedIndex() const {
  if (ListBox->Count() == 0) return -1;
  return ListBox->ItemIndex();
}

void TQzColLi::IndexSelect(std::int32_t index) {
  ListBox->SetItemIndex(index);
  // ListBoxClick calls DoChange too, so a selection made by code raises the same change events as
  // a click.
  DoChange();
}

// An index past the end selects the last item; an empty list gives -1, which selects nothing.
void TQzColLi::IndexSelectMax(std::int32_t index) { IndexSelect(std::min(index, ListBox->Count() - 1)); }

std::int32_t TQzColLi::RowOfIndex(std::int32_t index) const {
  if (index < 0 || index >= ListBox->Count()) return -1;
  return RowOfText(ListBox->Items()[index]);
}

std::int32_t TQzColLi::RowOfIndexChecked(std::int32_t index) const {
  return index < ListBox->Count() ? RowOfIndex(index) : -1;
}

std::int32_t TQzColLi::SelectedRow() const { return RowOfIndexChecked(SelectedIndex()); }

void TQzColLi::RowSelect(std::int32_t row) {
  if (row == -1) {
    IndexSelect(-1);
    return;
  }
  const int n = ListBox->Count();
  // The number is padded to the digits of the last row: with 120 items, 119 has three digits, so
  // row 7 is looked for as "007". The texts are compared, so the items must carry numbers padded
  // to the same width. Without a match the selection stays as it is and no change event is raised.
  const std::string want = ZeroPad(row, Digits(n - 1));
  for (int i = 0; i < n; ++i) {
    if (StrTrim(StrAfterLastChar(ListBox->Items()[i], '\\')) == want) {
      IndexSelect(i);
      return;
    }
    // Other handlers can run here between two comparisons. TimerTick and Run of the derived list
    // hold their timer around this search, so no refresh replaces the items meanwhile.
    ui::App().ProcessMessages();
  }
}

void TQzColLi::MessagePaint(const std::string& text) {
  // Deselects without DoChange, so the change events aren't raised. The text then stays until the
  // last PaintUnlock clears it.
  ListBox->SetItemIndex(-1);
  message_ = text;
  ListBox->Invalidate();
}

// ---------------------------------------------------------------- dispatch

void TQzColLi::DoChange() { Fire(OnChange, &TQzColLi::Change, ListBox); }
void TQzColLi::DoChangeIndex(std::int32_t index) { Fire(OnChangeIndex, &TQzColLi::ChangeIndex, this, index); }
void TQzColLi::DoEnterIndex(std::int32_t index) { Fire(OnEnterIndex, &TQzColLi::EnterIndex, this, index); }
void TQzColLi::DoExitIndex(std::int32_t index) { Fire(OnExitIndex, &TQzColLi::ExitIndex, this, index); }
void TQzColLi::DoChangeRow(std::int32_t row) { Fire(OnChangeRow, &TQzColLi::ChangeRow, this, row); }
void TQzColLi::DoEnterRow(std::int32_t row) { Fire(OnEnterRow, &TQzColLi::EnterRow, this, row); }
void TQzColLi::DoExitRow(std::int32_t row) { Fire(OnExitRow, &TQzColLi::ExitRow, this, row); }
void TQzColLi::DoSearchEnter(ui::Object* sender) { Fire(OnSearchEnter, &TQzColLi::SearchEnter, sender); }
void TQzColLi::DoSearchClose(ui::Object* sender) { Fire(OnSearchClose, &TQzColLi::SearchClose, sender); }
void TQzColLi::DoSearchKey(ui::Object* sender, char& key) {
  Fire(OnSearchKey, &TQzColLi::SearchKeyFilter, sender, key);
}
void TQzColLi::DoSearchChange(ui::Object* sender) { Fire(OnSearchChange, &TQzColLi::SearchLocate, sender); }

// ---------------------------------------------------------------- locks

void TQzColLi::BeginUpdate() {
  // Only the outermost call takes the locks. Painting and headers have counters of their own, so
  // another caller can hold either of them beyond this update.
  if (++UpdateDepth != 1) return;
  PaintLock();
  HeadersDisable();
  HeaderTop->BeginUpdate();
  HeaderDown->BeginUpdate();
  ListBox->Items().BeginUpdate();
}

void TQzColLi::EndUpdate() {
  // A call without a matching BeginUpdate is ignored.
  if (UpdateDepth <= 0) return;
  if (--UpdateDepth != 0) return;
  HeaderTop->EndUpdate();
  HeaderDown->EndUpdate();
  ListBox->Items().EndUpdate();
  HeadersEnable();
  // Comes last, so that the repaint it triggers finds headers and items complete.
  PaintUnlock();
}

void TQzColLi::PaintLock() { ++PaintLockCount; }

void TQzColLi::PaintRelease() {
  // Gives a lock back without the work of PaintUnlock: no width fit, no repaint, and a message
  // stays in place even when the count reaches 0.
  if (PaintLockCount > 0) --PaintLockCount;
}

void TQzColLi::PaintUnlock() {
  if (PaintLockCount <= 0) return;
  if (--PaintLockCount != 0) return;
  // The widths may have changed under the lock, so the panel is fitted before the controls are
  // marked for repainting.
  PanelWidthFit();
  message_.clear();
  HeaderTop->Invalidate();
  HeaderDown->Invalidate();
  ListBox->Invalidate();
}

void TQzColLi::HeadersDisable() {
  if (++HeadersDisableCount != 1) return;
  HeaderTop->SetEnabled(false);
  HeaderDown->SetEnabled(false);
}

void TQzColLi::HeadersEnable() {
  if (HeadersDisableCount <= 0) return;
  // The headers take input again only when the last holder lets go, so an EndUpdate inside another
  // caller's hold leaves them disabled.
  if (--HeadersDisableCount != 0) return;
  HeaderTop->SetEnabled(true);
  HeaderDown->SetEnabled(true);
}

void TQzColLi::PanelWidthFit() {
  int w = 0;
  // The top header is enough, since ColumnsFit and SectionResize give the lower one the same
  // widths. Sections of 80 and 120 make the panel 204 wide.
  for (int i = 0; i < HeaderTop->SectionCount(); ++i) w += HeaderTop->Section(i).width;
  PanelMain->SetWidth(w + 4);
}
