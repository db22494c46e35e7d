#pragma once
// The object model: components owned by components, controls placed in
// windowed controls. Every change a driver must show is reported to it
// (Driver::Changed); drivers feed user input back through the User* calls.
//
// Lifetime: an owner frees the components it owns; a windowed control frees
// the controls placed in it. Destruction fires no events.
//
// Event order kept from the toolkit the programs were written for:
// - setting a text to its current value fires no change event;
// - focus moves fire the old control's OnExit before the new one's OnEnter;
// - keys: menu shortcuts, then OnKeyDown (the form first when KeyPreview),
//   then Tab/Enter/Esc navigation (default and cancel buttons), then
//   OnKeyPress with a changeable character (the form first when KeyPreview),
//   then the control's own handling of the character, then OnKeyUp.
#pragma GCC visibility push(default)

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphics.h"
#include "platform/ui/types.h"

namespace plat::ui {

class Form;
class WinControl;
class PopupMenu;
class Action;

// What a component is, for drivers that mirror the model.
enum class Kind {
  Component,
  Control,
  WinControl,
  Form,
  Panel,
  GroupBox,
  RadioGroup,
  ScrollBox,
  Label,
  Edit,
  Memo,
  Button,
  BitBtn,
  CheckBox,
  RadioButton,
  ComboBox,
  ListBox,
  HeaderControl,
  TreeView,
  ListView,
  PageControl,
  TabSheet,
  StatusBar,
  Gauge,
  MonthCalendar,
  DatePicker,
  Image,
  Splitter,
  ToolBar,
  ToolButton,
  PaintBox,
  Timer,
  MainMenu,
  PopupMenu,
  MenuItem,
  ApplicationEvents,
  OpenDialog,
  SaveDialog,
  Action,
  ActionList,
};
const char* KindName(Kind k);

// Which part of a component changed.
enum class Prop {
  Bounds,
  Visible,
  Enabled,
  Caption,
  Hint,
  Font,
  Color,
  Parent,
  Items,
  ItemIndex,
  Selection,
  ReadOnly,
  Checked,
  Value,
  Sections,
  Picture,
  Style,
  ModalResult,
  Active,
  Menu,
  Columns,
  Alpha,
};

class Component : public Object {
 public:
  explicit Component(Component* owner = nullptr);
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual Kind GetKind() const { return Kind::Component; }
  Component* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name);
  const std::vector<Component*>& Components() const { return owned_; }
  int ComponentCount() const { return static_cast<int>(owned_.size()); }
  // An owned component by name (case ignored), this level only.
  Component* FindComponent(std::string_view name) const;
  // Anywhere below this component (owned or placed), by name; nullptr when none.
  Component* FindDeep(std::string_view name) const;

  std::intptr_t Tag = 0;
  // Drivers keep their own object here (e.g. the widget that shows it).
  void* DriverData = nullptr;

  bool Destroying() const { return destroying_; }
  // Tells the driver the component exists; called by constructors of the model.
  void Announce();
  void Changed(Prop p);

 protected:
  // Frees owned components now (used by destructors of windowed controls,
  // which must free them while their own parts still exist).
  void FreeOwned();
  bool destroying_ = false;

 private:
  void Insert(Component* c);
  void Remove(Component* c);
  Component* owner_ = nullptr;
  std::string name_;
  std::vector<Component*> owned_;
  bool announced_ = false;
};

class Control : public Component {
 public:
  explicit Control(Component* owner = nullptr);
  ~Control() override;
  Kind GetKind() const override { return Kind::Control; }

  WinControl* Parent() const { return parent_; }
  virtual void SetParent(WinControl* parent);
  Form* ParentForm() const;
  // This control or a window it sits in is being torn down: no layout and no
  // resize events then, since siblings may already be gone.
  bool InDestroyedTree() const;

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  Rect BoundsRect() const { return bounds_; }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  // The client area: children are placed in its coordinates (a form's frame
  // lies outside it; a panel's bevels lie inside it).
  virtual Rect ClientRect() const { return {0, 0, Width(), Height()}; }
  // The part of the client area that aligned children share (inside bevels,
  // a group's caption, a page control's tabs).
  virtual Rect AlignRect() const { return ClientRect(); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Top-left in screen coordinates.
  Point ScreenOrigin() const;

  Align GetAlign() const { return align_; }
  void SetAlign(Align a);
  Anchors GetAnchors() const { return anchors_; }
  void SetAnchors(Anchors a);
  struct SizeConstraints {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;  // 0 = no limit
  };
  const SizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const SizeConstraints& c);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and in every parent up to a shown form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool e);
  // Enabled itself and in every parent.
  bool EffectivelyEnabled() const;

  // Caption and text share one value, as they do in the toolkit.
  const std::string& Caption() const { return text_; }
  void SetCaption(std::string_view s) { SetText(s); }
  const std::string& Text() const { return text_; }
  virtual void SetText(std::string_view s);

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view h);
  bool ShowHint = true;

  const plat::ui::Font& GetFont() const { return font_; }
  void SetFont(const plat::ui::Font& f);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool p);
  Color GetColor() const { return color_; }
  void SetColor(Color c);

  PopupMenu* Popup() const { return popup_; }
  void SetPopup(PopupMenu* m) { popup_ = m; }
  Action* GetAction() const { return action_; }
  virtual void SetAction(Action* a);
  // Copies an action's caption, hint, enabled, visible (and checked where it applies).
  virtual void ActionChanged();

  NotifyEvent OnClick, OnDblClick, OnResize;

  // Fires OnClick (an action's OnExecute when linked and no OnClick is set).
  virtual void Click();
  virtual void DblClick();
  void Invalidate();
  void Repaint() { Invalidate(); }
  // Paints the control's own look into a canvas (drivers call it; owner-drawn
  // parts fire their draw events from here).
  virtual void PaintTo(Canvas& canvas);

  // --- user input, fed by drivers ---------------------------------------
  virtual void UserClick();
  virtual void UserDblClick();
  // The mouse moved onto the control: the application's hint follows it.
  void UserHover();

  // Anchors remembered against the parent's client size.
  void AnchorsCapture();
  void AnchorsApply(int parentWidth, int parentHeight);

 protected:
  virtual void TextChanged() {}
  virtual void FontChanged() {}
  virtual void BoundsChanged() {}
  void SetBoundsRaw(const Rect& r);
  void ToOuterEdge();
  void ParentFontChanged(const plat::ui::Font& f);
  friend class WinControl;

 private:
  WinControl* parent_ = nullptr;
  Rect bounds_;
  Align align_ = Align::None;
  Anchors anchors_ = akLeft | akTop;
  SizeConstraints constraints_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  std::string hint_;
  plat::ui::Font font_;
  bool parentFont_ = true;
  Color color_ = clr::BtnFace;
  PopupMenu* popup_ = nullptr;
  Action* action_ = nullptr;
  // anchor margins: right and bottom distances to the parent's client edges
  int anchorRight_ = -1, anchorBottom_ = -1;
  bool anchorsKnown_ = false;
};

class WinControl : public Control {
 public:
  explicit WinControl(Component* owner = nullptr);
  ~WinControl() override;
  Kind GetKind() const override { return Kind::WinControl; }

  const std::vector<Control*>& Controls() const { return children_; }
  int ControlCount() const { return static_cast<int>(children_.size()); }

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop = true;
  // A control that takes the focus at all (labels, panels and the like do not).
  virtual bool Focusable() const { return true; }
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();
  // Keys the control handles itself rather than as dialog navigation.
  virtual bool WantsKey(Key k) const { return false; }

  NotifyEvent OnEnter, OnExit;
  KeyEvent OnKeyDown, OnKeyUp;
  KeyPressEvent OnKeyPress;

  // Aligned and anchored children are laid out against the client area.
  void Realign();
  void DisableAlign() { ++alignLock_; }
  void EnableAlign();

  // --- user input, fed by drivers ---------------------------------------
  // A key went down with this control focused (the whole pipeline in the
  // header comment runs; a key with a character also runs the character).
  // True when the key (or, without one, the character) reached the control's
  // own handling: no shortcut, navigation or handler took it first. A driver
  // lets its widget act on such a key where the model has no handling of it.
  bool UserKey(Key k, ShiftState shift = 0, char ch = 0);
  // A typed character alone (drivers that deliver characters apart from keys).
  void UserChar(char ch);

  // Default handling, after the events: overridden by controls.
  virtual void KeyDefault(Key& k, ShiftState shift) {}
  virtual void CharDefault(char ch) {}
  void DoEnter();
  void DoExit();

 protected:
  void BoundsChanged() override;
  void FontChanged() override;
  friend class Control;
  friend class Form;
  void AddChild(Control* c);
  void RemoveChild(Control* c);
  std::vector<Control*> children_;
  std::vector<WinControl*> tabList_;
  int alignLock_ = 0;
  bool aligning_ = false;
};

// The character a key produces by itself (Enter 13, Esc 27, Backspace 8,
// Tab 9, digits, letters as upper-case ASCII with Shift, lower without).
char KeyChar(Key k, ShiftState shift);

}  // namespace plat::ui

#pragma GCC visibility pop
