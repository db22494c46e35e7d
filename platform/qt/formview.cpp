/*
 * Shows a model form as a top-level Qt widget and carries changes both ways. Changes in the model
 * arrive through the Sync functions, which set size, position, flags, title and colours from the
 * form. What a person does to the window arrives as Qt events and goes back to the form through
 * Input. Qt raises the same resize and move events for both directions, so those handlers stop
 * while Quiet() holds or when the form already has the values. The menu bar is a strip inside the
 * widget, so its height is added or taken off wherever form and widget sizes are converted.
 */
#include "platform/qt/formview.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

#include "platform/qt/paint.h"
#include "platform/qt/qtdriver.h"

namespace plat::ui::qt {

namespace {
// The client area: the form's colour, clicks on it are the form's.
class ClientArea : public QWidget {
 public:
  ClientArea(QWidget* parent, Form* form) : QWidget(parent), form_(form) {}
  void Detach() { form_ = nullptr; }
  std::function<void(bool)> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A release outside the area gives no click, so a person can still cancel by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick(false);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && OnClick) OnClick(true);
  }

 private:
  Form* form_;
};
}  // namespace

FormView::FormView(QtDriver& driver, Form* form) : QWidget(nullptr), View(driver, form) {
  auto* client = new ClientArea(this, form);
  client->OnClick = [this](bool dbl) {
    if (dbl) DblClickInput();
    else ClickInput();
  };
  client_ = client;
  // The driver keeps pointers to this widget and deletes it itself; deletion by Qt on close would
  // leave them dangling.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAttribute(Qt::WA_QuitOnClose, false);
}

bool FormView::SetMenuBar(bool present) {
  if (present == (menuBar_ != nullptr)) return false;
  if (present) {
    menuBar_ = new QMenuBar(this);
    // The bar must stay inside the window, where Layout reserves a strip for it, and not move to a
    // desktop-wide menu.
    menuBar_->setNativeMenuBar(false);
    menuBar_->show();
  } else {
    delete menuBar_;
    menuBar_ = nullptr;
  }
  // A new bar starts empty. With the old signature kept, SyncMenuBar could find it equal and leave
  // the bar unfilled.
  menuSignature.clear();
  if (ctl_) {
    // The window grows or shrinks by the bar here, which must not be reported to the form as a
    // resize by the person.
    Hush h(*this);
    SyncGeometry();
  }
  return true;
}

void FormView::Layout() {
  int mh = menuBar_ ? drv_.MenuBarHeight() : 0;
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), mh);
  // With a 24 pixel bar, a widget 324 high leaves the client area at y 24 with a height of 300.
  client_->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

void FormView::SyncGeometry() {
  Form* f = F();
  // Asks the form and not menuBar_, because the first sync runs before SyncMenuBar has created the
  // bar.
  int mh = f->Menu() ? drv_.MenuBarHeight() : 0;
  QSize size(f->ClientWidth(), f->ClientHeight() + mh);
  switch (f->GetBorderStyle()) {
    case BorderStyle::Sizeable:
    case BorderStyle::SizeToolWin:
      // Lifts the limits that setFixedSize leaves behind when the form had a fixed border before.
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      resize(size);
      break;
    default: setFixedSize(size); break;
  }
  move(f->Left(), f->Top());
  // Called directly because resize to an unchanged size sends no resize event, and a hidden widget
  // gets its event late.
  Layout();
}

void FormView::ApplyFlags() {
  Form* f = F();
  Qt::WindowFlags fl;
  bool sys = f->BorderIcons & biSystemMenu;
  switch (f->GetBorderStyle()) {
    case BorderStyle::None: fl = Qt::Window | Qt::FramelessWindowHint; break;
    case BorderStyle::Dialog:
      fl = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (sys) fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWin:
      fl = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    default:
      fl = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (sys) fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (sys && (f->BorderIcons & biMinimize)) fl |= Qt::WindowMinimizeButtonHint;
      if (sys && (f->BorderIcons & biMaximize)) fl |= Qt::WindowMaximizeButtonHint;
      break;
  }
  if (f->Style == FormStyle::StayOnTop) fl |= Qt::WindowStaysOnTopHint;
  // Compared first so that an unchanged style does not make a shown window vanish; SyncOwn checks
  // afterwards whether it has to be shown again.
  if (windowFlags() != fl) setWindowFlags(fl);  // hides a shown window
}

void FormView::ShowWindow() {
  Form* f = F();
  ApplyFlags();
  setWindowModality(f->Modal() ? Qt::ApplicationModal : Qt::NonModal);
  if (f->Modal()) {
    // kept above the window that was active, without being owned by it
    Form* over = App().ActiveForm();
    QWidget* ow = over && over != f ? drv_.WidgetOf(over) : nullptr;
    // Forces the native window into being; before the first show windowHandle() would otherwise be
    // null and no transient parent could be set.
    winId();
    if (ow && ow->isVisible() && windowHandle()) windowHandle()->setTransientParent(ow->windowHandle());
  }
  if (!App().Icon.Empty()) setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(App().Icon))));
  switch (f->State) {
    case WindowState::Maximized: showMaximized(); break;
    case WindowState::Minimized: showMinimized(); break;
    default: show(); break;
  }
  if (CanRaise()) raise();
  activateWindow();
}

void FormView::SyncVisible() {
  if (F()->Visible()) {
    if (!isVisible()) ShowWindow();
  } else if (isVisible()) {
    hide();
  }
}

void FormView::SyncCaption() { setWindowTitle(ToQ(F()->Caption())); }

void FormView::SyncColor() {
  View::SyncColor();
  client_->setAutoFillBackground(true);
  // The client area covers the widget below the menu bar, so the colour has to be given to it as
  // well.
  client_->setPalette(palette());
}

void FormView::SyncOwn(Prop p) {
  if (p == Prop::Alpha) {
    setWindowOpacity(F()->AlphaBlend() ? F()->AlphaBlendValue() / 255.0 : 1.0);
    return;
  }
  // A hidden window needs nothing now, since ShowWindow applies the flags when it is next shown.
  if (p == Prop::Style && isVisible()) {
    ApplyFlags();
    SyncGeometry();
    if (!isVisible()) ShowWindow();
  }
}

void FormView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Layout();
  if (Quiet() || !ctl_ || !isVisible()) return;
  // the person (or the window manager) resized the window
  Form* f = F();
  // The reverse of SyncGeometry. The top inset already holds the menu bar, so the bar is taken off
  // the widget's height first: 324 high with a 24 bar and insets 46 and 3 gives 300 + 49 = 349.
  Rect fi = drv_.FrameInsets(*f);
  int mh = f->Menu() ? drv_.MenuBarHeight() : 0;
  int w = width() + fi.left + fi.right;
  int h = height() - mh + fi.top + fi.bottom;
  if (w == f->Width() && h == f->Height()) return;
  Input([f, w, h] { f->SetBounds(f->Left(), f->Top(), w, h); });
}

void FormView::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (Quiet() || !ctl_ || !isVisible()) return;
  Form* f = F();
  QPoint p = pos();
  if (p.x() == f->Left() && p.y() == f->Top()) return;
  int x = p.x(), y = p.y();
  Input([f, x, y] { f->SetBounds(x, y, f->Width(), f->Height()); });
}

void FormView::closeEvent(QCloseEvent* e) {
  // the window system's close: the model decides (a modal form takes result 2)
  e->ignore();
  // A detached view has no form left to ask, so the close goes through.
  if (!ctl_) {
    e->accept();
    return;
  }
  Form* f = F();
  Input([f] { f->UserClose(); });
}

bool FormView::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && ctl_ && !Quiet()) {
    Form* f = F();
    if (f->Visible() && App().ActiveForm() != f) Input([f] { f->Activate(); });
    // The form's activation handlers may have detached this view, hence the second test of ctl_
    // before the focus is passed on.
    if (ctl_ && F()->ActiveControl()) drv_.FocusChanged(F()->ActiveControl());
  }
  return QWidget::event(e);
}

}  // namespace plat::ui::qt
