// The journal and the answers of a fake module library (fake_journal.h says
// what they look like); the generated exports of each fake call in here.
#include "modules/common/tests/fakes/fake_runtime.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "modules/common/tests/fakes/fake_journal.h"

namespace qzfake {

namespace {

using std::int32_t;

// Where this copy of the fake was loaded from: its folder and its file name
// without extension (one built fake copied under several names answers and
// journals under each).
struct Self {
  // Ends with '/' so Lookup can append the file name directly; stays empty when the path has no
  // slash.
  std::string Folder;
  // Stays "?" when the library cannot be located; journal lines then start with "?: ".
  std::string Name = "?";
};

// Worked out once, on the first call, and kept. The address given to dladdr is this function's
// own, which lies inside this copy of the library, so the path is that of the copy and not of the
// test program. "/tmp/x/Parvis08a.so" gives Folder "/tmp/x/" and Name "Parvis08a".
const Self& Me() {
  static const Self self = [] {
    Self s;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Me), &info) == 0 || info.dli_fname == nullptr) return s;
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    s.Folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    s.Name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = s.Name.rfind('.');
    // Only the last extension goes, and a name whose sole dot comes first is kept whole.
    if (dot != std::string::npos && dot > 0) s.Name.erase(dot);
    return s;
  }();
  return self;
}

// The module's state: clones in use, Alarm counts, data sets kept by Calculate.
std::set<int32_t> clones;
// Entries appear on a clone's first Count call and go with Free.
std::map<int32_t, int32_t> counts;
// Keyed by the stem Stem() cuts from the export's name and the clone, so that XCalculate, XMemory
// and XGet meet at the same entry.
std::map<std::pair<std::string, int32_t>, std::string> datasets;

void Journal(const char* name, const std::vector<std::string>& args, const std::string& tail = "") {
  const char* file = std::getenv("QZ_FAKE_JOURNAL");
  if (file == nullptr || *file == '\0') return;
  std::string line = Me().Name + ": " + name + "(";
  bool first = true;
  for (const std::string& a : args) {
    if (!first) line += ',';
    line += a;
    first = false;
  }
  line += ")" + tail + "\n";
  // One write per line on an appending descriptor: copies in one process keep whole lines.
  const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  // A journal that cannot be opened loses the line, but the export still answers.
  if (fd < 0) return;
  [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
}

// A bool passed here converts to int32_t and so prints as 1 or 0.
std::string Tail(int32_t answer) { return "=" + Int(answer); }

// An export's answer; Given is false for "no answer".
struct Answer {
  // Not the same as an empty Value: the line "Export=" is an answer with an empty text.
  bool Given = false;
  std::string Value;
  int32_t AsInt() const { return Given ? int32_t(std::strtol(Value.c_str(), nullptr, 10)) : 0; }
};

// The answers file's last line for the export, else the table's default;
// read at every call so a test may rewrite it between calls. A line for the
// call's texts ("Export(texts)", key) wins over the export's plain lines.
Answer Lookup(const std::string& name, const std::string& key = {}) {
  Answer a;
  for (int i = 0; i < kTableSize; ++i)
    if (name == kTable[i].Name && kTable[i].Default != nullptr) a = {true, kTable[i].Default};
  const std::string keyed = key.empty() ? std::string() : name + "(" + key + ")";
  bool keyedSeen = false;
  std::ifstream in(Me().Folder + Me().Name + ".answers", std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // The first '=' ends the head, so an answer may itself contain '='.
    const std::size_t eq = line.find('=');
    const std::string head = line.substr(0, eq);
    const bool mine = !keyed.empty() && head == keyed;
    // Once a keyed line has matched, plain lines are passed over while later keyed ones still
    // replace it. For key "K1", the lines F=1, F("K1")=2, F=3 answer 2.
    if (!mine && (keyedSeen || head != name)) continue;
    keyedSeen = keyedSeen || mine;
    // A line without '=' also wipes the table's default taken above.
    a = eq == std::string::npos ? Answer{} : Answer{true, line.substr(eq + 1)};
  }
  return a;
}

// The key of a call whose first argument is its clone: the texts after it.
std::string KeyAfterClone(Args args) {
  // The arguments 0, "K1", "13" give "K1","13"; a call with the clone alone gives an empty key,
  // which Lookup takes as plain lines only.
  std::string key;
  std::size_t i = 0;
  for (const std::string& a : args)
    if (i++ > 0) key += (i > 2 ? "," : "") + a;
  return key;
}

// Returns exactly `parts` texts. The last one takes the rest with its tabs, and absent ones are
// empty: "a\tb\tc" in 2 parts is "a" and "b\tc", "a" in 3 is "a" and two empty texts.
std::vector<std::string> SplitTabs(const std::string& text, std::size_t parts) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (out.size() + 1 < parts) {
    const std::size_t tab = text.find('\t', start);
    if (tab == std::string::npos) break;
    out.push_back(text.substr(start, tab - start));
    start = tab + 1;
  }
  out.push_back(start <= text.size() ? text.substr(start) : std::string());
  out.resize(parts);
  return out;
}

// A negative capacity counts as 0, otherwise the casts to size_t would turn it into a huge one.
int32_t Capacity(const Out& o) { return std::max<int32_t>(0, *o.Length); }

// The result texts into the buffers as the kind says; the export's answer.
bool PutAll(Kind kind, std::initializer_list<Out> outs, const std::vector<std::string>& texts, bool found) {
  std::size_t i = 0;
  if (kind == Kind::Checked) {
    if (!found) return false;
    // Every size is checked before the first write, so one misfit leaves all buffers and lengths
    // as they were. A text may fill the capacity exactly, so a buffer needs one byte more than its
    // capacity for the zero.
    for (const Out& o : outs)
      if (texts[i++].size() > std::size_t(Capacity(o))) return false;
    i = 0;
    for (const Out& o : outs) {
      const std::string& t = texts[i++];
      std::memcpy(o.Buffer, t.data(), t.size());
      o.Buffer[t.size()] = '\0';
      *o.Length = int32_t(t.size());
    }
    return true;
  }
  for (const Out& o : outs) {
    const std::size_t cap = std::size_t(Capacity(o));
    // The entry text is copied out before the buffer is written; strnlen keeps the read within the
    // capacity even without a zero.
    const std::string t = found ? texts[i] : std::string(o.Buffer, strnlen(o.Buffer, cap));
    ++i;
    // "abcdef" into capacity 3 writes "abc" and a zero; the length becomes 6 for TruncFull, 3 for
    // TruncMin.
    const std::size_t n = std::min(t.size(), cap);
    std::memmove(o.Buffer, t.data(), n);
    o.Buffer[n] = '\0';
    *o.Length = int32_t(kind == Kind::TruncFull ? t.size() : n);
  }
  return found;
}

// The X of XCalculate, XDefine, XMemory, XGet.
std::string Stem(const std::string& name, std::initializer_list<const char*> suffixes) {
  for (const char* s : suffixes)
    if (name.ends_with(s)) return name.substr(0, name.size() - std::strlen(s));
  return name;
}

}  // namespace

// A null pointer shows as null without quotes, which keeps it apart from the text "null".
std::string Text(const char* text) { return text ? FakeQuote(text) : std::string("null"); }

std::string Int(int32_t value) { return std::to_string(value); }

void Call(const char* name, Args args) { Journal(name, args); }

// Looks up by name alone, so answers keyed by texts have no effect here.
int32_t Func(const char* name, Args args) {
  const int32_t r = Lookup(name).AsInt();
  Journal(name, args, Tail(r));
  return r;
}

void Icon(const char* name, const QzIconData* icon) {
  Journal(name, {icon ? "bytes=" + Int(icon->Size) : std::string("bytes=none")});
}

void Version(const char* name, char* buffer) {
  Journal(name, {});
  const Answer a = Lookup(name);
  if (!a.Given || buffer == nullptr) return;
  // With its zero this takes up to 9 bytes of the buffer.
  const std::string v = a.Value.substr(0, 8);
  std::memcpy(buffer, v.c_str(), v.size() + 1);
}

void Create(const char* name, int32_t* clone) {
  // The set is ordered, so rbegin is the highest clone. Gaps are not refilled: with 0 and 2 in use
  // the next is 3.
  const int32_t c = clones.empty() ? 0 : *clones.rbegin() + 1;
  clones.insert(c);
  if (clone) *clone = c;
  Journal(name, {}, Tail(c));
}

void Free(const char* name, int32_t clone) {
  clones.erase(clone);
  // Counts and data sets go too, since Create may hand the same number out again.
  counts.erase(clone);
  std::erase_if(datasets, [clone](const auto& d) { return d.first.second == clone; });
  Journal(name, {Int(clone)});
}

int32_t Count(const char* name, int32_t clone, int step) {
  const int32_t r = Lookup(name).AsInt();
  int32_t& n = counts[clone];
  // Alarm counts only when its answer is nonzero; Retreat lowers the count whatever it answers,
  // but never below 0.
  if (step > 0 ? r != 0 : n > 0) n += step;
  Journal(name, {Int(clone)}, Tail(r) + " count=" + Int(n));
  return r;
}

QzBool Query(const char* name, Kind kind, Args args, std::initializer_list<Out> outs, bool card) {
  // The arguments and capacities are gathered first because PutAll overwrites the buffers and
  // lengths.
  std::vector<std::string> shown(args);
  for (const Out& o : outs) {
    if (card) shown.push_back(Text(o.Buffer));
    shown.push_back("cap=" + Int(*o.Length));
  }
  const Answer a = Lookup(name, KeyAfterClone(args));
  const bool ok = PutAll(kind, outs, SplitTabs(a.Value, outs.size()), a.Given);
  Journal(name, shown, Tail(ok));
  return ok;
}

int32_t Choice(const char* name, Kind kind, Args args, std::initializer_list<Out> outs) {
  std::vector<std::string> shown(args);
  for (const Out& o : outs) shown.push_back("cap=" + Int(*o.Length));
  const Answer a = Lookup(name);
  const std::vector<std::string> parts = SplitTabs(a.Value, outs.size() + 1);
  int32_t r = a.Given ? int32_t(std::strtol(parts[0].c_str(), nullptr, 10)) : 0;
  // Zero or negative results leave the buffers alone. "2\tA\tB" with two buffers gives 2 and puts
  // A and B into them.
  if (r > 0 && !PutAll(kind, outs, {parts.begin() + 1, parts.end()}, true)) r = 0;
  Journal(name, shown, Tail(r));
  return r;
}

QzBool Calculate(const char* name, int32_t clone, Args args) {
  const std::string key = KeyAfterClone(args);
  const int32_t r = Lookup(name, key).AsInt();
  const std::string stem = Stem(name, {"Calculate", "Define"});
  // The previous data set is dropped even when this call answers 0, so a later XGet finds nothing.
  datasets.erase({stem, clone});
  if (r != 0) {
    // The data set is fixed here: Get does not read the answers file, so a rewritten XGet line
    // counts only from the next calculation.
    const Answer set = Lookup(stem + "Get", key);
    if (set.Given) datasets[{stem, clone}] = set.Value;
  }
  Journal(name, args, Tail(r));
  return r;
}

int32_t Memory(const char* name, int32_t clone) {
  const Answer a = Lookup(name);
  const auto set = datasets.find({Stem(name, {"Memory"}), clone});
  // An explicit answer wins over the size in bytes of the data set.
  const int32_t r = a.Given ? a.AsInt() : set == datasets.end() ? 0 : int32_t(set->second.size());
  Journal(name, {Int(clone)}, Tail(r));
  return r;
}

QzBool Get(const char* name, Kind kind, int32_t clone, Out out) {
  const std::string cap = "cap=" + Int(*out.Length);
  const auto set = datasets.find({Stem(name, {"Get"}), clone});
  const bool found = set != datasets.end();
  const bool ok = PutAll(kind, {out}, {found ? set->second : std::string()}, found);
  Journal(name, {Int(clone), cap}, Tail(ok));
  return ok;
}

QzBool Number(const char* name, int32_t clone, int32_t* number) {
  // Taken before the answer replaces it, so the journal shows what the caller passed in.
  const std::string entry = number ? Int(*number) : std::string("null");
  const Answer a = Lookup(name);
  if (a.Given && number) *number = a.AsInt();
  Journal(name, {Int(clone), entry}, Tail(a.Given));
  return a.Given;
}

QzBool Buffers(const char* name, Args args, std::initializer_list<char*> buffers) {
  std::vector<std::string> shown(args);
  for (char* b : buffers) shown.push_back(Text(b));
  const Answer a = Lookup(name);
  if (a.Given) {
    const std::vector<std::string> texts = SplitTabs(a.Value, buffers.size());
    std::size_t i = 0;
    for (char* b : buffers) {
      // Leaves room for the zero: 1023 bytes at most in a buffer of 1024.
      const std::string t = texts[i++].substr(0, kFakeBufferSize - 1);
      std::memcpy(b, t.c_str(), t.size() + 1);
    }
  }
  Journal(name, shown, Tail(a.Given));
  return a.Given;
}

QzBool TextFind(const char* name, Args args, char* buffer) {
  const Answer a = Lookup(name);
  // Nothing limits the length here, so the caller's buffer must hold the whole answer and its
  // zero.
  if (a.Given) std::memcpy(buffer, a.Value.c_str(), a.Value.size() + 1);
  Journal(name, args, Tail(a.Given));
  return a.Given;
}

}  // namespace qzfake
