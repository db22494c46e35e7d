// Ulmarsk: the summary-reports host (what it does: Ulmarsk.h).
#include <iostream>
#include <string>
#include <vector>

#include "outside/Ulmar/Ulmarsk.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  return UlmarskRun(std::vector<std::string>(argv + 1, argv + argc), plat::ProgramFolder(), std::cout, std::cerr);
}
