// The record-stream readers that work 64 bytes at a time, against plain
// readers that go a byte at a time (the field reader against the tests' own
// decoder), on random streams: well-formed ones and ones with any runs of
// zero bytes, short and across several windows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "platform/codepage.h"

namespace {

using Group = std::tuple<std::string, std::string, bool>;

// A reader that looks for one field, a byte at a time: the stream cut at its
// first three consecutive zero bytes and split at two.
std::vector<Group> PlainGroups(const std::string& s, bool& ended) {
  std::vector<Group> out;
  const std::size_t n = s.size();
  std::size_t start = 0, i = 0;
  auto emit = [&](std::size_t end, bool complete) {
    std::string g = s.substr(start, end - start);
    std::size_t z = g.find('\0');
    if (z == std::string::npos) out.emplace_back(g, "", complete);
    else out.emplace_back(g.substr(0, z), g.substr(z + 1), complete);
  };
  ended = false;
  while (i < n) {
    if (s[i] != '\0') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && j - i < 3 && s[j] == '\0') ++j;
    if (j - i == 3) {
      emit(i, true);
      ended = true;
      return out;
    }
    if (j - i == 2) {
      emit(i, true);
      start = j;
    }
    i = j;
  }
  if (start < n) emit(n, false);
  return out;
}

std::size_t PlainEnd(const std::string& s, std::size_t from) {
  const std::size_t n = s.size();
  for (std::size_t i = from; i < n;) {
    if (s[i] != '\0') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && j - i < 3 && s[j] == '\0') ++j;
    if (j - i == 3) return i;
    i = j;
  }
  return std::string::npos;
}

// Streams of both kinds: groups as writers make them (codes of one to nine
// bytes, some sharing first bytes), or any bytes with zero runs of any length.
// 0xCE (О in 1251) stands for a byte above 127.
std::string RandomStream(std::mt19937& g, const std::vector<std::string>& codes) {
  std::string s;
  if (g() % 3 == 0) {
    const std::size_t n = g() % 300;
    for (std::size_t i = 0; i < n; ++i) s += g() % 3 == 0 ? '\0' : "ab\xCE"[g() % 3];
    return s;
  }
  for (unsigned groups = g() % 12; groups > 0; --groups) {
    s += codes[g() % codes.size()];
    s += '\0';
    for (unsigned values = g() % 4 + 1; values > 0; --values) {
      s += std::string(g() % 40 + 1, "xy\xCE"[g() % 3]);
      s += '\0';
    }
    s += '\0';
  }
  s += '\0';
  s += std::string(g() % 70, '\0');                  // the rest of the last block
  if (g() % 4 == 0) s.resize(g() % (s.size() + 1));  // data cut off
  return s;
}

const std::vector<std::string> kCodes = {S("О"_cp),  S("ОТД"_cp), S("ОK"_cp),     "a", "ab", "abcdefg",
                                         "abcdefgh", "abcdefghi", S("ОТДОТДО"_cp)};

TEST(QzBFormat, GroupsAsAPlainReaderSplitsThem) {
  std::mt19937 g(4242);
  for (int round = 0; round < 20000; ++round) {
    const std::string s = RandomStream(g, kCodes);
    bool ended = false;
    const auto want = PlainGroups(s, ended);
    // stop after a random group, as callers do when they found theirs
    const std::size_t stopAt = g() % (want.size() + 2);
    std::vector<Group> got;
    const bool gotEnded = qzb::StreamGroups(s, [&](std::string_view c, std::string_view v, bool complete) {
      got.emplace_back(std::string(c), std::string(v), complete);
      return got.size() == stopAt;
    });
    std::vector<Group> wantUpTo(want.begin(), want.begin() + std::min(want.size(), stopAt ? stopAt : want.size()));
    ASSERT_EQ(got, wantUpTo) << "round " << round;
    const bool stoppedEarly = stopAt != 0 && stopAt <= want.size();
    const bool lastIsEnd = ended && stopAt == want.size();
    if (!stoppedEarly || lastIsEnd) ASSERT_EQ(gotEnded, ended) << "round " << round;
    else ASSERT_FALSE(gotEnded) << "round " << round;
  }
}

TEST(QzBFormat, FirstGroupOfACodeAsThePlainReaderFindsIt) {
  std::mt19937 g(77);
  for (int round = 0; round < 20000; ++round) {
    const std::string s = RandomStream(g, kCodes);
    const std::string& code = kCodes[g() % kCodes.size()];
    bool ended = false;
    const auto groups = PlainGroups(s, ended);
    int want = ended ? 0 : -1;
    const Group* first = nullptr;
    for (const auto& grp : groups)
      if (std::get<0>(grp) == code) {
        first = &grp;
        want = 1;
        break;
      }
    std::string_view values;
    bool complete = false;
    ASSERT_EQ(qzb::StreamFirstGroup(s, code, values, complete), want) << "round " << round;
    if (first) {
      EXPECT_EQ(std::string(values), std::get<1>(*first)) << "round " << round;
      EXPECT_EQ(complete, std::get<2>(*first)) << "round " << round;
    }
  }
}

TEST(QzBFormat, EndOfARecordFromAnyPosition) {
  std::mt19937 g(9);
  for (int round = 0; round < 20000; ++round) {
    const std::string s = RandomStream(g, kCodes);
    const std::size_t from = g() % (s.size() + 2);
    ASSERT_EQ(qzb::StreamEnd(s, from), PlainEnd(s, from)) << "round " << round << " from " << from;
  }
}

// Whether a stream holds the record's end, a byte at a time: every group
// closed and then an empty code (or no byte at all).
bool PlainWhole(const std::string& s) {
  const std::size_t n = s.size();
  if (n == 0) return true;
  for (std::size_t i = 0; i < n;) {
    const std::size_t z = s.find('\0', i);
    if (z == std::string::npos) return false;  // inside a code
    if (z == i) return true;                   // the empty code
    for (i = z + 1;;) {
      if (i >= n) return false;  // the group not closed
      const std::size_t y = s.find('\0', i);
      if (y == std::string::npos) return false;  // inside a value
      if (y == i) {                              // the empty piece closes the group
        ++i;
        break;
      }
      i = y + 1;
    }
  }
  return false;  // without the end byte
}

TEST(QzBFormat, FieldsAsThePlainReaderSplitsThem) {
  std::mt19937 g(31337);
  int cut = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string s = RandomStream(g, kCodes);
    qztest::Fields got;
    const bool gotWhole = qzb::StreamRead(s, [&](std::string_view c, std::string_view v) { got.emplace_back(c, v); });
    ASSERT_EQ(got, qztest::DecodeStream(s)) << "round " << round;
    ASSERT_EQ(gotWhole, PlainWhole(s)) << "round " << round;
    cut += !gotWhole;
  }
  EXPECT_GT(cut, 1000);  // streams cut short are among them
}

// Streams that end before the record does are told apart, whatever piece
// they end in; what they hold is handed out as before.
TEST(QzBFormat, AStreamCutShortIsNoWholeRecord) {
  const std::string z(1, '\0');
  struct Case {
    const char* name;
    std::string stream;
    bool whole;
    qztest::Fields fields;
  } cases[] = {
      {"whole", "K" + z + "1" + z + z + z, true, {{"K", "1"}}},
      {"whole, zero bytes after", "K" + z + "1" + z + z + z + z + z, true, {{"K", "1"}}},
      {"empty", "", true, {}},
      {"only the end byte", z, true, {}},
      {"inside a code", "KO", false, {}},
      {"after a code", "K" + z, false, {}},
      {"inside a value", "K" + z + "12", false, {{"K", "12"}}},
      {"after a value", "K" + z + "12" + z, false, {{"K", "12"}}},
      {"inside a later group's value", "K" + z + "1" + z + z + "N" + z + "ab", false, {{"K", "1"}, {"N", "ab"}}},
      {"without the end byte", "K" + z + "1" + z + z, false, {{"K", "1"}}},
  };
  for (const Case& c : cases) {
    qztest::Fields got;
    EXPECT_EQ(qzb::StreamRead(c.stream, [&](std::string_view code, std::string_view v) { got.emplace_back(code, v); }),
              c.whole)
        << c.name;
    EXPECT_EQ(got, c.fields) << c.name;
  }
}

// A writer kept from record to record makes what a new one makes, and tells
// the fields the form cannot hold.
TEST(QzBFormat, AKeptStreamWriterMakesWhatANewOneMakes) {
  const std::string z(1, '\0');
  struct Case {
    qztest::Fields fields;
    bool storable;
  };
  const Case cases[] = {
      {{}, true},
      {{{"a", "1"}}, true},
      {{{"a", "1"}, {"a", "2"}, {"bc", "3"}, {"a", "4"}}, true},
      {{{"abcdefghijklmnopq", std::string(70, 'v')}, {"abcdefghijklmnopq", "w"}}, true},
      {{{"a", "1"}, {"", "2"}}, false},
      {{{"a", ""}}, false},
      {{{"a", "1" + z + "2"}}, false},
      {{{"a" + z, "1"}}, false},
      {{{"a", std::string(80, 'v') + z}}, false},
  };
  qzb::TStreamWriter kept;
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      qzb::TStreamWriter fresh;
      kept.Reset();
      for (const auto& [code, value] : c.fields) {
        fresh.Add(code, value);
        kept.Add(code, value);
      }
      const std::string made = fresh.Finish();
      EXPECT_EQ(std::string(kept.End()), made);
      EXPECT_EQ(kept.Storable(), c.storable) << made.size();
      qztest::Fields decoded;
      if (c.storable && !made.empty()) {
        qzb::StreamRead(made,
                        [&](std::string_view code, std::string_view value) { decoded.emplace_back(code, value); });
        EXPECT_EQ(decoded, c.fields);
      }
    }
}

TEST(QzBFormat, CodeListsFindAWholeCodeOnly) {
  const std::string otd("ОТД"_cp);
  const std::string list = otd + std::string("\0a\0abc\0\0b\0", 10);
  EXPECT_EQ(qzb::CodeListedAt(list, otd), 0u);
  EXPECT_EQ(qzb::CodeListedAt(list, "a"), 4u);
  EXPECT_EQ(qzb::CodeListedAt(list, "abc"), 6u);
  EXPECT_EQ(qzb::CodeListedAt(list, "b"), 11u);
  EXPECT_EQ(qzb::CodeListedAt(list, S("О"_cp)), std::string::npos);
  EXPECT_EQ(qzb::CodeListedAt(list, "bc"), std::string::npos);
  EXPECT_EQ(qzb::CodeListedAt(list, ""), std::string::npos);
  EXPECT_EQ(qzb::CodeListedAt(std::string("x\0y", 3), "y"), std::string::npos);  // not ended by a zero byte
}

}  // namespace
