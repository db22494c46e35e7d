// The record cache: order by use counter, the counter-1 group, cursor walks,
// updates by move or copy, deletes, and the log lines.
#include "library/records/QzBCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

}  // namespace
