#pragma once
// The headless driver: everything in memory, a virtual clock that only moves
// when a test (or a script) advances it, fixed font metrics, and modal windows
// answered by handlers registered beforehand.
//
// Font metrics (so layout arithmetic can be tested): a font of pixel height h
// (Font::PixelHeight) has characters (h + 1) / 2 pixels wide, bold ones one
// pixel more, and lines h + h / 4 pixels high. Screen 1024 x 768. Frames: 3
// pixels on each side of a bordered form, 3 + 19 on top (caption), plus 20 for
// a main menu; none for BorderStyle::None.
//
// Typical test:
//   plat::ui::HeadlessScope ui;                  // installs the driver
//   ui->Answer("FormQzMsg", [&](Form& f) {       // the next modal window named
//     ui::Click(ui::FindIn<Button>(f, "NoButton"));  // or captioned so
//   });
//   int r = MsgTextYesNo(...);                   // shows the window modally
//   EXPECT_EQ(r, 7);
// A modal window that no handler answers, or that is still open when its
// handler returns, is a failure: it is recorded, reported through OnFailure
// (default: message on stderr and abort), and the window is closed with result 2.
#pragma GCC visibility push(default)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/driver.h"
#include "platform/ui/forms.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace plat::ui {

using ModalHandler = std::function<void(Form& form)>;
using FileDialogHandler = std::function<bool(FileDialog& dialog)>;

class HeadlessDriver : public Driver {
 public:
  HeadlessDriver();
  ~HeadlessDriver() override;

  // --- answers -------------------------------------------------------------
  // The next modal window whose name, caption or class matches `match`
  // (exact, case ignored; "*" matches any) is answered by the handler, which
  // must close it (click a button, set a result, advance the clock until a
  // timer closes it ...). Answers are used first come, first served; `times`
  // = -1 keeps the answer for every later window too. The number returned
  // withdraws it.
  int Answer(std::string match, ModalHandler handler, int times = 1);
  // The answer no longer taken (one whose handler is about to go: later
  // windows then go to the answers after it).
  void Withdraw(int answer);
  // Answers for open and save dialogs (match: Title or dialog name).
  void AnswerFile(std::string match, FileDialogHandler handler, int times = 1);
  // The main form of Application::Run.
  void AnswerMain(ModalHandler handler) { main_ = std::move(handler); }
  // Answers that were registered and not used.
  std::vector<std::string> UnusedAnswers() const;
  void ClearAnswers();

  // --- time ----------------------------------------------------------------
  std::int64_t NowMs() override { return now_; }
  // Moves the virtual clock forward, firing due timers on the way in time
  // order (a timer's handler may open modal windows; they are answered too).
  void Advance(std::int64_t ms);
  // Advances in steps of `step` until pred() holds or `limit` ms have passed;
  // returns whether pred held.
  bool AdvanceUntil(const std::function<bool()>& pred, std::int64_t limit, std::int64_t step = 10);

  // Called on every ProcessMessages (lets a test act in the middle of a loop
  // that pumps messages, e.g. press a Stop button).
  std::function<void()> OnPump;

  // --- failures ------------------------------------------------------------
  std::function<void(const std::string& message)> OnFailure;
  const std::vector<std::string>& Failures() const { return failures_; }
  void Fail(const std::string& message);

  // --- environment ---------------------------------------------------------
  void SetFonts(std::vector<std::string> fonts) { fonts_ = std::move(fonts); }
  void SetScreenSize(Size s) { screen_ = s; }
  // Modal windows shown so far (caption), in order.
  const std::vector<std::string>& ModalLog() const { return modalLog_; }
  PopupMenu* LastPopup() const { return lastPopup_; }
  int Beeps() const { return beeps_; }

  // --- Driver ----------------------------------------------------------------
  void Destroyed(Component* c) override;
  void Beep() override { ++beeps_; }
  void RunModal(Form* form) override;
  void RunMain(Form* form) override;
  void ProcessMessages() override;
  // Moves the clock on to the next due timer and fires it (nothing without one).
  void WaitMessage() override;
  int TextWidth(const Font& font, std::string_view text) override;
  int TextHeight(const Font& font) override;
  std::vector<std::string> FontNames() override { return fonts_; }
  Size ScreenSize() override { return screen_; }
  Rect FrameInsets(const Form& form) override;
  bool ExecuteFileDialog(FileDialog* dialog) override;
  void PopupMenuShown(PopupMenu* menu, int x, int y) override { lastPopup_ = menu; }

  // After any input a test delivers: ends modal loops whose result is set.
  void AfterInput();

 protected:
  // Finds and consumes the answer for a form; false when none.
  bool TakeAnswer(Form& form, ModalHandler& out);
  virtual void Unanswered(Form* form);

 private:
  struct Entry {
    std::string match;
    ModalHandler handler;
    int times;
    int id;
  };
  struct FileEntry {
    std::string match;
    FileDialogHandler handler;
    int times;
  };
  std::vector<Entry> answers_;
  int nextAnswer_ = 0;
  std::vector<FileEntry> fileAnswers_;
  ModalHandler main_;
  std::int64_t now_ = 0;
  std::vector<std::string> failures_;
  std::vector<std::string> fonts_;
  std::vector<std::string> modalLog_;
  Size screen_{1024, 768};
  PopupMenu* lastPopup_ = nullptr;
  int beeps_ = 0;
  int pumpDepth_ = 0;
};

// Installs a headless driver for the scope's life and restores the previous
// one after; the application's hint and terminated flag are reset.
class HeadlessScope {
 public:
  HeadlessScope();
  ~HeadlessScope();
  HeadlessDriver* operator->() { return &driver_; }
  HeadlessDriver& operator*() { return driver_; }

 private:
  HeadlessDriver driver_;
  Driver* previous_;
};

// True when `match` names the component: its name, its caption or its kind
// (exact, case ignored), or "*".
bool Matches(const Component& c, std::string_view match);
// A control below root by name or caption (exact, case ignored), optionally of a type.
Control* FindControl(const Component& root, std::string_view nameOrCaption);
template <class T>
T* FindIn(const Component& root, std::string_view nameOrCaption) {
  return dynamic_cast<T*>(FindControl(root, nameOrCaption));
}
// Every control below root of a type, in creation order.
template <class T>
std::vector<T*> AllOf(const WinControl& root);

// --- what a person does (each works through the same input path a driver
// uses, then ends modal loops whose result is set) ---------------------------
// Click: focuses a focusable control first (OnExit, OnEnter), then clicks.
// Clicking a disabled or hidden control is a failure.
void Click(Control* c);
void DblClick(Control* c);
// Focuses the control, then types every character as keys.
void Type(WinControl* c, std::string_view text);
// Presses a key on the control (nullptr: the focused control of the active form).
void Press(WinControl* c, Key k, ShiftState shift = 0);
void PressEsc(WinControl* c = nullptr);
void PressEnter(WinControl* c = nullptr);
void Focus(WinControl* c);
void Hover(Control* c);
void CloseForm(Form* f);
void ClickMenu(MenuItem* item);
// Paints a control (and its children) into a recording and returns the steps.
std::vector<DrawOp> Paint(Control* c);
// The texts of Paint(c).
std::vector<std::string> PaintedTexts(Control* c);

template <class T>
std::vector<T*> AllOf(const WinControl& root) {
  std::vector<T*> out;
  for (Control* c : root.Controls()) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    if (auto* w = dynamic_cast<WinControl*>(c)) {
      auto sub = AllOf<T>(*w);
      out.insert(out.end(), sub.begin(), sub.end());
    }
  }
  return out;
}

}  // namespace plat::ui

#pragma GCC visibility pop
