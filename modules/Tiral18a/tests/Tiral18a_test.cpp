// The 2018 contribution build's clone numbers through a binding class and
// the module test host (its exports, log and first Alarm are in the builds'
// table of modules/Tiral17a/tests/Tiral17a_test.cpp, its frame in-process in
// modules/Tiral/tests/Frame_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/modules/bindings/DllFamily.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "platform/tests/temp_dir.h"

namespace {

// No program of the suite binds the build: the tests' own binding class.
using TDllTiral18a = TDllOf<TTiralCards, "Tiral18a">;
// The same with the exports at hand, for clones beside the binding's own.
struct TExportsOf18a : TDllTiral18a {
  using TQzDll::Proc;
};

// Beside the binding's clone 0 a second one; with 0 freed the next is the
// largest plus one.
TEST(Tiral18a, ClonesAreNumberedLargestPlusOne) {
  TExportsOf18a dll;
  dll.Candidates = {QZ_MODULE_DLL};
  ASSERT_TRUE(dll.Load());
  EXPECT_EQ(dll.Clone, 0);
  auto create = reinterpret_cast<void (*)(std::int32_t*)>(dll.Proc("CloneCreate"));
  auto free = reinterpret_cast<void (*)(std::int32_t)>(dll.Proc("CloneFree"));
  std::int32_t second = -1, third = -1;
  create(&second);
  EXPECT_EQ(second, 1);
  free(0);
  create(&third);
  EXPECT_EQ(third, 2);
  free(second);
  free(third);
  dll.Clone = -1;
  dll.Unload();
}

class Tiral18aHost : public ::testing::Test {
 protected:
  // The host with the set-up as commands, then `commands`.
  qztest::ScriptedRun Run(const std::vector<std::string>& commands) {
    return qztest::TiralRun(tree, scripts, {.Dll = QZ_MODULE_DLL, .Year = "2018", .Commands = commands});
  }
  qztest::TempDir tree, scripts;
};

TEST_F(Tiral18aHost, AFreedListStartsAgainAtZero) {
  const auto r = Run({"CloneFree", "CloneCreate", "Alarm"});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_NE(r.out.find("CloneFree -\nCloneCreate 0\nAlarm 1\n"), std::string::npos) << r.out;
}

}  // namespace
