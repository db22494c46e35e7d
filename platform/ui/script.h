#pragma once
// The script driver: runs a real program without display or person. The
// environment variable QZ_UI_SCRIPT names a script file (UTF-8 text) that
// answers the program's windows; a modal window the script does not answer
// ends the run at once (exit code 3) with a message naming the window.
//
// Script format, one command a line; blank lines and lines starting with "#"
// are ignored; arguments are separated by blanks, and an argument holding
// blanks is written in double quotes (\" and \\ inside quotes):
//
//   window <match> [every]   the next window (modal, or the main form of the
//                            program) whose name, caption or kind equals
//                            <match> (case ignored; "*" = any) is answered by
//                            the commands up to "end"; with "every" each such
//                            window is. Windows take the blocks in file order.
//   window <match> busy      once every window block before it in the file
//                            has been taken, the commands run the next time
//                            the program lets its pending messages through
//                            while a visible window of <match> is open: a
//                            button such as "Стоп" pressed while a long
//                            command of that window runs.
//   file <match> <path>      the next open or save dialog whose title or name
//                            equals <match> returns <path>; "file <match> -"
//                            cancels it.
//   end                      closes a window block.
//
// Commands inside a window block (a <control> is a name or a caption, searched
// in the window; "." is the focused control):
//   set <control> <text>     sets the text of an edit, memo or combo box (as
//                            the program would, firing OnChange)
//   type <control> <text>    focuses the control and types the text key by key
//   check <control> 0|1      sets a check box or radio button
//   select <control> <item>  selects a list, combo box, radio group or page by
//                            its text (or "#n" for index n)
//   click <control>          clicks a button, check box or any control
//   menu <item>              clicks the window's menu item (name or caption
//                            without "&"; a path "File/Exit" goes down the menu)
//   key <control> <key>      presses a key: Enter, Esc, Tab, F1..F12, Del,
//                            Ins, Up, Down, Left, Right, Home, End, PgUp,
//                            PgDn, Space, Back, or one character; a "Ctrl+",
//                            "Shift+" or "Alt+" prefix adds the shift key
//   wait <ms>                advances the clock (timers fire)
//   expect <control> <text>  fails the run unless the control's text is <text>
//   print <control>          writes the control's text to standard output
//   result <n>               sets the window's modal result
//   close                    closes the window as from its system menu
//
// A block that ends with the window still open fails the run. Texts are
// converted from UTF-8 to 1251 when the script is read.
#pragma GCC visibility push(default)

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/headless.h"

namespace plat::ui {

struct ScriptCommand {
  std::string verb;
  std::vector<std::string> args;  // 1251
  int line = 0;
};

struct ScriptBlock {
  enum class Type { Window, File };
  Type type = Type::Window;
  std::string match;
  bool every = false;
  bool busy = false;  // run while the window's command lets messages through
  std::string path;   // File blocks; "-" cancels
  std::vector<ScriptCommand> commands;
  int line = 0;
};

// Parses a script text; on an error returns false with a message naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptBlock>& blocks, std::string& error);

// Runs the commands of one block against a window; false with a message on failure.
bool RunScriptCommands(Form& form, const std::vector<ScriptCommand>& commands, HeadlessDriver& driver,
                       std::string& error);

class ScriptDriver : public HeadlessDriver {
 public:
  // Reads the script; an unreadable or malformed script ends the run with a message.
  explicit ScriptDriver(const std::string& path);
  // Built from blocks already parsed (tests).
  explicit ScriptDriver(std::vector<ScriptBlock> blocks);
  void RunMain(Form* form) override;

 protected:
  void Unanswered(Form* form) override;

 private:
  struct TBusy {
    std::string match;
    std::shared_ptr<std::vector<ScriptCommand>> commands;
    std::size_t after;  // the window blocks before it
    bool done = false;
  };
  void Install(std::vector<ScriptBlock> blocks);
  void RunBusy();
  std::string path_;
  std::shared_ptr<std::vector<bool>> taken_ = std::make_shared<std::vector<bool>>();
  std::vector<TBusy> busy_;
};

// Ends the run: message on standard error, exit code 3.
[[noreturn]] void ScriptAbort(const std::string& message);

}  // namespace plat::ui

#pragma GCC visibility pop
