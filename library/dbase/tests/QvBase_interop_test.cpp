// dBase files exchanged with an independent implementation: Debian's Python
// readers and writers of the format.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "library/dbase/QvBase.h"
#include "library/tests/dbf_fixture.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

using qztest::DbfFile;
using qztest::TempDir;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::string Cp(std::string_view s) { return std::string(s); }

// True when Debian's python3 can import the module.
bool HasModule(const char* module) {
  if (!std::filesystem::exists(kPython)) return false;
  // Python exits with a code other than 0 when an import fails, so the exit code alone answers the
  // question.
  const auto r = plat::StartProgram(kPython, {"-c", std::string("import ") + module}, true);
  return r.started && r.exitCode == 0;
}

int Python(const std::string& script, const std::vector<std::string>& args) {
  // What follows the script text arrives as sys.argv[1] and onwards, because sys.argv[0] is "-c"
  // itself.
  std::vector<std::string> all{"-c", script};
  all.insert(all.end(), args.begin(), args.end());
  return plat::StartProgram(kPython, all, true).exitCode;
}

// Lines of a UTF-8 text file, in 1251.
std::vector<std::string> Lines(const std::string& utf8) {
  std::vector<std::string> out;
  std::stringstream ss(utf8);
  // The newline that ends the last line adds no empty string, so the result can be compared as a
  // whole with a list of expected lines.
  for (std::string line; std::getline(ss, line);) out.push_back(plat::Utf8ToCp1251(line));
  return out;
}

TEST(QvBaseInterop, WrittenBySuiteReadByDbfread) {
  if (!HasModule("dbfread")) GTEST_SKIP() << "python3-dbfread is not installed: independent reading check skipped";
  TempDir dir;
  // An empty file as the exchange partners hand it over; the suite appends to it.
  DbfFile empty;
  // SURNAME is narrower than the third surname below: 30 letters go into 24, and the expected text
  // ends at "Яро".
  empty.fields = {{"CODE", 'C', 6}, {"SURNAME", 'C', 24}, {"SYM", 'N', 12, 2}};
  dir.Write("out.dbf", empty.Bytes());

  struct Row {
    std::string code, surname, sym;
  };
  const std::vector<Row> rows = {
      {"1", Cp("Ёлкин Пётр"_cp), "1234.50"},
      {"2", Cp("Удаляемый"_cp), "1"},
      {"3", Cp("Щукина-Эйвазова Юлия Ярославна"_cp), "-0.01"},
  };
  {
    TQvBase f;
    f.Assign(plat::Utf8ToCp1251(dir / "out.dbf"));
    ASSERT_TRUE(f.Open());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // One past the last record means a new one. RecordCount has to grow with each RecordWrite,
      // or the next turn would not land behind it.
      ASSERT_TRUE(f.RecordGoWrite(f.RecordCount + 1));
      f.ValuesFree();
      // Fields are numbered from 1 in the order of the header: CODE, SURNAME, SYM.
      f.FieldValueSet(1, rows[i].code);
      f.FieldValueSet(2, rows[i].surname);
      f.FieldValueSet(3, rows[i].sym);
      ASSERT_TRUE(f.RecordWrite());
    }
    // Deleted only once record 3 exists, so the mark is set in the middle of the file and the
    // neighbours must stay readable.
    ASSERT_TRUE(f.RecordGo(2));
    ASSERT_TRUE(f.RecordDelete());
    ASSERT_TRUE(f.Close());
  }

  // dbfread leaves deleted records out of both len(t) and the plain loop, hence "count 2" for
  // three records. %r prints the parsed value: 1234.50 becomes 1234.5, while 1 stays a whole
  // number because it was stored without a decimal point.
  const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp866', char_decode_errors='strict')
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    out.write('count %d\n' % len(t))
    for kind, recs in (('live', t), ('deleted', t.deleted)):
        for r in recs:
            out.write(kind + '|' + '|'.join('%s=%r' % (k, v) for k, v in r.items()) + '\n')
)";
  ASSERT_EQ(Python(script, {dir / "out.dbf", dir / "out.txt"}), 0);
  const std::vector<std::string> lines = Lines(dir.Read("out.txt"));
  const std::vector<std::string> expected = {
      "count 2",
      Cp("live|CODE='1'|SURNAME='Ёлкин Пётр'|SYM=1234.5"_cp),
      Cp("live|CODE='3'|SURNAME='Щукина-Эйвазова Юлия Яро'|SYM=-0.01"_cp),
      Cp("deleted|CODE='2'|SURNAME='Удаляемый'|SYM=1"_cp),
  };
  EXPECT_EQ(lines, expected);
}

// The same values as the suite reads them, whoever wrote the file.
void ExpectPeople(const std::string& name) {
  TQvBase f;
  f.Assign(name);
  // A failed ASSERT leaves only this helper, not the test that called it, and needs the function
  // to return void.
  ASSERT_TRUE(f.Open());
  ASSERT_EQ(f.RecordCount, 3);
  struct Want {
    bool deleted;
    const char* code;
    std::string name, sum, date;
  };
  // Numbers are expected as text with their decimals but without the padding, and an empty date as
  // an empty string. Ё and № lie outside the main runs of Cyrillic letters in both code pages, so
  // they show up a conversion that merely shifts ranges.
  const Want want[] = {
      {false, "001", Cp("Иванов Пётр"_cp), "12.50", "20110304"},
      {false, "002", Cp("ЁЖИКОВА №2"_cp), "-3.00", ""},
      {true, "003", Cp("Удалён"_cp), "0.00", ""},
  };
  for (int n = 1; n <= 3; ++n) {
    const Want& w = want[n - 1];
    ASSERT_TRUE(f.RecordGo(n));
    // RecordGo only picks the record and RecordRead fetches it. A deleted record is read like the
    // others and differs only in its flag.
    ASSERT_TRUE(f.RecordRead());
    EXPECT_EQ(f.RecordDeleted(), w.deleted) << n;
    EXPECT_EQ(f.FieldByName("CODE"), w.code) << n;
    EXPECT_EQ(f.FieldByName("NAME"), w.name) << n;
    EXPECT_EQ(f.FieldByName("SUM"), w.sum) << n;
    EXPECT_EQ(f.FieldByName("D"), w.date) << n;
  }
  // Going past the last record fails here, unlike RecordGoWrite, which takes that same position
  // for an append.
  EXPECT_FALSE(f.RecordGo(4));
  EXPECT_TRUE(f.Close());
}

TEST(QvBaseInterop, WrittenByPythonDbfReadBySuite) {
  if (!HasModule("dbf")) GTEST_SKIP() << "python3-dbf is not installed: reading a file of another writer skipped";
  TempDir dir;
  // Texts reach the script as UTF-8 arguments, so the script itself stays ASCII.
  const char* script = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'CODE C(5); NAME C(20); SUM N(10,2); D D', dbf_type='db3', codepage='cp866')
t.open(dbf.READ_WRITE)
t.append(('001', sys.argv[2], 12.5, dbf.Date(2011, 3, 4)))
t.append(('002', sys.argv[3], -3, None))
t.append(('003', sys.argv[4], 0, None))
dbf.delete(t[2])
t.close()
)";
  ASSERT_EQ(Python(script, {dir / "py.dbf", Cp("Иванов Пётр"_cp), Cp("ЁЖИКОВА №2"_cp), Cp("Удалён"_cp)}), 0);
  const std::string bytes = dir.Read("py.dbf");
  ASSERT_FALSE(bytes.empty());
  // The writer closes the file with the end mark 1A. ExpectPeople then checks that this extra byte
  // is not counted as a fourth record.
  EXPECT_EQ(bytes.back(), '\x1A');
  ExpectPeople(plat::Utf8ToCp1251(dir / "py.dbf"));
}

// The same file as that writer lays it out, byte by byte, for machines without it.
TEST(QvBaseInterop, ByteFixtureOfOtherWritersReadBySuite) {
  TempDir dir;
  DbfFile f;
  f.fields = {{"CODE", 'C', 5}, {"NAME", 'C', 20}, {"SUM", 'N', 10, 2}, {"D", 'D', 8}};
  f.yearByte = 126;
  // The sums are padded on the left to the full width of 10, as numbers lie in a dBase record. The
  // rows must match those in ExpectPeople and in the Python script above, so change all three
  // together.
  f.records = {
      {' ', {"001", Cp("Иванов Пётр"_cp), "     12.50", "20110304"}},
      {' ', {"002", Cp("ЁЖИКОВА №2"_cp), "     -3.00", ""}},
      {'*', {"003", Cp("Удалён"_cp), "      0.00", ""}},
  };
  std::string bytes = f.Bytes();
  bytes[29] = 0x26;  // language driver byte of code page 866, which readers of this format ignore
  dir.Write("fx.dbf", bytes);
  ExpectPeople(plat::Utf8ToCp1251(dir / "fx.dbf"));
}

}  // namespace
