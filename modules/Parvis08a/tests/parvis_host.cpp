// A host of the departments module for scripted runs: it binds Parvis08a
// through its binding class, hands it one root as all four parents, the year
// and the month, and runs one command:
//   parvis_host <module> <root> <year> <month> card <key>  prints "ExecuteCard=<0|1> key=<key>"
//   parvis_host <module> <root> <year> <month> execute     prints "Execute=<0|1>"
#include <cstdio>
#include <cstdlib>
#include <string>

#include "library/modules/bindings/DllParvis08a.h"

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  TDllParvis08a dll;
  dll.Candidates.push_back(argv[1]);
  if (!dll.Load()) return 2;
  const std::string root = argv[2];
  dll.PathQzBaseSet(root);
  dll.PathBDSet(root);
  dll.PathSysSet(root);
  dll.PathExpSet(root);
  dll.YearSet(std::atoi(argv[3]));
  dll.MonthSet(std::atoi(argv[4]));
  if (dll.Alarm() == 0) return 2;
  const std::string command = argv[5];
  if (command == "card") {
    std::string key = argc > 6 ? argv[6] : "";
    const bool chosen = dll.ExecuteCard(key);
    std::printf("ExecuteCard=%d key=%s\n", chosen ? 1 : 0, key.c_str());
  } else {
    std::printf("Execute=%d\n", dll.Execute());
  }
  std::fflush(stdout);
  dll.Retreat();
  dll.Unload();
  return 0;
}
