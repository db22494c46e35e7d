#pragma once
// The interface a window driver implements. The model tells the driver what
// exists and what changed; the driver shows it, and feeds what the user does
// back into the model through the User* calls of the controls
// (Control::UserClick, WinControl::UserKey, Edit::UserSetText, ListBox::UserSelect,
// Form::UserClose, MenuItem::UserClick, ...). The model itself lays out
// aligned and anchored controls, word-wraps labels, keeps timers and runs the
// event order, so every driver behaves the same.
//
// A driver for real widgets (Qt) creates a widget in Created, destroys it in
// Destroyed, copies the changed part in Changed, repaints in Invalidate
// (asking the control to PaintTo a canvas whose sink paints with the
// widget's painter), arms one wake-up at App().NextTimerDue() whenever
// TimersChanged is called and calls App().RunDueTimers(now) when it fires,
// and runs a nested event loop in RunModal until form->ModalDone().
//
// Which driver a program gets (Application::Drv picks it on first use):
// QZ_DRIVER=qt|headless|script when set; otherwise the script driver when
// QZ_UI_SCRIPT names a script, the Qt driver when a display is there (DISPLAY
// or WAYLAND_DISPLAY not empty), else the headless driver.
#pragma GCC visibility push(default)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace plat::ui {

class Form;
class FileDialog;
class PopupMenu;

class Driver {
 public:
  virtual ~Driver() = default;

  // --- model to driver ---------------------------------------------------
  // A component came to exist (called once its constructor has run).
  virtual void Created(Component* c) {}
  // It is going away: use the pointer as an identity only.
  virtual void Destroyed(Component* c) {}
  virtual void Changed(Component* c, Prop p) {}
  virtual void Invalidate(Control* c) {}
  virtual void FocusChanged(WinControl* now) {}
  virtual void ActiveFormChanged(Form* now) {}
  // Timers were started, stopped or re-armed; App().NextTimerDue() tells when next.
  virtual void TimersChanged() {}
  virtual void Beep() {}

  // --- loops ---------------------------------------------------------------
  // Runs until form->ModalDone() returns true. A driver that cannot get an
  // answer (no person, no script entry) must end the run with a clear message
  // naming the window; it must never wait for ever.
  virtual void RunModal(Form* form) = 0;
  // Runs the main form until it is closed or the application terminates.
  virtual void RunMain(Form* form) = 0;
  // Handles pending input and returns at once (never waits).
  virtual void ProcessMessages() = 0;
  // Waits until something happens (input, or the next timer falls due) and
  // handles it; returns at once when nothing can come. A loop that waits for
  // a timer calls it between its ProcessMessages: the headless driver then
  // moves its clock on to that timer.
  virtual void WaitMessage() { ProcessMessages(); }
  virtual std::int64_t NowMs() = 0;

  // --- system services -----------------------------------------------------
  virtual int TextWidth(const Font& font, std::string_view text) = 0;
  virtual int TextHeight(const Font& font) = 0;
  virtual std::vector<std::string> FontNames() = 0;
  virtual Size ScreenSize() = 0;
  // Frame around a form's client area for a border style: left, top (caption
  // and menu included), right, bottom as the rect's four numbers.
  virtual Rect FrameInsets(const Form& form) = 0;
  // Open and save dialogs: true with the dialog's FileName set, false on cancel.
  virtual bool ExecuteFileDialog(FileDialog* dialog) = 0;
  // A pop-up menu is opened at screen point (x, y); the driver shows it (or,
  // headless, records it for the test to pick an item).
  virtual void PopupMenuShown(PopupMenu* menu, int x, int y) {}
  // Saves what the control shows now as a PNG file (path as the layer's file
  // routines take it); false when the driver has no pixels or the file could
  // not be written.
  virtual bool SaveScreenshot(Control* c, const std::string& path) { return false; }
};

enum class DriverKind { Headless, Script, Qt };
struct DriverChoice {
  DriverKind kind = DriverKind::Headless;
  bool asked = false;  // named by QZ_DRIVER rather than guessed
  std::string error;   // a QZ_DRIVER value that cannot be followed
};
// The choice described above, from the values of QZ_DRIVER, QZ_UI_SCRIPT,
// DISPLAY and WAYLAND_DISPLAY (nullptr when unset).
DriverChoice ChooseDriver(const char* driver, const char* script, const char* display, const char* waylandDisplay);
// The Qt driver, from the platform's Qt library beside this one; nullptr with
// the reason when the build has none or it cannot be loaded.
std::unique_ptr<Driver> LoadQtDriver(std::string& error);

}  // namespace plat::ui

#pragma GCC visibility pop
