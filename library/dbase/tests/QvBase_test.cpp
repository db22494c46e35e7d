/*
 * Checks TQvBase, the reader and writer of DBF table files, against files on disk. A test builds a
 * table as a DbfFile, alters its header, marks or raw bytes where the case needs it, writes it to
 * a temporary directory and opens it by name. Access follows one order: Assign, Open, RecordGo or
 * RecordGoWrite, then RecordRead, or FieldValueSet and RecordWrite, then Close. A failed open or
 * close raises a message box, so its answer is queued in `msgs` beforehand. Writes are checked in
 * the raw bytes, by opening the file again, or both.
 */
#include "library/dbase/QvBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_answer.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

using qztest::DbfField;
using qztest::DbfFile;
using qztest::DbfRecord;
using qztest::MsgAnswers;
using qztest::TempDir;

namespace {

// The `_cp` literals are views; the expected messages are joined with +, which needs a
// std::string.
std::string Cp(std::string_view s) { return std::string(s); }

class QvBaseTest : public ::testing::Test {
 protected:
  // TQvBase takes its file name in 1251 and quotes it in its messages, so the expected texts are
  // built from this same form.
  std::string Name(const std::string& rel) const { return plat::Utf8ToCp1251(dir / rel); }
  std::string Put(const std::string& rel, const DbfFile& f) const {
    dir.Write(rel, f.Bytes());
    return Name(rel);
  }
  // People as the older programs kept them.
  static DbfFile People() {
    // A record is one mark byte and the fields: 1 + 5 + 20 + 10 = 36 bytes. The fields therefore
    // start at offsets 1, 6 and 26, which the tests rely on.
    DbfFile f;
    f.fields = {{"CODE", 'C', 5}, {"NAME", 'C', 20}, {"SUM", 'N', 10, 2}};
    // One live record, one deleted, and one with blanks around its name and no sum, so that marks,
    // trimming and empty values each have a sample.
    f.records = {
        {' ', {"001", Cp("Иванов Пётр"_cp), "12.50"}},
        {'*', {"002", Cp("Удалён"_cp), "1"}},
        {' ', {"003", Cp("  Ёлкина №7 "_cp), ""}},
    };
    return f;
  }

  // `ui` has to stay declared before `msgs`: members are built in the order of declaration, and
  // `msgs` is given `ui` when it is built.
  plat::ui::HeadlessScope ui;
  MsgAnswers msgs{ui};
  TempDir dir;
};

TEST_F(QvBaseTest, ReadsHeaderDescriptorsAndValues) {
  DbfFile src = People();
  // The header's year byte counts from 1900 here: 111 is 2011.
  src.yearByte = 111;
  src.month = 3;
  src.day = 4;
  TQvBase f;
  f.Assign(Put("p.dbf", src));
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.RecordCount, 3);
  EXPECT_EQ(f.HeaderSize, src.HeaderSize());
  EXPECT_EQ(f.RecordSize, 36);
  EXPECT_EQ(f.Year, 2011);
  EXPECT_EQ(f.Month, 3);
  EXPECT_EQ(f.Day, 4);
  EXPECT_EQ(f.FileDate.size(), 6u);
  ASSERT_EQ(f.Fields.size(), 3u);
  EXPECT_EQ(f.Fields[1].Name, "NAME");
  EXPECT_EQ(f.Fields[1].Type, 'C');
  EXPECT_EQ(f.Fields[1].Length, 20);
  EXPECT_EQ(f.Fields[1].Offset, 6);
  EXPECT_EQ(f.Fields[2].Offset, 26);
  // Opening selects no record: RecNo stays 0 until RecordGo or RecordGoWrite picks one, counting
  // from 1.
  EXPECT_EQ(f.RecNo, 0);

  ASSERT_TRUE(f.RecordGo(1));
  ASSERT_TRUE(f.RecordRead());
  EXPECT_FALSE(f.RecordDeleted());
  EXPECT_EQ(f.FieldByName("name"), Cp("Иванов Пётр"_cp));
  // Values are kept as stored (866) and handed out in 1251.
  EXPECT_EQ(f.Values[1], plat::Cp1251ToCp866(Cp("Иванов Пётр"_cp)));
  EXPECT_EQ(f.FieldByName("SUM"), "12.50");

  ASSERT_TRUE(f.RecordGo(2));
  ASSERT_TRUE(f.RecordRead());
  EXPECT_TRUE(f.RecordDeleted());
  EXPECT_EQ(f.FieldByName("CODE"), "002");

  ASSERT_TRUE(f.RecordGo(3));
  ASSERT_TRUE(f.RecordRead());
  EXPECT_EQ(f.FieldByName("NAME"), Cp("Ёлкина №7"_cp));  // blanks trimmed on both sides
  EXPECT_EQ(f.FieldByName("SUM"), "");
  // Starts as "x" to show that FieldValue empties its result for a field number outside 1 to 3,
  // rather than leaving the caller's old text in it.
  std::string v = "x";
  f.FieldValue(0, v);
  EXPECT_EQ(v, "");
  f.FieldValue(4, v);
  EXPECT_EQ(v, "");
  EXPECT_EQ(f.FieldByName("NOSUCH"), "");

  // A refused move leaves the position alone, so RecNo still names record 3 afterwards.
  EXPECT_FALSE(f.RecordGo(4));
  EXPECT_FALSE(f.RecordGo(0));
  EXPECT_EQ(f.RecNo, 3);
  // Drops the values that RecordRead loaded; the field is still known by name but reads as empty
  // until the next read.
  f.ValuesFree();
  EXPECT_EQ(f.FieldByName("CODE"), "");
  EXPECT_TRUE(f.Close());
  EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(QvBaseTest, SizeMustMatchHeaderAndCount) {
  // 3 records of 50 bytes behind a 98-byte header: 248 bytes, or 249 ending with 0x1A.
  DbfFile base;
  base.fields = {{"CODE", 'C', 9}, {"NAME", 'C', 40}};
  base.extraHeader = 1;
  base.records = {{' ', {"1", "a"}}, {' ', {"2", "b"}}, {' ', {"3", "c"}}};
  ASSERT_EQ(base.HeaderSize(), 98);
  ASSERT_EQ(base.RecordSize(), 50);
  // Without the end byte the file is 98 + 3 * 50 = 248 bytes. The variants below start from these
  // bytes and change one thing, so a refusal can be laid to that change.
  const std::string exact = [&] {
    DbfFile f = base;
    f.endByte = false;
    return f.Bytes();
  }();
  ASSERT_EQ(exact.size(), 248u);

  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
  };
  // A last byte of 0x1A counts as the end mark and not as data. That leaves 247 bytes for header
  // and records, one too few, although the length itself is that of the first case.
  std::string endsWith1A = exact;
  endsWith1A.back() = '\x1A';
  std::string version4 = exact;
  version4[0] = 4;
  std::string reserved = exact;
  reserved[12] = 1;          // the record size's reserved bytes must be 0
  std::string huge = exact;  // count and size whose product leaves 64 bits
  // Bytes 4 to 7 hold the record count and 10 to 13 the record size, low byte first.
  for (int i = 4; i < 8; ++i) huge[i] = '\xFF';
  for (int i = 10; i < 14; ++i) huge[i] = '\xFF';
  const Case cases[] = {
      {"248 bytes, last byte not 0x1A", exact, true},
      {"249 bytes ending with 0x1A", exact + '\x1A', true},
      {"247 bytes", exact.substr(0, 247), false},
      {"248 bytes ending with 0x1A", endsWith1A, false},
      {"249 bytes not ending with 0x1A", exact + 'x', false},
      {"250 bytes", exact + "\x1A\x1A", false},
      {"version 4", version4, false},
      {"reserved bytes of the record size set", reserved, false},
      {"count and record size of 2^32 - 1", huge, false},
      {"only part of a header", exact.substr(0, 20), false},
      {"empty", "", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string rel = "f" + std::to_string(n++) + ".dbf";
    dir.Write(rel, c.bytes);
    // Only a refused file brings up a message, so only then is an answer queued. One queued for a
    // file that opens would be left over and fail the check after the loop.
    if (!c.opens) msgs.Next(Cp("Отмена"_cp));
    TQvBase f;
    f.Assign(Name(rel));
    EXPECT_EQ(f.Open(), c.opens) << c.what;
    EXPECT_EQ(f.IsOpen, c.opens) << c.what;
    if (!c.opens) {
      // Has to be an ASSERT: the next lines call back(), which is undefined on an empty list.
      ASSERT_FALSE(msgs.seen.empty()) << c.what;
      EXPECT_EQ(msgs.seen.back().title, Cp("QvBase - Сообщение"_cp));
      EXPECT_EQ(msgs.seen.back().text, Cp("\rФайл: "_cp) + Name(rel) + Cp(" не является Базой Данных!\r"_cp)) << c.what;
      msgs.seen.clear();
    } else {
      EXPECT_EQ(f.RecordCount, 3) << c.what;
    }
  }
  EXPECT_TRUE(ui->UnusedAnswers().empty());
}

TEST_F(QvBaseTest, DescriptorsBeyondTheHeaderOrRecordAreRefused) {
  DbfFile tooLong = People();
  std::string bytes = tooLong.Bytes();
  bytes[10] = 20;  // record size 20 < the 36 the fields need; count 0 keeps the size right
  bytes[4] = 0;
  // Only the header is left, so header + 0 * 20 bytes satisfies the size check. The refusal must
  // then come from the descriptors: SUM starts at offset 26, beyond a record of 20.
  bytes.resize(tooLong.HeaderSize());
  dir.Write("short.dbf", bytes);
  msgs.Next(Cp("Отмена"_cp));
  TQvBase f;
  f.Assign(Name("short.dbf"));
  EXPECT_FALSE(f.Open());
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_NE(msgs.seen[0].text.find(Cp(" не является Базой Данных!"_cp)), std::string::npos);
}

// With no records the size check holds for any record size: the reserved
// bytes 12 and 13 keep it to 16 bits, so a header cannot ask for records of
// gigabytes. Records longer than their fields stay allowed.
TEST_F(QvBaseTest, RecordSizeBeyond16BitsIsRefusedEvenWithoutRecords) {
  struct Case {
    const char* what;
    std::uint32_t size;
    bool opens;
  };
  const Case cases[] = {
      {"a gigabyte", 1u << 30, false}, {"36 with a reserved byte set", 0x10024, false},
      {"65,536", 0x10000, false},      {"65,535", 0xFFFF, true},
      {"36, as the fields", 36, true},
  };
  for (const Case& c : cases) {
    DbfFile src = People();
    src.records.clear();
    src.endByte = false;
    std::string bytes = src.Bytes();
    // Stores the size low byte first. 0x10024 becomes 24 00 01 00, so the low half still reads as
    // a plausible 36 and only byte 12 gives it away.
    for (int i = 0; i < 4; ++i) bytes[10 + i] = char((c.size >> (8 * i)) & 0xFF);
    dir.Write("empty.dbf", bytes);
    if (!c.opens) msgs.Next(Cp("Отмена"_cp));
    TQvBase f;
    f.Assign(Name("empty.dbf"));
    EXPECT_EQ(f.Open(), c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(f.RecordSize, std::int32_t(c.size)) << c.what;
      // One past the last record is the place to append; in a table without records that is 1.
      ASSERT_TRUE(f.RecordGoWrite(1));
      f.FieldValueSet(1, "9");
      ASSERT_TRUE(f.RecordWrite());
      ASSERT_TRUE(f.Close());
      // The file had no end byte, so an append adds one full record and the 0x1A: 37 bytes for a
      // record size of 36, 65,536 for 65,535.
      EXPECT_EQ(dir.Read("empty.dbf").size(), bytes.size() + c.size + 1) << c.what;
    } else {
      // After a refused open the write calls fail too, and the file must keep its bytes exactly.
      EXPECT_FALSE(f.RecordGoWrite(1));
      EXPECT_FALSE(f.RecordWrite());
      EXPECT_TRUE(dir.Read("empty.dbf") == bytes) << c.what;
      ASSERT_EQ(msgs.seen.size(), 1u) << c.what;
      EXPECT_EQ(msgs.seen[0].text, Cp("\rФайл: "_cp) + Name("empty.dbf") + Cp(" не является Базой Данных!\r"_cp));
    }
    msgs.seen.clear();
  }
  EXPECT_TRUE(ui->UnusedAnswers().empty());
}

TEST_F(QvBaseTest, HeaderYearBelow80IsThisCentury) {
  // Bytes below 80 count from 2000 and the others from 1900: 79 gives 2079, 80 gives 1980 and 125
  // gives 2025.
  for (auto [byte, year] : {std::pair{79, 2079}, {80, 1980}, {0, 2000}, {99, 1999}, {125, 2025}}) {
    DbfFile src = People();
    src.yearByte = byte;
    TQvBase f;
    f.Assign(Put("y.dbf", src));
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.Year, year) << byte;
    f.Close();
  }
}

TEST_F(QvBaseTest, FieldNamesUpToFirstControlByteAnyCase) {
  DbfFile src;
  // The length 11 is given because a plain literal would end at its first zero byte. "surname" has
  // leftovers behind its zero that must not enter the name, and the third name fills all 11 bytes
  // with no zero at all.
  src.fields = {{std::string("NAME\0\0\0\0\0\0\0", 11), 'c', 4},
                {std::string("surname\0xyz", 11), 'C', 4},
                {"ABCDEFGHIJK", 'N', 3}};
  src.records = {{' ', {"a", "b", "1"}}};
  TQvBase f;
  f.Assign(Put("n.dbf", src));
  ASSERT_TRUE(f.Open());
  for (const char* name : {"name", "Name", "NAME"}) EXPECT_EQ(f.FieldIndex(name), 1) << name;
  EXPECT_EQ(f.Fields[0].Type, 'C');
  EXPECT_EQ(f.FieldIndex("SURNAME"), 2);
  EXPECT_EQ(f.Fields[2].Name, "ABCDEFGHIJ");  // at most ten characters
  EXPECT_EQ(f.FieldIndex("abcdefghij"), 3);
  // Field numbers start at 1, so 0 means not found. The beginning of a name is no match, nor is an
  // empty one.
  EXPECT_EQ(f.FieldIndex("NAM"), 0);
  EXPECT_EQ(f.FieldIndex(""), 0);
}

TEST_F(QvBaseTest, AnyMarkButBlankIsDeleted) {
  DbfFile src = People();
  src.records[0].mark = 'X';
  src.records[1].mark = '*';
  TQvBase f;
  f.Assign(Put("d.dbf", src));
  ASSERT_TRUE(f.Open());
  const bool expected[] = {true, true, false};
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(f.RecordGo(n));
    ASSERT_TRUE(f.RecordRead());  // deleted records read like any other
    EXPECT_EQ(f.RecordDeleted(), expected[n - 1]) << n;
  }
}

TEST_F(QvBaseTest, RecordDeleteWritesStar) {
  const std::string name = Put("del.dbf", People());
  {
    TQvBase f;
    f.Assign(name);
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.RecordGo(3));
    ASSERT_TRUE(f.RecordDelete());
    // The deleted state shows at once, without reading the record again.
    EXPECT_TRUE(f.RecordDeleted());
    EXPECT_TRUE(f.Close());
  }
  const std::string bytes = dir.Read("del.dbf");
  // Record 3 lies behind two records of 36 bytes, and its mark is its first byte. Only that byte
  // is replaced, so the file keeps its length.
  EXPECT_EQ(bytes[People().HeaderSize() + 2 * 36], '*');
  EXPECT_EQ(bytes.size(), People().Bytes().size());
}

TEST_F(QvBaseTest, AppendRaisesCountStampsDateAndEndsWith1A) {
  // The clock is fixed because a write stamps the current date into the header; 7 February 2026
  // must come back as the bytes 26, 2, 7.
  plat::SetNowForTest(plat::DateTime{2026, 2, 7, 10, 0, 0, 0, 6});
  DbfFile src = People();
  src.endByte = false;
  const std::string name = Put("a.dbf", src);
  {
    TQvBase f;
    f.Assign(name);
    ASSERT_TRUE(f.Open());
    // Reading a deleted record, then appending: the new record is live all the same.
    ASSERT_TRUE(f.RecordGo(2));
    ASSERT_TRUE(f.RecordRead());
    ASSERT_TRUE(f.RecordDeleted());
    ASSERT_TRUE(f.RecordGoWrite(4));
    EXPECT_EQ(f.RecNo, 4);
    // Clears what was read from record 2; otherwise its values could end up in the new record. SUM
    // is not set below and must come out blank.
    f.ValuesFree();
    f.FieldValueSet(0, "ignored");
    f.FieldValueSet(2, Cp("Семёнова-Тян-Шанская Анна"_cp));  // cut to 20
    f.FieldValueSet(1, "004");
    ASSERT_TRUE(f.RecordWrite());
    EXPECT_EQ(f.RecordCount, 4);
    // The count is now 4, so record 5 would be the next append and 6 would leave a hole.
    EXPECT_EQ(f.Year, 2026);
    // A gap past the new last record is refused.
    EXPECT_FALSE(f.RecordGoWrite(6));
    EXPECT_TRUE(f.Close());
  }
  plat::SetNowForTest(std::nullopt);

  const std::string bytes = dir.Read("a.dbf");
  const int hs = src.HeaderSize();
  ASSERT_EQ(bytes.size(), std::size_t(hs + 4 * 36 + 1));
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(bytes[1], 26);  // year written as year - 2000
  EXPECT_EQ(bytes[2], 2);
  EXPECT_EQ(bytes[3], 7);
  const std::string rec = bytes.substr(hs + 3 * 36, 36);
  // A blank mark, "004" padded to 5, the name in 866 cut to its 20 characters, and 10 blanks for
  // SUM: 1 + 5 + 20 + 10 = 36.
  EXPECT_EQ(rec, " 004  " + plat::Cp1251ToCp866(Cp("Семёнова-Тян-Шанская"_cp)) + std::string(10, ' '));

  TQvBase f;
  f.Assign(name);
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.Year, 2026);
  ASSERT_TRUE(f.RecordGo(4));
  ASSERT_TRUE(f.RecordRead());
  EXPECT_FALSE(f.RecordDeleted());
  EXPECT_EQ(f.FieldByName("NAME"), Cp("Семёнова-Тян-Шанская"_cp));
}

TEST_F(QvBaseTest, RewriteInPlaceKeepsSizeCountAndMark) {
  const std::string name = Put("w.dbf", People());
  const std::size_t size = People().Bytes().size();
  TQvBase f;
  f.Assign(name);
  ASSERT_TRUE(f.Open());
  ASSERT_TRUE(f.RecordGoWrite(2));
  // RecordWrite writes the whole record, so the old values are read first. Without this, changing
  // SUM alone would not keep CODE and NAME.
  ASSERT_TRUE(f.RecordRead());
  f.FieldValueSet(3, "-7.25");
  ASSERT_TRUE(f.RecordWrite());
  EXPECT_EQ(f.RecordCount, 3);
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(dir.Read("w.dbf").size(), size);
  EXPECT_EQ(dir.Read("w.dbf").back(), '\x1A');

  ASSERT_TRUE(f.Open());
  ASSERT_TRUE(f.RecordGo(2));
  ASSERT_TRUE(f.RecordRead());
  // Record 2 was deleted before the rewrite. Unlike an append, which makes a live record, a
  // rewrite keeps the mark it read.
  EXPECT_TRUE(f.RecordDeleted());
  EXPECT_EQ(f.FieldByName("SUM"), "-7.25");
  EXPECT_EQ(f.FieldByName("NAME"), Cp("Удалён"_cp));
}

TEST_F(QvBaseTest, LongerRecordsKeepTheirSizeOnAppend) {
  DbfFile src = People();
  // Three bytes beyond the fields make the record 36 + 3 = 39 bytes. An append has to step by 39
  // and not by the sum of the fields, or the later records would be misplaced.
  src.extraRecord = 3;
  const std::string name = Put("x.dbf", src);
  TQvBase f;
  f.Assign(name);
  ASSERT_TRUE(f.Open());
  ASSERT_TRUE(f.RecordGoWrite(4));
  f.FieldValueSet(1, "9");
  ASSERT_TRUE(f.RecordWrite());
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(dir.Read("x.dbf").size(), std::size_t(src.HeaderSize() + 4 * 39 + 1));
  ASSERT_TRUE(f.Open());
  ASSERT_TRUE(f.RecordGo(4));
  ASSERT_TRUE(f.RecordRead());
  EXPECT_EQ(f.FieldByName("CODE"), "9");
}

TEST_F(QvBaseTest, OpenFailureAsksAndRetries) {
  const std::string name = Name("later.dbf");
  // First answer "Повтор" after the file has appeared; the second open succeeds.
  msgs.Next(Cp("Повтор"_cp), [&] { dir.Write("later.dbf", People().Bytes()); });
  TQvBase f;
  f.Assign(name);
  EXPECT_TRUE(f.Open());
  // One message for two attempts: the first open failed, and the file written while answering let
  // the second succeed.
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].title, Cp("QvBase - Сообщение"_cp));
  EXPECT_EQ(msgs.seen[0].text, Cp("\rОшибка открытия Базы Даных!\r"_cp) + name + "\r");
  // Lets go of the file so that `other` is the only holder `g` runs into.
  f.Close();

  // Held by another opener: "Отмена" gives up.
  TQzFile other;
  other.Assign(name);
  other.OpenReadWrite();
  ASSERT_TRUE(other.Error.Ok());
  msgs.Next(Cp("Отмена"_cp));
  TQvBase g;
  g.Assign(name);
  EXPECT_FALSE(g.Open());
  EXPECT_FALSE(g.IsOpen);
  // The list was not cleared, so this is one message from each of the two opens.
  EXPECT_EQ(msgs.seen.size(), 2u);
}

TEST_F(QvBaseTest, CloseReportsPendingError) {
  TQvBase f;
  f.Assign(Put("c.dbf", People()));
  ASSERT_TRUE(f.Open());
  // Plants an error as a failed write would leave it, since Close judges by what has gathered in
  // Error.
  f.Error.Include(kQzErrWrite);
  msgs.Next(Cp("Отмена"_cp));
  EXPECT_FALSE(f.Close());
  // Close reports failure yet still closes, so the object is not left half open.
  EXPECT_FALSE(f.IsOpen);
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].text, Cp("\rОшибка закрытия Базы Данных!\r"_cp) + f.FileName + "\r");
  // Closing a closed file says nothing.
  EXPECT_FALSE(f.Close());
  EXPECT_EQ(msgs.seen.size(), 1u);
}

}  // namespace
