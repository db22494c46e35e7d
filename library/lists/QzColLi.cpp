#include "library/lists/QzColLi.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <vector>

#include "library/dialogs/QzEvent.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

using plat::StringList;
namespace ui = plat::ui;


// ---------------------------------------------------------------- key routines

namespace {

bool AllDigits(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

int Digits(std::int64_t n) {
  if (n < 0) n = -n;
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// n in decimal, left-padded with zeros to width or cut to its last digits; a
// negative number keeps its "-" in front, inside the width.
void ZeroPadTo(std::string& out, std::int64_t n, int width) {
  if (n < 0) {
    out += '-';
    n = -n;
    --width;
  }
  if (width <= 0) return;
  char buf[24];
  char* end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  const std::size_t len = std::size_t(end - buf), w = std::size_t(width);
  if (len >= w) {
    out.append(end - w, w);
  } else {
    out.append(w - len, '0');
    out.append(buf, len);
  }
}

std::string ZeroPad(std::int64_t n, int width) {
  std::string t;
  ZeroPadTo(t, n, width);
  return t;
}

// The place numbers of row keys stand in fixed widths between separators:
// while the text comparison orders the digits as numbers, such texts sort
// as their numbers do, which compare much faster as integers.
bool DigitsInOrder() {
  static const bool inOrder = [] {
    for (char d = '0'; d < '9'; ++d)
      if (plat::AnsiCompareText(std::string(1, d), std::string(1, char(d + 1))) >= 0) return false;
    return true;
  }();
  return inOrder;
}

// Splits a padded number key at its point.
void KeySplit(std::string_view key, std::string& intPart, std::string& fracPart) {
  std::size_t p = key.find('.');
  intPart = std::string(key.substr(0, p));
  fracPart = p == std::string_view::npos ? std::string() : std::string(key.substr(p + 1));
}

// The 64-bit integer of a text: one sign, then digits up to another character.
std::int64_t TextToInt64(std::string_view t) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
  std::int64_t v = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && v < (std::int64_t(1) << 58); ++i)
    v = v * 10 + (t[i] - '0');
  return neg ? -v : v;
}

// Older builds' decimal key parts: blanks become zeros, split at "," or ".".
void ZeroKeyParts(std::string_view text, std::string& intPart, std::string& fracPart) {
  std::string t = StrReplaceChar(text, ' ', '0');
  std::size_t p = t.find_first_of(".,");
  intPart = t.substr(0, p);
  fracPart = p == std::string::npos ? std::string() : t.substr(p + 1);
}

std::string ZeroKeyPad(std::string_view intPart, std::string_view fracPart, int intWidth,
                       int fracWidth) {
  std::string k = StrPadLeft(intPart, '0', intWidth);
  if (fracWidth > 0) {
    k += '.';
    k += StrPadRight(fracPart, '0', fracWidth);
  }
  return k;
}

}  // namespace

void NumberSortKey(std::string_view text, std::string& intPart, std::string& fracPart) {
  if (AllDigits(text)) {
    intPart = std::string(text);
    fracPart.clear();
    return;
  }
  std::string out;
  bool point = false, minus = false;
  for (char c : text) {
    if (c == '.' || c == ',') {
      if (!point) out += '.';
      point = true;
    } else if (c == '-') {
      if (out.empty()) {
        out += ' ';
        minus = true;
      }
    } else if (c >= '0' && c <= '9') {
      out += minus ? char('9' - (c - '0')) : c;
    }
  }
  KeySplit(out, intPart, fracPart);
}

std::string NumberKeyPad(std::string_view intPart, std::string_view fracPart, int intWidth,
                         int fracWidth) {
  if (intWidth <= 0) return std::string();
  bool negative = !intPart.empty() && intPart[0] == ' ';
  char pad = negative ? '9' : '0';
  std::string k;
  if (negative) {
    k = ' ';
    k += StrPadLeft(intPart.substr(1), pad, intWidth - 1);
  } else {
    k = StrPadLeft(intPart, pad, intWidth);
  }
  if (fracWidth > 0) {
    k += '.';
    k += StrPadRight(fracPart, pad, fracWidth);
  }
  return k;
}

// ---------------------------------------------------------------- helper controls

// Tells the view that the form freed its controls first.
class TQzColLi::Guard : public ui::Component {
 public:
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
  Columns = ColumnNew();

  ListBox = new ListView(owner, this);
  named(ListBox, "QzColLiListBox");
  ListBox->SetParent(PanelMain);
  ListBox->SetAlign(ui::Align::Client);
  ListBox->SetFont(panel->GetFont());
  ListBox->ItemHeight = 20;
  ListBox->SetSorted(true);
  ListBox->Style = ui::ListStyle::OwnerDrawFixed;
  ListBox->SetTabOrder(0);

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
    h->OnSectionResize = [this](ui::HeaderControl* hc, ui::HeaderSection& s) {
      SectionResize(hc, s);
    };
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
  ListBox->OnDrawItem = [this](ui::WinControl* c, int i, ui::Rect r, unsigned st) {
    ListBoxDrawItem(c, i, r, st);
  };
  ListBox->OnKeyDown = [this](ui::Object* s, ui::Key& k, ui::ShiftState sh) {
    ListBoxKeyDown(s, k, sh);
  };
  ListBox->OnKeyPress = [this](ui::Object* s, char& k) { ListBoxKeyPress(s, k); };
}

TQzColLi::~TQzColLi() {
  if (!controlsGone_) {
    guard_->view_ = nullptr;
    delete guard_;
    if (tookResize_) panel_->OnResize = nullptr;
    // the search bar stays with its owner: it must not call back
    EditSearch->OnChange = nullptr;
    EditSearch->OnEnter = nullptr;
    EditSearch->OnExit = nullptr;
    EditSearch->OnKeyPress = nullptr;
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

void TQzColLi::CellText(std::int32_t column, std::int32_t row, const std::string& def,
                        std::string& text) {
  CellGetByColumn(column, row, def, text);
}

void TQzColLi::PanelResize(ui::Object*) { ColumnsFit(); }

void TQzColLi::ScrollBoxResize(ui::Object*) {
  PaintLock();
  PaintUnlock();
}

void TQzColLi::SectionResize(ui::HeaderControl* header, ui::HeaderSection& section) {
  int i = section.index;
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
  DoSearchKey(sender, key);
  if (key == 0) return;
  std::string first(1, key);
  key = 0;  // the search edit takes the character
  SearchShow(first);
}

void TQzColLi::ListBoxKeyDown(ui::Object*, ui::Key&, ui::ShiftState) {}
void TQzColLi::Change(ui::Object*) { DoChangeIndex(SelectedIndex()); }
void TQzColLi::ChangeRow(ui::Object*, std::int32_t) {}
void TQzColLi::ChangeIndex(ui::Object*, std::int32_t index) { DoChangeRow(RowOfIndex(index)); }
void TQzColLi::EnterRow(ui::Object*, std::int32_t) {}
void TQzColLi::EnterIndex(ui::Object*, std::int32_t index) { DoEnterRow(RowOfIndex(index)); }
void TQzColLi::ExitRow(ui::Object*, std::int32_t) {}
void TQzColLi::ExitIndex(ui::Object*, std::int32_t index) { DoExitRow(RowOfIndex(index)); }
void TQzColLi::SearchEnable() { ++SearchEnableCount; }
void TQzColLi::SearchDisable() {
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
    TQzColLiItem* next = chain->Next;
    ColumnDone(chain);
    delete chain;
    chain = next;
  }
}

void TQzColLi::ColumnsClear() {
  ColumnsFree(Columns->Next);
  SearchColumn = nullptr;  // found again by position when the columns are built
  HeaderTop->ClearSections();
  HeaderDown->ClearSections();
  ListBox->Items().Clear();
}

TQzColLiItem* TQzColLi::ColumnAdd(const TQzColLiItem& column) {
  TQzColLiItem* c = ColumnNew();
  *c = column;
  // the lists, sections and measures are the list's own, never the caller's
  c->MinWidth = c->KeyWidth = c->KeyFraction = 0;
  c->RowKeys = {};
  c->HeaderSection = c->FooterSection = nullptr;
  c->SortKeys = c->Values = nullptr;
  if (c->WidthKind != kColWidthText && c->WidthKind != kColWidthShareMin) c->WidthText.clear();
  if (c->SortMode != QzColLiSort::None) {
    c->SortKeys = new StringList();
    c->SortKeys->SetCaseSensitive(true);
    c->SortKeys->SetDuplicates(StringList::Duplicates::Ignore);
    c->SortKeys->SetSorted(true);
  }
  if (c->ValueMode != kColKeepNone) c->Values = new StringList();
  std::int32_t n = c->Number;
  for (TQzColLiItem* i = c->Next; i; i = i->Next) i->Number = ++n;
  return c;
}

void TQzColLi::ColumnsBuild() {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    for (ui::HeaderControl* h : {HeaderTop, HeaderDown}) {
      ui::HeaderSection& s = h->AddSection();
      s.style = ui::SectionStyle::OwnerDraw;
      s.autoSize = false;
      s.text.clear();
      s.allowClick = c->SortMode != QzColLiSort::None;
      (h == HeaderTop ? c->HeaderSection : c->FooterSection) = &s;
    }
  }
  if (SearchColumnPos != -1 && !SearchColumn) {
    std::int32_t pos = 0;
    for (TQzColLiItem* c = Columns->Next; c; c = c->Next, ++pos)
      if (pos == SearchColumnPos) SearchColumn = c;
  }
}

void TQzColLi::ColumnsFit() {
  const ui::Font& font = ListBox->GetFont();
  auto tw = [&](std::string_view t) { return ui::TextWidth(font, t); };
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
      c->MinWidth = 0;
    } else {
      fixed += fixedWidth(c);
    }
  }
  auto freeWidth = [&] { return std::max(0, ScrollBox->ClientWidth() - fixed - 4); };
  auto share = [&](const TQzColLiItem* c) {
    return total > 0 ? int(std::int64_t(weight(c)) * freeWidth() / total) : 0;
  };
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
    if (c->Number >= 0 && c->Number < HeaderTop->SectionCount())
      HeaderTop->SetSectionWidth(c->Number, w);
    if (c->Number >= 0 && c->Number < HeaderDown->SectionCount())
      HeaderDown->SetSectionWidth(c->Number, w);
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
  DoChange();
}

void TQzColLi::IndexSelectMax(std::int32_t index) {
  IndexSelect(std::min(index, ListBox->Count() - 1));
}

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
  const std::string want = ZeroPad(row, Digits(n - 1));
  for (int i = 0; i < n; ++i) {
    if (StrTrim(StrAfterLastChar(ListBox->Items()[i], '\\')) == want) {
      IndexSelect(i);
      return;
    }
    ui::App().ProcessMessages();
  }
}

void TQzColLi::MessagePaint(const std::string& text) {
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
void TQzColLi::DoSearchKey(ui::Object* sender, char& key) { Fire(OnSearchKey, &TQzColLi::SearchKeyFilter, sender, key); }
void TQzColLi::DoSearchChange(ui::Object* sender) { Fire(OnSearchChange, &TQzColLi::SearchLocate, sender); }

// ---------------------------------------------------------------- locks

void TQzColLi::BeginUpdate() {
  if (++UpdateDepth != 1) return;
  PaintLock();
  HeadersDisable();
  HeaderTop->BeginUpdate();
  HeaderDown->BeginUpdate();
  ListBox->Items().BeginUpdate();
}

void TQzColLi::EndUpdate() {
  if (UpdateDepth <= 0) return;
  if (--UpdateDepth != 0) return;
  HeaderTop->EndUpdate();
  HeaderDown->EndUpdate();
  ListBox->Items().EndUpdate();
  HeadersEnable();
  PaintUnlock();
}

void TQzColLi::PaintLock() { ++PaintLockCount; }

void TQzColLi::PaintRelease() {
  if (PaintLockCount > 0) --PaintLockCount;
}

void TQzColLi::PaintUnlock() {
  if (PaintLockCount <= 0) return;
  if (--PaintLockCount != 0) return;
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
  if (--HeadersDisableCount != 0) return;
  HeaderTop->SetEnabled(true);
  HeaderDown->SetEnabled(true);
}

void TQzColLi::PanelWidthFit() {
  int w = 0;
  for (int i = 0; i < HeaderTop->SectionCount(); ++i) w += HeaderTop->Section(i).width;
  PanelMain->SetWidth(w + 4);
}

// ---------------------------------------------------------------- drawing

namespace {

struct Picture {
  const ui::Bitmap* bitmap = nullptr;
  ui::Color colour = 0;
  int pos = 0;
  int width = 0;
  int x = 0;
};

// The text cut so that it and "..." fit the room; the text itself when it fits.
std::string FitText(const ui::Canvas& c, const std::string& text, int room) {
  if (c.TextWidth(text) <= room) return text;
  std::string t = text;
  while (!t.empty() && c.TextWidth(t + "...") > room) t.pop_back();
  return t + "...";
}

// Lays out and draws images and a text in `room`, each clipped to it; `before`
// runs once the places are known and before anything is drawn.
template <class Before>
void DrawLine(ui::Canvas& c, ui::Rect room, const std::string& text, int align,
              std::vector<Picture> pics, Before before) {
  int avail = std::max(0, room.Width());
  for (Picture& p : pics) {
    p.width = p.bitmap ? std::min(p.bitmap->Width(), avail) : 0;
    avail -= p.width;
    if (p.pos == kColImageBefore && align == kColAlignLeft) p.pos = kColImageLeft;
    if (p.pos == kColImageAfter && align == kColAlignRight) p.pos = kColImageRight;
  }
  std::string shown = FitText(c, text, avail);
  int tw = c.TextWidth(shown);
  int x0 = room.left, x1 = room.right;
  int group = tw;
  for (Picture& p : pics) {
    if (!p.bitmap) continue;
    if (p.pos == kColImageRight) {
      x1 -= p.width;
      p.x = x1;
    } else if (p.pos == kColImageBefore || p.pos == kColImageAfter) {
      group += p.width;
    } else {
      p.x = x0;
      x0 += p.width;
    }
  }
  int gx = align == kColAlignRight ? x1 - group
           : align == kColAlignCenter ? x0 + (x1 - x0 - group) / 2
                                      : x0;
  for (Picture& p : pics)
    if (p.bitmap && p.pos == kColImageBefore) {
      p.x = gx;
      gx += p.width;
    }
  int tx = gx;
  gx += tw;
  for (Picture& p : pics)
    if (p.bitmap && p.pos == kColImageAfter) {
      p.x = gx;
      gx += p.width;
    }
  before();
  for (const Picture& p : pics) {
    if (!p.bitmap || p.width <= 0) continue;
    ui::Rect clip = ui::Rect::Of(p.x, room.top, p.width, p.bitmap->Height()).Intersect(room);
    c.DrawTransparent(p.x, room.top, *p.bitmap, p.colour, clip);
  }
  bool clear = c.brush.clear;
  c.brush.clear = true;
  c.TextRect(room, tx, room.top, shown);
  c.brush.clear = clear;
}

}  // namespace

void TQzColLi::RowDraw(const std::string& itemText, ui::Rect rect) {
  if (PaintLockCount > 0) return;
  PaintLock();
  ui::Canvas& c = ListBox->GetCanvas();
  c.FillRect(rect);
  const std::int32_t row = RowOfText(itemText);
  int x = rect.left;
  for (TQzColLiItem* col = Columns->Next; col; col = col->Next) {
    int width = col->HeaderSection ? col->HeaderSection->width : 0;
    ui::Rect room{x + 2, rect.top + 2, x + 2 + std::max(0, width - 4), rect.bottom - 2};
    ui::Rect cell{x, rect.top, x + width, rect.bottom};
    std::int32_t image = col->CellImage;
    CellImage(col->Number, row, image);
    Picture pic;
    ui::Bitmap* bitmap = nullptr;
    Images->Find(image, bitmap, pic.colour);
    pic.bitmap = bitmap;
    pic.pos = col->CellImagePos;
    std::string text;
    CellTextOf(col, row, std::string(), text);
    DrawLine(c, room, text, col->CellAlign, {pic}, [&] { CellDraw(col->Number, row, cell); });
    x += width;
  }
  PaintRelease();
}

void TQzColLi::PaintSection(ui::HeaderControl* header, ui::HeaderSection& section,
                            ui::Rect rect) {
  if (PaintLockCount > 0) return;
  TQzColLiItem* col = ColumnOf(section.index);
  if (!col) return;
  PaintLock();
  ui::Canvas& c = header->GetCanvas();
  c.FillRect(rect);
  ui::Rect room{rect.left + 3, rect.top + 2, rect.right - 3, rect.bottom - 2};
  auto picture = [&](std::int32_t index, std::int32_t pos) {
    Picture p;
    ui::Bitmap* b = nullptr;
    Images->Find(index, b, p.colour);
    p.bitmap = b;
    p.pos = pos;
    return p;
  };
  if (header == HeaderTop) {
    std::string text;
    if (col->CaptionKind == 0) text = col->Caption;
    else if (col->CaptionKind == 1) CaptionText(col->Caption, text);
    std::int32_t sortImage = col->SortDir == QzColLiDir::Ascending    ? col->SortImageUp
                             : col->SortDir == QzColLiDir::Descending ? col->SortImageDown
                                                                      : -1;
    DrawLine(c, room, text, col->CaptionAlign,
             {picture(sortImage, col->SortImagePos),
              picture(col->CaptionImage, col->CaptionImagePos)},
             [] {});
  } else if (col->FooterMode != 0 || col->FooterImage != 0) {
    DrawLine(c, room, section.text, col->FooterAlign,
             {picture(col->FooterImage, col->FooterImagePos)}, [] {});
  }
  PaintRelease();
}

// ---------------------------------------------------------------- cells and totals

void TQzColLi::RowAdd() {
  std::string item = "\\\\";
  item += IntToText(ListBox->Count());
  ListBox->Items().AddLater(std::move(item));
}

void TQzColLi::CellAdd(std::int32_t column, const std::string& text) {
  TQzColLiItem* c = ColumnOf(column);
  if (!c || !c->Values) return;
  const std::uint64_t before = c->Values->ChangeCount();
  c->Values->Add(text);
  const std::int32_t row = c->Values->Count() - 1;
  static const std::string none;
  const std::string& value = Kept(c, row) ? c->Values->Get(row) : none;  // CellGet's, uncopied
  if (c->FooterSection && c->FooterMode != kColFooterNone) {
    const std::string& total = c->FooterSection->text;
    std::string next = total;
    switch (c->FooterMode) {
      case kColFooterCount: next = IntToText(TextToInt64(total) + 1); break;
      case kColFooterInteger: next = IntToText(TextToInt64(total) + TextToInt(value)); break;
      case kColFooterDecimal:
        next = NumToText(std::max(NumStrDecimals(total), NumStrDecimals(value)),
                         TextToNum(total) + TextToNum(value));
        break;
      case kColFooterMoney: next = NumToText2(TextToNum2(total) + TextToNum2(value)); break;
      default: break;
    }
    HeaderDown->SetSectionText(c->Number, next);
  }
  if (c->SortKeys) RowKeyKeep(c, row, before, ValueKeyAdd(c, value));
}

void TQzColLi::CellSet(std::int32_t column, std::int32_t row, const std::string& text) {
  TQzColLiItem* c = ColumnOf(column);
  if (!c || !c->Values || row < 0 || row >= c->Values->Count()) return;
  const std::uint64_t before = c->Values->ChangeCount();
  c->Values->Set(row, text);
  std::string value;
  CellGet(c, row, std::string(), value);
  if (c->SortKeys) RowKeyKeep(c, row, before, ValueKeyAdd(c, value));
}

bool TQzColLi::Kept(const TQzColLiItem* c, std::int32_t row) {
  return c && c->Values && (c->ValueMode == kColKeepShown || c->ValueMode == kColKeepCellText) &&
         row >= 0 && row < c->Values->Count();
}

void TQzColLi::CellGet(const TQzColLiItem* c, std::int32_t row, const std::string& def,
                       std::string& text) const {
  if (Kept(c, row))
    text = c->Values->Get(row);
  else
    text = def;
}

void TQzColLi::CellGetByColumn(std::int32_t column, std::int32_t row, const std::string& def,
                               std::string& text) const {
  CellGet(ColumnOf(column), row, def, text);
}

std::string TQzColLi::CellGetByColumn(std::int32_t column, std::int32_t row,
                                      const std::string& def) const {
  std::string t;
  CellGetByColumn(column, row, def, t);
  return t;
}

void TQzColLi::CellTextOf(TQzColLiItem* c, std::int32_t row, const std::string& def,
                          std::string& text) {
  if (c && c->ValueMode == kColKeepShown) CellGet(c, row, def, text);
  else if (c && c->ValueMode == kColKeepCellText) CellText(c->Number, row, def, text);
  else text = def;
}

void TQzColLi::Clear() {
  BeginUpdate();
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (c->SortKeys) c->SortKeys->Clear();
    if (c->Values) c->Values->Clear();
    c->KeyWidth = c->KeyFraction = 0;
    if (c->Number >= 0 && c->Number < HeaderDown->SectionCount())
      HeaderDown->SetSectionText(c->Number, "");
  }
  ListBox->Items().Clear();
  EndUpdate();
}

void TQzColLi::TotalsRecount() {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (!c->Values || c->FooterMode == kColFooterNone) continue;
    const StringList& v = *c->Values;
    std::string total;
    switch (c->FooterMode) {
      case kColFooterCount: total = IntToText(v.Count()); break;
      case kColFooterInteger: {
        std::int64_t sum = 0;
        for (int i = 0; i < v.Count(); ++i) sum += TextToInt(v[i]);
        total = IntToText(sum);
        break;
      }
      case kColFooterDecimal:
        for (int i = 0; i < v.Count(); ++i) total = NumStrAdd(total, v[i]);
        break;
      case kColFooterMoney:
        for (int i = 0; i < v.Count(); ++i)
          total = NumToText2(TextToNum2(total) + TextToNum2(v[i]));
        break;
      default: continue;
    }
    if (c->Number >= 0 && c->Number < HeaderDown->SectionCount())
      HeaderDown->SetSectionText(c->Number, total);
  }
}

void TQzColLi::RowDelete(std::int32_t index) {
  if (index == -1 || index < 0 || index >= ListBox->Count()) return;
  BeginUpdate();
  StringList& items = ListBox->Items();
  const std::int32_t r = RowOfIndex(index);
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next)
    if (c->Values && r >= 0 && r < c->Values->Count()) c->Values->Delete(r);
  const int width = Digits(items.Count() - 2);
  StringList rest;
  for (int i = 0; i < items.Count(); ++i) {
    if (i == index) continue;
    const std::string& t = items[i];
    std::int32_t row = RowOfText(t);
    if (row > r) --row;
    std::string item = StrBeforeLastChar(t, '\\');
    item += '\\';
    item += ZeroPad(row, width);
    rest.Add(item);
  }
  items.Clear();
  for (int i = 0; i < rest.Count(); ++i) items.AddLater(rest[i]);
  IndexSelect(std::min(index, items.Count() - 1));
  EndUpdate();
}

// ---------------------------------------------------------------- keys

namespace {

// A text key padded to the width of the stored keys.
std::string TextKeyOf(const TQzColLiItem* c, const std::string& text) {
  return StrPadLeft(text, ' ', c->KeyWidth);
}

// The number text a value of a number column is keyed by.
std::string NumberText(QzColLiValue type, const std::string& value) {
  if (type == QzColLiValue::Integer) return IntToText(TextToInt(value));
  if (type == QzColLiValue::Money) return NumToText2(TextToNum2(value));
  return value;
}

// Rewrites every stored key (the list is re-sorted, duplicates dropped).
template <class Fn>
void RewriteKeys(StringList& keys, Fn fn) {
  std::vector<std::string> all;
  all.reserve(keys.Count());
  for (int i = 0; i < keys.Count(); ++i) all.push_back(fn(keys[i]));
  keys.BeginUpdate();
  keys.Clear();
  for (std::string& k : all) keys.AddLater(std::move(k));
  keys.EndUpdate();
}

// Adds the key of a number's parts padded by pad. Parts wider than the column's
// key widths widen them, and the keys already there are padded anew.
template <class Pad>
std::string NumberKeyAdd(TQzColLiItem* c, StringList& keys, const std::string& ip, const std::string& fp, Pad pad) {
  const int iw = std::max<int>(c->KeyWidth, ip.size());
  const int fw = std::max<int>(c->KeyFraction, fp.size());
  if (iw > c->KeyWidth || fw > c->KeyFraction) {
    c->KeyWidth = iw;
    c->KeyFraction = fw;
    RewriteKeys(keys, [&](const std::string& k) {
      std::string a, b;
      KeySplit(k, a, b);
      return pad(a, b, iw, fw);
    });
  }
  std::string key = pad(ip, fp, iw, fw);
  keys.AddLater(key);
  return key;
}

}  // namespace

void TQzColLi::SortKeyAdd(TQzColLiItem* c, const std::string& text) {
  if (c && c->SortKeys) ValueKeyAdd(c, text);
}

std::optional<std::string> TQzColLi::ValueKeyAdd(TQzColLiItem* c, const std::string& text) {
  const QzColLiKeys build = QzBuildGet().colli.keys;
  const QzColLiValue type = c->ValueType;
  if (build != QzColLiKeys::Signed &&
      (type == QzColLiValue::Integer || type == QzColLiValue::Money))
    // older builds key integers and money like texts
    return KeyAdd(c, QzColLiValue::Text, NumberText(type, text));
  return KeyAdd(c, type, text);
}

std::optional<std::string> TQzColLi::KeyAdd(TQzColLiItem* c, QzColLiValue type,
                                            const std::string& text) {
  StringList& keys = *c->SortKeys;
  const QzColLiKeys build = QzBuildGet().colli.keys;
  auto add = [&](std::string key) {
    keys.AddLater(key);
    return std::optional<std::string>(std::move(key));
  };
  switch (type) {
    case QzColLiValue::Text: {
      int len = static_cast<int>(text.size());
      if (len > c->KeyWidth) {
        c->KeyWidth = len;
        RewriteKeys(keys, [&](const std::string& k) { return TextKeyOf(c, k); });
      }
      return add(TextKeyOf(c, text));
    }
    case QzColLiValue::Date:
      return add(ValueKey(c, text));
    case QzColLiValue::Integer:
    case QzColLiValue::Decimal:
    case QzColLiValue::Money: {
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Text) {
        std::string ip, fp;
        ZeroKeyParts(text, ip, fp);
        return NumberKeyAdd(c, keys, ip, fp, ZeroKeyPad);
      }
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Written) {
        if (keys.Empty()) {
          c->KeyWidth = static_cast<int>(text.size());
          c->KeyFraction = NumStrDecimals(text);
          keys.AddLater(text);
          return std::nullopt;  // kept as it came, unlike the keys after it
        }
        int d = std::max(c->KeyFraction, NumStrDecimals(text));
        std::string k = NumToText(d, TextToNum(StrTrim(text)));
        int w = std::max<int>(c->KeyWidth, k.size());
        if (d > c->KeyFraction) {
          std::vector<std::string> all;
          for (int i = 0; i < keys.Count(); ++i) {
            all.push_back(NumToText(d, TextToNum(StrTrim(keys[i]))));
            w = std::max<int>(w, all.back().size());
          }
          keys.BeginUpdate();
          keys.Clear();
          for (const std::string& a : all) keys.AddLater(StrPadLeft(a, ' ', w));
          keys.EndUpdate();
        } else if (w > c->KeyWidth) {
          RewriteKeys(keys, [&](const std::string& a) { return StrPadLeft(a, ' ', w); });
        }
        c->KeyFraction = d;
        c->KeyWidth = w;
        return add(StrPadLeft(k, ' ', w));
      }
      std::string ip, fp;
      NumberSortKey(NumberText(type, text), ip, fp);
      return NumberKeyAdd(c, keys, ip, fp, NumberKeyPad);
    }
    default:
      return add(text);
  }
}

std::string TQzColLi::ValueKey(const TQzColLiItem* c, const std::string& value) const {
  const QzColLiKeys build = QzBuildGet().colli.keys;
  const QzColLiValue type = c->ValueType;
  if (build != QzColLiKeys::Signed &&
      (type == QzColLiValue::Integer || type == QzColLiValue::Money))
    return TextKeyOf(c, NumberText(type, value));
  switch (type) {
    case QzColLiValue::Text:
      return TextKeyOf(c, value);
    case QzColLiValue::Date: {
      auto part = [&](std::size_t from, std::size_t n) {
        return from < value.size() ? value.substr(from, n) : std::string();
      };
      return part(6, 4) + part(2, 4) + part(0, 2);
    }
    case QzColLiValue::Integer:
    case QzColLiValue::Decimal:
    case QzColLiValue::Money: {
      std::string ip, fp;
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Text) {
        ZeroKeyParts(value, ip, fp);
        return ZeroKeyPad(ip, fp, c->KeyWidth, c->KeyFraction);
      }
      if (type == QzColLiValue::Decimal && build == QzColLiKeys::Written)
        return StrPadLeft(NumToText(c->KeyFraction, TextToNum(StrTrim(value))), ' ',
                          c->KeyWidth);
      NumberSortKey(NumberText(type, value), ip, fp);
      return NumberKeyPad(ip, fp, c->KeyWidth, c->KeyFraction);
    }
    default:
      return value;
  }
}

int TQzColLi::KeyCompare(std::string_view a, std::string_view b) const {
  return CaseSensitive ? plat::AnsiCompareStr(a, b) : plat::AnsiCompareText(a, b);
}

std::int32_t TQzColLi::KeyPlace(const TQzColLiItem* c, const std::string& key) const {
  if (!c || !c->SortKeys) return -1;
  const auto& items = c->SortKeys->Items();
  // The stored order (case-sensitive) refines the case-blind one, so the
  // first key equal by the view's comparison is found by one binary search.
  auto less = [&](const StringList::Item& a, const std::string& b) { return KeyCompare(a.text, b) < 0; };
  auto it = std::lower_bound(items.begin(), items.end(), key, less);
  if (it == items.end()) return -1;
  return KeyCompare(it->text, key) == 0 ? static_cast<std::int32_t>(it - items.begin()) : -1;
}

namespace {

// Forgets the rows' keys and places unless they were made of these values
// (their change count) by the same key rules.
void RowKeysCheck(TQzColLiItem* c, std::uint64_t values) {
  TQzColLiRowKeys& m = c->RowKeys;
  const QzColLiKeys build = QzBuildGet().colli.keys;
  if (m.values == values && m.build == build && m.type == c->ValueType) return;
  m.rows.clear();
  m.places.clear();
  m.values = values;
  m.build = build;
  m.type = c->ValueType;
}

}  // namespace

void TQzColLi::RowKeyKeep(TQzColLiItem* c, std::int32_t row, std::uint64_t valuesBefore,
                          std::optional<std::string> key) {
  TQzColLiRowKeys& m = c->RowKeys;
  RowKeysCheck(c, valuesBefore);  // values changed elsewhere in between: keys not theirs
  m.values = c->Values->ChangeCount();
  if (row < 0 || row >= c->Values->Count()) return;
  if (m.rows.size() <= std::size_t(row)) m.rows.resize(std::size_t(row) + 1);
  TQzColLiRowKey& r = m.rows[std::size_t(row)];
  r = TQzColLiRowKey{};
  if (key) {
    r.key = std::move(*key);
    r.width = c->KeyWidth;
    r.fraction = c->KeyFraction;
  }
}

TQzColLiRowKeys& TQzColLi::RowPlacesFresh(TQzColLiItem* c) {
  TQzColLiRowKeys& m = c->RowKeys;
  const std::uint64_t values = c->Values->ChangeCount(), keys = c->SortKeys->ChangeCount();
  RowKeysCheck(c, values);
  if (m.placedValues != values || m.keys != keys || m.caseSensitive != CaseSensitive ||
      m.places.empty()) {
    m.places.assign(std::size_t(c->Values->Count()), -2);
    m.placedValues = values;
    m.keys = keys;
    m.caseSensitive = CaseSensitive;
  }
  if (m.rows.size() < m.places.size()) m.rows.resize(m.places.size());
  return m;
}

const std::string& TQzColLi::RowKey(TQzColLiItem* c, std::int32_t row) {
  TQzColLiRowKey& r = c->RowKeys.rows[std::size_t(row)];
  if (r.width != c->KeyWidth || r.fraction != c->KeyFraction) {
    std::string value;
    CellGet(c, row, std::string(), value);
    r.key = ValueKey(c, value);
    r.width = c->KeyWidth;
    r.fraction = c->KeyFraction;
  }
  return r.key;
}

std::int32_t TQzColLi::RowPlace(TQzColLiItem* c, std::int32_t row) {
  TQzColLiRowKeys& m = RowPlacesFresh(c);
  if (row < 0 || std::size_t(row) >= m.places.size()) {
    std::string value;
    CellGet(c, row, std::string(), value);
    return KeyPlace(c, ValueKey(c, value));
  }
  std::int32_t& place = m.places[std::size_t(row)];
  if (place == -2) place = KeyPlace(c, RowKey(c, row));
  return place;
}

void TQzColLi::RowPlacesAll(TQzColLiItem* c) {
  if (!c || !c->SortKeys || !c->Values) return;
  TQzColLiRowKeys& m = RowPlacesFresh(c);
  std::vector<std::int32_t> rows;
  for (std::size_t row = 0; row < m.places.size(); ++row)
    if (m.places[row] == -2) rows.push_back(std::int32_t(row));
  if (rows.empty()) return;
  const auto& items = c->SortKeys->Items();
  // Keys equal by the view's comparison lie together in the stored order: a
  // pass over neighbours finds the first of each such run, which is the
  // place of every key in it.
  std::vector<std::int32_t> first(items.size());
  for (std::size_t k = 0; k < items.size(); ++k)
    first[k] = k > 0 && KeyCompare(items[k - 1].text, items[k].text) == 0 ? first[k - 1] : std::int32_t(k);
  // A row's key was added with its value, so it is among the keys to the
  // byte: found by hashing instead of a search per row.
  plat::FirstTexts same(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) same.Add(items[k].text, std::int32_t(k));
  std::vector<std::string_view> keys;
  keys.reserve(rows.size());
  for (std::int32_t row : rows) keys.push_back(RowKey(c, row));
  const std::vector<std::int32_t> found = same.FindAll(keys);
  for (std::size_t i = 0; i < rows.size(); ++i)
    m.places[std::size_t(rows[i])] =
        found[i] >= 0 ? first[std::size_t(found[i])] : KeyPlace(c, std::string(keys[i]));
}

std::int32_t TQzColLi::RowOfText(std::string_view itemText) {
  const std::size_t p = itemText.rfind('\\');
  if (p == std::string_view::npos) return 0;
  std::string_view number = itemText.substr(p + 1);
  while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
  return TextToInt(number);
}

std::string TQzColLi::RowSortKey(std::int32_t row) {
  std::vector<std::int32_t> places;
  std::vector<int> widths;
  RowPlaces(row, places, widths);
  std::string key;
  for (std::size_t i = 0; i < places.size(); ++i) ZeroPadTo(key, places[i], widths[i]);
  return key;
}

void TQzColLi::RowPlaces(std::int32_t row, std::vector<std::int32_t>& places,
                         std::vector<int>& widths) {
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next) {
    if (c->SortKeys && c->Values && c->SortDir != QzColLiDir::Off) {
      std::int32_t k = RowPlace(c, row);
      std::int32_t n = c->SortKeys->Count();
      if (k >= 0 && c->SortDir == QzColLiDir::Descending) k = n - k - 1;
      places.push_back(k);
      widths.push_back(Digits(n - 1));
    }
    ui::App().ProcessMessages();
  }
}

// ---------------------------------------------------------------- sorting

void TQzColLi::ShowSortPanel(bool show) {
  PanelSort->SetEnabled(show);
  PanelSort->SetVisible(show);
}

namespace {

// An item's text: "\\", the place numbers, "\\" and the row number, each in
// its width.
std::string ItemText(const std::int32_t* numbers, const std::vector<int>& widths) {
  std::string item(1, '\\');
  for (std::size_t j = 0; j < widths.size(); ++j) {
    if (j + 1 == widths.size()) item += '\\';
    ZeroPadTo(item, numbers[j], widths[j]);
  }
  return item;
}

// Row numbers in ascending order when all are within 0..top, as the list's
// are: the rows' places and keys are then read in the order they lie in.
void RowsAscending(std::vector<std::int32_t>& rows, std::int32_t top) {
  std::vector<std::int32_t> count(std::size_t(top) + 1);
  for (std::int32_t r : rows) {
    if (r < 0 || r > top) return;
    ++count[std::size_t(r)];
  }
  rows.clear();
  for (std::int32_t r = 0; r <= top; ++r) rows.insert(rows.end(), std::size_t(count[std::size_t(r)]), r);
}

}  // namespace

void TQzColLi::ItemsRefill(const std::vector<std::int32_t>& order,
                           const std::function<std::string(std::int32_t)>& text) {
  StringList& items = ListBox->Items();
  items.Clear();
  for (std::int32_t i : order) {
    items.AddLater(text(i));
    GaugeSort->AddProgress(1);
    ui::App().ProcessMessages();
  }
}

void TQzColLi::Sort() {
  StringList& items = ListBox->Items();
  if (items.Count() == 0) return;
  const int n = items.Count() - 1;
  const int width = Digits(n);
  const std::int32_t selected = SelectedRow();
  BeginUpdate();
  plat::Finally end([this] {
    ShowSortPanel(false);
    EndUpdate();
    DoChange();
  });
  GaugeSort->SetProgress(0);
  GaugeSort->SetMinValue(0);
  GaugeSort->SetMaxValue(3 * n);
  if (UpdateDepth <= 3 || QzBuildGet().colli.sortPanelAlways) ShowSortPanel(true);
  // The items' texts are read for their row numbers only, in no order: each
  // is written anew below where its numbers put it (items of one row come out
  // equal), so the list need not place them first.
  std::vector<std::int32_t> rows;
  rows.reserve(std::size_t(n) + 1);
  items.ForEachUnordered([&](const std::string& text) { rows.push_back(RowOfText(text)); });
  RowsAscending(rows, n);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GaugeSort->AddProgress(1);
    ui::App().ProcessMessages();
  }
  // Each item's place numbers and row number. While all of them are written
  // in full and in one layout, the items sort as these numbers do; otherwise
  // as their texts.
  std::vector<std::int32_t> numbers, places;
  std::vector<int> widths, layout;
  std::vector<std::string> work;  // the texts, once the numbers do not do
  bool asNumbers = DigitsInOrder();
  // All rows' places at once: one sort per column instead of a search per row.
  for (TQzColLiItem* c = Columns->Next; c; c = c->Next)
    if (c->SortDir != QzColLiDir::Off) RowPlacesAll(c);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int32_t row = rows[i];
    places.clear();
    widths.clear();
    RowPlaces(row, places, widths);
    places.push_back(row);
    widths.push_back(width);
    if (i == 0) layout = widths;
    const bool wasNumbers = asNumbers;
    asNumbers = asNumbers && widths == layout;
    for (std::size_t j = 0; j < places.size(); ++j)
      asNumbers = asNumbers && places[j] >= 0 && Digits(places[j]) <= widths[j];
    if (asNumbers) {
      numbers.insert(numbers.end(), places.begin(), places.end());
    } else {
      if (wasNumbers)  // the rows before were numbers only
        for (std::size_t k = 0; k < i; ++k) work.push_back(ItemText(&numbers[k * layout.size()], layout));
      work.push_back(ItemText(places.data(), widths));
    }
    GaugeSort->AddProgress(1);
    ui::App().ProcessMessages();
  }
  std::vector<std::int32_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  if (asNumbers) {
    // The numbers are small and not negative: one stable counting pass per
    // number, the last first, orders the items as comparing them would, in
    // time linear in the rows.
    const std::size_t stride = layout.size();
    std::vector<std::int32_t> next(rows.size()), counts;
    for (std::size_t j = stride; j-- > 0;) {
      std::int32_t top = 0;
      for (std::size_t i = 0; i < rows.size(); ++i) top = std::max(top, numbers[i * stride + j]);
      counts.assign(std::size_t(top) + 2, 0);
      for (std::size_t i = 0; i < rows.size(); ++i) ++counts[std::size_t(numbers[i * stride + j]) + 1];
      for (std::size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
      for (std::int32_t i : order) next[std::size_t(counts[std::size_t(numbers[std::size_t(i) * stride + j])]++)] = i;
      order.swap(next);
    }
    // Written in their order: the list finds them sorted in one pass over
    // texts that lie in memory in that order.
    ItemsRefill(order, [&](std::int32_t i) { return ItemText(&numbers[std::size_t(i) * stride], layout); });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
      return plat::AnsiCompareText(work[std::size_t(a)], work[std::size_t(b)]) < 0;
    });
    ItemsRefill(order, [&](std::int32_t i) { return std::move(work[std::size_t(i)]); });
  }
  if (selected != -1) {
    const std::string want = ZeroPad(selected, width);
    for (int i = 0; i < items.Count(); ++i)
      if (StrAfterLastChar(items[i], '\\') == want) {
        IndexSelect(i);
        break;
      }
  }
}

void TQzColLi::SectionClick(ui::HeaderSection& section) {
  if (HeadersDisableCount > 0) return;
  BeginUpdate();
  TQzColLiItem* c = ColumnOf(section.index);
  if (c) {
    using enum QzColLiSort;
    using enum QzColLiDir;
    const QzColLiDir was = c->SortDir;
    QzColLiDir now;
    bool always = true;
    switch (c->SortMode) {
      case AscendingOnly: now = Ascending; always = false; break;
      case AscendingOrOff: now = was == Off ? Ascending : Off; break;
      case Cycle: now = was == Off ? Ascending : was == Ascending ? Descending : Off; break;
      case Toggle: now = was == Ascending ? Descending : Ascending; break;
      case DescendingOnly: now = Descending; always = false; break;
      case DescendingOrOff: now = was == Off ? Descending : Off; break;
      default: now = Off; always = false; break;
    }
    c->SortDir = now;
    if (always || now != was) {
      HeaderTop->Invalidate();
      HeaderDown->Invalidate();
      Sort();
    }
  }
  HeaderTop->Invalidate();
  HeaderDown->Invalidate();
  EndUpdate();
}

// ---------------------------------------------------------------- quick search

void TQzColLi::SearchColumnSet(std::int32_t position) {
  SearchColumn = nullptr;
  std::int32_t pos = 0;
  if (position >= 0)
    for (TQzColLiItem* c = Columns->Next; c; c = c->Next, ++pos)
      if (pos == position) {
        SearchColumn = c;
        break;
      }
  if (!SearchColumn) {
    SearchColumnPos = -1;
    SearchDisable();
    return;
  }
  SearchColumnPos = position;
}

bool TQzColLi::SearchAllowed() const {
  return SearchEnableCount > 0 && SearchColumnPos != -1 && SearchColumn;
}

bool TQzColLi::SearchActive() const { return SearchShowDepth > 0; }

void TQzColLi::SearchShow(const std::string& text) {
  if (++SearchShowDepth != 1) return;
  PanelSearch->SetEnabled(true);
  PanelSearch->SetVisible(true);
  LabelSearch->SetAutoSize(true);
  LabelSearch->AdjustSize();
  const int pw = PanelSearch->Width();
  int left = LabelSearch->Width() + 16;
  int width = pw - left - 8;
  if (width < 120) {
    LabelSearch->SetAutoSize(false);
    LabelSearch->SetWidth(std::max(0, pw - 144));
    left = pw - 128;
    width = 120;
  }
  EditSearch->SetAnchors(ui::akLeft | ui::akTop);
  EditSearch->SetBounds(left, 4, width, EditSearch->Height());
  EditSearch->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  EditSearch->SetText("");
  EditSearch->SetText(text);
  if (EditSearch->CanFocus()) EditSearch->SetFocus();
  EditSearch->SetSelStart(static_cast<int>(EditSearch->Text().size()));
}

void TQzColLi::SearchHide() {
  if (SearchShowDepth <= 0) return;
  if (--SearchShowDepth != 0) return;
  DoSearchClose(EditSearch);
  PanelSearch->SetVisible(false);
  PanelSearch->SetEnabled(false);
  if (ListBox->CanFocus()) ListBox->SetFocus();
  DoChange();
}

void TQzColLi::SearchKeyFilter(ui::Object* sender, char& key) {
  const unsigned char k = static_cast<unsigned char>(key);
  if (k == 0 || k >= 32) {
    switch (SearchColumn ? SearchColumn->ValueType : QzColLiValue::Plain) {
      case QzColLiValue::Integer: KeyPressInteger(sender, key); break;
      case QzColLiValue::Decimal: KeyPressDecimal(sender, key); break;
      case QzColLiValue::Money: KeyPressMoney(sender, key); break;
      default: break;
    }
    return;
  }
  if (k == 8 && SearchActive()) return;
  if (k == 13 || k == 27) SearchHide();
  key = 0;
}

std::int32_t TQzColLi::SearchMatchPlace(TQzColLiItem* c, const std::string& t) {
  const StringList& keys = *c->SortKeys;
  auto startsWith = [&](std::string_view s, std::string_view prefix, bool caseSensitive) {
    if (prefix.size() > s.size()) return false;
    std::string_view head = s.substr(0, prefix.size());
    return caseSensitive ? head == prefix : plat::AnsiSameText(head, prefix);
  };
  switch (c->ValueType) {
    case QzColLiValue::Text:
      for (int k = 0; k < keys.Count(); ++k)
        if (startsWith(StrTrim(keys[k]), t, CaseSensitive)) return k;
      return -1;
    case QzColLiValue::Date: {
      auto part = [&](std::size_t from, std::size_t n) {
        return from < t.size() ? t.substr(from, n) : std::string();
      };
      const std::string day = part(0, 2), month = part(2, 4), year = part(6, 4);
      for (int k = 0; k < keys.Count(); ++k) {
        const std::string& key = keys[k];
        auto at = [&](std::size_t from, std::size_t n) {
          return from < key.size() ? key.substr(from, n) : std::string();
        };
        if (startsWith(at(8, 2), day, true) && startsWith(at(4, 4), month, true) &&
            startsWith(at(0, 4), year, true))
          return k;
      }
      return -1;
    }
    case QzColLiValue::Integer:
    case QzColLiValue::Decimal:
    case QzColLiValue::Money: {
      // The typed number is looked for at the start of the shown values, as in
      // a text column; a key is zero-padded, so "5" never starts "005".
      std::int32_t best = -1;
      const int rows = c->Values->Count();
      for (int r = 0; r < rows; ++r) {
        std::string shown;
        CellTextOf(c, r, std::string(), shown);
        if (!startsWith(StrTrim(shown), t, true)) continue;
        std::int32_t k = RowPlace(c, r);
        if (k >= 0 && (best < 0 || k < best)) best = k;
      }
      return best;
    }
    default:
      for (int k = 0; k < keys.Count(); ++k)
        if (startsWith(keys[k], t, CaseSensitive)) return k;
      return -1;
  }
}

void TQzColLi::SearchLocate(ui::Object*) {
  if (!SearchAllowed()) return;
  SearchLocateText(SearchColumn, EditSearch->Text());
}

void TQzColLi::SearchLocateText(TQzColLiItem* c, const std::string& t) {
  if (t.empty() || !c || !c->SortKeys || !c->Values) {
    IndexSelect(-1);
    return;
  }
  if (c->SortDir == QzColLiDir::Off) {
    for (int r = 0; r < c->Values->Count(); ++r) {
      const std::string& v = c->Values->Get(r);
      if (v.size() >= t.size() && plat::AnsiSameText(std::string_view(v).substr(0, t.size()), t)) {
        RowSelect(r);
        return;
      }
    }
    IndexSelect(-1);
    return;
  }
  std::int32_t k = SearchMatchPlace(c, t);
  if (k < 0) {
    IndexSelect(-1);
    return;
  }
  const std::int32_t n = c->SortKeys->Count();
  if (c->SortDir == QzColLiDir::Descending) k = n - k - 1;
  const std::string place = ZeroPad(k, Digits(n - 1));
  std::size_t offset = 1;
  for (TQzColLiItem* e = Columns->Next; e && e != c; e = e->Next)
    if (e->SortKeys && e->Values && e->SortDir != QzColLiDir::Off)
      offset += Digits(e->SortKeys->Count() - 1);
  std::int32_t found = -1;
  for (int i = 0; i < ListBox->Count(); ++i) {
    const std::string& item = ListBox->Items()[i];
    if (item.size() >= offset + place.size() && item.compare(offset, place.size(), place) == 0) {
      found = i;
      break;
    }
  }
  IndexSelectMax(found);
}
