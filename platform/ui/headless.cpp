#include "platform/ui/headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

namespace plat::ui {

namespace {
std::string Describe(const Form& f) {
  std::string s = "\"" + Cp1251ToUtf8(f.Caption()) + "\"";
  if (!f.Name().empty()) s += " (" + Cp1251ToUtf8(f.Name()) + ")";
  return s;
}
}  // namespace

bool Matches(const Component& c, std::string_view match) {
  if (match == "*") return true;
  if (AnsiSameText(c.Name(), match)) return true;
  if (auto* ctl = dynamic_cast<const Control*>(&c)) {
    if (AnsiSameText(ctl->Caption(), match)) return true;
    if (!ctl->Caption().empty() && ctl->Caption().find('&') != std::string::npos &&
        AnsiSameText(StripAmpersands(ctl->Caption()), match))
      return true;
  }
  if (auto* fd = dynamic_cast<const FileDialog*>(&c); fd && AnsiSameText(fd->Title, match)) return true;
  return AnsiSameText(KindName(c.GetKind()), match);
}

Control* FindControl(const Component& root, std::string_view nameOrCaption) {
  // names first (they are unique), then captions
  if (Component* c = root.FindDeep(nameOrCaption))
    if (auto* ctl = dynamic_cast<Control*>(c)) return ctl;
  std::function<Control*(const Component&)> byCaption = [&](const Component& r) -> Control* {
    if (auto* w = dynamic_cast<const WinControl*>(&r)) {
      for (Control* c : w->Controls()) {
        if (AnsiSameText(c->Caption(), nameOrCaption) || AnsiSameText(StripAmpersands(c->Caption()), nameOrCaption))
          return c;
        if (Control* d = byCaption(*c)) return d;
      }
    }
    return nullptr;
  };
  return byCaption(root);
}

// ---------------------------------------------------------------- driver

HeadlessDriver::HeadlessDriver()
    : fonts_{"Microsoft Sans Serif", "MS Sans Serif", "Arial", "System", "Courier New", "Times New Roman", "Tahoma"} {}

HeadlessDriver::~HeadlessDriver() = default;

int HeadlessDriver::Answer(std::string match, ModalHandler handler, int times) {
  answers_.push_back({std::move(match), std::move(handler), times, ++nextAnswer_});
  return nextAnswer_;
}

void HeadlessDriver::Withdraw(int answer) {
  for (Entry& e : answers_)
    if (e.id == answer) {
      e.times = 0;
      e.handler = nullptr;
    }
}

void HeadlessDriver::AnswerFile(std::string match, FileDialogHandler handler, int times) {
  fileAnswers_.push_back({std::move(match), std::move(handler), times});
}

std::vector<std::string> HeadlessDriver::UnusedAnswers() const {
  std::vector<std::string> out;
  for (const Entry& e : answers_)
    if (e.times > 0) out.push_back(e.match);
  for (const FileEntry& e : fileAnswers_)
    if (e.times > 0) out.push_back(e.match);
  return out;
}

void HeadlessDriver::ClearAnswers() {
  answers_.clear();
  fileAnswers_.clear();
  main_ = nullptr;
}

bool HeadlessDriver::TakeAnswer(Form& form, ModalHandler& out) {
  for (Entry& e : answers_) {
    if (e.times == 0 || !Matches(form, e.match)) continue;
    if (e.times > 0) --e.times;
    out = e.handler;
    return true;
  }
  return false;
}

void HeadlessDriver::Fail(const std::string& message) {
  failures_.push_back(message);
  if (OnFailure) {
    OnFailure(message);
    return;
  }
  std::fprintf(stderr, "window test failure: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

void HeadlessDriver::Unanswered(Form* form) {
  Fail("modal window " + Describe(*form) + " opened and nothing answers it");
}

void HeadlessDriver::RunModal(Form* form) {
  modalLog_.push_back(form->Caption());
  AfterInput();
  if (form->ModalDone()) return;
  ModalHandler h;
  if (!TakeAnswer(*form, h)) {
    Unanswered(form);
    if (!form->ModalDone()) form->ForceModalResult(mrCancel);
    return;
  }
  h(*form);
  AfterInput();
  if (!form->ModalDone()) {
    Fail("modal window " + Describe(*form) + " is still open after its answer");
    form->ForceModalResult(mrCancel);
  }
}

void HeadlessDriver::RunMain(Form* form) {
  form->Show();
  if (main_) {
    auto h = main_;
    h(*form);
  }
  AfterInput();
  App().RunPosted();
  // nothing runs a main loop here: the run ends with the answer
  auto& forms = App().Forms();
  if (std::find(forms.begin(), forms.end(), form) != forms.end() && form->Visible()) form->Close();
}

void HeadlessDriver::ProcessMessages() {
  if (pumpDepth_ > 0) return;
  ++pumpDepth_;
  if (OnPump) {
    auto pump = OnPump;
    pump();
  }
  --pumpDepth_;
  App().RunPosted();
  AfterInput();
}

void HeadlessDriver::WaitMessage() {
  ProcessMessages();
  const std::int64_t due = App().NextTimerDue();
  if (due >= 0) Advance(std::max<std::int64_t>(0, due - now_));
}

void HeadlessDriver::AfterInput() {
  for (Form* f : std::vector<Form*>(App().ModalStack())) {
    auto& forms = App().ModalStack();
    if (std::find(forms.begin(), forms.end(), f) == forms.end()) continue;
    if (f->ModalResult() != mrNone) f->ModalDone();
  }
}

void HeadlessDriver::Advance(std::int64_t ms) {
  std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
  for (;;) {
    std::int64_t due = App().NextTimerDue();
    if (due < 0 || due > target) break;
    now_ = std::max(now_, due);
    App().RunDueTimers(now_);
    App().RunPosted();
    AfterInput();
  }
  now_ = std::max(now_, target);
}

bool HeadlessDriver::AdvanceUntil(const std::function<bool()>& pred, std::int64_t limit, std::int64_t step) {
  std::int64_t passed = 0;
  while (!pred()) {
    if (passed >= limit) return false;
    Advance(step);
    passed += step;
  }
  return true;
}

int HeadlessDriver::TextWidth(const Font& font, std::string_view text) {
  int w = (font.PixelHeight() + 1) / 2 + (font.Bold() ? 1 : 0);
  return w * static_cast<int>(text.size());
}

int HeadlessDriver::TextHeight(const Font& font) {
  int h = font.PixelHeight();
  return h + h / 4;
}

Rect HeadlessDriver::FrameInsets(const Form& form) {
  if (form.GetBorderStyle() == BorderStyle::None) return {0, 0, 0, 0};
  int top = 3 + 19 + (form.Menu() ? 20 : 0);
  return {3, top, 3, 3};
}

bool HeadlessDriver::ExecuteFileDialog(FileDialog* dialog) {
  for (FileEntry& e : fileAnswers_) {
    if (e.times == 0 || !Matches(*dialog, e.match)) continue;
    if (e.times > 0) --e.times;
    return e.handler(*dialog);
  }
  Fail("file dialog \"" + Cp1251ToUtf8(dialog->Title) + "\" opened and nothing answers it");
  return false;
}

void HeadlessDriver::Destroyed(Component* c) {
  if (lastPopup_ == c) lastPopup_ = nullptr;
}

// ---------------------------------------------------------------- scope

HeadlessScope::HeadlessScope() : previous_(App().DriverIfAny()) {
  App().SetDriver(&driver_);
  App().ResetTerminated();
  App().SetHint("");
}

HeadlessScope::~HeadlessScope() {
  App().SetHint("");
  App().ResetTerminated();
  App().SetDriver(previous_);
}

// ---------------------------------------------------------------- person

namespace {
HeadlessDriver* Headless() { return dynamic_cast<HeadlessDriver*>(App().DriverIfAny()); }

void Settle() {
  App().RunPosted();
  if (HeadlessDriver* h = Headless()) h->AfterInput();
}

bool Usable(Control* c, const char* what) {
  HeadlessDriver* h = Headless();
  if (!c) {
    if (h) h->Fail(std::string(what) + ": no such control");
    return false;
  }
  if (!c->Showing() || !c->EffectivelyEnabled()) {
    if (h)
      h->Fail(std::string(what) + ": control \"" + Cp1251ToUtf8(c->Name()) + "\" (" + Cp1251ToUtf8(c->Caption()) +
              ") is " + (c->Showing() ? "disabled" : "hidden"));
    return false;
  }
  return true;
}

Key KeyOfChar(char ch, ShiftState& shift) {
  shift = 0;
  if (ch >= '0' && ch <= '9') return static_cast<Key>(ch);
  if (ch >= 'a' && ch <= 'z') return static_cast<Key>(ch - 32);
  if (ch >= 'A' && ch <= 'Z') {
    shift = ssShift;
    return static_cast<Key>(ch);
  }
  switch (ch) {
    case ' ': return key::Space;
    case '\r': return key::Return;
    case '\b': return key::Back;
    case 27: return key::Escape;
    case '\t': return key::Tab;
    default: return 0;
  }
}
}  // namespace

void Focus(WinControl* c) {
  if (!Usable(c, "focus")) return;
  Form* f = c->ParentForm();
  if (f && !f->Active()) f->Activate();
  if (c->CanFocus()) c->SetFocus();
  Settle();
}

void Click(Control* c) {
  if (!Usable(c, "click")) return;
  if (auto* w = dynamic_cast<WinControl*>(c); w && w->CanFocus()) {
    Form* f = w->ParentForm();
    if (f && !f->Active()) f->Activate();
    w->SetFocus();
    if (f && f->ActiveControl() != w) {  // OnExit of the previous control kept the focus
      Settle();
      return;
    }
  }
  c->UserClick();
  Settle();
}

void DblClick(Control* c) {
  if (!Usable(c, "double click")) return;
  c->UserDblClick();
  Settle();
}

void Type(WinControl* c, std::string_view text) {
  if (!Usable(c, "type")) return;
  if (!c->Focused() && c->CanFocus()) {
    Form* f = c->ParentForm();
    if (f && !f->Active()) f->Activate();
    c->SetFocus();
  }
  for (char ch : text) {
    ShiftState s;
    Key k = KeyOfChar(ch, s);
    c->UserKey(k, s, ch);
    Settle();
  }
}

void Press(WinControl* c, Key k, ShiftState shift) {
  if (!c) {
    Form* f = App().ActiveForm();
    c = f ? f->ActiveControl() : nullptr;
    if (!c) c = f;
  }
  if (!Usable(c, "key")) return;
  c->UserKey(k, shift, KeyChar(k, shift));
  Settle();
}

void PressEsc(WinControl* c) { Press(c, key::Escape); }
void PressEnter(WinControl* c) { Press(c, key::Return); }

void Hover(Control* c) {
  if (!c) return;
  c->UserHover();
  Settle();
}

void CloseForm(Form* f) {
  if (!f) return;
  f->UserClose();
  Settle();
}

void ClickMenu(MenuItem* item) {
  HeadlessDriver* h = Headless();
  if (!item) {
    if (h) h->Fail("menu: no such item");
    return;
  }
  if (!item->Enabled() || !item->Visible()) {
    if (h) h->Fail("menu: item \"" + Cp1251ToUtf8(item->Caption()) + "\" is disabled or hidden");
    return;
  }
  item->UserClick();
  Settle();
}

namespace {
void PaintTree(Control* c, Canvas& canvas, int dx, int dy) {
  if (!c->Visible()) return;
  RecordingSink* sink = static_cast<RecordingSink*>(canvas.Sink());
  std::size_t from = sink->ops.size();
  Canvas local(sink);
  local.font = c->GetFont();
  local.brush.color = c->GetColor();
  c->PaintTo(local);
  for (std::size_t i = from; i < sink->ops.size(); ++i) {
    DrawOp& op = sink->ops[i];
    op.rect = op.rect.Offset(dx, dy);
    if (op.clipped) op.clip = op.clip.Offset(dx, dy);
  }
  if (auto* w = dynamic_cast<WinControl*>(c)) {
    for (Control* ch : w->Controls()) PaintTree(ch, canvas, dx + ch->Left(), dy + ch->Top());
  }
}
}  // namespace

std::vector<DrawOp> Paint(Control* c) {
  RecordingSink sink;
  if (!c) return {};
  Canvas canvas(&sink);
  PaintTree(c, canvas, 0, 0);
  return sink.ops;
}

std::vector<std::string> PaintedTexts(Control* c) {
  std::vector<std::string> out;
  for (const DrawOp& op : Paint(c))
    if (op.type == DrawOp::Type::Text) out.push_back(op.text);
  return out;
}

}  // namespace plat::ui
