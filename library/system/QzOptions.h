#pragma once
// The programs' command line: every argument longer than one character that
// starts with "-" or "/" is an option; its name is the text after that
// character up to the first ":" in upper case, its value the text after the
// ":" (empty without one). A later option of a name replaces an earlier one;
// other arguments are ignored. A value "*<letter>\<path>" is the special
// mode: the letter (upper case) chooses the base the path is entered from,
// as each program says, and the path is the rest trimmed of blanks.
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TQzOption {
  bool Given = false;
  std::string Value;
  char Mode = 0;  // the special mode's letter, 0 without
};

class TQzOptions {
 public:
  // Reads the arguments (1251, the program's name not among them) up to the
  // first "?" option; Help() then tells it was there.
  explicit TQzOptions(const std::vector<std::string>& args);

  bool Help() const { return help_; }
  // The option of that name; one not given when the line has none.
  const TQzOption& operator[](std::string_view name) const;

 private:
  std::map<std::string, TQzOption, std::less<>> options_;
  bool help_ = false;
};

// The folders a program derives at start-up, one step after the other: each
// step enters its folder from a base into a sub-folder (relative or
// absolute), making it when missing, without asking when quiet. Once a step
// failed the later ones are neither entered nor made: their folder is then
// the base.
struct TQzFolderSteps {
  bool Ok = true;
  void Enter(std::string& folder, const std::string& base, std::string_view sub, bool quiet);
};

// The full form of a folder (ending with "\"), resolved against the current folder.
std::string QzFullFolder(std::string_view folder);
