#include "platform/stringlist.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

using plat::StringList;

namespace {

// Short texts of few letters in both cases, so that many are equal.
std::vector<std::string> Texts(int n, unsigned seed) {
  std::mt19937 random(seed);
  const std::string letters = "aAbB";
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    std::string t;
    for (int k = 1 + int(random() % 3); k > 0; --k) t += letters[random() % letters.size()];
    out.push_back(t);
  }
  return out;
}

StringList Sorted(bool caseSensitive, StringList::Duplicates dup) {
  StringList l;
  l.SetCaseSensitive(caseSensitive);
  l.SetDuplicates(dup);
  l.SetSorted(true);
  return l;
}

void ExpectSame(const StringList& a, const StringList& b) {
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i) {
    EXPECT_EQ(a[i], b[i]) << i;
    EXPECT_EQ(a.Data(i), b.Data(i)) << i;
  }
}

}  // namespace

TEST(StringList, AddLaterEndsAsAddInTurn) {
  using D = StringList::Duplicates;
  for (bool cs : {false, true})
    for (D dup : {D::Accept, D::Ignore, D::Error}) {
      StringList now = Sorted(cs, dup), later = Sorted(cs, dup), once = Sorted(cs, dup);
      const std::vector<std::string> texts = Texts(400, 5);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        now.Add(texts[i], std::intptr_t(i));
        later.AddLater(texts[i], std::intptr_t(i));
        once.AddLater(texts[i], std::intptr_t(i));  // read only at the end: all placed at once
        if (i % 97 == 0) ExpectSame(later, now);    // a read between adds places the earlier ones
      }
      ExpectSame(later, now);
      ExpectSame(once, now);
    }
}

// A long list is sorted by keys made once per text: the order must stay the
// one of the comparison itself, case pairs, letters of both alphabets, digits,
// signs, a zero byte, texts that are heads of others and long equal heads.
TEST(StringList, LongSortKeepsTheComparisonsOrder) {
  // NOLINTNEXTLINE(bugprone-string-constructor): both zero bytes of the literal, the written one and its end
  const std::string chars = std::string("aAzZ09 .-\0", 11) + std::string("ЕеЁёЖжяЯїЇ№"_cp);
  std::mt19937 random(7);
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) {
    std::string t = i % 3 == 0 ? std::string("   1234567") : std::string();
    for (int k = int(random() % 5); k > 0; --k) t += chars[random() % chars.size()];
    texts.push_back(t);
  }
  for (bool cs : {false, true}) {
    StringList list;
    list.SetCaseSensitive(cs);
    for (std::size_t i = 0; i < texts.size(); ++i) list.Add(texts[i], std::intptr_t(i));
    std::vector<std::size_t> want(texts.size());
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = i;
    std::stable_sort(want.begin(), want.end(),
                     [&](std::size_t a, std::size_t b) { return list.Compare(texts[a], texts[b]) < 0; });
    list.Sort();
    ASSERT_EQ(list.Count(), int(want.size()));
    for (int i = 0; i < list.Count(); ++i) ASSERT_EQ(list.Data(i), std::intptr_t(want[i])) << cs << " " << i;
  }
}

TEST(StringList, AddLaterIsSeenByEveryRead) {
  StringList l = Sorted(false, StringList::Duplicates::Ignore);
  l.AddLater("b");
  l.AddLater("A");
  l.AddLater("a");
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.IndexOf("B"), 1);
  l.AddLater("c");
  EXPECT_EQ(l.Text(), "A\r\nb\r\nc\r\n");
  l.AddLater("0");
  EXPECT_EQ(l[0], "0");
  l.Clear();
  EXPECT_TRUE(l.Empty());
}

// Read in no order, the texts are the list's, the repeats a list without
// duplicates drops left out.
TEST(StringList, ForEachUnorderedGivesTheListsTexts) {
  using D = StringList::Duplicates;
  for (D dup : {D::Accept, D::Ignore}) {
    StringList l = Sorted(false, dup);
    l.Add("b");
    for (const char* t : {"c", "B", "a", "c"}) l.AddLater(t);
    std::vector<std::string> seen, want;
    l.ForEachUnordered([&](const std::string& t) { seen.push_back(t); });
    for (int i = 0; i < l.Count(); ++i) want.push_back(l[i]);
    std::sort(seen.begin(), seen.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(seen, want) << int(dup);
  }
}

TEST(StringList, AddLaterToAnUnsortedListAppends) {
  StringList l;
  l.AddLater("b");
  l.AddLater("a");
  EXPECT_EQ(l.Join(","), "b,a");
}

TEST(StringList, ChangeCountGrowsWithChangesOnly) {
  StringList l;
  const std::uint64_t start = l.ChangeCount();
  l.Add("x");
  l.Set(0, "y");
  EXPECT_EQ(l.ChangeCount(), start + 2);
  l.Set(0, "y");  // the same text: no change
  (void)l.IndexOf("y");
  EXPECT_EQ(l.ChangeCount(), start + 2);
  l.BeginUpdate();
  l.Delete(0);
  EXPECT_EQ(l.ChangeCount(), start + 3);  // counted inside updates too
  l.EndUpdate();
}

TEST(FirstTexts, GivesTheFirstOfTextsEqualToTheByte) {
  plat::FirstTexts first(6);
  const std::vector<std::string> texts{"a", "A", "", "a", "bb", "A"};
  const std::int32_t want[] = {0, 1, 2, 0, 4, 1};
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(first.Add(texts[i], std::int32_t(i)), want[i]) << i;
  EXPECT_EQ(first.Find("bb"), 4);
  EXPECT_EQ(first.Find(""), 2);
  EXPECT_EQ(first.Find("b"), -1);
  // Many texts, each added twice: the second gets the first's index.
  const std::vector<std::string> many = Texts(3000, 8);
  plat::FirstTexts big(many.size() * 2);
  std::vector<std::int32_t> firstOf;
  for (std::size_t i = 0; i < many.size(); ++i) firstOf.push_back(big.Add(many[i], std::int32_t(i)));
  for (std::size_t i = 0; i < many.size(); ++i) {
    EXPECT_EQ(big.Add(many[i], std::int32_t(many.size() + i)), firstOf[i]);
    EXPECT_EQ(many[std::size_t(firstOf[i])], many[i]);
  }
  // All found together as one by one, texts not there among them.
  std::vector<std::string_view> sought(many.begin(), many.end());
  const std::string absent[] = {"c", "aaaa", "zz"};
  for (std::size_t i = 0; i < 3; ++i) sought.insert(sought.begin() + std::ptrdiff_t(1000 * i + 7), absent[i]);
  const std::vector<std::int32_t> found = big.FindAll(sought);
  ASSERT_EQ(found.size(), sought.size());
  for (std::size_t i = 0; i < sought.size(); ++i) EXPECT_EQ(found[i], big.Find(sought[i])) << i;
  EXPECT_EQ(std::count(found.begin(), found.end(), -1), 3);
}
