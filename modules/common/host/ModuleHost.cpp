/*
 * Turns text lines into calls on a loaded module library and prints one answer line per command
 * run. HostArgs collects settings and lines, and HostParse turns a line into a THostCommand,
 * choosing a kRoutines entry by the letters of its argument kinds. TModuleHost::Run then loads the
 * library, sets it up and runs the commands in order until one fails. Results travel in the
 * command's own Args: a routine writes them there and Answer prints them from there. The flags
 * loaded_ and logBegun_ and the count raised_ record what has been started, and Finish relies on
 * them to undo just that.
 */
#include "modules/common/host/ModuleHost.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <utility>

#include "platform/codepage.h"
#include "platform/system.h"

using std::int32_t;

namespace {

using TArgs = std::vector<THostArg>;
using TKind = THostArg::TKind;

std::string None() { return "-"; }
std::string Num(int32_t v) { return std::to_string(v); }
std::string Yes(bool b) { return b ? "true" : "false"; }
// The capacity of a result argument travels in Value, so text and limit come from the same
// THostArg.
TQzDll::TOut Out(THostArg& a) { return {a.Text, a.Value}; }

// FindTextsOut is variadic at compile time, a command gives its texts and
// results at run time: the host makes the same call from a list. Every
// argument crosses as a pointer (a text: its copy; a result: its buffer and
// its length), so one instance per number of pointers serves every order.
constexpr std::size_t kMaxWords = 24, kMaxPointers = 2 * kMaxWords;

// The index is ignored: it exists so that expanding a pack of N indices yields N parameters of
// type void*.
template <std::size_t>
using TPointer = void*;

// The pack length fixes the signature. With indices 0, 1, 2 the export is called as
// QzBool(int32_t, void*, void*, void*) with p[0], p[1], p[2].
template <std::size_t... I>
QzBool CallPointers(void* proc, int32_t clone, void* const* p, std::index_sequence<I...>) {
  using Fn = QzBool (*)(int32_t, TPointer<I>...);
  return reinterpret_cast<Fn>(proc)(clone, p[I]...);
}

using TCallPointers = QzBool (*)(void*, int32_t, void* const*);

// Builds a table whose entry K makes a call with exactly K pointers. The lambda captures nothing,
// which lets it convert to a plain function pointer, and K must run from 0 without gaps because
// the caller indexes by pointer count.
template <std::size_t... K>
constexpr std::array<TCallPointers, sizeof...(K)> PointerCalls(std::index_sequence<K...>) {
  return {[](void* proc, int32_t clone, void* const* p) {
    return CallPointers(proc, clone, p, std::make_index_sequence<K>{});
  }...};
}

// The word limit also protects the call table: 24 words of at most two pointers each give at most
// 48, its last index. An empty list passes too, so "find EXPORT" without arguments ends in a call
// with the clone alone.
bool TextsAndResults(const std::string& kinds) {
  return kinds.size() <= kMaxWords && kinds.find_first_not_of("tbp") == std::string::npos;
}

std::string FindTextsOutAny(THostDll& d, const char* name, TArgs& a) {
  static constexpr auto calls = PointerCalls(std::make_index_sequence<kMaxPointers + 1>{});
  // A missing export answers false here, before any buffer is made.
  void* proc = d.Proc(name);
  if (!proc) return Yes(false);
  std::vector<std::string> copies;
  std::vector<TDllResult> results;
  // Both reserves are essential: the pointers collected below aim into these elements, and a
  // reallocation while the vectors grow would leave the earlier ones dangling.
  copies.reserve(a.size());
  results.reserve(a.size());
  std::vector<void*> pointers;
  // For t:A b:10 p:5 the list becomes the text, the buffer, its length and the address of the 5:
  // four pointers, so calls[4] is taken.
  for (THostArg& arg : a)
    if (arg.Kind == TKind::Text) {
      // The export gets a writable copy, so whatever it does to an input text leaves the argument
      // as parsed.
      pointers.push_back(copies.emplace_back(arg.Text).data());
    } else if (arg.Kind == TKind::Cell) {
      // The address is that of the argument itself, so a change made by the export is what Answer
      // later prints, whether the call answers true or false.
      pointers.push_back(&arg.Value);
    } else {
      TDllResult& r = results.emplace_back(arg.Text, arg.Value);
      pointers.push_back(r.Data());
      pointers.push_back(r.Len());
    }
  const bool ok = AsBool(THostDll::Called(calls[pointers.size()], proc, d.Clone, pointers.data()));
  // On false the result arguments keep their starting texts, and Answer prints those.
  if (ok) {
    // Results were created in argument order, so one iterator stepping at each Result argument
    // pairs them again.
    auto r = results.begin();
    for (THostArg& arg : a)
      if (arg.Kind == TKind::Result) arg.Text = (r++)->Text();
  }
  return Yes(ok);
}

}  // namespace

// An export that is missing gives 0, the same as one that answers 0; a caller that must tell them
// apart checks ProcExists first, as TModuleHost::Run does.
std::int32_t THostDll::FuncText3(const char* name, const std::string& t1, const std::string& t2,
                                 const std::string& t3) {
  auto f = reinterpret_cast<int32_t (*)(const char*, const char*, const char*)>(Proc(name));
  return f ? Called(f, t1.c_str(), t2.c_str(), t3.c_str()) : 0;
}

// The export is not told the capacity: maxLen only sizes the buffer on this side. On true the text
// up to the first zero replaces result; on false, or without the export, result stays as it was.
bool THostDll::FindTextInt(const char* name, const std::string& text, std::int32_t value, std::string& result,
                           std::int32_t maxLen) {
  auto f = reinterpret_cast<QzBool (*)(char*, int32_t, char*)>(Proc(name));
  if (!f) return false;
  // The export's parameter is a non-const char*, hence a local copy to point at.
  std::string in = text;
  TDllResult buf(result, maxLen);
  const bool ok = AsBool(Called(f, in.data(), value, buf.Data()));
  if (ok) result = buf.BufferToZero();
  return ok;
}

// One routine of the binding as a command reaches it.
struct THostRoutine {
  const char* Name;
  const char* Verb;     // call, func, find; empty for the clone-less routines
  const char* Pattern;  // the argument kinds in order
  // Returns the answer word to print and leaves result texts and changed integers in the
  // arguments.
  std::string (*Run)(THostDll& d, const char* name, TArgs& a);
  bool (*Fits)(const std::string& kinds) = nullptr;  // instead of Pattern
};

namespace {

// The first routine of a verb whose pattern fits wins.
const THostRoutine kRoutines[] = {
    {"CallClone", "call", "", [](THostDll& d, const char* n, TArgs&) { return d.CallClone(n), None(); }},
    {"CallCloneText", "call", "t",
     [](THostDll& d, const char* n, TArgs& a) { return d.CallCloneText(n, a[0].Text), None(); }},
    {"CallCloneText3", "call", "ttt",
     [](THostDll& d, const char* n, TArgs& a) { return d.CallCloneText3(n, a[0].Text, a[1].Text, a[2].Text), None(); }},
    {"CallCloneInt", "call", "i",
     [](THostDll& d, const char* n, TArgs& a) { return d.CallCloneInt(n, a[0].Value), None(); }},
    {"CallCloneBuffer", "call", "b",
     [](THostDll& d, const char* n, TArgs& a) { return d.CallCloneBuffer(n, a[0].Text, a[0].Value), None(); }},
    {"FuncClone", "func", "", [](THostDll& d, const char* n, TArgs&) { return Num(d.FuncClone(n)); }},
    {"FuncCloneStatic", "func", "", [](THostDll& d, const char* n, TArgs&) { return Num(d.FuncCloneStatic(n)); }},
    {"FuncCloneText", "func", "t",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncCloneText(n, a[0].Text)); }},
    {"FuncCloneText2", "func", "tt",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncCloneText2(n, a[0].Text, a[1].Text)); }},
    {"FuncCloneText3", "func", "ttt",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncCloneText3(n, a[0].Text, a[1].Text, a[2].Text)); }},
    {"FuncCloneTextInt", "func", "ti",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncCloneTextInt(n, a[0].Text, a[1].Value)); }},
    {"FuncCloneText2Int", "func", "tti",
     [](THostDll& d, const char* n, TArgs& a) {
       return Num(d.FuncCloneText2Int(n, a[0].Text, a[1].Text, a[2].Value));
     }},
    {"FuncCloneOut2", "func", "tbb",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncCloneOut2(n, a[0].Text, Out(a[1]), Out(a[2]))); }},
    {"FuncCloneBuffer", "find", "b",
     [](THostDll& d, const char* n, TArgs& a) { return Yes(d.FuncCloneBuffer(n, a[0].Text, a[0].Value)); }},
    {"FindClone", "find", "tb",
     [](THostDll& d, const char* n, TArgs& a) { return Yes(d.FindClone(n, a[0].Text, a[1].Text, a[1].Value)); }},
    {"FindClone2Int", "find", "ttib",
     [](THostDll& d, const char* n, TArgs& a) {
       return Yes(d.FindClone2Int(n, a[0].Text, a[1].Text, a[2].Value, a[3].Text, a[3].Value));
     }},
    {"FuncClonePointer", "find", "p",
     [](THostDll& d, const char* n, TArgs& a) { return Yes(d.FuncClonePointer(n, &a[0].Value)); }},
    {"FindTextsOut", "find", "", FindTextsOutAny, TextsAndResults},
    {"CallVoid", "", "", [](THostDll& d, const char* n, TArgs&) { return d.CallVoid(n), None(); }},
    {"CallText", "", "t", [](THostDll& d, const char* n, TArgs& a) { return d.CallText(n, a[0].Text), None(); }},
    {"CallInt", "", "i", [](THostDll& d, const char* n, TArgs& a) { return d.CallInt(n, a[0].Value), None(); }},
    {"CallPointer", "", "p",
     [](THostDll& d, const char* n, TArgs& a) { return d.CallPointer(n, &a[0].Value), None(); }},
    {"CallBuffer", "", "b",
     [](THostDll& d, const char* n, TArgs& a) { return d.CallBuffer(n, a[0].Text, a[0].Value), None(); }},
    {"FuncText", "", "t", [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncText(n, a[0].Text)); }},
    {"FuncText2", "", "tt",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncText2(n, a[0].Text, a[1].Text)); }},
    {"FindText", "", "tb",
     [](THostDll& d, const char* n, TArgs& a) { return Yes(d.FindText(n, a[0].Text, a[1].Text, a[1].Value)); }},
    {"FindText2", "", "ttb",
     [](THostDll& d, const char* n, TArgs& a) {
       return Yes(d.FindText2(n, a[0].Text, a[1].Text, a[2].Text, a[2].Value));
     }},
    {"FuncText3", "", "ttt",
     [](THostDll& d, const char* n, TArgs& a) { return Num(d.FuncText3(n, a[0].Text, a[1].Text, a[2].Text)); }},
    {"FindTextInt", "", "tib",
     [](THostDll& d, const char* n, TArgs& a) {
       return Yes(d.FindTextInt(n, a[0].Text, a[1].Value, a[2].Text, a[2].Value));
     }},
};

// Patterns are compared whole, so order matters only between equal ones: FuncClone and
// FuncCloneStatic both take nothing, and "func" reaches the first, the second needing its own
// name. FindTextsOut stands after the fixed "find" patterns and takes the remaining mixes of t, b
// and p.
bool Fits(const THostRoutine& r, const std::string& kinds) { return r.Fits ? r.Fits(kinds) : kinds == r.Pattern; }

// The protocol commands: the command word and how many words may follow.
struct TProtocol {
  const char* Name;
  // Counts the words after the command word; HostParse refuses a longer line.
  std::size_t MaxArgs;
};
constexpr TProtocol kProtocol[] = {{"Alarm", 0},       {"Retreat", 0},     {"Execute", 0},
                                   {"ExecuteCard", 1}, {"CloneCreate", 0}, {"CloneFree", 0}};

// Used for command words only; export names keep their case as typed.
bool Same(const std::string& a, const char* b) { return plat::AnsiSameText(a, b); }

// Words of a command line (UTF-8 in, 1251 out).
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Working byte by byte is sound on UTF-8, since the bytes of a multi-byte character are all
    // above 0x7F and cannot look like a quote, blank or backslash. Conversion waits until a word
    // is complete.
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size()) {
        const char e = line[++i];
        // A backslash before any other character yields that character, which covers \" and \\.
        word += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t') {
      // The flag, not the word's length, decides: "" in quotes is a real, empty word.
      if (inWord) words.push_back(plat::Utf8ToCp1251(word));
      word.clear();
      inWord = false;
    } else {
      inWord = true;
      // A quote may open in the middle of a word, so t:"a b" is the single word t:a b.
      if (c == '"') quoted = true;
      else word += c;
    }
  }
  if (quoted) {
    error = "unterminated quote";
    return false;
  }
  if (inWord) words.push_back(plat::Utf8ToCp1251(word));
  return true;
}

// The whole text must be a decimal number in range: "12x", "+5", an empty text and 2147483648 are
// refused. After a refusal value may already hold the leading digits, so callers must go by the
// return value.
bool Int32(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && !text.empty();
}

// One argument word: t:TEXT, i:N, b:CAP[=TEXT], p:N.
bool ParseArg(const std::string& word, THostArg& arg, std::string& error) {
  if (word.size() < 2 || word[1] != ':' || std::string("tibp").find(word[0]) == std::string::npos) {
    error = "argument \"" + word + "\" is none of t:TEXT, i:N, b:CAP[=TEXT], p:N";
    return false;
  }
  const std::string value = word.substr(2);
  switch (word[0]) {
    case 't': arg = {TKind::Text, value, 0}; return true;
    case 'b': {
      // The first "=" ends the capacity, so b:5=a=b means capacity 5 and starting text a=b.
      const std::size_t eq = value.find('=');
      arg = {TKind::Result, eq == std::string::npos ? std::string() : value.substr(eq + 1), 0};
      // Without "=" the npos makes substr take the whole value. The bounds keep a typing slip from
      // asking for a negative or enormous buffer.
      if (Int32(value.substr(0, eq), arg.Value) && arg.Value >= 0 && arg.Value <= (1 << 24)) return true;
      error = "capacity of \"" + word + "\" is not a number from 0 to 16777216";
      return false;
    }
    default:
      arg = {word[0] == 'i' ? TKind::Int : TKind::Cell, {}, 0};
      if (Int32(value, arg.Value)) return true;
      error = "\"" + word + "\" needs a 32-bit integer";
      return false;
  }
}

// Spaces the letters out for messages: "ttb" becomes "t t b".
std::string KindsText(const std::string& kinds) {
  if (kinds.empty()) return "no arguments";
  std::string out;
  for (char k : kinds) out += std::string(out.empty() ? "" : " ") + k;
  return out;
}

// A text as commands quote it.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  // The unsigned type matters: 1251 letters lie above 0x7F and as negative chars would pass the
  // test for control bytes below 0x20.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') out += {'\\', char(c)};
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

std::string AsFolder(const std::string& path) {
  // An empty path stays empty; adding the slash would turn "not given" into the root folder.
  if (path.empty() || path.back() == '/' || path.back() == '\\') return path;
  return path + "/";
}

bool ReadLines(const std::string& name, std::istream& in, std::vector<THostLine>& lines) {
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    // Files are opened in binary, so a line ended by CR LF still carries its CR here.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({name + " line " + std::to_string(n), text});
  }
  // Reaching the end sets the fail bit as well, so only bad() tells a read error from a normal
  // finish.
  return !in.bad();
}

}  // namespace

bool HostParse(const THostLine& line, THostCommand& c, std::string& error) {
  // Clears what an earlier parse left, since the arguments below are appended.
  c = THostCommand{};
  c.Where = line.Where;
  const std::size_t first = line.Text.find_first_not_of(" \t");
  if (first == std::string::npos || line.Text[first] == '#') return true;
  std::vector<std::string> words;
  // The line has a character that is not blank, so a successful split yields at least one word and
  // words[0] is valid.
  if (!SplitWords(line.Text, words, error)) return false;
  for (const TProtocol& p : kProtocol) {
    if (!Same(words[0], p.Name)) continue;
    // Storing the table's spelling lets Run compare verbs exactly, however the command was typed.
    c.Verb = p.Name;
    if (words.size() - 1 > p.MaxArgs) {
      error = c.Verb + (p.MaxArgs ? " takes one key" : " takes no arguments");
      return false;
    }
    // The key is a result argument because the same text goes in as the position and is printed
    // afterwards; without a key it starts empty.
    if (c.Verb == "ExecuteCard")
      c.Args.push_back({TKind::Result, words.size() > 1 ? words[1] : std::string(), kDllText});
    return true;
  }
  const bool byVerb = Same(words[0], "call") || Same(words[0], "func") || Same(words[0], "find");
  const THostRoutine* named = nullptr;
  for (const THostRoutine& r : kRoutines)
    if (Same(words[0], r.Name)) named = &r;
  if (!byVerb && !named) {
    error = "unknown command \"" + words[0] + "\"";
    return false;
  }
  if (words.size() < 2) {
    error = words[0] + " names no export";
    return false;
  }
  c.Export = words[1];
  std::string kinds;
  for (std::size_t k = 2; k < words.size(); ++k) {
    c.Args.emplace_back();
    if (!ParseArg(words[k], c.Args.back(), error)) return false;
    // Indexes the letters by the enum value, so "tibp" must keep the order Text, Int, Result,
    // Cell. The words t:1 b:1023 give "tb".
    kinds += "tibp"[std::size_t(c.Args.back().Kind)];
  }
  // A routine given by name must fit its own pattern; there is no falling back to another of the
  // same verb.
  if (named) {
    c.Verb = named->Name;
    if (!Fits(*named, kinds)) {
      error = c.Verb + (named->Fits ? " takes up to 24 texts and results" : " takes " + KindsText(named->Pattern)) +
              ", not " + KindsText(kinds);
      return false;
    }
    c.Routine = named;
    return true;
  }
  // The clone-less routines have an empty verb, which words[0] cannot equal here, so they are
  // reached by name alone. With "tb" and "find" the search stops at FindClone.
  for (const THostRoutine& r : kRoutines)
    if (Same(words[0], r.Verb) && Fits(r, kinds)) {
      c.Verb = r.Name;
      c.Routine = &r;
      return true;
    }
  error = "no " + plat::AnsiLower(words[0]) + " routine takes " + KindsText(kinds);
  return false;
}

namespace {

// One option and its value; false with a message.
bool HostOption(const std::string& option, const std::string& value, THostSettings& s, std::vector<THostLine>& lines,
                std::string& error, std::istream& in) {
  // Paths and names are kept in 1251, while messages and the command file's name use the value as
  // given.
  const std::string text = plat::Utf8ToCp1251(value);
  const std::pair<const char*, std::string TLordFolders::*> folders[] = {
      {"--app", &TLordFolders::App},     {"--data", &TLordFolders::Data},     {"--system", &TLordFolders::System},
      {"--kimsa", &TLordFolders::Kimsa}, {"--sysdll", &TLordFolders::SysDll}, {"--prnpath", &TLordFolders::PrnPath}};
  for (const auto& [name, field] : folders)
    if (option == name) {
      s.Folders.*field = AsFolder(text);
      return true;
    }
  const std::pair<const char*, int32_t*> numbers[] = {
      {"--level", &s.LogLevel}, {"--year", &s.Year}, {"--month", &s.Month}};
  for (const auto& [name, field] : numbers)
    if (option == name) {
      if (Int32(value, *field)) return true;
      error = option + " needs a whole number, not \"" + value + "\"";
      return false;
    }
  if (option == "--dll") {
    s.Candidates.push_back(text);
  } else if (option == "--module") {
    s.Module = text;
  } else if (option == "--log") {
    s.LogFolder = AsFolder(text);
  } else if (option == "--prnapp") {
    s.Folders.PrnApp = text;
  } else if (option == "--stem") {
    s.Stem = text;
  } else if (option == "--icon") {
    if (!s.Icon.LoadFromBmpFile(text)) error = "--icon: \"" + value + "\" is no BMP picture";
  } else if (option == "--setup") {
    if (value == "newer") s.SetUp = THostSetUp::Newer;
    else if (value == "older") s.SetUp = THostSetUp::Older;
    else if (value == "none") s.SetUp = THostSetUp::None;
    else error = "--setup takes newer, older or none, not \"" + value + "\"";
  } else if (option == "--commands") {
    std::ifstream file;
    if (value != "-") file.open(value, std::ios::binary);
    // "-" leaves the file unopened and reads the caller's stream instead.
    if ((value != "-" && !file) || !ReadLines(value, value == "-" ? in : file, lines))
      error = "cannot read the commands in \"" + value + "\"";
  } else {
    error = "unknown option " + option;
  }
  // Several branches report failure just by filling error, so it must be empty when the function
  // is entered.
  return error.empty();
}

}  // namespace

bool HostArgs(const std::vector<std::string>& args, THostSettings& s, std::vector<THostLine>& lines, std::string& error,
              std::istream& in) {
  // Defaults go in before the options are read, so an option given overrides them.
  const plat::DateTime now = plat::Now();
  s.Year = now.year;
  s.Month = now.month;
  s.Icon = plat::ui::Bitmap(16, 16, plat::ui::Rgb(0, 128, 128));
  // Commands among the arguments wait here, so that lines from --commands come first even when
  // that option stands later.
  std::vector<THostLine> tail;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) != 0) {
      tail.push_back({"argument " + std::to_string(i + 1), args[i]});
    } else if (i + 1 == args.size()) {
      // An option takes the next word whatever it looks like, even one starting with "--"; only
      // the end of the list counts as a missing value.
      error = args[i] + " needs a value";
      return false;
    } else if (!HostOption(args[i], args[i + 1], s, lines, error, in)) {
      return false;
    } else {
      ++i;
    }
  }
  if (s.Candidates.empty() && s.Module.empty()) {
    error = "no library: give --dll PATH or --module NAME";
    return false;
  }
  lines.insert(lines.end(), tail.begin(), tail.end());
  return true;
}

TModuleHost::TModuleHost(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

TModuleHost::~TModuleHost() { Finish(); }

// Hands the code back so that a caller can report and return in one statement.
int TModuleHost::Fail(const std::string& where, const std::string& what, int code) {
  err_ << Name << ": " << plat::Cp1251ToUtf8(where.empty() ? what : where + ": " + what) << std::endl;
  return code;
}

void TModuleHost::Answer(const std::string& name, const std::string& answer, const TArgs& args) {
  // The line is built in 1251 and converted at the end, so a length counts 1251 bytes: a name of
  // four Cyrillic letters shows 4, though its UTF-8 form is longer. Results precede integers
  // whatever the argument order, so p b prints as b, then p.
  std::string line = name + " " + answer;
  for (const THostArg& a : args)
    if (a.Kind == TKind::Result) line += " " + std::to_string(a.Text.size()) + " " + Quoted(a.Text);
  for (const THostArg& a : args)
    if (a.Kind == TKind::Cell) line += " " + std::to_string(a.Value);
  // Flushed at once: a window the script does not answer ends the run
  // without unwinding.
  out_ << plat::Cp1251ToUtf8(line) << std::endl;
}

int TModuleHost::Run(const THostSettings& settings, const std::vector<THostLine>& lines) {
  // Parsing everything first means a mistake in the last line is reported before the library is
  // touched.
  std::vector<THostCommand> commands(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string error;
    if (!HostParse(lines[i], commands[i], error)) return Fail(lines[i].Where, error, kHostBadCommand);
  }
  if (!Load(settings)) return kHostNoModule;
  SetUp(settings);
  int code = kHostOk;
  // A failing command ends the loop but not the run: Finish still follows, and the code returned
  // is that of the failure.
  for (THostCommand& c : commands)
    if ((code = Run(c)) != kHostOk) break;
  Finish();
  return code;
}

bool TModuleHost::Load(const THostSettings& s) {
  // Replaces any earlier list; the program's candidates are then added to it.
  dll_.Candidates = s.Candidates;
  if (!s.Module.empty()) {
    dll_.AddProgramCandidates(s.Folders.App, s.Module);
    dll_.SetMissingModule(s.Module);
  }
  loaded_ = dll_.Load();
  if (!loaded_) {
    std::string tried;
    for (const std::string& c : dll_.Candidates) tried += " " + c;
    Fail("", "the library could not be loaded from" + (tried.empty() ? " nowhere" : tried), kHostNoModule);
  }
  return loaded_;
}

void TModuleHost::SetUp(const THostSettings& s) {
  // Set before the calls, so that Finish switches the log off once its set-up has begun.
  logBegun_ = true;
  dll_.SetUpLog(s.LogFolder, s.LogLevel, s.Icon);
  // The older set-up takes the stem along with the folders, the newer one needs a separate call,
  // made only when a stem was given. With None neither folders nor stem are handed over.
  if (s.SetUp == THostSetUp::Older) {
    dll_.SetUpOlder(s.Folders, s.Stem, s.Year, s.Month);
  } else if (s.SetUp == THostSetUp::Newer) {
    dll_.SetUpNewer(s.Folders, s.Year, s.Month);
    if (!s.Stem.empty()) dll_.FileNameSet(s.Stem);
  }
}

int TModuleHost::Command(const std::string& text) {
  THostCommand c;
  std::string error;
  if (!HostParse({"command", text}, c, error)) return Fail(c.Where, error, kHostBadCommand);
  return Run(c);
}

int TModuleHost::Run(THostCommand& c) {
  if (c.Verb.empty()) return kHostOk;
  if (!loaded_) return Fail(c.Where, "no library is loaded", kHostBadCommand);
  // For a routine command the export is what gets called and printed; for a protocol command the
  // verb is itself the export's name.
  const std::string name = c.Routine ? c.Export : c.Verb;
  // -1 means no clone is held. Creating another would overwrite the number that CloneFree needs.
  // The test goes by export name, so it also covers CloneCreate reached through a routine.
  if (name == "CloneCreate" && dll_.Clone != -1)
    return Fail(c.Where, "clone " + Num(dll_.Clone) + " is held (CloneFree first)", kHostBadCommand);
  // Checked up front because the routines answer a missing export with an ordinary 0 or false.
  if (!dll_.ProcExists(name.c_str())) return Fail(c.Where, dll_.LoadedName + " has no export " + name, kHostBadCommand);
  // Exports called this way bypass the bookkeeping below: "func Alarm", for instance, does not
  // count in raised_.
  if (c.Routine) {
    const std::string answer = c.Routine->Run(dll_, name.c_str(), c.Args);
    Answer(name, answer, c.Args);
  } else if (name == "Alarm") {
    const int32_t r = dll_.Alarm();
    // The answer is printed before the refusal is judged, so the output shows the 0 that stopped
    // the run.
    Answer(name, Num(r), c.Args);
    if (r == 0) return Fail(c.Where, "Alarm refused", kHostAlarmRefused);
    ++raised_;
  } else if (name == "Retreat") {
    Answer(name, Num(dll_.Retreat()), c.Args);
    // A Retreat without a matching Alarm is still passed on, but the count stays at zero.
    if (raised_ > 0) --raised_;
  } else if (name == "Execute") {
    Answer(name, Num(dll_.Execute()), c.Args);
  } else if (name == "ExecuteCard") {
    Answer(name, Yes(dll_.ExecuteCard(c.Args[0].Text)), c.Args);
  } else if (name == "CloneCreate") {
    dll_.CloneCreate();
    Answer(name, Num(dll_.Clone), c.Args);
  } else if (name == "CloneFree") {
    dll_.CloneFree();
    // The module dropped the clone with its alarms; the unload has none left to free.
    dll_.Clone = -1;
    raised_ = 0;
    Answer(name, None(), c.Args);
  }
  return kHostOk;
}

void TModuleHost::Finish() {
  // The order mirrors the start: alarms are retreated while the library and its log still work,
  // then the log is switched off, then the library goes. Each flag is cleared before its call, so
  // a second Finish, such as the destructor's after Run, finds nothing to do.
  for (; raised_ > 0; --raised_) dll_.Retreat();
  if (logBegun_) {
    logBegun_ = false;
    dll_.LogDisable();
  }
  if (loaded_) {
    loaded_ = false;
    dll_.Unload();
  }
}
