// A writer process killed at random moments of appends, rewrites and deletes.
// After every kill a checker reads the file's bytes on its own and then with
// the engine: no block is both free and used, no chain loops or leaves the
// file, blocks in no chain are only those an interrupted operation may leave
// (and they stay so), every record the interrupted operation did not touch is
// unchanged, an interrupted append left the record either whole or not there,
// an interrupted rewrite left it old or new, and the engine, which refuses a
// torn record, opens and walks the file without a message.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "library/base/QzBuild.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

// Half of the rounds stop the writer right before its n-th write to the record
// file, so that every gap between two writes is met, not only those a timer
// happens to hit. Half of those instead cut the first write from the n-th on
// that spans two pages of the file, as the system does to a process killed
// inside the call: the pages before the cut written, the rest not. Armed only
// in the writer process; every other write passes.
namespace {
int gStopFd = -1;
long gWritesLeft = 0;
bool gCutAtPage = false;
constexpr off_t kCutPage = 4096;
}  // namespace

static void StopBeforeWrite(int fd) {
  if (fd == gStopFd && !gCutAtPage && gWritesLeft-- <= 0) kill(getpid(), SIGKILL);
}

static void CutAtPage(int fd, const void* buf, size_t n, off_t at) {
  if (fd != gStopFd || !gCutAtPage || gWritesLeft-- > 0) return;
  const off_t cut = (at / kCutPage + 1) * kCutPage;
  if (cut >= at + off_t(n)) return;  // within one page: not cut
  if (syscall(SYS_pwrite64, fd, buf, size_t(cut - at), at) != cut - at) _exit(9);
  kill(getpid(), SIGKILL);
}

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  StopBeforeWrite(fd);
  return syscall(SYS_write, fd, buf, n);
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  StopBeforeWrite(fd);
  CutAtPage(fd, buf, n, at);
  return syscall(SYS_pwrite64, fd, buf, n, at);
}

extern "C" ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
  StopBeforeWrite(fd);
  CutAtPage(fd, buf, n, at);
  return syscall(SYS_pwrite64, fd, buf, n, at);
}

namespace {

using qztest::Fields;

const std::string K(std::string("К"_cp));
const std::string V(std::string("В"_cp));
const std::string N(std::string("Н"_cp));
const std::string R1(std::string("Р1"_cp));
const std::string R2(std::string("Р2"_cp));

// The fields of a record of key `key` in its version `version`: from one to
// four blocks, with a row group.
Fields Content(int key, int version) {
  std::mt19937 g(static_cast<unsigned>(key * 7919 + version));
  Fields f{{K, std::to_string(key)}, {V, std::to_string(version)}};
  f.emplace_back(N, std::string(g() % 330 + 1, static_cast<char>('a' + g() % 26)));
  for (unsigned i = 0, rows = g() % 4; i < rows; ++i) {
    f.emplace_back(R1, std::to_string(g() % 1000));
    f.emplace_back(R2, std::string(g() % 20 + 1, 'r'));
  }
  return f;
}

enum Kind : char { Append = 'A', Rewrite = 'R', Delete = 'D', PostEmpty = 'P' };

struct Journal {
  std::map<int, Fields> done;  // state after the completed operations
  // blocks in each record's chain then: a rewrite broken off may leave more
  // than its fields fill
  std::map<int, std::size_t> chains;
  bool interrupted = false;
  char kind = 0;
  int key = 0;
  int version = 0;
};

// The writer: runs operations until killed, telling the pipe "B kind key
// version" before and "E" after each one.
[[noreturn]] void Writer(const std::string& path, TQzGeneration gen, std::map<int, Fields> state, int nextKey,
                         unsigned seed, int out, long stopAtWrite, bool cutAtPage) {
  plat::ui::HeadlessScope ui;
  ui->OnFailure = [](const std::string&) { _exit(99); };  // no message may appear
  QzBuildSet(BuildWith(&QzBuild::generation, gen));
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) _exit(3);
  std::mt19937 g(seed);
  const bool growing = seed % 3 == 0;  // some rounds mostly append, taking new blocks
  auto say = [&](const std::string& s) {
    if (write(out, s.data(), s.size()) != ssize_t(s.size())) _exit(5);
  };
  // Where each record is, so that the time goes into writing, not searching.
  std::map<int, std::int32_t> where;
  if (!b.GoSystem()) _exit(6);
  while (b.RecordNext()) {
    std::string key;
    if (!b.RecordFieldRead(K, key)) _exit(7);
    where[std::stoi(key)] = b.BlockPos();
  }
  if (where.size() != state.size()) _exit(8);
  if (stopAtWrite >= 0) {
    gWritesLeft = stopAtWrite;
    gCutAtPage = cutAtPage;
    gStopFd = b.Handle();
  }
  auto find = [&](int key) { return b.BlockGo(where.at(key)); };
  for (int version = 1;; ++version) {
    unsigned p = g() % 100;
    Kind kind = state.size() < 8 || (state.size() < 60 && p < (growing ? 80u : 40u)) ? Append
                : p < 70                                                             ? Rewrite
                : p < 90                                                             ? Delete
                                                                                     : PostEmpty;
    int key = nextKey;
    if (kind != Append) {
      auto it = state.begin();
      std::advance(it, g() % state.size());
      key = it->first;
    } else {
      ++nextKey;
    }
    say(std::string("B ") + char(kind) + " " + std::to_string(key) + " " + std::to_string(version) + "\n");
    bool ok = false;
    switch (kind) {
      case Append:
        qztest::FieldsSet(b, Content(key, version));
        ok = b.RecordAppend();
        if (ok) state[key] = Content(key, version);
        where[key] = b.BlockPos();
        break;
      case Rewrite:
        ok = find(key) && b.RecordEdit();
        if (ok) {
          qztest::FieldsSet(b, Content(key, version));
          ok = b.RecordPost();
          state[key] = Content(key, version);
        }
        break;
      case Delete:
        ok = find(key) && b.RecordDelete();
        state.erase(key);
        where.erase(key);
        break;
      case PostEmpty:
        ok = find(key) && b.RecordEdit();
        if (ok) {
          b.FieldsClear();
          ok = b.RecordPost();
        }
        state.erase(key);
        where.erase(key);
        break;
    }
    if (!ok) _exit(4);
    say("E\n");
  }
}

// Blocks of 112 data bytes that a record of these fields fills.
std::size_t BlocksOf(const Fields& f) {
  std::size_t bytes = 1;  // the end byte
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (i == 0 || f[i].first != f[i - 1].first) bytes += f[i].first.size() + 2;  // code, zero, the group's end
    bytes += f[i].second.size() + 1;
  }
  return (bytes + 111) / 112;
}

// How many blocks an operation broken off may leave in no chain: an append
// those it took (and a new block its first block passed over, on its way to
// the free chain), a rewrite the new continuation before its first block
// switched or the old one after, a removal the record's.
std::size_t LeftOverAtMost(const Journal& j) {
  if (!j.interrupted) return 0;
  const std::size_t now = j.kind == Append || j.kind == Rewrite ? BlocksOf(Content(j.key, j.version)) : 0;
  const std::size_t before = j.chains.count(j.key) ? j.chains.at(j.key) : 0;
  switch (j.kind) {
    case Append: return now + 1;
    case Rewrite: return std::max(now, before) - 1;
    default: return before;
  }
}

Journal ReadJournal(const std::string& text, std::map<int, Fields> state, std::map<int, std::size_t> chains) {
  Journal j;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line[0] == 'B') {
      std::istringstream l(line.substr(2));
      l >> j.kind >> j.key >> j.version;
      j.interrupted = true;
      if (!l) j.interrupted = false;  // a line cut by the kill: nothing was started
    } else if (line == "E" && j.interrupted) {
      if (j.kind == Append || j.kind == Rewrite) {
        state[j.key] = Content(j.key, j.version);
        chains[j.key] = BlocksOf(state[j.key]);
      } else {
        state.erase(j.key);
        chains.erase(j.key);
      }
      j.interrupted = false;
    }
  }
  j.done = std::move(state);
  j.chains = std::move(chains);
  return j;
}

// Which bytes of the block area lie in no block of a chain. Counted in bytes,
// not blocks: a kill that cuts an append past the file's end leaves part of a
// block, the blocks after it lie off the grid, and a run of blocks in no chain
// is named from its end, which moves when a block is appended after it.
std::vector<char> LooseBytes(const qztest::RawFile& raw, std::size_t fileSize) {
  const std::size_t area = fileSize > 48 ? fileSize - 48 : 0;
  std::vector<char> loose(area, 1);
  auto chained = [&](std::int32_t k) {
    for (std::size_t b = std::size_t(k); b < std::min(area, std::size_t(k) + std::size_t(raw.blockSize)); ++b)
      loose[b] = 0;
  };
  chained(0);
  for (const auto& r : raw.records)
    for (std::int32_t k : r.blocks) chained(k);
  for (std::int32_t k : raw.freeBlocks) chained(k);
  return loose;
}

class QzBaseCrash : public ::testing::TestWithParam<TQzGeneration> {};

INSTANTIATE_TEST_SUITE_P(Generations, QzBaseCrash, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzBaseCrash, KilledWriterLeavesSoundChainsAndUntouchedRecords) {
  const TQzGeneration gen = GetParam();
  QzBuildSet(BuildWith(&QzBuild::generation, gen));
  qztest::TempDir dir;
  const std::string path = dir / "Crash.QzB";
  {
    TQzBase b;
    b.Assign(path);
    ASSERT_TRUE(b.BaseCreate());
  }
  std::map<int, Fields> state;
  std::map<int, std::size_t> chains;  // blocks in each record's chain, as last read
  std::vector<char> leftOvers;        // bytes earlier kills left in no chain
  int nextKey = 1;
  std::mt19937 rng(gen == TQzGeneration::Older ? 1234 : 4321);
  int interruptedOps = 0;
  const int rounds = 150;
  for (int round = 0; round < rounds; ++round) {
    const bool atWrite = round % 2 == 1;
    const long stopAtWrite = atWrite ? long(rng() % 160) : -1;
    const unsigned seed = rng();
    const auto wait = std::chrono::microseconds(atWrite ? 2000000 : 1000 + rng() % 4000);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Writer(path, gen, state, nextKey, seed, fds[1], stopAtWrite, round % 4 == 3);
    }
    close(fds[1]);
    const auto until = std::chrono::steady_clock::now() + wait;
    for (siginfo_t info{}; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::microseconds(200))) {
      info.si_pid = 0;
      if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0) break;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, code " << WEXITSTATUS(status);

    Journal j = ReadJournal(text, state, chains);
    interruptedOps += j.interrupted;

    // The bytes, read on their own; what lies in no chain is weighed below.
    const std::string bytes = qztest::ReadAll(path);
    qztest::RawFile raw = qztest::RawRead(bytes, [](std::int32_t) { return true; });
    ASSERT_TRUE(raw.problems.empty()) << "round " << round << ":\n" << raw.Problems();
    const std::vector<char> loose = LooseBytes(raw, bytes.size());
    const std::size_t mayLeave = LeftOverAtMost(j);
    std::size_t fresh = 0;
    for (std::size_t b = 0; b < loose.size(); ++b) {
      const bool before = b < leftOvers.size() && leftOvers[b];
      ASSERT_TRUE(loose[b] || !before) << "round " << round << ": a byte left in no chain came back: " << b;
      fresh += loose[b] && !before;
    }
    ASSERT_LE(fresh, mayLeave * std::size_t(raw.blockSize))
        << "round " << round << (j.interrupted ? " inside " : " after ") << (j.kind ? j.kind : '-') << ": " << fresh
        << " bytes newly in no chain, " << mayLeave << " block(s) may be left";
    leftOvers = loose;
    std::map<int, Fields> found;
    for (const auto& r : raw.records) {
      ASSERT_FALSE(r.fields.empty()) << "round " << round;
      ASSERT_EQ(r.fields[0].first, K) << "round " << round;
      int key = std::stoi(r.fields[0].second);
      ASSERT_TRUE(found.emplace(key, r.fields).second) << "key twice: " << key;
    }
    const int touched = j.interrupted ? j.key : 0;
    for (const auto& [key, fields] : j.done) {
      if (key == touched) continue;
      auto it = found.find(key);
      ASSERT_NE(it, found.end()) << "round " << round << ": record " << key << " lost";
      ASSERT_EQ(it->second, fields) << "round " << round << ": record " << key << " changed";
    }
    for (const auto& [key, fields] : found) {
      ASSERT_TRUE(j.done.count(key) || key == touched) << "round " << round << ": record " << key << " appeared";
    }
    if (j.interrupted) {
      auto it = found.find(touched);
      switch (j.kind) {
        case Append:  // whole or not there
          if (it != found.end()) {
            EXPECT_EQ(it->second, Content(touched, j.version)) << "round " << round;
          }
          break;
        case Delete:
        case PostEmpty:  // untouched or gone
          if (it != found.end()) {
            EXPECT_EQ(it->second, j.done.at(touched)) << "round " << round;
          }
          break;
        case Rewrite:  // keeps its place, and holds the old record or the new one
          ASSERT_NE(it, found.end()) << "round " << round;
          EXPECT_TRUE(it->second == j.done.at(touched) || it->second == Content(touched, j.version))
              << "round " << round << ": record " << touched << " torn";
          break;
      }
    }
    state.clear();
    for (const auto& [key, fields] : found) state[key] = fields;
    chains.clear();
    for (const auto& r : raw.records) chains[std::stoi(r.fields[0].second)] = r.blocks.size();
    for (const auto& [key, fields] : j.done) nextKey = std::max(nextKey, key + 1);
    if (j.interrupted) nextKey = std::max(nextKey, j.key + 1);

    // The engine opens the file (giving access back after the older
    // generation's kill) and walks it: the same records, no message.
    plat::ui::HeadlessScope ui;
    ui->OnFailure = [&](const std::string& m) { ADD_FAILURE() << "round " << round << ": " << m; };
    TQzBase b;
    b.Assign(path);
    if (gen == TQzGeneration::Older) {
      ASSERT_TRUE(b.BaseHoldFree());
    }
    ASSERT_TRUE(b.BaseOpen());
    std::size_t i = 0;
    ASSERT_TRUE(b.GoSystem());
    while (b.RecordNext()) {
      ASSERT_TRUE(b.RecordRead());
      ASSERT_LT(i, raw.records.size());
      EXPECT_EQ(b.BlockPos(), raw.records[i].first);
      EXPECT_EQ(qztest::FieldsOf(b), raw.records[i].fields);
      ++i;
    }
    EXPECT_EQ(i, raw.records.size());
    EXPECT_TRUE(b.Error.Ok());
    ASSERT_TRUE(b.BaseClose());
  }
  // Most kills should land inside an operation, or the test proves little.
  EXPECT_GT(interruptedOps, rounds / 2);
}

// ---- a first block across two pages, laid so by an earlier writer ----

// Records laid as the format's own writer lays them, in consecutive blocks
// from 128 (block size 128), each record's stream in as many blocks as it
// fills: with 30 records of one block before it, record 31 starts at 3968,
// the first block behind the header that two 4 KiB pages share.
std::string LaidOneAfterAnother(const std::vector<Fields>& records) {
  std::string file = qzb::HeaderBytes(qzb::kSignature, 128, std::string(6, '\0'), 0);
  std::vector<std::string> blocks(1, std::string(128, '\0'));
  std::int32_t previous = 0;
  for (const Fields& f : records) {
    qzb::TStreamWriter w;
    for (const auto& [c, v] : f) w.Add(c, v);
    const std::string stream = w.Finish();
    const std::int32_t first = std::int32_t(blocks.size()) * 128;
    const std::size_t pieces = (stream.size() + 111) / 112;
    for (std::size_t i = 0; i < pieces; ++i) {
      const std::int32_t at = first + std::int32_t(i) * 128;
      qzb::TLinks l{i == 0 ? 0 : at - 128, i == 0 ? previous : 0, 0, i + 1 < pieces ? at + 128 : 0};
      std::string block = qzb::LinksBytes(l) + stream.substr(i * 112, 112);
      block.resize(128, '\0');
      blocks.push_back(block);
    }
    qzb::TLinks p = qzb::LinksRead(blocks[std::size_t(previous / 128)]);
    p.NextRecord = first;
    blocks[std::size_t(previous / 128)].replace(0, 16, qzb::LinksBytes(p));
    previous = first;
  }
  for (const std::string& b : blocks) file += b;
  return file;
}

// A rewrite of that record whose change lies on one side of the page, or
// whose old or new version ends before the page, is killed before each of
// its writes in turn and cut at the first write that spans two pages: the
// record reads as the old one or the new one every time, the others as
// they were.
TEST(QzBaseCrashAcrossPages, FirstBlockAcrossTwoPagesSwitchesWhole) {
  QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Newer));
  // the record's first 8 bytes hold К, 31 and the code Н: data byte 64 of the
  // first block, where the page ends, is the value's byte 56
  const std::string a56(56, 'a'), a48(48, 'a'), a46(46, 'a');
  struct Case {
    const char* name;
    Fields before, after;
  } cases[] = {
      {"the part after the page changes",
       {{K, "31"}, {N, a56 + a48 + a46}},
       {{K, "31"}, {N, a56 + std::string(48, 'b') + a46}}},
      {"the part before the page changes",
       {{K, "31"}, {N, a56 + a48 + a46}},
       {{K, "31"}, {N, std::string(56, 'c') + a48 + a46}}},
      {"the new record ends before the page", {{K, "31"}, {N, a56 + a48 + a46}}, {{K, "31"}, {N, "short"}}},
      {"the old record ended before the page", {{K, "31"}, {N, "x"}}, {{K, "31"}, {N, a56 + a48 + a46}}},
  };
  for (const Case& c : cases) {
    std::vector<Fields> records;
    for (int k = 1; k <= 30; ++k) records.push_back({{K, std::to_string(k)}});
    records.push_back(c.before);
    records.push_back({{K, "32"}});
    const std::string laid = LaidOneAfterAnother(records);
    for (int stop = 0; stop < 12; ++stop) {
      SCOPED_TRACE(std::string(c.name) + ", write " + std::to_string(stop % 6) + (stop >= 6 ? ", cut" : ", stopped"));
      qztest::TempDir dir;
      const std::string path = dir / "Pages.QzB";
      qztest::WriteAll(path, laid);
      {
        const auto raw = qztest::RawRead(laid);
        ASSERT_TRUE(raw.problems.empty()) << raw.Problems();
        ASSERT_EQ(raw.records[30].first, 3968);
      }
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        plat::ui::HeadlessScope ui;
        ui->OnFailure = [](const std::string&) { _exit(99); };
        TQzBase b;
        b.Assign(path);
        if (!b.BaseOpen() || !b.RecordGo(31) || !b.RecordEdit()) _exit(3);
        qztest::FieldsSet(b, c.after);
        gWritesLeft = stop % 6;
        gCutAtPage = stop >= 6;
        gStopFd = b.Handle();
        if (!b.RecordPost()) _exit(4);
        gStopFd = -1;
        _exit(b.BaseClose() ? 0 : 5);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
      plat::ui::HeadlessScope ui;
      ui->OnFailure = [&](const std::string& m) { ADD_FAILURE() << m; };
      TQzBase b;
      b.Assign(path);
      ASSERT_TRUE(b.BaseOpen());
      for (int k = 1; k <= 32; ++k) {
        ASSERT_TRUE(b.RecordGo(k)) << k;
        ASSERT_TRUE(b.RecordRead()) << k;
        const Fields got = qztest::FieldsOf(b);
        if (k == 31) {
          EXPECT_TRUE(got == c.before || got == c.after) << "torn";
        } else {
          EXPECT_EQ(got, records[std::size_t(k - 1)]);
        }
      }
      EXPECT_FALSE(b.RecordNext());
      ASSERT_TRUE(b.BaseClose());
    }
  }
}

}  // namespace
