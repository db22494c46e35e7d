#pragma once
// A real program run end to end under the script driver: the script written
// into the folder and named in QZ_UI_SCRIPT, the program started with its
// arguments, its exit code and what it wrote to standard output and error.
#include <string>
#include <vector>

#include "platform/tests/run_program.h"

namespace qztest {

using ScriptedRun = ProgramRun;

// program and args are native (UTF-8); the script is UTF-8 text.
inline ScriptedRun RunScripted(const TempDir& dir, const std::string& script, const std::string& program,
                               const std::vector<std::string>& args = {}) {
  dir.Write("answers.txt", script);
  return RunProgram(dir, program, args, {"QZ_UI_SCRIPT=" + (dir / "answers.txt")});
}

}  // namespace qztest
