#pragma once
// The Qt driver: shows the window model as Qt widgets. Each control becomes
// the matching widget with the model's geometry, font, colours, caption and
// states; what the user does goes back through the model's User* calls, so
// events come in the same order as under the headless driver. The model
// stays the authority: keys go through its pipeline (shortcuts, key events,
// navigation, default and cancel buttons, the control's own typing) and the
// widget shows the result; clipboard keys and mouse editing are left to the
// widget and copied back. Owner drawing paints through the layer's canvas
// with a QPainter. Modal windows run a nested event loop; every timer keeps
// running in it. One QApplication serves the whole process.
//
// Built as a library of its own that the platform loads only when this
// driver is chosen, so programs and tests without a display never load Qt.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"

class QEventLoop;
class QImage;
class QKeyEvent;
class QObject;
class QPoint;
class QString;
class QWidget;

namespace plat::ui::qt {

class View;
class DriverObject;

// A caption of a window that does not show whole (QtDriver::Misfits).
struct TextMisfit {
  std::string control;  // the names from the form down: "FormMain.Panel1.Label11"
  std::string text;     // UTF-8
  std::string why;      // what hides part of it
};

class QtDriver : public Driver {
 public:
  // Creates the process's QApplication unless one exists.
  QtDriver();
  ~QtDriver() override;
  QtDriver(const QtDriver&) = delete;
  QtDriver& operator=(const QtDriver&) = delete;

  // --- for tests and tools ---------------------------------------------------
  // The widget showing a control (a form's top-level window); nullptr when none.
  QWidget* WidgetOf(const Component* c) const;
  // Where a form's controls are placed (below its menu bar).
  QWidget* ClientOf(const Form* f) const;
  // The control a widget (or the nearest of its parents in its window) shows.
  Control* ControlAt(const QWidget* w) const;
  // What the control shows now; a form gets a frame with its caption drawn
  // around the client area as the frame insets give.
  QImage Grab(Control* c);
  // Brings every widget up to date with the model now.
  void Flush();
  // The next modal window whose name, caption or kind matches (as the
  // headless driver's answers) gets the handler run inside its loop once the
  // window shows; times -1 keeps the answer for every later window.
  void Answer(std::string match, std::function<void(Form&)> handler, int times = 1);
  std::vector<std::string> UnusedAnswers() const;
  // When set, every open and save dialog goes to it instead of being shown
  // (true: it set the dialog's file names), and every pop-up menu to the
  // other instead of being shown.
  std::function<bool(FileDialog& dialog)> OnFileDialog;
  std::function<void(PopupMenu& menu)> OnPopup;
  // When above 0: a modal window still open after this many milliseconds is
  // a failure (OnFailure, else a message on standard error) and is closed
  // with result 2. 0 waits for a person.
  int ModalTimeoutMs = 0;
  std::function<void(const std::string& message)> OnFailure;
  // Height of a form's menu bar (part of the frame's top inset).
  int MenuBarHeight() const { return menuBarHeight_; }
  // Every caption of the form's shown controls that its control's edges or a
  // parent's cut, or that lies under another control.
  std::vector<TextMisfit> Misfits(Form* form);

  // --- Driver ------------------------------------------------------------------
  void Created(Component* c) override;
  void Destroyed(Component* c) override;
  void Changed(Component* c, Prop p) override;
  void Invalidate(Control* c) override;
  void FocusChanged(WinControl* now) override;
  void ActiveFormChanged(Form* now) override;
  void TimersChanged() override;
  void Beep() override;
  void RunModal(Form* form) override;
  void RunMain(Form* form) override;
  void ProcessMessages() override;
  void WaitMessage() override;
  std::int64_t NowMs() override;
  int TextWidth(const Font& font, std::string_view text) override;
  int TextHeight(const Font& font) override;
  std::vector<std::string> FontNames() override;
  Size ScreenSize() override;
  Rect FrameInsets(const Form& form) override;
  bool ExecuteFileDialog(FileDialog* dialog) override;
  void PopupMenuShown(PopupMenu* menu, int x, int y) override;
  bool SaveScreenshot(Control* c, const std::string& path) override;

  // --- for the views -----------------------------------------------------------
  // Runs one piece of user input into the model, then what follows every
  // event: posted calls, the end of loops whose window is done, menu bars.
  void Deliver(const std::function<void()>& input);
  View* ViewOf(const Component* c) const;
  View* EnsureView(Control* c);
  void Forget(View* v);
  // Lives as long as the driver (views check it before calling back).
  QObject* Token() const;
  // Runs fn for the view once the current event is over (or at Flush).
  void Later(View* v, std::function<void()> fn);
  bool MenuReachable(Component* menu, MenuItem* item) const;
  void MenuClicked(Component* menu, MenuItem* item);
  void MenuHovered(Component* menu, MenuItem* item);
  // Input that reached a widget of a form; true when the model took it.
  bool RouteKey(QWidget* target, QKeyEvent* e);
  bool RouteText(QWidget* target, const QString& text);
  void RouteFocusIn(QWidget* target, int reason);
  void RoutePress(QWidget* target);
  void RouteHover(QWidget* target);
  // A right click (or the menu key): the model's pop-up menu; false leaves
  // the widget its own.
  bool RouteContextMenu(QWidget* target, QPoint at);
  void OnTimer();
  // The control the last mouse press went to (its focus was settled then).
  Control* Pressed() const { return pressed_; }

 private:
  struct Modal;
  struct AnswerEntry {
    std::string match;
    std::function<void(Form&)> handler;
    int times;
  };
  View* ViewAt(const QWidget* w) const;
  void AfterEvent();
  void CheckLoops();
  void SyncMenuBars();
  void SyncMenuBar(Form* form);
  void ArmTimer();
  void Fail(const std::string& message);
  void Place(View* v);
  void PostCheck();
  void PostFlush();
  // The captions of the control's children fitted again once the event is over.
  void RefitLater(Control* parent);
  void Refit(View* parent);

  std::unique_ptr<DriverObject> obj_;
  std::unordered_map<const Component*, View*> views_;
  std::unordered_map<const QWidget*, View*> widgets_;
  std::unordered_map<View*, std::function<void()>> later_;
  std::unordered_set<View*> refit_;
  std::vector<Component*> menus_;  // main and pop-up menus known to be alive
  std::vector<Modal*> modal_;
  std::vector<AnswerEntry> answers_;
  QEventLoop* mainLoop_ = nullptr;
  Form* mainForm_ = nullptr;
  Control* pressed_ = nullptr;
  int menuBarHeight_ = 20;
  bool checkPosted_ = false, laterPosted_ = false;
};

}  // namespace plat::ui::qt

#pragma GCC visibility pop
