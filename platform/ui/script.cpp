#include "platform/ui/script.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/codepage.h"

namespace plat::ui {

[[noreturn]] void ScriptAbort(const std::string& message) {
  std::fprintf(stderr, "window script: %s\n", message.c_str());
  std::fflush(stderr);
  std::fflush(stdout);
  std::_Exit(3);
}

namespace {

bool SplitArgs(const std::string& line, std::vector<std::string>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          arg += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          arg += c;
        }
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') arg += line[i++];
    }
    out.push_back(Utf8ToCp1251(arg));
  }
  return true;
}

struct VerbSpec {
  const char* verb;
  int args;
};
constexpr VerbSpec kVerbs[] = {{"set", 2}, {"type", 2}, {"check", 2},  {"select", 2}, {"click", 1},  {"menu", 1},
                               {"key", 2}, {"wait", 1}, {"expect", 2}, {"print", 1},  {"result", 1}, {"close", 0}};

std::string Utf(std::string_view s) { return Cp1251ToUtf8(s); }

Control* Find(Form& form, const std::string& name) {
  if (name == ".") return form.ActiveControl();
  return FindControl(form, name);
}

bool KeyOf(const std::string& spec, Key& k, ShiftState& shift) {
  std::string s = spec;
  shift = 0;
  for (;;) {
    if (s.rfind("Ctrl+", 0) == 0) {
      shift |= ssCtrl;
      s = s.substr(5);
    } else if (s.rfind("Shift+", 0) == 0) {
      shift |= ssShift;
      s = s.substr(6);
    } else if (s.rfind("Alt+", 0) == 0) {
      shift |= ssAlt;
      s = s.substr(4);
    } else break;
  }
  static const std::pair<const char*, Key> names[] = {
      {"Enter", key::Return}, {"Esc", key::Escape}, {"Tab", key::Tab},   {"Del", key::Delete},  {"Ins", key::Insert},
      {"Up", key::Up},        {"Down", key::Down},  {"Left", key::Left}, {"Right", key::Right}, {"Home", key::Home},
      {"End", key::End},      {"PgUp", key::Prior}, {"PgDn", key::Next}, {"Space", key::Space}, {"Back", key::Back}};
  for (auto& [n, v] : names)
    if (AnsiSameText(s, n)) {
      k = v;
      return true;
    }
  if (s.size() >= 2 && (s[0] == 'F' || s[0] == 'f')) {
    int n = std::atoi(s.c_str() + 1);
    if (n >= 1 && n <= 12) {
      k = static_cast<Key>(key::F1 + n - 1);
      return true;
    }
  }
  if (s.size() == 1) {
    char c = UpperChar(s[0]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      k = static_cast<Key>(static_cast<unsigned char>(c));
      return true;
    }
  }
  return false;
}

bool SelectIn(Control* c, const std::string& item, std::string& error) {
  auto index = [&](const StringList& l) -> int {
    if (!item.empty() && item[0] == '#') return std::atoi(item.c_str() + 1);
    return l.IndexOf(item);
  };
  if (auto* lb = dynamic_cast<ListBox*>(c)) {
    int i = index(lb->Items());
    if (i < 0 || i >= lb->Count()) return error = "no item \"" + Utf(item) + "\"", false;
    lb->UserSelect(i);
  } else if (auto* cb = dynamic_cast<ComboBox*>(c)) {
    int i = index(cb->Items());
    if (i < 0 || i >= cb->Items().Count()) return error = "no item \"" + Utf(item) + "\"", false;
    cb->UserSelect(i);
  } else if (auto* rg = dynamic_cast<RadioGroup*>(c)) {
    int i = index(rg->Items());
    if (i < 0 || i >= rg->Items().Count()) return error = "no item \"" + Utf(item) + "\"", false;
    rg->UserSelect(i);
  } else if (auto* pc = dynamic_cast<PageControl*>(c)) {
    int found = -1;
    for (int i = 0; i < pc->PageCount(); ++i)
      if (AnsiSameText(pc->Page(i)->Caption(), item) || AnsiSameText(pc->Page(i)->Name(), item)) found = i;
    if (!item.empty() && item[0] == '#') found = std::atoi(item.c_str() + 1);
    if (found < 0 || found >= pc->PageCount()) return error = "no page \"" + Utf(item) + "\"", false;
    pc->UserSelectPage(found);
  } else if (auto* lv = dynamic_cast<ListView*>(c)) {
    int found = -1;
    for (int i = 0; i < lv->Count(); ++i)
      if (AnsiSameText(lv->Item(i)->Caption(), item)) found = i;
    if (!item.empty() && item[0] == '#') found = std::atoi(item.c_str() + 1);
    if (found < 0 || found >= lv->Count()) return error = "no item \"" + Utf(item) + "\"", false;
    lv->UserSelect(found);
  } else {
    return error = "cannot select in this control", false;
  }
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptBlock>& blocks, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  ScriptBlock* open = nullptr;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> args;
    std::string err;
    if (!SplitArgs(line, args, err)) {
      error = "line " + std::to_string(n) + ": " + err;
      return false;
    }
    std::string verb = args.front();
    args.erase(args.begin());
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(n) + ": " + why;
      return false;
    };
    if (verb == "window") {
      if (open) return fail("\"window\" inside a window block");
      if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "every" && args[1] != "busy"))
        return fail("expected: window <match> [every|busy]");
      ScriptBlock b;
      b.match = args[0];
      b.every = args.size() == 2 && args[1] == "every";
      b.busy = args.size() == 2 && args[1] == "busy";
      b.line = n;
      blocks.push_back(std::move(b));
      open = &blocks.back();
    } else if (verb == "file") {
      if (open) return fail("\"file\" inside a window block");
      if (args.size() != 2) return fail("expected: file <match> <path>");
      ScriptBlock b;
      b.type = ScriptBlock::Type::File;
      b.match = args[0];
      b.path = args[1];
      b.line = n;
      blocks.push_back(std::move(b));
    } else if (verb == "end") {
      if (!open) return fail("\"end\" without a window block");
      open = nullptr;
    } else {
      if (!open) return fail("\"" + verb + "\" outside a window block");
      const VerbSpec* spec = nullptr;
      for (auto& v : kVerbs)
        if (verb == v.verb) spec = &v;
      if (!spec) return fail("unknown command \"" + verb + "\"");
      if (static_cast<int>(args.size()) != spec->args)
        return fail("\"" + verb + "\" takes " + std::to_string(spec->args) + " argument(s)");
      open->commands.push_back({verb, args, n});
    }
  }
  if (open) {
    error = "line " + std::to_string(open->line) + ": window block without \"end\"";
    return false;
  }
  return true;
}

bool RunScriptCommands(Form& form, const std::vector<ScriptCommand>& commands, HeadlessDriver& driver,
                       std::string& error) {
  for (const ScriptCommand& cmd : commands) {
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(cmd.line) + " (" + cmd.verb + "): " + why;
      return false;
    };
    const std::string& verb = cmd.verb;
    Control* target = nullptr;
    bool needsControl = verb == "set" || verb == "type" || verb == "check" || verb == "select" || verb == "click" ||
                        verb == "key" || verb == "expect" || verb == "print";
    if (needsControl) {
      target = Find(form, cmd.args[0]);
      if (!target && verb == "key") target = &form;
      if (!target) return fail("no control \"" + Utf(cmd.args[0]) + "\" in the window");
      if (verb != "expect" && verb != "print" && (!target->Showing() || !target->EffectivelyEnabled()))
        return fail("control \"" + Utf(cmd.args[0]) + "\" is hidden or disabled");
    }
    std::size_t failures = driver.Failures().size();
    if (verb == "set") {
      if (auto* e = dynamic_cast<Edit*>(target)) e->UserSetText(cmd.args[1]);
      else if (auto* cb = dynamic_cast<ComboBox*>(target)) cb->UserSetText(cmd.args[1]);
      else return fail("not an edit or combo box");
      driver.AfterInput();
    } else if (verb == "type") {
      auto* w = dynamic_cast<WinControl*>(target);
      if (!w) return fail("cannot type into this control");
      Type(w, cmd.args[1]);
    } else if (verb == "check") {
      bool on = cmd.args[1] == "1";
      if (auto* cb = dynamic_cast<CheckBox*>(target)) {
        if (cb->Checked() != on) Click(cb);
      } else if (auto* rb = dynamic_cast<RadioButton*>(target)) {
        if (on) Click(rb);
      } else {
        return fail("not a check box or radio button");
      }
    } else if (verb == "select") {
      std::string err;
      if (!SelectIn(target, cmd.args[1], err)) return fail(err);
      driver.AfterInput();
    } else if (verb == "click") {
      Click(target);
    } else if (verb == "menu") {
      if (!form.Menu()) return fail("the window has no menu");
      MenuItem* item = form.Menu()->Items();
      std::string path = cmd.args[0];
      std::size_t p = 0;
      while (item && p <= path.size()) {
        std::size_t q = path.find('/', p);
        if (q == std::string::npos) q = path.size();
        item = item->Find(path.substr(p, q - p));
        p = q + 1;
      }
      if (!item) {
        // a bare name anywhere in the menu
        std::function<MenuItem*(MenuItem*)> any = [&](MenuItem* m) -> MenuItem* {
          if (MenuItem* f = m->Find(cmd.args[0])) return f;
          for (MenuItem* s : m->Items())
            if (MenuItem* f = any(s)) return f;
          return nullptr;
        };
        item = any(form.Menu()->Items());
      }
      if (!item) return fail("no menu item \"" + Utf(cmd.args[0]) + "\"");
      ClickMenu(item);
    } else if (verb == "key") {
      Key k;
      ShiftState s;
      if (!KeyOf(cmd.args[1], k, s)) return fail("unknown key \"" + Utf(cmd.args[1]) + "\"");
      auto* w = dynamic_cast<WinControl*>(target);
      if (!w) return fail("cannot press keys on this control");
      Press(w, k, s);
    } else if (verb == "wait") {
      driver.Advance(std::atoll(cmd.args[0].c_str()));
    } else if (verb == "expect") {
      std::string actual = target->Text();
      if (auto* sb = dynamic_cast<StatusBar*>(target); sb && sb->SimplePanel()) actual = sb->SimpleText();
      if (actual != cmd.args[1])
        return fail("\"" + Utf(cmd.args[0]) + "\" shows \"" + Utf(actual) + "\", expected \"" + Utf(cmd.args[1]) +
                    "\"");
    } else if (verb == "print") {
      std::printf("%s\n", Utf(target->Text()).c_str());
      std::fflush(stdout);
    } else if (verb == "result") {
      form.SetModalResult(std::atoi(cmd.args[0].c_str()));
      driver.AfterInput();
    } else if (verb == "close") {
      CloseForm(&form);
    }
    if (driver.Failures().size() != failures) return fail(driver.Failures().back());
  }
  return true;
}

ScriptDriver::ScriptDriver(const std::string& path) : path_(path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ScriptAbort("cannot read the script \"" + path + "\"");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<ScriptBlock> blocks;
  std::string error;
  if (!ParseScript(text, blocks, error)) ScriptAbort(path + ": " + error);
  Install(std::move(blocks));
}

ScriptDriver::ScriptDriver(std::vector<ScriptBlock> blocks) { Install(std::move(blocks)); }

void ScriptDriver::Install(std::vector<ScriptBlock> blocks) {
  OnFailure = [](const std::string& m) { ScriptAbort(m); };
  for (ScriptBlock& b : blocks) {
    if (b.type == ScriptBlock::Type::File) {
      std::string path = b.path;
      AnswerFile(b.match, [path](FileDialog& d) {
        if (path == "-") return false;
        d.FileName = path;
        return true;
      });
      continue;
    }
    auto commands = std::make_shared<std::vector<ScriptCommand>>(std::move(b.commands));
    std::string match = b.match;
    if (b.busy) {
      busy_.push_back({match, commands, taken_->size()});
      continue;
    }
    const std::size_t index = taken_->size();
    taken_->push_back(false);
    Answer(
        b.match,
        [this, commands, match, index, taken = taken_](Form& f) {
          (*taken)[index] = true;
          std::string error;
          if (!RunScriptCommands(f, *commands, *this, error))
            ScriptAbort("window \"" + Cp1251ToUtf8(f.Caption()) + "\": " + error);
        },
        b.every ? -1 : 1);
  }
  if (!busy_.empty()) OnPump = [this] { RunBusy(); };
}

// The first busy block whose earlier blocks were all taken, on a visible
// window of its match; one block a pump.
void ScriptDriver::RunBusy() {
  for (TBusy& b : busy_) {
    if (b.done) continue;
    if (!std::all_of(taken_->begin(), taken_->begin() + std::ptrdiff_t(b.after), [](bool t) { return t; })) return;
    for (Form* f : App().Forms()) {
      if (!f->Visible() || !Matches(*f, b.match)) continue;
      b.done = true;
      std::string error;
      if (!RunScriptCommands(*f, *b.commands, *this, error))
        ScriptAbort("window \"" + Cp1251ToUtf8(f->Caption()) + "\": " + error);
      return;
    }
    return;
  }
}

void ScriptDriver::RunMain(Form* form) {
  form->Show();
  ModalHandler h;
  if (TakeAnswer(*form, h)) h(*form);
  AfterInput();
  App().RunPosted();
  auto& forms = App().Forms();
  if (std::find(forms.begin(), forms.end(), form) != forms.end() && form->Visible()) form->Close();
}

void ScriptDriver::Unanswered(Form* form) {
  std::string name = form->Name().empty() ? "" : " (" + Cp1251ToUtf8(form->Name()) + ")";
  ScriptAbort("unexpected window \"" + Cp1251ToUtf8(form->Caption()) + "\"" + name + ": the script " +
              (path_.empty() ? std::string() : "\"" + path_ + "\" ") + "has no answer for it");
}

}  // namespace plat::ui
