/*
 * Binds a module library at run time: it tries candidate paths, counts the loads, looks up exports
 * by name and calls them through the signature each routine casts to. The first successful load
 * lets the module fill in Clone, the number that the Clone routines pass along, and the last
 * Unload hands it back before the library is released. Result texts travel through TDllResult,
 * whose zeroed buffers come from a pool shared by all bindings. A missing export is not an error:
 * the call does nothing, or gives 0 or false.
 */
#include "library/modules/QzDll.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "platform/codepage.h"

namespace {

using std::int32_t;

void Trace(const std::string& text) {
  if (LogWanted(20)) LogWrite(20, text);
}

// Result buffers of the calls before, all zero, for the calls after: a call
// then clears the bytes its texts used instead of a fresh buffer its capacity
// long. A plain static, not one per thread: a thread's own would keep a
// module library that used it loaded after its release.
constexpr std::size_t kKeptResults = 16;
// Lock guards Buffers. The kept buffers may differ in size, but each must be all zero when it is
// put in.
struct TKeptResults {
  std::mutex Lock;
  std::vector<std::vector<char>> Buffers;
};
TKeptResults& KeptResults() {
  static TKeptResults kept;
  return kept;
}

// The size must match exactly, since a buffer is its capacity plus one closing byte. The search
// starts at the back, with the buffer returned last, and a fresh one is allocated after the lock
// is released.
std::vector<char> ZeroedBuffer(std::size_t size) {
  TKeptResults& kept = KeptResults();
  {
    std::lock_guard<std::mutex> hold(kept.Lock);
    auto& b = kept.Buffers;
    for (auto it = b.rbegin(); it != b.rend(); ++it)
      if (it->size() == size) {
        std::vector<char> found = std::move(*it);
        // A reverse iterator's base lies one element further on, so the next one's base is the
        // element just found.
        b.erase(std::next(it).base());
        return found;
      }
  }
  return std::vector<char>(size, '\0');
}

// The caller must have cleared the buffer. When the pool is full the vector is not moved from, and
// it is freed together with its owner.
void ZeroedBufferBack(std::vector<char>&& buffer) {
  TKeptResults& kept = KeptResults();
  std::lock_guard<std::mutex> hold(kept.Lock);
  if (kept.Buffers.size() < kKeptResults) kept.Buffers.push_back(std::move(buffer));
}

}  // namespace

// A limit of 8 gives 9 bytes, so a text that fills the limit still has a closing zero; a longer
// text is cut and a negative limit counts as 0. The length starts at the capacity, which tells the
// export how much room it has. The other members are computed from cap_, so it has to be declared
// before them in the class.
TDllResult::TDllResult(const std::string& text, std::int32_t maxLen)
    : cap_(std::max<std::int32_t>(0, maxLen)),
      bytes_(ZeroedBuffer(std::size_t(cap_) + 1)),
      len_(cap_),
      preset_(std::min<std::size_t>(text.size(), std::size_t(cap_))) {
  std::memcpy(bytes_.data(), text.data(), preset_);
}

// Clears the part that can be non-zero and returns the buffer to the pool. The preset counts too:
// with a preset of 10 bytes and an export that writes 3 characters, a zero and the length 3, the
// old text still stands behind the zero, so 10 bytes are cleared. If the export never sets the
// length, it is still the capacity and that much is cleared.
TDllResult::~TDllResult() {
  if (bytes_.empty()) return;  // moved from
  // an export writes its text with a closing zero, or gives its length
  const std::size_t written = std::max(
      {preset_, strnlen(bytes_.data(), std::size_t(cap_)) + 1, std::size_t(std::clamp<std::int32_t>(len_, 0, cap_))});
  std::memset(bytes_.data(), 0, std::min(written, bytes_.size()));
  ZeroedBufferBack(std::move(bytes_));
}

// The length comes from the module, so it is clamped to keep the read inside the buffer. Zeros
// within that length stay in the text.
std::string TDllResult::Text() const {
  return std::string(bytes_.data(), std::size_t(std::clamp<std::int32_t>(len_, 0, cap_)));
}

std::string TDllResult::TextToZero() const {
  const std::string text = Text();
  return text.substr(0, text.find('\0'));
}

// For exports that have no length parameter: the text ends at the first zero, or at the capacity
// if there is none.
std::string TDllResult::BufferToZero() const {
  return std::string(bytes_.data(), strnlen(bytes_.data(), std::size_t(cap_)));
}

TQzDll::TQzDll()
    : MissingTitle("Внимание!"_cp),
      MissingText("\rВыполнение невозможно!\r\rНеобходим соответствующий Dll-модуль.\r"_cp),
      MissingButton("Отмена"_cp) {}

// Nested loads may still be open. Clamping the count to 1 makes a single Unload release the
// library, and a count of 0 releases nothing.
TQzDll::~TQzDll() {
  LoadCount = std::max(0, std::min(1, LoadCount));
  TQzDll::Unload();
}

// A drive colon also ends the folder part: "C:Abc" gives "Abc". A path that ends with a separator
// gives an empty name.
std::string TQzDll::FileNamePart(const std::string& path) {
  std::size_t p = path.find_last_of("\\/:");
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string TQzDll::FirstCandidateName() const {
  return Candidates.empty() ? std::string("?") : FileNamePart(Candidates.front());
}

// The candidates are searched on the first load alone; a nested load just raises the count, and
// each successful load needs its own Unload. After a failure the count goes back to its old value,
// so a failed load must not be paired with an Unload.
bool TQzDll::LoadDll(bool withMessage) {
  int32_t old = LoadCount;
  ++LoadCount;
  if (old == 0 && Handle == nullptr) {
    for (const std::string& candidate : Candidates) {
      Trace("QzDll: " + candidate);
      plat::LibHandle h = plat::LoadLib(candidate);
      if (h != nullptr) {
        // Handle has to be set before CloneCreate, because Proc finds exports through it.
        Handle = h;
        LoadedPath = candidate;
        LoadedName = FileNamePart(candidate);
        CloneCreate();
        break;
      }
    }
  }
  if (Handle != nullptr) {
    Trace("QzDll: " + LoadedPath + std::string(" загружен ("_cp) + std::to_string(LoadCount) + ")");
    return true;
  }
  LoadCount = old;
  if (withMessage) MissingMessage();
  Trace("QzDll: " + FirstCandidateName() + std::string(" НЕ загружен"_cp));
  return false;
}

bool TQzDll::Load() { return LoadDll(true); }

void TQzDll::SetMissingModule(const std::string& module) {
  MissingText = std::string("\rВыполнение невозможно!\rНеобходим модуль \""_cp) + module + kQzDllExt +
                std::string("\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);
}

bool TQzDll::LoadQuiet() { return LoadDll(false); }

bool TQzDll::Unloaded() const { return LoadCount == 0; }

// With a count of 2 the library stays loaded and the count drops to 1; the next call releases it.
// At 0 the call just writes a trace line.
void TQzDll::Unload() {
  int32_t old = LoadCount;
  if (old != 0) --LoadCount;
  // Copied now, because LoadedPath is cleared below before the trace line is written.
  std::string name = old > 0 ? LoadedPath : FirstCandidateName();
  if (old == 1 && Handle != nullptr) {
    // The module must take its Clone number back while its code is still loaded.
    CloneFree();
    plat::FreeLib(Handle);
    Handle = nullptr;
    // The remembered addresses point into the released library and must not outlive it.
    procs_.clear();
    procsOf_ = nullptr;
    LoadedPath.clear();
    LoadedName.clear();
  }
  Trace("QzDll: " + name + std::string(" выгружен ("_cp) + std::to_string(old) + ")");
}

void TQzDll::MissingMessage() { AskCancel(MissingTitle, MissingButton, MissingText); }

// Found addresses are remembered by name for the current Handle, so repeated calls skip the
// loader. Without a loaded library the answer is null, which the call routines treat like a
// missing export.
void* TQzDll::Proc(const char* name) const {
  if (Handle == nullptr) return nullptr;
  // A different handle means that the remembered addresses belong to another library.
  if (procsOf_ != Handle) {
    procs_.clear();
    procsOf_ = Handle;
  }
  const std::string_view key(name);
  if (const auto at = procs_.find(key); at != procs_.end()) return at->second;
  // a missing export is asked again, so that each miss leaves the loader's text
  void* p = plat::FindExport(Handle, name);
  if (p) procs_.emplace(key, p);
  return p;
}

bool TQzDll::ProcExists(const char* name) const { return Proc(name) != nullptr; }

// ---- Call routines ----

void TQzDll::CallVoid(const char* name) {
  // The cast is the whole contract with the module: nothing checks the parameters, so the routine
  // chosen must match the real signature of the export.
  if (auto f = reinterpret_cast<void (*)()>(Proc(name))) Called(f);
}

void TQzDll::CallClone(const char* name) {
  if (auto f = reinterpret_cast<void (*)(int32_t)>(Proc(name))) Called(f, Clone);
}

void TQzDll::CallText(const char* name, const std::string& text) {
  if (auto f = reinterpret_cast<void (*)(const char*)>(Proc(name))) Called(f, text.c_str());
}

void TQzDll::CallCloneText(const char* name, const std::string& text) {
  if (auto f = reinterpret_cast<void (*)(int32_t, const char*)>(Proc(name))) Called(f, Clone, text.c_str());
}

void TQzDll::CallCloneText3(const char* name, const std::string& t1, const std::string& t2, const std::string& t3) {
  using Fn = void (*)(int32_t, const char*, const char*, const char*);
  if (auto f = reinterpret_cast<Fn>(Proc(name))) Called(f, Clone, t1.c_str(), t2.c_str(), t3.c_str());
}

void TQzDll::CallCloneInt(const char* name, int32_t value) {
  if (auto f = reinterpret_cast<void (*)(int32_t, int32_t)>(Proc(name))) Called(f, Clone, value);
}

void TQzDll::CallInt(const char* name, int32_t value) {
  if (auto f = reinterpret_cast<void (*)(int32_t)>(Proc(name))) Called(f, value);
}

void TQzDll::CallPointer(const char* name, void* pointer) {
  if (auto f = reinterpret_cast<void (*)(void*)>(Proc(name))) Called(f, pointer);
}

// The text goes in as the initial content and comes back up to its first zero. The export is not
// told the limit, so maxLen must be at least what it can write.
void TQzDll::CallBuffer(const char* name, std::string& text, int32_t maxLen) {
  auto f = reinterpret_cast<void (*)(char*)>(Proc(name));
  if (!f) return;
  TDllResult buf(text, maxLen);
  Called(f, buf.Data());
  text = buf.BufferToZero();
}

// Here the export also gets the address of the length, which holds the capacity on entry and is
// read back as the length of the text.
void TQzDll::CallCloneBuffer(const char* name, std::string& text, int32_t maxLen) {
  auto f = reinterpret_cast<void (*)(int32_t, char*, int32_t*)>(Proc(name));
  if (!f) return;
  TDllResult buf(text, maxLen);
  Called(f, Clone, buf.Data(), buf.Len());
  text = buf.Text();
}

// The 0 for a missing export looks the same as a 0 returned by the module; use ProcExists where
// the difference matters.
int32_t TQzDll::FuncClone(const char* name) {
  auto f = reinterpret_cast<int32_t (*)(int32_t)>(Proc(name));
  return f ? Called(f, Clone) : 0;
}

int32_t TQzDll::FuncCloneStatic(const char* name) { return FuncClone(name); }

int32_t TQzDll::FuncCloneText(const char* name, const std::string& text) {
  auto f = reinterpret_cast<int32_t (*)(int32_t, const char*)>(Proc(name));
  return f ? Called(f, Clone, text.c_str()) : 0;
}

int32_t TQzDll::FuncCloneText2(const char* name, const std::string& t1, const std::string& t2) {
  auto f = reinterpret_cast<int32_t (*)(int32_t, const char*, const char*)>(Proc(name));
  return f ? Called(f, Clone, t1.c_str(), t2.c_str()) : 0;
}

int32_t TQzDll::FuncCloneText3(const char* name, const std::string& t1, const std::string& t2, const std::string& t3) {
  using Fn = int32_t (*)(int32_t, const char*, const char*, const char*);
  auto f = reinterpret_cast<Fn>(Proc(name));
  return f ? Called(f, Clone, t1.c_str(), t2.c_str(), t3.c_str()) : 0;
}

int32_t TQzDll::FuncCloneText2Int(const char* name, const std::string& t1, const std::string& t2, int32_t value) {
  using Fn = int32_t (*)(int32_t, const char*, const char*, int32_t);
  auto f = reinterpret_cast<Fn>(Proc(name));
  return f ? Called(f, Clone, t1.c_str(), t2.c_str(), value) : 0;
}

int32_t TQzDll::FuncCloneTextInt(const char* name, const std::string& text, int32_t value) {
  auto f = reinterpret_cast<int32_t (*)(int32_t, const char*, int32_t)>(Proc(name));
  return f ? Called(f, Clone, text.c_str(), value) : 0;
}

bool TQzDll::FuncClonePointer(const char* name, void* pointer) {
  auto f = reinterpret_cast<QzBool (*)(int32_t, void*)>(Proc(name));
  return f ? AsBool(Called(f, Clone, pointer)) : false;
}

// The text is replaced when the export answers true. On false or a missing export it keeps its
// value, whatever the module wrote into the buffer.
bool TQzDll::FuncCloneBuffer(const char* name, std::string& text, int32_t maxLen) {
  auto f = reinterpret_cast<QzBool (*)(int32_t, char*, int32_t*)>(Proc(name));
  if (!f) return false;
  TDllResult buf(text, maxLen);
  bool ok = AsBool(Called(f, Clone, buf.Data(), buf.Len()));
  if (ok) text = buf.Text();
  return ok;
}

bool TQzDll::FindClone(const char* name, const std::string& source, std::string& text, int32_t maxLen) {
  return FindTextsOut(name, source, TOut{text, maxLen});
}

bool TQzDll::FindClone2Int(const char* name, const std::string& t1, const std::string& t2, int32_t value,
                           std::string& text, int32_t maxLen) {
  using Fn = QzBool (*)(int32_t, char*, char*, int32_t, char*, int32_t*);
  auto f = reinterpret_cast<Fn>(Proc(name));
  if (!f) return false;
  // The export takes its inputs as char* rather than const char*, hence TInCopy instead of
  // c_str().
  TInCopy a(t1), b(t2);
  TDllResult buf(text, maxLen);
  bool ok = AsBool(Called(f, Clone, a.Data(), b.Data(), value, buf.Data(), buf.Len()));
  if (ok) text = buf.Text();
  return ok;
}

int32_t TQzDll::FuncCloneOut2(const char* name, const std::string& source, TOut o1, TOut o2) {
  using Fn = int32_t (*)(int32_t, char*, char*, int32_t*, char*, int32_t*);
  auto f = reinterpret_cast<Fn>(Proc(name));
  if (!f) return 0;
  TInCopy s(source);
  TDllResult b1(o1.Text, o1.MaxLen), b2(o2.Text, o2.MaxLen);
  int32_t r = Called(f, Clone, s.Data(), b1.Data(), b1.Len(), b2.Data(), b2.Len());
  // A positive result counts as success and both texts are taken over together. With 0 or a
  // negative number neither changes, but the number still reaches the caller.
  if (r > 0) {
    o1.Text = b1.Text();
    o2.Text = b2.Text();
  }
  return r;
}

int32_t TQzDll::FuncText(const char* name, const std::string& text) {
  auto f = reinterpret_cast<int32_t (*)(const char*)>(Proc(name));
  return f ? Called(f, text.c_str()) : 0;
}

int32_t TQzDll::FuncText2(const char* name, const std::string& t1, const std::string& t2) {
  auto f = reinterpret_cast<int32_t (*)(const char*, const char*)>(Proc(name));
  return f ? Called(f, t1.c_str(), t2.c_str()) : 0;
}

// This signature has neither a Clone number nor a length, so the result is read up to its first
// zero.
bool TQzDll::FindText(const char* name, const std::string& text, std::string& result, int32_t maxLen) {
  auto f = reinterpret_cast<QzBool (*)(char*, char*)>(Proc(name));
  if (!f) return false;
  TInCopy t(text);
  TDllResult buf(result, maxLen);
  bool ok = AsBool(Called(f, t.Data(), buf.Data()));
  if (ok) result = buf.BufferToZero();
  return ok;
}

bool TQzDll::FindText2(const char* name, const std::string& t1, const std::string& t2, std::string& result,
                       int32_t maxLen) {
  auto f = reinterpret_cast<QzBool (*)(char*, char*, char*)>(Proc(name));
  if (!f) return false;
  TInCopy a(t1), b(t2);
  TDllResult buf(result, maxLen);
  bool ok = AsBool(Called(f, a.Data(), b.Data(), buf.Data()));
  if (ok) result = buf.BufferToZero();
  return ok;
}

// ---- The common exports ----

void TQzDll::CloneCreate() { CallPointer("CloneCreate", &Clone); }

// Counterpart of CloneCreate, which passes the address of Clone for the module to fill; here the
// number goes back by value.
void TQzDll::CloneFree() { CallInt("CloneFree", Clone); }

// Eight characters hold four digits of year, two of month and two of day.
void TQzDll::VersionYYYYMMDD(std::string& text) { CallBuffer("VersionYYYYMMDD", text, 8); }

// Gives an empty string when the export is missing, because the preset is empty.
std::string TQzDll::Version() {
  std::string text;
  VersionYYYYMMDD(text);
  return text;
}

// Modules may export this setter under either name; the second is tried when the first is absent.
void TQzDll::LogPathSet(const std::string& folder) {
  CallText(ProcExists("LogPathSet") ? "LogPathSet" : "PathLogSet", folder);
}

void TQzDll::LogLevelSet(int32_t level) { CallInt("LogLevelSet", level); }

void TQzDll::LogDefine() { CallVoid("LogDefine"); }

void TQzDll::LogEnable() { CallVoid("LogEnable"); }

void TQzDll::LogDisable() { CallVoid("LogDisable"); }

void TQzDll::ParamSetClone(const std::string& text) { CallCloneText("ParamSet", text); }

void TQzDll::ParamGetClone(std::string& text, int32_t maxLen) { CallCloneBuffer("ParamGet", text, maxLen); }

// A missing export gives 0, which TLordUse takes as not ready, and it then skips Retreat.
int32_t TQzDll::Alarm() { return FuncClone("Alarm"); }

int32_t TQzDll::Retreat() { return FuncClone("Retreat"); }

// Calls the same export name as ParamSetClone but without the Clone number. The two signatures
// differ, so the choice depends on which one the module implements.
void TQzDll::ParamSet(const std::string& text) { CallText("ParamSet", text); }

void TQzDll::ParamGet(std::string& text, int32_t maxLen) { CallBuffer("ParamGet", text, maxLen); }
