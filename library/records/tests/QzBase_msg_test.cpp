// The record file engine's messages: files that are not record files, files
// that cannot be opened or are held, the wait of a second program, damaged
// chains and failed writes. Answered through the headless window driver.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "library/tests/ask_answers.h"
#include "library/tests/build_scope.h"
#include "library/tests/msg_script.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;

const std::string K(S("К"_cp));
const std::string N(S("Н"_cp));
const std::string kTitle(S("QzBase - Сообщение"_cp));
const std::string kReadFailed = "\r" + S("Ошибка чтения заголовка записи!"_cp) + "\r";
const std::string kOpenTail = std::string(
    "\r\rЧерез 2 сек. будет осуществлена\rновая попытка открытия Базы Данных.\r"_cp);

using qztest::Shown;
using qztest::ShownOf;

void Press(ui::Form& f, bool retry) {
  auto& m = dynamic_cast<TFormQzMsg&>(f);
  ui::Click(retry ? m.RetryButton : (m.AbortButton->Visible() ? m.AbortButton : m.CancelButton));
}

class QzBaseMsg : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override {
    QzBuildSet(BuildWith(&QzBuild::generation, GetParam()));
    path = dir / "Msg.QzB";
    alarm(60);  // a hang fails the test instead of stopping the run
  }
  void TearDown() override {
    alarm(0);
    QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older));
  }

  // Every message is recorded and answered "Отмена" (or Retry `retries` times first).
  void AnswerAll(int retries = 0) {
    ui->Answer(
        "*",
        [this, retries](ui::Form& f) {
          shown.push_back(ShownOf(f));
          Press(f, int(shown.size()) <= retries);
        },
        -1);
  }

  void Create(const Fields& records = {}) {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseCreate());
    ASSERT_TRUE(b.BaseOpen());
    for (const auto& [c, v] : records) {
      b.FieldsClear();
      b.FieldAdd(K, c);
      b.FieldAdd(N, v);
      ASSERT_TRUE(b.RecordAppend());
    }
    ASSERT_TRUE(b.BaseClose());
  }

  ui::HeadlessScope ui;
  qztest::TempDir dir;
  std::string path;
  std::vector<Shown> shown;
};

INSTANTIATE_TEST_SUITE_P(Generations, QzBaseMsg, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

// A file that does not start with the signature is no record file, whatever
// its length; nor is one whose header's block size lies outside 32..256 (every
// block would be read at the wrong place). Nothing is written into either.
TEST_P(QzBaseMsg, NotARecordFileWhateverItsLength) {
  Create({{"1", "one"}});
  const std::string sound = qztest::ReadAll(path);
  std::vector<std::string> contents = {std::string("hello"), std::string(300, 'x'), std::string()};
  for (const std::int32_t size : {0, 31, 257, 1 << 30, -128})
    contents.push_back(sound.substr(0, 32) + qztest::IntBytes(size) + sound.substr(36));
  for (const std::string& content : contents) {
    qztest::WriteAll(path, content);
    shown.clear();
    AnswerAll();
    TQzBase b;
    b.Assign(path);
    EXPECT_FALSE(b.BaseOpen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, kTitle);
    EXPECT_EQ(shown[0].text, S("\rФайл: "_cp) + path + S("\rне является Базой Данных формата QzBase!\r"_cp));
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{S("Отмена"_cp)});
    EXPECT_FALSE(b.IsOpen);
    shown.clear();
    EXPECT_FALSE(b.BaseHoldFree());
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(qztest::ReadAll(path), content);
    ui->ClearAnswers();
  }
}

TEST_P(QzBaseMsg, OpenIsOfferedAgainEveryTwoSeconds) {
  // The file is missing; while the second message is shown it comes to exist.
  int seen = 0;
  bool earlyClose = false;
  ui->Answer(
      "*",
      [&](ui::Form& f) {
        shown.push_back(ShownOf(f));
        if (++seen == 2) Create();
        ui->Advance(1999);
        earlyClose |= f.ModalResult() != 0;
        ui->Advance(1);  // the window's own timer answers "Повтор"
      },
      -1);
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  EXPECT_FALSE(earlyClose);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, kTitle);
  EXPECT_EQ(shown[0].text, "\r" + S("Ошибка открытия Базы Данных!"_cp) + "\r" + path + kOpenTail);
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{S("Повтор"_cp), S("Отмена"_cp)}));
  ASSERT_TRUE(b.BaseClose());
}

TEST_P(QzBaseMsg, TheOpenQuestionReachesAnInstalledAnswerWithoutAWindow) {
  qztest::AskAnswers answers({kQzAskRetry, kQzAskAbort});  // "Повтор", then "Отмена"
  TQzBase b;
  b.Assign(path);  // missing
  EXPECT_FALSE(b.BaseOpen());
  EXPECT_TRUE(ui->ModalLog().empty());
  ASSERT_EQ(answers.asked.size(), 2u);
  for (const QzQuestion& q : answers.asked) {
    EXPECT_EQ(q.buttons, QzAskButtons::RetryAbort);
    EXPECT_EQ(q.title, kTitle);
    EXPECT_EQ(q.text, "\r" + S("Ошибка открытия Базы Данных!"_cp) + "\r" + path + kOpenTail);
    EXPECT_EQ(q.first, S("Повтор"_cp));
    EXPECT_EQ(q.second, S("Отмена"_cp));
    EXPECT_EQ(q.autoMs, 2000);
    EXPECT_EQ(q.autoResult, kQzAskRetry);
  }
}

TEST_P(QzBaseMsg, HeldFileIsRefusedWithItsWaitTime) {
  Create();
  struct Case {
    char hold;
    const char* seconds;
    int ms;
  };
  for (const auto c : {Case{'\xFF', "2", 2000}, Case{'\x05', "5", 5000}}) {
    qztest::Patch(path, 47, std::string(1, c.hold));
    shown.clear();
    bool early = false;
    ui->Answer("*", [&](ui::Form& f) {
      shown.push_back(ShownOf(f));
      ui->Advance(c.ms - 1);
      early |= f.ModalResult() != 0;
      ui->Advance(1);
    });
    AnswerAll(0);  // the second time: "Отмена"
    TQzBase b;
    b.Assign(path);
    EXPECT_FALSE(b.BaseOpen());
    EXPECT_FALSE(early);
    EXPECT_FALSE(b.IsOpen);
    ASSERT_EQ(shown.size(), 2u);
    const std::string text = S("\rБаза Данных\r"_cp) + path +
                             S("\rуже открыта и используется для работы!\r\rЧерез "_cp) + c.seconds +
                             S(" сек. будет осуществлена\rновая попытка открытия Базы Данных.\r"_cp);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[1].text, text);
    ui->ClearAnswers();
  }
}

TEST_P(QzBaseMsg, ProgramEndingWithoutCloseLeavesTheOlderHoldByte) {
  Create({{"1", "one"}});
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    TQzBase b;
    b.Assign(path);
    _exit(b.BaseOpen() ? 0 : 1);  // ends without closing
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  AnswerAll();
  TQzBase b;
  b.Assign(path);
  if (GetParam() == TQzGeneration::Older) {
    EXPECT_FALSE(b.BaseOpen());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(S("уже открыта и используется для работы!"_cp)), std::string::npos);
    EXPECT_TRUE(b.BaseHoldCheck());
    EXPECT_TRUE(b.BaseHoldFree());
  }
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1));
  EXPECT_TRUE(b.BaseClose());
}

TEST_P(QzBaseMsg, SecondProgramWaitsUntilTheFirstCloses) {
  Create({{"1", "one"}});
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    TQzBase b;
    b.Assign(path);
    if (!b.BaseOpen()) _exit(1);
    if (write(ready[1], "o", 1) != 1) _exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    b.FieldsClear();
    b.FieldAdd(K, "2");
    if (!b.RecordAppend()) _exit(3);
    _exit(b.BaseClose() ? 0 : 4);
  }
  close(ready[1]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  bool early = false;
  ui->Answer(
      "*",
      [&](ui::Form& f) {
        shown.push_back(ShownOf(f));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ui->Advance(1999);
        early |= f.ModalResult() != 0;
        ui->Advance(1);
      },
      -1);
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(early);
  ASSERT_GE(shown.size(), 2u);
  for (const auto& s : shown) EXPECT_EQ(s.text, "\r" + S("Ошибка открытия Базы Данных!"_cp) + "\r" + path + kOpenTail);
  ASSERT_TRUE(b.RecordGo(0));
  EXPECT_TRUE(b.RecordFind(K, "2"));  // what the first program wrote
  ASSERT_TRUE(b.BaseClose());
}

TEST_P(QzBaseMsg, CreateIsOfferedAgainAndCanBeGivenUp) {
  AnswerAll();
  TQzBase b;
  b.Assign(dir / "no such folder/New.QzB");
  EXPECT_FALSE(b.BaseCreate());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "\r" + S("Ошибка создания Базы Данных!"_cp) + "\r" + dir / "no such folder/New.QzB" +
                               S("\r\rЧерез 2 сек. будет осуществлена\rновая попытка создания Базы Данных.\r"_cp));
}

// ---- damaged files: every walk ends with the read failure, none hangs ----

struct Damage {
  const char* name;
  // Patches the file (records "1".."4" of one block each at 128..512, record
  // "5" of three blocks at 640, 768, 896; blocks 1024 and 1152 free).
  void (*patch)(const std::string& path);
  // The operation that meets the damage.
  bool (*op)(TQzBase& b);
};

bool WalkAll(TQzBase& b) {
  if (!b.GoSystem()) return false;
  int n = 0;
  while (b.RecordNext()) ++n;
  return b.Error.Ok();
}
bool FindMissing(TQzBase& b) { return b.GoSystem() && b.RecordFind("Q", "none"); }  // every record read to its end
bool ReadFifth(TQzBase& b) { return b.BlockGo(640) && b.RecordRead(); }
bool ReadSomeOfFifth(TQzBase& b) { return b.RecordGo(5) && b.RecordReadSome(S("Н"_cp), true); }
bool FieldOfFifth(TQzBase& b) {
  std::string values;
  return b.RecordGo(5) && b.RecordFieldRead("Q", values);  // read to the record's end: none has Q
}
bool StartFromThird(TQzBase& b) { return b.BlockGo(896) && b.GoRecordStart(); }
bool AppendOne(TQzBase& b) {
  b.FieldsClear();
  b.FieldAdd(K, "6");
  return b.RecordAppend();
}
bool EditSecond(TQzBase& b) { return b.RecordGo(2) && b.RecordEdit(); }
bool Last(TQzBase& b) { return b.RecordLast(); }
void Link(const std::string& path, int block, int which, std::int32_t to) {
  qztest::Patch(path, 48 + std::size_t(block) + 4 * std::size_t(which), qztest::IntBytes(to));
}

const Damage kDamages[] = {
    {"record chain loops back", [](const std::string& p) { Link(p, 384, 2, 128); }, WalkAll},
    {"record chain loops, found by a search", [](const std::string& p) { Link(p, 384, 2, 128); }, FindMissing},
    {"record chain loops, found by an append", [](const std::string& p) { Link(p, 384, 2, 256); }, AppendOne},
    {"record chain loops, found by RecordLast", [](const std::string& p) { Link(p, 640, 2, 128); }, Last},
    {"record chain loops, found by an edit", [](const std::string& p) { Link(p, 512, 2, 128); }, EditSecond},
    {"record link past the end", [](const std::string& p) { Link(p, 256, 2, 1000000); }, WalkAll},
    {"record link past the end, search", [](const std::string& p) { Link(p, 256, 2, 1000000); }, FindMissing},
    {"negative record link", [](const std::string& p) { Link(p, 256, 2, -128); }, WalkAll},
    {"block chain loops", [](const std::string& p) { Link(p, 896, 3, 640); }, ReadFifth},
    {"block chain past the end", [](const std::string& p) { Link(p, 768, 3, 999999); }, ReadFifth},
    {"block chain loops without an end byte",
     [](const std::string& p) {
       Link(p, 896, 3, 768);
       for (int blk : {768, 896}) qztest::Patch(p, 48 + std::size_t(blk) + 16, std::string(112, 'x'));
     },
     FindMissing},
    {"back links loop", [](const std::string& p) { Link(p, 640, 0, 896); }, StartFromThird},
    {"free chain loops", [](const std::string& p) { Link(p, 1024, 3, 1152); }, AppendOne},
    {"free chain past the end", [](const std::string& p) { Link(p, 1152, 3, 77777); }, AppendOne},
    {"file cut inside a record",
     [](const std::string& p) { qztest::WriteAll(p, qztest::ReadAll(p).substr(0, 48 + 768 + 8)); }, ReadFifth},
    // a record's last block zeroed (by a crash): its links and data are gone
    {"last block zeroed", [](const std::string& p) { qztest::Patch(p, 48 + 896, std::string(128, '\0')); }, ReadFifth},
    {"last block zeroed, read in part",
     [](const std::string& p) { qztest::Patch(p, 48 + 896, std::string(128, '\0')); }, ReadSomeOfFifth},
    {"last block zeroed, search", [](const std::string& p) { qztest::Patch(p, 48 + 896, std::string(128, '\0')); },
     FindMissing},
    {"last block zeroed, field read", [](const std::string& p) { qztest::Patch(p, 48 + 896, std::string(128, '\0')); },
     FieldOfFifth},
    {"back link names another block", [](const std::string& p) { Link(p, 896, 0, 640); }, ReadFifth},
    {"back link names another block, edit", [](const std::string& p) { Link(p, 896, 0, 640); },
     [](TQzBase& b) { return b.RecordGo(5) && b.RecordEdit(); }},
    // the stream ends inside a value, a code or a group
    {"file cut inside a value",
     [](const std::string& p) { qztest::WriteAll(p, qztest::ReadAll(p).substr(0, 48 + 896 + 16 + 20)); }, ReadFifth},
    {"file cut inside a value, edit",
     [](const std::string& p) { qztest::WriteAll(p, qztest::ReadAll(p).substr(0, 48 + 896 + 16 + 20)); },
     [](TQzBase& b) { return b.RecordGo(5) && b.RecordEdit(); }},
    {"file cut after a value, before its group's end",
     [](const std::string& p) { qztest::WriteAll(p, qztest::ReadAll(p).substr(0, 48 + 896 + 16 + 34)); }, ReadFifth},
    {"file cut inside a code",
     [](const std::string& p) {
       qztest::Patch(p, 48 + 896 + 16 + 34, std::string("\0QQ", 3));  // a group after the value, its code cut
       qztest::WriteAll(p, qztest::ReadAll(p).substr(0, 48 + 896 + 16 + 37));
     },
     ReadFifth},
};

// The file the damages patch: see Damage.
void MakeDamaged(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseCreate());
  ASSERT_TRUE(b.BaseOpen());
  for (int k = 1; k <= 7; ++k) {
    b.FieldsClear();
    b.FieldAdd(K, std::to_string(k));
    if (k == 5) b.FieldAdd(N, std::string(250, 'n'));
    ASSERT_TRUE(b.RecordAppend());
  }
  ASSERT_TRUE(b.RecordGo(7));  // 1152
  ASSERT_TRUE(b.RecordDelete());
  ASSERT_TRUE(b.RecordGo(6));  // 1024
  ASSERT_TRUE(b.RecordDelete());
  ASSERT_TRUE(b.BaseClose());
  auto raw = qztest::RawRead(qztest::ReadAll(path));
  ASSERT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.freeBlocks, (std::vector<std::int32_t>{1152, 1024}));
}

TEST_P(QzBaseMsg, DamagedChainsEndWithTheReadFailure) {
  for (const auto& d : kDamages) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(MakeDamaged(path));
    d.patch(path);
    shown.clear();
    AnswerAll(1);  // "Повтор" once: the damage stays, so it is shown again
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    EXPECT_FALSE(d.op(b));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, kReadFailed + path + "\r");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{S("Повтор"_cp), S("Отмена"_cp)}));
    b.Error.Clear();
    EXPECT_TRUE(b.BaseClose());
    ui->ClearAnswers();
  }
}

// Once a walk met damage, no write goes into the file, not even one whose own
// walk would miss the damage (an append walks first blocks only), neither
// while it is open nor through a later open in this program: each answers
// the read failure, and the file stays as it was. A file made anew in its
// place is written where nothing damaged was met.
TEST_P(QzBaseMsg, NoWriteGoesIntoAFileWhoseDamageWasMet) {
  const Damage cases[] = {
      {"block chain loops", [](const std::string& p) { Link(p, 896, 3, 640); }, ReadFifth},
      {"last block zeroed", [](const std::string& p) { qztest::Patch(p, 48 + 896, std::string(128, '\0')); },
       FindMissing},
      {"record chain loops", [](const std::string& p) { Link(p, 384, 2, 128); }, WalkAll},
      {"file cut inside a value",
       [](const std::string& p) { qztest::WriteAll(p, qztest::ReadAll(p).substr(0, 48 + 896 + 16 + 20)); }, ReadFifth},
  };
  bool (*const writes[])(TQzBase&) = {AppendOne, [](TQzBase& b) { return b.RecordGo(1) && b.RecordEdit(); },
                                      [](TQzBase& b) { return b.RecordGo(1) && b.RecordDelete(); }};
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(MakeDamaged(path));
    d.patch(path);
    const std::string damaged = qztest::ReadAll(path);
    AnswerAll();
    {
      TQzBase b;
      b.Assign(path);
      ASSERT_TRUE(b.BaseOpen());
      shown.clear();
      EXPECT_FALSE(d.op(b));
      EXPECT_EQ(shown.size(), 1u);
      auto refused = [&](bool (*write)(TQzBase&), TQzBase& on) {
        shown.clear();
        EXPECT_FALSE(write(on));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, kReadFailed + path + "\r");
      };
      for (auto write : writes) refused(write, b);
      b.Error.Clear();
      EXPECT_TRUE(b.BaseClose());
      for (auto write : writes) {  // another open, another object
        TQzBase other;
        other.Assign(path);
        ASSERT_TRUE(other.BaseOpen());
        refused(write, other);
        other.Error.Clear();
        EXPECT_TRUE(other.BaseClose());
      }
    }
    EXPECT_EQ(qztest::ReadAll(path).substr(40, 6), damaged.substr(40, 6));
    EXPECT_EQ(qztest::ReadAll(path).substr(48), damaged.substr(48));
    ui->ClearAnswers();
  }
  // a new open has met nothing yet: the append, whose walk misses the loop, goes in
  ASSERT_NO_FATAL_FAILURE(MakeDamaged(path));
  cases[0].patch(path);
  ui->OnFailure = [](const std::string& m) { ADD_FAILURE() << "a message: " << m; };
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  EXPECT_TRUE(AppendOne(b));
  EXPECT_TRUE(b.BaseClose());
}

// ---- damaged files: no write hands out a block that a record uses ----

bool GrowFirst(TQzBase& b) {
  if (!b.RecordGo(1) || !b.RecordEdit()) return false;
  b.FieldSet(N, std::string(300, 'g'));  // takes blocks off the free chain
  return b.RecordPost();
}
bool RewriteFourth(TQzBase& b) {
  if (!b.RecordGo(4) || !b.RecordEdit()) return false;
  b.FieldSet(N, "four");
  return b.RecordPost();
}
bool DeleteFourth(TQzBase& b) { return b.RecordGo(4) && b.RecordDelete(); }

struct Shared {
  const char* name;
  void (*patch)(const std::string& path);  // on the file of Damage
  std::vector<bool (*)(TQzBase& b)> writes;
  int goesOn = 0;  // the record whose chain goes on past its end: a read refuses it too
};

const Shared kShared[] = {
    {"the free chain runs into a record", [](const std::string& p) { Link(p, 1024, 3, 384); }, {AppendOne, GrowFirst}},
    {"the free chain runs into a record's further block",
     [](const std::string& p) { Link(p, 1024, 3, 768); },
     {AppendOne, GrowFirst}},
    {"the free chain starts with a record", [](const std::string& p) { Link(p, 0, 3, 256); }, {AppendOne, GrowFirst}},
    {"two records share a block", [](const std::string& p) { Link(p, 512, 3, 768); }, {RewriteFourth, DeleteFourth}, 4},
    {"a record goes on into another record",
     [](const std::string& p) { Link(p, 512, 3, 128); },
     {RewriteFourth, DeleteFourth},
     4},
    {"a record goes on into the free chain",
     [](const std::string& p) {
       Link(p, 512, 3, 1152);
       Link(p, 1152, 0, 512);
     },
     {AppendOne, RewriteFourth, DeleteFourth},
     4},
};

// Each write answers with the read failure and writes nothing; the records
// read as before (one whose chain goes on past its end answers the read
// failure too), and other writes of the file still work where they touch
// nothing damaged.
TEST_P(QzBaseMsg, WritesThatWouldReuseARecordsBlockAreRefused) {
  for (const auto& d : kShared) {
    SCOPED_TRACE(d.name);
    ASSERT_NO_FATAL_FAILURE(MakeDamaged(path));
    d.patch(path);
    const std::string damaged = qztest::ReadAll(path);
    const auto found = qztest::RawRead(damaged).problems;
    EXPECT_FALSE(found.empty());  // the walker sees the damage
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    const std::string opened = qztest::ReadAll(path);
    for (auto write : d.writes) {
      shown.clear();
      AnswerAll(1);
      EXPECT_FALSE(write(b));
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[0].text, kReadFailed + path + "\r");
      EXPECT_EQ(shown[1].text, kReadFailed + path + "\r");
      ui->ClearAnswers();
      EXPECT_EQ(qztest::ReadAll(path), opened);
      for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(b.RecordGo(k));
        if (k == d.goesOn) {
          shown.clear();
          AnswerAll();
          EXPECT_FALSE(b.RecordRead());
          ASSERT_EQ(shown.size(), 1u);
          EXPECT_EQ(shown[0].text, kReadFailed + path + "\r");
          ui->ClearAnswers();
          b.Error.Clear();
          continue;
        }
        ASSERT_TRUE(b.RecordRead());
        EXPECT_EQ(b.FieldGet(K, ""), std::to_string(k));
        EXPECT_EQ(b.FieldGet(N, ""), k == 5 ? std::string(250, 'n') : "");
      }
      EXPECT_FALSE(b.RecordNext());
      EXPECT_TRUE(b.Error.Ok());
    }
    EXPECT_TRUE(b.BaseClose());
    EXPECT_EQ(qztest::ReadAll(path).substr(40, 6), damaged.substr(40, 6));  // no change was stamped
    EXPECT_EQ(qztest::ReadAll(path).substr(48), damaged.substr(48));
    EXPECT_EQ(qztest::RawRead(qztest::ReadAll(path)).problems, found);
  }
}

// A removal broken off between its first two writes reads as the removal
// done, and so does a second one broken off next to it later: the first
// one's back link was set right by the write in between.
TEST_P(QzBaseMsg, RemovalsBrokenOffOneAfterAnotherReadAsDone) {
  Create();
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(AppendOne(b));
    ASSERT_TRUE(b.BaseClose());
  }
  auto walked = [&] {  // the records a walk meets
    std::size_t n = 0;
    TQzBase b;
    b.Assign(path);
    EXPECT_TRUE(b.BaseOpen());
    EXPECT_TRUE(b.GoSystem());
    while (b.RecordNext()) ++n;
    EXPECT_TRUE(b.Error.Ok());
    EXPECT_TRUE(b.BaseClose());
    return n;
  };
  AnswerAll();
  const auto raw = qztest::RawRead(qztest::ReadAll(path));
  ASSERT_EQ(raw.records.size(), 5u);
  qztest::WriteAll(path, qztest::RemovalBrokenOff(qztest::ReadAll(path), raw.records[1].first));
  EXPECT_EQ(walked(), 4u);
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(AppendOne(b));
    ASSERT_TRUE(b.BaseClose());
  }
  qztest::WriteAll(path, qztest::RemovalBrokenOff(qztest::ReadAll(path), raw.records[2].first));
  EXPECT_EQ(walked(), 4u);
  EXPECT_TRUE(shown.empty());
  const auto after = qztest::RawRead(qztest::ReadAll(path));
  ASSERT_EQ(after.records.size(), 4u);
  EXPECT_EQ(after.records[1].first, raw.records[3].first);
}

// A release broken off before the released block's own links were written
// leaves a free block whose back link still names the block before it in its
// old record; that block no longer goes on to it, so it is free to hand out.
TEST_P(QzBaseMsg, FreeBlockWithTheBackLinkOfItsOldRecordIsHandedOut) {
  Create();
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseOpen());
    qztest::FieldsSet(b, {{K, "1"}, {N, std::string(250, 'n')}});  // 128, 256, 384
    ASSERT_TRUE(b.RecordAppend());
    ASSERT_TRUE(b.RecordEdit());
    b.FieldSet(N, "short");
    ASSERT_TRUE(b.RecordPost());
    ASSERT_TRUE(b.BaseClose());
  }
  Link(path, 256, 0, 128);
  ASSERT_EQ(qztest::RawRead(qztest::ReadAll(path)).freeBlocks, (std::vector<std::int32_t>{256, 384}));
  AnswerAll();
  TQzBase b;
  b.Assign(path);
  ASSERT_TRUE(b.BaseOpen());
  qztest::FieldsSet(b, {{K, "2"}, {N, std::string(150, 'm')}});
  ASSERT_TRUE(b.RecordAppend());
  ASSERT_TRUE(b.BaseClose());
  EXPECT_TRUE(shown.empty());
  auto raw = qztest::RawRead(qztest::ReadAll(path));
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 2u);
  EXPECT_EQ(raw.records[1].blocks, (std::vector<std::int32_t>{384, 256}));
  EXPECT_TRUE(raw.freeBlocks.empty());
}

// A write that fails (the file may not grow) is offered again and given up;
// what was on disk stays sound and the record is not there.
TEST_P(QzBaseMsg, FailedWriteIsOfferedAgainAndLeavesTheFileSound) {
  Create({{"1", "one"}});
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ui::HeadlessScope childUi;
    int messages = 0;
    bool textOk = true;
    childUi->Answer(
        "*",
        [&](ui::Form& f) {
          ++messages;
          textOk &= ShownOf(f).text == "\r" + S("Ошибка сохранения заголовка записи!"_cp) + "\r" + path + "\r";
          Press(f, messages == 1);
        },
        -1);
    signal(SIGXFSZ, SIG_IGN);
    TQzBase b;
    b.Assign(path);
    if (!b.BaseOpen()) _exit(1);
    rlimit lim{static_cast<rlim_t>(qztest::ReadAll(path).size()), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(2);
    b.FieldsClear();
    b.FieldAdd(K, "2");
    if (b.RecordAppend()) _exit(3);
    if (messages != 2 || !textOk) _exit(4);
    b.Error.Clear();
    _exit(b.BaseClose() ? 0 : 5);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto raw = qztest::RawRead(qztest::ReadAll(path));
  EXPECT_TRUE(raw.problems.empty()) << raw.Problems();
  ASSERT_EQ(raw.records.size(), 1u);
  EXPECT_EQ(qztest::ReadAll(path)[47], '\0');
}

}  // namespace
