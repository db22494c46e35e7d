// A small program over the main program's units, for the tests that need
// real copies running side by side. Paths are native; it prints what
// happened, one line each, and a copy that holds something holds it until
// its standard input ends.
//   orvel_probe lock <data> <log>       instance lock: "lock <n>", released at the end
//   orvel_probe hold-wait <data> <log>  instance lock and wait request: "lock <n> wait <1|0>"
//   orvel_probe startup <data> <log>    the start-up wait: "go" or "cancel"
//   orvel_probe start <program folder> [options]
//                                       the start-up up to the data check and the
//                                       first run: "started", "failed", or where it stopped
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/base/QzLog.h"
#include "library/modules/QzBuildData.h"
#include "orvel/FirstRun.h"
#include "orvel/Instances.h"
#include "platform/codepage.h"

namespace {

std::string Folder(const char* native) {
  std::string f = plat::Utf8ToCp1251(native);
  return f.ends_with('/') ? f : f + "/";
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Until the test closes our input.
void Hold() {
  char c;
  while (read(0, &c, 1) > 0) {
  }
}

// The start-up's steps that come before the main window shows.
int Start(const std::string& app, const std::vector<std::string>& options) {
  THeadVar& hv = HV();
  if (!OptionsParse(hv, options, app, plat::Utf8ToCp1251(std::filesystem::current_path().string()))) {
    Say("options");
    return 0;
  }
  LogSetup(hv.PathLog, "Orvel[]: ", 0, hv.LogLevel);
  LogBegin();
  TInstances& instances = Instances();
  instances.DataFolder = hv.PathData;
  if (!StartupWait(instances)) {
    Say("cancel");
    return 0;
  }
  if (!instances.LockSet(true)) {
    Say("no lock");
    return 0;
  }
  TDatabaseIni settings;
  settings.SetFileName(hv.FileIniD);
  Say(DataBaseCheck(hv, instances, settings) ? "started" : "failed");
  instances.LockRelease(true);
  LogEnd();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QzBuildSet(QzBuildOf("Orvel"));
  const std::string command = argv[1];
  if (command == "start") {
    std::vector<std::string> options;
    for (int i = 3; i < argc; ++i) options.push_back(plat::Utf8ToCp1251(argv[i]));
    return Start(Folder(argv[2]), options);
  }
  if (argc < 4) return 2;
  TInstances& instances = Instances();
  instances.DataFolder = Folder(argv[2]);
  LogSetup(Folder(argv[3]), "Orvel[]: ", 0, 20);
  LogBegin();
  if (command == "lock" || command == "hold-wait") {
    const bool locked = instances.LockSet(true);
    std::string line = "lock " + (locked ? instances.Instance : std::string("-"));
    if (command == "hold-wait") line += instances.WaitSet(true) ? " wait 1" : " wait 0";
    Say(line);
    Hold();
    instances.WaitRelease(true);
    instances.LockRelease(true);
    return 0;
  }
  if (command == "startup") {
    Say(StartupWait(instances) ? "go" : "cancel");
    return 0;
  }
  return 2;
}
