#pragma once
// List-like controls: combo and list boxes (owner-drawn too), header
// controls, tree and list views, page controls.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stringlist.h"
#include "platform/ui/control.h"

namespace plat::ui {

// State bits of an owner-drawn item.
enum OwnerDrawState : unsigned { odSelected = 1, odFocused = 2, odDisabled = 4, odChecked = 8 };
using DrawItemEvent = std::function<void(WinControl* control, int index, Rect rect, unsigned state)>;
using MeasureItemEvent = std::function<void(WinControl* control, int index, int& height)>;

enum class ListStyle { Standard, OwnerDrawFixed, OwnerDrawVariable };

class ListBox : public WinControl {
 public:
  explicit ListBox(Component* owner = nullptr);
  ~ListBox() override;
  Kind GetKind() const override { return Kind::ListBox; }

  StringList& Items() { return items_; }
  const StringList& Items() const { return items_; }
  int Count() const { return items_.Count(); }
  // Setting it fires no event (as in the toolkit); -1 selects nothing.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);
  bool MultiSelect = false;
  bool Selected(int i) const;
  void SetSelected(int i, bool s);
  int SelCount() const;
  // Items kept in text order (case ignored), added ones go to their place.
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool s);
  ListStyle Style = ListStyle::Standard;
  int ItemHeight = 16;
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int i);
  // Rows that fit the client height.
  int VisibleRows() const;
  Rect ItemRect(int i) const;
  int ItemAtPos(Point p) const;  // -1 when none
  Canvas& GetCanvas() { return canvas_; }

  DrawItemEvent OnDrawItem;
  MeasureItemEvent OnMeasureItem;

  // The user clicked an item (selects it, fires OnClick).
  void UserSelect(int i);
  void UserDblClickItem(int i);
  bool WantsKey(Key k) const override;
  // Up, Down, Home, End, PgUp, PgDn move the selection and fire OnClick.
  void KeyDefault(Key& k, ShiftState shift) override;
  // Paints visible items: owner-drawn styles fire OnDrawItem with the
  // canvas's brush already set to the selection colours.
  void PaintTo(Canvas& canvas) override;

 private:
  void ItemsChanged();
  StringList items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  std::vector<bool> selected_;
  Canvas canvas_;
};

enum class ComboStyle { DropDown, Simple, DropDownList, OwnerDrawFixed, OwnerDrawVariable };

class ComboBox : public WinControl {
 public:
  explicit ComboBox(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::ComboBox; }
  StringList& Items() { return items_; }
  const StringList& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // Sets the selection and the text; fires no event.
  void SetItemIndex(int i);
  // Sets the text (a list-only combo selects the matching item or none);
  // fires OnChange when the text changed.
  void SetText(std::string_view s) override;
  ComboStyle Style = ComboStyle::DropDown;
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool s);
  int DropDownCount = 8;
  int MaxLength = 0;
  int ItemHeight = 16;
  bool DroppedDown() const { return dropped_; }
  NotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;
  DrawItemEvent OnDrawItem;
  Canvas& GetCanvas() { return canvas_; }

  // The user picked an item from the list: text := item, OnClick, then
  // OnSelect (OnChange when OnSelect is not set).
  void UserSelect(int i);
  // The user typed a new text into the edit part: OnChange.
  void UserSetText(std::string_view s);
  void UserDropDown(bool open);
  bool WantsKey(Key k) const override;
  void KeyDefault(Key& k, ShiftState shift) override;
  void CharDefault(char ch) override;
  void PaintTo(Canvas& canvas) override;

 private:
  StringList items_;
  int itemIndex_ = -1;
  bool dropped_ = false;
  Canvas canvas_;
};

enum class SectionStyle { Text, OwnerDraw };

class HeaderControl;
struct HeaderSection {
  std::string text;
  int width = 50;
  int minWidth = 0, maxWidth = 10000;
  Alignment alignment = Alignment::Left;
  SectionStyle style = SectionStyle::Text;
  bool allowClick = true;
  bool autoSize = false;
  int imageIndex = -1;
  int index = 0;  // its position
  int left = 0;   // its left edge within the header
};

using DrawSectionEvent = std::function<void(HeaderControl* header, HeaderSection& section, Rect rect, bool pressed)>;
using SectionEvent = std::function<void(HeaderControl* header, HeaderSection& section)>;

class HeaderControl : public WinControl {
 public:
  explicit HeaderControl(Component* owner = nullptr);
  Kind GetKind() const override { return Kind::HeaderControl; }
  bool Focusable() const override { return false; }
  int SectionCount() const { return static_cast<int>(sections_.size()); }
  HeaderSection& Section(int i) { return *sections_.at(i); }
  const HeaderSection& Section(int i) const { return *sections_.at(i); }
  HeaderSection& AddSection();
  void ClearSections();
  void DeleteSection(int i);
  // Keeps min and max; lays out the following sections.
  void SetSectionWidth(int i, int width);
  void SetSectionText(int i, std::string_view text);
  void BeginUpdate() { ++update_; }
  void EndUpdate();
  bool ButtonStyle = true;
  bool HotTrack = false;
  Canvas& GetCanvas() { return canvas_; }

  DrawSectionEvent OnDrawSection;
  SectionEvent OnSectionClick, OnSectionResize;

  // The user clicked a section (ignored while disabled or not clickable).
  void UserSectionClick(int i);
  // The user dragged a section's right edge to a new width.
  void UserSectionResize(int i, int width);
  void PaintTo(Canvas& canvas) override;

 private:
  void Relayout();
  std::vector<std::unique_ptr<HeaderSection>> sections_;
  int update_ = 0;
  Canvas canvas_;
};

class TreeView;
class TreeNode {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string_view t);
  std::intptr_t Data = 0;
  int ImageIndex = -1, SelectedIndex = -1, StateIndex = -1;
  TreeNode* Parent() const;
  int Count() const { return static_cast<int>(children_.size()); }
  TreeNode* Item(int i) const { return children_.at(i).get(); }
  bool HasChildren() const { return !children_.empty() || hasChildren_; }
  void SetHasChildren(bool h) { hasChildren_ = h; }
  int Level() const;
  int Index() const;
  bool Expanded() const { return expanded_; }
  void Expand(bool recurse = false);
  void Collapse(bool recurse = false);
  bool Selected() const;
  void Select();
  TreeNode* NextSibling() const;
  TreeNode* PrevSibling() const;
  TreeNode* FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  TreeView* Owner() const { return tree_; }
  void DeleteChildren();

 private:
  friend class TreeView;
  friend class TreeNodes;
  // Expand and Collapse: the tree's asking event may refuse, its done event follows.
  void SetExpanded(bool expand, bool recurse);
  std::string text_;
  TreeNode* parent_ = nullptr;
  TreeView* tree_ = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children_;
  bool expanded_ = false, hasChildren_ = false;
};

class TreeNodes {
 public:
  explicit TreeNodes(TreeView* tree) : tree_(tree) {}
  // A node at the end of `sibling`'s level (the top level for nullptr).
  TreeNode* Add(TreeNode* sibling, std::string_view text, std::intptr_t data = 0);
  // A node at the end of `parent`'s children (the top level for nullptr).
  TreeNode* AddChild(TreeNode* parent, std::string_view text, std::intptr_t data = 0);
  // A node before `sibling`.
  TreeNode* Insert(TreeNode* sibling, std::string_view text, std::intptr_t data = 0);
  void Delete(TreeNode* node);
  void Clear();
  int Count() const;  // every node
  TreeNode* GetFirstNode() const;
  // The nodes in display order (depth first), all or only those visible.
  std::vector<TreeNode*> All(bool onlyVisible = false) const;
  void BeginUpdate();
  void EndUpdate();

 private:
  // A new node among parent's children at position at.
  TreeNode* Place(TreeNode* parent, int at, std::string_view text, std::intptr_t data);
  TreeView* tree_;
};

using TreeNodeEvent = std::function<void(Object* sender, TreeNode* node)>;
using TreeNodeAllowEvent = std::function<void(Object* sender, TreeNode* node, bool& allow)>;

class TreeView : public WinControl {
 public:
  explicit TreeView(Component* owner = nullptr);
  ~TreeView() override;
  Kind GetKind() const override { return Kind::TreeView; }
  TreeNodes& Items() { return nodes_; }
  TreeNode* Selected() const { return selected_; }
  // Fires OnChanging (which may refuse), then OnChange.
  void SetSelected(TreeNode* n);
  bool ReadOnly = true, HideSelection = false, ShowLines = true, ShowRoot = true;
  bool ShowButtons = true, RowSelect = false;
  TreeNodeEvent OnChange, OnExpanded, OnCollapsed;
  TreeNodeAllowEvent OnChanging, OnExpanding, OnCollapsing;

  void UserSelect(TreeNode* n);
  void UserToggle(TreeNode* n);
  bool WantsKey(Key k) const override;
  void KeyDefault(Key& k, ShiftState shift) override;
  void PaintTo(Canvas& canvas) override;

 private:
  friend class TreeNodes;
  friend class TreeNode;
  void NodeRemoved(TreeNode* n);
  TreeNode root_;
  TreeNodes nodes_;
  TreeNode* selected_ = nullptr;
  int update_ = 0;
};

struct ListColumn {
  std::string caption;
  int width = 50;
  Alignment alignment = Alignment::Left;
  bool autoSize = false;
};

class ListView;
class ListItem {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view c);
  StringList SubItems;
  std::intptr_t Data = 0;
  int ImageIndex = -1;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  bool Selected() const;
  void SetSelected(bool s);
  int Index() const;
  ListView* Owner() const { return view_; }

 private:
  friend class ListView;
  std::string caption_;
  bool checked_ = false;
  ListView* view_ = nullptr;
};

enum class ViewStyle { Icon, SmallIcon, List, Report };
using SelectItemEvent = std::function<void(Object* sender, ListItem* item, bool selected)>;
using ColumnClickEvent = std::function<void(Object* sender, int column)>;

class ListView : public WinControl {
 public:
  explicit ListView(Component* owner = nullptr);
  ~ListView() override;
  Kind GetKind() const override { return Kind::ListView; }
  std::vector<ListColumn>& Columns() { return columns_; }
  void ColumnsChanged() { Changed(Prop::Columns); }
  ListColumn& AddColumn(std::string_view caption, int width);
  int Count() const { return static_cast<int>(items_.size()); }
  ListItem* Item(int i) const { return items_.at(i).get(); }
  ListItem* Add();
  ListItem* Insert(int index);
  void Delete(int index);
  void Clear();
  void BeginUpdate() { ++update_; }
  void EndUpdate();
  ListItem* Selected() const;
  int ItemIndex() const { return itemIndex_; }
  // Fires OnSelectItem for the item left and the one selected.
  void SetItemIndex(int i);
  ViewStyle Style = ViewStyle::Report;
  bool RowSelect = true, ReadOnly = true, GridLines = false, Checkboxes = false;
  bool MultiSelect = false, HideSelection = false;
  SelectItemEvent OnSelectItem;
  ColumnClickEvent OnColumnClick;
  NotifyEvent OnChange;

  void UserSelect(int i);
  void UserColumnClick(int column);
  void UserToggleCheck(int i);
  bool WantsKey(Key k) const override;
  void KeyDefault(Key& k, ShiftState shift) override;
  void PaintTo(Canvas& canvas) override;

 private:
  friend class ListItem;
  std::vector<ListColumn> columns_;
  std::vector<std::unique_ptr<ListItem>> items_;
  int itemIndex_ = -1;
  int update_ = 0;
};

class PageControl;
class TabSheet : public WinControl {
 public:
  explicit TabSheet(Component* owner = nullptr);
  ~TabSheet() override;
  Kind GetKind() const override { return Kind::TabSheet; }
  bool Focusable() const override { return false; }
  PageControl* Pages() const { return pages_; }
  // Placing a sheet in a page control makes it one of its pages.
  void SetPageControl(PageControl* p);
  void SetParent(WinControl* parent) override;
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  int ImageIndex = -1;

 private:
  friend class PageControl;
  PageControl* pages_ = nullptr;
  bool tabVisible_ = true;
};

using TabChangingEvent = std::function<void(Object* sender, bool& allow)>;

class PageControl : public WinControl {
 public:
  explicit PageControl(Component* owner = nullptr);
  ~PageControl() override;
  Kind GetKind() const override { return Kind::PageControl; }
  Rect AlignRect() const override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet* Page(int i) const { return pages_.at(i); }
  TabSheet* ActivePage() const { return active_; }
  // Shows the page; fires no event.
  void SetActivePage(TabSheet* p);
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);
  // OnChanging (may refuse), switch, OnChange.
  void UserSelectPage(int i);
  bool WantsKey(Key k) const override;
  void KeyDefault(Key& k, ShiftState shift) override;
  NotifyEvent OnChange;
  TabChangingEvent OnChanging;

 private:
  friend class TabSheet;
  void AddPage(TabSheet* s);
  void RemovePage(TabSheet* s);
  std::vector<TabSheet*> pages_;
  TabSheet* active_ = nullptr;
};

}  // namespace plat::ui

#pragma GCC visibility pop
