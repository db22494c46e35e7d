#pragma once
// Main and pop-up menus, menu items with shortcuts and hints, actions.
#pragma GCC visibility push(default)

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace plat::ui {

class MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner = nullptr);
  ~MenuItem() override;
  Kind GetKind() const override { return Kind::MenuItem; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view c);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view h);
  ShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(ShortCut s);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  bool RadioItem = false;
  int GroupIndex = 0;
  int ImageIndex = -1;
  bool IsLine() const { return caption_ == "-"; }

  MenuItem* ParentItem() const { return parent_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem* Item(int i) const { return items_.at(i); }
  void Add(MenuItem* item);
  void Insert(int index, MenuItem* item);
  void Remove(MenuItem* item);
  void Clear();  // frees the sub-items
  // A sub-item by name or caption (caption compared without "&").
  MenuItem* Find(std::string_view nameOrCaption) const;
  // The menu this item belongs to (its root's holder).
  Component* Menu() const;

  Action* GetAction() const { return action_; }
  void SetAction(Action* a);
  void ActionChanged();

  NotifyEvent OnClick;
  // Fires OnClick (or the action); disabled items do nothing.
  void Click();
  void UserClick();
  // The item was highlighted: the application's hint becomes its hint.
  void UserHighlight();

 private:
  std::string caption_, hint_;
  ShortCut shortCut_ = 0;
  bool enabled_ = true, visible_ = true, checked_ = false;
  MenuItem* parent_ = nullptr;
  Component* menu_ = nullptr;
  std::vector<MenuItem*> items_;
  Action* action_ = nullptr;
  friend class MainMenu;
  friend class PopupMenu;
};

// Finds the enabled, visible item of a tree with this shortcut.
MenuItem* FindShortCut(MenuItem* root, ShortCut s);
// "Ctrl+F2" style text of a shortcut; "" for 0.
std::string ShortCutText(ShortCut s);
// Caption without its "&" accelerator marks ("&&" stays one "&").
std::string StripAmpersands(std::string_view caption);

class MainMenu : public Component {
 public:
  explicit MainMenu(Component* owner = nullptr);
  ~MainMenu() override;
  Kind GetKind() const override { return Kind::MainMenu; }
  MenuItem* Items() { return &root_; }
  const MenuItem* Items() const { return &root_; }

 private:
  MenuItem root_;
};

class PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner = nullptr);
  ~PopupMenu() override;
  Kind GetKind() const override { return Kind::PopupMenu; }
  MenuItem* Items() { return &root_; }
  const MenuItem* Items() const { return &root_; }
  Component* PopupComponent = nullptr;
  bool AutoPopup = true;
  NotifyEvent OnPopup;
  // Fires OnPopup and asks the driver to show the menu at a screen point.
  void Popup(int x, int y);

 private:
  MenuItem root_;
};

// A command shared by menu items and buttons: they show its caption, hint,
// enabled and visible state and run OnExecute when clicked.
class Action : public Component {
 public:
  explicit Action(Component* owner = nullptr);
  ~Action() override;
  Kind GetKind() const override { return Kind::Action; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view c);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view h);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  ShortCut GetShortCut() const { return shortCut_; }
  void SetShortCut(ShortCut s);
  int ImageIndex = -1;
  NotifyEvent OnExecute, OnUpdate;
  // Runs OnExecute when enabled; true when it ran.
  bool Execute();
  void Update();
  void Link(Object* client);
  void Unlink(Object* client);

 private:
  void Notify();
  std::string caption_, hint_;
  bool enabled_ = true, visible_ = true, checked_ = false;
  ShortCut shortCut_ = 0;
  std::vector<Object*> clients_;
};

class ActionList : public Component {
 public:
  explicit ActionList(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::ActionList; }
  std::vector<Action*> Actions() const;
  // Runs OnUpdate of every action.
  void UpdateAll();
  // An enabled action of the list with this shortcut, executed; true when one ran.
  bool ExecuteShortCut(ShortCut s);
};

}  // namespace plat::ui

#pragma GCC visibility pop
