#include "platform/ui/control.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"

namespace plat::ui {

const char* KindName(Kind k) {
  static const char* const names[] = {
      "Component",         "Control",    "WinControl", "Form",          "Panel",      "GroupBox",  "RadioGroup",
      "ScrollBox",         "Label",      "Edit",       "Memo",          "Button",     "BitBtn",    "CheckBox",
      "RadioButton",       "ComboBox",   "ListBox",    "HeaderControl", "TreeView",   "ListView",  "PageControl",
      "TabSheet",          "StatusBar",  "Gauge",      "MonthCalendar", "DatePicker", "Image",     "Splitter",
      "ToolBar",           "ToolButton", "PaintBox",   "Timer",         "MainMenu",   "PopupMenu", "MenuItem",
      "ApplicationEvents", "OpenDialog", "SaveDialog", "Action",        "ActionList"};
  auto i = static_cast<std::size_t>(k);
  return i < std::size(names) ? names[i] : "?";
}

// ---------------------------------------------------------------- Component

Component::Component(Component* owner) {
  if (owner) owner->Insert(this);
}

Component::~Component() {
  destroying_ = true;
  FreeOwned();
  if (owner_) owner_->Remove(this);
  if (announced_) {
    if (Driver* d = App().DriverIfAny()) d->Destroyed(this);
  }
}

void Component::FreeOwned() {
  destroying_ = true;
  while (!owned_.empty()) {
    Component* c = owned_.back();
    delete c;  // removes itself from owned_
    if (!owned_.empty() && owned_.back() == c) owned_.pop_back();
  }
}

void Component::Insert(Component* c) {
  owned_.push_back(c);
  c->owner_ = this;
}

void Component::Remove(Component* c) {
  auto it = std::find(owned_.begin(), owned_.end(), c);
  if (it != owned_.end()) owned_.erase(it);
  c->owner_ = nullptr;
}

void Component::SetName(std::string_view name) { name_ = std::string(name); }

Component* Component::FindComponent(std::string_view name) const {
  for (Component* c : owned_)
    if (AnsiSameText(c->name_, name)) return c;
  return nullptr;
}

Component* Component::FindDeep(std::string_view name) const {
  for (Component* c : owned_) {
    if (AnsiSameText(c->name_, name)) return c;
  }
  if (auto* w = dynamic_cast<const WinControl*>(this)) {
    for (Control* c : w->Controls())
      if (AnsiSameText(c->Name(), name)) return c;
  }
  for (Component* c : owned_)
    if (Component* r = c->FindDeep(name)) return r;
  if (auto* w = dynamic_cast<const WinControl*>(this)) {
    for (Control* c : w->Controls())
      if (Component* r = c->FindDeep(name)) return r;
  }
  return nullptr;
}

void Component::Announce() {
  if (announced_ || destroying_) return;
  announced_ = true;
  App().Drv().Created(this);
}

void Component::Changed(Prop p) {
  if (!announced_ || destroying_) return;
  if (Driver* d = App().DriverIfAny()) d->Changed(this, p);
}

// ---------------------------------------------------------------- Control

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  destroying_ = true;
  if (Form* f = ParentForm()) {
    // the focus leaves quietly
    WinControl* a = f->activeControl_;
    for (Control* c = a; c; c = c->Parent())
      if (c == this) {
        f->activeControl_ = nullptr;
        break;
      }
  }
  if (action_) action_->Unlink(this);
  if (parent_) parent_->RemoveChild(this);
}

void Control::SetParent(WinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) {
    parent_->AddChild(this);
    if (parentFont_) font_ = parent_->GetFont();
    anchorsKnown_ = false;
    AnchorsCapture();
    if (align_ != Align::None) {
      ToOuterEdge();
      parent_->Realign();
    }
    // announce once the control is complete and placed in a shown tree
    bool announced = false;
    for (WinControl* p = parent_; p; p = p->Parent()) {
      if (auto* f = dynamic_cast<Form*>(p)) {
        announced = f->Visible();
        break;
      }
    }
    if (announced) Announce();
  }
  Changed(Prop::Parent);
}

Form* Control::ParentForm() const {
  const Control* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const Form*>(c)) return const_cast<Form*>(f);
    c = c->parent_;
  }
  return nullptr;
}

bool Control::InDestroyedTree() const {
  for (const Control* c = this; c; c = c->parent_)
    if (c->destroying_) return true;
  return false;
}

void Control::SetBoundsRaw(const Rect& r) {
  if (r == bounds_) return;
  bool resized = r.Width() != bounds_.Width() || r.Height() != bounds_.Height();
  bounds_ = r;
  Changed(Prop::Bounds);
  BoundsChanged();
  if (resized && OnResize && !InDestroyedTree()) OnResize(this);
}

void Control::SetBounds(int left, int top, int width, int height) {
  if (constraints_.minWidth > 0) width = std::max(width, constraints_.minWidth);
  if (constraints_.maxWidth > 0) width = std::min(width, constraints_.maxWidth);
  if (constraints_.minHeight > 0) height = std::max(height, constraints_.minHeight);
  if (constraints_.maxHeight > 0) height = std::min(height, constraints_.maxHeight);
  width = std::max(0, width);
  height = std::max(0, height);
  Rect r = Rect::Of(left, top, width, height);
  if (r == bounds_) return;
  SetBoundsRaw(r);
  if (parent_ && !parent_->aligning_) {
    anchorsKnown_ = false;
    AnchorsCapture();
    if (align_ != Align::None) parent_->Realign();
  }
}

Point Control::ScreenOrigin() const {
  Point p{Left(), Top()};
  for (const WinControl* w = parent_; w; w = w->Parent()) {
    p.x += w->Left();
    p.y += w->Top();
    if (auto* f = dynamic_cast<const Form*>(w)) {
      Rect fi = f->FrameInsets();
      p.x += fi.left;
      p.y += fi.top;
    }
  }
  return p;
}

void Control::SetAlign(Align a) {
  if (a == align_) return;
  align_ = a;
  Changed(Prop::Bounds);
  if (parent_) {
    ToOuterEdge();
    parent_->Realign();
  }
}

void Control::ToOuterEdge() {
  // a newly aligned bottom or right control goes to the outer edge of its
  // side; a top or left one keeps its place (after equals, as in creation order)
  Rect cr = parent_->AlignRect();
  int outside = 1 << 20;
  switch (align_) {
    case Align::Bottom: bounds_ = Rect::Of(bounds_.left, cr.bottom + outside, Width(), Height()); break;
    case Align::Right: bounds_ = Rect::Of(cr.right + outside, bounds_.top, Width(), Height()); break;
    default: break;
  }
}

void Control::SetAnchors(Anchors a) {
  anchors_ = a;
  anchorsKnown_ = false;
  AnchorsCapture();
}

void Control::SetConstraints(const SizeConstraints& c) {
  constraints_ = c;
  SetBounds(Left(), Top(), Width(), Height());
}

void Control::AnchorsCapture() {
  if (!parent_ || anchorsKnown_) return;
  Rect cr = parent_->ClientRect();
  anchorRight_ = cr.Width() - bounds_.right;
  anchorBottom_ = cr.Height() - bounds_.bottom;
  anchorsKnown_ = true;
}

void Control::AnchorsApply(int pw, int ph) {
  if (!anchorsKnown_ || align_ != Align::None) return;
  int l = Left(), t = Top(), w = Width(), h = Height();
  if (anchors_ & akRight) {
    if (anchors_ & akLeft) w = pw - l - anchorRight_;
    else l = pw - anchorRight_ - w;
  }
  if (anchors_ & akBottom) {
    if (anchors_ & akTop) h = ph - t - anchorBottom_;
    else t = ph - anchorBottom_ - h;
  }
  w = std::max(0, w);
  h = std::max(0, h);
  SetBoundsRaw(Rect::Of(l, t, w, h));
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(Prop::Visible);
  if (!v) {
    // a hidden control gives the focus up quietly
    if (Form* f = ParentForm(); f && f != this) {
      for (Control* c = f->activeControl_; c; c = c->Parent())
        if (c == this) {
          f->activeControl_ = nullptr;
          break;
        }
    }
  }
  if (parent_ && align_ != Align::None) parent_->Realign();
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
    if (!c->parent_) return dynamic_cast<const Form*>(c) != nullptr;
  }
  return false;
}

void Control::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Changed(Prop::Enabled);
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void Control::SetText(std::string_view s) {
  if (s == text_) return;
  text_ = std::string(s);
  Changed(Prop::Caption);
  TextChanged();
}

void Control::SetHint(std::string_view h) {
  if (h == hint_) return;
  hint_ = std::string(h);
  Changed(Prop::Hint);
}

void Control::SetFont(const plat::ui::Font& f) {
  parentFont_ = false;
  if (f == font_) return;
  font_ = f;
  Changed(Prop::Font);
  FontChanged();
}

void Control::ParentFontChanged(const plat::ui::Font& f) {
  if (!parentFont_ || f == font_) return;
  font_ = f;
  Changed(Prop::Font);
  FontChanged();
}

void Control::SetParentFont(bool p) {
  parentFont_ = p;
  if (p && parent_) ParentFontChanged(parent_->GetFont());
}

void Control::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Changed(Prop::Color);
}

void Control::SetAction(Action* a) {
  if (a == action_) return;
  if (action_) action_->Unlink(this);
  action_ = a;
  if (action_) {
    action_->Link(this);
    ActionChanged();
  }
}

void Control::ActionChanged() {
  if (!action_) return;
  SetCaption(action_->Caption());
  SetHint(action_->Hint());
  SetEnabled(action_->Enabled());
  SetVisible(action_->Visible());
}

void Control::Click() {
  if (OnClick) OnClick(this);
  else if (action_) action_->Execute();
}

void Control::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void Control::Invalidate() {
  if (Driver* d = App().DriverIfAny()) d->Invalidate(this);
}

void Control::PaintTo(Canvas& canvas) {}

void Control::UserClick() {
  if (!EffectivelyEnabled() || !Showing()) return;
  Click();
}

void Control::UserDblClick() {
  if (!EffectivelyEnabled() || !Showing()) return;
  DblClick();
}

void Control::UserHover() {
  // an empty hint is taken from the parents; the long part follows "|"
  const Control* c = this;
  while (c && c->hint_.empty()) c = c->parent_;
  std::string h = c ? c->hint_ : std::string();
  if (auto bar = h.find('|'); bar != std::string::npos) h = h.substr(bar + 1);
  App().SetHint(h);
}

// ---------------------------------------------------------------- WinControl

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  destroying_ = true;
  FreeOwned();
  while (!children_.empty()) {
    Control* c = children_.back();
    delete c;
    if (!children_.empty() && children_.back() == c) children_.pop_back();
  }
}

void WinControl::AddChild(Control* c) {
  children_.push_back(c);
  if (auto* w = dynamic_cast<WinControl*>(c)) tabList_.push_back(w);
}

void WinControl::RemoveChild(Control* c) {
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
  tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), c), tabList_.end());
  if (c->align_ != Align::None && !InDestroyedTree()) Realign();
}

int WinControl::TabOrder() const {
  if (!Parent()) return 0;
  auto& l = Parent()->tabList_;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

void WinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& l = Parent()->tabList_;
  auto it = std::find(l.begin(), l.end(), this);
  if (it == l.end()) return;
  l.erase(it);
  order = std::clamp(order, 0, static_cast<int>(l.size()));
  l.insert(l.begin() + order, this);
}

bool WinControl::CanFocus() const {
  if (!Focusable()) return false;
  for (const Control* c = this; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return ParentForm() != nullptr;
}

bool WinControl::Focused() const {
  Form* f = ParentForm();
  return f && f->ActiveControl() == this && f->Active();
}

void WinControl::SetFocus() {
  Form* f = ParentForm();
  if (!f || f == this) return;
  f->SetActiveControl(this);
}

void WinControl::DoEnter() {
  if (OnEnter && !destroying_) OnEnter(this);
}

void WinControl::DoExit() {
  if (OnExit && !destroying_) OnExit(this);
}

void WinControl::EnableAlign() {
  if (alignLock_ > 0 && --alignLock_ == 0) Realign();
}

void WinControl::BoundsChanged() { Realign(); }

void WinControl::FontChanged() {
  for (Control* c : std::vector<Control*>(children_)) c->ParentFontChanged(GetFont());
}

void WinControl::Realign() {
  if (alignLock_ > 0 || aligning_ || InDestroyedTree()) return;
  aligning_ = true;
  Rect r = AlignRect();
  auto pass = [&](Align a) {
    std::vector<Control*> list;
    for (Control* c : children_)
      if (c->align_ == a && c->Visible()) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [a](Control* x, Control* y) {
      switch (a) {
        case Align::Top: return x->Top() < y->Top();
        case Align::Bottom: return x->bounds_.bottom > y->bounds_.bottom;
        case Align::Left: return x->Left() < y->Left();
        case Align::Right: return x->bounds_.right > y->bounds_.right;
        default: return false;
      }
    });
    for (Control* c : list) {
      switch (a) {
        case Align::Top:
          c->SetBoundsRaw(Rect::Of(r.left, r.top, r.Width(), c->Height()));
          r.top += c->Height();
          break;
        case Align::Bottom:
          c->SetBoundsRaw(Rect::Of(r.left, r.bottom - c->Height(), r.Width(), c->Height()));
          // a control that changed its own height (a wrapped label) stays at the edge
          c->SetBoundsRaw(Rect::Of(r.left, r.bottom - c->Height(), r.Width(), c->Height()));
          r.bottom -= c->Height();
          break;
        case Align::Left:
          c->SetBoundsRaw(Rect::Of(r.left, r.top, c->Width(), r.Height()));
          r.left += c->Width();
          break;
        case Align::Right:
          c->SetBoundsRaw(Rect::Of(r.right - c->Width(), r.top, c->Width(), r.Height()));
          r.right -= c->Width();
          break;
        case Align::Client: c->SetBoundsRaw(r); break;
        default: break;
      }
      if (r.bottom < r.top) r.bottom = r.top;
      if (r.right < r.left) r.right = r.left;
    }
  };
  pass(Align::Top);
  pass(Align::Bottom);
  pass(Align::Left);
  pass(Align::Right);
  pass(Align::Client);
  Rect cr = ClientRect();
  for (Control* c : children_)
    if (c->align_ == Align::None) c->AnchorsApply(cr.Width(), cr.Height());
  aligning_ = false;
}

void WinControl::UserChar(char ch) { UserKey(0, 0, ch); }

bool WinControl::UserKey(Key k, ShiftState shift, char ch) {
  if (!EffectivelyEnabled() || !Showing()) return false;
  bool reached = false;
  Form* f = ParentForm();
  bool modifier = k == key::Shift || k == key::Control || k == key::Menu;
  if (k != 0 && !modifier) {
    // 1. shortcuts of pop-up menus, the form's menu and its actions
    ShortCut sc = MakeShortCut(k, shift);
    for (Control* c = this; c; c = c->Parent()) {
      if (PopupMenu* pm = c->Popup()) {
        if (MenuItem* mi = FindShortCut(pm->Items(), sc)) {
          mi->Click();
          return false;
        }
      }
    }
    if (f && f->Menu()) {
      if (MenuItem* mi = FindShortCut(f->Menu()->Items(), sc)) {
        mi->Click();
        return false;
      }
    }
    if (f) {
      for (Component* c : std::vector<Component*>(f->Components()))
        if (auto* al = dynamic_cast<ActionList*>(c); al && al->ExecuteShortCut(sc)) return false;
    }
    // 2. dialog keys the control does not take itself
    bool dialogKey = k == key::Tab || k == key::Return || k == key::Escape || k == key::Left || k == key::Right ||
                     k == key::Up || k == key::Down;
    if (f && dialogKey && !WantsKey(k) && !(shift & (ssAlt | ssCtrl))) {
      if (k == key::Tab) {
        f->SelectNext(!(shift & ssShift));
        return false;
      }
      if (k == key::Return) {
        Button* b = dynamic_cast<Button*>(this);
        if (!b) b = f->DefaultButton();
        if (b && b->CanFocus()) {
          b->Click();
          return false;
        }
      } else if (k == key::Escape) {
        if (Button* b = f->CancelButton(); b && b->CanFocus()) {
          b->Click();
          return false;
        }
      } else {
        f->SelectNext(k == key::Right || k == key::Down);
        return false;
      }
    }
    // 3. key down: the form first when it previews keys
    Key kk = k;
    if (f && f != this && f->KeyPreview && f->OnKeyDown) f->OnKeyDown(f, kk, shift);
    if (kk != 0 && OnKeyDown) OnKeyDown(this, kk, shift);
    if (kk != 0) {
      KeyDefault(kk, shift);
      reached = true;
    }
  }
  // 4. the character (produced whatever the key-down handlers did with the key)
  if (ch != 0 && !destroying_) {
    char c = ch;
    if (f && f != this && f->KeyPreview && f->OnKeyPress) f->OnKeyPress(f, c);
    if (c != 0 && OnKeyPress) OnKeyPress(this, c);
    if (c != 0) CharDefault(c);
    if (k == 0) reached = c != 0;
  }
  // 5. key up
  if (k != 0 && !modifier) {
    Key kk = k;
    if (f && f != this && f->KeyPreview && f->OnKeyUp) f->OnKeyUp(f, kk, shift);
    if (kk != 0 && OnKeyUp) OnKeyUp(this, kk, shift);
  }
  return reached;
}

char KeyChar(Key k, ShiftState shift) {
  if (shift & (ssCtrl | ssAlt)) return 0;
  if (k == key::Return || k == key::Escape || k == key::Back || k == key::Tab || k == key::Space)
    return static_cast<char>(k);
  if (k >= '0' && k <= '9') return static_cast<char>(k);
  if (k >= 'A' && k <= 'Z') return static_cast<char>((shift & ssShift) ? k : k + 32);
  return 0;
}

}  // namespace plat::ui
