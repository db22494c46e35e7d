// Bestor: the full card file of the personnel module for a working year
// (Bestor.h).
#include <iostream>
#include <string>
#include <vector>

#include "outside/Bestor/Bestor.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  return BestorRun(std::vector<std::string>(argv + 1, argv + argc), plat::ProgramFolder(), std::cerr);
}
