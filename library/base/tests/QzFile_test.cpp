/*
 * Checks the binary file object on real files in a temporary folder: reading and writing values,
 * moving and cutting, opening and sharing, and copying. A test assigns a name, opens the file,
 * works on it and then compares the bytes on disk or the error bits. Errors are sticky: after a
 * failure, further reads and writes do nothing until the bits are cleared, for example by a Seek,
 * so a caller can check once after a group of steps. Names are matched without regard to case, and
 * an open file is closed to other objects and programs.
 */
#include "library/base/QzFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "library/tests/other_program.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

using qztest::OtherProgram;
using qztest::TempDir;

namespace {

class QzFileTest : public ::testing::Test {
 protected:
  // The file object takes its names in code page 1251, while the folder's path is UTF-8.
  std::string Name(const std::string& rel) const { return plat::Utf8ToCp1251(dir / rel); }
  // Valid only while the file is open, because Close sets Stream to null.
  std::int64_t Pos(const TQzFile& f) const { return f.Stream->Position(); }
  TempDir dir;
};

}  // namespace

TEST_F(QzFileTest, FixedWidthValuesAreLittleEndian) {
  TQzFile f;
  f.Assign(Name("v.bin"));
  f.CreateNew();
  // CreateNew leaves the new file closed, so it has to be opened before anything can be written.
  f.OpenReadWrite();
  f.WriteByte(0xFE);
  f.WriteChar('\xC0');
  f.WriteSmall(-2);
  f.WriteInt(0x12345678);
  f.WriteInt(-1);
  f.WriteStr("QzBase");
  ASSERT_TRUE(f.Error.Ok());
  f.Close();
  // The low byte comes first: -2 in two bytes is FE FF, and 0x12345678 starts with 78. The length
  // is 1 + 1 + 2 + 4 + 4 + 6 = 18 bytes.
  EXPECT_EQ(dir.Read("v.bin"), std::string("\xFE\xC0\xFE\xFF\x78\x56\x34\x12\xFF\xFF\xFF\xFFQzBase", 18));

  f.OpenRead();
  EXPECT_EQ(f.ReadByte(), 0xFE);
  EXPECT_EQ(f.ReadChar(), '\xC0');
  EXPECT_EQ(f.ReadSmall(), -2);
  EXPECT_EQ(f.ReadInt(), 0x12345678);
  EXPECT_EQ(f.ReadInt(), -1);
  std::string s;
  f.ReadStr(6, s);
  EXPECT_EQ(s, "QzBase");
  EXPECT_EQ(f.Size(), 18);
  EXPECT_TRUE(f.Error.Ok());
}

TEST_F(QzFileTest, ReadPastTheEndIsStickyAndKeepsThePosition) {
  dir.Write("f.bin", "abcdef");
  TQzFile f;
  f.Assign(Name("f.bin"));
  f.OpenReadWrite();
  // Two bytes are left and ReadInt needs four; it must return 0 and give back no part of them.
  f.Seek(4);
  EXPECT_EQ(f.ReadInt(), 0);
  EXPECT_EQ(f.Error.Code, kQzErrRead);
  EXPECT_EQ(Pos(f), 4);
  // Every further step of the group does nothing.
  EXPECT_EQ(f.ReadByte(), 0);
  EXPECT_EQ(f.ReadSmall(), 0);
  std::string s = "old";
  f.ReadStr(2, s);
  EXPECT_EQ(s, "");
  f.WriteStr("XY");
  f.WriteInt(7);
  f.Truncate();
  // Size also gives 0 while an error is pending, so this is not the file's length, which is still
  // 6.
  EXPECT_EQ(f.Size(), 0);
  EXPECT_EQ(Pos(f), 4);
  EXPECT_EQ(f.Error.Code, kQzErrRead);
  f.Close();
  // The unchanged content proves that neither the two writes nor the Truncate got through.
  EXPECT_EQ(dir.Read("f.bin"), "abcdef");
  // Pending bits survive Close and Open; a Seek clears them.
  f.OpenRead();
  EXPECT_TRUE(f.IsOpen);
  EXPECT_EQ(f.Error.Code, kQzErrRead);
  EXPECT_EQ(f.ReadByte(), 0);
  f.Seek(4);
  EXPECT_TRUE(f.Error.Ok());
  // The first byte read is the low one: 'e' is 0x65 and 'f' is 0x66, which makes 0x6665.
  EXPECT_EQ(f.ReadSmall(), 'e' | ('f' << 8));
}

TEST_F(QzFileTest, EveryFixedWidthReadFailsAloneAtTheEnd) {
  struct Case {
    const char* what;
    int width;
    void (*read)(TQzFile&);
  };
  const Case cases[] = {
      {"ReadByte", 1, [](TQzFile& f) { f.ReadByte(); }},
      {"ReadChar", 1, [](TQzFile& f) { f.ReadChar(); }},
      {"ReadSmall", 2, [](TQzFile& f) { f.ReadSmall(); }},
      {"ReadInt", 4, [](TQzFile& f) { f.ReadInt(); }},
  };
  dir.Write("f.bin", "abc");
  for (const auto& c : cases) {
    TQzFile f;
    f.Assign(Name("f.bin"));
    f.OpenRead();
    // The file has 3 bytes, so this leaves width - 1 of them: none for the one-byte reads and 3
    // for ReadInt, which starts at 0.
    f.Seek(4 - c.width);  // one byte short
    c.read(f);
    EXPECT_EQ(f.Error.Code, kQzErrRead) << c.what;
    EXPECT_EQ(Pos(f), 4 - c.width) << c.what;
  }
}

TEST_F(QzFileTest, FailedWriteKeepsThePositionAndBlocksClosingChecked) {
  dir.Write("f.bin", "abcdef");
  TQzFile f;
  f.Assign(Name("f.bin"));
  f.OpenRead();  // writing to a read-only handle fails
  f.Seek(2);
  f.WriteInt(1);
  EXPECT_EQ(f.Error.Code, kQzErrWrite);
  EXPECT_EQ(Pos(f), 2);
  // With an error pending, CloseChecked refuses: it adds its own bit and leaves the file open, so
  // the caller can still react. Close goes through regardless and keeps both bits.
  f.CloseChecked();
  EXPECT_TRUE(f.IsOpen);
  EXPECT_EQ(f.Error.Code, kQzErrWrite | kQzErrClose);
  f.Close();
  EXPECT_FALSE(f.IsOpen);
  EXPECT_EQ(f.Stream, nullptr);
  EXPECT_EQ(f.Error.Code, kQzErrWrite | kQzErrClose);

  f.Error.Clear();
  f.OpenReadWrite();
  f.CloseChecked();
  EXPECT_FALSE(f.IsOpen);
  EXPECT_TRUE(f.Error.Ok());
  f.CloseChecked();  // closed: nothing
  EXPECT_TRUE(f.Error.Ok());
}

TEST_F(QzFileTest, ReadStrTakesWhatIsThere) {
  dir.Write("f.bin", "0123456789ABCDEFGHIJ");
  TQzFile f;
  f.Assign(Name("f.bin"));
  f.OpenRead();
  f.Seek(10);
  std::string s;
  // Unlike the fixed-width reads, ReadStr treats a short read as success. Only 10 of the 16384
  // bytes are there, and at the end of the file the result is simply empty.
  f.ReadStr(16384, s);
  EXPECT_EQ(s, "ABCDEFGHIJ");
  EXPECT_TRUE(f.Error.Ok());
  f.ReadStr(16384, s);
  EXPECT_EQ(s, "");
  EXPECT_TRUE(f.Error.Ok());
  f.Seek(0);
  // Reading 0 characters must still empty the string, so an old value cannot pass for data.
  s = "old";
  f.ReadStr(0, s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(Pos(f), 0);
}

TEST_F(QzFileTest, WriteStrFixedPadsOrCuts) {
  // The width counts bytes of the code page, and the fill goes on the right: the five-letter
  // Cyrillic word takes one fill character to reach 6. Longer text loses its end.
  struct Case {
    std::string text;
    int width;
    char fill;
    std::string written;
  };
  const Case cases[] = {
      {"QzBase  19990225", 32, ' ', "QzBase  19990225                "},
      {"12", 5, '0', "12000"},
      {"abcdef", 3, ' ', "abc"},
      {"abc", 3, ' ', "abc"},
      {"", 2, '*', "**"},
      {std::string("Сумма"_cp), 6, '_', std::string("Сумма_"_cp)},
      {"abc", 0, ' ', ""},
  };
  for (const auto& c : cases) {
    TQzFile f;
    f.Assign(Name("s.bin"));
    f.CreateNew();
    f.OpenReadWrite();
    f.WriteStrFixed(c.text, c.width, c.fill);
    EXPECT_TRUE(f.Error.Ok());
    f.Close();
    EXPECT_EQ(dir.Read("s.bin"), c.written) << c.text << "/" << c.width;
  }
}

TEST_F(QzFileTest, SeekSizeAndTruncate) {
  dir.Write("f.bin", "0123456789");
  TQzFile f;
  f.Assign(Name("f.bin"));
  f.Seek(3);  // closed: nothing
  EXPECT_TRUE(f.Error.Ok());
  EXPECT_EQ(f.Size(), 0);
  f.OpenReadWrite();
  EXPECT_EQ(f.Size(), 10);
  f.Seek(100);  // past the end is allowed
  EXPECT_TRUE(f.Error.Ok());
  // A refused Seek leaves its bit pending, which blocks Size until the next good Seek clears it.
  f.Seek(-1);
  EXPECT_EQ(f.Error.Code, kQzErrSeek);
  EXPECT_EQ(f.Size(), 0);  // error pending
  f.Seek(4);
  EXPECT_TRUE(f.Error.Ok());
  // Truncate cuts at the current position, so the Seek to 4 decides that 4 of the 10 bytes stay.
  f.Truncate();
  EXPECT_TRUE(f.Error.Ok());
  EXPECT_EQ(f.Size(), 4);
  f.Close();
  EXPECT_EQ(dir.Read("f.bin"), "0123");

  f.OpenRead();
  f.Seek(2);
  f.Truncate();  // a read-only handle cannot be cut
  EXPECT_EQ(f.Error.Code, kQzErrTruncate);
}

// A line goes after the last byte however the position was left and
// whatever another writer added meanwhile: by a seek, or by the system for a
// file opened appending (also when its descriptor is handed over).
TEST_F(QzFileTest, AppendStrWritesAfterTheFilesEndAsItIsNow) {
  enum class How { Seeking, Appending, AdoptedAppending };
  for (How how : {How::Seeking, How::Appending, How::AdoptedAppending}) {
    SCOPED_TRACE(int(how));
    dir.Write("a.txt", "abc");
    TQzFile f;
    f.Assign(Name("a.txt"));
    if (how == How::Seeking) {
      f.OpenReadWrite();
    } else {
      f.OpenAppending();
      // The descriptor leaves the object and comes straight back, so appending has to work without
      // a new open.
      if (how == How::AdoptedAppending) f.Adopt(f.Release(), true);
    }
    ASSERT_TRUE(f.IsOpen);
    // Position 1 lies inside "abc", so in the seeking case a write that did not move first would
    // land on "bc".
    f.Seek(1);
    {
      // The stream lives in its own block so that "de" has reached the file before AppendStr looks
      // for the end.
      std::ofstream other(dir / "a.txt", std::ios::binary | std::ios::app);
      other << "de";
    }
    f.AppendStr("X\r\n");
    f.AppendStr("Y");
    EXPECT_TRUE(f.Error.Ok());
    f.Close();
    EXPECT_EQ(dir.Read("a.txt"), "abcdeX\r\nY");
  }
}

TEST_F(QzFileTest, CreateNewReplacesAReadOnlyFile) {
  dir.Write("ro.QzB", "old content");
  ASSERT_TRUE(plat::SetFileAttr(Name("ro.QzB"), plat::kAttrReadOnly | plat::kAttrHidden));
  TQzFile f;
  // The name differs in case from the file on disk, which must be emptied under its old spelling,
  // not joined by a second file. Its read-only and hidden attributes go as well.
  f.Assign(Name("RO.qzb"));
  f.CreateNew();
  EXPECT_TRUE(f.Error.Ok());
  EXPECT_FALSE(f.IsOpen);
  EXPECT_EQ(dir.Read("ro.QzB"), "");
  EXPECT_EQ(plat::GetFileAttr(Name("ro.QzB")), 0);
  EXPECT_TRUE(f.Exists());

  f.Assign(Name("Absent/x.QzB"));
  EXPECT_FALSE(f.Exists());
  // A missing folder is not created; the call fails.
  f.CreateNew();
  EXPECT_EQ(f.Error.Code, kQzErrCreate);
}

TEST_F(QzFileTest, CreateNewLeavesAFileInUseElsewhereAlone) {
  dir.Write("held.QzB", "data");
  OtherProgram other(Name("held.QzB"));
  ASSERT_TRUE(other.holding());
  TQzFile f;
  f.Assign(Name("held.QzB"));
  f.CreateNew();
  EXPECT_EQ(f.Error.Code, kQzErrCreate);
  other.Release();
  EXPECT_EQ(dir.Read("held.QzB"), "data");
}

TEST_F(QzFileTest, OpenFindsTheFileInAnotherCase) {
  dir.Write("Data/Soval01.QzB", "x");
  TQzFile f;
  f.Assign(Name("data") + "\\soval01.qzb");
  EXPECT_TRUE(f.Exists());
  f.OpenRead();
  EXPECT_TRUE(f.Error.Ok());
  EXPECT_EQ(f.ReadChar(), 'x');
}

TEST_F(QzFileTest, NoSharingBetweenTwoObjectsOfOneProcess) {
  dir.Write("Soval01.QzB", "x");
  TQzFile a, b;
  a.Assign(Name("Soval01.QzB"));
  // The other spelling must still lead to the same file, or the two objects would not notice each
  // other.
  b.Assign(Name("soval01.qzb"));
  a.OpenReadWrite();
  ASSERT_TRUE(a.Error.Ok());
  b.OpenRead();
  EXPECT_FALSE(b.IsOpen);
  EXPECT_EQ(b.Error.Code, kQzErrOpen);
  a.Close();
  b.OpenRead();  // clears bit 2 first
  EXPECT_TRUE(b.IsOpen);
  EXPECT_TRUE(b.Error.Ok());
}

TEST_F(QzFileTest, NoSharingBetweenTwoProcesses) {
  dir.Write("Soval01.QzB", "x");
  OtherProgram other(Name("Soval01.QzB"));
  ASSERT_TRUE(other.holding());
  TQzFile f;
  f.Assign(Name("Soval01.QzB"));
  f.OpenReadWrite();
  EXPECT_FALSE(f.IsOpen);
  EXPECT_EQ(f.Error.Code, kQzErrOpen);
  // A repeated attempt reports the same single bit and succeeds as soon as the other program lets
  // go.
  f.OpenReadWrite();
  EXPECT_EQ(f.Error.Code, kQzErrOpen);
  other.Release();
  f.OpenReadWrite();
  EXPECT_TRUE(f.IsOpen);
  EXPECT_TRUE(f.Error.Ok());
}

TEST_F(QzFileTest, OpenOfAnOpenFileStartsAfresh) {
  dir.Write("f.bin", "ab");
  TQzFile f;
  f.Assign(Name("f.bin"));
  f.OpenRead();
  f.Seek(2);
  f.ReadInt();
  ASSERT_EQ(f.Error.Code, kQzErrRead);
  // Opening a file that is still open clears the pending read error, whereas an Open after a Close
  // keeps it.
  f.OpenReadWrite();
  EXPECT_TRUE(f.IsOpen);
  EXPECT_TRUE(f.Error.Ok());
  EXPECT_EQ(Pos(f), 0);

  f.Assign(Name("absent.bin"));  // closes and clears
  EXPECT_FALSE(f.IsOpen);
  f.OpenRead();
  EXPECT_EQ(f.Error.Code, kQzErrOpen);
  EXPECT_EQ(f.Handle(), -1);
}

TEST_F(QzFileTest, ErrorObject) {
  TQzFileError e;
  EXPECT_TRUE(e.Ok());
  e.Include(kQzErrSeek | kQzErrRead);
  EXPECT_TRUE(e.Failed());
  EXPECT_EQ(e.Signal(kQzErrOpen).Code, kQzErrSeek | kQzErrRead | kQzErrOpen);
  // Restrict keeps only the bits in its mask, so an inverted mask removes one bit and leaves the
  // rest.
  e.Restrict(~kQzErrOpen);
  EXPECT_EQ(e.Code, kQzErrSeek | kQzErrRead);
  e.Clear();
  EXPECT_TRUE(e.Ok());
}

TEST_F(QzFileTest, CopyToInPiecesWithTheDate) {
  std::string data;
  // 7 and 256 share no factor, so the data runs through all 256 byte values, zero and line ends
  // included.
  for (int i = 0; i < 40000; ++i) data += static_cast<char>(i * 7);
  dir.Write("src.QzB", data);
  plat::FileTime t{1262304000, 0};
  ASSERT_TRUE(plat::SetFileTime(Name("src.QzB"), t));
  dir.Write("dst.QzB", "an older copy, longer than nothing");

  TQzFile src;
  src.Assign(Name("SRC.qzb"));
  // A value CopyTo would not leave by itself, which shows that success writes 0 into it.
  std::int32_t code = -5;
  EXPECT_TRUE(src.CopyTo(Name("dst.QzB"), code));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(src.IsOpen);
  EXPECT_EQ(dir.Read("dst.QzB"), data);
  EXPECT_EQ(plat::GetFileTime(Name("dst.QzB")), t);
}

TEST_F(QzFileTest, CopyToOfAnEmptySource) {
  dir.Write("empty.QzB", "");
  plat::FileTime t{1000000000, 0};
  ASSERT_TRUE(plat::SetFileTime(Name("empty.QzB"), t));
  TQzFile src;
  src.Assign(Name("empty.QzB"));
  std::int32_t code = -5;
  EXPECT_TRUE(src.CopyTo(Name("copy.QzB"), code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "copy.QzB"));
  EXPECT_EQ(dir.Read("copy.QzB"), "");
  EXPECT_EQ(plat::GetFileTime(Name("copy.QzB")), t);
}

TEST_F(QzFileTest, CopyToFailures) {
  TQzFile src;
  src.Assign(Name("absent.QzB"));
  std::int32_t code = -5;
  EXPECT_FALSE(src.CopyTo(Name("copy.QzB"), code));
  // code speaks for the destination only; a source that cannot be opened is reported in its own
  // Error, and no destination file is made.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(src.Error.Code, kQzErrOpen);
  EXPECT_FALSE(std::filesystem::exists(dir / "copy.QzB"));

  // A destination in use elsewhere is neither replaced nor deleted.
  dir.Write("src.QzB", "new");
  dir.Write("busy.QzB", "busy");
  OtherProgram other(Name("busy.QzB"));
  ASSERT_TRUE(other.holding());
  src.Assign(Name("src.QzB"));
  EXPECT_FALSE(src.CopyTo(Name("busy.QzB"), code));
  // Both the failed creating and the failed opening of the destination are reported together.
  EXPECT_EQ(code, static_cast<std::int32_t>(kQzErrCreate | kQzErrOpen));
  other.Release();
  EXPECT_EQ(dir.Read("busy.QzB"), "busy");

  // Into a folder that does not exist.
  EXPECT_FALSE(src.CopyTo(Name("Absent/copy.QzB"), code));
  EXPECT_EQ(code, static_cast<std::int32_t>(kQzErrCreate | kQzErrOpen));
}
