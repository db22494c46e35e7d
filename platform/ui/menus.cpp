/*
 * Builds menu trees and links their items to shared actions. An item holds its sub-items as raw
 * pointers and deletes those still attached when it is cleared or destroyed. Changing an action's
 * state calls Notify, and each linked menu item then copies the state back through ActionChanged.
 * A user's click goes the other way: UserClick checks the item and its ancestors, Click prefers
 * the item's own OnClick, and otherwise Action::Execute runs OnUpdate and then OnExecute.
 * Shortcuts are looked up either in an item tree or in an action list.
 */
#include "platform/ui/menus.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"

namespace plat::ui {

// "Save && E&xit" becomes "Save & Exit": a pair yields one "&" and skips both characters, while a
// single one is dropped, even at the end.
std::string StripAmpersands(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The low 16 bits hold the key and the bits above them the shift state, so ssCtrl with F2 gives
// "Ctrl+F2". Keys without a name here come out as "#" and their decimal code.
std::string ShortCutText(ShortCut s) {
  if (s == 0) return "";
  Key k = static_cast<Key>(s & 0xFFFF);
  ShiftState sh = s >> 16;
  std::string out;
  if (sh & ssShift) out += "Shift+";
  if (sh & ssCtrl) out += "Ctrl+";
  if (sh & ssAlt) out += "Alt+";
  if (k >= key::F1 && k <= key::F12) return out + "F" + std::to_string(k - key::F1 + 1);
  switch (k) {
    case key::Return: return out + "Enter";
    case key::Escape: return out + "Esc";
    case key::Insert: return out + "Ins";
    case key::Delete: return out + "Del";
    case key::Space: return out + "Space";
    case key::Back: return out + "BkSp";
    case key::Tab: return out + "Tab";
    case key::Home: return out + "Home";
    case key::End: return out + "End";
    case key::Prior: return out + "PgUp";
    case key::Next: return out + "PgDn";
    case key::Up: return out + "Up";
    case key::Down: return out + "Down";
    case key::Left: return out + "Left";
    case key::Right: return out + "Right";
    default: break;
  }
  if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) return out + static_cast<char>(k);
  return out + "#" + std::to_string(k);
}

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Component* owner) : Component(owner) {}

MenuItem::~MenuItem() {
  destroying_ = true;
  if (action_) action_->Unlink(this);
  while (!items_.empty()) {  // sub-items go with their item
    MenuItem* i = items_.back();
    items_.pop_back();
    // With the parent link cleared, the child's destructor doesn't search or notify this
    // half-destroyed item.
    i->parent_ = nullptr;
    delete i;
  }
  if (parent_) {
    auto& v = parent_->items_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_->Changed(Prop::Items);
  }
}

void MenuItem::SetCaption(std::string_view c) {
  if (c == caption_) return;
  caption_ = std::string(c);
  Changed(Prop::Caption);
}

void MenuItem::SetHint(std::string_view h) {
  hint_ = std::string(h);
  Changed(Prop::Hint);
}

void MenuItem::SetShortCut(ShortCut s) {
  shortCut_ = s;
  Changed(Prop::Caption);
}

void MenuItem::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Changed(Prop::Enabled);
}

void MenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(Prop::Visible);
}

void MenuItem::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  // Checking a radio item unchecks its siblings of the same group. The nested calls pass false, so
  // they don't recurse further; unchecking an item leaves the group with none checked.
  if (c && RadioItem && parent_)
    for (MenuItem* s : parent_->items_)
      if (s != this && s->RadioItem && s->GroupIndex == GroupIndex) s->SetChecked(false);
  Changed(Prop::Checked);
}

void MenuItem::Add(MenuItem* item) { Insert(Count(), item); }

void MenuItem::Insert(int index, MenuItem* item) {
  if (!item || item == this) return;
  if (item->parent_) item->parent_->Remove(item);
  // Clamped only after the item has left its old parent, since a move within one menu shortens the
  // list: with three items, index 3 becomes 2.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed(Prop::Items);
}

// Only detaches the item; it isn't deleted, unlike in Clear.
void MenuItem::Remove(MenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  Changed(Prop::Items);
}

void MenuItem::Clear() {
  while (!items_.empty()) {
    MenuItem* i = items_.back();
    items_.pop_back();
    i->parent_ = nullptr;
    delete i;
  }
  Changed(Prop::Items);
}

// Looks at direct sub-items only and returns the first match.
MenuItem* MenuItem::Find(std::string_view nameOrCaption) const {
  for (MenuItem* i : items_)
    if (AnsiSameText(i->Name(), nameOrCaption) || AnsiSameText(i->caption_, nameOrCaption) ||
        AnsiSameText(StripAmpersands(i->caption_), nameOrCaption))
      return i;
  return nullptr;
}

// Only the root item of a menu has menu_ set, so a detached tree gives nullptr.
Component* MenuItem::Menu() const {
  const MenuItem* i = this;
  while (i->parent_) i = i->parent_;
  return i->menu_;
}

// Passing nullptr unlinks the item but leaves the values last copied from the action.
void MenuItem::SetAction(Action* a) {
  if (a == action_) return;
  if (action_) action_->Unlink(this);
  action_ = a;
  if (a) {
    a->Link(this);
    ActionChanged();
  }
}

void MenuItem::ActionChanged() {
  if (!action_) return;
  SetCaption(action_->Caption());
  SetHint(action_->Hint());
  SetEnabled(action_->Enabled());
  SetVisible(action_->Visible());
  SetChecked(action_->Checked());
  SetShortCut(action_->GetShortCut());
}

void MenuItem::Click() {
  if (!enabled_) return;
  if (OnClick) OnClick(this);
  else if (action_) action_->Execute();
}

void MenuItem::UserClick() {
  if (!enabled_ || !visible_) return;
  for (MenuItem* p = parent_; p; p = p->parent_)
    if (!p->enabled_) return;
  // The hint is cleared before the click, so a hint set by the handler stays.
  App().SetHint("");
  Click();
}

void MenuItem::UserHighlight() {
  std::string h = hint_;
  // "Open|Opens a file" shows "Opens a file"; a hint without a bar is shown whole.
  if (auto bar = h.find('|'); bar != std::string::npos) h = h.substr(bar + 1);
  App().SetHint(h);
}

// Searches depth first, testing an item before its sub-items. A hidden or disabled item also hides
// its whole subtree, and the root itself isn't tested.
MenuItem* FindShortCut(MenuItem* root, ShortCut s) {
  if (!root || s == 0) return nullptr;
  for (MenuItem* i : root->Items()) {
    if (!i->Visible()) continue;
    if (i->GetShortCut() == s && i->Enabled()) return i;
    if (i->Enabled())
      if (MenuItem* r = FindShortCut(i, s)) return r;
  }
  return nullptr;
}

// ---------------------------------------------------------------- menus

MainMenu::MainMenu(Component* owner) : Component(owner) { root_.menu_ = this; }
MainMenu::~MainMenu() {
  destroying_ = true;
  // An item destroyed during this call removes itself from root_, so Clear deletes only those
  // still attached.
  FreeOwned();
  root_.Clear();
}

PopupMenu::PopupMenu(Component* owner) : Component(owner) { root_.menu_ = this; }
PopupMenu::~PopupMenu() {
  destroying_ = true;
  FreeOwned();
  root_.Clear();
}

void PopupMenu::Popup(int x, int y) {
  // Runs first, so the handler can still change the items before the driver shows them.
  if (OnPopup) OnPopup(this);
  Announce();
  App().Drv().PopupMenuShown(this, x, y);
}

// ---------------------------------------------------------------- actions

Action::Action(Component* owner) : Component(owner) {}

Action::~Action() {
  destroying_ = true;
  // Walks a copy, because a menu item's SetAction(nullptr) calls Unlink, which erases from
  // clients_.
  for (Object* c : std::vector<Object*>(clients_)) {
    if (auto* ctl = dynamic_cast<Control*>(c)) ctl->SetAction(nullptr);
    else if (auto* mi = dynamic_cast<MenuItem*>(c)) mi->SetAction(nullptr);
  }
}

void Action::Link(Object* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void Action::Unlink(Object* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void Action::Notify() {
  if (destroying_) return;
  for (Object* c : std::vector<Object*>(clients_)) {
    if (auto* ctl = dynamic_cast<Control*>(c)) ctl->ActionChanged();
    else if (auto* mi = dynamic_cast<MenuItem*>(c)) mi->ActionChanged();
  }
}

void Action::SetCaption(std::string_view c) {
  if (c == caption_) return;
  caption_ = std::string(c);
  Notify();
}
void Action::SetHint(std::string_view h) {
  if (h == hint_) return;
  hint_ = std::string(h);
  Notify();
}
void Action::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Notify();
}
void Action::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Notify();
}
void Action::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  Notify();
}
void Action::SetShortCut(ShortCut s) {
  shortCut_ = s;
  Notify();
}

bool Action::Execute() {
  // OnUpdate may change enabled_, so it has to run before the test below.
  Update();
  if (!enabled_ || !OnExecute) return false;
  OnExecute(this);
  return true;
}

void Action::Update() {
  if (OnUpdate) OnUpdate(this);
}

ActionList::ActionList(Component* owner) : Component(owner) {}

std::vector<Action*> ActionList::Actions() const {
  std::vector<Action*> out;
  for (Component* c : Components())
    if (auto* a = dynamic_cast<Action*>(c)) out.push_back(a);
  return out;
}

void ActionList::UpdateAll() {
  for (Action* a : Actions()) a->Update();
}

// A disabled or hidden match is passed over for a later action with the same shortcut. The first
// usable one ends the search, even if it has no OnExecute and the result is false.
bool ActionList::ExecuteShortCut(ShortCut s) {
  if (s == 0) return false;
  for (Action* a : Actions()) {
    if (a->GetShortCut() != s) continue;
    a->Update();
    if (a->Enabled() && a->Visible()) return a->Execute();
  }
  return false;
}

}  // namespace plat::ui
