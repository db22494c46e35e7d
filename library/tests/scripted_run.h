#pragma once
// A real program run end to end under the script driver: the script written
// into the folder and named in QZ_UI_SCRIPT, the program started with its
// arguments, its exit code and what it wrote to standard output and error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/tests/run_program.h"

namespace qztest {

using ScriptedRun = ProgramRun;

// program and args are native (UTF-8); the script is UTF-8 text.
// killWhen: as RunProgram's.
inline ScriptedRun RunScripted(const TempDir& dir, const std::string& script, const std::string& program,
                               const std::vector<std::string>& args = {},
                               const std::function<bool()>& killWhen = nullptr) {
  dir.Write("answers.txt", script);
  return RunProgram(dir, program, args, {"QZ_UI_SCRIPT=" + (dir / "answers.txt")}, killWhen);
}

// A script block for the next window whose name or caption is `match`
// (1251), answered by the commands (UTF-8 lines).
inline std::string ScriptWindow(std::string_view match, const std::string& commands) {
  return "window \"" + plat::Cp1251ToUtf8(match) + "\"\n" + commands + "end\n";
}
// A sister module's list window: the row of that index chosen.
inline std::string ScriptRowChosen(int row) {
  return ScriptWindow("FormMain", "  select PanelMainQzColLiListBox #" + std::to_string(row) + "\n  click BitBtnOK\n");
}

}  // namespace qztest
