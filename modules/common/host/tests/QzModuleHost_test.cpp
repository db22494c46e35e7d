// QzModuleHost run as a program on the library's test modules, its windows
// answered by a window script (QZ_UI_SCRIPT).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/common/host/ModuleHost.h"
#include "platform/codepage.h"
#include "platform/tests/run_program.h"

namespace {

// gtest builds a new fixture object for each test, so every test works in its own dir_. The usual
// path is Options, which creates the directories and lists the arguments, then Run, which starts
// the host, then checks on the exit code, both output streams and sometimes the log directory.
class HostProgram : public ::testing::Test {
 protected:
  static std::string Built(const std::string& module) { return std::string(QZ_TEST_DLL_DIR) + "/" + module + ".so"; }
  // The options of a newer set-up under dir_/root in March 2017, the module's
  // log in dir_/log at level 10.
  std::vector<std::string> Options(const std::string& module) {
    // Only root and log are created. The WinOrvel, Data and System paths below are passed on as
    // names, without being made here.
    std::filesystem::create_directories(dir_ / "root");
    std::filesystem::create_directories(dir_ / "log");
    // These are 16 arguments, and the tests that expect an "argument N" message count from them:
    // the first command after them is argument 17. Adding an option here shifts those numbers.
    return {"--dll",    Built(module),
            "--app",    dir_ / "root/WinOrvel",
            "--data",   dir_ / "root/WinOrvel/Data",
            "--system", dir_ / "root/System",
            "--year",   "2017",
            "--month",  "3",
            "--log",    dir_ / "log",
            "--level",  "10"};
  }
  // The commands go after the options, and args is taken by value, so the caller's vector stays as
  // it was. The script file is written even when the script is empty, so the host has an answer
  // file in every run.
  qztest::ProgramRun Run(std::vector<std::string> args, const std::vector<std::string>& commands,
                         const std::string& script) {
    dir_.Write("answers.txt", script);
    args.insert(args.end(), commands.begin(), commands.end());
    return qztest::RunProgram(dir_, QZ_MODULE_HOST, args, {"QZ_UI_SCRIPT=" + (dir_ / "answers.txt")});
  }
  // directory_iterator throws when dir_/log does not exist, so Options must have run first. The
  // order of the names is unspecified, which is why the tests look at the count, or at a single
  // entry.
  std::vector<std::string> Logs() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "log"))
      names.push_back(e.path().filename().string());
    return names;
  }

  qztest::TempDir dir_;
};

// The message window's buttons by their names, whatever their captions.
const char* const kClickOK = "window FormQzMsg\n  click OKButton\nend\n";
const char* const kClickCancel = "window FormQzMsg\n  click CancelButton\nend\n";

// The file has seven commands and the output seven lines: the "#" line and the blank line print
// nothing.
TEST_F(HostProgram, ASessionFromACommandFile) {
  dir_.Write("commands.txt", "# one session of a host\n"
                             "Alarm\n"
                             "Execute\n"
                             "ExecuteCard 12\n"
                             "find FindNameOfCard t:1 b:10\n"
                             "find LongChecked t:abcdef b:3\n"
                             "\n"
                             "Retreat\n"
                             "CloneFree\n");
  std::vector<std::string> args = Options("QzTestMod");
  args.insert(args.end(), {"--commands", dir_ / "commands.txt"});
  const qztest::ProgramRun r = Run(args, {},
                                   "window QzTestModForm\n"
                                   "  wait 250\n"
                                   "  result 1\n"
                                   "end\n" +
                                       std::string(kClickOK));
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  // The number before a quoted text is its length in the module's code page: "Один" counts 4,
  // although the UTF-8 printed here takes 8 bytes. LongChecked gets six characters with b:3 and
  // answers false, 0 and an empty text. CloneFree has no value to show and prints a dash.
  EXPECT_EQ(r.out, "Alarm 1\n"
                   "Execute 1\n"
                   "ExecuteCard true 3 \"K12\"\n"
                   "FindNameOfCard true 4 \"" +
                       plat::Cp1251ToUtf8("Один"_cp) +
                       "\"\n"
                       "LongChecked false 0 \"\"\n"
                       "Retreat 1\n"
                       "CloneFree -\n");
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> logs = Logs();
  // This has to be an ASSERT, since logs[0] is read next and must exist.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(dir_.Read("log/" + logs[0]).find("QzTestMod: (10) Retreat(0): AlarmCount=0"), std::string::npos);
}

TEST_F(HostProgram, CommandsAsArguments) {
  const qztest::ProgramRun r = Run(
      Options("QzTestMod"), {"Alarm", "ExecuteCard", "find CloneInfo b:4095", "FindText FindText1 t:abc b:50"}, "");
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("CloneInfo")), "Alarm 1\nExecuteCard true 5 \"first\"\n");
  // The double backslash is meant: the host prints a line break inside an answer as the two
  // characters \n, so the whole CloneInfo text stays on one output line.
  EXPECT_NE(r.out.find("\\nYear=2017\\nMonth=3\\n"), std::string::npos) << r.out;
  // The folder was given as dir_/log without a final slash, and the module reports it with one.
  EXPECT_NE(r.out.find("\\nLogFolder=" + (dir_ / "log/") + "\\nLogLevel=10\\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.find("FindText1")), "FindText1 true 13 \"FindText1|abc\"\n");
}

TEST_F(HostProgram, AMissingLibraryExitsAfterTheMessage) {
  // The message's text is the binding's (its own tests read it).
  const std::string missing = dir_ / "none/QzTestMod.so";
  const qztest::ProgramRun r = Run({"--dll", missing, "--module", "QzTestMod", "--app", dir_ / "none"}, {"Alarm"},
                                   kClickCancel);
  EXPECT_EQ(r.exitCode, kHostNoModule) << r.err;
  EXPECT_EQ(r.out, "");
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the message open.
  EXPECT_EQ(r.err.rfind("QzModuleHost: the library could not be loaded from " + missing, 0), 0u) << r.err;
}

// The library is missing here too, but with an empty script nothing closes the message window. The
// exit code is therefore the script's, not kHostNoModule.
TEST_F(HostProgram, AMessageTheScriptDoesNotAnswerEndsTheRun) {
  const qztest::ProgramRun r = Run({"--dll", dir_ / "none.so"}, {"Alarm"}, "");
  EXPECT_EQ(r.exitCode, kHostScriptEnded);
  EXPECT_NE(r.err.find("unexpected window"), std::string::npos) << r.err;
}

TEST_F(HostProgram, ACloneLessModuleIsDrivenTheSameWay) {
  const qztest::ProgramRun r = Run(Options("QzTestBare"), {"func CountCalls", "func CountCalls"}, "");
  EXPECT_EQ(r.exitCode, kHostOk) << r.err;
  // The count going from 1 to 2 shows that both commands reach the same loaded library, which
  // keeps its state between them.
  EXPECT_EQ(r.out, "CountCalls 1\nCountCalls 2\n");
  // Nothing of the protocol answered, so there is no log.
  EXPECT_TRUE(Logs().empty());
}

TEST_F(HostProgram, ARefusedAlarm) {
  std::vector<std::string> args = Options("QzTestOld");
  args.insert(args.end(), {"--setup", "older", "--stem", "fail"});
  const qztest::ProgramRun r = Run(args, {"Alarm", "Execute"}, "");
  EXPECT_EQ(r.exitCode, kHostAlarmRefused) << r.err;
  EXPECT_EQ(r.out, "Alarm 0\n");
  // The 16 options and the four added strings make 20, so Alarm is argument 21. The refusal ends
  // the run, and Execute prints nothing.
  EXPECT_EQ(r.err, "QzModuleHost: argument 21: Alarm refused\n");
}

// Alarm is valid and stands first, yet it prints nothing and leaves no log: the commands are all
// checked before the first one runs. The faulty one is argument 18, after 16 options and Alarm.
TEST_F(HostProgram, ABadCommandRunsNothing) {
  const qztest::ProgramRun r = Run(Options("QzTestMod"), {"Alarm", "func CloneFunc b:1"}, "");
  EXPECT_EQ(r.exitCode, kHostBadCommand);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "QzModuleHost: argument 18: no func routine takes b\n");
  EXPECT_TRUE(Logs().empty());
}

TEST_F(HostProgram, ABadOptionShowsTheUsage) {
  // --month is the last argument, so there is nothing left to take as its value.
  const qztest::ProgramRun r = Run({"--dll", Built("QzTestMod"), "--month"}, {}, "");
  EXPECT_EQ(r.exitCode, kHostBadCommand);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "QzModuleHost: --month needs a value\n"
                   "usage: QzModuleHost --dll PATH | --module NAME [option ...] [command ...]\n");
}

}  // namespace
