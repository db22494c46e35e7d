// The combo box, list box, header, tree and list views.
#include "platform/qt/viewparts.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/qt/formview.h"
#include "platform/qt/paint.h"
#include "platform/qt/qtdriver.h"
#include "platform/qt/views.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace plat::ui::qt {

namespace {

using namespace viewparts;

// ---------------------------------------------------------------- combo box

class ComboView;
// Draws and sizes the rows of a combo box's popup from the model: the height comes from
// ItemHeight, the painting from OnDrawItem. It keeps no state but the view, which is also its
// QObject parent, so the reference holds as long as the delegate lives. Cb() is asked afresh in
// each call, as the control can be gone while the widget still paints.
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(ComboView& v, QObject* parent) : QStyledItemDelegate(parent), v_(v) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;

 private:
  ComboView& v_;
};

// What the user does in the widget goes to the model through Input, and the model's answer comes
// back through SyncOwn. The widget's own state is thus only a copy, which may be overwritten from
// the model at each sync.
class ComboView : public QComboBox, public View {
 public:
  ComboView(QtDriver& d, Control* c) : QComboBox(nullptr), View(d, c) {
    // activated is sent for a user's choice only, not for setCurrentIndex, so SyncOwn doesn't set
    // it off.
    connect(this, &QComboBox::activated, [this](int i) {
      if (Quiet() || !ctl_) return;
      ComboBox* cb = Cb();
      Input([cb, i] { cb->UserSelect(i); });
      // ctl_ is tested again because it may have become null during Input. The sync then puts the
      // widget on the index the model settled on, which need not be i.
      if (ctl_) Sync(Prop::ItemIndex);
    });
  }
  QWidget* Widget() override { return this; }
  ComboBox* Cb() const { return static_cast<ComboBox*>(ctl_); }
  bool OwnerDrawn() const {
    return ctl_ && (Cb()->Style == ComboStyle::OwnerDrawFixed || Cb()->Style == ComboStyle::OwnerDrawVariable);
  }
  // Accepts plain F4 and Alt with Up or Down, the usual keys for opening and closing the list.
  // Clipboard keys count only while there is an edit field for them to act on.
  bool PassNative(Key k, ShiftState s) const override {
    if (k == key::F4 && s == 0) return true;
    if ((k == key::Down || k == key::Up) && s == ssAlt) return true;
    return isEditable() && ClipboardKey(k, s);
  }
  // The edit field's own signal may have copied the text already; CopyBack then finds both texts
  // equal and does nothing.
  void AfterNative() override { CopyBack(); }
  // The model is told before the popup opens, so items that a handler puts in are there when the
  // rows are laid out. hidePopup goes the other way round: it closes first and tells the model
  // afterwards.
  void showPopup() override {
    if (ctl_ && !Quiet()) {
      ComboBox* cb = Cb();
      Input([cb] { cb->UserDropDown(true); });
    }
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (ctl_ && !Quiet()) {
      ComboBox* cb = Cb();
      Input([cb] { cb->UserDropDown(false); });
    }
  }

 protected:
  Surface SurfaceKind() const override { return Surface::Base; }
  // Hands typed text to the model. Equal texts end the call, which also stops a change from going
  // round between widget and model. lineEdit() is null in a list without an edit field, hence the
  // isEditable() test before it.
  void CopyBack() {
    if (Quiet() || !ctl_ || !isEditable()) return;
    std::string t = FromQ(lineEdit()->text());
    if (t == Cb()->Text()) return;
    ComboBox* cb = Cb();
    Input([cb, t] { cb->UserSetText(t); });
  }
  void SyncCaption() override {
    // Setting the text moves the caret to the end, so it is done only when the texts differ;
    // otherwise each keystroke in the middle of a word would throw the caret back.
    if (isEditable() && lineEdit()->text() != ToQ(Cb()->Text())) setEditText(ToQ(Cb()->Text()));
  }
  void SyncOwn(Prop p) override {
    switch (p) {
      case Prop::Value: {
        bool editable = Cb()->Style == ComboStyle::DropDown || Cb()->Style == ComboStyle::Simple;
        // QComboBox makes a new line edit when it becomes editable and deletes it when it stops
        // being so. The connection therefore has to be made at each such switch, and only then, or
        // one edit would be reported several times.
        if (editable != isEditable()) {
          setEditable(editable);
          if (editable) connect(lineEdit(), &QLineEdit::textEdited, [this](const QString&) { CopyBack(); });
        }
        // A DropDownCount of 0 or less still gives a popup of one row.
        setMaxVisibleItems(std::max(1, Cb()->DropDownCount));
        // The test for the delegate's type keeps later syncs of the same property from installing
        // another one.
        if (OwnerDrawn() && !dynamic_cast<OwnerDrawDelegate*>(itemDelegate()))
          setItemDelegate(new OwnerDrawDelegate(*this, this));
        break;
      }
      case Prop::Items: {
        // Clearing and refilling changes the current index and the edit text as a side effect. The
        // fall through to ItemIndex puts both back from the model.
        clear();
        QStringList items;
        for (int i = 0; i < Cb()->Items().Count(); ++i) items << ToQ(Cb()->Items()[i]);
        addItems(items);
        [[fallthrough]];
      }
      case Prop::ItemIndex:
        // The index goes first: choosing an item writes its text into the edit field, and
        // SyncCaption then replaces that with the model's text where they differ. An index of -1
        // leaves no item chosen.
        setCurrentIndex(Cb()->ItemIndex());
        SyncCaption();
        break;
      default: break;
    }
  }
  // Only the closed box is painted here; the popup's rows go through OwnerDrawDelegate. Without
  // the owner-drawn style or a handler the standard painting is used.
  void paintEvent(QPaintEvent* e) override {
    if (!OwnerDrawn() || !Cb()->OnDrawItem) return QComboBox::paintEvent(e);
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws the frame and the arrow with no text or icon, as the content of the field is
    // left to the handler.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    int i = Cb()->ItemIndex();
    if (i < 0) return;
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // Keeps the handler's drawing inside the edit field, off the frame and the arrow.
    p.setClipRect(field);
    ComboBox* cb = Cb();
    // The field is drawn with state 0 and as not selected, even when the combo box has the focus.
    OwnerDraw(p, cb->GetCanvas(), *cb, false, [&] { cb->OnDrawItem(cb, i, FromQRect(field), 0); });
  }
};

// Falls back to the standard row when the control is gone or has no handler. The Qt state flags
// are turned into the model's: a selected row that has the focus gets odSelected | odFocused, a
// plain one 0.
void OwnerDrawDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  ComboBox* cb = v_.Cb();
  if (!cb || !cb->OnDrawItem) return QStyledItemDelegate::paint(p, o, i);
  bool selected = o.state & QStyle::State_Selected;
  unsigned state = (selected ? unsigned(odSelected) : 0u) |
                   ((o.state & QStyle::State_HasFocus) ? unsigned(odFocused) : 0u);
  OwnerDraw(*p, cb->GetCanvas(), *cb, selected, [&] { cb->OnDrawItem(cb, i.row(), FromQRect(o.rect), state); });
}

// Only the height is taken from the model; the width stays the one Qt works out from the row's
// text. Without a control the height stays Qt's too.
QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const {
  QSize s = QStyledItemDelegate::sizeHint(o, i);
  if (ComboBox* cb = v_.Cb()) s.setHeight(cb->ItemHeight);
  return s;
}

// ---------------------------------------------------------------- list box

// The model lays out and paints the rows (owner-drawn ones through their
// event); the widget scrolls and turns clicks into rows.
class ListBoxView : public QAbstractScrollArea, public View {
 public:
  ListBoxView(QtDriver& d, Control* c) : QAbstractScrollArea(nullptr), View(d, c) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar counts in rows, not pixels: its value is the index of the top row.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
      if (Quiet() || !ctl_) return;
      ListBox* lb = Lb();
      Input([lb, v] { lb->SetTopIndex(v); });
    });
  }
  QWidget* Widget() override { return this; }
  // A scroll area shows its content in the viewport, a child widget, so updating the area itself
  // would not redraw the rows.
  void Repaint() override { viewport()->update(); }

 protected:
  ListBox* Lb() const { return static_cast<ListBox*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void SyncOwn(Prop p) override {
    if (p == Prop::Items || p == Prop::ItemIndex || p == Prop::Value || p == Prop::Selection) {
      UpdateBar();
      viewport()->update();
    }
  }
  // The range ends where the last row is still at the bottom: 100 items with 12 visible rows give
  // 0 to 88 and a page step of 12. When all rows fit, the range is 0 to 0 and the bar goes away.
  // setRange may move the value by itself before setValue does, so the Hush covers both; without
  // it these moves would reach the model as the user's scrolling. Needs a control.
  void UpdateBar() {
    Hush h(*this);
    int rows = std::max(1, Lb()->VisibleRows());
    QScrollBar* sb = verticalScrollBar();
    sb->setRange(0, std::max(0, Lb()->Count() - rows));
    sb->setPageStep(rows);
    sb->setValue(Lb()->TopIndex());
  }
  void paintEvent(QPaintEvent*) override { PaintModel(viewport(), ctl_); }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    // The height decides how many rows are visible, and with that the bar's range and page step.
    if (ctl_) UpdateBar();
  }
  // The item under the left button; -1 for none or another button.
  int LeftItemAt(QMouseEvent* e) const {
    if (!ctl_ || e->button() != Qt::LeftButton) return -1;
    // A scroll area gets its mouse events in viewport coordinates, the same ones the rows are
    // painted in, so no offset is added.
    QPoint at = e->position().toPoint();
    return Lb()->ItemAtPos({at.x(), at.y()});
  }
  void mousePressEvent(QMouseEvent* e) override {
    // lb may be null here, but LeftItemAt then returns -1 and it is not used.
    ListBox* lb = Lb();
    if (int i = LeftItemAt(e); i >= 0) Input([lb, i] { lb->UserSelect(i); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    ListBox* lb = Lb();
    if (int i = LeftItemAt(e); i >= 0) Input([lb, i] { lb->UserDblClickItem(i); });
  }
  void wheelEvent(QWheelEvent* e) override {
    if (!ctl_) return;
    // Turning the wheel away from the user gives a positive delta and a lower top index: one notch
    // of 120 gives -3, so a top row of 10 becomes 7, and one of 1 becomes -2, which is raised to
    // 0. Deltas below 40, as fine touchpads send, give 0 rows and are dropped.
    int rows = -e->angleDelta().y() / 40;  // three rows a notch
    ListBox* lb = Lb();
    int to = lb->TopIndex() + rows;
    if (rows != 0) Input([lb, to] { lb->SetTopIndex(std::max(0, to)); });
  }
};

// ---------------------------------------------------------------- header

class HeaderCtlView : public QHeaderView, public View {
 public:
  HeaderCtlView(QtDriver& d, Control* c) : QHeaderView(Qt::Horizontal, nullptr), View(d, c) {
    // QHeaderView takes its sections from the columns of a model, so the view keeps a small one
    // with columns and header data but no rows, owned by the view itself.
    model_ = new QStandardItemModel(this);
    setModel(model_);
    setSectionsClickable(true);
    setStretchLastSection(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    // Lets a section be as narrow as the model says, down to 0; the style's own minimum would
    // widen it.
    setMinimumSectionSize(0);
    connect(this, &QHeaderView::sectionClicked, [this](int i) {
      if (Quiet() || !ctl_) return;
      HeaderControl* hc = H();
      Input([hc, i] { hc->UserSectionClick(i); });
    });
    connect(this, &QHeaderView::sectionResized, [this](int i, int, int w) {
      // The widget may briefly have more sections than the model, so the index is checked before
      // the width is written.
      if (Quiet() || !ctl_ || i >= H()->SectionCount()) return;
      // followed while dragging; the model hears of it when the drag ends
      resizing_ = i;
      H()->SetSectionWidth(i, w);
    });
  }
  QWidget* Widget() override { return this; }

 protected:
  HeaderControl* H() const { return static_cast<HeaderControl*>(ctl_); }
  void SyncOwn(Prop p) override {
    if (p != Prop::Sections) return;
    int n = H()->SectionCount();
    // The columns must exist before their data is set: setHeaderData refuses a section past the
    // column count.
    if (model_->columnCount() != n) model_->setColumnCount(n);
    for (int i = 0; i < n; ++i) {
      const HeaderSection& s = H()->Section(i);
      model_->setHeaderData(i, Qt::Horizontal, ToQ(s.text), Qt::DisplayRole);
      model_->setHeaderData(i, Qt::Horizontal, QVariant::fromValue(HAlign(s.alignment) | Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
      if (sectionSize(i) != s.width) resizeSection(i, s.width);
    }
    viewport()->update();
  }
  void paintSection(QPainter* p, const QRect& rect, int i) const override {
    // the base leaves the painter's clipping behind: kept apart
    p->save();
    QHeaderView::paintSection(p, rect, i);
    p->restore();
    // The standard section has been painted by now; an owner-drawn one is drawn over it.
    if (!ctl_ || i >= H()->SectionCount()) return;
    HeaderControl* hc = H();
    HeaderSection& s = hc->Section(i);
    if (s.style != SectionStyle::OwnerDraw || !hc->OnDrawSection) return;
    p->setClipRect(rect);
    OwnerDraw(*p, hc->GetCanvas(), *hc, false, [&] {
      // A handler that fills without choosing a colour gets the button face.
      hc->GetCanvas().brush.color = clr::BtnFace;
      hc->OnDrawSection(hc, s, FromQRect(rect), false);
    });
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The base ends the drag first, so a last resize it reports is still recorded before resizing_
    // is looked at.
    QHeaderView::mouseReleaseEvent(e);
    if (resizing_ < 0 || !ctl_) return;
    int i = resizing_;
    // Reset before the model is called, so an event that comes in during Input can't report the
    // same drag again.
    resizing_ = -1;
    HeaderControl* hc = H();
    int w = hc->Section(i).width;
    Input([hc, i, w] { hc->UserSectionResize(i, w); });
    // The handler may have set other widths than the one dragged to; the sections are read back.
    if (ctl_) Sync(Prop::Sections);
  }

 private:
  QStandardItemModel* model_;
  // The section being dragged, or -1 when none is.
  int resizing_ = -1;
};

// ---------------------------------------------------------------- trees and lists

// Rows are rebuilt once the model's changes are over (posted), and signals of
// rows not yet rebuilt are not input.
class TreeViewView : public QTreeWidget, public View {
 public:
  TreeViewView(QtDriver& d, Control* c) : QTreeWidget(nullptr), View(d, c) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
      // stale_ must be tested before NodeOf: until the rebuild, a row may hold the pointer of a
      // node that is already gone. cur is null when the last row goes or the selection is taken
      // away.
      if (Quiet() || !ctl_ || stale_ || !cur) return;
      TreeView* t = T();
      TreeNode* n = NodeOf(cur);
      Input([t, n] { t->UserSelect(n); });
      if (ctl_) Sync(Prop::ItemIndex);
    });
    // Serves both expanding and collapsing. When the node already has the row's state there is
    // nothing to tell the model, and a toggle would turn it the wrong way.
    auto toggle = [this](QTreeWidgetItem* item) {
      if (Quiet() || !ctl_ || stale_) return;
      TreeView* t = T();
      TreeNode* n = NodeOf(item);
      if (n->Expanded() == item->isExpanded()) return;
      Input([t, n] { t->UserToggle(n); });
      Hush h(*this);
      // The row follows the model's answer, which may be to stay as it was. If the handler changed
      // the nodes, stale_ is set and n may no longer exist, so the row is left to the rebuild.
      if (ctl_ && !stale_) item->setExpanded(n->Expanded());
    };
    connect(this, &QTreeWidget::itemExpanded, toggle);
    connect(this, &QTreeWidget::itemCollapsed, toggle);
  }
  QWidget* Widget() override { return this; }
  // Rebuilds all rows from the model. Several changes post several calls; the first does the work
  // and the rest return at the stale_ test. clear() deletes the items that items_ points to, so
  // the two are emptied together, and the Hush keeps the signals of clearing and expanding from
  // counting as input.
  void Flush() {
    if (!stale_ || !ctl_) return;
    Hush h(*this);
    clear();
    items_.clear();
    for (TreeNode* n = T()->Items().GetFirstNode(); n; n = n->NextSibling()) Add(nullptr, n);
    stale_ = false;
    SyncCurrent();
  }

 protected:
  TreeView* T() const { return static_cast<TreeView*>(ctl_); }
  static TreeNode* NodeOf(QTreeWidgetItem* i) {
    // the node rides in the item's data as an integer
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<TreeNode*>(i->data(0, Qt::UserRole).value<quintptr>());
  }
  Surface SurfaceKind() const override { return Surface::Base; }
  // Adds the node and then, by recursion, its children, in the model's order. Being built with a
  // parent, the item is in the tree at once, which setExpanded needs.
  void Add(QTreeWidgetItem* parent, TreeNode* n) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, ToQ(n->Text()));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(n)));
    // The expand button follows HasChildren(), not the number of child rows added.
    item->setChildIndicatorPolicy(n->HasChildren() ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicator);
    items_[n] = item;
    for (int i = 0; i < n->Count(); ++i) Add(item, n->Item(i));
    item->setExpanded(n->Expanded());
  }
  void SyncCurrent() {
    // With nothing selected the look-up is for a null node, which is not in the map, so the
    // current row is cleared.
    auto it = items_.find(T()->Selected());
    setCurrentItem(it == items_.end() ? nullptr : it->second);
  }
  void SyncOwn(Prop p) override {
    if (p == Prop::Items) {
      stale_ = true;
      // The rows are not touched here, as the model may still be in the middle of its changes. An
      // ItemIndex sync in the meantime is skipped, since Flush ends by setting the current row.
      drv_.Later(this, [this] { Flush(); });
    }
    if (p == Prop::ItemIndex && !stale_) SyncCurrent();
  }

 private:
  // True from the start, so the first Flush fills the tree and no row signal counts before it.
  bool stale_ = true;
  std::unordered_map<TreeNode*, QTreeWidgetItem*> items_;
};

// Works like the tree view, but its rows are flat and are matched to the model by position: row i
// is Item(i). This holds only while stale_ is false.
class ListViewView : public QTreeWidget, public View {
 public:
  ListViewView(QtDriver& d, Control* c) : QTreeWidget(nullptr), View(d, c) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    connect(this, &QTreeWidget::currentItemChanged, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
      if (Quiet() || !ctl_ || stale_ || !cur) return;
      ListView* lv = Lv();
      int i = indexOfTopLevelItem(cur);
      Input([lv, i] { lv->UserSelect(i); });
      if (ctl_) Sync(Prop::ItemIndex);
    });
    connect(this, &QTreeWidget::itemChanged, [this](QTreeWidgetItem* item, int column) {
      // itemChanged comes for a new text or alignment as well as for the check box, which sits in
      // column 0. Comparing the box with the item's Checked() picks out the real toggles.
      if (Quiet() || !ctl_ || stale_ || column != 0) return;
      ListView* lv = Lv();
      int i = indexOfTopLevelItem(item);
      if (i < 0 || i >= lv->Count() || (item->checkState(0) == Qt::Checked) == lv->Item(i)->Checked()) return;
      Input([lv, i] { lv->UserToggleCheck(i); });
    });
    connect(header(), &QHeaderView::sectionClicked, [this](int col) {
      // stale_ is not tested, as a click on the header concerns a column and no row.
      if (Quiet() || !ctl_) return;
      ListView* lv = Lv();
      Input([lv, col] { lv->UserColumnClick(col); });
    });
  }
  QWidget* Widget() override { return this; }
  void Flush() {
    if (!stale_ || !ctl_) return;
    Hush h(*this);
    clear();
    // Without columns the captions still need one to stand in.
    int cols = std::max<int>(1, static_cast<int>(Lv()->Columns().size()));
    for (int i = 0; i < Lv()->Count(); ++i) {
      ListItem* it = Lv()->Item(i);
      auto* row = new QTreeWidgetItem(this);
      row->setText(0, ToQ(it->Caption()));
      // SubItems[0] belongs in column 1. The loop stops at the shorter side: with three columns
      // and one sub-item, column 2 stays blank, and sub-items past the last column are not shown.
      for (int c = 1; c < cols && c - 1 < it->SubItems.Count(); ++c) row->setText(c, ToQ(it->SubItems[c - 1]));
      for (int c = 0; c < static_cast<int>(Lv()->Columns().size()); ++c)
        row->setTextAlignment(c, HAlign(Lv()->Columns()[c].alignment) | Qt::AlignVCenter);
      // A row gets a check box only by having a check state, so without Checkboxes none is set.
      if (Lv()->Checkboxes) row->setCheckState(0, it->Checked() ? Qt::Checked : Qt::Unchecked);
    }
    stale_ = false;
    SyncCurrent();
  }

 protected:
  ListView* Lv() const { return static_cast<ListView*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void SyncCurrent() {
    int i = Lv()->ItemIndex();
    // -1 or an index past the rows clears the current row.
    setCurrentItem(i >= 0 && i < topLevelItemCount() ? topLevelItem(i) : nullptr);
  }
  void SyncOwn(Prop p) override {
    if (p == Prop::Columns) {
      auto& cols = Lv()->Columns();
      setColumnCount(std::max<int>(1, static_cast<int>(cols.size())));
      QStringList labels;
      for (auto& c : cols) labels << ToQ(c.caption);
      setHeaderLabels(labels);
      setHeaderHidden(cols.empty() || Lv()->Style != ViewStyle::Report);
      for (int i = 0; i < static_cast<int>(cols.size()); ++i) setColumnWidth(i, cols[i].width);
    }
    // New columns also call for new rows, since cell texts and alignment are set for each column
    // in Flush.
    if (p == Prop::Items || p == Prop::Columns) {
      stale_ = true;
      drv_.Later(this, [this] { Flush(); });
    }
    if (p == Prop::ItemIndex && !stale_) SyncCurrent();
  }

 private:
  bool stale_ = true;
};

}  // namespace

// The views cast their control without a check, so each kind must be paired here with the view
// made for its class. Other kinds give null.
View* viewparts::MakeListView(QtDriver& d, Control* c) {
  switch (c->GetKind()) {
    case Kind::ComboBox: return new ComboView(d, c);
    case Kind::ListBox: return new ListBoxView(d, c);
    case Kind::HeaderControl: return new HeaderCtlView(d, c);
    case Kind::TreeView: return new TreeViewView(d, c);
    case Kind::ListView: return new ListViewView(d, c);
    default: return nullptr;
  }
}

}  // namespace plat::ui::qt
