/*
 * Runs the model's forms on Qt, with one view registered for a control and its widget. Created,
 * Changed and Destroyed make, sync and drop views, while caption refits and other late work gather
 * until Flush. In the other direction an application-wide event filter hands input to the Route
 * functions, which find the control behind a widget and call the model through Deliver. AfterEvent
 * then runs posted work, ends the loops of finished forms, refreshes menu bars and arms the timer.
 * A model call can destroy controls and forms, so a pointer kept across one has to be checked
 * before it is used again.
 */
#include "platform/qt/qtdriver.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/qt/formview.h"
#include "platform/qt/paint.h"
#include "platform/qt/views.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/headless.h"
#include "platform/ui/menus.h"

namespace plat::ui::qt {

// The driver's QObject side: the application-wide event filter that routes
// input into the model, and the one timer that wakes the model's timers.
class DriverObject : public QObject {
 public:
  explicit DriverObject(QtDriver& d) : d_(d) {
    // Fires once per arming, because ArmTimer works out the next due time afresh after each run.
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { d_.OnTimer(); });
    clock.start();
  }
  bool eventFilter(QObject* o, QEvent* e) override;
  QTimer timer;
  QElapsedTimer clock;

 private:
  QtDriver& d_;
};

bool DriverObject::eventFilter(QObject* o, QEvent* e) {
  // Qt also passes window events through this filter before it sends them on to widgets; without
  // this test the cast below would be wrong for them.
  if (!o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  switch (e->type()) {
    // A true result ends the event here, so the widget sees the key only if RouteKey hands it on.
    case QEvent::KeyPress: return d_.RouteKey(w, static_cast<QKeyEvent*>(e));
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(e);
      // An empty commit means the composition is still changing, which the widget shows itself;
      // the model gets finished text only.
      if (im->commitString().isEmpty()) return false;
      return d_.RouteText(w, im->commitString());
    }
    case QEvent::MouseButtonPress:
    // The press is noted and still goes on to the widget.
    case QEvent::MouseButtonDblClick: d_.RoutePress(w); return false;
    case QEvent::FocusIn: d_.RouteFocusIn(w, static_cast<QFocusEvent*>(e)->reason()); return false;
    case QEvent::Enter: d_.RouteHover(w); return false;
    case QEvent::ContextMenu: return d_.RouteContextMenu(w, static_cast<QContextMenuEvent*>(e)->globalPos());
    default: return false;
  }
}

// One running modal loop. It lives on the stack of RunModal, and modal_ holds its address until
// that call returns. The form becomes null when it is destroyed while open, and checking keeps
// CheckLoops from asking the same form again from inside its own ModalDone.
struct QtDriver::Modal {
  Form* form;
  QEventLoop* loop;
  bool done = false;
  bool checking = false;
};

namespace {

std::string Describe(const Form& f) {
  std::string s = "\"" + Cp1251ToUtf8(f.Caption()) + "\"";
  if (!f.Name().empty()) s += " (" + Cp1251ToUtf8(f.Name()) + ")";
  return s;
}

// Where menus and windows that are not the model's take their keys themselves.
bool OutsideModel(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    // Tested before the window check, because an open pop-up menu is itself a window.
    if (qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w)) return true;
    if (w->isWindow()) break;
  }
  return false;
}

}  // namespace

bool CanRaise() {
  // These two platforms show nothing on a screen, so there is no stack of windows to raise in. The
  // platform cannot change while the process runs, so the answer is kept.
  static const bool can = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                          QGuiApplication::platformName() != QLatin1String("minimal");
  return can;
}

namespace {

struct KeyInfo {
  Key key = 0;
  ShiftState shift = 0;
  char ch = 0;
};

// The key of the US layout at a keyboard position (X11 and Wayland key codes
// are evdev codes + 8): what the other system reports for a letter typed in
// another layout.
Key KeyOfScanCode(quint32 code) {
  // Codes below 8 would turn negative after the offset is taken off.
  if (code < 8) return 0;
  static const char* const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  // The evdev code of the first key in each row. Native code 38 becomes 30, the start of the third
  // row, and gives 'A'.
  static const int starts[] = {2, 16, 30, 44};
  int c = static_cast<int>(code) - 8;
  for (int r = 0; r < 4; ++r) {
    int n = static_cast<int>(std::strlen(rows[r]));
    if (c >= starts[r] && c < starts[r] + n) return static_cast<Key>(rows[r][c - starts[r]]);
  }
  // Punctuation gets the same values as in MapKey: native code 20 becomes 12 and gives 189, as
  // Key_Minus does there.
  switch (c) {
    case 12: return 189;
    case 13: return 187;
    case 26: return 219;
    case 27: return 221;
    case 39: return 186;
    case 40: return 222;
    case 41: return 192;
    case 43: return 220;
    case 51: return 188;
    case 52: return 190;
    case 53: return 191;
    default: return 0;
  }
}

KeyInfo MapKey(const QKeyEvent* e) {
  KeyInfo k;
  Qt::KeyboardModifiers m = e->modifiers();
  if (m & Qt::ShiftModifier) k.shift |= ssShift;
  if (m & Qt::ControlModifier) k.shift |= ssCtrl;
  if (m & Qt::AltModifier) k.shift |= ssAlt;
  int q = e->key();
  bool keypad = m & Qt::KeypadModifier;
  // Qt's codes for letters and digits equal their ASCII codes, so they pass as they are. Keypad
  // digits count from 96, so keypad 5 gives 101.
  if (q >= Qt::Key_A && q <= Qt::Key_Z) k.key = static_cast<Key>(q);
  else if (q >= Qt::Key_0 && q <= Qt::Key_9) k.key = static_cast<Key>(keypad ? 96 + (q - Qt::Key_0) : q);
  else if (q >= Qt::Key_F1 && q <= Qt::Key_F12) k.key = static_cast<Key>(key::F1 + (q - Qt::Key_F1));
  else {
    switch (q) {
      case Qt::Key_Backspace: k.key = key::Back; break;
      case Qt::Key_Tab: k.key = key::Tab; break;
      // Qt reports Shift+Tab as a key of its own; it is turned back into Tab with the shift state
      // set.
      case Qt::Key_Backtab:
        k.key = key::Tab;
        k.shift |= ssShift;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter: k.key = key::Return; break;
      case Qt::Key_Escape: k.key = key::Escape; break;
      case Qt::Key_Space: k.key = key::Space; break;
      case Qt::Key_PageUp: k.key = key::Prior; break;
      case Qt::Key_PageDown: k.key = key::Next; break;
      case Qt::Key_End: k.key = key::End; break;
      case Qt::Key_Home: k.key = key::Home; break;
      case Qt::Key_Left: k.key = key::Left; break;
      case Qt::Key_Up: k.key = key::Up; break;
      case Qt::Key_Right: k.key = key::Right; break;
      case Qt::Key_Down: k.key = key::Down; break;
      case Qt::Key_Insert: k.key = key::Insert; break;
      case Qt::Key_Delete: k.key = key::Delete; break;
      case Qt::Key_Shift: k.key = key::Shift; break;
      case Qt::Key_Control: k.key = key::Control; break;
      case Qt::Key_Alt: k.key = key::Menu; break;
      // the other system's keys of punctuation, shifted or not
      case Qt::Key_Exclam: k.key = '1'; break;
      case Qt::Key_At: k.key = '2'; break;
      case Qt::Key_NumberSign: k.key = '3'; break;
      case Qt::Key_Dollar: k.key = '4'; break;
      case Qt::Key_Percent: k.key = '5'; break;
      case Qt::Key_AsciiCircum: k.key = '6'; break;
      case Qt::Key_Ampersand: k.key = '7'; break;
      // The character alone does not tell the two keys apart, so the keypad modifier decides: 106
      // on the keypad, else the 8 key.
      case Qt::Key_Asterisk: k.key = keypad ? 106 : '8'; break;
      case Qt::Key_ParenLeft: k.key = '9'; break;
      case Qt::Key_ParenRight: k.key = '0'; break;
      case Qt::Key_Plus: k.key = keypad ? 107 : 187; break;
      case Qt::Key_Equal: k.key = 187; break;
      case Qt::Key_Minus: k.key = keypad ? 109 : 189; break;
      case Qt::Key_Underscore: k.key = 189; break;
      case Qt::Key_Period: k.key = keypad ? 110 : 190; break;
      case Qt::Key_Greater: k.key = 190; break;
      case Qt::Key_Comma:
      case Qt::Key_Less: k.key = 188; break;
      case Qt::Key_Slash: k.key = keypad ? 111 : 191; break;
      case Qt::Key_Question: k.key = 191; break;
      case Qt::Key_Semicolon:
      case Qt::Key_Colon: k.key = 186; break;
      case Qt::Key_Apostrophe:
      case Qt::Key_QuoteDbl: k.key = 222; break;
      case Qt::Key_QuoteLeft:
      case Qt::Key_AsciiTilde: k.key = 192; break;
      case Qt::Key_BracketLeft:
      case Qt::Key_BraceLeft: k.key = 219; break;
      case Qt::Key_BracketRight:
      case Qt::Key_BraceRight: k.key = 221; break;
      case Qt::Key_Backslash:
      case Qt::Key_Bar: k.key = 220; break;
      default: break;
    }
  }
  static const bool evdev = QGuiApplication::platformName() == QLatin1String("xcb") ||
                            QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  // Reached for letters of other layouts, such as Cyrillic, whose Qt codes lie outside A to Z. The
  // position is used only where scan codes are known to be evdev ones.
  if (k.key == 0 && evdev) k.key = KeyOfScanCode(e->nativeScanCode());
  QString t = e->text();
  // With Ctrl or Alt held the key is a command and carries no character. Text longer than one
  // UTF-16 unit is left out too.
  if (t.size() == 1 && !(k.shift & (ssCtrl | ssAlt))) {
    char16_t u = t[0].unicode();
    // Backspace, Tab, Return and Escape are the control characters that are passed on as
    // characters.
    bool control = u == 8 || u == 9 || u == 13 || u == 27;
    if (control || (u >= 32 && u != 127)) {
      // A negative result means that 1251 lacks the character; ch then stays 0 and the key alone
      // is reported.
      int b = UnicodeToCp1251(u);
      if (b >= 0) k.ch = static_cast<char>(b);
    }
  }
  if (q == Qt::Key_Backtab) k.ch = 0;
  return k;
}

}  // namespace

// ---------------------------------------------------------------- life

QtDriver::QtDriver() {
  // An application made by the host process is used as it is, with its own style and font.
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    // QApplication keeps references to argc and argv, so they must outlive this constructor.
    static char* argv[] = {program_invocation_short_name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(ToQFont(Font{}));
  }
  // RunMain and RunModal decide when a loop ends; Qt would otherwise quit when the last window is
  // hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  obj_ = std::make_unique<DriverObject>(*this);
  qApp->installEventFilter(obj_.get());
  // A throwaway bar gives the one height that all forms use for layout, frame insets and pictures.
  QMenuBar sample;
  sample.addMenu(QStringLiteral("M"));
  menuBarHeight_ = sample.sizeHint().height();
}

QtDriver::~QtDriver() {
  // Goes first, so that no event is routed into a driver that is being taken apart.
  qApp->removeEventFilter(obj_.get());
  obj_->timer.stop();
  // All views let go of the model before the first widget is deleted, because deleting one can
  // raise events in others.
  for (auto& [c, v] : views_) v->Detach();
  // each widget takes the views of its children with it
  while (!views_.empty()) delete views_.begin()->second->registeredWidget;
  // Widgets that Destroyed handed to deleteLater may still be waiting; they have to go while the
  // driver exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  obj_.reset();
}

QObject* QtDriver::Token() const { return obj_.get(); }

View* QtDriver::ViewOf(const Component* c) const {
  auto it = views_.find(c);
  return it == views_.end() ? nullptr : it->second;
}

QWidget* QtDriver::WidgetOf(const Component* c) const {
  View* v = ViewOf(c);
  return v ? v->Widget() : nullptr;
}

QWidget* QtDriver::ClientOf(const Form* f) const {
  View* v = ViewOf(f);
  return v ? v->Host() : nullptr;
}

// Climbs from an inner widget, such as a scroll area's viewport, to the nearest registered one. A
// detached view gives null and not its parent's view. The climb stops at the window, so a dialog
// owned by a form is not taken for a part of that form.
View* QtDriver::ViewAt(const QWidget* w) const {
  for (; w; w = w->parentWidget()) {
    auto it = widgets_.find(w);
    if (it != widgets_.end()) return it->second->Ctl() ? it->second : nullptr;
    if (w->isWindow()) break;
  }
  return nullptr;
}

Control* QtDriver::ControlAt(const QWidget* w) const {
  View* v = ViewAt(w);
  return v ? v->Ctl() : nullptr;
}

// Uses the keys stored at registration, because a detached view no longer knows its control. An
// entry is removed only while it still points to this view, so a second call does no harm and a
// newer view under the same key stays.
void QtDriver::Forget(View* v) {
  if (auto it = views_.find(v->registeredAs); it != views_.end() && it->second == v) views_.erase(it);
  if (auto it = widgets_.find(v->registeredWidget); it != widgets_.end() && it->second == v) widgets_.erase(it);
  later_.erase(v);
  refit_.erase(v);
}

// ---------------------------------------------------------------- model to widgets

View* QtDriver::EnsureView(Control* c) {
  if (!c) return nullptr;
  if (View* v = ViewOf(c)) return v;
  // The parent's view comes first, since Place needs its host widget.
  if (WinControl* p = c->Parent()) EnsureView(p);
  View* v = MakeView(*this, c);
  v->registeredAs = c;
  v->registeredWidget = v->Widget();
  // Registered before Place and SyncAll, so that lookups made during these calls find the view and
  // do not make a second one.
  views_[c] = v;
  widgets_[v->Widget()] = v;
  Place(v);
  v->SyncAll();
  // The menu may have been set while the form had no view, and then no bar could be made for it.
  if (auto* f = dynamic_cast<Form*>(c); f && f->Menu()) SyncMenuBar(f);
  if (View* pv = ViewOf(c->Parent())) pv->ChildMoved();
  RefitLater(c->Parent());
  return v;
}

void QtDriver::Place(View* v) {
  Control* c = v->Ctl();
  if (!c || dynamic_cast<Form*>(c)) return;
  QWidget* w = v->Widget();
  View* pv = ViewOf(c->Parent());
  if (pv && AdoptInto(pv, v)) return;
  QWidget* host = pv ? pv->Host() : nullptr;
  // setParent hides the widget. EnsureView and Changed therefore sync visibility after Place.
  if (w->parentWidget() != host) w->setParent(host);
  // Without a parent the widget would count as a window of its own, so it is kept hidden.
  if (!host) {
    w->hide();
    return;
  }
  // controls without a window of their own lie under the windowed ones
  if (dynamic_cast<WinControl*>(c)) {
    w->raise();
  } else {
    // Children are listed from the bottom of the stack up. The first windowed one found is the
    // lowest, so going just under it leaves this control above the windowless ones placed earlier.
    for (QObject* o : host->children()) {
      auto it = widgets_.find(static_cast<QWidget*>(o));
      if (o->isWidgetType() && it != widgets_.end() && it->second->Ctl() &&
          dynamic_cast<WinControl*>(it->second->Ctl())) {
        w->stackUnder(static_cast<QWidget*>(o));
        break;
      }
    }
  }
}

void QtDriver::Created(Component* c) {
  if (auto* ctl = dynamic_cast<Control*>(c)) {
    EnsureView(ctl);
    return;
  }
  Kind k = c->GetKind();
  if (k == Kind::MainMenu || k == Kind::PopupMenu) {
    if (std::find(menus_.begin(), menus_.end(), c) == menus_.end()) menus_.push_back(c);
  }
  // Put off, so that a menu built item by item is filled into its bar once and not after each
  // item.
  if (k == Kind::MainMenu || k == Kind::MenuItem) PostCheck();
}

void QtDriver::Destroyed(Component* c) {
  if (pressed_ == c) pressed_ = nullptr;
  menus_.erase(std::remove(menus_.begin(), menus_.end(), c), menus_.end());
  for (Modal* m : modal_)
    if (m->form == c) {
      // Clearing the form tells RunModal's handlers that it is gone; the loop must end as well,
      // since nothing else could finish it.
      m->form = nullptr;
      if (!m->done) {
        m->done = true;
        m->loop->exit();
      }
    }
  if (c == mainForm_) {
    mainForm_ = nullptr;
    PostCheck();
  }
  View* v = ViewOf(c);
  if (!v) return;
  // Forgotten before it is detached, so that no lookup, waiting job or refit can reach the view
  // from here on.
  Forget(v);
  v->Detach();
  QWidget* w = v->Widget();
  w->hide();
  // the widget may be in the middle of an event of its own
  w->deleteLater();
}

void QtDriver::Changed(Component* c, Prop p) {
  auto* ctl = dynamic_cast<Control*>(c);
  if (!ctl) {
    if (c->GetKind() == Kind::MenuItem || c->GetKind() == Kind::MainMenu) PostCheck();
    return;
  }
  View* v = ViewOf(ctl);
  // A view made now takes over the whole state through SyncAll, so the single property needs no
  // further step.
  if (!v) {
    EnsureView(ctl);
    return;
  }
  // A new parent hides the widget and changes what its position refers to, so bounds and
  // visibility are applied again.
  if (p == Prop::Parent) {
    Place(v);
    v->Sync(Prop::Bounds);
    v->Sync(Prop::Visible);
  } else {
    v->Sync(p);
  }
  if (p == Prop::Menu) SyncMenuBar(static_cast<Form*>(ctl));
  if (p == Prop::Bounds || p == Prop::Visible || p == Prop::Parent)
    if (View* pv = ViewOf(ctl->Parent())) pv->ChildMoved();
  switch (p) {
    case Prop::Bounds:
      RefitLater(ctl);  // more or less room for its own controls
      [[fallthrough]];
    case Prop::Visible:
    case Prop::Enabled:  // an overflow menu's item follows its button
    case Prop::Parent:
    case Prop::Caption:
    case Prop::Font:
    case Prop::Style:
    case Prop::Picture:
    case Prop::Items:
    case Prop::Value: RefitLater(ctl->Parent()); break;
    default: break;
  }
  // Checked later and not here, because the model may still be in the middle of the handler that
  // made the change.
  if (p == Prop::ModalResult || p == Prop::Visible) PostCheck();
}

void QtDriver::Invalidate(Control* c) {
  if (View* v = ViewOf(c)) v->Repaint();
}

void QtDriver::FocusChanged(WinControl* now) {
  View* v = ViewOf(now);
  if (!v) return;
  QWidget* w = v->Widget();
  // OtherFocusReason marks this as the driver's own move; RouteFocusIn does not treat it as a
  // person's.
  if (!w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void QtDriver::ActiveFormChanged(Form* now) {
  View* v = ViewOf(now);
  if (!v) return;
  QWidget* w = v->Widget();
  if (w->isVisible() && !w->isActiveWindow()) {
    if (CanRaise()) w->raise();
    w->activateWindow();
  }
}

void QtDriver::Later(View* v, std::function<void()> fn) {
  // One job is kept per view: a newer one replaces the one still waiting.
  later_[v] = std::move(fn);
  PostFlush();
}

void QtDriver::PostFlush() {
  if (laterPosted_) return;
  laterPosted_ = true;
  QTimer::singleShot(0, obj_.get(), [this] { Flush(); });
}

void QtDriver::Flush() {
  // Cleared first, so that work queued while flushing posts a new flush if the loops below have
  // already passed it.
  laterPosted_ = false;
  while (!later_.empty()) {
    auto it = later_.begin();
    auto fn = std::move(it->second);
    // Removed before it runs, because the job may queue another for the same view or make the view
    // go away.
    later_.erase(it);
    fn();
  }
  // Refits come after the jobs, which may still change what the captions need.
  while (!refit_.empty()) {
    View* v = *refit_.begin();
    refit_.erase(refit_.begin());
    Refit(v);
  }
  SyncMenuBars();
}

// ---------------------------------------------------------------- menus

void QtDriver::SyncMenuBars() {
  for (Form* f : App().Forms())
    if (f->Menu() || ViewOf(f)) SyncMenuBar(f);
}

void QtDriver::SyncMenuBar(Form* form) {
  auto* fv = dynamic_cast<FormView*>(ViewOf(form));
  if (!fv) return;
  MainMenu* mm = form->Menu();
  // Must come before the signature is compared, since a bar just created clears the old one.
  fv->SetMenuBar(mm != nullptr);
  if (!mm) return;
  // the top items as they stand: filled again when any of them changed
  std::string sig;
  for (MenuItem* it : mm->Items()->Items())
    sig += std::to_string(reinterpret_cast<std::uintptr_t>(it)) + "|" + it->Caption() + "|" +
           (it->Enabled() ? "1" : "0") + (it->Visible() ? "1" : "0") + (it->Checked() ? "1" : "0") +
           std::to_string(it->Count()) + ";";
  if (sig == fv->menuSignature) return;
  // An enabled, visible, unchecked item "File" with three sub-items adds its address and
  // "|File|1103;". Changes deeper in a sub-menu do not alter the signature.
  fv->menuSignature = sig;
  fv->MenuBar()->clear();
  FillMenu(*this, fv->MenuBar(), mm, mm->Items());
}

// A Qt action can outlive the menu item it was made from. The menu is compared by address with the
// known ones before it is used, and the item is only compared with those found in the tree, so a
// stale pointer is not followed.
bool QtDriver::MenuReachable(Component* menu, MenuItem* item) const {
  if (std::find(menus_.begin(), menus_.end(), menu) == menus_.end()) return false;
  MenuItem* root = nullptr;
  if (auto* mm = dynamic_cast<MainMenu*>(menu)) root = mm->Items();
  if (auto* pm = dynamic_cast<PopupMenu*>(menu)) root = pm->Items();
  std::function<bool(MenuItem*)> find = [&](MenuItem* r) {
    for (MenuItem* i : r->Items())
      if (i == item || find(i)) return true;
    return false;
  };
  return root && find(root);
}

void QtDriver::MenuClicked(Component* menu, MenuItem* item) {
  if (!MenuReachable(menu, item)) return;
  Deliver([item] { item->UserClick(); });
}

void QtDriver::MenuHovered(Component* menu, MenuItem* item) {
  if (!MenuReachable(menu, item)) return;
  Deliver([item] { item->UserHighlight(); });
}

void QtDriver::PopupMenuShown(PopupMenu* menu, int x, int y) {
  // A menu missing from the list would fail MenuReachable, and its clicks would be dropped.
  if (std::find(menus_.begin(), menus_.end(), menu) == menus_.end()) menus_.push_back(menu);
  if (OnPopup) {
    OnPopup(*menu);
    return;
  }
  QMenu m;
  FillMenu(*this, &m, menu, menu->Items());
  if (m.actions().isEmpty()) return;
  m.exec(QPoint(x, y));
}

// ---------------------------------------------------------------- input

void QtDriver::Deliver(const std::function<void()>& input) {
  input();
  AfterEvent();
}

void QtDriver::AfterEvent() {
  // Posted work goes first because it can set a modal result or close a form, which CheckLoops
  // then sees at once.
  App().RunPosted();
  CheckLoops();
  SyncMenuBars();
  // a timer's event may have been set after its interval: armed again
  ArmTimer();
}

void QtDriver::PostCheck() {
  if (checkPosted_) return;
  checkPosted_ = true;
  QTimer::singleShot(0, obj_.get(), [this] {
    // Cleared before the work, so that a change made during AfterEvent can post another check.
    checkPosted_ = false;
    AfterEvent();
  });
}

void QtDriver::CheckLoops() {
  // Works on a copy, since ModalDone can run handlers that open another modal form and change
  // modal_.
  for (Modal* m : std::vector<Modal*>(modal_)) {
    if (m->done || m->checking || !m->form || m->form->ModalResult() == mrNone) continue;
    m->checking = true;
    bool done = m->form && m->form->ModalDone();
    m->checking = false;
    // The form may have been destroyed during ModalDone; Destroyed then set done and ended the
    // loop already.
    if (done && !m->done) {
      m->done = true;
      m->loop->exit();
    }
  }
  // Hiding the main form ends the main loop, just as destroying it or terminating the application
  // does.
  if (mainLoop_ && (App().Terminated() || !mainForm_ || !mainForm_->Visible())) mainLoop_->exit();
}

bool QtDriver::RouteKey(QWidget* target, QKeyEvent* e) {
  pressed_ = nullptr;
  if (OutsideModel(target)) return false;
  View* v = ViewAt(target);
  if (!v) return false;
  Control* c = v->Ctl();
  Form* f = c->ParentForm();
  if (!f) return false;
  KeyInfo k = MapKey(e);
  if (k.key == 0 && k.ch == 0) return false;  // nothing the model knows: the widget's
  // A modifier pressed alone is left to the widget; the model learns of it through the shift state
  // of the next key.
  if (k.key == key::Shift || k.key == key::Control || k.key == key::Menu) return false;
  auto* to = dynamic_cast<WinControl*>(c);
  // A key that lands on a control unable to take focus goes to the form's active control, else to
  // the form.
  if (!to || !to->Focusable()) to = f->ActiveControl() ? f->ActiveControl() : f;
  View* tv = ViewOf(to);
  QPointer<QWidget> alive(target);
  bool reached = false;
  Deliver([&] { reached = to->UserKey(k.key, k.shift, k.ch); });
  // The model comes first and can keep the key from the widget. The widget must have survived the
  // handlers and still be the one meant. The key goes to event() directly, because sending it
  // through the application would bring it back into the filter.
  if (reached && alive && tv == v && v->Ctl() && v->PassNative(k.key, k.shift)) {
    // the widget acts on it too, then the model learns what it did
    static_cast<QObject*>(target)->event(e);
    if (v->Ctl()) Deliver([v] { v->AfterNative(); });
  }
  // Reported as handled even if the control did not take it, so Qt does not offer the key to
  // parent widgets.
  return true;
}

bool QtDriver::RouteText(QWidget* target, const QString& text) {
  if (OutsideModel(target)) return false;
  View* v = ViewAt(target);
  if (!v || !v->Ctl()->ParentForm()) return false;
  auto* to = dynamic_cast<WinControl*>(v->Ctl());
  Form* f = v->Ctl()->ParentForm();
  if (!to || !to->Focusable()) to = f->ActiveControl() ? f->ActiveControl() : f;
  std::string chars = FromQ(text);
  Deliver([&] {
    // Composed text has no key codes, so the characters arrive one by one with key 0.
    for (char ch : chars) to->UserKey(0, 0, ch);
  });
  return true;
}

void QtDriver::RoutePress(QWidget* target) {
  if (OutsideModel(target)) return;
  View* v = ViewAt(target);
  if (!v) return;
  pressed_ = v->Ctl();
  auto* w = dynamic_cast<WinControl*>(v->Ctl());
  if (!w || !w->CanFocus()) return;
  Form* f = w->ParentForm();
  // Nothing to do when the control already has the focus in the active form.
  if (!f || (f->Active() && f->ActiveControl() == w)) return;
  // as a person's click: the window comes forward, the focus moves
  Deliver([w, f] {
    if (!f->Active()) f->Activate();
    w->SetFocus();
  });
  // If a handler left the model's focus elsewhere, the widget focus is set back to match it.
  if (f->ActiveControl() && f->ActiveControl() != w) FocusChanged(f->ActiveControl());
}

void QtDriver::RouteFocusIn(QWidget* target, int reason) {
  if (OutsideModel(target)) return;
  View* v = ViewAt(target);
  if (!v) return;
  Form* f = v->Ctl()->ParentForm();
  if (!f) return;
  auto* w = dynamic_cast<WinControl*>(v->Ctl());
  // a click moved the model's focus at the press already (and an exit
  // handler may have refused it then): only keys bring focus here
  bool person = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  if (person && w && w->CanFocus() && f->ActiveControl() != w) Deliver([w] { w->SetFocus(); });
  // the widget with the focus is the model's focused control
  WinControl* now = f->ActiveControl();
  if (now && now != w && ViewOf(now)) {
    // Done after the current focus event has finished. The form may be gone by then, so its
    // address is looked up among the living forms before it is used.
    QTimer::singleShot(0, obj_.get(), [this, f] {
      if (std::find(App().Forms().begin(), App().Forms().end(), f) == App().Forms().end()) return;
      if (WinControl* a = f->ActiveControl(); a && f->Active()) FocusChanged(a);
    });
  }
}

bool QtDriver::RouteContextMenu(QWidget* target, QPoint at) {
  if (OutsideModel(target)) return false;
  View* v = ViewAt(target);
  if (!v) return false;
  // the control's pop-up menu, else the nearest parent's
  Control* c = v->Ctl();
  PopupMenu* pm = nullptr;
  for (Control* p = c; p && !pm; p = p->Parent()) pm = p->Popup();
  if (!pm) return false;  // the widget's own menu (an edit's clipboard commands)
  // Returns true, so that the widget's own menu does not appear in place of the one held back.
  if (!pm->AutoPopup) return true;
  Deliver([pm, c, at] {
    // The control that was clicked, even when the menu belongs to one of its parents.
    pm->PopupComponent = c;
    pm->Popup(at.x(), at.y());
  });
  return true;
}

void QtDriver::RouteHover(QWidget* target) {
  if (OutsideModel(target)) return;
  if (View* v = ViewAt(target)) {
    Control* c = v->Ctl();
    Deliver([c] { c->UserHover(); });
  }
}

// ---------------------------------------------------------------- loops and time

void QtDriver::Answer(std::string match, std::function<void(Form&)> handler, int times) {
  // A positive count is used up one by one, zero is spent, and a negative count has no limit, so
  // it does not show up in UnusedAnswers.
  answers_.push_back({std::move(match), std::move(handler), times});
}

std::vector<std::string> QtDriver::UnusedAnswers() const {
  std::vector<std::string> out;
  for (const AnswerEntry& a : answers_)
    if (a.times > 0) out.push_back(a.match);
  return out;
}

void QtDriver::Fail(const std::string& message) {
  if (OnFailure) {
    OnFailure(message);
    return;
  }
  std::fprintf(stderr, "window driver: %s\n", message.c_str());
  std::fflush(stderr);
}

void QtDriver::RunModal(Form* form) {
  Flush();
  EnsureView(form);
  AfterEvent();
  // Handlers run while the form was being shown may have set a result already; then no loop is
  // needed.
  if (form->ModalResult() != mrNone && form->ModalDone()) return;
  QEventLoop loop;
  Modal m{form, &loop};
  modal_.push_back(&m);
  for (AnswerEntry& a : answers_) {
    if (a.times == 0 || !Matches(*form, a.match)) continue;
    if (a.times > 0) --a.times;
    // A copy, because the handler may call Answer, which can move the entries.
    auto handler = a.handler;
    // With the loop as its context the timer dies with the loop, so m is not used after RunModal
    // has returned. The handler itself runs once the loop is going.
    QTimer::singleShot(0, &loop, [this, &m, handler] {
      if (m.form) Deliver([&] { handler(*m.form); });
    });
    break;
  }
  if (ModalTimeoutMs > 0) {
    QTimer::singleShot(ModalTimeoutMs, &loop, [this, &m] {
      if (m.done || !m.form) return;
      Fail("modal window " + Describe(*m.form) + " still open after " + std::to_string(ModalTimeoutMs) + " ms");
      // OnFailure may have destroyed the form, so it is tested again before the result is forced.
      if (!m.form) return;
      m.form->ForceModalResult(mrCancel);
      CheckLoops();
    });
  }
  // Ending a loop that has not started has no effect, so a form already done must not enter it.
  if (!m.done) loop.exec(QEventLoop::DialogExec);
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &m), modal_.end());
}

void QtDriver::RunMain(Form* form) {
  mainForm_ = form;
  form->Show();
  AfterEvent();
  // Handlers of the first show may have closed or destroyed the form, or ended the application.
  if (!App().Terminated() && mainForm_ && mainForm_->Visible()) {
    QEventLoop loop;
    mainLoop_ = &loop;
    loop.exec();
    mainLoop_ = nullptr;
  }
  mainForm_ = nullptr;
}

void QtDriver::ProcessMessages() {
  Flush();
  ArmTimer();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// With no model timer set this handles what is pending and returns, since nothing would be sure to
// end a wait.
void QtDriver::WaitMessage() {
  Flush();
  ArmTimer();
  // a timer armed above ends the wait at the latest when it falls due
  QCoreApplication::processEvents(App().NextTimerDue() < 0 ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
}

// Milliseconds since the driver was created, the same scale on which ArmTimer compares due times.
std::int64_t QtDriver::NowMs() { return obj_->clock.elapsed(); }

void QtDriver::TimersChanged() { ArmTimer(); }

void QtDriver::ArmTimer() {
  std::int64_t due = App().NextTimerDue();
  if (due < 0) {
    obj_->timer.stop();
    return;
  }
  // A timer due at 1500 waits 300 ms when it is 1200 now and 0 ms when it is 1600. The upper bound
  // keeps the value within the int that QTimer takes.
  std::int64_t wait = std::clamp<std::int64_t>(due - NowMs(), 0, INT_MAX);
  obj_->timer.start(static_cast<int>(wait));
}

void QtDriver::OnTimer() {
  Deliver([this] { App().RunDueTimers(NowMs()); });
  ArmTimer();
}

void QtDriver::Beep() { QApplication::beep(); }

// ---------------------------------------------------------------- system

int QtDriver::TextWidth(const Font& font, std::string_view text) { return FontTextWidth(font, text); }

int QtDriver::TextHeight(const Font& font) { return FontLineHeight(font); }

std::vector<std::string> QtDriver::FontNames() { return FontFamilies(); }

Size QtDriver::ScreenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {1024, 768};
  QRect g = s->geometry();
  return {g.width(), g.height()};
}

Rect QtDriver::FrameInsets(const Form& form) {
  if (form.GetBorderStyle() == BorderStyle::None) return {0, 0, 0, 0};
  // Fixed numbers, not the frame the window manager really draws, so a form's outer size is the
  // same on any desktop. Without a menu, a client area of 400 by 300 gives a form of 406 by 325.
  return {3, 3 + 19 + (form.Menu() ? menuBarHeight_ : 0), 3, 3};
}

bool QtDriver::ExecuteFileDialog(FileDialog* dialog) {
  if (OnFileDialog) return OnFileDialog(*dialog);
  Form* over = App().ActiveForm();
  QFileDialog dlg(over ? WidgetOf(over) : nullptr, ToQ(dialog->Title));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  // "Description|*.a;*.b|..." as Qt's "Description (*.a *.b)"
  QStringList filters;
  QStringList parts = ToQ(dialog->Filter).split(QLatin1Char('|'));
  // Parts are taken in pairs: "Text|*.txt;*.log" becomes "Text (*.txt *.log)", and a last part
  // without a partner is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    // FilterIndex counts from 1; a value outside the list leaves Qt's first filter selected.
    if (dialog->FilterIndex >= 1 && dialog->FilterIndex <= filters.size())
      dlg.selectNameFilter(filters[dialog->FilterIndex - 1]);
  }
  if (!dialog->InitialDir.empty())
    if (auto dir = NativePath(dialog->InitialDir)) dlg.setDirectory(QString::fromStdString(*dir));
  if (!dialog->FileName.empty()) {
    std::string name = dialog->FileName;
    // Only the name is passed on, so that a folder in FileName does not override the start folder.
    if (auto slash = name.find_last_of("\\/"); slash != std::string::npos) name = name.substr(slash + 1);
    dlg.selectFile(ToQ(name));
  }
  if (dialog->Saving()) {
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!(dialog->Options & ofOverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // Multiple selection is tested first and implies existing files, whatever ofFileMustExist
    // says.
    if (dialog->Options & ofAllowMultiSelect) dlg.setFileMode(QFileDialog::ExistingFiles);
    else if (dialog->Options & ofFileMustExist) dlg.setFileMode(QFileDialog::ExistingFile);
    else dlg.setFileMode(QFileDialog::AnyFile);
  }
  if (!dialog->DefaultExt.empty()) dlg.setDefaultSuffix(ToQ(dialog->DefaultExt));
  // On cancel the function leaves here, before any field of the dialog is changed.
  if (dlg.exec() != QDialog::Accepted) return false;
  QStringList files = dlg.selectedFiles();
  if (files.isEmpty()) return false;
  // the names on disk are UTF-8; the layer's paths are 1251 texts
  dialog->Files.clear();
  for (const QString& f : files) dialog->Files.push_back(Utf8ToCp1251(f.toStdString()));
  dialog->FileName = dialog->Files.front();
  int fi = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
  // Without filters the index found is -1, and FilterIndex keeps its value.
  if (fi >= 0) dialog->FilterIndex = fi + 1;
  return true;
}

// ---------------------------------------------------------------- pictures

QImage QtDriver::Grab(Control* c) {
  // Waiting refits and menu changes are applied first, so that the picture shows the final state.
  Flush();
  View* v = ViewOf(c);
  if (!v) return QImage();
  QWidget* w = v->Widget();
  w->ensurePolished();
  QImage inner = w->grab().toImage();
  auto* f = dynamic_cast<Form*>(c);
  if (!f || f->GetBorderStyle() == BorderStyle::None) return inner;
  // the frame the window system would draw: border and caption bar
  Rect fi = FrameInsets(*f);
  int mh = f->Menu() ? menuBarHeight_ : 0;
  // The widget's picture already holds the menu bar and so does the top inset, so it is taken off
  // once. A 400 by 324 widget with a 24 bar gives 406 by 349.
  QImage img(inner.width() + fi.left + fi.right, inner.height() - mh + fi.top + fi.bottom, QImage::Format_ARGB32);
  img.fill(QColor(0xA0, 0xA0, 0xA0));
  QPainter p(&img);
  QRect bar(fi.left, 3, img.width() - fi.left - fi.right, 19);
  p.fillRect(bar, QColor(0x00, 0x35, 0x80));
  QFont font = ToQFont(Font{});
  font.setBold(true);
  font.setPixelSize(12);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(bar.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, ToQ(f->Caption()));
  // Places the menu bar right under the caption: 46 - 24 = 22, which is where the 19 high bar
  // starting at 3 ends.
  p.drawImage(fi.left, fi.top - mh, inner);
  return img;
}

bool QtDriver::SaveScreenshot(Control* c, const std::string& path) {
  QImage img = Grab(c);
  if (img.isNull()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!img.save(&buffer, "PNG")) return false;
  // The picture is encoded in memory first, so a failed encoding does not touch the file.
  return WriteFileWhole(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), true) ==
         WriteWholeResult::Written;
}

}  // namespace plat::ui::qt

// What the platform looks up after loading this library.
extern "C" __attribute__((visibility("default"))) plat::ui::Driver* QzCreateQtDriver(std::string* error) {
  QCoreApplication* app = QCoreApplication::instance();
  // A process can have only one Qt application object, so one without widget support cannot be
  // replaced, and widgets would not work with it.
  if (app && !qobject_cast<QApplication*>(app)) {
    if (error) *error = "the process has a Qt application without widgets";
    return nullptr;
  }
  // Nothing here keeps the pointer; the driver belongs to the caller.
  return new plat::ui::qt::QtDriver();
}
