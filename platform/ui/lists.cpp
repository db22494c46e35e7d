/*
 * Implements the list-like controls: list box, combo box, header, tree, list view and tabbed
 * pages. Program calls such as SetItemIndex change the state and announce it through Changed. The
 * User methods stand for a person's input; apart from the combo's drop-down toggle, they do
 * nothing while the control is disabled or not showing. KeyDefault turns keys into the same moves,
 * and PaintTo draws the current state into a canvas. Header sections, tree nodes and list items
 * are owned by their container through unique_ptr, while a page control and its sheets hold plain
 * pointers to each other that both sides must clear.
 */
#include "platform/ui/lists.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"

namespace plat::ui {

namespace {
// Runs an owner-draw event with the control's canvas painting where `target` paints.
template <class Fn>
void WithCanvas(Canvas& own, Canvas& target, const Control& c, bool selected, Fn fn) {
  // The handler draws on the control's own canvas, so that canvas borrows the target's sink for
  // the call and gets its old one back afterwards. Font and brush colour are set afresh on each
  // call, so a colour one row's handler leaves behind does not reach the next row.
  CanvasSink* saved = own.Sink();
  own.SetSink(target.Sink());
  own.font = c.GetFont();
  own.brush.clear = false;
  own.brush.color = selected ? clr::Highlight : clr::Window;
  // Has to follow the font assignment above, which would overwrite the highlight colour.
  own.font.color = selected ? clr::HighlightText : c.GetFont().color;
  fn();
  own.SetSink(saved);
}
}  // namespace

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 121, 97));
  SetColor(clr::Window);
  // The string list reports its edits through these two callbacks, so code that changes the items
  // directly still keeps the selection state in step.
  items_.OnChange = [this] { ItemsChanged(); };
  // Clearing forgets the selection outright. ItemsChanged merely drops an index that has gone out
  // of range, so after a clear and a refill an old index could otherwise point at a new item.
  items_.OnCleared = [this] {
    itemIndex_ = -1;
    topIndex_ = 0;
    selected_.clear();
  };
}

// Both callbacks capture this, and the items outlive this body by a little as a member; detaching
// them keeps a late notification from reaching a half-destroyed list box.
ListBox::~ListBox() {
  items_.OnChange = nullptr;
  items_.OnCleared = nullptr;
}

// Brings the state that depends on the item count back into range. With item 4 current and the
// list cut to 3 items, the index becomes -1 and the top row is held within 0..2.
void ListBox::ItemsChanged() {
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  selected_.resize(items_.Count(), false);
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp needs a bound that is
  // not below the lower one.
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, items_.Count() - 1));
  Changed(Prop::Items);
  Invalidate();
}

void ListBox::SetSorted(bool s) { items_.SetSorted(s); }

// An index out of range means no selection (-1). Setting the current index again returns early,
// without a notification or scrolling.
void ListBox::SetItemIndex(int i) {
  if (i < -1 || i >= items_.Count()) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  if (i >= 0) {
    // With MultiSelect the other flags stay as they are, and the new current item is added to
    // them.
    if (!MultiSelect) std::fill(selected_.begin(), selected_.end(), false);
    if (i < static_cast<int>(selected_.size())) selected_[i] = true;
    // Scrolls just far enough to show the item. With top row 0 and 5 visible rows, item 7 gives
    // top row 3, so rows 3 to 7 show. At least one row is assumed, so a very low box still scrolls
    // to the item.
    int rows = std::max(1, VisibleRows());
    if (i < topIndex_) topIndex_ = i;
    else if (i >= topIndex_ + rows) topIndex_ = i - rows + 1;
  } else if (!MultiSelect) {
    std::fill(selected_.begin(), selected_.end(), false);
  }
  Changed(Prop::ItemIndex);
  Invalidate();
}

// In single-selection mode the item index alone decides; the flags count with MultiSelect.
bool ListBox::Selected(int i) const {
  if (!MultiSelect) return i >= 0 && i == itemIndex_;
  return i >= 0 && i < static_cast<int>(selected_.size()) && selected_[i];
}

// Single selection is passed on to SetItemIndex, and deselecting a row that is not current does
// nothing. With MultiSelect the flag alone changes and the current item stays where it is.
void ListBox::SetSelected(int i, bool s) {
  if (i < 0 || i >= items_.Count()) return;
  if (!MultiSelect) {
    if (s) SetItemIndex(i);
    else if (i == itemIndex_) SetItemIndex(-1);
    return;
  }
  // Makes sure a flag exists for i before it is written.
  selected_.resize(items_.Count(), false);
  selected_[i] = s;
  Changed(Prop::Selection);
}

int ListBox::SelCount() const {
  if (!MultiSelect) return itemIndex_ >= 0 ? 1 : 0;
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void ListBox::SetTopIndex(int i) {
  i = std::clamp(i, 0, std::max(0, items_.Count() - 1));
  if (i == topIndex_) return;
  topIndex_ = i;
  Changed(Prop::Value);
  Invalidate();
}

// Counts whole rows: a client height of 97 with rows of 16 gives 6. A row height of 0 gives 0
// instead of a division by zero.
int ListBox::VisibleRows() const { return ItemHeight > 0 ? ClientHeight() / ItemHeight : 0; }

// Relative to the top row: with top row 3 and rows of 16, item 5 starts at y = 32. Items above the
// top row get a negative y.
Rect ListBox::ItemRect(int i) const { return Rect::Of(0, (i - topIndex_) * ItemHeight, ClientWidth(), ItemHeight); }

// The reverse of ItemRect: with top row 3 and rows of 16, y = 40 gives 3 + 2 = item 5. The x
// coordinate plays no part, and space below the last item gives -1.
int ListBox::ItemAtPos(Point p) const {
  if (ItemHeight <= 0 || p.y < 0) return -1;
  int i = topIndex_ + p.y / ItemHeight;
  return i < items_.Count() ? i : -1;
}

// Click is raised even when the row was already current, as SetItemIndex then returns quietly.
void ListBox::UserSelect(int i) {
  if (!EffectivelyEnabled() || !Showing()) return;
  if (i < 0 || i >= items_.Count()) return;
  SetItemIndex(i);
  Click();
}

// A double click on another row selects it first, so Click comes before DblClick. An index outside
// the list leaves the selection alone but still raises DblClick.
void ListBox::UserDblClickItem(int i) {
  if (!EffectivelyEnabled() || !Showing()) return;
  if (i >= 0 && i < items_.Count() && i != itemIndex_) UserSelect(i);
  DblClick();
}

bool ListBox::WantsKey(Key k) const { return k == key::Up || k == key::Down || k == key::Left || k == key::Right; }

void ListBox::KeyDefault(Key& k, ShiftState) {
  int n = items_.Count();
  if (n == 0) return;
  // One row less than is visible, so a page step keeps one row in common with the previous view;
  // at least 1, so the key still moves in a low box.
  int page = std::max(1, VisibleRows() - 1);
  // With nothing selected (-1), Up and Down both arrive at item 0. Next counts from 0 instead of
  // -1, so a page of 5 leads to item 5.
  int to = itemIndex_;
  switch (k) {
    case key::Up:
    case key::Left: to = std::max(0, itemIndex_ - 1); break;
    case key::Down:
    case key::Right: to = std::min(n - 1, itemIndex_ + 1); break;
    case key::Home: to = 0; break;
    case key::End: to = n - 1; break;
    case key::Prior: to = std::max(0, itemIndex_ - page); break;
    case key::Next: to = std::min(n - 1, std::max(0, itemIndex_) + page); break;
    default: return;
  }
  // A key that cannot move further, such as Down on the last item, raises no Click.
  if (to != itemIndex_) {
    SetItemIndex(to);
    Click();
  }
}

void ListBox::PaintTo(Canvas& c) {
  c.brush.color = GetColor();
  c.FillRect({0, 0, Width(), Height()});
  // One row more than fits whole, so that a partly visible row at the bottom is painted too.
  int rows = VisibleRows() + 1;
  for (int i = topIndex_; i < items_.Count() && i < topIndex_ + rows; ++i) {
    Rect r = ItemRect(i);
    bool sel = Selected(i);
    unsigned state = (sel ? unsigned(odSelected) : 0u) | (Focused() && i == itemIndex_ ? unsigned(odFocused) : 0u) |
                     (EffectivelyEnabled() ? 0u : unsigned(odDisabled));
    if (Style != ListStyle::Standard && OnDrawItem) {
      WithCanvas(canvas_, c, *this, sel, [&] { OnDrawItem(this, i, r, state); });
    } else {
      c.font = GetFont();
      c.brush.clear = false;
      c.brush.color = sel ? clr::Highlight : clr::Window;
      c.font.color = sel ? clr::HighlightText : GetFont().color;
      c.TextRect(r, r.left + 2, r.top, items_[i]);
    }
  }
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 145, 21));
  SetColor(clr::Window);
  items_.OnChange = [this] {
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    Changed(Prop::Items);
  };
  items_.OnCleared = [this] { itemIndex_ = -1; };
}

void ComboBox::SetSorted(bool s) { items_.SetSorted(s); }

// Sets index and text together, with no early return: the text is rewritten even when the index
// stays the same. OnChange and OnSelect are not raised from here.
void ComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= items_.Count()) i = -1;
  itemIndex_ = i;
  Control::SetText(i >= 0 ? items_[i] : std::string());
  Changed(Prop::ItemIndex);
}

// In the list styles the text can only be that of an item, so the call becomes a selection, and
// unknown text clears both index and text. In the other styles the text is taken as given, the
// index follows it if an item matches, and OnChange is raised even though the program made the
// change.
void ComboBox::SetText(std::string_view s) {
  if (Style == ComboStyle::DropDownList || Style == ComboStyle::OwnerDrawFixed ||
      Style == ComboStyle::OwnerDrawVariable) {
    int i = items_.IndexOf(s);
    // An index of -1 returns early only if the text is empty too; otherwise leftover text still
    // has to be cleared.
    if (i == itemIndex_ && (i >= 0 || Text().empty())) return;
    SetItemIndex(i);
    return;
  }
  if (s == Text()) return;
  Control::SetText(s);
  itemIndex_ = items_.IndexOf(s);
  Changed(Prop::ItemIndex);
  if (OnChange) OnChange(this);
}

// Index and text are both in place before an event runs. Click comes first, then OnSelect;
// OnChange is raised only where no OnSelect handler is set.
void ComboBox::UserSelect(int i) {
  if (!EffectivelyEnabled() || !Showing()) return;
  if (i < 0 || i >= items_.Count()) return;
  itemIndex_ = i;
  Control::SetText(items_[i]);
  Changed(Prop::ItemIndex);
  Click();
  if (OnSelect) OnSelect(this);
  else if (OnChange) OnChange(this);
}

void ComboBox::UserSetText(std::string_view s) {
  if (!EffectivelyEnabled() || !Showing() || s == Text()) return;
  if (Style == ComboStyle::DropDownList) return;
  // The limit counts chars of the string, and 0 means no limit. Longer input is cut, not refused.
  if (MaxLength > 0 && static_cast<int>(s.size()) > MaxLength) s = s.substr(0, MaxLength);
  Control::SetText(s);
  itemIndex_ = items_.IndexOf(s);
  if (OnChange) OnChange(this);
}

// Events come only with a real change of state, and the flag is switched before they run.
void ComboBox::UserDropDown(bool open) {
  if (open == dropped_) return;
  dropped_ = open;
  if (open && OnDropDown) OnDropDown(this);
  if (!open && OnCloseUp) OnCloseUp(this);
}

bool ComboBox::WantsKey(Key k) const {
  return k == key::Up || k == key::Down || (dropped_ && (k == key::Return || k == key::Escape));
}

void ComboBox::KeyDefault(Key& k, ShiftState shift) {
  int n = items_.Count();
  // With the list dropped down, Return and Escape both just close it and leave the selection as it
  // is. This stands before the empty check so that a dropped list without items can be closed too.
  if ((k == key::Return || k == key::Escape) && dropped_) {
    UserDropDown(false);
    return;
  }
  if (n == 0) return;
  int to = itemIndex_;
  if (k == key::Up) to = std::max(0, itemIndex_ - 1);
  else if (k == key::Down) to = std::min(n - 1, itemIndex_ + 1);
  else if (k == key::Home && Style == ComboStyle::DropDownList) to = 0;
  else if (k == key::End && Style == ComboStyle::DropDownList) to = n - 1;
  else return;
  if (to != itemIndex_) UserSelect(to);
}

void ComboBox::CharDefault(char ch) {
  if (Style == ComboStyle::DropDownList) {
    // a typed character selects the next item starting with it
    if (static_cast<unsigned char>(ch) < 32) return;
    int n = items_.Count();
    // The search starts after the current item, wraps round and ends on the current item itself.
    // With 5 items and item 3 current, the order is 4, 0, 1, 2, 3; with none current it starts at
    // 0. Typing the same letter again thus steps through the items that begin with it.
    for (int k = 1; k <= n; ++k) {
      int i = (std::max(itemIndex_, -1) + k) % n;
      if (!items_[i].empty() && UpperChar(items_[i][0]) == UpperChar(ch)) {
        UserSelect(i);
        return;
      }
    }
    return;
  }
  // Editing happens at the end of the text: backspace drops the last char, and a printable one is
  // appended. The result goes through UserSetText, so the length limit and the enabled check apply
  // here as well.
  std::string t = Text();
  if (ch == '\b') {
    if (!t.empty()) t.pop_back();
  } else if (static_cast<unsigned char>(ch) >= 32) {
    t += ch;
  } else {
    return;
  }
  UserSetText(t);
}

void ComboBox::PaintTo(Canvas& c) {
  c.brush.color = GetColor();
  c.FillRect({0, 0, Width(), Height()});
  // Text and owner drawing get a rectangle that ends 17 pixels before the right edge: 128 wide at
  // the default width of 145.
  Rect r{0, 0, Width() - 17, Height()};
  if ((Style == ComboStyle::OwnerDrawFixed || Style == ComboStyle::OwnerDrawVariable) && OnDrawItem &&
      itemIndex_ >= 0) {
    WithCanvas(canvas_, c, *this, false, [&] { OnDrawItem(this, itemIndex_, r, 0); });
    return;
  }
  c.font = GetFont();
  c.brush.clear = true;
  c.TextRect(r, 2, 2, Text());
}

// ---------------------------------------------------------------- HeaderControl

HeaderControl::HeaderControl(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 185, 17));
  SetAlign(Align::Top);
}

// The section is held by pointer, so the returned reference stays valid when further sections are
// added, until this one is deleted. A width written straight into it does not move the sections
// after it; SetSectionWidth recomputes their positions.
HeaderSection& HeaderControl::AddSection() {
  sections_.push_back(std::make_unique<HeaderSection>());
  Relayout();
  return *sections_.back();
}

void HeaderControl::ClearSections() {
  sections_.clear();
  Relayout();
}

void HeaderControl::DeleteSection(int i) {
  if (i < 0 || i >= SectionCount()) return;
  sections_.erase(sections_.begin() + i);
  Relayout();
}

void HeaderControl::SetSectionWidth(int i, int width) {
  if (i < 0 || i >= SectionCount()) return;
  HeaderSection& s = *sections_[i];
  // The maximum is applied last and so wins over the minimum; a maximum of 0 means none. With
  // limits 20 and 100, a request for 150 gives 100. The comparison comes after the limits, so
  // pulling further past a limit changes nothing.
  width = std::max(width, s.minWidth);
  if (s.maxWidth > 0) width = std::min(width, s.maxWidth);
  if (width == s.width) return;
  s.width = width;
  Relayout();
}

void HeaderControl::SetSectionText(int i, std::string_view text) {
  if (i < 0 || i >= SectionCount() || sections_[i]->text == text) return;
  sections_[i]->text = std::string(text);
  Changed(Prop::Sections);
  Invalidate();
}

// Updates nest: the outermost EndUpdate sends the notification held back until then. A surplus
// call is ignored, so the counter cannot fall below 0.
void HeaderControl::EndUpdate() {
  if (update_ > 0 && --update_ == 0) Relayout();
}

// Numbers the sections and places them side by side: widths 50, 80 and 60 start at 0, 50 and 130.
// Index and position are brought up to date even during an update; just the notification and
// repaint wait.
void HeaderControl::Relayout() {
  int x = 0;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    sections_[i]->index = static_cast<int>(i);
    sections_[i]->left = x;
    x += sections_[i]->width;
  }
  if (update_ > 0) return;
  Changed(Prop::Sections);
  Invalidate();
}

void HeaderControl::UserSectionClick(int i) {
  if (!EffectivelyEnabled() || !Showing() || i < 0 || i >= SectionCount()) return;
  if (!sections_[i]->allowClick) return;
  if (OnSectionClick) OnSectionClick(this, *sections_[i]);
}

// The event follows even if the limits left the width unchanged; the handler finds the width in
// force in the section, not the one asked for.
void HeaderControl::UserSectionResize(int i, int width) {
  if (!EffectivelyEnabled() || !Showing() || i < 0 || i >= SectionCount()) return;
  SetSectionWidth(i, width);
  if (OnSectionResize) OnSectionResize(this, *sections_[i]);
}

void HeaderControl::PaintTo(Canvas& c) {
  c.brush.color = clr::BtnFace;
  c.FillRect({0, 0, Width(), Height()});
  for (auto& s : sections_) {
    Rect r = Rect::Of(s->left, 0, s->width, Height());
    if (s->style == SectionStyle::OwnerDraw) {
      // An owner-drawn section without a handler stays plain background; its text is not painted
      // instead.
      if (OnDrawSection)
        WithCanvas(canvas_, c, *this, false, [&] {
          // WithCanvas has just set the brush to the window colour; a header is drawn on the
          // button face.
          canvas_.brush.color = clr::BtnFace;
          OnDrawSection(this, *s, r, false);
        });
      continue;
    }
    c.font = GetFont();
    c.brush.clear = true;
    c.TextRect(r.Inflated(-2, 0), r.left + 2, 2, s->text);
  }
}

// ---------------------------------------------------------------- TreeView

TreeNode* TreeNode::Parent() const { return (parent_ && tree_ && parent_ == &tree_->root_) ? nullptr : parent_; }

void TreeNode::SetText(std::string_view t) {
  text_ = std::string(t);
  if (tree_) tree_->Changed(Prop::Items);
}

// Parent() hides the tree's internal root, so top-level nodes are at level 0.
int TreeNode::Level() const {
  int n = 0;
  for (TreeNode* p = Parent(); p; p = p->Parent()) ++n;
  return n;
}

// Searches the parent's children, so the cost grows with their number. The internal root, having
// no parent, gives 0.
int TreeNode::Index() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return -1;
}

void TreeNode::Expand(bool recurse) { SetExpanded(true, recurse); }

void TreeNode::Collapse(bool recurse) { SetExpanded(false, recurse); }

// Asks OnExpanding or OnCollapsing first, which may refuse; then switches the state, announces it
// and raises OnExpanded or OnCollapsed. A node already in the wanted state raises nothing.
void TreeNode::SetExpanded(bool expand, bool recurse) {
  // Only a node with children (or marked as having them) expands.
  if (expanded_ != expand && (!expand || HasChildren())) {
    bool allow = true;
    if (tree_) {
      const TreeNodeAllowEvent& asking = expand ? tree_->OnExpanding : tree_->OnCollapsing;
      if (asking) asking(tree_, this, allow);
    }
    if (allow) {
      expanded_ = expand;
      if (tree_) {
        tree_->Changed(Prop::Items);
        const TreeNodeEvent& done = expand ? tree_->OnExpanded : tree_->OnCollapsed;
        if (done) done(tree_, this);
      }
    }
  }
  // The children are visited even if this node refused or did not need to change; each asks for
  // itself.
  if (recurse)
    for (auto& c : children_) c->SetExpanded(expand, true);
}

bool TreeNode::Selected() const { return tree_ && tree_->selected_ == this; }

void TreeNode::Select() {
  if (tree_) tree_->SetSelected(this);
}

TreeNode* TreeNode::NextSibling() const {
  if (!parent_) return nullptr;
  int i = Index();
  return i + 1 < parent_->Count() ? parent_->Item(i + 1) : nullptr;
}

TreeNode* TreeNode::PrevSibling() const {
  if (!parent_) return nullptr;
  int i = Index();
  return i > 0 ? parent_->Item(i - 1) : nullptr;
}

void TreeNode::DeleteChildren() {
  while (!children_.empty()) {
    // Must come before the node is freed: NodeRemoved walks up from the selected node, which may
    // lie inside this subtree.
    if (tree_) tree_->NodeRemoved(children_.back().get());
    children_.pop_back();
  }
  if (tree_) tree_->Changed(Prop::Items);
}

// Shared end of the Add and Insert calls. `at` must lie within 0..Count of the parent, as it goes
// straight into an iterator. The raw pointer is taken before the move, since n is empty
// afterwards.
TreeNode* TreeNodes::Place(TreeNode* parent, int at, std::string_view text, std::intptr_t data) {
  auto n = std::make_unique<TreeNode>();
  n->text_ = std::string(text);
  n->Data = data;
  n->parent_ = parent;
  n->tree_ = tree_;
  TreeNode* raw = n.get();
  parent->children_.insert(parent->children_.begin() + at, std::move(n));
  if (tree_->update_ == 0) tree_->Changed(Prop::Items);
  return raw;
}

// A null parent means the top level, whose nodes are children of the internal root.
TreeNode* TreeNodes::AddChild(TreeNode* parent, std::string_view text, std::intptr_t data) {
  TreeNode* p = parent ? parent : &tree_->root_;
  return Place(p, p->Count(), text, data);
}

TreeNode* TreeNodes::Add(TreeNode* sibling, std::string_view text, std::intptr_t data) {
  // For a top-level sibling Parent() is null, which AddChild takes as the top level again.
  return AddChild(sibling ? sibling->Parent() : nullptr, text, data);
}

TreeNode* TreeNodes::Insert(TreeNode* sibling, std::string_view text, std::intptr_t data) {
  if (!sibling) return AddChild(nullptr, text, data);
  // Uses parent_ and not Parent(): for a top-level node the latter is null, while Place needs the
  // internal root. The new node lands directly before the sibling.
  return Place(sibling->parent_, sibling->Index(), text, data);
}

// The internal root has no parent and so cannot be deleted. The selection is dealt with before the
// erase, which frees the node with its whole subtree.
void TreeNodes::Delete(TreeNode* node) {
  if (!node || !node->parent_) return;
  tree_->NodeRemoved(node);
  auto& v = node->parent_->children_;
  v.erase(std::remove_if(v.begin(), v.end(), [node](auto& p) { return p.get() == node; }), v.end());
  tree_->Changed(Prop::Items);
}

void TreeNodes::Clear() {
  tree_->selected_ = nullptr;
  tree_->root_.children_.clear();
  tree_->Changed(Prop::Items);
}

// Counts the nodes of every level by building the full list, so it is costly to call in a loop
// over a large tree.
int TreeNodes::Count() const { return static_cast<int>(All().size()); }

TreeNode* TreeNodes::GetFirstNode() const { return tree_->root_.FirstChild(); }

// Lists each node before its children, from top to bottom as shown. With onlyVisible a collapsed
// node is listed itself but its descendants are skipped; KeyDefault and PaintTo use this as their
// list of rows.
std::vector<TreeNode*> TreeNodes::All(bool onlyVisible) const {
  std::vector<TreeNode*> out;
  std::function<void(const TreeNode&)> walk = [&](const TreeNode& n) {
    for (auto& c : n.children_) {
      out.push_back(c.get());
      if (!onlyVisible || c->Expanded()) walk(*c);
    }
  };
  walk(tree_->root_);
  return out;
}

// While the counter is above 0, added nodes send no notification of their own; EndUpdate sends a
// single one when it returns to 0.
void TreeNodes::BeginUpdate() { ++tree_->update_; }
void TreeNodes::EndUpdate() {
  if (tree_->update_ > 0 && --tree_->update_ == 0) tree_->Changed(Prop::Items);
}

TreeView::TreeView(Component* owner) : WinControl(owner), nodes_(this) {
  SetBoundsRaw(Rect::Of(0, 0, 121, 97));
  SetColor(clr::Window);
  // Parent() recognises the internal root by comparing with the tree's root, and the owner pointer
  // lets the root's own calls reach the tree.
  root_.tree_ = this;
  root_.expanded_ = true;
}

TreeView::~TreeView() { selected_ = nullptr; }

// Drops the selection if the node about to go is the selected one or one of its ancestors.
// OnChange is not raised for this.
void TreeView::NodeRemoved(TreeNode* n) {
  for (TreeNode* s = selected_; s; s = s->parent_)
    if (s == n) {
      selected_ = nullptr;
      break;
    }
}

// Null clears the selection. OnChanging may refuse before anything has changed; OnChange comes
// last, once the ancestors have been asked to expand so that the node can be seen.
void TreeView::SetSelected(TreeNode* n) {
  if (n == selected_) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, n, allow);
  if (!allow) return;
  selected_ = n;
  for (TreeNode* p = n ? n->Parent() : nullptr; p; p = p->Parent())
    if (!p->Expanded()) p->Expand();
  Changed(Prop::ItemIndex);
  if (OnChange) OnChange(this, n);
}

void TreeView::UserSelect(TreeNode* n) {
  if (!EffectivelyEnabled() || !Showing()) return;
  SetSelected(n);
  Click();
}

void TreeView::UserToggle(TreeNode* n) {
  if (!n || !EffectivelyEnabled() || !Showing()) return;
  if (n->Expanded()) n->Collapse();
  else n->Expand();
}

bool TreeView::WantsKey(Key k) const { return k == key::Up || k == key::Down || k == key::Left || k == key::Right; }

void TreeView::KeyDefault(Key& k, ShiftState) {
  std::vector<TreeNode*> rows = nodes_.All(true);
  if (rows.empty()) return;
  auto it = std::find(rows.begin(), rows.end(), selected_);
  // -1 when nothing is selected or the selected node is hidden in a collapsed branch. Down then
  // goes to the first row, and Up does nothing.
  int i = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  switch (k) {
    case key::Up:
      if (i > 0) UserSelect(rows[i - 1]);
      break;
    case key::Down:
      if (i + 1 < static_cast<int>(rows.size())) UserSelect(rows[i + 1]);
      break;
    case key::Home: UserSelect(rows.front()); break;
    case key::End: UserSelect(rows.back()); break;
    case key::Right:
      if (selected_) selected_->Expand();
      break;
    case key::Left:
      // Left first collapses an expanded node; on one already collapsed it moves to the parent.
      if (selected_ && selected_->Expanded()) selected_->Collapse();
      else if (selected_ && selected_->Parent()) UserSelect(selected_->Parent());
      break;
    default: break;
  }
}

void TreeView::PaintTo(Canvas& c) {
  c.brush.color = GetColor();
  c.FillRect({0, 0, Width(), Height()});
  c.font = GetFont();
  int lh = c.TextHeight() + 2, y = 0;
  for (TreeNode* n : nodes_.All(true)) {
    if (y > Height()) break;
    c.brush.clear = !n->Selected();
    c.brush.color = clr::Highlight;
    // Each level is indented by 16 pixels: a node at level 2 starts at x = 36.
    c.TextOut(4 + 16 * n->Level(), y, n->Text());
    y += lh;
  }
}

// ---------------------------------------------------------------- ListView

void ListItem::SetCaption(std::string_view c) {
  caption_ = std::string(c);
  if (view_) view_->Changed(Prop::Items);
}

void ListItem::SetChecked(bool c) {
  checked_ = c;
  if (view_) view_->Changed(Prop::Items);
}

// Items hold no selected flag; the view's single item index decides, so selecting one item
// deselects the previous one.
bool ListItem::Selected() const { return view_ && view_->itemIndex_ == Index(); }

void ListItem::SetSelected(bool s) {
  if (!view_) return;
  if (s) view_->SetItemIndex(Index());
  else if (Selected()) view_->SetItemIndex(-1);
}

// Searches the view on each call, so it stays right after inserts and deletes but costs time in
// proportion to the list.
int ListItem::Index() const {
  if (!view_) return -1;
  for (int i = 0; i < view_->Count(); ++i)
    if (view_->Item(i) == this) return i;
  return -1;
}

ListView::ListView(Component* owner) : WinControl(owner) {
  SetBoundsRaw(Rect::Of(0, 0, 250, 150));
  SetColor(clr::Window);
}

ListView::~ListView() = default;

ListColumn& ListView::AddColumn(std::string_view caption, int width) {
  columns_.push_back({std::string(caption), width});
  Changed(Prop::Columns);
  return columns_.back();
}

ListItem* ListView::Add() { return Insert(Count()); }

ListItem* ListView::Insert(int index) {
  index = std::clamp(index, 0, Count());
  auto it = std::make_unique<ListItem>();
  it->view_ = this;
  ListItem* raw = it.get();
  items_.insert(items_.begin() + index, std::move(it));
  // Keeps the same item selected when one is inserted at or before it: with item 2 selected, an
  // insert at 1 makes it 3. No selection event is raised, as the selected item is still the same.
  if (itemIndex_ >= index) ++itemIndex_;
  if (update_ == 0) Changed(Prop::Items);
  return raw;
}

void ListView::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Deleting the selected item clears the selection; deleting an earlier one shifts the index, so
  // 4 becomes 3 once item 1 is gone.
  if (index == itemIndex_) itemIndex_ = -1;
  else if (itemIndex_ > index) --itemIndex_;
  items_.erase(items_.begin() + index);
  if (update_ == 0) Changed(Prop::Items);
}

void ListView::Clear() {
  items_.clear();
  itemIndex_ = -1;
  Changed(Prop::Items);
}

void ListView::EndUpdate() {
  if (update_ > 0 && --update_ == 0) Changed(Prop::Items);
}

ListItem* ListView::Selected() const { return itemIndex_ >= 0 ? items_[itemIndex_].get() : nullptr; }

// Handlers run with the new index already set: first OnSelectItem with false for the old item,
// then with true for the new one, then OnChange. Setting the same index again raises nothing.
void ListView::SetItemIndex(int i) {
  if (i < -1 || i >= Count()) i = -1;
  if (i == itemIndex_) return;
  int old = itemIndex_;
  itemIndex_ = i;
  Changed(Prop::ItemIndex);
  if (old >= 0 && OnSelectItem) OnSelectItem(this, items_[old].get(), false);
  if (i >= 0 && OnSelectItem) OnSelectItem(this, items_[i].get(), true);
  if (OnChange) OnChange(this);
}

void ListView::UserSelect(int i) {
  if (!EffectivelyEnabled() || !Showing()) return;
  SetItemIndex(i);
  Click();
}

void ListView::UserColumnClick(int column) {
  if (!EffectivelyEnabled() || !Showing()) return;
  if (column >= 0 && column < static_cast<int>(columns_.size()) && OnColumnClick) OnColumnClick(this, column);
}

void ListView::UserToggleCheck(int i) {
  if (!EffectivelyEnabled() || !Showing() || i < 0 || i >= Count() || !Checkboxes) return;
  items_[i]->SetChecked(!items_[i]->Checked());
  if (OnChange) OnChange(this);
}

bool ListView::WantsKey(Key k) const { return k == key::Up || k == key::Down || k == key::Left || k == key::Right; }

void ListView::KeyDefault(Key& k, ShiftState) {
  int n = Count();
  if (n == 0) return;
  int to = itemIndex_;
  switch (k) {
    case key::Up: to = std::max(0, itemIndex_ - 1); break;
    case key::Down: to = std::min(n - 1, itemIndex_ + 1); break;
    case key::Home: to = 0; break;
    case key::End: to = n - 1; break;
    default: return;
  }
  if (to != itemIndex_) UserSelect(to);
}

void ListView::PaintTo(Canvas& c) {
  c.brush.color = GetColor();
  c.FillRect({0, 0, Width(), Height()});
  c.font = GetFont();
  int lh = c.TextHeight() + 2;
  int x = 0;
  c.brush.clear = true;
  for (auto& col : columns_) {
    c.TextRect(Rect::Of(x, 0, col.width, lh), x + 2, 0, col.caption);
    x += col.width;
  }
  int y = lh;
  for (int i = 0; i < Count() && y < Height(); ++i, y += lh) {
    x = 0;
    // Without columns the loop still runs once and paints the captions across the full width.
    for (std::size_t col = 0; col < std::max<std::size_t>(1, columns_.size()); ++col) {
      int w = columns_.empty() ? Width() : columns_[col].width;
      // Column 0 shows the caption and column n the sub-item n - 1. An item with fewer sub-items
      // than columns leaves the rest blank.
      std::string t = col == 0 ? items_[i]->Caption()
                               : (static_cast<int>(col) - 1 < items_[i]->SubItems.Count()
                                      ? items_[i]->SubItems[static_cast<int>(col) - 1]
                                      : std::string());
      c.TextRect(Rect::Of(x, y, w, lh), x + 2, y, t);
      x += w;
    }
  }
}

// ---------------------------------------------------------------- pages

TabSheet::TabSheet(Component* owner) : WinControl(owner) {
  SetAlign(Align::Client);
  // A sheet stays hidden until its page control makes it the active page.
  SetVisible(false);
}

TabSheet::~TabSheet() {
  if (pages_) pages_->RemovePage(this);
}

void TabSheet::SetPageControl(PageControl* p) { SetParent(p); }

void TabSheet::SetParent(WinControl* parent) {
  // Leaves the old page control before the parent changes. RemovePage clears pages_, so the check
  // below then adds the sheet to the new control; setting the same parent again adds nothing
  // twice.
  if (pages_ && pages_ != parent) pages_->RemovePage(this);
  WinControl::SetParent(parent);
  if (auto* pc = dynamic_cast<PageControl*>(parent); pc && pages_ != pc) pc->AddPage(this);
}

int TabSheet::PageIndex() const {
  if (!pages_) return -1;
  auto& v = pages_->pages_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  Changed(Prop::Visible);
}

PageControl::PageControl(Component* owner) : WinControl(owner) { SetBoundsRaw(Rect::Of(0, 0, 289, 193)); }

PageControl::~PageControl() {
  // Sheets may be destroyed after this control; with the link cleared, their destructor does not
  // call RemovePage on an object that is gone.
  for (TabSheet* s : pages_) s->pages_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

// Leaves 24 pixels on top and 4 on the other sides: 289 x 193 gives {4, 24, 285, 189}. The max
// calls keep the rectangle from turning inside out when the control is tiny.
Rect PageControl::AlignRect() const { return {4, 24, std::max(4, Width() - 4), std::max(24, Height() - 4)}; }

void PageControl::AddPage(TabSheet* s) {
  pages_.push_back(s);
  // Must come before SetActivePage, which rejects a sheet that does not belong to this control.
  // The first page added becomes the active one.
  s->pages_ = this;
  if (!active_) SetActivePage(s);
  Changed(Prop::Items);
}

void PageControl::RemovePage(TabSheet* s) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), s), pages_.end());
  s->pages_ = nullptr;
  if (active_ == s) {
    // Cleared first, so that SetActivePage does not touch the departing sheet. The first remaining
    // page takes over, unless the control itself is being destroyed.
    active_ = nullptr;
    if (!pages_.empty() && !Destroying()) SetActivePage(pages_.front());
  }
  Changed(Prop::Items);
}

// Hides the old page and shows the new one; null leaves no page active. OnChanging and OnChange
// belong to UserSelectPage and are not raised here.
void PageControl::SetActivePage(TabSheet* p) {
  if (p && p->pages_ != this) return;
  if (p == active_) return;
  TabSheet* old = active_;
  active_ = p;
  if (old) old->SetVisible(false);
  if (p) p->SetVisible(true);
  Changed(Prop::ItemIndex);
}

int PageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void PageControl::SetActivePageIndex(int i) { SetActivePage(i >= 0 && i < PageCount() ? pages_[i] : nullptr); }

// Picking the active page or one with a hidden tab does nothing. OnChanging may refuse the switch
// while the old page is still active.
void PageControl::UserSelectPage(int i) {
  if (!EffectivelyEnabled() || !Showing() || i < 0 || i >= PageCount()) return;
  if (pages_[i] == active_ || !pages_[i]->TabVisible()) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return;
  SetActivePage(pages_[i]);
  if (OnChange) OnChange(this);
}

bool PageControl::WantsKey(Key k) const { return k == key::Left || k == key::Right; }

void PageControl::KeyDefault(Key& k, ShiftState shift) {
  int i = ActivePageIndex();
  if (k == key::Right || (k == key::Tab && (shift & ssCtrl))) {
    // Looks for the nearest page whose tab is visible and stops at the ends without wrapping
    // round. Ctrl+Tab moves like Right.
    for (int j = i + 1; j < PageCount(); ++j)
      if (pages_[j]->TabVisible()) return UserSelectPage(j);
  } else if (k == key::Left) {
    for (int j = i - 1; j >= 0; --j)
      if (pages_[j]->TabVisible()) return UserSelectPage(j);
  }
}

}  // namespace plat::ui
