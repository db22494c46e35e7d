#pragma once
// Every window a program opens, walked under the Qt driver offscreen. Each
// window shown is measured on each of its pages (QtDriver::Misfits); then
// every command a person can give there is given once: its shown and enabled
// buttons and tool buttons (plain ones first, then those that close it with
// a result other than a cancel; never its cancel), the items of its main menu
// and of a pop-up menu a command shows; the windows those open are walked in
// turn, and the window is left with the cancel result. A command that closes
// its window leaves the rest for the next run: a test repeats its runs while
// one of them gives a command not given before. Open and save dialogs are
// cancelled.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/qt/qtdriver.h"
#include "platform/qt/tests/qt_person.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/headless.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"

namespace qztest {

class WindowWalk {
 public:
  explicit WindowWalk(plat::ui::qt::QtDriver& qt) : qt_(qt) {
    namespace ui = plat::ui;
    qt_.ModalTimeoutMs = 0;  // a walk keeps its outer windows open for long
    qt_.Answer(
        "*", [this](ui::Form& f) { Visit(f); }, -1);
    qt_.OnFileDialog = [](ui::FileDialog&) { return false; };
    qt_.OnPopup = [this](ui::PopupMenu& m) { popups_.push_back(&m); };
  }
  ~WindowWalk() {
    qt_.OnFileDialog = nullptr;
    qt_.OnPopup = nullptr;
  }
  WindowWalk(const WindowWalk&) = delete;
  WindowWalk& operator=(const WindowWalk&) = delete;

  // When set, each window as first seen is saved as <build>/screenshots/<Shots>_NNN.png.
  std::string Shots;

  void BeginRun() {
    progressed_ = false;
    visits_.clear();
  }
  // Whether the run gave a command no run gave before.
  bool Progressed() const { return progressed_; }

  // Measures the window, gives its commands, then leaves a modal one with
  // the cancel result (a window that is not modal stays for its caller).
  void Visit(plat::ui::Form& f) {
    namespace ui = plat::ui;
    const std::string key = Key(f);
    names_.insert(plat::Cp1251ToUtf8(f.Name()));
    if (windows_.insert(key).second) {
      std::string n = std::to_string(windows_.size());
      n.insert(0, n.size() < 3 ? 3 - n.size() : 0, '0');
      seen_ += "  " + n + " " + key + "\n";
      if (!Shots.empty()) {
        qt_.Flush();
        qt_.SaveScreenshot(&f, ScreenshotPath(Shots + "_" + n));
      }
    }
    // a window the program shows again and again whatever it is answered
    if (++visits_[key] > 50) {
      ADD_FAILURE() << "shown over and over: " << key;
      ui::App().Terminate();
    }
    std::vector<Command> commands;
    Survey(f, key, commands);
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.closing < b.closing; });
    for (const Command& c : commands) {
      if (!Open(f)) return;
      if (tried_.count(key + "/" + c.id)) continue;
      Give(f, key, c, true);
    }
    if (Open(f) && f.Modal()) {
      f.ForceModalResult(ui::mrCancel);
      qt_.Deliver([] {});
    }
  }

  // A command of a window the test opened itself (a control or a menu item),
  // given as a person would.
  void Give(plat::ui::Form& f, plat::ui::Component* command) {
    namespace ui = plat::ui;
    const std::string key = Key(f);
    auto* item = dynamic_cast<ui::MenuItem*>(command);
    Give(f, key, {(item ? "menu:" : "") + Id(command), dynamic_cast<ui::Control*>(command), item, {}, false}, false);
  }

  // "window: control \"text\" why", in order.
  std::vector<std::string> Misfits() const { return {misfits_.begin(), misfits_.end()}; }
  // The windows seen: name and caption (figures as "#"); their names alone.
  const std::set<std::string>& Windows() const { return windows_; }
  const std::set<std::string>& Names() const { return names_; }
  // Of the window names (separated by blanks), those the walk did not see.
  std::vector<std::string> Unreached(std::string_view names) const {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < names.size();) {
      const std::size_t end = std::min(names.find(' ', at), names.size());
      const std::string name(names.substr(at, end - at));
      if (!name.empty() && !names_.count(name)) out.push_back(name);
      at = end + 1;
    }
    return out;
  }
  // What the walk saw, one a line: the windows as first seen (numbered as
  // their screenshots), then the captions not shown whole.
  std::string Listed() const {
    std::string out = "windows:\n" + seen_;
    if (!misfits_.empty()) out += "captions not shown whole:\n";
    for (const std::string& m : misfits_) out += "  " + m + "\n";
    return out;
  }

 private:
  struct Page {
    plat::ui::PageControl* control;
    int index;
  };
  struct Command {
    std::string id;
    plat::ui::Control* control;
    plat::ui::MenuItem* item;
    std::vector<Page> pages;  // shown first
    bool closing;             // gives the window a result
  };

  // One line: figures as "#", line breaks and tabs as blanks.
  static std::string Digitless(const std::string& utf8) {
    std::string out;
    for (char ch : utf8) {
      const bool digit = ch >= '0' && ch <= '9';
      if (ch == '\r' || ch == '\n' || ch == '\t') ch = ' ';
      if (!digit || out.empty() || out.back() != '#') out += digit ? '#' : ch;
    }
    return out;
  }
  // Its name and caption; a message (a window of labels and buttons only)
  // also by what it says.
  static std::string Key(const plat::ui::Form& f) {
    namespace ui = plat::ui;
    std::string key = plat::Cp1251ToUtf8(f.Name()) + " \"" + Digitless(plat::Cp1251ToUtf8(f.Caption())) + "\"";
    std::string says;
    for (ui::Control* c : ui::AllOf<ui::Control>(f)) {
      const ui::Kind k = c->GetKind();
      if (k == ui::Kind::Label) says += " " + c->Caption();
      else if (k != ui::Kind::Button && k != ui::Kind::BitBtn && k != ui::Kind::Panel && k != ui::Kind::Image)
        return key;
    }
    return says.empty() ? key : key + " [" + Digitless(plat::Cp1251ToUtf8(says.substr(1))) + "]";
  }
  static std::string Id(const plat::ui::Component* c) {
    std::string caption;
    if (auto* ctl = dynamic_cast<const plat::ui::Control*>(c)) caption = ctl->Caption();
    if (auto* item = dynamic_cast<const plat::ui::MenuItem*>(c)) caption = item->Caption();
    return c->Name().empty() ? Digitless(plat::Cp1251ToUtf8(plat::ui::StripAmpersands(caption)))
                             : plat::Cp1251ToUtf8(c->Name());
  }
  static bool Open(plat::ui::Form& f) {
    const auto& forms = plat::ui::App().Forms();
    return std::find(forms.begin(), forms.end(), &f) != forms.end() && f.Visible() &&
           f.ModalResult() == plat::ui::mrNone;
  }
  bool Shown(plat::ui::Form& f, plat::ui::Control* c) {
    QWidget* w = qt_.WidgetOf(c);
    QWidget* top = qt_.WidgetOf(&f);
    return w && top && w->isVisibleTo(top) && w->isEnabledTo(top) && c->Enabled();
  }
  static bool Reachable(plat::ui::MenuItem* item) {
    for (plat::ui::MenuItem* i = item; i; i = i->ParentItem())
      if (!i->Visible() || !i->Enabled()) return false;
    return true;
  }
  static void Leaves(plat::ui::MenuItem* root, std::vector<plat::ui::MenuItem*>& out) {
    for (plat::ui::MenuItem* i : root->Items()) {
      if (i->IsLine()) continue;
      if (i->Count() > 0) Leaves(i, out);
      else out.push_back(i);
    }
  }

  // The window's captions measured as shown and on every page, and the
  // commands found on the way.
  void Survey(plat::ui::Form& f, const std::string& key, std::vector<Command>& out) {
    namespace ui = plat::ui;
    std::set<std::string> seen;
    auto collect = [&](const std::vector<Page>& pages) {
      for (const ui::qt::TextMisfit& m : qt_.Misfits(&f))
        misfits_.insert(key + ": " + m.control + " \"" + m.text + "\" " + m.why);
      for (ui::Control* c : ui::AllOf<ui::Control>(f)) {
        const ui::Kind k = c->GetKind();
        bool command = k == ui::Kind::Button || k == ui::Kind::BitBtn;
        if (k == ui::Kind::ToolButton) {
          const auto s = static_cast<ui::ToolButton*>(c)->Style;
          command = s != ui::ToolButtonStyle::Separator && s != ui::ToolButtonStyle::Divider;
        }
        if (!command || !Shown(f, c)) continue;
        bool closing = false;
        if (auto* b = dynamic_cast<ui::Button*>(c)) {
          const int r = b->ModalResult;
          if (b->Cancel() || r == ui::mrCancel || r == ui::mrNo || r == ui::mrAbort || r == ui::mrIgnore) continue;
          closing = r != ui::mrNone;
        }
        const std::string id = Id(c);
        if (seen.insert(id).second) out.push_back({id, c, nullptr, pages, closing});
      }
    };
    collect({});
    if (ui::MainMenu* mm = f.Menu()) {
      std::vector<ui::MenuItem*> items;
      Leaves(mm->Items(), items);
      for (ui::MenuItem* i : items)
        if (Reachable(i) && seen.insert("menu:" + Id(i)).second)
          out.push_back({"menu:" + Id(i), nullptr, i, {}, false});
    }
    std::vector<ui::PageControl*> controls = ui::AllOf<ui::PageControl>(f);
    std::vector<int> at;
    for (ui::PageControl* pc : controls) at.push_back(pc->ActivePageIndex());
    for (ui::PageControl* pc : controls) {
      QWidget* w = qt_.WidgetOf(pc);
      for (int i = 0; i < pc->PageCount() && Open(f); ++i) {
        if (i == pc->ActivePageIndex() || !pc->Page(i)->TabVisible() || !w || !w->isVisibleTo(qt_.WidgetOf(&f)))
          continue;
        qt_.Deliver([pc, i] { pc->UserSelectPage(i); });
        if (pc->ActivePageIndex() == i) collect({{pc, i}});
      }
    }
    for (std::size_t n = 0; n < controls.size() && Open(f); ++n)
      if (controls[n]->ActivePageIndex() != at[n]) qt_.Deliver([&] { controls[n]->UserSelectPage(at[n]); });
  }

  // A command; `counts`: one of the walk's own, counted as progress.
  void Give(plat::ui::Form& f, const std::string& key, const Command& c, bool counts) {
    namespace ui = plat::ui;
    for (const Page& p : c.pages)
      if (p.control->ActivePageIndex() != p.index) qt_.Deliver([&] { p.control->UserSelectPage(p.index); });
    if (c.control && !Shown(f, c.control)) return;  // left for a run where it is
    if (c.item && !Reachable(c.item)) return;
    if (counts) {
      tried_.insert(key + "/" + c.id);
      progressed_ = true;
    }
    const std::vector<ui::Form*> before = ui::App().Forms();
    popups_.clear();
    qt_.Deliver([&] {
      if (c.item) {
        c.item->UserClick();
        return;
      }
      if (auto* w = dynamic_cast<ui::WinControl*>(c.control); w && w->CanFocus()) {
        if (!f.Active()) f.Activate();
        w->SetFocus();
        if (f.ActiveControl() != w) return;  // an exit handler kept the focus
      }
      c.control->UserClick();
    });
    // the items of a pop-up menu it showed, each as a command of the window
    std::vector<ui::PopupMenu*> shown;
    shown.swap(popups_);
    for (ui::PopupMenu* m : shown) {
      std::vector<ui::MenuItem*> items;
      Leaves(m->Items(), items);
      for (ui::MenuItem* i : items) {
        const std::string id = c.id + "/" + Id(i);
        if (!Open(f) || !Reachable(i) || tried_.count(key + "/" + id)) continue;
        tried_.insert(key + "/" + id);
        progressed_ = true;
        qt_.Deliver([i] { i->UserClick(); });
        Others(before);
      }
      if (std::any_of(items.begin(), items.end(),
                      [&](ui::MenuItem* i) { return Reachable(i) && !tried_.count(key + "/" + c.id + "/" + Id(i)); }))
        if (counts) tried_.erase(key + "/" + c.id);  // shown again by a later run for the rest
    }
    Others(before);
  }

  // Windows a command showed without a modal loop: walked, then closed.
  void Others(const std::vector<plat::ui::Form*>& before) {
    namespace ui = plat::ui;
    for (ui::Form* nf : std::vector<ui::Form*>(ui::App().Forms())) {
      if (std::find(before.begin(), before.end(), nf) != before.end() || !Open(*nf) || nf->Modal()) continue;
      Visit(*nf);
      if (Open(*nf)) qt_.Deliver([nf] { nf->UserClose(); });
    }
  }

  plat::ui::qt::QtDriver& qt_;
  std::set<std::string> windows_, names_, tried_, misfits_;
  std::string seen_;
  std::map<std::string, int> visits_;
  std::vector<plat::ui::PopupMenu*> popups_;
  bool progressed_ = false;
};

}  // namespace qztest
