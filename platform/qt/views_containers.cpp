// The group box, scroll box and page control views.
#include "platform/qt/viewparts.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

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

// ---------------------------------------------------------------- containers

class GroupBoxView : public QGroupBox, public View {
 public:
  GroupBoxView(QtDriver& d, Control* c) : QGroupBox(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  std::vector<TextRoom> Texts() override {
    if (!ctl_ || title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    return {GroupTitle(*this, opt, StripAmpersands(ctl_->Caption()))};
  }

 protected:
  void SyncCaption() override { setTitle(ToQ(ctl_->Caption())); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (LeftInside(this, e)) ClickInput();
  }
};

// Children live on inner_, which the scroll area moves behind its viewport; Host returns it, so
// they are placed there and not on the frame.
class ScrollBoxView : public QScrollArea, public View {
 public:
  ScrollBoxView(QtDriver& d, Control* c) : QScrollArea(nullptr), View(d, c) {
    inner_ = new QWidget;
    // The scroll area takes ownership of inner_. Automatic resizing is off because ChildMoved
    // works out the size.
    setWidget(inner_);
    setWidgetResizable(false);
    // Scrolling is written straight to the model, not through Input. The Quiet test matters while
    // syncing: resizing the content can shift a bar's value, which would overwrite the position
    // still to be applied.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
      if (ctl_ && !Quiet()) S()->HorzScrollBar.position = v;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) {
      if (ctl_ && !Quiet()) S()->VertScrollBar.position = v;
    });
  }
  QWidget* Widget() override { return this; }
  QWidget* Host() override { return inner_; }
  // A range set in the model wins over the measured content, and the viewport is the least size.
  // With no range, content 300 wide in a viewport of 400 gives 400; a range of 800 gives 800,
  // which scrolls.
  void ChildMoved() override {
    if (!ctl_) return;
    Size s = S()->ContentSize();
    int w = S()->HorzScrollBar.range > 0 ? S()->HorzScrollBar.range : s.width;
    int h = S()->VertScrollBar.range > 0 ? S()->VertScrollBar.range : s.height;
    inner_->resize(std::max(w, viewport()->width()), std::max(h, viewport()->height()));
  }

 protected:
  ScrollBox* S() const { return static_cast<ScrollBox*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Window; }
  // inner_ covers the viewport, so it needs the colour too. The base call comes first because it
  // sets the palette copied here.
  void SyncColor() override {
    View::SyncColor();
    inner_->setAutoFillBackground(true);
    inner_->setPalette(palette());
  }
  void SyncOwn(Prop p) override {
    if (p != Prop::Value) return;
    setFrameShape(S()->Border == BorderKind::None ? QFrame::NoFrame : QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(S()->HorzScrollBar.visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(S()->VertScrollBar.visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The size comes before the positions: a scroll bar limits its value to its range, and the
    // range follows from the size of inner_.
    ChildMoved();
    horizontalScrollBar()->setValue(S()->HorzScrollBar.position);
    verticalScrollBar()->setValue(S()->VertScrollBar.position);
  }
  void resizeEvent(QResizeEvent* e) override {
    QScrollArea::resizeEvent(e);
    // The viewport has a new size, and inner_ must not be smaller than it.
    ChildMoved();
  }

 private:
  QWidget* inner_;
};

// A page has no place or visibility of its own to set: its caption and visibility both belong to
// the tab, so both go to the page control's view.
class TabSheetView : public QWidget, public View {
 public:
  TabSheetView(QtDriver& d, Control* c) : QWidget(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  bool PlacedByParent() const override { return true; }

 protected:
  void SyncCaption() override;
  void SyncVisible() override { SyncCaption(); }  // the tab's own visibility
};

class PageControlView : public QTabWidget, public View {
 public:
  PageControlView(QtDriver& d, Control* c) : QTabWidget(nullptr), View(d, c) {
    // Adding, removing and selecting tabs from code fires this signal too; the Quiet test keeps
    // that from reaching the model as a page change by the user.
    connect(this, &QTabWidget::currentChanged, [this](int i) {
      if (Quiet() || !ctl_) return;
      PageControl* pc = P();
      Input([pc, i] { pc->UserSelectPage(i); });
      if (ctl_) Sync(Prop::ItemIndex);  // a refused change goes back
    });
  }
  QWidget* Widget() override { return this; }
  // each shown tab within the tab row
  std::vector<TextRoom> Texts() override {
    std::vector<TextRoom> out;
    const QTabBar* bar = tabBar();
    const QRect row(bar->mapTo(this, QPoint(0, 0)), bar->size());
    // The box is the whole tab, not just its letters, so a tab that runs past the end of the row
    // reaches outside its room.
    for (int i = 0; i < count(); ++i)
      if (isTabVisible(i))
        out.push_back({StripAmpersands(FromQ(tabText(i))), bar->tabRect(i).translated(row.topLeft()), row});
    return out;
  }
  PageControl* P() const { return static_cast<PageControl*>(ctl_); }
  // removeTab does not delete the page's widget, so the existing views are put back in the model's
  // order. Adding tabs can change the current one, so the active page is selected only after the
  // loop.
  void Rebuild() {
    if (!ctl_) return;
    Hush h(*this);
    while (count() > 0) removeTab(0);
    for (int i = 0; i < P()->PageCount(); ++i) {
      TabSheet* s = P()->Page(i);
      View* v = drv_.EnsureView(s);
      if (!v) continue;
      addTab(v->Widget(), ToQ(s->Caption()));
      // A hidden page still gets a tab, so it does not shift the numbers of the pages after it.
      setTabVisible(i, s->TabVisible());
    }
    setCurrentIndex(P()->ActivePageIndex());
    FitTabs();
  }
  void UpdateTab(TabSheet* s) {
    // The sheet's own Hush quiets only the sheet's view. Hiding the current tab makes this widget
    // select another, so it needs one too.
    Hush h(*this);
    int i = s->PageIndex();
    // A sheet that has no tab yet is passed over; Rebuild reads its caption and visibility when it
    // adds the tab.
    if (i < 0 || i >= count()) return;
    setTabText(i, ToQ(s->Caption()));
    setTabVisible(i, s->TabVisible());
    FitTabs();
  }
  void FitTabs();

 protected:
  void SyncOwn(Prop p) override {
    if (p == Prop::Items) Rebuild();
    if (p == Prop::ItemIndex) setCurrentIndex(P()->ActivePageIndex());
  }
  void resizeEvent(QResizeEvent* e) override {
    QTabWidget::resizeEvent(e);
    FitTabs();
  }
};

// Tabs with less room on either side of their captions, for a tab row too
// short for the tabs as the style spaces them.
class CompactTabs : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    if (m == PM_TabBarTabHSpace) return 10;
    return QProxyStyle::pixelMetric(m, o, w);
  }
};

// The row is always measured in the normal style. Measured while compact, tabs needing 420
// normally and 360 compact would seem to fit a width of 400, lose the compact style, and overflow
// again.
void PageControlView::FitTabs() {
  static CompactTabs* compact = [] {
    auto* s = new CompactTabs;  // lives as long as the process
    // A widget does not own the style it is given, so the one shared by all page controls belongs
    // to the application object.
    s->setParent(qApp);
    return s;
  }();
  QTabBar* bar = tabBar();
  if (bar->style() == compact) bar->setStyle(nullptr);
  // as the style spaces them: do they fit the row?
  if (bar->sizeHint().width() > width()) bar->setStyle(compact);
}

// Does nothing while the page control has no view; the tab gets its text when the tabs are built.
void TabSheetView::SyncCaption() {
  auto* s = static_cast<TabSheet*>(ctl_);
  if (auto* pv = dynamic_cast<PageControlView*>(drv_.ViewOf(s->Pages()))) pv->UpdateTab(s);
}

}  // namespace

View* viewparts::MakeContainerView(QtDriver& d, Control* c) {
  switch (c->GetKind()) {
    case Kind::GroupBox: return new GroupBoxView(d, c);
    case Kind::ScrollBox: return new ScrollBoxView(d, c);
    case Kind::PageControl: return new PageControlView(d, c);
    case Kind::TabSheet: return new TabSheetView(d, c);
    default: return nullptr;
  }
}

// The child is not added singly: the tabs are rebuilt from the model, which knows their order.
// False means the parent is no page control and the caller has to place the child.
bool AdoptInto(View* parent, View* child) {
  if (auto* pc = dynamic_cast<PageControlView*>(parent)) {
    (void)child;
    pc->Rebuild();
    return true;
  }
  return false;
}

}  // namespace plat::ui::qt
