// The coordination files between copies of the program, with real copies
// running beside the test (orvel_probe) where another copy is needed.
#include "orvel/Instances.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/tests/ask_answers.h"
#include "library/tests/scripted_run.h"
#include "orvel/tests/probe_child.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

using qztest::Child;
namespace fs = std::filesystem;

// The test process and its child copies share one data folder and one log folder. The files left
// there and the log lines are what the tests compare.
class Coordination : public ::testing::Test {
 protected:
  Coordination() {
    // Both folders must exist before the log begins, because the log is written into one and the
    // lock files are made in the other.
    fs::create_directories(data());
    fs::create_directories(dir / "Log");
    LogSetup(plat::Utf8ToCp1251(dir / "Log/"), "Orvel[]: ", 0, 0);
    LogBegin();
  }
  ~Coordination() override { LogEnd(); }
  // Ends with a slash, since file names are appended to it directly. It is UTF-8; TInstances takes
  // the same path converted to 1251.
  std::string data() const { return dir / "Data/"; }
  // The child is a separate process, so its lock is held by someone other than the test. Line()
  // reads what it reports, and Finish() ends it in the orderly way and gives its exit code.
  std::unique_ptr<Child> Copy(const std::string& command) {
    return std::make_unique<Child>(QZ_ORVEL_PROBE, std::vector<std::string>{command, data(), dir / "Log/"});
  }
  // Every log line written so far, by this test and its copies (1251).
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::directory_iterator(dir / "Log")) {
      std::ifstream in(e.path(), std::ios::binary);
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
  // Looks only at whether the file exists, for number 0 the file "0._X_". A killed copy leaves its
  // file behind, so true does not mean that a living copy holds the lock.
  bool Held(int n) const { return fs::exists(data() + std::to_string(n) + "._X_"); }

  qztest::TempDir dir;
  plat::ui::HeadlessScope ui;
  // Must stay declared after dir: members are initialised in this order, and data() reads dir. The
  // Data folder is created later, in the constructor body.
  TInstances here{plat::Utf8ToCp1251(data())};
};

TEST_F(Coordination, AKilledCopysLockIsTakenAgain) {
  auto crashed = Copy("lock");
  ASSERT_EQ(crashed->Line(), "lock 0");
  // Killed, the copy has no chance to delete its file. The next one finds the file free, deletes
  // it with a log line and gets number 0 again instead of 1.
  crashed->Kill();
  EXPECT_TRUE(Held(0));  // left behind
  auto next = Copy("lock");
  EXPECT_EQ(next->Line(), "lock 0");
  EXPECT_NE(Log().find(std::string("Удален файл блокировки \""_cp) + plat::Utf8ToCp1251(data()) + "0._X_\""),
            std::string::npos);
  // An orderly end removes the file and logs the release, in contrast to the kill above.
  EXPECT_EQ(next->Finish(), 0);
  EXPECT_FALSE(Held(0));
  EXPECT_NE(Log().find("Блокировка [0] снята"_cp), std::string::npos);
}

TEST_F(Coordination, TheNextCopyTakesOneMoreThanTheHighestHeld) {
  auto a = Copy("lock");
  ASSERT_EQ(a->Line(), "lock 0");
  auto b = Copy("lock");
  ASSERT_EQ(b->Line(), "lock 1");
  auto c = Copy("lock");
  ASSERT_EQ(c->Line(), "lock 2");
  // Number 1 becomes free while 0 and 2 stay held. The next lock is 2 + 1 = 3, so the gap is not
  // filled, and the count is 3 for the files 0, 2 and 3.
  EXPECT_EQ(b->Finish(), 0);
  ASSERT_TRUE(here.LockSet(true));
  EXPECT_EQ(here.Instance, "3");
  EXPECT_EQ(here.LockCount(), 3);
  // a live lock is never deleted by a scanning copy
  EXPECT_TRUE(Held(0));
  EXPECT_TRUE(Held(2));
  here.LockRelease(true);
  EXPECT_FALSE(Held(3));
  EXPECT_TRUE(Held(0));
  // File 1 went with its own copy's orderly end, so no scan had anything to delete.
  EXPECT_EQ(Log().find("Удален файл блокировки"_cp), std::string::npos);
}

// Copies that start at the same moment scan, delete what they find free and
// create their files at once: each ends with a number of its own.
TEST_F(Coordination, CopiesStartedTogetherHoldDistinctNumbers) {
  std::vector<std::unique_ptr<Child>> copies;
  // All eight are started before the first answer is read. Reading inside this loop would make
  // them take their numbers one after another, and they would no longer compete.
  for (int i = 0; i < 8; ++i) copies.push_back(Copy("lock"));
  // Equal answers fall together in a set, so a size of 8 means that no two copies reported the
  // same number. Which numbers they got is left open.
  std::set<std::string> numbers;
  for (auto& c : copies) numbers.insert(c->Line());
  EXPECT_EQ(numbers.size(), 8u);
  EXPECT_EQ(here.LockCount(), 8);
  for (auto& c : copies) EXPECT_EQ(c->Finish(), 0);
  EXPECT_EQ(here.LockCount(), 0);
}

TEST_F(Coordination, LockingNestsAndGivesUpWhereNoFileCanBeMade) {
  EXPECT_TRUE(here.LockSet(false));
  EXPECT_TRUE(here.LockSet(false));
  // Two sets need two releases: after the first the file is still there, and it goes with the
  // second.
  here.LockRelease(false);
  EXPECT_TRUE(Held(0));
  here.LockRelease(false);
  EXPECT_FALSE(Held(0));
  // This folder is never created, so each try to make a lock file must fail. Three attempts keep
  // the test short.
  TInstances nowhere(plat::Utf8ToCp1251(dir / "Absent/"));
  nowhere.LockAttempts = 3;
  EXPECT_FALSE(nowhere.LockSet(true));
  EXPECT_EQ(nowhere.Instance, "");
  // A release without a lock held is allowed; here it only has to return.
  nowhere.LockRelease(true);
}

// A lock file or wait request made but left without its text (no room for
// it: here a file size limit of 0) is removed again, and no lock is held.
TEST_F(Coordination, AFileThatCannotTakeItsTextIsNotLeftBehind) {
  // The size limit applies to a whole process, so it is set in a forked child. In the test process
  // it would also stop the log and the later tests.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Writing past the limit raises this signal, which by default ends the process. Ignored, it
    // lets the write fail with an error that the code under test can handle.
    signal(SIGXFSZ, SIG_IGN);
    // A file can still be created under a limit of 0, but its first byte cannot be written. That
    // is exactly the state between making the file and giving it its text.
    rlimit lim{0, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(2);
    TInstances full(plat::Utf8ToCp1251(data()));
    full.LockAttempts = 3;
    const bool locked = full.LockSet(false);
    const bool waited = full.WaitSet(false);
    // The exit code is the child's only report: 2 when the limit could not be set, 3 when a lock,
    // a number or a wait request was claimed, otherwise 0. _exit leaves out the cleanup that
    // belongs to the parent.
    _exit(locked || !full.Instance.empty() || waited ? 3 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The exit code below has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_empty(data()));
}

TEST(InstancesText, WordEndings) {
  // 1, 21 and 101 take one ending, while 11 and 111 take the other although they also end in 1.
  // Zero and negative counts give the wording without a number.
  const std::pair<int, std::string_view> cases[] = {
      {1, "Одновременная работа 1 экземпляра программы!"_cp},
      {21, "Одновременная работа 21 экземпляра программы!"_cp},
      {101, "Одновременная работа 101 экземпляра программы!"_cp},
      {2, "Одновременная работа 2 экземпляров программы!"_cp},
      {11, "Одновременная работа 11 экземпляров программы!"_cp},
      {12, "Одновременная работа 12 экземпляров программы!"_cp},
      {111, "Одновременная работа 111 экземпляров программы!"_cp},
      {0, "Одновременная работа нескольких экземпляров программы!"_cp},
      {-1, "Одновременная работа нескольких экземпляров программы!"_cp},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(InstancesText(n), text) << n;
}

TEST_F(Coordination, AStaleWaitRequestGoesSilently) {
  // The temporary stream is closed at the end of this statement, so the request is complete and
  // held by nobody when StartupWait finds it.
  std::ofstream(data() + "_Wait_._Go") << "20190101 10:00:00.000";
  qztest::AskAnswers answers;
  EXPECT_TRUE(StartupWait(here));
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_FALSE(fs::exists(data() + "_Wait_._Go"));
  // StartupWait leaves no lock of its own behind after letting the program start.
  EXPECT_FALSE(Held(0));
  EXPECT_NE(Log().find("Удален файл требования ожидания \""_cp), std::string::npos);
  EXPECT_EQ(Log().find("Ожидание"_cp), std::string::npos);
}

TEST_F(Coordination, AHeldWaitRequestAsksUntilItIsReleased) {
  auto service = Copy("hold-wait");
  ASSERT_EQ(service->Line(), "lock 0 wait 1");
  std::vector<QzQuestion> asked;
  // A handler of its own is needed instead of AskAnswers, because the service copy has to end in
  // the middle of the series. It ends during the third question, so the retry after that finds no
  // request and the start goes on.
  QzAskFn before = QzAskInstall([&](const QzQuestion& q) {
    asked.push_back(q);
    if (asked.size() == 3) {
      EXPECT_EQ(service->Finish(), 0);  // the service procedure ends
    }
    return q.autoResult;  // nobody presses a button
  });
  EXPECT_TRUE(StartupWait(here));
  // Restored before the assertions: the handler refers to local variables, and a failed ASSERT
  // leaves the function at once.
  QzAskInstall(before);
  ASSERT_EQ(asked.size(), 3u);
  for (const QzQuestion& q : asked) {
    EXPECT_EQ(q.title, "Внимание!"_cp);
    // The 2 counts the service copy and the copy that waits.
    EXPECT_EQ(q.text, "\rОдновременная работа 2 экземпляров программы!\r\rОжидание завершения сервисных процедур.\r"_cp
                      "\rЖдем 3 сек.\r"_cp);
    EXPECT_EQ(q.first, "Повтор"_cp);
    EXPECT_EQ(q.second, "Отмена"_cp);
    EXPECT_EQ(q.autoMs, 3000);
    EXPECT_EQ(q.autoResult, kQzAskRetry);
  }
  const std::string log = Log();
  // The first and the last place found are the same only with a single occurrence or none; the
  // next check rules out none.
  EXPECT_EQ(log.find("Ожидание"_cp), log.rfind("Ожидание"_cp));  // logged once
  EXPECT_NE(log.find("Ожидание"_cp), std::string::npos);
}

// The message of a real copy under the script driver: each "wait 3000" lets
// it answer "Повтор" by itself, then the user cancels.
TEST_F(Coordination, TheWaitMessageRepeatsByItselfUntilCancelled) {
  auto service = Copy("hold-wait");
  ASSERT_EQ(service->Line(), "lock 0 wait 1");
  // The program's texts are in 1251, but the script and the output it prints are compared in
  // UTF-8, hence the conversions.
  const std::string block = "window \"" + plat::Cp1251ToUtf8("Внимание!"_cp) + "\"\n";
  // Three messages are expected: two are left alone for 3000 ms, the delay after which the
  // question answers itself, and the third is cancelled by hand.
  const std::string script = block + "  print Label1\n  wait 3000\nend\n" + block + "  wait 3000\nend\n" + block +
                             "  click \"" + plat::Cp1251ToUtf8("Отмена"_cp) + "\"\nend\n";
  qztest::TempDir run;
  const auto r = qztest::RunScripted(run, script, QZ_ORVEL_PROBE, {"startup", data(), dir / "Log/"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(plat::Cp1251ToUtf8("Ждем 3 сек."_cp)), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("cancel\n")) << r.out;
  // Cancelling leaves the request in place, for it belongs to the service copy, whose own end
  // deletes it below.
  EXPECT_TRUE(fs::exists(data() + "_Wait_._Go"));
  EXPECT_EQ(service->Finish(), 0);
  EXPECT_FALSE(fs::exists(data() + "_Wait_._Go"));
}

TEST_F(Coordination, ACommandThatMustRunAloneIsRefusedBesideAnotherCopy) {
  ASSERT_TRUE(here.LockSet(true));
  int runs = 0;
  qztest::AskAnswers answers;
  // Alone, the command runs with the wait request in place for as long as its body lasts; the
  // request is gone as soon as the call returns.
  EXPECT_TRUE(CommandRunAlone(here, CommandOfCaption("&Итоговый файл"_cp), [&] {
    ++runs;
    EXPECT_TRUE(fs::exists(data() + "_Wait_._Go"));
  }));
  EXPECT_FALSE(fs::exists(data() + "_Wait_._Go"));
  auto other = Copy("lock");
  ASSERT_EQ(other->Line(), "lock 1");
  EXPECT_FALSE(CommandRunAlone(here, CommandOfCaption("&Итоговый файл"_cp), [&] { ++runs; }));
  // Still 1 from the first call: the refused command's body was not entered.
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].title, "Внимание!"_cp);
  EXPECT_EQ(answers.asked[0].first, "Отмена"_cp);
  // The message and the log name the command without the "&" of its menu caption; the next test
  // shows the same for the trailing dots.
  EXPECT_EQ(answers.asked[0].text, "\rКоманду \"Итоговый файл\"\rвыполнить НЕВОЗМОЖНО!\r\r"_cp
                                   "Одновременная работа 2 экземпляров программы!\r"_cp);
  EXPECT_NE(Log().find("Команда \"Итоговый файл\" НЕ выполнена (БЛОКИРОВКА)"_cp), std::string::npos);
  EXPECT_EQ(other->Finish(), 0);
  here.LockRelease(true);
}

TEST_F(Coordination, ARequestHeldElsewhereFailsTheWaitCheck) {
  ASSERT_TRUE(here.LockSet(true));
  // Takes only the wait request and no lock, so this copy still counts as the only one. The
  // refusal then comes from the request, with a text different from the one for a second copy.
  TInstances other(here.DataFolder);
  ASSERT_TRUE(other.WaitSet(false));
  qztest::AskAnswers answers;
  // The body must not run at all; if it did, FAIL would mark the test.
  EXPECT_FALSE(CommandRunAlone(here, CommandOfCaption("Настройка (Параметры)..."_cp), [] { FAIL(); }));
  ASSERT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(answers.asked[0].text, "\rКоманду \"Настройка (Параметры)\"\rвыполнить НЕВОЗМОЖНО!\r\r"_cp
                                   "Сбой установки требования ожидания!\r"_cp);
  other.WaitRelease(false);
  EXPECT_TRUE(fs::exists(data() + "_Wait_._Go") == false);  // the holder's own release deleted it
  here.LockRelease(true);
}

TEST(UpdateMarkers, TheLatestUpdateFollowsTheVersion) {
  // The changed flag follows the presence of the version file, not a rise of the maximum. In the
  // third case 20190101 is below the stored 20190410: the maximum stays, the label takes it, and
  // the result is still true.
  struct Case {
    const char* ver;     // nullptr: no file
    const char* verMax;  // nullptr: no file
    std::string maxAfter;
    std::string_view label;
    bool changed;
  } cases[] = {
      {"20190520", "20190410", "20190520", " Версия 2019.03.07 - 2019.05.20 "_cp, true},
      {nullptr, "20190301", "20190301", " Версия 2019.03.07 "_cp, false},
      {"20190101", "20190410", "20190410", " Версия 2019.03.07 - 2019.04.10 "_cp, true},
      {"20190601\r\n", nullptr, "20190601", " Версия 2019.03.07 - 2019.06.01 "_cp, true},
      {nullptr, nullptr, "", " Версия 2019.03.07 "_cp, false},
  };
  for (const Case& c : cases) {
    qztest::TempDir dir;
    if (c.ver) dir.Write("_Ver_._OK", c.ver);
    if (c.verMax) dir.Write("_VerMax_._OK", c.verMax);
    std::string label(" Версия 2019.03.07 "_cp);
    // The label is both input and output: it goes in with the program's own version and may come
    // back with the latest update added as the end of a range.
    EXPECT_EQ(UpdateMarkersCheck(plat::Utf8ToCp1251(dir.path() + "/"), "20190307", label), c.changed);
    EXPECT_EQ(label, c.label);
    EXPECT_FALSE(fs::exists(dir / "_Ver_._OK"));
    // Compares only the date, the first eight characters; whatever may follow it in the file is
    // left open.
    EXPECT_EQ(dir.Read("_VerMax_._OK").substr(0, 8), c.maxAfter);
  }
}

}  // namespace
