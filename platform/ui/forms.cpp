/*
 * Carries forms through showing, focus, modal loops and closing on top of a replaceable driver,
 * and keeps the timers and posted calls. Forms, timers and event components enter themselves in
 * the lists of the one Application and leave them in their destructors. An ordinary close passes
 * the holds first, then OnCloseQuery, then OnClose, whether Close runs it or the modal loop does
 * by polling ModalDone. Work that must wait until the current call has returned goes through Post
 * and is run by RunPosted. Handlers may free or switch forms, so much of the code looks again at
 * the shared lists after calling one.
 */
#include "platform/ui/forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/ui/closehold.h"
#include "platform/ui/controls.h"
#include "platform/ui/driver.h"
#include "platform/ui/headless.h"
#include "platform/ui/menus.h"
#include "platform/ui/script.h"

namespace plat::ui {

// ---------------------------------------------------------------- close holds

namespace {

// The held forms: how many holds each has, and whether a close waits. An
// entry goes with its form, so a hold taken on a form that went away (or
// on the one made later at its address) finds its own serial no more.
struct THeld {
  // Drawn when a form gets its first hold. The counter is raised before use, so a real serial is
  // at least 1.
  std::uint64_t serial = 0;
  int holds = 0;
  // A close was turned away by the hold; the last hold to go starts it again.
  bool waiting = false;
};

// kept to the end of the process: forms may go after static objects do
std::unordered_map<const Form*, THeld>& Held() {
  static auto* held = new std::unordered_map<const Form*, THeld>;
  return *held;
}

// The forms whose waiting close was posted, with the serial of the holds it
// waited for: a form that went away meanwhile is not closed, nor the one
// made later at its address.
std::unordered_map<const Form*, std::uint64_t>& Posted() {
  static auto* posted = new std::unordered_map<const Form*, std::uint64_t>;
  return *posted;
}

std::uint64_t gNextSerial = 0;

// True (the close noted as waiting) when a hold is on the form.
bool CloseWaits(const Form* form) {
  auto it = Held().find(form);
  if (it == Held().end() || it->second.holds == 0) return false;
  it->second.waiting = true;
  return true;
}

}  // namespace

// A null form or one being destroyed gets no hold, and the destructor then does nothing. Holds
// that overlap on one form share a serial: two of them may both carry serial 5 with holds at 2,
// while a hold taken after both are gone draws a new one.
CloseHold::CloseHold(Form* form) : form_(form) {
  if (!form_ || form_->Destroying()) {
    form_ = nullptr;
    return;
  }
  THeld& h = Held()[form_];
  if (h.holds == 0) h.serial = ++gNextSerial;
  serial_ = h.serial;
  ++h.holds;
}

CloseHold::~CloseHold() {
  if (!form_) return;
  auto it = Held().find(form_);
  // FormDestroyed erases the entry, so a missing entry or another serial means the form has gone.
  // form_ must not be followed before this test.
  if (it == Held().end() || it->second.serial != serial_) return;
  if (--it->second.holds > 0) return;
  const bool waiting = it->second.waiting;
  // The entry goes before the close is tried again, or that close would find this very hold.
  Held().erase(it);
  if (!waiting) return;
  Form* f = form_;
  if (f->Modal()) {
    // its result is still set: the loop looks again (and a driver that
    // waits for input is told to)
    if (f->ModalResult() != mrNone) f->Changed(Prop::ModalResult);
    return;
  }
  const std::uint64_t serial = serial_;
  Posted()[f] = serial;
  // Posted so that the close handlers do not run inside this destructor. If a later hold posts for
  // the same form, it overwrites the serial, and the earlier call then does nothing.
  App().Post([f, serial] {
    auto it = Posted().find(f);
    if (it == Posted().end() || it->second != serial) return;
    Posted().erase(it);
    // held again meanwhile, the close waits for that hold
    f->Close();
  });
}

// Only asks. Unlike CloseWaits it sets no waiting mark, so no close follows from it when the hold
// goes.
bool CloseHeld(const Form* form) {
  auto it = Held().find(form);
  return it != Held().end() && it->second.holds > 0;
}

// The innermost modal form, or else the main form, which may be null.
Form* CallingForm() {
  const auto& modal = App().ModalStack();
  return modal.empty() ? App().MainForm() : modal.back();
}

// ---------------------------------------------------------------- Form

Form::Form(Component* owner) : WinControl(owner) {
  SetColor(clr::BtnFace);
  SetVisible(false);
  SetBoundsRaw(Rect::Of(0, 0, 320, 240));
  App().FormCreated(this);
}

Form::~Form() {
  destroying_ = true;
  if (OnDestroy) {
    // Moved out first, so the handler cannot run twice and its callable lives through the call
    // whatever the handler does to OnDestroy.
    auto ev = std::move(OnDestroy);
    ev(this);
  }
  App().FormDestroyed(this);
  // children go while the form's own parts still exist
  FreeOwned();
  // Works from the back. A child that did not take itself off the list is popped here, or the loop
  // would delete it again; only the pointer's value is compared by then.
  while (!children_.empty()) {
    Control* c = children_.back();
    delete c;
    if (!children_.empty() && children_.back() == c) children_.pop_back();
  }
}

Rect Form::FrameInsets() const { return App().Drv().FrameInsets(*this); }

// Outer size less the frame, never below zero. A 320 by 240 form with insets 4, 30, 4, 4 has a
// client area of 312 by 206.
Rect Form::ClientRect() const {
  Rect fi = FrameInsets();
  return {0, 0, std::max(0, Width() - fi.left - fi.right), std::max(0, Height() - fi.top - fi.bottom)};
}

void Form::SetClientSize(int width, int height) {
  Rect fi = FrameInsets();
  SetBounds(Left(), Top(), width + fi.left + fi.right, height + fi.top + fi.bottom);
}

void Form::SetBorderStyle(BorderStyle s) {
  if (s == borderStyle_) return;
  // Measured under the old frame and set again under the new one, so the contents keep their room
  // and the outer size changes instead.
  int cw = ClientWidth(), ch = ClientHeight();
  borderStyle_ = s;
  SetClientSize(cw, ch);
  Changed(Prop::Style);
}

void Form::SetAlphaBlend(bool on) {
  if (on == alphaBlend_) return;
  alphaBlend_ = on;
  Changed(Prop::Alpha);
}

void Form::SetAlphaBlendValue(int value) {
  // Clamped before the comparison, so setting 300 on a form already at 255 reports no change.
  value = value < 0 ? 0 : value > 255 ? 255 : value;
  if (value == alphaBlendValue_) return;
  alphaBlendValue_ = value;
  Changed(Prop::Alpha);
}

void Form::SetMenu(MainMenu* m) {
  if (m == menu_) return;
  // The frame insets include the menu, so the client size is kept across the change as for a
  // border style.
  int cw = ClientWidth(), ch = ClientHeight();
  menu_ = m;
  SetClientSize(cw, ch);
  Changed(Prop::Menu);
}

void Form::SetActiveControl(WinControl* c) {
  if (c == this) return;
  // The call is only noted here; the outer SetActiveControl picks it up once DoExit has returned,
  // so exit events do not nest.
  if (inExit_) {  // an OnExit handler sends the focus elsewhere (or keeps it)
    redirect_ = c;
    redirected_ = true;
    return;
  }
  if (c == activeControl_) return;
  WinControl* prev = activeControl_;
  // A form that is not visible only remembers the control, without exit or enter events.
  // FormActivated sends the enter event once the form is shown.
  if (!Visible() || destroying_) {
    activeControl_ = c;
    return;
  }
  if (prev) {
    inExit_ = true;
    redirected_ = false;
    prev->DoExit();
    inExit_ = false;
    if (redirected_) {
      // activeControl_ has not been changed yet, so returning is enough to keep the focus where it
      // was.
      if (redirect_ == prev) return;
      c = redirect_;
    }
  }
  activeControl_ = c;
  if (c) c->DoEnter();
  // A handler run by DoEnter may have moved the focus on. That inner call has dealt with the
  // driver itself, so the overtaken control is not reported.
  if (activeControl_ == c)
    if (Driver* d = App().DriverIfAny()) d->FocusChanged(c);
}

// Collects the tab stops depth first, a container before its children, leaving out hidden or
// disabled branches whole. With stops A, B and C, going forward from C wraps to A. When the active
// control is not a stop, forward takes the first and backward the last.
void Form::SelectNext(bool forward) {
  std::vector<WinControl*> order;
  std::function<void(WinControl*)> walk = [&](WinControl* w) {
    for (WinControl* c : w->tabList_) {
      if (!c->Visible() || !c->Enabled()) continue;
      if (c->Focusable()) order.push_back(c);
      walk(c);
    }
  };
  walk(this);
  std::vector<WinControl*> stops;
  for (WinControl* c : order)
    if (c->TabStop && c->CanFocus()) stops.push_back(c);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), activeControl_);
  WinControl* next;
  if (it == stops.end()) next = forward ? stops.front() : stops.back();
  else if (forward) next = (it + 1 == stops.end()) ? stops.front() : *(it + 1);
  else next = (it == stops.begin()) ? stops.back() : *(it - 1);
  SetActiveControl(next);
}

void Form::FocusFirst() {
  if (activeControl_ && activeControl_->CanFocus()) return;
  // Cleared first, so the control that can no longer take the focus gets no exit event and the
  // search starts at the first stop.
  activeControl_ = nullptr;
  SelectNext(true);
}

namespace {
// The first match in the order of Controls() wins, searching depth first. A button that is
// disabled or not showing is passed over, so a later match can take its place.
template <class Pred>
Button* FindButton(const WinControl* w, Pred pred) {
  for (Control* c : w->Controls()) {
    if (auto* b = dynamic_cast<Button*>(c); b && pred(b) && b->Showing() && b->EffectivelyEnabled()) return b;
    if (auto* sub = dynamic_cast<WinControl*>(c); sub && sub->Visible())
      if (Button* b = FindButton(sub, pred)) return b;
  }
  return nullptr;
}
}  // namespace

Button* Form::DefaultButton() const {
  return FindButton(this, [](Button* b) { return b->Default(); });
}

Button* Form::CancelButton() const {
  return FindButton(this, [](Button* b) { return b->Cancel(); });
}

// Clearing closeChecked_ makes the next ModalDone put the result through the holds and the close
// handlers.
void Form::SetModalResult(int r) {
  modalResult_ = r;
  closeChecked_ = false;
  Changed(Prop::ModalResult);
}

// Ends the modal loop without asking holds or handlers, because closeChecked_ is already set.
// mrNone would keep the loop running, so it becomes mrCancel.
void Form::ForceModalResult(int r) {
  modalResult_ = r == mrNone ? mrCancel : r;
  closeChecked_ = true;
  Changed(Prop::ModalResult);
}

bool Form::CloseQuery() {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

// Polled by the driver's modal loop, and may run handlers. An accepted close is kept in
// closeChecked_, so further polls do not ask again. A refusal sets the result back to mrNone, and
// the form stays open until a new result is set.
bool Form::ModalDone() {
  if (modalResult_ == mrNone) return false;
  if (closeChecked_) return true;
  // After termination neither holds nor handlers can keep the loop going.
  if (App().Terminated()) {
    closeChecked_ = true;
    return true;
  }
  // the result stays set: the loop ends once the hold is gone
  if (CloseWaits(this)) return false;
  // A question OnCloseQuery shows runs a modal loop of its own, which must
  // not ask this form again meanwhile.
  if (inModalDone_) return false;
  inModalDone_ = true;
  const bool can = CloseQuery();
  inModalDone_ = false;
  if (!can) {
    modalResult_ = mrNone;
    return false;
  }
  // Only None matters here. With any other action the loop ends and ShowModal hides the form.
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(this, action);
  if (action == CloseAction::None) {
    modalResult_ = mrNone;
    return false;
  }
  closeChecked_ = true;
  return true;
}

// Walks copies of the lists, so a change made to them meanwhile does not upset the loops. A
// control that is both owned and a child within the tree is reached by both, so Announce must bear
// being repeated.
void Form::AnnounceTree(Component* c) {
  c->Announce();
  for (Component* o : std::vector<Component*>(c->Components())) AnnounceTree(o);
  if (auto* w = dynamic_cast<WinControl*>(c))
    for (Control* ch : std::vector<Control*>(w->Controls())) AnnounceTree(ch);
}

void Form::PlaceOnShow() {
  // Placed on the first showing only, so a form moved since then keeps its position when shown
  // again.
  if (placed_) return;
  placed_ = true;
  Size s = App().Drv().ScreenSize();
  switch (Position) {
    case FormPosition::ScreenCenter:
      // A 400 by 300 form on a 1920 by 1080 screen goes to 760, 390.
      SetBounds((s.width - Width()) / 2, (s.height - Height()) / 2, Width(), Height());
      break;
    case FormPosition::MainFormCenter:
    case FormPosition::OwnerFormCenter: {
      // An owner that is not a form leaves the main form as reference. With no reference, or when
      // the form would be its own, it is centred on the screen.
      Form* ref = App().MainForm();
      if (Position == FormPosition::OwnerFormCenter)
        if (auto* of = dynamic_cast<Form*>(Owner())) ref = of;
      if (ref && ref != this)
        SetBounds(ref->Left() + (ref->Width() - Width()) / 2, ref->Top() + (ref->Height() - Height()) / 2, Width(),
                  Height());
      else SetBounds((s.width - Width()) / 2, (s.height - Height()) / 2, Width(), Height());
      break;
    }
    default: break;
  }
}

void Form::SetVisible(bool v) {
  if (v == Visible()) return;
  if (v) {
    // The tree is announced and placed before the form turns visible, and OnShow runs before
    // activation. If OnShow hides the form again, Activate sees that and does nothing.
    AnnounceTree(this);
    PlaceOnShow();
    WinControl::SetVisible(true);
    if (OnShow) OnShow(this);
    Activate();
  } else {
    WinControl::SetVisible(false);
    if (OnHide && !destroying_) OnHide(this);
    App().FormHidden(this);
  }
}

void Form::Show() {
  SetVisible(true);
  // Needed for a form already visible, where SetVisible returns at once.
  Activate();
}

bool Form::Active() const { return App().ActiveForm() == this; }

void Form::Activate() {
  if (!Visible()) return;
  App().FormActivated(this);
}

int Form::ShowModal() {
  Application& app = App();
  modal_ = true;
  modalResult_ = mrNone;
  closeChecked_ = false;
  // Pushed before showing, so that OnShow and CallingForm already find this form as the innermost
  // modal one.
  app.PushModal(this);
  if (Visible()) Activate();
  else SetVisible(true);
  app.Drv().RunModal(this);
  // A loop that ended without a result counts as cancelled. The value is kept aside because
  // handlers run while hiding may change modalResult_; it is put back below.
  int r = modalResult_ == mrNone ? mrCancel : modalResult_;
  modal_ = false;
  SetVisible(false);
  app.PopModal(this);
  modalResult_ = r;
  return r;
}

void Form::Close() {
  // A modal form only gets a result here. ModalDone asks the questions, and ShowModal does the
  // hiding once the loop ends.
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (CloseWaits(this)) return;
  if (!CloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(this, action);
  if (action == CloseAction::None) return;
  if (action == CloseAction::Hide || action == CloseAction::Minimize) Hide();
  if (action == CloseAction::Free) {
    Hide();
    Release();
  }
  // Reached for every action but None, so closing the main form ends the application even if it
  // was only hidden.
  if (App().MainForm() == this) App().Terminate();
}

void Form::UserClose() { Close(); }

// The deletion is posted so that a handler of the form can call this and still return into it. The
// pointer is looked up before it is used, since the form may have been freed in the meantime.
void Form::Release() {
  App().Post([this] {
    auto& forms = App().Forms();
    if (std::find(forms.begin(), forms.end(), this) != forms.end()) delete this;
  });
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Component* owner) : Component(owner) {
  App().timers_.push_back(this);
  Reschedule();  // an enabled timer counts from its creation
}

Timer::~Timer() {
  auto& t = App().timers_;
  t.erase(std::remove(t.begin(), t.end(), this), t.end());
  // Tells RunDueTimers, further up the stack, that the timer was freed inside its own event.
  if (App().firing_ == this) App().firing_ = nullptr;
}

void Timer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Reschedule();
}

void Timer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Reschedule();
}

// Starts the full interval afresh; -1 marks a timer that is not running. Without a driver the time
// counts from 0, so an interval of 500 gives 500 and SetDriver shifts it later. Now() is avoided
// in that case because it would make Drv() choose a driver.
void Timer::Reschedule() {
  Application& app = App();
  std::int64_t now = app.DriverIfAny() ? app.Now() : 0;
  due_ = (enabled_ && interval_ > 0) ? now + interval_ : -1;
  if (Driver* d = app.DriverIfAny()) d->TimersChanged();
}

// ---------------------------------------------------------------- ApplicationEvents

ApplicationEvents::ApplicationEvents(Component* owner) : Component(owner) { App().events_.push_back(this); }

ApplicationEvents::~ApplicationEvents() {
  auto& e = App().events_;
  e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

// ---------------------------------------------------------------- Application

namespace {
Application::DriverFactory& Factory() {
  static Application::DriverFactory f;
  return f;
}

// The run cannot go on without the driver it was told to use.
[[noreturn]] void DriverAbort(const std::string& message) {
  std::fprintf(stderr, "window driver: %s\n", message.c_str());
  // _Exit runs no destructors or exit handlers and need not flush the streams, so that is done by
  // hand.
  std::fflush(stderr);
  std::fflush(stdout);
  std::_Exit(3);
}
}  // namespace

Application::Application() = default;
Application::~Application() = default;

Application& App() {
  static Application* app = new Application();  // lives as long as the process
  return *app;
}

Screen& Scr() {
  static Screen s;
  return s;
}

void Application::SetDriverFactory(DriverFactory f) { Factory() = std::move(f); }

// The first call chooses the driver and later ones return it. Even a question about screen size or
// frame insets can be that first call, so a program with its own driver must call SetDriver
// earlier.
Driver& Application::Drv() {
  if (!driver_) {
    const char* script = std::getenv("QZ_UI_SCRIPT");
    DriverChoice choice = ChooseDriver(std::getenv("QZ_DRIVER"), script, std::getenv("DISPLAY"),
                                       std::getenv("WAYLAND_DISPLAY"));
    if (!choice.error.empty()) DriverAbort(choice.error);
    switch (choice.kind) {
      case DriverKind::Script: ownDriver_ = std::make_unique<ScriptDriver>(script); break;
      case DriverKind::Qt: {
        std::string error;
        // A factory that has been set takes the place of loading the library.
        if (Factory()) ownDriver_ = Factory()();
        else ownDriver_ = LoadQtDriver(error);
        if (!ownDriver_) {
          // asked for: the run cannot go on; guessed from a display: no windows
          if (choice.asked) DriverAbort(error);
          std::fprintf(stderr, "window driver: %s; running without windows\n", error.c_str());
        }
        break;
      }
      case DriverKind::Headless: break;
    }
    // Both the headless choice and a guessed Qt driver that could not be had end up here.
    if (!ownDriver_) ownDriver_ = std::make_unique<HeadlessDriver>();
    SetDriver(ownDriver_.get());
  }
  return *driver_;
}

void Application::SetDriver(Driver* d) {
  // running timers keep their remaining time on the new driver's clock
  std::int64_t before = driver_ ? driver_->NowMs() : 0;
  std::int64_t after = d ? d->NowMs() : 0;
  for (Timer* t : timers_)
    if (t->due_ >= 0) t->due_ = std::max<std::int64_t>(after, t->due_ - before + after);
  driver_ = d;
  // Freed only after driver_ has stopped pointing at it; the next Drv() call chooses anew.
  if (!d) ownDriver_.reset();
  if (d) d->TimersChanged();
}

std::int64_t Application::Now() const { return const_cast<Application*>(this)->Drv().NowMs(); }

void Application::SetHint(std::string_view h) {
  if (h == hint_) return;
  hint_ = std::string(h);
  // Goes over a copy because an OnHint handler may create or free such components; those freed
  // meanwhile are skipped.
  for (ApplicationEvents* e : std::vector<ApplicationEvents*>(events_)) {
    if (std::find(events_.begin(), events_.end(), e) == events_.end()) continue;
    if (e->OnHint) e->OnHint(this);
  }
}

// Searches from the newest form back, so of two forms with the same name or caption the later one
// is found.
Form* Application::FindForm(std::string_view nameOrCaption) const {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
    if (AnsiSameText((*it)->Name(), nameOrCaption) || AnsiSameText((*it)->Caption(), nameOrCaption)) return *it;
  return nullptr;
}

void Application::ProcessMessages() {
  Drv().ProcessMessages();
  RunPosted();
}

void Application::WaitMessage() {
  Drv().WaitMessage();
  RunPosted();
}

void Application::Run() {
  if (!mainForm_) return;
  terminated_ = false;
  Drv().RunMain(mainForm_);
  // Runs what was posted as the main loop ended, such as the deletion of a released form.
  RunPosted();
}

void Application::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

// Each batch is taken out of the queue before it runs, so a call may post more; those run in the
// next round, before this returns. A call that posted itself again each time would keep the loop
// from ending.
void Application::RunPosted() {
  while (!posted_.empty()) {
    auto fns = std::move(posted_);
    posted_.clear();
    for (auto& fn : fns) fn();
  }
}

// Returns -1 when there is nothing to wait for. Timers without a handler and those inside their
// own event do not count, matching what RunDueTimers would fire.
std::int64_t Application::NextTimerDue() const {
  std::int64_t best = -1;
  for (Timer* t : timers_)
    if (t->due_ >= 0 && !t->firing_ && t->OnTimer && (best < 0 || t->due_ < best)) best = t->due_;
  return best;
}

int Application::RunDueTimers(std::int64_t now) {
  std::vector<Timer*> due;
  for (Timer* t : timers_)
    if (t->due_ >= 0 && t->due_ <= now && !t->firing_ && t->OnTimer) due.push_back(t);
  // Earliest due first; the stable sort keeps timers due at the same moment in order of creation.
  std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->due_ < b->due_; });
  int fired = 0;
  for (Timer* t : due) {
    // An earlier event may have freed, stopped or re-armed this timer, or fired it in a nested
    // loop. Its presence in the list is checked before the pointer is followed.
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;
    if (t->due_ < 0 || t->due_ > now || t->firing_ || !t->OnTimer) continue;
    // Counted from now, so missed ticks are not made up: with an interval of 100, a timer due at
    // 1000 but run at 1350 is next due at 1450.
    t->due_ = now + t->interval_;
    t->firing_ = true;
    // An event can run a nested message loop that fires other timers, so the outer one is
    // remembered and put back.
    Timer* outer = firing_;
    firing_ = t;
    ++fired;
    // A copy, since the event may replace OnTimer or free the timer while it is running.
    auto ev = t->OnTimer;
    ev(t);
    if (firing_ == t) t->firing_ = false;  // not freed by its own event
    firing_ = outer;
  }
  if (fired)
    if (Driver* d = DriverIfAny()) d->TimersChanged();
  return fired;
}

void Application::FormCreated(Form* f) { forms_.push_back(f); }

void Application::FormDestroyed(Form* f) {
  // With these entries gone, a remaining CloseHold or a posted close no longer follows the
  // pointer.
  Held().erase(f);
  Posted().erase(f);
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  modal_.erase(std::remove(modal_.begin(), modal_.end(), f), modal_.end());
  activation_.erase(std::remove(activation_.begin(), activation_.end(), f), activation_.end());
  if (mainForm_ == f) mainForm_ = nullptr;
  if (activeForm_ == f) {
    activeForm_ = nullptr;
    // The most recently activated form still visible takes over. FormActivated rewrites
    // activation_, so the loop must stop straight after it.
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
      if ((*it)->Visible()) {
        FormActivated(*it);
        break;
      }
  }
}

void Application::FormActivated(Form* f) {
  // Keeps each form once, the latest at the back, even when the form is already the active one.
  activation_.erase(std::remove(activation_.begin(), activation_.end(), f), activation_.end());
  activation_.push_back(f);
  if (activeForm_ == f) return;
  Form* old = activeForm_;
  activeForm_ = f;
  if (old && old->OnDeactivate) old->OnDeactivate(old);
  // A control that cannot take the focus is dropped without an exit event, and the first tab stop
  // is chosen instead.
  if (f->activeControl_ == nullptr || !f->activeControl_->CanFocus()) {
    f->activeControl_ = nullptr;
    f->SelectNext(true);
  } else if (!f->everFocused_) {
    // Gives the enter event to a control set or left while the form was hidden. FormHidden clears
    // everFocused_, so this happens once for each showing.
    f->activeControl_->DoEnter();
  }
  f->everFocused_ = true;
  // The handlers above may have activated another form. This one then gets no OnActivate, and the
  // driver is told which form is active in the end.
  if (activeForm_ == f && f->OnActivate) f->OnActivate(f);
  if (Driver* d = DriverIfAny()) d->ActiveFormChanged(activeForm_);
}

void Application::FormHidden(Form* f) {
  f->everFocused_ = false;
  activation_.erase(std::remove(activation_.begin(), activation_.end(), f), activation_.end());
  if (activeForm_ != f) return;
  activeForm_ = nullptr;
  if (f->OnDeactivate && !f->Destroying()) f->OnDeactivate(f);
  Form* next = nullptr;
  // The innermost modal form, if visible, comes before the activation order, so that the focus
  // does not go to a form beneath it.
  if (!modal_.empty() && modal_.back() != f && modal_.back()->Visible()) next = modal_.back();
  for (auto it = activation_.rbegin(); !next && it != activation_.rend(); ++it)
    if ((*it)->Visible()) next = *it;
  if (next) FormActivated(next);
  else if (Driver* d = DriverIfAny()) d->ActiveFormChanged(nullptr);
}

void Application::PushModal(Form* f) { modal_.push_back(f); }

// Takes out the form wherever it stands in the stack, not just at the top.
void Application::PopModal(Form* f) { modal_.erase(std::remove(modal_.begin(), modal_.end(), f), modal_.end()); }

// ---------------------------------------------------------------- Screen

int Screen::Width() const { return App().Drv().ScreenSize().width; }
int Screen::Height() const { return App().Drv().ScreenSize().height; }
std::vector<std::string> Screen::Fonts() const { return App().Drv().FontNames(); }
bool Screen::HasFont(std::string_view name) const {
  for (const std::string& f : Fonts())
    if (AnsiSameText(f, name)) return true;
  return false;
}
Form* Screen::ActiveForm() const { return App().ActiveForm(); }

// A null control gives false before any driver is asked or chosen.
bool SaveScreenshot(Control* c, std::string_view path) { return c && App().Drv().SaveScreenshot(c, std::string(path)); }
WinControl* Screen::ActiveControl() const {
  Form* f = App().ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

}  // namespace plat::ui
