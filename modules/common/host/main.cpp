// QzModuleHost: drives one module library from the command line (options,
// commands, answers and exit codes: ModuleHost.h).
#include <iostream>
#include <string>
#include <vector>

#include "modules/common/host/ModuleHost.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  THostSettings settings;
  std::vector<THostLine> lines;
  std::string error;
  if (!HostArgs(args, settings, lines, error, std::cin)) {
    std::cerr << "QzModuleHost: " << error << "\n"
              << "usage: QzModuleHost --dll PATH | --module NAME [option ...] [command ...]\n";
    return kHostBadCommand;
  }
  TModuleHost host(std::cout, std::cerr);
  return host.Run(settings, lines);
}
