#pragma once
// Fake module libraries for tests: what they journal, how a test answers for
// them, and the reader of the journal.
//
// A fake is built by qz_fake_module(<Name> <table>) (QzFake.cmake) into
// QZ_FAKE_DIR as <Name>.so; a test copies it under a real module's name
// (PlaceFake) and loads it through the library's binding.
//
// ---- The table (one export a line; '#' starts a comment line) ----
//
//   <Export> <shape> [<count>...] [<kind>] [= <default answer>]
//
// Shapes and the C function each makes (texts are const char*, ints int32_t):
//   void            void f()                          LogDefine, LogEnable, LogDisable
//   text            void f(text)                      LogPathSet, PathLogSet, ParamSet
//   int             void f(int)                       LogLevelSet
//   clone           void f(clone)
//   clone_text [N]  void f(clone, N texts)   (N = 1)  PathBDSet, PathAppSet, PrefixSet...
//   clone_int       void f(clone, int)                YearSet, MonthSet
//   icon            void f(const QzIconData*)         AppIconDefine, ApplicationDefineIcon
//   version         void f(char* buf)                 VersionYYYYMMDD (at most 8 bytes written)
//   create          void f(int32_t* out)              CloneCreate: highest clone in use + 1, 0 first
//   free            void f(clone)                     CloneFree
//   alarm           int f(clone)                      Alarm: +1 to the clone's count when true
//   retreat         int f(clone)                      Retreat: -1 from the count while above 0
//   func [N]        int f(clone, N texts)    (N = 0)  Execute, FuncCloneText...
//   func_int [N]    int f(clone, N texts, int)  (N = 0)  FuncCloneTextInt, FuncCloneText2Int
//   card KIND       Boolean f(clone, buf, int32_t* len)   ExecuteCard: the buffer holds the start key
//   query N M KIND  Boolean f(clone, N texts, buf1, len1, ..., bufM, lenM)
//   calculate N     Boolean f(clone, N texts)         XCalculate or XDefine: on true keeps XGet's
//                                                     answer as the clone's data set of X
//                                                     (XGet("t1","t2")'s for those texts first)
//   memory          int f(clone)                      XMemory: the size of the data set kept
//   get KIND        Boolean f(clone, buf, int32_t* len)   XGet: the data set kept (none: not found)
//   choice N M KIND int f(clone, N texts, buf1, len1, ..., bufM, lenM)
//                                                     NDFL616Choice_to_OKTMO_KPP: the answer
//                                                     "r\tres1\t..." gives r; above 0 the results
//                                                     go as KIND says (not fitting: 0)
//   number          Boolean f(clone, int32_t* n)      FindNumMax: the answer written into *n, true;
//                                                     no answer: false, *n untouched
//   buffers N M     Boolean f(clone, N texts, M bufs) in-out texts in buffers of 1024 bytes with
//                                                     no capacity: the answer's texts (cut to 1023)
//                                                     written, true; no answer: false, untouched
//   text_func N     int f(N texts)                    clone-less, as TQzDll::FuncText, FuncText2
//   text_find N     Boolean f(N texts, char* buf)     clone-less, as TQzDll::FindText: the whole
//                                                     answer with its zero (no capacity given)
//
// KIND, how a result text goes into a buffer of capacity C (*len) when the
// text has L bytes:
//   checked     L <= C for every result: written with their zeros, *len = L, true;
//               otherwise nothing written, *len unchanged, false. Not found: nothing touched.
//   trunc_full  at most C bytes and a zero, *len = L, true (so the caller sees the cut).
//   trunc_min   at most C bytes and a zero, *len = min(C, L), true.
//               Not found (both truncating kinds): the buffer's own entry text, as far
//               as the capacity reaches, stays with a zero after it, *len its length, false.
//
// The default answer is UTF-8 in the table and 1251 in the library: after
// '=', blanks around it dropped, with the escapes \t \r \n \\ and \s (a blank).
// An export without '=' has no answer: ints and Booleans 0, results not found.
// Void shapes take none.
//
// ---- The answers file ----
//
// At every call the fake reads <folder of its .so>/<LoadedName>.answers (1251,
// lines end at '\n' alone; the last line of an export counts):
//   <Export>=<answer>   an int or Boolean, a result text, or the result texts
//                       of a multi-result query separated by tabs (a data set
//                       of XGet keeps its tabs: it is one text)
//   <Export>            no answer (as an export without '=' in the table)
//   <Export>(<texts>)=<answer>   query and calculate shapes: the answer for a
//                       call with these text arguments, as the journal writes
//                       them ("K1","13"); it wins over the plain lines. XGet's
//                       data set follows XDefine's texts: XGet(<texts>)=<set>
// An export with no line there answers the table's default.
//
// ---- The journal ----
//
// With QZ_FAKE_JOURNAL naming a file (read at every call), every call appends
// one line to it ('\n' after each); unset or empty, nothing is written:
//
//   <LoadedName>: <Export>(<arguments>)[=<answer>][ count=<n>]
//
// - LoadedName: the fake's own file name without extension, as it was loaded;
// - arguments, separated by ',' without blanks, in the export's order:
//   clone and ints in decimal; texts in double quotes, bytes as given (1251,
//   nothing escaped but CR written as \r and LF as \n); a result buffer as
//   cap=<capacity received>, the card's buffer as its start text then cap=<n>,
//   a buffer of the buffers shape as its start text, a number's entry value;
//   the icon as bytes=<size> (null: bytes=none); version and create take none;
// - =<answer>: what an int or Boolean export answered, what create handed out;
// - count=<n>: alarm and retreat, the clone's count after the call.
//
// Examples:
//   Parvis08a: PathBDSet(0,"/tmp/x/")
//   Parvis08a: Alarm(0)=1 count=1
//   Tessar16a: FindNameOfNU(0,"1010",cap=1023)=1
//   Parvis08a: ExecuteCard(0,"K1",cap=1023)=1
//   Parvis08a: CloneCreate()=0

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A text as the journal writes it, quotes included.
inline std::string FakeQuote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// The journal of the fakes a test loads: points QZ_FAKE_JOURNAL at a file of
// its own for its lifetime (starting empty) and reads it back.
class FakeJournal {
 public:
  explicit FakeJournal(std::string path) : path_(std::move(path)) {
    Clear();
    setenv("QZ_FAKE_JOURNAL", path_.c_str(), 1);
  }
  ~FakeJournal() { unsetenv("QZ_FAKE_JOURNAL"); }
  FakeJournal(const FakeJournal&) = delete;
  FakeJournal& operator=(const FakeJournal&) = delete;

  const std::string& Path() const { return path_; }

  // Every line so far, in order, as written.
  std::vector<std::string> Lines() const {
    std::ifstream in(path_, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines of one loaded name, without the "<name>: " they start with.
  std::vector<std::string> Lines(std::string_view module) const {
    const std::string prefix = std::string(module) + ": ";
    std::vector<std::string> out;
    for (const std::string& line : Lines())
      if (line.starts_with(prefix)) out.push_back(line.substr(prefix.size()));
    return out;
  }
  // Empties the journal.
  void Clear() const { std::ofstream(path_, std::ios::binary | std::ios::trunc); }

 private:
  std::string path_;
};

// Writes the answers file of the fake loaded as `module` from `folder`
// (ending with '/'), one line each: "Export=answer" or "Export".
inline void WriteFakeAnswers(const std::string& folder, const std::string& module,
                             std::initializer_list<std::string> lines) {
  std::ofstream out(folder + module + ".answers", std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

#ifdef QZ_FAKE_DIR
// The built fake of that name ("FakeNewer", "FakeOlder", "FakeQuery", "FakeBare",
// "FakeBindings", "FakeBestor", "FakeNolve", "FakeReference", "FakeTotals", "FakeTiral").
inline std::string FakeBuilt(const std::string& fake) { return std::string(QZ_FAKE_DIR) + "/" + fake + ".so"; }
// Copies a built fake into `folder` (made as needed) as <module>.so; the path.
inline std::string PlaceFake(const std::string& fake, const std::string& folder, const std::string& module) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path to = std::filesystem::path(folder) / (module + ".so");
  std::filesystem::copy_file(FakeBuilt(fake), to, std::filesystem::copy_options::overwrite_existing);
  return to.string();
}
#endif
