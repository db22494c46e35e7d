// The record cache: order by use counter, the counter-1 group, cursor walks,
// updates by move or copy, deletes, and the log lines.
#include "library/records/QzBCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <list>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"

namespace {

using qztest::kK;
using qztest::kN;

std::unique_ptr<TQzBase> Rec(const std::string& key, const std::string& name = "") {
  auto r = std::make_unique<TQzBase>();
  r->FieldSet(kK, key);
  if (!name.empty()) r->FieldSet(kN, name);
  return r;
}

// The entries from the first as "key(counter)", and where FirstOne stands.
std::string Order(TQzBCache& c) {
  std::string s;
  for (auto* e = c.Head()->Next; c.IsEntry(e); e = e->Next) {
    if (!s.empty()) s += " ";
    if (e == c.FirstOne()) s += "*";
    s += e->Record->FieldGet(kK, "?") + "(" + std::to_string(e->Counter) + ")";
  }
  return s;
}

TQzBCache::Entry* Add(TQzBCache& c, const std::string& key, int counter = 1) {
  auto r = Rec(key);
  return c.Add(counter, *r, true);
}

TEST(QzBCache, NewEntriesOfCounterOneGoFirstAndAUseRaisesThem) {
  TQzBCache c;
  auto* a = Add(c, "A");
  Add(c, "B");
  Add(c, "C");
  EXPECT_EQ(Order(c), "*C(1) B(1) A(1)");
  TQzBase* r = nullptr;
  ASSERT_TRUE(c.First(r));
  while (r->FieldGet(kK, "") != "A") ASSERT_TRUE(c.Next(r));
  c.MoveUp();
  EXPECT_EQ(Order(c), "A(2) *C(1) B(1)");
  EXPECT_EQ(c.Current(), a);
  Add(c, "D");  // ahead of the older counter-1 entries, behind A
  EXPECT_EQ(Order(c), "A(2) *D(1) C(1) B(1)");
}

TEST(QzBCache, CountersKeepFallingOrder) {
  struct Step {
    const char* key;
    int delta;  // 0: add with counter `to`
    int to;
    const char* order;
  };
  const Step steps[] = {
      {"A", 0, 1, "*A(1)"},
      {"B", 0, 1, "*B(1) A(1)"},
      {"C", 0, 3, "C(3) *B(1) A(1)"},
      {"D", 0, 2, "C(3) D(2) *B(1) A(1)"},
      {"E", 0, 2, "C(3) E(2) D(2) *B(1) A(1)"},  // equal counters: the newest first
      {"A", 2, 0, "C(3) A(3) E(2) D(2) *B(1)"},  // raised past E and D, behind C
      {"B", 1, 0, "C(3) A(3) E(2) D(2) B(2)"},   // raised only past smaller counters; no counter-1 entry left
      {"C", -2, 0, "A(3) E(2) D(2) B(2) *C(1)"},
      {"E", -1, 0, "A(3) D(2) B(2) *E(1) C(1)"},  // lowered into the counter-1 run at its front
      {"A", -3, 0, "D(2) B(2) *E(1) C(1) A(0)"},
      {"D", 0, 0, "D(2) B(2) *E(1) C(1) A(0)"},  // delta 0 changes nothing
  };
  TQzBCache c;
  for (const auto& s : steps) {
    if (s.delta == 0 && s.to != 0) {
      Add(c, s.key, s.to);
    } else {
      auto* e = c.Head()->Next;
      while (e->Record->FieldGet(kK, "") != s.key) e = e->Next;
      c.CounterChange(e, s.delta);
    }
    EXPECT_EQ(Order(c), s.order) << s.key << " " << s.delta;
  }
}

TEST(QzBCache, CursorWalksStopOnTheHead) {
  TQzBCache c;
  TQzBase* r = nullptr;
  EXPECT_FALSE(c.First(r));
  EXPECT_FALSE(c.Prev(r));
  TQzBCache d;
  Add(d, "A");
  Add(d, "B");
  ASSERT_TRUE(d.Next(r));  // without a cursor: the first entry
  EXPECT_EQ(r->FieldGet(kK, ""), "B");
  ASSERT_TRUE(d.Next(r));
  EXPECT_EQ(r->FieldGet(kK, ""), "A");
  EXPECT_FALSE(d.Next(r));  // the head
  EXPECT_FALSE(d.IsEntry(d.Current()));
  ASSERT_NE(r, nullptr);  // the head's own empty record
  EXPECT_TRUE(r->FieldsEmpty());
  ASSERT_TRUE(d.Next(r));  // round again
  EXPECT_EQ(r->FieldGet(kK, ""), "B");
  EXPECT_FALSE(d.Prev(r));
  ASSERT_TRUE(d.Prev(r));
  EXPECT_EQ(r->FieldGet(kK, ""), "A");
}

TEST(QzBCache, DeleteMovesTheCursorOn) {
  TQzBCache c;
  Add(c, "A");
  TQzBase* r = nullptr;
  ASSERT_TRUE(c.First(r));
  c.Delete();
  EXPECT_TRUE(c.Empty());
  EXPECT_EQ(c.Current(), c.Head());
  EXPECT_EQ(c.FirstOne(), c.Head());
  EXPECT_FALSE(c.First(r));
  c.Delete();  // on the head: nothing

  Add(c, "A");
  Add(c, "B");
  Add(c, "C");  // C B A
  ASSERT_TRUE(c.First(r));
  ASSERT_TRUE(c.Next(r));
  c.Delete();  // B
  EXPECT_EQ(c.Current()->Record->FieldGet(kK, ""), "A");
  EXPECT_EQ(Order(c), "*C(1) A(1)");
  ASSERT_TRUE(c.First(r));
  c.Delete();  // C, the first of the counter-1 run
  EXPECT_EQ(Order(c), "*A(1)");
}

TEST(QzBCache, UpdateTakesFieldsByMoveOrCopyAndThePosition) {
  qztest::TempDir dir;
  const std::string path = dir / "C.QzB";
  auto pos = qztest::MakeRecordFile(path, {{{kK, "1"}, {kN, "one"}}, {{kK, "2"}, {kN, "two"}}});
  TQzBase file;
  file.Assign(path);
  ASSERT_TRUE(file.BaseOpen());

  TQzBCache c;
  ASSERT_TRUE(file.RecordGo(1) && file.RecordRead());
  auto* e = c.Add(1, file, false);  // copied: the file object keeps its fields
  EXPECT_EQ(e->Pos, pos[0]);
  EXPECT_EQ(file.FieldGet(kN, ""), "one");
  EXPECT_EQ(c.HeaderSize(), 48);
  EXPECT_EQ(c.RecordSize(), 128);

  ASSERT_TRUE(file.RecordGo(2) && file.RecordRead());
  TQzBase* r = nullptr;
  c.Update(file, true);  // no cursor: only the sizes are taken
  EXPECT_EQ(e->Record->FieldGet(kN, ""), "one");
  ASSERT_TRUE(c.First(r));
  c.Update(file, true);
  EXPECT_TRUE(file.FieldsEmpty());
  EXPECT_EQ(r->FieldGet(kN, ""), "two");
  EXPECT_EQ(e->Pos, pos[1]);
  ASSERT_TRUE(file.BaseClose());
}

TEST(QzBCache, ClearAndUseCacheCodes) {
  TQzBUseCache c;
  EXPECT_EQ(c.Code1, kK);
  EXPECT_EQ(c.Code2, qztest::kG);
  Add(c, "A");
  Add(c, "B", 4);
  TQzBase* r = nullptr;
  ASSERT_TRUE(c.First(r));
  c.Clear();
  EXPECT_TRUE(c.Empty());
  EXPECT_EQ(c.FirstOne(), c.Head());
  EXPECT_FALSE(c.IsEntry(c.Current()));
  Add(c, "C");
  EXPECT_EQ(Order(c), "*C(1)");
}

TEST(QzBCache, LogLines) {
  qztest::TempDir dir;
  qztest::TestClock clock;
  LogSetup(dir.path() + "/", "T: ", 0, 20);
  LogBegin();
  {
    TQzBCache c;
    auto r = Rec("7", "Seven");
    r->FieldSet(std::string("ДК"_cp), "x");
    c.Add(1, *r, true);
    TQzBase* cur = nullptr;
    c.First(cur);
    c.MoveUp();
    c.Delete();
  }
  LogEnd();
  std::string log;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) log = qztest::ReadAll(e.path().string());
  const std::string fields = std::string("К (7) Г () Н (Seven) ДК (x)"_cp);
  for (const std::string& line :
       {std::string("QzBCache.Create HeaderSize:=0; RecordSize:=0"), std::string("QzBCache.Add"),
        std::string("QzBCache._Insert HeaderSize:=48; RecordSize:=128"), "QzBCache._Insert (1): " + fields,
        std::string("QzBCache.MoveUp"), "QzBCache.CounterChange (2<=1): " + fields, "QzBCache.Delete (2): " + fields,
        std::string("QzBCache.Clear")})
    EXPECT_NE(log.find(line + "\r\n"), std::string::npos) << line;
}

// The key index against the walk it stands for: two caches take the same random
// adds, updates (keys change, duplicates arise), deletes, counter changes and
// clears; one answers look-ups by walking, the other through the index. Both
// must end every look-up on the same entry with the same order and counters.
TEST(QzBCache, KeyIndexGivesWhatTheWalkGives) {
  const std::string fields[] = {kK, qztest::kG};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    TQzBCache walked, indexed;
    auto record = [&]() {
      auto r = std::make_unique<TQzBase>();
      // few key values, so that keys repeat; sometimes no key at all
      if (pick(8) != 0) r->FieldSet(kK, std::to_string(pick(12)));
      if (pick(3) != 0) r->FieldSet(qztest::kG, std::to_string(pick(6)));
      r->FieldSet(kN, std::to_string(pick(1000)));
      return r;
    };
    auto cursorAt = [&](TQzBCache& c, int n) {
      TQzBase* r = nullptr;
      c.First(r);
      while (n-- > 0) c.Next(r);
    };
    auto position = [](TQzBCache& c, const TQzBCache::Entry* e) {
      int n = 0;
      for (auto* p = c.Head()->Next; p != e; p = p->Next) ++n;
      return n;
    };
    int size = 0, sure = 0;
    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
      const int op = pick(20);
      if (op < 5) {
        auto r = record();
        const int counter = pick(3) == 0 ? 1 + pick(4) : 1;
        TQzBase copy;
        copy.FieldsCopyFrom(*r);
        walked.Add(counter, *r, true);
        indexed.Add(counter, copy, false);
        ++size;
      } else if (op < 7 && size > 0) {
        const int at = pick(size);
        auto r = record();
        cursorAt(walked, at);
        cursorAt(indexed, at);
        walked.Update(*r, false);
        indexed.Update(*r, pick(2) == 0);
      } else if (op < 8 && size > 0) {
        const int at = pick(size);
        cursorAt(walked, at);
        cursorAt(indexed, at);
        walked.Delete();
        indexed.Delete();
        --size;
      } else if (op < 10 && size > 0) {
        const int at = pick(size), delta = pick(5) - 2;
        cursorAt(walked, at);
        cursorAt(indexed, at);
        walked.CounterChange(walked.Current(), delta);
        indexed.CounterChange(indexed.Current(), delta);
      } else if (op < 11 && pick(10) == 0) {
        walked.Clear();
        indexed.Clear();
        size = 0;
      } else {
        const std::string& field = fields[pick(2)];
        const std::string key = std::to_string(pick(13));
        TQzBase* r = nullptr;
        bool found = false;
        int matches = 0;
        for (bool more = walked.First(r); more; more = walked.Next(r))
          if (r->FieldGet(field, "") == key) {
            found = true;
            break;
          }
        for (auto* e = walked.Head()->Next; walked.IsEntry(e); e = e->Next)
          matches += e->Record->FieldGet(field, "") == key;
        TQzBCache::Entry* hit = nullptr;
        const bool told = indexed.KeyFind(field, key, hit);
        // the index answers whenever the key is not shared
        EXPECT_EQ(told, matches <= 1);
        if (!told) {
          for (bool more = indexed.First(r); more; more = indexed.Next(r))
            if (r->FieldGet(field, "") == key) break;
          hit = indexed.IsEntry(indexed.Current()) ? indexed.Current() : nullptr;
        } else {
          ++sure;
        }
        EXPECT_EQ(hit != nullptr, found);
        EXPECT_EQ(hit ? hit : indexed.Head(), indexed.Current());
        if (found) {
          EXPECT_EQ(position(walked, walked.Current()), position(indexed, hit));
          walked.MoveUp();
          indexed.MoveUp();
        } else {
          EXPECT_FALSE(walked.IsEntry(walked.Current()));
        }
      }
      ASSERT_EQ(Order(walked), Order(indexed));
      for (auto *a = walked.Head()->Next, *b = indexed.Head()->Next; walked.IsEntry(a); a = a->Next, b = b->Next)
        ASSERT_EQ(a->Record->FieldGet(qztest::kG, "-") + a->Record->FieldGet(kN, "-"),
                  b->Record->FieldGet(qztest::kG, "-") + b->Record->FieldGet(kN, "-"));
    }
    EXPECT_GT(sure, 50);
  }
}

// The ring as the plain walks make it: a list of key and counter, FirstOne an
// iterator (end() standing for the head).
class WalkedRing {
 public:
  struct Node {
    std::string Key;
    int Counter;
  };
  using It = std::list<Node>::iterator;

  void Add(const std::string& key, int counter) {
    if (counter == 1) {
      first_ = nodes_.insert(first_, {key, 1});
      return;
    }
    It before = nodes_.begin();
    while (before != nodes_.end() && before->Counter > counter) ++before;
    nodes_.insert(before, {key, counter});
  }
  // The new counter.
  int CounterChange(int at, int delta) {
    It e = std::next(nodes_.begin(), at);
    if (delta == 0) return e->Counter;
    if (e == first_) first_ = std::next(e);
    e->Counter += delta;
    if (delta < 0) {
      It stop = std::next(e);
      while (stop != nodes_.end() && stop->Counter > e->Counter) ++stop;
      nodes_.splice(stop, nodes_, e);
    } else {
      It stop = Back(e);
      while (stop != nodes_.end() && stop->Counter < e->Counter) stop = Back(stop);
      nodes_.splice(stop == nodes_.end() ? nodes_.begin() : std::next(stop), nodes_, e);
    }
    for (It p = e; p != nodes_.end() && p->Counter == 1; p = Back(p)) first_ = p;
    return e->Counter;
  }
  void Delete(int at) {
    It e = std::next(nodes_.begin(), at);
    if (e == first_) first_ = std::next(e);
    nodes_.erase(e);
  }
  void Clear() {
    nodes_.clear();
    first_ = nodes_.end();
  }
  const std::string& Key(int at) { return std::next(nodes_.begin(), at)->Key; }
  int Size() const { return int(nodes_.size()); }
  std::string Order() {
    std::string s;
    for (It e = nodes_.begin(); e != nodes_.end(); ++e) {
      if (!s.empty()) s += " ";
      if (e == first_) s += "*";
      s += e->Key + "(" + std::to_string(e->Counter) + ")";
    }
    return s;
  }

 private:
  It Back(It e) { return e == nodes_.begin() ? nodes_.end() : std::prev(e); }
  std::list<Node> nodes_;
  It first_ = nodes_.end();
};

TQzBCache::Entry* EntryAt(TQzBCache& c, int at) {
  auto* e = c.Head()->Next;
  while (at-- > 0) e = e->Next;
  return e;
}

// Random adds, raises, lowerings, deletes and clears against the plain walks:
// order, counters and FirstOne after every step, and every step's log line.
// Some runs keep the ring in falling order (counters from 1 up, the way the
// look-ups use it); the others also add entries of other counters, lower
// counters to 0 and below and change them by several at once, which leaves
// runs of equal counters apart.
TEST(QzBCache, CounterChangesPlaceEntriesAsTheWalkDoes) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rnd(seed);
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    const bool inOrder = seed % 3 == 0;
    const bool logged = seed % 10 == 1;
    qztest::TempDir dir;
    qztest::TestClock clock;
    if (logged) {
      LogSetup(dir.path() + "/", "T: ", 0, 20);
      LogBegin();
    }
    std::vector<std::string> lines;  // the CounterChange lines the walks give
    {
      TQzBCache c;
      WalkedRing w;
      int made = 0;
      for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        const int op = pick(100);
        const int size = w.Size();
        if (op < 30 || size == 0) {
          const int counter = inOrder || pick(6) != 0 ? 1 : pick(7) - 2;
          const std::string key = std::to_string(++made);
          Add(c, key, counter);
          w.Add(key, counter);
        } else if (op < 85) {
          const int at = pick(size);
          int delta = 1;
          if (op >= 70) delta = inOrder ? -1 : pick(9) - 4;
          if (inOrder && delta < 0 && EntryAt(c, at)->Counter == 1) delta = 1;
          const std::string key = w.Key(at);
          const int counter = w.CounterChange(at, delta);
          if (pick(2) == 0) {
            c.CounterChange(EntryAt(c, at), delta);
          } else {  // through the cursor, as a look-up's hit does
            TQzBase* r = nullptr;
            c.First(r);
            for (int n = 0; n < at; ++n) c.Next(r);
            if (delta == 1) c.MoveUp();
            else c.CounterChange(c.Current(), delta);
          }
          if (delta != 0)
            lines.push_back("QzBCache.CounterChange (" + std::to_string(counter) + "<=" + std::to_string(delta) +
                            "): " + std::string("К ("_cp) + key + std::string(") Г () Н () ДК ()"_cp));
        } else if (op < 98) {
          const int at = pick(size);
          TQzBase* r = nullptr;
          c.First(r);
          for (int n = 0; n < at; ++n) c.Next(r);
          c.Delete();
          w.Delete(at);
        } else {
          c.Clear();
          w.Clear();
        }
        ASSERT_EQ(Order(c), w.Order());
      }
    }
    if (!logged) continue;
    LogEnd();
    std::vector<std::string> seen;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      std::istringstream in(qztest::ReadAll(e.path().string()));
      for (std::string line; std::getline(in, line);) {
        const auto at = line.find("QzBCache.CounterChange");
        if (at == std::string::npos) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        seen.push_back(line.substr(at));
      }
    }
    EXPECT_EQ(seen, lines) << "seed " << seed;
  }
}

// With the cache's log lines wanted the walk answers, so that its lines are written.
TEST(QzBCache, KeyIndexLeavesLoggedLookupsToTheWalk) {
  TQzBCache c;
  Add(c, "A");
  TQzBCache::Entry* hit = nullptr;
  EXPECT_TRUE(c.KeyFind(kK, "A", hit));
  EXPECT_EQ(hit, c.Current());
  qztest::TempDir dir;
  qztest::TestClock clock;
  LogSetup(dir.path() + "/", "T: ", 0, 20);
  LogBegin();
  EXPECT_FALSE(c.KeyFind(kK, "A", hit));
  LogEnd();
}

}  // namespace
