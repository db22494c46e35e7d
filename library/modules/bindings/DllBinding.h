#pragma once
// What the binding classes of the module libraries share (one class per
// module, TDll<module>, each a thin layer of typed methods over TLordDll or
// TQzDllFrm):
// - TDllOf: the module's name as a parameter of the class, so the classes of a
//   family that differ only by module name or year share one body;
// - TDllCalls: queries with a default, the data-set pattern, and a raw call
//   for the shapes the library's binding does not offer (a flag byte by
//   reference, a result ahead of the inputs);
// - TDllOlderSetUp, TDllNewerSetUp: the set-up exports for the bindings built
//   straight on TQzDllFrm (TLordDll has them itself).
// Every call looks its export up by name when it is made; a library that is
// not loaded or lacks the export makes it do nothing: queries keep their
// default, Booleans are false, integers 0, out-texts untouched.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "library/modules/LordDll.h"

// A module's file name (without extension) as a class parameter.
template <std::size_t N>
struct TModuleName {
  char Text[N]{};
  consteval TModuleName(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) Text[i] = s[i];
  }
  constexpr std::string_view View() const { return {Text, N - 1}; }
};

// The binding class of the module `Name` with the methods of `Family`.
template <class Family, TModuleName Name>
class TDllOf : public Family {
 public:
  // The module's file name without extension: "Karsen16a" for TDllKarsen16a.
  static constexpr std::string_view Module = Name.View();
};

template <class Base>
class TDllCalls : public Base {
 protected:
  // A query: the result is the default unless the export answers true.
  std::string Query(const char* name, const std::string& key, const std::string& def, std::int32_t maxLen) {
    std::string text = def;
    this->FindClone(name, key, text, maxLen);
    return text;
  }
  std::string Query2(const char* name, const std::string& k1, const std::string& k2, const std::string& def,
                     std::int32_t maxLen) {
    std::string text = def;
    this->FindTextsOut(name, k1, k2, TQzDll::TOut{text, maxLen});
    return text;
  }
  std::string Query3(const char* name, const std::string& t1, const std::string& t2, const std::string& t3,
                     const std::string& def, std::int32_t maxLen) {
    std::string text = def;
    this->FindTextsOut(name, t1, t2, t3, TQzDll::TOut{text, maxLen});
    return text;
  }
  // A text the export writes into an empty buffer; empty unless it answers true.
  std::string BufferText(const char* name, std::int32_t maxLen) {
    std::string text;
    this->FuncCloneBuffer(name, text, maxLen);
    return text;
  }
  // The last steps of the data-set pattern, once the module has computed its
  // data set: its size, then the text in a buffer of exactly that size
  // (empty when the module answers false).
  std::string DatasetFetch(const char* memory, const char* get) {
    const std::int32_t size = this->FuncCloneStatic(memory);
    std::string text;
    if (!this->FuncCloneBuffer(get, text, size)) text.clear();
    return text;
  }

  // Calls the export with the clone first and the given arguments; false,
  // result untouched, when the library is not loaded or lacks the export.
  template <class R, class... A>
  bool CallExport(const char* name, R& result, A... args) {
    using Fn = R (*)(std::int32_t, A...);
    auto f = reinterpret_cast<Fn>(this->Proc(name));
    if (!f) return false;
    result = this->Called(f, this->Clone, args...);
    return true;
  }
};

// The older generation's set-up exports (clone, text) and (clone, integer).
template <class Base>
class TDllOlderSetUp : public Base {
 public:
  void PathAppSet(const std::string& text) { this->CallCloneText("PathAppSet", text); }
  void PathDataSet(const std::string& text) { this->CallCloneText("PathDataSet", text); }
  void PathSystemSet(const std::string& text) { this->CallCloneText("PathSystemSet", text); }
  void PathKimsaSet(const std::string& text) { this->CallCloneText("PathKimsaSet", text); }
  void PathSysDllSet(const std::string& text) { this->CallCloneText("PathSysDllSet", text); }
  void FileNameSet(const std::string& text) { this->CallCloneText("FileNameSet", text); }
  void PrnAppSet(const std::string& text) { this->CallCloneText("PrnAppSet", text); }
  void PrnPathSet(const std::string& text) { this->CallCloneText("PrnPathSet", text); }
  void YearSet(std::int32_t year) { this->CallCloneInt("YearSet", year); }
  void MonthSet(std::int32_t month) { this->CallCloneInt("MonthSet", month); }
};

// The newer generation's folder exports: four parent folders and the viewer.
template <class Base>
class TDllNewerFolders : public Base {
 public:
  void PathQzBaseSet(const std::string& text) { this->CallCloneText("PathQzBaseSet", text); }
  void PathBDSet(const std::string& text) { this->CallCloneText("PathBDSet", text); }
  void PathSysSet(const std::string& text) { this->CallCloneText("PathSysSet", text); }
  void PathExpSet(const std::string& text) { this->CallCloneText("PathExpSet", text); }
  void PrnAppSet(const std::string& text) { this->CallCloneText("PrnAppSet", text); }
};

// The newer generation's set-up exports: the folders, then year and month.
template <class Base>
class TDllNewerSetUp : public TDllNewerFolders<Base> {
 public:
  void YearSet(std::int32_t year) { this->CallCloneInt("YearSet", year); }
  void MonthSet(std::int32_t month) { this->CallCloneInt("MonthSet", month); }
};

// The code-list choice and name look-up of Tarlo08a, which the tariff and
// rate modules answer alike.
template <class Base>
class TDllTarloCodes : public Base {
 public:
  // The list in choosing mode, started at the code; true with the chosen code.
  bool ExecuteTarlo(std::string& code) { return this->FuncCloneBuffer("ExecuteTarlo", code, kDllText); }
  // The name of a code, or the default.
  std::string FindNameOfTarlo(const std::string& code, const std::string& def) {
    return this->Query("FindNameOfTarlo", code, def, kDllText);
  }
};
