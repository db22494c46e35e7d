// QzModuleHost run as a program on fake module libraries placed under real
// names: what the host printed, and what the fake was called with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/common/host/ModuleHost.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"

namespace {

// Starts the host as a process of its own on a fake library and checks its exit code, its output
// and the calls the fake noted. Run passes the window script and the journal through environment
// variables, both files lying in the test's own folder. Journal reads the notes back, so it
// belongs after Run.
class HostOnFakes : public ::testing::Test {
 protected:
  qztest::ProgramRun Run(const std::vector<std::string>& args) {
    // The script is written empty, so no window has an answer waiting.
    dir_.Write("answers.txt", "");
    return qztest::RunProgram(dir_, QZ_MODULE_HOST, args,
                              {"QZ_UI_SCRIPT=" + (dir_ / "answers.txt"), "QZ_FAKE_JOURNAL=" + (dir_ / "journal.txt")});
  }
  std::vector<std::string> Journal(const std::string& module) {
    std::vector<std::string> out;
    const std::string all = dir_.Read("journal.txt"), prefix = module + ": ";
    std::size_t at = 0;
    // Keeps only the module's own lines and cuts the prefix: "QzBare: ParamSet("x")" becomes
    // "ParamSet("x")". A last line without a line end is not counted.
    for (std::size_t end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
      if (all.compare(at, prefix.size(), prefix) == 0)
        out.push_back(all.substr(at + prefix.size(), end - at - prefix.size()));
    return out;
  }

  qztest::TempDir dir_;
};

TEST_F(HostOnFakes, QueriesOfAQueryModule) {
  const std::string dll = PlaceFake("FakeQuery", dir_ / "dll", "Tessar16a");
  const qztest::ProgramRun r = Run({"--dll", dll, "--setup", "none", "Alarm", "find FindNameOfNU t:1010 b:3",
                                    "find FindNameOfNU t:1010 b:1023", "Retreat", "CloneFree"});
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  // The length counts 1251 bytes, so the 13 characters of the name give 13, although the printed
  // UTF-8 is longer.
  EXPECT_EQ(r.out, "Alarm 1\n"
                   "FindNameOfNU false 0 \"\"\n"
                   "FindNameOfNU true 13 \"" +
                       plat::Cp1251ToUtf8("Оклад по дням"_cp) +
                       "\"\n"
                       "Retreat 1\n"
                       "CloneFree -\n");
  const std::vector<std::string> calls = Journal("Tessar16a");
  ASSERT_GE(calls.size(), 4u);
  // No command asked for this: the host creates the clone before the first line runs.
  EXPECT_EQ(calls[0], "CloneCreate()=0");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "FindNameOfNU(0,\"1010\",cap=3)=0"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "CloneFree(0)"), calls.end());
}

TEST_F(HostOnFakes, CloneLessExports) {
  const std::string dll = PlaceFake("FakeBare", dir_ / "dll", "QzBare");
  const qztest::ProgramRun r = Run({"--dll", dll, "--setup", "none", "CallText ParamSet t:x", "FuncText KeyCheck t:7"});
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  // The whole journal is compared, so any clone call around these two exports would fail the test.
  EXPECT_EQ(Journal("QzBare"), (std::vector<std::string>{"ParamSet(\"x\")", "KeyCheck(\"7\")=1"}));
}

}  // namespace
