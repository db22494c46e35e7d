// The settings record on real files: defaults from a missing file, saving in
// place, several settings records in one file, and the events.
#include "library/records/QzIni.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "library/tests/msg_answer.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::kK;
using qztest::ReadAll;

const std::string kCity(std::string("ГОР"_cp));
const std::string kCount(std::string("ЧИС"_cp));

// A settings class with two values and their defaults.
class TTestIni : public TQzIni {
 public:
  // Both values are kept as text, the count too, because they go to and from the record's fields
  // without conversion.
  std::string city;
  std::string count;

  // Puts captions under the field keys, not values. They end up in the header record, which the
  // missing-file test reads back as record 0.
  void HeaderDescribe(TQzBase& base) override {
    base.FieldSet(kCity, std::string("Город"_cp));
    base.FieldSet(kCount, std::string("Число"_cp));
  }
  void Clear() override {
    city = std::string("Москва"_cp);
    count = "1";
  }
  // Each member is handed to FieldGet as the value to fall back on. The defaults must therefore be
  // in place before this runs, and the events test shows that order: clear, then read.
  void ReadFields(TQzBase& base) override {
    city = base.FieldGet(kCity, city);
    count = base.FieldGet(kCount, count);
  }
  void WriteFields(TQzBase& base) override {
    base.FieldSet(kCity, city);
    base.FieldSet(kCount, count);
  }
};

// Runs each test once per build generation, on a record file in a temporary folder of its own. The
// build setting is global, so SetUp selects the generation and TearDown puts Older back for
// whatever runs next in the process.
class QzIniTest : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  void SetUp() override {
    QzBuildSet(BuildWith(&QzBuild::generation, GetParam()));
    path = dir / "Init.QzB";
    // A test that hangs is ended by SIGALRM after 60 seconds instead of blocking the run. TearDown
    // must cancel the alarm, or it would strike a later test.
    alarm(60);
  }
  void TearDown() override {
    alarm(0);
    QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older));
  }
  // Each record made through this helper lands in the same file, so only the name tells the
  // records apart.
  void Name(TTestIni& ini, const std::string& name) {
    ini.SetFileName(path);
    ini.Name = name;
  }
  // Parses the file from disk again on each call, so checks see what was really written and not
  // what a settings object remembers.
  qztest::RawFile Raw() { return qztest::RawRead(ReadAll(path)); }

  qztest::TempDir dir;
  qztest::TestClock clock;
  // Must stay above answers, which is built from it: members are constructed in the order of
  // declaration.
  ui::HeadlessScope ui;
  qztest::MsgAnswers answers{ui};
  std::string path;
  const std::string base{std::string("Настройки базы данных"_cp)};
  const std::string machine{std::string("Настройки машины"_cp)};
};

INSTANTIATE_TEST_SUITE_P(Generations, QzIniTest, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

// The stale city proves that Load clears the object even when there is nothing to read. Load
// returns false although it has just created the file, since no record of that name was found.
TEST_P(QzIniTest, LoadFromAMissingFileCreatesItAndKeepsTheDefaults) {
  TTestIni ini;
  Name(ini, base);
  ini.city = "stale";
  EXPECT_FALSE(ini.Load());
  EXPECT_EQ(ini.city, std::string("Москва"_cp));
  EXPECT_EQ(ini.count, "1");
  auto raw = Raw();
  ASSERT_EQ(raw.Problems(), "");
  ASSERT_EQ(raw.records.size(), 1u);  // the header record only
  EXPECT_EQ(raw.records[0].fields,
            (Fields{{kK, std::string("Код"_cp)}, {kCity, std::string("Город"_cp)}, {kCount, std::string("Число"_cp)}}));
  EXPECT_TRUE(answers.seen.empty());
}

// The first Load leaves a file with the header alone, so the first Save has to append record 1.
// The second Save must find that record and rewrite it, which keeps the count at two.
TEST_P(QzIniTest, SaveAppendsThenRewritesInPlace) {
  TTestIni ini;
  Name(ini, base);
  ini.Load();
  ini.city = std::string("Тверь"_cp);
  ASSERT_TRUE(ini.Save());
  auto first = Raw();
  ASSERT_EQ(first.records.size(), 2u);
  // The test never set the count: "1" is the default that Load put there.
  EXPECT_EQ(first.records[1].fields, (Fields{{kK, base}, {kCity, std::string("Тверь"_cp)}, {kCount, "1"}}));

  clock.Tick();
  ini.count = "25";
  // Seven characters and 120 more make a value of 127 bytes, far longer than the one saved before.
  ini.city = std::string("Тверь, "_cp) + std::string(120, 'x');  // grows into a second block
  ASSERT_TRUE(ini.Save());
  auto second = Raw();
  ASSERT_EQ(second.Problems(), "");
  ASSERT_EQ(second.records.size(), 2u);
  EXPECT_EQ(second.records[1].first, first.records[1].first);  // the same record
  EXPECT_EQ(second.records[1].fields, (Fields{{kK, base}, {kCity, ini.city}, {kCount, "25"}}));

  // A fresh object has no values in memory, so what it holds after Load can only come from the
  // file.
  TTestIni again;
  Name(again, base);
  EXPECT_TRUE(again.Load());
  EXPECT_EQ(again.city, ini.city);
  EXPECT_EQ(again.count, "25");
}

// Three records are the header and one for each name. The second save of a, with 11 in place of
// 10, must replace its own record without adding a fourth or touching the 20 saved by b.
TEST_P(QzIniTest, SettingsOfTwoNamesShareOneFile) {
  TTestIni a, b;
  Name(a, base);
  Name(b, machine);
  a.Load();
  b.Load();
  a.count = "10";
  b.count = "20";
  ASSERT_TRUE(a.Save());
  ASSERT_TRUE(b.Save());
  a.count = "11";
  ASSERT_TRUE(a.Save());
  EXPECT_EQ(Raw().records.size(), 3u);
  TTestIni ra, rb;
  Name(ra, base);
  Name(rb, machine);
  ASSERT_TRUE(ra.Load());
  ASSERT_TRUE(rb.Load());
  EXPECT_EQ(ra.count, "11");
  EXPECT_EQ(rb.count, "20");
}

// The prepared record has the wanted name as its first key value and "2" as a second one. Load
// must not take it as a match, so the count stays at the default "1" and not "99". Save then
// appends, giving header, two-key record and new record, with the two-key one unchanged.
TEST_P(QzIniTest, ARecordWhoseKeyHoldsTwoValuesIsNeverFound) {
  qztest::MakeRecordFile(path, {{{kK, std::string("Код"_cp)}}, {{kK, base}, {kK, "2"}, {kCount, "99"}}});
  TTestIni ini;
  Name(ini, base);
  EXPECT_FALSE(ini.Load());
  EXPECT_EQ(ini.count, "1");
  ASSERT_TRUE(ini.Save());  // a record of its own is appended
  EXPECT_EQ(Raw().records.size(), 3u);
  EXPECT_EQ(Raw().records[1].fields, (Fields{{kK, base}, {kK, "2"}, {kCount, "99"}}));
}

// Uses TQzIni itself, without a derived class, so the work is done by the handlers alone. The
// first Load gives clear and describe as it creates the file, Save gives write, and the second
// Load gives clear and read.
TEST_P(QzIniTest, EventsReplaceTheHooks) {
  TQzIni ini;
  ini.SetFileName(path);
  ini.Name = "E";
  std::vector<std::string> calls;
  std::string value = "v1";
  ini.OnHeaderDescribe = [&](TQzIni& self, TQzBase& b) {
    EXPECT_EQ(&self, &ini);
    calls.push_back("describe");
    b.FieldSet("A", "caption");
  };
  ini.OnClear = [&](TQzIni&) { calls.push_back("clear"); };
  ini.OnReadFields = [&](TQzIni&, TQzBase& b) {
    calls.push_back("read");
    value = b.FieldGet("A", "");
  };
  ini.OnWriteFields = [&](TQzIni&, TQzBase& b) {
    calls.push_back("write");
    b.FieldSet("A", value);
  };
  EXPECT_FALSE(ini.Load());
  ASSERT_TRUE(ini.Save());
  // Emptied so that "v1" can come back only through the read handler.
  value.clear();
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(value, "v1");
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "describe", "write", "clear", "read"}));
  EXPECT_EQ(Raw().records[0].fields, (Fields{{kK, std::string("Код"_cp)}, {"A", "caption"}}));
}

// Neither a file nor a record name is set. Load still has to restore the defaults before it fails.
TEST_P(QzIniTest, NoFileNameClearsAndFails) {
  TTestIni ini;
  ini.city = "x";
  EXPECT_FALSE(ini.Load());
  EXPECT_EQ(ini.city, std::string("Москва"_cp));
  EXPECT_FALSE(ini.Save());
}

// The clock moves on between Load and Save, so that the stamp compared is the one of the save.
// Only the newer generation is expected to hold the file's stamp afterwards; the older one must
// differ.
TEST_P(QzIniTest, NewerGenerationRemembersTheStampOfLoadAndSave) {
  TTestIni ini;
  Name(ini, base);
  ini.Load();
  clock.Tick();
  ASSERT_TRUE(ini.Save());
  const std::string disk = qztest::DiskStamp(path);
  if (GetParam() == TQzGeneration::Newer) EXPECT_EQ(ini.Stamp.GetStamp(), disk);
  else EXPECT_NE(ini.Stamp.GetStamp(), disk);
}

}  // namespace
