#pragma once
// The installed tree as a user gets it: the build's install rules run into a
// test's folder (cmake --install), for tests that start the programs there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/run_program.h"
#include "platform/tests/temp_dir.h"

namespace qztest {

// Installs the whole tree into `prefix`, the programs and libraries
// without their debugging sections when `stripped` (a tenth of the size);
// false (with the reason added to the test's failures) when the install fails.
inline bool InstallTreeInto(const TempDir& logs, const std::string& prefix, bool stripped = false) {
  std::vector<std::string> args = {"--install", QZ_BINARY_DIR, "--prefix", prefix};
  if (stripped) args.push_back("--strip");
  const ProgramRun r = RunProgram(logs, QZ_CMAKE, args);
  if (r.exitCode != 0) ADD_FAILURE() << "cmake --install: " << r.err;
  return r.exitCode == 0;
}

}  // namespace qztest
