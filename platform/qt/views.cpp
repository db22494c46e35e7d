/*
 * Gives every widget that shows a model control its shared behaviour, and holds the simpler
 * widgets, the choice of widget by control kind and the filling of menus. Model changes come in
 * through Sync, which raises the quiet count while it writes to the widget, so that the signals
 * this causes are not taken for input. User actions go the other way: a widget's signal or mouse
 * event ends in Input, which hands a closure to the driver's Deliver. Both directions stop once
 * Detach has cleared ctl_. Menu items do not use views; their signals go straight to the driver.
 */
#include "platform/qt/views.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/qt/formview.h"
#include "platform/qt/paint.h"
#include "platform/qt/qtdriver.h"
#include "platform/qt/viewparts.h"
#include "platform/qt/views.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace plat::ui::qt {

// ---------------------------------------------------------------- View

View::View(QtDriver& driver, Control* control) : drv_(driver), ctl_(control), driverAlive_(driver.Token()) {}

// drv_ is a plain reference and says nothing about the driver's life. driverAlive_ becomes null
// when the driver's token is destroyed, so a widget that outlives the driver goes without calling
// into it.
View::~View() {
  if (driverAlive_) drv_.Forget(this);
}

// The single gate from widget to model. Callers capture the control and plain values, not the
// view, because the closure may lead to the view's end while it runs.
void View::Input(const std::function<void()>& fn) {
  if (!ctl_ || quiet_ > 0) return;
  drv_.Deliver(fn);
}

// With a detached view c is null: the cast then yields null, the focus test is passed over, and
// Input drops the click before the closure can use c.
void View::ClickInput() {
  Control* c = ctl_;
  // as a person's click: a control whose focus an exit handler refused at
  // the press takes no click
  if (auto* w = dynamic_cast<WinControl*>(c); w && w->CanFocus())
    if (Form* f = w->ParentForm(); f && f->ActiveControl() != w) return;
  Input([c] { c->UserClick(); });
}

// No focus test here, unlike ClickInput.
void View::DblClickInput() {
  Control* c = ctl_;
  Input([c] { c->UserDblClick(); });
}

// The outer Hush covers the focus policy as well as the calls to Sync, each of which adds its own.
// Since quiet_ is a counter, it goes 1, 2, 1 and so on, and input stays shut until the last Hush
// is gone.
void View::SyncAll() {
  if (!ctl_) return;
  Hush h(*this);
  QWidget* w = Widget();
  // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone, so a control with
  // TabStop off is left out of the Tab order but can still be clicked into.
  if (auto* wc = dynamic_cast<WinControl*>(ctl_); wc && wc->Focusable())
    w->setFocusPolicy(wc->TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  else w->setFocusPolicy(Qt::NoFocus);
  // The order matters: Items comes before ItemIndex and Selection, which need the entries to
  // exist, and Visible comes last, so the widget appears only when filled. Value stands for
  // whatever has no property of its own.
  for (Prop p : {Prop::Bounds, Prop::Font, Prop::Color, Prop::Style, Prop::Items, Prop::Columns, Prop::Sections,
                 Prop::Caption, Prop::Hint, Prop::Enabled, Prop::ItemIndex, Prop::Selection, Prop::ReadOnly,
                 Prop::Checked, Prop::Value, Prop::Picture, Prop::Menu, Prop::Alpha, Prop::Visible})
    Sync(p);
}

void View::Sync(Prop p) {
  if (!ctl_) return;
  Hush h(*this);
  switch (p) {
    case Prop::Bounds: SyncGeometry(); break;
    case Prop::Visible: SyncVisible(); break;
    case Prop::Enabled: SyncEnabled(); break;
    case Prop::Caption: SyncCaption(); break;
    case Prop::Hint: SyncHint(); break;
    // The text colour is part of the model's font but of the widget's palette, so a font change
    // has to rewrite the palette too.
    case Prop::Font:
      SyncFont();
      SyncColor();
      break;
    case Prop::Color: SyncColor(); break;
    case Prop::Parent: break;  // the driver places it
    default: SyncOwn(p); break;
  }
}

// Skipped for a page, whose size its tab widget decides; applying the model's bounds would work
// against that layout.
void View::SyncGeometry() {
  if (PlacedByParent()) return;
  Widget()->setGeometry(ToQRect(ctl_->BoundsRect()));
}

void View::SyncVisible() {
  if (PlacedByParent()) return;
  QWidget* w = Widget();
  // a widget without a parent would become a window of its own
  w->setVisible(ctl_->Visible() && w->parentWidget() && !overflowed_);
}

// The flag is kept even after Detach, but the widget is touched only while there is a control.
// SyncVisible combines it with the model's own Visible, so clearing it does not show a control the
// program has hidden.
void View::SetOverflowed(bool o) {
  if (o == overflowed_) return;
  overflowed_ = o;
  if (ctl_) Sync(Prop::Visible);
}

void View::SyncEnabled() { Widget()->setEnabled(ctl_->Enabled()); }

void View::SyncFont() { Widget()->setFont(ToQFont(ctl_->GetFont())); }

// Starts from the widget's present palette and changes a few roles only, so colours a kind has set
// for itself, such as the gauge's bar, survive a later font or colour change.
void View::SyncColor() {
  QWidget* w = Widget();
  QPalette pal = w->palette();
  QColor text = ToQColor(ctl_->GetFont().color);
  // The Disabled group is left alone, so a disabled widget keeps the style's greyed text.
  for (auto group : {QPalette::Active, QPalette::Inactive})
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, text);
  Surface s = SurfaceKind();
  QColor back = ToQColor(ctl_->GetColor());
  if (s == Surface::Window) pal.setColor(QPalette::Window, back);
  if (s == Surface::Base) pal.setColor(QPalette::Base, back);
  w->setAutoFillBackground(s == Surface::Window);
  w->setPalette(pal);
}

// The part before the first bar is the tooltip: "Open|Opens a file" has its bar at 4 and is cut to
// "Open". An empty string means no tooltip, which is also how ShowHint switches it off, for the
// control or for the whole application.
void View::SyncHint() {
  std::string h = ctl_->Hint();
  if (auto bar = h.find('|'); bar != std::string::npos) h.resize(bar);
  Widget()->setToolTip(ctl_->ShowHint && App().ShowHint ? ToQ(h) : QString());
}

// Example: a widget 100 wide whose room is 80 has 20 around it, so a text of 95 needs 95 + 100 -
// 80 = 115. The widest text decides. The result may be less than the present width, and is 0 when
// there are no captions.
int View::WidthForTexts() {
  int w = 0;
  QWidget* widget = Widget();
  // what lies around a text's room (frame, check mark, margins) stays as wide
  for (const TextRoom& t : Texts()) w = std::max(w, t.box.width() + widget->width() - t.room.width());
  return w;
}

namespace {

using namespace viewparts;

// A control the model paints itself (panels, images, paint boxes, the status
// bar, tool bars): PaintTo with a canvas over the widget's painter.
class PaintedView : public QWidget, public View {
 public:
  PaintedView(QtDriver& d, Control* c) : QWidget(nullptr), View(d, c) {}
  QWidget* Widget() override { return this; }
  // a panel's caption, where none of its controls lies over it
  std::vector<TextRoom> Texts() override {
    // Only panels report a caption; for other kinds, and after Detach, the cast gives null and the
    // list is empty.
    auto* p = dynamic_cast<Panel*>(ctl_);
    if (!p || p->Caption().empty()) return {};
    const Rect ar = p->AlignRect();
    const int w = FontTextWidth(p->GetFont(), p->Caption()), h = FontLineHeight(p->GetFont());
    // Centring example: an align rectangle from 2 to 98 and a text of 40 give x = 2 + (96 - 40) /
    // 2 = 30. Vertically the caption is centred in the panel's full height, not in the align
    // rectangle.
    const int x = p->CaptionAlignment == Alignment::Right    ? ar.right - w
                  : p->CaptionAlignment == Alignment::Center ? ar.left + (ar.Width() - w) / 2
                                                             : ar.left;
    const QRect box(x, (p->Height() - h) / 2, w, h);
    for (Control* c : p->Controls())
      if (c->Visible() && ToQRect(c->BoundsRect()).intersects(box)) return {};
    return {{p->Caption(), box, ToQRect(ar)}};
  }

 protected:
  void paintEvent(QPaintEvent*) override { PaintModel(this, ctl_); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (LeftInside(this, e)) ClickInput();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) DblClickInput();
  }
};

// The bar does not follow the mouse: the press stores where it began, and the release sends the
// whole distance to the model in one step. Positions are global, so they do not depend on where
// the widget lies.
class SplitterView : public PaintedView {
 public:
  using PaintedView::PaintedView;

 protected:
  // A splitter aligned to the top or bottom lies across its parent, so it is dragged up and down.
  bool Vertical() const { return ctl_ && (ctl_->GetAlign() == Align::Top || ctl_->GetAlign() == Align::Bottom); }
  void SyncOwn(Prop) override { setCursor(Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor); }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) from_ = e->globalPosition().toPoint();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !ctl_) return;
    QPoint d = e->globalPosition().toPoint() - from_;
    int delta = Vertical() ? d.y() : d.x();
    auto* s = static_cast<Splitter*>(ctl_);
    // Pressed at y 300 and released at 280, a vertical drag gives -20. A release on the same spot
    // is no drag and sends nothing.
    if (delta != 0) Input([s, delta] { s->UserDrag(delta); });
  }

 private:
  QPoint from_;
};

// ---------------------------------------------------------------- gauge, dates

class GaugeView : public QProgressBar, public View {
 public:
  GaugeView(QtDriver& d, Control* c) : QProgressBar(nullptr), View(d, c) { setFormat("%p%"); }
  QWidget* Widget() override { return this; }

 protected:
  Gauge* G() const { return static_cast<Gauge*>(ctl_); }
  void SyncOwn(Prop p) override {
    // All of the gauge's own properties are copied together under Value. The range has to be set
    // before the progress, because QProgressBar ignores a value outside its current range.
    if (p != Prop::Value) return;
    setOrientation(G()->Style == GaugeKind::VerticalBar ? Qt::Vertical : Qt::Horizontal);
    setRange(G()->MinValue(), G()->MaxValue());
    setValue(G()->Progress());
    setTextVisible(G()->ShowText);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, ToQColor(G()->ForeColor));
    pal.setColor(QPalette::Base, ToQColor(G()->BackColor));
    setPalette(pal);
  }
};

// An empty model date and an invalid QDate stand for each other, in both directions.
QDate ToQDate(Date d) { return d.Empty() ? QDate() : QDate(d.year, d.month, d.day); }
Date FromQDate(QDate d) { return d.isValid() ? Date{d.year(), d.month(), d.day()} : Date{}; }

class CalendarView : public QCalendarWidget, public View {
 public:
  CalendarView(QtDriver& d, Control* c) : QCalendarWidget(nullptr), View(d, c) {
    // The date is converted before Input, so the closure carries a value and does not read the
    // widget later.
    connect(this, &QCalendarWidget::clicked, [this](QDate q) {
      if (Quiet() || !ctl_) return;
      MonthCalendar* m = M();
      Date dt = FromQDate(q);
      Input([m, dt] { m->UserPick(dt); });
    });
    // Qt sends this for a double click on a date and also for Enter, so both reach the model as a
    // double click.
    connect(this, &QCalendarWidget::activated, [this](QDate) {
      if (Quiet() || !ctl_) return;
      DblClickInput();
    });
    // Setting the date from the model fires this signal too; the Quiet test keeps that from being
    // written back.
    connect(this, &QCalendarWidget::selectionChanged, [this] {
      if (Quiet() || !ctl_) return;
      M()->SetDate(FromQDate(selectedDate()));  // moved by keys: no event, as there
    });
  }
  QWidget* Widget() override { return this; }
  // Every key goes on to the calendar, whose own key handling moves the selection;
  // selectionChanged then copies the new date to the model.
  bool PassNative(Key, ShiftState) const override { return true; }

 protected:
  MonthCalendar* M() const { return static_cast<MonthCalendar*>(ctl_); }
  void SyncOwn(Prop p) override {
    if (p == Prop::Value) setSelectedDate(ToQDate(M()->Date()));
  }
};

class DatePickerView : public QDateEdit, public View {
 public:
  DatePickerView(QtDriver& d, Control* c) : QDateEdit(nullptr), View(d, c) {
    setCalendarPopup(true);
    setDisplayFormat("dd.MM.yyyy");
    connect(this, &QDateEdit::userDateChanged, [this](QDate q) {
      if (Quiet() || !ctl_) return;
      DatePicker* p = P();
      Date dt = FromQDate(q);
      Input([p, dt] { p->UserSetDate(dt); });
    });
  }
  QWidget* Widget() override { return this; }
  // the model has no typing of dates: the widget's own editing serves
  bool PassNative(Key, ShiftState) const override { return true; }

 protected:
  DatePicker* P() const { return static_cast<DatePicker*>(ctl_); }
  Surface SurfaceKind() const override { return Surface::Base; }
  void SyncOwn(Prop p) override {
    // A date edit has no blank state, so an empty model date is not passed on and the widget keeps
    // the date it shows.
    if (p == Prop::Value && !P()->Date().Empty()) setDate(ToQDate(P()->Date()));
  }
};

}  // namespace

// ---------------------------------------------------------------- factory

View* MakeView(QtDriver& d, Control* c) {
  // The views cast their control to its class without checking, so a kind must be paired here with
  // a view that expects it. The new widget has no parent yet; the caller has to place it.
  switch (c->GetKind()) {
    case Kind::Form: return new FormView(d, static_cast<Form*>(c));
    case Kind::Label:
    case Kind::Edit:
    case Kind::Memo: return viewparts::MakeTextView(d, c);
    case Kind::Button:
    case Kind::BitBtn:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::RadioGroup: return viewparts::MakeButtonView(d, c);
    case Kind::GroupBox:
    case Kind::ScrollBox:
    case Kind::PageControl:
    case Kind::TabSheet: return viewparts::MakeContainerView(d, c);
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::HeaderControl:
    case Kind::TreeView:
    case Kind::ListView: return viewparts::MakeListView(d, c);
    case Kind::MonthCalendar: return new CalendarView(d, c);
    case Kind::DatePicker: return new DatePickerView(d, c);
    case Kind::Splitter: return new SplitterView(d, c);
    // Only the two bar styles have a Qt widget; the others are painted by the model. Style is read
    // once, here, and does not change the class of a view already made.
    case Kind::Gauge: {
      auto s = static_cast<Gauge*>(c)->Style;
      if (s == GaugeKind::HorizontalBar || s == GaugeKind::VerticalBar) return new GaugeView(d, c);
      return new PaintedView(d, c);
    }
    case Kind::ToolButton: {
      auto s = static_cast<ToolButton*>(c)->Style;
      if (s == ToolButtonStyle::Button || s == ToolButtonStyle::Check) return viewparts::MakeButtonView(d, c);
      return new PaintedView(d, c);
    }
    default: return new PaintedView(d, c);
  }
}

// ---------------------------------------------------------------- menus

void FillMenu(QtDriver& driver, QWidget* menu, Component* owner, MenuItem* root) {
  // One of the two casts must succeed: without a bar, the code below uses box unchecked when it
  // adds an entry. A separator is simply left out on a bar.
  auto* bar = qobject_cast<QMenuBar*>(menu);
  auto* box = qobject_cast<QMenu*>(menu);
  for (MenuItem* it : root->Items()) {
    if (!it->Visible()) continue;
    if (it->IsLine()) {
      if (box) box->addSeparator();
      continue;
    }
    QString text = ToQ(it->Caption());
    // Qt shows what follows the tab in the shortcut column. It is text only: no shortcut is set on
    // the action, so the key itself does not trigger it.
    if (it->GetShortCut() && box) text += QLatin1Char('\t') + ToQ(ShortCutText(it->GetShortCut()));
    QAction* a;
    if (it->Count() > 0) {
      auto* sub = new QMenu(text, menu);
      FillMenu(driver, sub, owner, it);
      // filled again each time it opens: what the model holds then
      QObject::connect(sub, &QMenu::aboutToShow, sub, [&driver, sub, owner, it] {
        // The closure holds plain pointers from when the menu was filled. The driver is asked
        // first, and if it says no, the old entries stay and the item is not read.
        if (!driver.MenuReachable(owner, it)) return;
        sub->clear();
        FillMenu(driver, sub, owner, it);
      });
      a = bar ? bar->addMenu(sub) : box->addMenu(sub);
    } else {
      a = bar ? bar->addAction(text) : box->addAction(text);
      QObject::connect(a, &QAction::triggered, a, [&driver, owner, it] { driver.MenuClicked(owner, it); });
    }
    a->setEnabled(it->Enabled());
    // A radio item is checkable even while unchecked; a plain item becomes checkable only while it
    // is checked.
    if (it->Checked() || it->RadioItem) {
      a->setCheckable(true);
      a->setChecked(it->Checked());
    }
    QObject::connect(a, &QAction::hovered, a, [&driver, owner, it] { driver.MenuHovered(owner, it); });
  }
}

}  // namespace plat::ui::qt
