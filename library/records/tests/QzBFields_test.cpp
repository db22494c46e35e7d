// The field list of a record and its row columns.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace {

// "code=value code=value ..." of the whole list, for compact expectations.
std::string Dump(const TQzBFieldList& l) {
  std::string s;
  for (auto* p = l.FieldsHead(); p; p = p->Next) s += (s.empty() ? "" : " ") + p->Code + "=" + p->Value;
  return s;
}

void Fill(TQzBFieldList& l, std::initializer_list<std::pair<const char*, const char*>> fields) {
  for (auto& [c, v] : fields) l.FieldAdd(c, v);
}

TEST(QzBFieldList, AddSetAndEmptyValues) {
  TQzBFieldList l;
  const std::string k(std::string("К"_cp));
  l.FieldAdd(k, "");
  EXPECT_EQ(l.FieldGet(k, "-"), " ");  // an empty value is stored as one blank
  l.FieldSet(k, "");
  EXPECT_EQ(l.FieldCount(k), 0);  // an empty text removes the field
  l.FieldSet(k, "");
  EXPECT_TRUE(l.FieldsEmpty());  // and adds nothing when there is none
  l.FieldSet(k, "7");
  l.FieldSet(k, "8");
  EXPECT_EQ(Dump(l), k + "=8");
  l.FieldAdd(k, "9");
  l.FieldSet(k, "1");  // only the first one changes
  EXPECT_EQ(Dump(l), k + "=1 " + k + "=9");
  ASSERT_TRUE(l.FieldFirst());
  l.FieldValueSet("");
  EXPECT_EQ(l.FieldValueGet(), " ");
}

TEST(QzBFieldList, CursorWalk) {
  TQzBFieldList l;
  EXPECT_FALSE(l.FieldFirst());
  EXPECT_FALSE(l.FieldLast());
  EXPECT_FALSE(l.FieldNext());
  EXPECT_FALSE(l.FieldPrev());
  EXPECT_EQ(l.FieldCodeGet(), "");
  Fill(l, {{"A", "1"}, {"B", "2"}, {"A", "3"}});
  ASSERT_TRUE(l.FieldFirst());
  EXPECT_FALSE(l.FieldPrev());
  EXPECT_TRUE(l.FieldNext());
  EXPECT_EQ(l.FieldCodeGet() + l.FieldValueGet(), "B2");
  EXPECT_TRUE(l.FieldNext());
  EXPECT_FALSE(l.FieldNext());
  EXPECT_EQ(l.FieldValueGet(), "3");
  EXPECT_TRUE(l.FieldPrev());
  EXPECT_EQ(l.FieldValueGet(), "2");
  EXPECT_TRUE(l.FieldLast());
  EXPECT_EQ(l.FieldValueGet(), "3");

  EXPECT_TRUE(l.FieldFind("A"));
  EXPECT_EQ(l.FieldValueGet(), "1");
  EXPECT_TRUE(l.FieldFindNext("A"));
  EXPECT_EQ(l.FieldValueGet(), "3");
  EXPECT_FALSE(l.FieldFindNext("A"));
  EXPECT_EQ(l.FieldValueGet(), "3");  // stays when not found
  EXPECT_FALSE(l.FieldFind("a"));     // case matters
  EXPECT_EQ(l.FieldGet("Z", "def"), "def");
  EXPECT_EQ(l.FieldGet("B", "def"), "2");
  EXPECT_EQ(l.FieldCodeGet(), "B");  // FieldGet moves onto the field found
}

TEST(QzBFieldList, DeleteMovesTheCursor) {
  struct Case {
    int at;              // field under the cursor, from 0
    const char* left;    // list afterwards
    const char* cursor;  // value under the cursor afterwards
  };
  const Case cases[] = {
      {0, "B=2 C=3", "2"},  // the first: the new first field
      {1, "A=1 C=3", "3"},  // a middle one: the field that followed
      {2, "A=1 B=2", "2"},  // the last: the one before it
  };
  for (const auto& c : cases) {
    TQzBFieldList l;
    Fill(l, {{"A", "1"}, {"B", "2"}, {"C", "3"}});
    l.FieldFirst();
    for (int i = 0; i < c.at; ++i) l.FieldNext();
    l.FieldDelete();
    EXPECT_EQ(Dump(l), c.left) << c.at;
    EXPECT_EQ(l.FieldValueGet(), c.cursor) << c.at;
  }
  TQzBFieldList one;
  one.FieldAdd("A", "1");
  one.FieldDelete();
  EXPECT_TRUE(one.FieldsEmpty());
  EXPECT_FALSE(one.FieldFirst());
  EXPECT_EQ(one.FieldValueGet(), "");
}

TEST(QzBFieldList, LimitCountAndGroup) {
  TQzBFieldList l;
  Fill(l, {{"A", "1"}, {"B", "2"}, {"A", "3"}});
  l.FieldLast();
  l.FieldLimit("A", 1);
  EXPECT_EQ(Dump(l), "A=1 B=2");
  EXPECT_EQ(l.FieldValueGet(), "1");  // cursor on the first field
  l.FieldLimit("B", 0);
  EXPECT_EQ(Dump(l), "A=1");
  l.FieldAdd("A", "2");
  l.FieldSingle("A");
  EXPECT_EQ(l.FieldCount("A"), 1);

  TQzBFieldList g;
  Fill(g, {{"A", "1"}, {"B", "1"}, {"A", "2"}, {"C", "1"}, {"B", "2"}, {"A", "3"}});
  g.FieldLast();
  g.FieldsGroup();
  EXPECT_EQ(Dump(g), "A=1 A=2 A=3 B=1 B=2 C=1");
  EXPECT_EQ(g.FieldValueGet(), "1");
  EXPECT_EQ(g.FieldCodeGet(), "A");
}

TEST(QzBFieldList, NodesAreRecycledThroughThePool) {
  TQzBFieldList l;
  Fill(l, {{"A", "1"}, {"B", "2"}, {"C", "3"}});
  const TQzBInfoList* firstNode = l.FieldsHead();
  l.FieldsClear();
  EXPECT_TRUE(l.FieldsEmpty());
  EXPECT_EQ(l.PoolSize(), 3);
  l.FieldAdd("X", "9");
  EXPECT_EQ(l.PoolSize(), 2);
  // the node freed last is taken first
  EXPECT_NE(l.FieldsHead(), nullptr);
  (void)firstNode;
  l.FieldPoolClear();
  EXPECT_EQ(l.PoolSize(), 0);
  EXPECT_EQ(Dump(l), "X=9");
}

TEST(QzBFieldList, MoveAndCopyBetweenLists) {
  TQzBFieldList a, b;
  Fill(a, {{"A", "1"}, {"B", "2"}, {"C", "3"}});
  a.FieldFirst();
  a.FieldNext();
  a.FieldNext();  // cursor on the third field
  b.FieldsCopyFrom(a);
  EXPECT_EQ(Dump(b), "A=1 B=2 C=3");
  EXPECT_EQ(b.FieldValueGet(), "3");
  EXPECT_EQ(Dump(a), "A=1 B=2 C=3");  // the source is unchanged

  TQzBFieldList empty;
  b.FieldsCopyFrom(empty);
  EXPECT_TRUE(b.FieldsEmpty());

  b.FieldAdd("Z", "0");
  b.FieldsMoveFrom(a);
  EXPECT_EQ(Dump(b), "A=1 B=2 C=3");
  EXPECT_EQ(b.FieldValueGet(), "3");  // the other's cursor comes along
  EXPECT_EQ(b.PoolSize(), 0);         // this list's pool was freed
  EXPECT_TRUE(a.FieldsEmpty());
  EXPECT_EQ(a.FieldValueGet(), "");
}

TEST(QzBFieldList, RowsOfARowGroup) {
  TQzBFieldList l;
  Fill(l, {{"A", "1"}, {"B", "2"}, {"A", "3"}, {"B", "4"}});
  l.TabDefine(std::string("A\0B\0", 4));
  std::string rows;
  for (bool row = l.TabBind(); row; row = l.TabBindNext())
    rows += "(" + l.TabGet("A", "-") + "," + l.TabGet("B", "-") + ")";
  EXPECT_EQ(rows, "(1,2)(3,4)");
  EXPECT_FALSE(l.TabBindNext());

  // a code with fewer occurrences gives the default in later rows
  l.FieldAdd("A", "5");
  rows.clear();
  for (bool row = l.TabBind(); row; row = l.TabBindNext())
    rows += "(" + l.TabGet("A", "-") + "," + l.TabGet("B", "-") + ")";
  EXPECT_EQ(rows, "(1,2)(3,4)(5,-)");

  EXPECT_EQ(l.TabGet("Q", "none"), "none");
  EXPECT_TRUE(l.TabGoFirst());
  EXPECT_TRUE(l.TabGoLast());
  l.TabClear();
  EXPECT_FALSE(l.TabGoFirst());
  EXPECT_FALSE(l.TabBind());
}

TEST(QzBFieldList, AppendAndChangeRows) {
  TQzBFieldList l;
  Fill(l, {{"K", "1"}, {"A", "1"}, {"B", "2"}});
  l.TabDefine(std::string("A\0B", 3));  // a list without its last zero byte
  ASSERT_TRUE(l.TabBind());
  EXPECT_FALSE(l.TabBindNext());  // all unbound now: setting appends a new row
  l.TabSet("B", "20");
  l.TabSet("A", "");
  EXPECT_EQ(Dump(l), "K=1 A=1 B=2 B=20 A= ");
  // change row 1
  ASSERT_TRUE(l.TabBind());
  l.TabSet("A", "9");
  EXPECT_EQ(Dump(l), "K=1 A=9 B=2 B=20 A= ");
  l.TabSet("Q", "x");  // no such column: nothing
  EXPECT_EQ(l.FieldCount("Q"), 0);

  // a row whose code has no k-th field gets one at the end
  TQzBFieldList m;
  Fill(m, {{"A", "1"}, {"B", "2"}, {"A", "3"}});
  m.TabDefine(std::string("A\0B\0", 4));
  m.TabBind();
  ASSERT_TRUE(m.TabBindNext());
  m.TabSet("B", "4");
  EXPECT_EQ(Dump(m), "A=1 B=2 A=3 B=4");
}

TEST(QzBFieldList, RowDeleteKeepsTheCursor) {
  TQzBFieldList l;
  Fill(l, {{"K", "1"}, {"A", "1"}, {"B", "2"}, {"A", "3"}, {"B", "4"}, {"N", "x"}});
  l.TabDefine(std::string("A\0B\0", 4));
  l.TabBind();
  l.FieldFind("K");
  l.TabRowDelete();
  EXPECT_EQ(Dump(l), "K=1 A=3 B=4 N=x");
  EXPECT_EQ(l.FieldCodeGet(), "K");
  EXPECT_EQ(l.TabValueGet("unbound"), "unbound");

  // the cursor on a removed field goes to the next field that stays
  l.TabBind();
  l.FieldFind("B");
  l.TabRowDelete();
  EXPECT_EQ(Dump(l), "K=1 N=x");
  EXPECT_EQ(l.FieldCodeGet(), "N");

  // ... or to the last one before it when none follows
  TQzBFieldList m;
  Fill(m, {{"K", "1"}, {"A", "1"}});
  m.TabDefine(std::string("A\0", 2));
  m.TabBind();
  m.FieldLast();
  m.TabRowDelete();
  EXPECT_EQ(Dump(m), "K=1");
  EXPECT_EQ(m.FieldCodeGet(), "K");
}

TEST(QzBFieldList, ColumnsNeverHoldRemovedFields) {
  TQzBFieldList l;
  Fill(l, {{"A", "1"}, {"B", "2"}});
  l.TabDefine(std::string("A\0B\0", 4));
  l.TabBind();
  l.FieldFind("A");
  l.FieldDelete();
  EXPECT_EQ(l.TabGet("A", "gone"), "gone");
  EXPECT_EQ(l.TabGet("B", "gone"), "2");
  l.FieldsClear();
  l.FieldPoolClear();
  EXPECT_EQ(l.TabGet("B", "gone"), "gone");
  l.TabSet("B", "7");  // unbound: appended
  EXPECT_EQ(Dump(l), "B=7");
}

// A list read from a record stream, as the engine reads one.
struct TStreamList : TQzBFieldList {
  void Read(std::string_view stream) {
    FieldsAppendStream(stream, [](std::string_view) { return qzb::kKeep; });
    FieldFirst();
  }
  using TQzBFieldList::FieldsOwn;
};

// A node taken again from the pool still holds its old texts: whatever they
// were, the new ones replace them whole.
TEST(QzBFieldList, RefilledNodesHoldOnlyTheNewTexts) {
  struct Case {
    const char* was;
    const char* now;
    const char* stored;
  } cases[] = {
      {"12", "ab", "ab"},  // as long
      {"1234", "abcd", "abcd"},
      {"123456789", "abcdefghi", "abcdefghi"},
      {"12", "abcdef", "abcdef"},                                       // longer
      {"123456", "ab", "ab"},                                           // shorter
      {"0123456789abcdef", "fedcba9876543210", "fedcba9876543210"},     // sixteen bytes
      {"0123456789abcdefg", "gfedcba9876543210", "gfedcba9876543210"},  // seventeen
      {"7", "", " "},                                                   // empty: one blank
      {" ", "", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    TQzBFieldList l;
    Fill(l, {{"ABCD", c.was}, {"B", c.was}});
    l.FieldsClear();
    Fill(l, {{"WXYZ", c.now}, {"CC", c.now}});
    EXPECT_EQ(Dump(l), std::string("WXYZ=") + c.stored + " CC=" + c.stored);
  }
  // a value given as a view of a pooled node's own text
  TQzBFieldList l;
  Fill(l, {{"A", "12345"}});
  const std::string_view own = l.FieldsHead()->Value;
  l.FieldsClear();
  l.FieldAdd("A", own);
  EXPECT_EQ(Dump(l), "A=12345");
}

TEST(QzBFieldList, FieldsReadPointAtTheStreamUntilTheyAreTakenOrChanged) {
  std::string bytes("A\0"
                    "1\0\0"
                    "BB\0"
                    "2\0"
                    "3\0\0\0",
                    13);
  TStreamList l;
  l.Read(bytes);
  EXPECT_EQ(l.FieldValueGet(), "1");  // the cursor on the first field
  EXPECT_EQ(l.FieldGet("BB", "-"), "2");
  EXPECT_EQ(l.FieldCount("BB"), 2);
  l.FieldNext();
  l.FieldValueSet("33");  // changed: the field holds its own code and value
  bytes.assign(bytes.size(), 'x');
  EXPECT_EQ(l.FieldCodeGet(), "BB");
  EXPECT_EQ(l.FieldValueGet(), "33");

  bytes.assign(std::string("A\0"
                           "1\0\0"
                           "BB\0"
                           "2\0"
                           "3\0\0\0",
                           13));
  l.FieldsClear();
  EXPECT_EQ(l.PoolSize(), 3);
  l.Read(bytes);
  EXPECT_EQ(l.PoolSize(), 0);  // the nodes come from the pool
  l.FieldsOwn();
  bytes.assign(bytes.size(), 'x');
  EXPECT_EQ(Dump(l), "A=1 BB=2 BB=3");

  // A field appended after fields read, and a list copied or moved from one read.
  bytes.assign(std::string("A\0"
                           "1\0\0\0",
                           6));
  l.FieldsClear();
  l.Read(bytes);
  l.FieldAdd("C", "4");
  TQzBFieldList copy, moved;
  copy.FieldsCopyFrom(l);
  moved.FieldsMoveFrom(l);
  bytes.assign(bytes.size(), 'x');
  EXPECT_EQ(Dump(copy), "A=1 C=4");
  EXPECT_EQ(Dump(moved), "A=1 C=4");
  EXPECT_TRUE(l.FieldsEmpty());
}

}  // namespace
