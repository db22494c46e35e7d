#pragma once
// A contribution build as the module test host runs it in the tests: the
// four parents below the tree (Q/, B/, S/, E/, or another installation
// base), an empty viewer and the year as a text given as commands, since
// the builds take no integer year; then the commands, the windows answered
// by a script. And what the runs logged into a folder of the tree, as UTF-8.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "library/tests/scripted_run.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

struct TiralHostRun {
  std::string Dll;
  std::string Year;
  std::vector<std::string> Commands;
  std::string Script;
  bool Log = true;     // --log <tree>/Log/ at level 10
  std::string QzBase;  // empty: <tree>/Q/
  // Asked while the program runs; true kills it (RunProgram).
  std::function<bool()> KillWhen = nullptr;
};

inline ScriptedRun TiralRun(const TempDir& tree, const TempDir& scripts, const TiralHostRun& run) {
  for (const char* f : {"Q", "B", "S", "E", "Log"}) std::filesystem::create_directories(tree / f);
  std::vector<std::string> args = {"--dll", run.Dll, "--setup", "none", "--level", "10"};
  if (run.Log) args.insert(args.end(), {"--log", tree / "Log/"});
  for (const std::string& c :
       {"call PathQzBaseSet t:" + (run.QzBase.empty() ? tree / "Q/" : run.QzBase), "call PathBDSet t:" + tree / "B/",
        "call PathSysSet t:" + tree / "S/", "call PathExpSet t:" + tree / "E/", std::string("call PrnAppSet t:"),
        "call YearSet t:" + run.Year})
    args.push_back(c);
  args.insert(args.end(), run.Commands.begin(), run.Commands.end());
  return RunScripted(scripts, run.Script, QZ_MODULE_HOST, args, run.KillWhen);
}

// The window's run: Alarm, Execute, Retreat.
inline ScriptedRun TiralWindowRun(const TempDir& tree, const TempDir& scripts, const std::string& dll,
                                  const std::string& year, const std::string& script) {
  return TiralRun(tree, scripts,
                  {.Dll = dll, .Year = year, .Commands = {"Alarm", "Execute", "Retreat"}, .Script = script});
}

// A path as the library writes it into the log.
inline std::string TiralLogged(std::string path) {
  for (char& ch : path)
    if (ch == '/') ch = '\\';
  return path;
}

inline std::string TiralLog(const TempDir& tree, const std::string& folder = "Log") {
  std::string text;
  if (!std::filesystem::exists(tree / folder)) return text;
  for (const auto& e : std::filesystem::directory_iterator(tree / folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    text += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return plat::Cp1251ToUtf8(text);
}

}  // namespace qztest
