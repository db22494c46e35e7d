#pragma once
// The section 5 line editor and its code-pair editor without their widgets.
// A line is seven texts and a list of code pairs; a pair's column 8 code is
// chosen from two books of the code reference module, never typed.
// Questions go through QzAsk.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "modules/Pelkor18a/Periods.h"

class TDllQzBs10a;

// The seven edits of a line, columns 1 to 7.
enum TRazd5Edit : int { kR5N, kR5NO, kR5NP, kR5M, kR5F, kR5HT, kR5ND };
inline constexpr std::array<const char*, 7> kRazd5Edits = {"EditN", "EditNO", "EditNP", "EditM",
                                                           "EditF", "EditHT", "EditND"};
// The captions of their labels (the questions name them).
extern const std::array<std::string_view, 7> kRazd5Captions;

// Key filters: digits and Backspace; a decimal number without sign ("," typed
// as "."), one point. The key as taken, 0 when refused.
char Razd5DigitKey(char key);
char Razd5DecimalKey(std::string_view text, char key);

class TRazd5Model {
 public:
  std::string Year;
  std::array<std::string, 7> Edits;
  std::vector<TCodePair> Pairs;  // sorted
  int Selected = -1;
  std::string Focus;
  // The code-pair window: true with the pair changed.
  std::function<bool(TCodePair&)> PairEditor;

  void CodesTextSet(std::string_view text);
  std::string CodesTextGet() const { return CodesTextBuild(Pairs); }
  bool HasSelection() const { return Selected >= 0 && Selected < int(Pairs.size()); }
  void Add();
  void Edit();
  void Delete();
  bool FieldsCheck();
  void Prepare() {}
  bool CheckInput() { return FieldsCheck(); }

 private:
  void Sort();
};

// The code-pair window: the chooser over the reference module's books.
class TRazd589Model {
 public:
  std::string Year;
  std::string PathSystem;  // the books' folder
  std::string EditOUT, EditKPS;
  std::string Focus;
  // The loaded code reference module; none: the choosers show the missing-module message.
  TDllQzBs10a* Books = nullptr;
  std::string MissingText;

  // "ОУТ" (false) or "Выслуга" (true).
  void Choose(bool service);
  void ClearOut();
  void ClearKps();
  // The save rule: false keeps the window open.
  bool OutCheck();
  void Prepare() {}
  bool CheckInput() { return OutCheck(); }
};

// Runs the code-pair window: the reference module loaded with its message,
// set up, raised; the window shown; lowered and unloaded however it ends.
// False without the module or when the window was not accepted.
bool Razd589Execute(TDllQzBs10a* dll, const std::function<void(TDllQzBs10a&)>& setUp,
                    const std::function<bool()>& show);
