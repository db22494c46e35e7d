#pragma once
// The widgets that show the model's controls, one class per kind. A view is
// the widget itself (the widget class and View both as bases); the driver
// maps controls to views and widgets back to controls.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/menus.h"

class QMenu;
class QMenuBar;

namespace plat::ui::qt {

class QtDriver;

// A text a widget draws of the program's own (a caption, not data): where it
// is drawn and the room the widget has for it, in the widget's pixels.
struct TextRoom {
  std::string text;  // 1251, as shown
  QRect box;         // where the text lies, as large as it takes
  QRect room;        // where the widget lets it show
};

class View {
 public:
  View(QtDriver& driver, Control* control);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  virtual QWidget* Widget() = 0;
  // Where child controls are placed.
  virtual QWidget* Host() { return Widget(); }
  Control* Ctl() const { return ctl_; }
  // The control is going away: the widget shows nothing more of it.
  virtual void Detach() { ctl_ = nullptr; }

  // Copies every property of the control to the widget.
  void SyncAll();
  // Copies one changed part.
  void Sync(Prop p);
  virtual void Repaint() { Widget()->update(); }
  // Its parent widget places it (a tab page): the model's bounds are not applied.
  virtual bool PlacedByParent() const { return false; }
  // A child's bounds changed (a scroll box follows its content).
  virtual void ChildMoved() {}

  // The captions the widget draws, at its current size.
  virtual std::vector<TextRoom> Texts() { return {}; }
  // Which side a control widens to first when its caption takes more than
  // its width (the other one after); None: it keeps its width.
  enum class Grow { None, Right, Left, Both };
  virtual Grow Growth() const { return Grow::None; }
  // The width that shows every caption of the widget whole.
  int WidthForTexts();
  // Left out of its tool bar's row for want of room (it is in the bar's
  // overflow menu): not shown while so.
  bool Overflowed() const { return overflowed_; }
  void SetOverflowed(bool o);

  // A key that reached the control's own handling in the model: whether the
  // widget acts on it too (keys the model has no handling of, such as the
  // clipboard's), and copying the widget's state back afterwards.
  virtual bool PassNative(Key k, ShiftState shift) const { return false; }
  virtual void AfterNative() {}

  // What the driver registered the view under (kept apart from the virtual
  // calls, which no longer work while the widget is being destroyed).
  const Component* registeredAs = nullptr;
  QWidget* registeredWidget = nullptr;

  // While the driver writes to the widget, its signals are not user input.
  bool Quiet() const { return quiet_ > 0; }
  class Hush {
   public:
    explicit Hush(View& v) : v_(v) { ++v_.quiet_; }
    ~Hush() { --v_.quiet_; }

   private:
    View& v_;
  };

 protected:
  // Runs user input into the model (nothing once detached or while the driver writes).
  void Input(const std::function<void()>& fn);
  void ClickInput();
  void DblClickInput();
  enum class Surface { None, Window, Base };
  virtual Surface SurfaceKind() const { return Surface::None; }
  virtual void SyncGeometry();
  virtual void SyncVisible();
  virtual void SyncEnabled();
  virtual void SyncFont();
  virtual void SyncColor();
  virtual void SyncHint();
  virtual void SyncCaption() {}
  // The kind's own properties (all of them at creation: Prop::Value is passed
  // for "everything else").
  virtual void SyncOwn(Prop p) {}

  QtDriver& drv_;
  Control* ctl_;
  QPointer<QObject> driverAlive_;
  int quiet_ = 0;
  bool overflowed_ = false;
};

// A view for a control; the kind decides the widget class.
View* MakeView(QtDriver& driver, Control* control);
// A parent that places a child's widget itself (a page control its pages):
// true when it did.
bool AdoptInto(View* parent, View* child);

// Whether windows can be raised (the offscreen platform cannot).
bool CanRaise();

// Fills a menu (or the menu bar) with the visible items below `root`.
void FillMenu(QtDriver& driver, QWidget* menu, Component* owner, MenuItem* root);

}  // namespace plat::ui::qt
