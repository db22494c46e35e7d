/*
 * Implements the standard controls: each constructor sets a starting size, setters typically store
 * a corrected value and report it through Changed, and PaintTo draws from the stored state. User
 * input enters through the User..., CharDefault and KeyDefault methods, which end in the same
 * setters as program code, so events fire alike for both. In the edit family text passes through
 * SetTextRaw, then the selection is corrected, then Change notifies, and that order must hold.
 * Memo keeps one string and splits it into lines on demand. Controls whose inner area or size
 * depends on a property also realign or resize after the change.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"

namespace plat::ui {

namespace {
// Draws the light and dark edges in one continuous path: up the left side and along the top in the
// first colour, then down the right side and back along the bottom in the second. The right and
// bottom edges of r lie outside the area, hence the -1. Changes the canvas pen colour and leaves
// it changed.
void Frame3D(Canvas& c, Rect r, Bevel b) {
  if (b == Bevel::None) return;
  Color tl = b == Bevel::Raised ? clr::White : clr::Gray;
  Color br = b == Bevel::Raised ? clr::Gray : clr::White;
  c.pen.color = tl;
  c.MoveTo(r.left, r.bottom - 1);
  c.LineTo(r.left, r.top);
  c.LineTo(r.right - 1, r.top);
  c.pen.color = br;
  c.LineTo(r.right - 1, r.bottom - 1);
  c.LineTo(r.left, r.bottom - 1);
}

// Centring a text of width 40 in a rectangle from 0 to 100 gives 30. A text wider than the
// rectangle starts left of it for Right and Center, for example at -5 for width 30 in a rectangle
// of 20, so callers rely on clipping if that matters.
int AlignedX(const Rect& r, int textWidth, Alignment a) {
  switch (a) {
    case Alignment::Right: return r.right - textWidth;
    case Alignment::Center: return r.left + (r.Width() - textWidth) / 2;
    default: return r.left;
  }
}
}  // namespace

// ---------------------------------------------------------------- Panel

Panel::Panel(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 185, 41)); }

// The space taken on each side by the border and the bevels in use. With both bevels on, a bevel
// width of 2 and a border of 3 the result is 7; a bevel set to None adds nothing.
int Panel::Inset() const {
  int n = borderWidth_;
  if (bevelOuter_ != Bevel::None) n += bevelWidth_;
  if (bevelInner_ != Bevel::None) n += bevelWidth_;
  return n;
}

// The max calls keep right and bottom from falling below left and top: a panel 5 wide with an
// inset of 7 yields an empty area at 7 and not an inverted rectangle.
Rect Panel::AlignRect() const {
  int n = Inset();
  return {n, n, std::max(n, Width() - n), std::max(n, Height() - n)};
}

// Inset counts the bevels in use, so the aligned children have to be laid out again; the same
// holds for the two width setters below.
void Panel::SetBevels(Bevel inner, Bevel outer) {
  bevelInner_ = inner;
  bevelOuter_ = outer;
  Changed(Prop::Style);
  Realign();
}

void Panel::SetBevelWidth(int w) {
  bevelWidth_ = std::max(1, w);
  Changed(Prop::Style);
  Realign();
}

void Panel::SetBorderWidth(int w) {
  borderWidth_ = std::max(0, w);
  Changed(Prop::Style);
  Realign();
}

// The caption is placed sideways within AlignRect, inside the bevels, but is centred vertically
// over the full height.
void Panel::PaintTo(Canvas& c) {
  Rect r{0, 0, Width(), Height()};
  c.brush.color = GetColor();
  c.FillRect(r);
  Frame3D(c, r, bevelOuter_);
  if (bevelInner_ != Bevel::None)
    Frame3D(c, r.Inflated(-bevelWidth_ - borderWidth_, -bevelWidth_ - borderWidth_), bevelInner_);
  if (!Caption().empty()) {
    c.font = GetFont();
    c.brush.clear = true;
    int w = c.TextWidth(Caption());
    c.TextOut(AlignedX(AlignRect(), w, CaptionAlignment), (Height() - c.TextHeight()) / 2, Caption());
  }
}

// ---------------------------------------------------------------- GroupBox, ScrollBox

GroupBox::GroupBox(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 185, 105)); }

// The top strip, one text line high in the current font, is kept free of aligned children; the
// other sides keep 2 pixels. The lower bounds prevent an inverted area when the box is very small.
Rect GroupBox::AlignRect() const {
  int top = TextHeight(GetFont());
  return {2, top, std::max(2, Width() - 2), std::max(top, Height() - 2)};
}

ScrollBox::ScrollBox(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 185, 41)); }

// Hidden children are left out, so hiding the outermost child shrinks the result. Only right and
// bottom edges count.
Size ScrollBox::ContentSize() const {
  Size s;
  for (Control* c : Controls()) {
    if (!c->Visible()) continue;
    s.width = std::max(s.width, c->BoundsRect().right);
    s.height = std::max(s.height, c->BoundsRect().bottom);
  }
  return s;
}

// Negative positions become 0, but there is no upper limit here: a position past the content is
// stored as given.
void ScrollBox::ScrollTo(int x, int y) {
  HorzScrollBar.position = std::max(0, x);
  VertScrollBar.position = std::max(0, y);
  Changed(Prop::Value);
}

// ---------------------------------------------------------------- Label

Label::Label(Component* owner) : Control(owner) { SetBoundsRaw(Rect::Of(0, 0, 32, 13)); }

// Turning it on resizes the label at once. Turning it off leaves the current size, since
// AdjustSize then returns early.
void Label::SetAutoSize(bool a) {
  autoSize_ = a;
  AdjustSize();
}

void Label::SetWordWrap(bool w) {
  if (w == wordWrap_) return;
  wordWrap_ = w;
  Changed(Prop::Style);
  AdjustSize();
}

void Label::SetAlignment(Alignment a) {
  alignment_ = a;
  Changed(Prop::Style);
}

// Splits at line breaks first and then wraps each piece by itself. An empty caption yields no
// lines, whereas "a" followed by a line break yields "a" and an empty line. AdjustSize and PaintTo
// both use this result, so measured and drawn lines agree.
std::vector<std::string> Label::Lines() const {
  std::vector<std::string> out;
  // the accelerator mark is not shown and takes no width; the caption keeps it
  const std::string t = StripAmpersands(Caption());
  const Font& f = GetFont();
  std::size_t i = 0;
  auto wrapLine = [&](std::string_view line) {
    // A line that fits is taken over unchanged, with its leading blanks; rebuilding it word by
    // word below would lose them.
    if (!wordWrap_ || TextWidth(f, line) <= Width()) {
      out.emplace_back(line);
      return;
    }
    // greedy: words separated by blanks; a word too wide for a line stays whole
    std::string cur;
    std::size_t p = 0;
    while (p < line.size()) {
      std::size_t q = line.find(' ', p);
      if (q == std::string_view::npos) q = line.size();
      std::string word(line.substr(p, q - p));
      std::string cand = cur.empty() ? word : cur + " " + word;
      // With room for five equal characters "aa bb cc" becomes "aa bb" and "cc". The test for an
      // empty cur lets the first word in whatever its width, so an overlong word does not produce
      // an empty line before it.
      if (!cur.empty() && TextWidth(f, cand) > Width()) {
        out.push_back(cur);
        cur = word;
      } else {
        cur = cand;
      }
      p = q + 1;
    }
    // The loop pushes a line only when the next word overflows it, so the last one is still
    // pending here.
    out.push_back(cur);
  };
  if (t.empty()) return out;
  while (i <= t.size()) {
    std::size_t j = i;
    while (j < t.size() && t[j] != '\r' && t[j] != '\n') ++j;
    wrapLine(std::string_view(t).substr(i, j - i));
    if (j >= t.size()) break;
    // Steps over the second half of a "\r\n" pair, which would otherwise count as two breaks and
    // add an empty line.
    if (t[j] == '\r' && j + 1 < t.size() && t[j + 1] == '\n') ++j;
    i = j + 1;
    if (i == t.size()) {
      out.emplace_back();
      break;
    }
  }
  return out;
}

// Computes the size from Lines and the font, leaving alone those dimensions that wrapping or
// alignment dictates. adjusting_ stops re-entry: with word wrap on, BoundsChanged calls back here,
// and realigning the parent can move this label again.
void Label::AdjustSize() {
  if (!autoSize_ || adjusting_ || Destroying()) return;
  adjusting_ = true;
  const Font& f = GetFont();
  std::vector<std::string> lines = Lines();
  int lh = TextHeight(f);
  // At least one line height, so an empty label does not collapse to nothing.
  int h = std::max<int>(1, static_cast<int>(lines.size())) * lh;
  int w = Width();
  Align a = GetAlign();
  // Wrapping takes the width as its input, so it must not be computed from the wrapped lines; for
  // Top, Bottom and Client the alignment sets the width.
  bool widthFixed = wordWrap_ || a == Align::Top || a == Align::Bottom || a == Align::Client;
  if (!widthFixed) {
    w = 0;
    for (auto& l : lines) w = std::max(w, TextWidth(f, l));
  }
  if (a == Align::Left || a == Align::Right || a == Align::Client) h = Height();
  SetBoundsRaw(Rect::Of(Left(), Top(), w, h));
  if (Parent() && a != Align::None) Parent()->Realign();
  adjusting_ = false;
}

// Without word wrap the line count does not depend on the width, so there is nothing to recompute.
void Label::BoundsChanged() {
  if (wordWrap_) AdjustSize();
}

void Label::PaintTo(Canvas& c) {
  c.font = GetFont();
  if (!Transparent) {
    c.brush.color = GetColor();
    c.FillRect({0, 0, Width(), Height()});
  }
  c.brush.clear = true;
  int lh = c.TextHeight();
  auto lines = Lines();
  int total = lh * static_cast<int>(lines.size());
  // For centred or bottom layout y is negative when the text is taller than the label: three lines
  // of 13 in a height of 21 start at -9, and the overflow is cut by the area passed to TextRect.
  int y = VerticalLayout == Layout::Top      ? 0
          : VerticalLayout == Layout::Bottom ? Height() - total
                                             : (Height() - total) / 2;
  Rect area{0, 0, Width(), Height()};
  for (auto& l : lines) {
    c.TextRect(area, AlignedX(area, c.TextWidth(l), alignment_), y, l);
    y += lh;
  }
}

// ---------------------------------------------------------------- Edit

Edit::Edit(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 121, 21));
  SetColor(clr::Window);
}

// Applies the letter case and stores the text, but neither corrects the selection nor calls
// Change; each caller must do both afterwards. The qualified call to Control::SetText bypasses the
// override below, which would reset the selection and notify.
void Edit::SetTextRaw(std::string_view s) {
  std::string t(s);
  if (Case == plat::ui::CharCase::Upper) t = AnsiUpper(t);
  if (Case == plat::ui::CharCase::Lower) t = AnsiLower(t);
  Control::SetText(t);
}

// Setting the text from code also marks the edit as modified and fires OnChange, and the caret
// returns to the start. Setting the text it already has does nothing.
void Edit::SetText(std::string_view s) {
  if (s == Text()) return;
  SetTextRaw(s);
  selStart_ = 0;
  selLength_ = 0;
  Change();
}

// Modified is set before the event, so a handler may clear it again. During destruction the
// handler is not called.
void Edit::Change() {
  Modified = true;
  Changed(Prop::Selection);
  if (OnChange && !Destroying()) OnChange(this);
}

// Positions are byte offsets into the text, clamped to 0 through its size; the end position is
// valid and means after the last character.
void Edit::SetSelStart(int pos) {
  caretLeft_ = false;
  selStart_ = std::clamp(pos, 0, static_cast<int>(Text().size()));
  selLength_ = 0;
  Changed(Prop::Selection);
}

// Limited to what follows the start: in a text of 10 with the start at 7, a length of 5 becomes 3.
void Edit::SetSelLength(int len) {
  selLength_ = std::clamp(len, 0, static_cast<int>(Text().size()) - selStart_);
  Changed(Prop::Selection);
}

// The start is clamped first because the limit for the length depends on it. The caret is taken to
// be at the end of the selection, so a caller that wants it on the left must set caretLeft_
// afterwards.
void Edit::Select(int start, int length) {
  caretLeft_ = false;
  selStart_ = std::clamp(start, 0, static_cast<int>(Text().size()));
  selLength_ = std::clamp(length, 0, static_cast<int>(Text().size()) - selStart_);
  Changed(Prop::Selection);
}

// Relies on selStart_ being within the text; substr throws for a start beyond the end. That is why
// the text-changing methods reset or clamp it.
std::string Edit::SelText() const { return Text().substr(selStart_, selLength_); }

// In "abcdef" with start 2 and length 3, inserting "XY" gives "abXYf" and the caret at 4. Neither
// read-only nor MaxLength is tested here; TypeText does that for typed input.
void Edit::SetSelText(std::string_view s) {
  std::string t = Text();
  t.replace(selStart_, selLength_, s);
  int caret = selStart_ + static_cast<int>(s.size());
  SetTextRaw(t);
  // Measured against the stored text, as case conversion in SetTextRaw may have changed its
  // length.
  selStart_ = std::min(caret, static_cast<int>(Text().size()));
  selLength_ = 0;
  Change();
}

void Edit::SelectAll() { Select(0, static_cast<int>(Text().size())); }

// Without the test an empty selection would still set Modified and fire OnChange.
void Edit::ClearSelection() {
  if (selLength_ > 0) SetSelText("");
}

void Edit::SetReadOnly(bool r) {
  readOnly_ = r;
  Changed(Prop::ReadOnly);
}

void Edit::TypeText(std::string_view s) {
  if (readOnly_) {
    App().Drv().Beep();
    return;
  }
  if (MaxLength > 0) {
    // The selected part is about to be replaced and so counts as free: with a MaxLength of 10, 8
    // characters and 3 of them selected, 5 may be typed. Longer input is cut to fit, and a beep
    // sounds only when nothing fits.
    int room = MaxLength - (static_cast<int>(Text().size()) - selLength_);
    if (room <= 0) {
      App().Drv().Beep();
      return;
    }
    if (static_cast<int>(s.size()) > room) s = s.substr(0, room);
  }
  SetSelText(s);
}

void Edit::CharDefault(char ch) {
  if (ch == '\b') {
    if (readOnly_) return;
    if (selLength_ > 0) {
      SetSelText("");
    } else if (selStart_ > 0) {
      // With nothing selected, backspace selects the character before the caret and deletes it as
      // a selection, so the caret ends up in its place.
      Select(selStart_ - 1, 1);
      SetSelText("");
    }
    return;
  }
  // Control characters are dropped. The cast matters where char is signed: bytes from 128 up would
  // be negative and be discarded too.
  if (static_cast<unsigned char>(ch) < 32) return;
  TypeText(std::string_view(&ch, 1));
}

// The anchor is the end of the selection that stays put while Shift moves the caret. With start 2,
// length 3 and the caret on the right, the anchor is 2; Shift+Home then selects 0 to 2 and puts
// the caret on the left, so a following Shift+Right shrinks the selection from that side.
void Edit::KeyDefault(Key& k, ShiftState shift) {
  int len = static_cast<int>(Text().size());
  int caret = caretLeft_ ? selStart_ : selStart_ + selLength_;
  int anchor = caretLeft_ ? selStart_ + selLength_ : selStart_;
  auto moveTo = [&](int pos) {
    pos = std::clamp(pos, 0, len);
    if (shift & ssShift) {
      Select(std::min(anchor, pos), std::abs(pos - anchor));
      // Must follow Select, which clears the flag.
      caretLeft_ = pos < anchor;
    } else {
      SetSelStart(pos);
    }
  };
  switch (k) {
    // With a selection and no Shift, the arrow keys only collapse it to its left or right end; the
    // caret does not move a further step.
    case key::Left: moveTo(selLength_ > 0 && !(shift & ssShift) ? selStart_ : caret - 1); break;
    case key::Right: moveTo(selLength_ > 0 && !(shift & ssShift) ? selStart_ + selLength_ : caret + 1); break;
    case key::Home: moveTo(0); break;
    case key::End: moveTo(len); break;
    case key::Delete:
      if (readOnly_) break;
      if (selLength_ > 0) SetSelText("");
      else if (selStart_ < len) {
        Select(selStart_, 1);
        SetSelText("");
      }
      break;
    default: break;
  }
}

// Unlike SetText this keeps the caret where it was as far as the new text allows, since the user
// is in the middle of editing.
void Edit::UserSetText(std::string_view s) {
  if (s == Text()) return;
  SetTextRaw(s);
  selStart_ = std::min(selStart_, static_cast<int>(Text().size()));
  selLength_ = 0;
  Change();
}

void Edit::UserSelect(int start, int length) { Select(start, length); }

void Edit::PaintTo(Canvas& c) {
  c.brush.color = GetColor();
  c.FillRect({0, 0, Width(), Height()});
  c.font = GetFont();
  c.brush.clear = true;
  // One mask character for each byte of the text; the stored text itself is unchanged.
  std::string shown = PasswordChar ? std::string(Text().size(), PasswordChar) : Text();
  Rect area{2, 2, Width() - 2, Height() - 2};
  c.TextRect(area, AlignedX(area, c.TextWidth(shown), TextAlignment), 2, shown);
}

// ---------------------------------------------------------------- LabeledEdit

LabeledEdit::LabeledEdit(Component* owner) : Edit(owner) {
  // The label is owned by this edit but is not its child: SetParent gives both the same parent,
  // because the label stands outside the edit's bounds.
  EditLabel = new Label(this);
  EditLabel->SetName("SubLabel");
}

void LabeledEdit::SetParent(WinControl* parent) {
  Edit::SetParent(parent);
  EditLabel->SetParent(parent);
  PlaceLabel();
}

// As a sibling the label does not follow the edit's visibility by itself, so it is switched along
// with it.
void LabeledEdit::SetVisible(bool v) {
  Edit::SetVisible(v);
  EditLabel->SetVisible(v);
}

void LabeledEdit::BoundsChanged() {
  Edit::BoundsChanged();
  PlaceLabel();
}

// With the edit at top 50, a label 13 high and a spacing of 3, the label goes to top 34.
// LabelSpacing is a plain field, so a new value shows at the next move or parent change. Nothing
// is placed during destruction.
void LabeledEdit::PlaceLabel() {
  if (EditLabel && !Destroying())
    EditLabel->SetBounds(Left(), Top() - EditLabel->Height() - LabelSpacing, EditLabel->Width(), EditLabel->Height());
}

// ---------------------------------------------------------------- Memo

Memo::Memo(Component* owner) : Edit(owner) { SetBoundsRaw(Rect::Of(0, 0, 185, 89)); }

// The text is parsed again on each call, as it is for indexing; to walk through many lines,
// ToVector does it once.
int Memo::LinesView::Count() const {
  StringList l;
  l.SetText(memo_->Text());
  return l.Count();
}

std::string Memo::LinesView::operator[](int i) const {
  StringList l;
  l.SetText(memo_->Text());
  // An index out of range gives an empty string, which cannot be told from an empty line.
  return i >= 0 && i < l.Count() ? l[i] : std::string();
}

std::vector<std::string> Memo::LinesView::ToVector() const {
  StringList l;
  l.SetText(memo_->Text());
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i) out.push_back(l[i]);
  return out;
}

std::string Memo::LinesView::Text() const { return memo_->Text(); }

void Memo::LinesView::SetText(std::string_view text) {
  StringList l;
  l.SetText(text);
  std::string t = l.Text();
  // Cuts the line break that ends the list's text, so the memo holds breaks between lines but none
  // after the last.
  if (t.size() >= 2) t.resize(t.size() - 2);
  memo_->SetText(t);
}

// Goes through the memo's SetText, so each added line fires OnChange and moves the caret to the
// start.
void Memo::LinesView::Add(std::string_view line) {
  std::string t = memo_->Text();
  if (!t.empty()) t += "\r\n";
  t += line;
  memo_->SetText(t);
}

void Memo::LinesView::Clear() { memo_->SetText(""); }

void Memo::LinesView::Delete(int i) {
  StringList l;
  l.SetText(memo_->Text());
  l.Delete(i);
  // This is the view's own SetText, which takes off the closing line break again.
  SetText(l.Text());
}

void Memo::LinesView::Assign(const StringList& list) { SetText(list.Text()); }

bool Memo::WantsKey(Key k) const {
  if (k == key::Return) return WantReturns;
  if (k == key::Tab) return WantTabs;
  return k == key::Left || k == key::Right || k == key::Up || k == key::Down;
}

// Return and Tab are handled before the base method, which drops characters below 32. Going
// through TypeText keeps read-only and MaxLength in force.
void Memo::CharDefault(char ch) {
  if (ch == '\r') {
    if (WantReturns) TypeText("\r\n");
    return;
  }
  if (ch == '\t') {
    if (WantTabs) TypeText("\t");
    return;
  }
  Edit::CharDefault(ch);
}

void Memo::PaintTo(Canvas& c) {
  c.brush.color = GetColor();
  c.FillRect({0, 0, Width(), Height()});
  c.font = GetFont();
  c.brush.clear = true;
  int y = 2, lh = c.TextHeight();
  Rect area{2, 2, Width() - 2, Height() - 2};
  for (const std::string& l : Lines().ToVector()) {
    if (y >= Height()) break;
    c.TextRect(area, 2, y, l);
    y += lh;
  }
}

// ---------------------------------------------------------------- buttons

Button::Button(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 75, 25)); }

void Button::SetDefault(bool d) {
  default_ = d;
  Changed(Prop::Style);
}

void Button::SetCancel(bool c) { cancel_ = c; }

// Works without a parent form as well; then just the click itself runs.
void Button::Click() {
  // the form's result first: OnClick may take it back
  if (Form* f = ParentForm()) f->SetModalResult(ModalResult);
  WinControl::Click();
}

void Button::CharDefault(char ch) {
  if (ch == ' ') Click();
}

void Button::PaintTo(Canvas& c) {
  Rect r{0, 0, Width(), Height()};
  c.brush.color = clr::BtnFace;
  c.FillRect(r);
  Frame3D(c, r, Bevel::Raised);
  c.font = GetFont();
  c.brush.clear = true;
  std::string t = Caption();
  std::string shown;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Skips an accelerator mark and takes the next character as it is: "Save && E&xit" shows as
    // "Save & Exit". A single mark at the very end is shown.
    if (t[i] == '&' && i + 1 < t.size()) ++i;
    shown += t[i];
  }
  c.TextRect(r, AlignedX(r, c.TextWidth(shown), Alignment::Center), (Height() - c.TextHeight()) / 2, shown);
}

BitBtn::BitBtn(Component* owner) : Button(owner) {}

void BitBtn::SetGlyph(const Bitmap& b) {
  Glyph = b;
  Changed(Prop::Picture);
}

CheckBox::CheckBox(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 97, 17)); }

// Click comes last so that a handler sees the new state. Setting the same state again fires
// nothing.
void CheckBox::SetState(CheckState s) {
  if (s == state_) return;
  state_ = s;
  Changed(Prop::Checked);
  Click();
}

void CheckBox::SetChecked(bool c) { SetState(c ? CheckState::Checked : CheckState::Unchecked); }

// With AllowGrayed the cycle is unchecked, checked, grayed, unchecked. A box grayed from code
// still leaves that state on a click when AllowGrayed is off.
void CheckBox::UserClick() {
  if (!EffectivelyEnabled() || !Showing()) return;
  switch (state_) {
    case CheckState::Unchecked: SetState(CheckState::Checked); break;
    case CheckState::Checked: SetState(AllowGrayed ? CheckState::Grayed : CheckState::Unchecked); break;
    case CheckState::Grayed: SetState(CheckState::Unchecked); break;
  }
}

void CheckBox::CharDefault(char ch) {
  if (ch == ' ') UserClick();
}

void CheckBox::PaintTo(Canvas& c) {
  c.font = GetFont();
  c.brush.color = clr::Window;
  Rect box = Rect::Of(0, (Height() - 13) / 2, 13, 13);
  c.Rectangle(box);
  if (state_ != CheckState::Unchecked) {
    c.brush.clear = true;
    c.TextOut(box.left + 2, box.top, state_ == CheckState::Checked ? "x" : "-");
  }
  c.brush.clear = true;
  c.TextOut(17, (Height() - c.TextHeight()) / 2, Caption());
}

RadioButton::RadioButton(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 113, 17)); }

// checked_ is set before the siblings are cleared, and Click runs last, so a handler sees the
// group already settled. The nested calls end at once: clearing a button touches no siblings and
// fires no click. The group is the direct children of the same parent.
void RadioButton::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  Changed(Prop::Checked);
  if (c) {
    if (WinControl* p = Parent())
      for (Control* s : p->Controls())
        if (auto* r = dynamic_cast<RadioButton*>(s); r && r != this) r->SetChecked(false);
    Click();
  }
}

void RadioButton::UserClick() {
  if (!EffectivelyEnabled() || !Showing()) return;
  // A click on the checked button leaves it checked but still fires the event, which SetChecked
  // would suppress.
  if (checked_) Click();
  else SetChecked(true);
}

void RadioButton::PaintTo(Canvas& c) {
  c.font = GetFont();
  c.brush.clear = true;
  c.TextOut(0, (Height() - c.TextHeight()) / 2, checked_ ? "(*)" : "( )");
  c.TextOut(17, (Height() - c.TextHeight()) / 2, Caption());
}

RadioGroup::RadioGroup(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 185, 105));
  // Keeps the index valid when the list shrinks: with index 3 and only 3 items left it becomes -1,
  // without a click. The index is a position, so removing an earlier item leaves it pointing at a
  // different caption.
  items_.OnChange = [this] {
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    Changed(Prop::Items);
  };
}

// An index out of range counts as no selection, -1. The click fires after the new index is stored,
// and also when the selection is cleared.
void RadioGroup::SetItemIndex(int i) {
  if (i < -1 || i >= items_.Count()) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  Changed(Prop::ItemIndex);
  Click();
}

void RadioGroup::UserSelect(int i) {
  if (!EffectivelyEnabled() || !Showing()) return;
  SetItemIndex(i);
}

// The selection stops at both ends and does not wrap round. From no selection, -1, either
// direction selects item 0.
void RadioGroup::KeyDefault(Key& k, ShiftState) {
  if (items_.Count() == 0) return;
  if (k == key::Down || k == key::Right) SetItemIndex(std::min(itemIndex_ + 1, items_.Count() - 1));
  if (k == key::Up || k == key::Left) SetItemIndex(std::max(itemIndex_ - 1, 0));
}

void RadioGroup::PaintTo(Canvas& c) {
  c.font = GetFont();
  c.brush.clear = true;
  c.TextOut(8, 0, Caption());
  int lh = c.TextHeight();
  for (int i = 0; i < items_.Count(); ++i)
    c.TextOut(8, lh + i * (lh + 4), (i == itemIndex_ ? "(*) " : "( ) ") + items_[i]);
}

// ---------------------------------------------------------------- status bar, gauge

StatusBar::StatusBar(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 185, 19));
  SetAlign(Align::Bottom);
}

void StatusBar::SetSimplePanel(bool s) {
  simplePanel_ = s;
  Changed(Prop::Style);
}

void StatusBar::SetSimpleText(std::string_view t) {
  if (t == simpleText_) return;
  simpleText_ = std::string(t);
  Changed(Prop::Caption);
  Invalidate();
}

void StatusBar::AddPanel(const StatusPanel& p) {
  panels_.push_back(p);
  Changed(Prop::Items);
}

// An unknown index is ignored, and an unchanged text raises no notification, so it can be called
// often.
void StatusBar::SetPanelText(int i, std::string_view t) {
  if (i < 0 || i >= static_cast<int>(panels_.size()) || panels_[i].text == t) return;
  panels_[i].text = std::string(t);
  Changed(Prop::Items);
}

void StatusBar::ClearPanels() {
  panels_.clear();
  Changed(Prop::Items);
}

// In simple mode the panels are kept but not drawn. Otherwise each is clipped to its own width:
// widths of 50 and 80 start at 0 and 50.
void StatusBar::PaintTo(Canvas& c) {
  c.brush.color = clr::BtnFace;
  c.FillRect({0, 0, Width(), Height()});
  c.font = GetFont();
  c.brush.clear = true;
  if (simplePanel_) {
    c.TextRect({0, 0, Width(), Height()}, 2, 2, simpleText_);
    return;
  }
  int x = 0;
  for (const StatusPanel& p : panels_) {
    c.TextRect(Rect::Of(x, 0, p.width, Height()), x + 2, 2, p.text);
    x += p.width;
  }
}

Gauge::Gauge(Component* owner) : Control(owner) { SetBoundsRaw(Rect::Of(0, 0, 100, 100)); }

// Pushes the maximum up if needed, because std::clamp in SetProgress requires min_ <= max_. From 0
// to 100, a minimum of 150 makes the maximum and the progress 150 as well. SetMaxValue mirrors
// this.
void Gauge::SetMinValue(int v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  SetProgress(progress_);
  Changed(Prop::Value);
}

void Gauge::SetMaxValue(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetProgress(progress_);
  Changed(Prop::Value);
}

void Gauge::SetProgress(int v) {
  v = std::clamp(v, min_, max_);
  if (v == progress_) return;
  progress_ = v;
  Changed(Prop::Value);
  Invalidate();
}

// Rounds down: 20 in a range of 10 to 40 gives 33. The product is formed in long long since it
// could overflow an int, and an empty range returns 0 to avoid dividing by zero.
int Gauge::PercentDone() const {
  if (max_ == min_) return 0;
  return static_cast<int>((static_cast<long long>(progress_ - min_) * 100) / (max_ - min_));
}

void Gauge::PaintTo(Canvas& c) {
  Rect r{0, 0, Width(), Height()};
  c.brush.color = BackColor;
  c.FillRect(r);
  Rect done = r;
  // The bar follows the rounded percentage, not the raw progress, so it agrees with the number
  // shown: at 33 percent of 150 pixels it is 49 wide.
  done.right = r.left + r.Width() * PercentDone() / 100;
  c.brush.color = ForeColor;
  c.FillRect(done);
  if (ShowText) {
    std::string t = std::to_string(PercentDone()) + "%";
    c.font = GetFont();
    c.brush.clear = true;
    c.TextOut(AlignedX(r, c.TextWidth(t), Alignment::Center), (Height() - c.TextHeight()) / 2, t);
  }
}

// ---------------------------------------------------------------- image, paint box, splitter

Image::Image(Component* owner) : Control(owner) { SetBoundsRaw(Rect::Of(0, 0, 105, 105)); }

void Image::SetPicture(const Bitmap& b) {
  picture_ = b;
  // An empty picture leaves the size alone, so clearing the image does not collapse the control.
  // AutoSize takes effect only when a picture is set.
  if (AutoSize && !b.Empty()) SetBounds(Left(), Top(), b.Width(), b.Height());
  Changed(Prop::Picture);
}

void Image::PaintTo(Canvas& c) {
  if (picture_.Empty()) return;
  // A picture larger than the control gets a negative offset and is cropped evenly on both sides:
  // 125 wide in 105 starts at -10.
  int x = Center ? (Width() - picture_.Width()) / 2 : 0;
  int y = Center ? (Height() - picture_.Height()) / 2 : 0;
  c.DrawTransparent(x, y, picture_, Transparent ? picture_.TransparentColor : clr::None, {0, 0, Width(), Height()});
}

PaintBox::PaintBox(Component* owner) : Control(owner) { SetBoundsRaw(Rect::Of(0, 0, 105, 105)); }

void PaintBox::PaintTo(Canvas& c) {
  if (OnPaint) OnPaint(this, c);
}

Splitter::Splitter(Component* owner) : Control(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 3, 100));
  SetAlign(Align::Left);
}

// Finds the visible neighbour with the same alignment whose edge exactly touches the bar, resizes
// it and lets the parent lay out again, which moves the bar too. If several touch, the last in the
// parent's order is used; if none does, nothing happens and OnMoved does not fire.
void Splitter::UserDrag(int delta) {
  WinControl* p = Parent();
  if (!p || delta == 0) return;
  // the control aligned on the same side just before the splitter
  Control* target = nullptr;
  for (Control* c : p->Controls()) {
    if (c == this || c->GetAlign() != GetAlign() || !c->Visible()) continue;
    switch (GetAlign()) {
      case Align::Left:
        if (c->BoundsRect().right == Left()) target = c;
        break;
      case Align::Right:
        if (c->Left() == BoundsRect().right) target = c;
        break;
      case Align::Top:
        if (c->BoundsRect().bottom == Top()) target = c;
        break;
      case Align::Bottom:
        if (c->Top() == BoundsRect().bottom) target = c;
        break;
      default: break;
    }
  }
  if (!target) return;
  switch (GetAlign()) {
    case Align::Left: target->SetWidth(std::max(MinSize, target->Width() + delta)); break;
    // For Right and Bottom the neighbour lies beyond the bar, so a positive drag shrinks it.
    // Dragging a width of 100 by 80 stops at MinSize, 30 by default.
    case Align::Right: target->SetWidth(std::max(MinSize, target->Width() - delta)); break;
    case Align::Top: target->SetHeight(std::max(MinSize, target->Height() + delta)); break;
    case Align::Bottom: target->SetHeight(std::max(MinSize, target->Height() - delta)); break;
    default: break;
  }
  p->Realign();
  if (OnMoved) OnMoved(this);
}

// ---------------------------------------------------------------- tool bar

ToolBar::ToolBar(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 185, 29));
  SetAlign(Align::Top);
}

// Separators and dividers are 8 wide, other children ButtonWidth: button, separator, button stand
// at 0, 23 and 31. Hidden children leave no gap. Styles and sizes are plain fields, so call this
// again after changing them.
void ToolBar::Arrange() {
  int x = 0;
  for (Control* c : Controls()) {
    if (!c->Visible()) continue;
    auto* tb = dynamic_cast<ToolButton*>(c);
    int w = tb && (tb->Style == ToolButtonStyle::Separator || tb->Style == ToolButtonStyle::Divider) ? 8 : ButtonWidth;
    c->SetBounds(x, 2, w, ButtonHeight);
    x += w;
  }
}

ToolButton::ToolButton(Component* owner) : Control(owner) { SetBoundsRaw(Rect::Of(0, 0, 23, 22)); }

void ToolButton::SetParent(WinControl* parent) {
  // The parent must be set first, so that Arrange finds this button among the bar's controls.
  Control::SetParent(parent);
  if (auto* tb = dynamic_cast<ToolBar*>(parent)) tb->Arrange();
}

void ToolButton::PaintTo(Canvas& c) {
  if (Style == ToolButtonStyle::Separator || Style == ToolButtonStyle::Divider) return;
  if (auto* tb = dynamic_cast<ToolBar*>(Parent()); tb && tb->ShowCaptions) {
    c.font = GetFont();
    c.brush.clear = true;
    c.TextOut(2, 2, StripAmpersands(Caption()));
  }
}

// ---------------------------------------------------------------- dates

plat::ui::Date Today() {
  DateTime n = plat::Now();
  return {n.year, n.month, n.day};
}

MonthCalendar::MonthCalendar(Component* owner) : WinControl(owner), date_(Today()) {
  SetBoundsRaw(Rect::Of(0, 0, 191, 154));
}

void MonthCalendar::SetDate(plat::ui::Date d) {
  if (d == date_) return;
  date_ = d;
  Changed(Prop::Value);
}

// The date is stored before the events, so handlers read the picked day. Click fires even if that
// day was already selected, and on a double click it comes before DblClick.
void MonthCalendar::UserPick(plat::ui::Date d, bool doubleClick) {
  if (!EffectivelyEnabled() || !Showing()) return;
  SetDate(d);
  Click();
  if (doubleClick) DblClick();
}

DatePicker::DatePicker(Component* owner) : WinControl(owner), date_(Today()) { SetBoundsRaw(Rect::Of(0, 0, 186, 21)); }

// OnChange fires for changes from code as well as from the user, but not when the date stays the
// same.
void DatePicker::SetDate(plat::ui::Date d) {
  if (d == date_) return;
  date_ = d;
  Changed(Prop::Value);
  if (OnChange) OnChange(this);
}

void DatePicker::UserSetDate(plat::ui::Date d) {
  if (!EffectivelyEnabled() || !Showing()) return;
  SetDate(d);
}

}  // namespace plat::ui
