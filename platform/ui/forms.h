#pragma once
// Forms, timers, the application object and the screen.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace plat::ui {

class Button;
class MainMenu;
class Driver;

enum class FormPosition { Designed, ScreenCenter, MainFormCenter, OwnerFormCenter };
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class FormStyle { Normal, StayOnTop };
enum class WindowState { Normal, Minimized, Maximized };
enum class CloseAction { None, Hide, Free, Minimize };

using CloseEvent = std::function<void(Object* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(Object* sender, bool& canClose)>;

class Form : public WinControl {
 public:
  explicit Form(Component* owner = nullptr);
  ~Form() override;
  Kind GetKind() const override { return Kind::Form; }
  bool Focusable() const override { return false; }

  // Client size; the outer size adds the frame of the border style.
  void SetClientSize(int width, int height);
  void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
  void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
  Rect ClientRect() const override;
  Rect FrameInsets() const;

  FormPosition Position = FormPosition::Designed;
  BorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(BorderStyle s);
  unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
  FormStyle Style = FormStyle::Normal;
  WindowState State = WindowState::Normal;
  bool KeyPreview = false;
  bool Scaled = true;

  // The window drawn see-through: while AlphaBlend is on, with the opacity
  // AlphaBlendValue (0 invisible to 255 opaque); off, fully opaque.
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool on);
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value);  // kept within 0..255

  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* m);

  // The focused control of the form (or the one that gets the focus when the
  // form becomes active). Setting it moves the focus: OnExit, then OnEnter.
  WinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(WinControl* c);
  // Moves the focus to the next (or previous) focusable control in tab order.
  void SelectNext(bool forward = true);
  void FocusFirst();

  // Buttons marked Default / Cancel among the form's controls (visible ones first).
  Button* DefaultButton() const;
  Button* CancelButton() const;

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r);
  bool Modal() const { return modal_; }
  // Shows the form modally and returns its modal result (2 when closed from
  // its system menu). Timers keep running meanwhile.
  int ShowModal();
  void Show();
  void Close();
  // Frees the form once the current event is over.
  void Release();
  bool Active() const;
  void Activate();

  NotifyEvent OnShow, OnHide, OnActivate, OnDeactivate, OnCreate, OnDestroy;
  CloseEvent OnClose;
  CloseQueryEvent OnCloseQuery;

  // Window-system close (the system menu's Close or the title bar's button).
  void UserClose();
  // Ends the modal loop with this result at once, asking nobody (drivers use
  // it when a run must not go on, e.g. an unanswered window).
  void ForceModalResult(int r);
  // The modal loop ends when this returns true: a result is set and the
  // form agreed to close (OnCloseQuery, OnClose). Drivers call it after
  // every event they delivered during RunModal.
  bool ModalDone();

  void SetVisible(bool v) override;

 private:
  void PlaceOnShow();
  bool CloseQuery();
  BorderStyle borderStyle_ = BorderStyle::Sizeable;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  MainMenu* menu_ = nullptr;
  WinControl* activeControl_ = nullptr;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool closeChecked_ = false;
  bool inModalDone_ = false;  // asking OnCloseQuery / OnClose now
  bool placed_ = false;
  bool everFocused_ = false;
  bool inExit_ = false, redirected_ = false;
  WinControl* redirect_ = nullptr;
  void AnnounceTree(Component* c);
  friend class Control;
  friend class WinControl;
  friend class Application;
};

// Fires OnTimer every Interval ms while enabled, counted from its creation
// or its last change. A timer whose OnTimer is still running (say, it showed a
// modal window) does not fire again until it returns.
class Timer : public Component {
 public:
  explicit Timer(Component* owner = nullptr);
  ~Timer() override;
  Kind GetKind() const override { return Kind::Timer; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  NotifyEvent OnTimer;
  // Virtual-clock time at which it fires next; -1 when it does not run.
  std::int64_t Due() const { return due_; }

 private:
  friend class Application;
  void Reschedule();
  int interval_ = 1000;
  bool enabled_ = true;
  bool firing_ = false;
  std::int64_t due_ = -1;
};

// Receives the application's events; several may exist at once.
class ApplicationEvents : public Component {
 public:
  explicit ApplicationEvents(Component* owner = nullptr);
  ~ApplicationEvents() override;
  Kind GetKind() const override { return Kind::ApplicationEvents; }
  NotifyEvent OnHint, OnIdle;
};

class Application : public Component {
 public:
  Application();
  ~Application() override;

  std::string Title;
  // Current hint: set when the mouse rests on a control or a menu item is
  // highlighted; every change fires OnHint of each ApplicationEvents.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view h);
  bool ShowHint = true;
  Bitmap Icon;

  Form* MainForm() const { return mainForm_; }
  void SetMainForm(Form* f) { mainForm_ = f; }
  // The active form: the modal form on top, else the last activated one.
  Form* ActiveForm() const { return activeForm_; }
  const std::vector<Form*>& Forms() const { return forms_; }
  const std::vector<Form*>& ModalStack() const { return modal_; }
  // A form by name or caption (exact, case ignored); the newest first.
  Form* FindForm(std::string_view nameOrCaption) const;

  // Handles what is pending (user input, posted calls, due timers) and returns.
  void ProcessMessages();
  // Waits for the next input or timer and handles it (see Driver::WaitMessage).
  void WaitMessage();
  // Shows the main form and runs until it closes or Terminate.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  void ResetTerminated() { terminated_ = false; }
  // Runs fn once the current event is over (from ProcessMessages).
  void Post(std::function<void()> fn);
  void RunPosted();

  // Milliseconds of the driver's clock (virtual in the headless driver).
  std::int64_t Now() const;
  // Fires the timers due at or before `now`, earliest first, each at most
  // once per call; returns how many fired.
  int RunDueTimers(std::int64_t now);
  std::int64_t NextTimerDue() const;
  const std::vector<Timer*>& Timers() const { return timers_; }

  // The driver: set once at start-up (or by a test); without one the layer
  // picks one from the environment as driver.h tells (a registered factory
  // stands in for loading the Qt driver).
  Driver& Drv();
  Driver* DriverIfAny() const { return driver_; }
  void SetDriver(Driver* d);
  using DriverFactory = std::function<std::unique_ptr<Driver>()>;
  static void SetDriverFactory(DriverFactory f);

 private:
  friend class Form;
  friend class Timer;
  friend class ApplicationEvents;
  void FormCreated(Form* f);
  void FormDestroyed(Form* f);
  void FormActivated(Form* f);
  void FormHidden(Form* f);
  void PushModal(Form* f);
  void PopModal(Form* f);

  std::string hint_;
  Form* mainForm_ = nullptr;
  Form* activeForm_ = nullptr;
  std::vector<Form*> forms_;
  std::vector<Form*> modal_;
  std::vector<Form*> activation_;  // most recent last
  std::vector<Timer*> timers_;
  std::vector<ApplicationEvents*> events_;
  std::vector<std::function<void()>> posted_;
  Timer* firing_ = nullptr;
  bool terminated_ = false;
  Driver* driver_ = nullptr;
  std::unique_ptr<Driver> ownDriver_;
};

class Screen {
 public:
  int Width() const;
  int Height() const;
  // Font families the system has.
  std::vector<std::string> Fonts() const;
  bool HasFont(std::string_view name) const;
  Form* ActiveForm() const;
  WinControl* ActiveControl() const;
};

// The one application and screen of the process.
Application& App();
Screen& Scr();

// Saves what a control (a whole window for a form) shows now as a PNG file;
// false when the driver has no pixels (headless, script) or on a write failure.
bool SaveScreenshot(Control* c, std::string_view path);

}  // namespace plat::ui

#pragma GCC visibility pop
