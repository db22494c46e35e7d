#pragma once
// Binding of a module library: the candidate paths, the load count, the
// library handle and the clone the module handed out, the missing-module
// message, and one call routine per export shape. Every export is looked up
// by name at the very call; a library that is not loaded or lacks the export
// makes the call do nothing and yield 0, false or unchanged texts.
//
// Result texts: the routine hands the export a buffer of MaxLen+1 bytes
// holding the variable's current text cut to MaxLen (so a caller may pass a
// start value) and, in the "length" shapes, an integer holding MaxLen that the
// export replaces by the length it wrote. The variable is rebuilt from the
// buffer only as each routine says; otherwise it keeps its value.
//
// Every export call holds the close of the window it is made from
// (platform/ui/closehold.h) until it returns: a window that releases its
// modules when it closes, closed while a module lets messages through inside
// a call, would otherwise unload the library the call is to return into.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/modules/QzExport.h"
#include "platform/system.h"
#include "platform/ui/closehold.h"

// Capacities of result texts (the buffer holds one byte more, for the zero):
// most exports answer in a kilobyte with its closing zero; the personnel
// cards, the income-tax code books, the organisation cards and a few others
// take a full kilobyte.
inline constexpr std::int32_t kDllText = 1023;
inline constexpr std::int32_t kDllTextKiB = 1024;

// One result text of a call: MaxLen+1 bytes preset with the caller's text
// cut to MaxLen, and the capacity that the export replaces by the length it wrote.
class TDllResult {
 public:
  TDllResult(const std::string& text, std::int32_t maxLen);
  // The buffer goes back zeroed to the calls after (see the constructor).
  ~TDllResult();
  TDllResult(TDllResult&& other) noexcept = default;
  TDllResult& operator=(TDllResult&&) = delete;
  TDllResult(const TDllResult&) = delete;
  TDllResult& operator=(const TDllResult&) = delete;
  char* Data() { return bytes_.data(); }
  std::int32_t* Len() { return &len_; }
  // The first `length` bytes; a length outside 0..MaxLen (a module that
  // reports the full length of a cut text) never reads past the buffer.
  std::string Text() const;
  // As Text, but ending at the first zero byte (for a buffer the export may
  // leave without setting its length).
  std::string TextToZero() const;
  // The whole buffer up to its first zero byte, whatever length was reported.
  std::string BufferToZero() const;

 private:
  std::int32_t cap_;
  std::vector<char> bytes_;
  std::int32_t len_;
  std::size_t preset_;  // the caller's bytes put in
};

class TQzDll {
 public:
  // One result text of FindTextsOut or FuncCloneOut2: the variable and its capacity.
  struct TOut {
    std::string& Text;
    std::int32_t MaxLen;
  };
  // An in-out text of FindTextsOut that goes as a buffer of kDllTextKiB bytes
  // holding the variable's text, with no capacity passed.
  struct TInOut {
    std::string& Text;
  };

  TQzDll();
  // Releases the library however many loads are outstanding (CloneFree and
  // the free happen once).
  virtual ~TQzDll();
  TQzDll(const TQzDll&) = delete;
  TQzDll& operator=(const TQzDll&) = delete;

  plat::LibHandle Handle = nullptr;
  std::int32_t LoadCount = 0;
  std::string LoadedPath;
  std::string LoadedName;
  std::int32_t Clone = -1;
  std::vector<std::string> Candidates;
  std::string MissingTitle;
  std::string MissingText;
  std::string MissingButton;

  // Life cycle.
  virtual bool LoadDll(bool withMessage);
  virtual bool Load();
  virtual void Unload();

  // Call routines (export name first).
  virtual void CallVoid(const char* name);
  virtual void CallClone(const char* name);
  virtual void CallText(const char* name, const std::string& text);
  virtual void CallCloneText(const char* name, const std::string& text);
  virtual void CallCloneText3(const char* name, const std::string& t1, const std::string& t2, const std::string& t3);
  virtual void CallCloneInt(const char* name, std::int32_t value);
  virtual void CallInt(const char* name, std::int32_t value);
  virtual void CallBuffer(const char* name, std::string& text, std::int32_t maxLen);
  virtual void CallCloneBuffer(const char* name, std::string& text, std::int32_t maxLen);
  virtual std::int32_t FuncClone(const char* name);
  virtual std::int32_t FuncCloneText(const char* name, const std::string& text);
  virtual std::int32_t FuncCloneText3(const char* name, const std::string& t1, const std::string& t2,
                                      const std::string& t3);
  virtual std::int32_t FuncCloneText2Int(const char* name, const std::string& t1, const std::string& t2,
                                         std::int32_t value);
  virtual bool FuncCloneBuffer(const char* name, std::string& text, std::int32_t maxLen);
  virtual bool FindClone(const char* name, const std::string& source, std::string& text, std::int32_t maxLen);
  // Name(clone, args...) -> Boolean, for any number of input texts and
  // results in the export's order: an input goes as a copy the export may
  // scribble on, a result (TOut) as its buffer and length, an in-out text
  // (TInOut) as its buffer alone; every result is taken back only on true.
  template <class... A>
  bool FindTextsOut(const char* name, const A&... args);
  // The same for an export without the clone (the report modules' Execute).
  template <class... A>
  bool FindTextsOutNoClone(const char* name, const A&... args);
  virtual std::int32_t FuncText(const char* name, const std::string& text);
  virtual std::int32_t FuncText2(const char* name, const std::string& t1, const std::string& t2);
  virtual bool FindText(const char* name, const std::string& text, std::string& result, std::int32_t maxLen);
  virtual bool FindText2(const char* name, const std::string& t1, const std::string& t2, std::string& result,
                         std::int32_t maxLen);

  // The common exports.
  virtual void CloneCreate();
  virtual void CloneFree();
  virtual void VersionYYYYMMDD(std::string& text);
  virtual std::string Version();
  virtual void LogPathSet(const std::string& folder);
  virtual void LogLevelSet(std::int32_t level);
  virtual void LogDefine();
  virtual void LogEnable();
  virtual void LogDisable();
  virtual void ParamSetClone(const std::string& text);
  virtual void ParamGetClone(std::string& text, std::int32_t maxLen);
  virtual std::int32_t Alarm();
  virtual std::int32_t Retreat();
  virtual void ParamSet(const std::string& text);
  virtual void ParamGet(std::string& text, std::int32_t maxLen);

  void MissingMessage();
  // MissingText naming the module's file (M.so).
  void SetMissingModule(const std::string& module);
  bool LoadQuiet();
  bool Unloaded() const;
  bool ProcExists(const char* name) const;

  void CallPointer(const char* name, void* pointer);
  std::int32_t FuncCloneText2(const char* name, const std::string& t1, const std::string& t2);
  std::int32_t FuncCloneStatic(const char* name);
  std::int32_t FuncCloneTextInt(const char* name, const std::string& text, std::int32_t value);
  bool FuncClonePointer(const char* name, void* pointer);
  bool FindClone2Int(const char* name, const std::string& t1, const std::string& t2, std::int32_t value,
                     std::string& text, std::int32_t maxLen);
  std::int32_t FuncCloneOut2(const char* name, const std::string& source, TOut o1, TOut o2);

  // The file-name part of a path: the text after its last "\", "/" or ":".
  static std::string FileNamePart(const std::string& path);

 protected:
  // The named export of the loaded library, nullptr when none is loaded or
  // the library lacks it.
  void* Proc(const char* name) const;
  // The export called with its arguments, the calling window's close held
  // meanwhile; every call into a module goes through here.
  template <class Fn, class... A>
  static auto Called(Fn f, A&&... args) {
    const plat::ui::CloseHold hold(plat::ui::CallingForm());
    return f(std::forward<A>(args)...);
  }

 private:
  // The exports found so far in the library at procsOf_ (a list asks the same
  // few names for every row; the loader's search costs more than the call).
  struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  mutable std::unordered_map<std::string, void*, TNameHash, std::equal_to<>> procs_;
  mutable plat::LibHandle procsOf_ = nullptr;

  // An input text the export may scribble on: a copy with its own zero byte.
  struct TInCopy {
    explicit TInCopy(const std::string& s) : Text(s) {}
    char* Data() { return Text.data(); }
    std::tuple<char*> Args() { return {Data()}; }
    void TakeBack() {}
    std::string Text;
  };
  // A result of FindTextsOut: its buffer, and the variable it goes back to.
  struct TOutCopy {
    TOut Out;
    TDllResult Buf;
    std::tuple<char*, std::int32_t*> Args() { return {Buf.Data(), Buf.Len()}; }
    void TakeBack() { Out.Text = Buf.Text(); }
  };
  // An in-out text of FindTextsOut: a buffer of kDllTextKiB bytes, up to its first zero.
  struct TInOutCopy {
    TInOut Out;
    TDllResult Buf;
    std::tuple<char*> Args() { return {Buf.Data()}; }
    void TakeBack() { Out.Text = Buf.BufferToZero(); }
  };
  static TInCopy Held(const std::string& text) { return TInCopy(text); }
  static TOutCopy Held(const TOut& out) { return {out, TDllResult(out.Text, out.MaxLen)}; }
  static TInOutCopy Held(const TInOut& io) { return {io, TDllResult(io.Text, kDllTextKiB - 1)}; }

  std::string FirstCandidateName() const;
  template <bool WithClone, class... A>
  bool CallTexts(const char* name, const A&... args);
};

template <bool WithClone, class... A>
bool TQzDll::CallTexts(const char* name, const A&... args) {
  void* proc = Proc(name);
  if (!proc) return false;
  std::tuple<decltype(Held(args))...> held(Held(args)...);
  auto raw = std::apply([](auto&... h) { return std::tuple_cat(h.Args()...); }, held);
  const bool ok = std::apply(
      [&](auto... a) {
        if constexpr (WithClone) {
          using Fn = QzBool (*)(std::int32_t, decltype(a)...);
          return AsBool(Called(reinterpret_cast<Fn>(proc), Clone, a...));
        } else {
          using Fn = QzBool (*)(decltype(a)...);
          return AsBool(Called(reinterpret_cast<Fn>(proc), a...));
        }
      },
      raw);
  if (ok) std::apply([](auto&... h) { (h.TakeBack(), ...); }, held);
  return ok;
}

template <class... A>
bool TQzDll::FindTextsOut(const char* name, const A&... args) {
  return CallTexts<true>(name, args...);
}

template <class... A>
bool TQzDll::FindTextsOutNoClone(const char* name, const A&... args) {
  return CallTexts<false>(name, args...);
}
