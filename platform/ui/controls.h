#pragma once
// Standard controls: panels, labels, edits, memos, buttons, check and radio
// boxes, status bar, gauge, image, splitter, tool bar, calendar and date picker.
#pragma GCC visibility push(default)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stringlist.h"
#include "platform/ui/control.h"

namespace plat::ui {

enum class Bevel { None, Lowered, Raised };
enum class BorderKind { None, Single };

class Panel : public WinControl {
 public:
  explicit Panel(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Panel; }
  bool Focusable() const override { return false; }
  Rect AlignRect() const override;
  Bevel BevelInner() const { return bevelInner_; }
  Bevel BevelOuter() const { return bevelOuter_; }
  void SetBevels(Bevel inner, Bevel outer);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  Alignment CaptionAlignment = Alignment::Center;
  void PaintTo(Canvas& canvas) override;

 private:
  int Inset() const;
  Bevel bevelInner_ = Bevel::None, bevelOuter_ = Bevel::Raised;
  int bevelWidth_ = 1, borderWidth_ = 0;
};

class GroupBox : public WinControl {
 public:
  explicit GroupBox(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::GroupBox; }
  bool Focusable() const override { return false; }
  Rect AlignRect() const override;
};

struct ScrollBarInfo {
  bool visible = true;
  int position = 0;
  int range = 0;  // content size; 0 = follows the children
};

class ScrollBox : public WinControl {
 public:
  explicit ScrollBox(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::ScrollBox; }
  bool Focusable() const override { return false; }
  BorderKind Border = BorderKind::Single;
  ScrollBarInfo HorzScrollBar, VertScrollBar;
  // Extent of the children (right-most and bottom-most edges).
  Size ContentSize() const;
  void ScrollTo(int x, int y);
};

class Label : public Control {
 public:
  explicit Label(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Label; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  Layout VerticalLayout = Layout::Top;
  bool Transparent = false;
  WinControl* FocusControl = nullptr;
  // The lines as shown: the caption without its "&" accelerator marks ("&&"
  // shows one "&"), split at line breaks and, with word wrap, at blanks to fit
  // the width (a word wider than the width stays whole).
  std::vector<std::string> Lines() const;
  void PaintTo(Canvas& canvas) override;
  // Recomputes the size when AutoSize is on.
  void AdjustSize();

 protected:
  void TextChanged() override { AdjustSize(); }
  void FontChanged() override { AdjustSize(); }
  void BoundsChanged() override;

 private:
  bool autoSize_ = true, wordWrap_ = false, adjusting_ = false;
  Alignment alignment_ = Alignment::Left;
};

enum class CharCase { Normal, Upper, Lower };

// A one-line edit box with a caret and a selection. The caret stands before
// the character of its index (0 = the start); the selection runs from
// SelStart for SelLength characters, and the caret is at its end.
class Edit : public WinControl {
 public:
  explicit Edit(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Edit; }
  void SetText(std::string_view s) override;

  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSelStart(int pos);  // also empties the selection
  void SetSelLength(int len);
  void Select(int start, int length);
  std::string SelText() const;
  // Replaces the selection by s (the caret after it); fires OnChange.
  void SetSelText(std::string_view s);
  void SelectAll();
  void ClearSelection();

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  int MaxLength = 0;  // 0 = no limit
  char PasswordChar = 0;
  plat::ui::CharCase Case = plat::ui::CharCase::Normal;
  bool AutoSelect = true;
  Alignment TextAlignment = Alignment::Left;
  BorderKind Border = BorderKind::Single;

  NotifyEvent OnChange;
  bool Modified = false;

  // Typing: inserts a character at the caret as the user would.
  bool WantsKey(Key k) const override { return k == key::Left || k == key::Right || k == key::Up || k == key::Down; }
  void CharDefault(char ch) override;
  void KeyDefault(Key& k, ShiftState shift) override;
  // The driver's widget changed the text or the selection itself.
  void UserSetText(std::string_view s);
  void UserSelect(int start, int length);
  void PaintTo(Canvas& canvas) override;

 protected:
  void Change();
  void SetTextRaw(std::string_view s);
  // Inserts typed text at the caret, keeping MaxLength and read-only.
  void TypeText(std::string_view s);
  int selStart_ = 0, selLength_ = 0;
  bool caretLeft_ = false;  // the caret stands at the selection's start
  bool readOnly_ = false;
  friend class WinControl;
};

// An edit box with its own caption label kept above it (3 pixels between).
class LabeledEdit : public Edit {
 public:
  explicit LabeledEdit(Component* owner = nullptr);
  Label* EditLabel;
  int LabelSpacing = 3;
  void SetParent(WinControl* parent) override;
  void SetVisible(bool v) override;

 protected:
  void BoundsChanged() override;
  void PlaceLabel();
};

enum class ScrollBars { None, Horizontal, Vertical, Both };

// Several lines of text; Text() holds them joined by "\r\n".
class Memo : public Edit {
 public:
  explicit Memo(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Memo; }
  // A view of the text as lines.
  class LinesView {
   public:
    explicit LinesView(Memo* m) : memo_(m) {}
    int Count() const;
    std::string operator[](int i) const;
    void Add(std::string_view line);
    void Clear();
    void Delete(int i);
    void SetText(std::string_view text);  // "\r\n", "\n" or "\r" separated
    std::string Text() const;
    void Assign(const StringList& list);
    std::vector<std::string> ToVector() const;

   private:
    Memo* memo_;
  };
  LinesView Lines() { return LinesView(this); }
  const LinesView Lines() const { return LinesView(const_cast<Memo*>(this)); }

  ScrollBars Bars = ScrollBars::None;
  bool WantReturns = true;
  bool WantTabs = false;
  bool WordWrap = true;
  bool WantsKey(Key k) const override;
  void CharDefault(char ch) override;
  void PaintTo(Canvas& canvas) override;
};

class Button : public WinControl {
 public:
  explicit Button(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Button; }
  bool Default() const { return default_; }
  void SetDefault(bool d);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool c);
  // Set on the form before OnClick runs (OnClick may set it back to none).
  int ModalResult = mrNone;
  void Click() override;
  void CharDefault(char ch) override;  // blank clicks
  void PaintTo(Canvas& canvas) override;

 private:
  bool default_ = false, cancel_ = false;
};

enum class ButtonLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };

class BitBtn : public Button {
 public:
  explicit BitBtn(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::BitBtn; }
  Bitmap Glyph;
  int NumGlyphs = 1;
  ButtonLayout GlyphLayout = ButtonLayout::GlyphLeft;
  int Spacing = 4, Margin = -1;
  void SetGlyph(const Bitmap& b);
};

enum class CheckState { Unchecked, Checked, Grayed };

class CheckBox : public WinControl {
 public:
  explicit CheckBox(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::CheckBox; }
  bool Checked() const { return state_ == CheckState::Checked; }
  // A change fires OnClick, as a click would.
  void SetChecked(bool c);
  CheckState State() const { return state_; }
  void SetState(CheckState s);
  bool AllowGrayed = false;
  Alignment CaptionSide = Alignment::Right;
  void UserClick() override;           // toggles, then OnClick
  void CharDefault(char ch) override;  // blank toggles
  void PaintTo(Canvas& canvas) override;

 private:
  CheckState state_ = CheckState::Unchecked;
};

class RadioButton : public WinControl {
 public:
  explicit RadioButton(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::RadioButton; }
  bool Checked() const { return checked_; }
  // Checking one unchecks its siblings and fires OnClick.
  void SetChecked(bool c);
  void UserClick() override;
  void PaintTo(Canvas& canvas) override;

 private:
  bool checked_ = false;
};

// A group box of radio buttons made from a list of captions.
class RadioGroup : public WinControl {
 public:
  explicit RadioGroup(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::RadioGroup; }
  StringList& Items() { return items_; }
  const StringList& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // A change fires OnClick.
  void SetItemIndex(int i);
  int Columns = 1;
  void UserSelect(int i);
  void KeyDefault(Key& k, ShiftState shift) override;
  void PaintTo(Canvas& canvas) override;

 private:
  StringList items_;
  int itemIndex_ = -1;
};

struct StatusPanel {
  std::string text;
  int width = 50;
  Alignment alignment = Alignment::Left;
};

class StatusBar : public WinControl {
 public:
  explicit StatusBar(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::StatusBar; }
  bool Focusable() const override { return false; }
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool s);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(std::string_view t);
  const std::vector<StatusPanel>& Panels() const { return panels_; }
  void AddPanel(const StatusPanel& p);
  void SetPanelText(int i, std::string_view t);
  void ClearPanels();
  bool SizeGrip = true;
  void PaintTo(Canvas& canvas) override;

 private:
  bool simplePanel_ = false;
  std::string simpleText_;
  std::vector<StatusPanel> panels_;
};

enum class GaugeKind { HorizontalBar, VerticalBar, Text, Pie, Needle };

class Gauge : public Control {
 public:
  explicit Gauge(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Gauge; }
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  void SetMinValue(int v);
  void SetMaxValue(int v);
  // Kept within [MinValue, MaxValue].
  void SetProgress(int v);
  void AddProgress(int delta) { SetProgress(progress_ + delta); }
  int PercentDone() const;
  GaugeKind Style = GaugeKind::HorizontalBar;
  Color ForeColor = clr::Black, BackColor = clr::White;
  BorderKind Border = BorderKind::Single;
  bool ShowText = true;
  void PaintTo(Canvas& canvas) override;

 private:
  int min_ = 0, max_ = 100, progress_ = 0;
};

class Image : public Control {
 public:
  explicit Image(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Image; }
  const Bitmap& Picture() const { return picture_; }
  void SetPicture(const Bitmap& b);
  bool Stretch = false, Center = false, Proportional = false, Transparent = false;
  bool AutoSize = false;
  void PaintTo(Canvas& canvas) override;

 private:
  Bitmap picture_;
};

// A control the owner paints: OnPaint runs with the control's canvas.
class PaintBox : public Control {
 public:
  explicit PaintBox(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::PaintBox; }
  std::function<void(Object* sender, Canvas& canvas)> OnPaint;
  void PaintTo(Canvas& canvas) override;
};

// Drag bar that resizes the aligned control before it.
class Splitter : public Control {
 public:
  explicit Splitter(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::Splitter; }
  int MinSize = 30;
  bool AutoSnap = true;
  NotifyEvent OnMoved;
  // The user dragged the bar by delta pixels (right or down positive).
  void UserDrag(int delta);
};

class ToolBar : public WinControl {
 public:
  explicit ToolBar(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::ToolBar; }
  bool Focusable() const override { return false; }
  int ButtonWidth = 23, ButtonHeight = 22;
  bool ShowCaptions = false, Flat = true;
  // Places the tool buttons side by side from the left.
  void Arrange();
};

enum class ToolButtonStyle { Button, Check, Separator, Divider };

class ToolButton : public Control {
 public:
  explicit ToolButton(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::ToolButton; }
  ToolButtonStyle Style = ToolButtonStyle::Button;
  int ImageIndex = -1;
  bool Down = false;
  void SetParent(WinControl* parent) override;
  void PaintTo(Canvas& canvas) override;
};

class MonthCalendar : public WinControl {
 public:
  explicit MonthCalendar(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::MonthCalendar; }
  plat::ui::Date Date() const { return date_; }
  void SetDate(plat::ui::Date d);
  // The user picked a day: OnClick fires (and OnDblClick on a double click).
  void UserPick(plat::ui::Date d, bool doubleClick = false);

 private:
  plat::ui::Date date_;
};

enum class DatePickerKind { Date, Time };

class DatePicker : public WinControl {
 public:
  explicit DatePicker(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::DatePicker; }
  plat::ui::Date Date() const { return date_; }
  // A change fires OnChange.
  void SetDate(plat::ui::Date d);
  DatePickerKind PickerKind = DatePickerKind::Date;
  bool ShowCheckbox = false;
  bool Checked = true;
  NotifyEvent OnChange;
  void UserSetDate(plat::ui::Date d);

 private:
  plat::ui::Date date_;
};

// The date of today from the system clock.
plat::ui::Date Today();

}  // namespace plat::ui

#pragma GCC visibility pop
