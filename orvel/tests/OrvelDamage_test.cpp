// A calculated January in the installed program (month_run.h), then what a
// user meets with damaged files and a full disk: a card file whose last
// block was lost refuses the calculation and leaves the totals as they were;
// a run that fails midway (an empty code book) puts the totals back, and the
// pay slips print the month as before; settings of a damaged block size end
// the program with the message; a data folder with no room for the reserve
// copy, or none for the lock file, is told, with no success and no lock left.
// The small folder is a file system of its own where the test may mount one
// (as root), otherwise the program runs under a file size limit.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "library/base/QzSys.h"
#include "library/tests/record_clock.h"
#include "orvel/tests/month_run.h"

namespace orvelmonth {
namespace {

const std::string kMain = "window \"" + U("Орвел (Версия 2019.03.07) "_cp) + "\"\n";
// Every message of these titles printed and given up (closed with "Отмена").
std::string Told(std::initializer_list<std::string_view> titles) {
  std::string out;
  for (std::string_view t : titles) out += "window \"" + U(t) + "\" every\n  print Label1\n  result 2\nend\n";
  return out;
}
const std::string kToldAndCancelled = Told(
    {"QzBase - Сообщение"_cp, "Сообщение"_cp, "Внимание!"_cp, "Внимание! Ошибка!"_cp});
const std::string kCalculate = kMain +
                               "  menu N10\nend\nwindow FormRasorvel\n  check RadioButtonRasAll 1\n"
                               "  click ButtonRas\n  close\nend\n" +
                               kToldAndCancelled;
const std::string kSlips = kMain + "  menu N11\nend\nwindow FormPRN_Kr\n  check RadioButtonRasAll 1\n"
                                   "  click BitBtnRtf\n  click BitBtnCancel\nend\n";

// The amounts after "К выдаче:" of printed slips, in their order.
std::vector<std::string> Paid(const std::string& slips) {
  std::vector<std::string> paid;
  const std::string label = S("К выдаче:"_cp) + "}\\cell", bold = "{\\b ";
  for (std::size_t at = slips.find(label); at != std::string::npos; at = slips.find(label, at + 1)) {
    const std::size_t from = slips.find(bold, at + label.size()) + bold.size();
    paid.push_back(slips.substr(from, slips.find('}', from) - from));
  }
  return paid;
}

// The lock files of a folder.
std::vector<std::string> Locks(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().ends_with("._X_")) out.push_back(e.path().filename().string());
  return out;
}

class OrvelDamage : public OrvelMonthTree {
 protected:
  void TearDown() override {
    if (mounted_) umount2(Data().c_str(), MNT_DETACH);
  }
  // January calculated and printed; its slips' amounts and its files kept.
  void JanuaryKept() {
    ASSERT_NO_FATAL_FAILURE(January());
    paid_ = Paid(qztest::ReadAll(Data() + "Kore.rtf"));
    ASSERT_EQ(paid_.size(), 4u);
    fs::copy(Data(), scripts / "january", fs::copy_options::recursive);
  }
  // The data folder as January left it.
  void Back() {
    for (const auto& e : fs::directory_iterator(Data())) fs::remove_all(e.path());
    fs::copy(scripts / "january", Data(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  std::string Totals() const { return qztest::ReadAll(Data() + "2019/Soval01.QzB"); }
  // A script given as text, run as Run runs a fixture.
  qztest::ProgramRun RunText(const std::string& script) {
    scripts.Write("answers.txt", script);
    const char* path = std::getenv("PATH");
    return qztest::RunProgram(scripts, tree / "WinOrvel/Orvel", {"/2L:10"},
                              {"QZ_UI_SCRIPT=" + (scripts / "answers.txt"),
                               "PATH=" + tools.path() + ":" + (path ? path : "")});
  }
  // The same with files limited to `limit` bytes (the standard output a pipe,
  // which the limit does not touch).
  qztest::ProgramRun RunLimited(const std::string& script, rlim_t limit) {
    scripts.Write("answers.txt", script);
    int out[2];
    if (pipe(out) != 0) return {};
    const std::string program = tree / "WinOrvel/Orvel", answers = "QZ_UI_SCRIPT=" + (scripts / "answers.txt");
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
      rlimit lim{limit, limit};
      setrlimit(RLIMIT_FSIZE, &lim);
      putenv(const_cast<char*>(answers.c_str()));
      execl(program.c_str(), program.c_str(), "/2L:10", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    qztest::ProgramRun r;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
  }
  // The data folder on a small file system of its own with `room` bytes left
  // free; false where none can be mounted.
  bool SmallDataFolder(std::uint64_t room) {
    if (geteuid() != 0) return false;
    if (!mounted_) {
      const std::string kept = scripts / "data";
      fs::rename(Data(), kept);
      fs::create_directories(Data());
      if (mount("tmpfs", Data().c_str(), "tmpfs", 0, "size=2m") != 0) {
        fs::remove(Data());
        fs::rename(kept, Data());
        return false;
      }
      mounted_ = true;
      fs::copy(kept, Data(), fs::copy_options::recursive);
    }
    fs::remove(Data() + "filler");
    for (const std::string& lock : Locks(Data())) fs::remove(Data() + lock);
    struct statvfs st;
    if (statvfs(Data().c_str(), &st) != 0) return false;
    const std::uint64_t free = std::uint64_t(st.f_bavail) * st.f_frsize;
    std::ofstream(Data() + "filler", std::ios::binary) << std::string(free > room ? free - room : 0, 'f');
    return true;
  }

  std::vector<std::string> paid_;
  bool mounted_ = false;
};

TEST_F(OrvelDamage, DamagedFilesAndAFullDiskNeverPassAsACalculatedMonth) {
  ASSERT_NO_FATAL_FAILURE(JanuaryKept());
  const std::string january = Totals();
  const std::string readFailed = U("\rОшибка чтения заголовка записи!\r"_cp);
  const std::string notDone = U("\rРасчет НЕ выполнен!\rБыли обнаружены ошибки.\r"_cp);

  {
    SCOPED_TRACE("the card file lost its last block");
    const std::string cards = Data() + "2019/Karsen01.QzB";
    const auto raw = qztest::RawRead(qztest::ReadAll(cards));
    ASSERT_TRUE(raw.problems.empty()) << raw.Problems();
    ASSERT_FALSE(raw.records.empty());
    const std::vector<std::int32_t>& blocks = raw.records.back().blocks;
    ASSERT_GT(blocks.size(), 1u);
    qztest::Patch(cards, 48 + std::size_t(blocks.back()), std::string(128, '\0'));
    const auto r = RunText(kCalculate);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(readFailed), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(U("Расчет произведен."_cp)), std::string::npos) << r.out;
    EXPECT_EQ(Totals(), january);
    Back();
  }
  {
    SCOPED_TRACE("the code book is empty: the run fails after the accruals were written");
    qztest::WriteAll(Data() + "2019/Tessar.QzB", "");  // no record file at all
    const auto r = RunText(kCalculate);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(notDone), std::string::npos) << r.out;
    EXPECT_EQ(Totals(), january);
    fs::remove(Data() + "Kore.rtf");
    const auto slips = RunText(kSlips);
    EXPECT_EQ(slips.exitCode, 0) << slips.err;
    EXPECT_EQ(Paid(qztest::ReadAll(Data() + "Kore.rtf")), paid_);
    Back();
  }
  {
    SCOPED_TRACE("settings of a damaged block size");
    qztest::Patch(Data() + "Init.QzB", 32, qztest::IntBytes(1 << 30));
    const auto r = RunText(kToldAndCancelled + kMain + "  print LabelDate\nend\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find(U("Январь"_cp)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(U("\rне является Базой Данных формата QzBase!\r"_cp)), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(U("2011"_cp)), std::string::npos) << r.out;
    Back();
  }
  // a data folder with room for the lock file and the wait request of the
  // command (a page each), not for the reserve copy
  const bool small = SmallDataFolder(2 * 4096);
  {
    SCOPED_TRACE(small ? "a small file system" : "a file size limit");
    const auto r = small ? RunText(kCalculate) : RunLimited(kCalculate, january.size() - 1);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(U("\rРезерв итоговой базы данных НЕ создан!\r"_cp)), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(U("Расчет произведен."_cp)), std::string::npos) << r.out;
    EXPECT_EQ(Totals(), january);
    EXPECT_TRUE(Locks(Data()).empty());
  }
  // none for the lock file
  const std::string lockText = U("Не удалось создать файл блокировки в папке\r\""_cp);
  const std::string lockScript = kToldAndCancelled + kMain + "  print LabelDate\nend\n";
  {
    SCOPED_TRACE("no room for the lock file");
    const auto r = small && SmallDataFolder(0) ? RunText(lockScript) : RunLimited(lockScript, 8);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(lockText), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("WinOrvel\\Data\\\"\r"), std::string::npos) << r.out;  // the folder named
    EXPECT_EQ(r.out.find(U("Январь"_cp)), std::string::npos) << r.out;
    EXPECT_TRUE(Locks(Data()).empty());
    EXPECT_EQ(Totals(), january);
  }
}

// The card file damaged in every way a copy can be: the calculation tells
// the read failure, is not done and leaves the totals as they were; a
// changed block size that happens to read right calculates the month as the
// sound file does.
TEST_F(OrvelDamage, DamagedCardFilesAreNeverCalculated) {
  ASSERT_NO_FATAL_FAILURE(JanuaryKept());
  const std::string january = Totals();
  const std::string readFailed = U("\rОшибка чтения заголовка записи!\r"_cp);
  const std::string done = U("Расчет произведен."_cp);
  const std::string cards = Data() + "2019/Karsen01.QzB";
  const std::string sound = qztest::ReadAll(cards);
  const auto raw = qztest::RawRead(sound);
  ASSERT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_FALSE(raw.records.empty());
  const qztest::RawRecord& last = raw.records.back();
  ASSERT_GT(last.blocks.size(), 1u);
  // the month printed again: the amounts of its pay slips
  auto slips = [&] {
    fs::remove(Data() + "Kore.rtf");
    const auto r = RunText(kSlips);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Paid(qztest::ReadAll(Data() + "Kore.rtf"));
  };
  for (const qztest::DamagedCopy& d : qztest::DamagedCopies(sound, last.first)) {
    SCOPED_TRACE(d.name);
    qztest::WriteAll(cards, d.bytes);
    const auto r = RunText(kCalculate);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (d.mayRead && r.out.find(done) != std::string::npos && r.out.find(readFailed) == std::string::npos) {
      EXPECT_EQ(slips(), paid_);
    } else {
      EXPECT_NE(r.out.find(readFailed), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find(done), std::string::npos) << r.out;
      EXPECT_EQ(Totals(), january);
    }
    Back();
  }
}

}  // namespace
}  // namespace orvelmonth
