/*
 * Runs the lookup, delete, scan and find calls of TDBF_Use against a small dBase file on disk. The
 * fixture writes the same five records anew for each test, so a test may rewrite or remove the
 * file without touching the next one. Where a call is expected to raise a message box, the test
 * queues the answer first and then makes the call. The order of the scan hooks is checked with a
 * subclass that logs them into a list.
 */
#include "library/dbase/DBF_Use.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_answer.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"

using qztest::DbfFile;
using qztest::MsgAnswers;
using qztest::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Cp(std::string_view s) { return std::string(s); }

// The rows are picked for their edge cases: code 11 stands first in a deleted record and then in a
// live one, and Петров is live in records 1 and 5. Expected codes, record numbers and marks in the
// tests below depend on this order.
DbfFile People() {
  DbfFile f;
  f.fields = {{"CODE", 'C', 5}, {"SURNAME", 'C', 16}, {"NOM", 'C', 4}};
  f.records = {
      {' ', {"10", Cp("Петров"_cp), "7"}},   {'*', {"11", Cp("Сидоров"_cp), "7"}}, {' ', {"12", Cp("Ёлкина"_cp), "8"}},
      {' ', {"11", Cp("Сидорова"_cp), "7"}}, {' ', {"13", Cp("Петров"_cp), "9"}},
  };
  return f;
}

class DBF_UseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("people.dbf", People().Bytes());
    use.SetFileName(plat::Utf8ToCp1251(dir / "people.dbf"));
  }

  // Declared before msgs because members are built in this order and msgs takes ui in its
  // constructor.
  plat::ui::HeadlessScope ui;
  MsgAnswers msgs{ui};
  TempDir dir;
  TDBF_Use use;
};

TEST_F(DBF_UseTest, CreatedWithKeyCode) {
  TDBF_Use fresh;
  EXPECT_EQ(fresh.FileName, "");
  EXPECT_EQ(fresh.KeyField, "CODE");
  EXPECT_FALSE(fresh.Break);
  EXPECT_EQ(fresh.Choice, "");
  fresh.SetKeyField("NOM");
  EXPECT_EQ(fresh.KeyField, "NOM");
}

TEST_F(DBF_UseTest, ChooserUsersStartOnThePeopleFile) {
  // The older data lies beside the program's folder.
  fs::create_directories(dir / "PEOPLE");
  fs::create_directories(dir / "orvel");
  dir.Write("PEOPLE/PEOPLE.DBF", People().Bytes());
  // The default file name is relative, so the current folder must be orvel for "..\\PEOPLE" to
  // lead to the file written above.
  qztest::ChangeDir cd(dir / "orvel");
  TDFioUse fio;
  TDItgUse itg;
  EXPECT_EQ(fio.FileName, "..\\PEOPLE\\PEOPLE.DBF");
  EXPECT_EQ(itg.FileName, fio.FileName);
  EXPECT_EQ(fio.KeyField, "CODE");
  std::string r;
  EXPECT_TRUE(fio.Lookup("12", "SURNAME", "", r));
  EXPECT_EQ(r, Cp("Ёлкина"_cp));
}

TEST_F(DBF_UseTest, LookupSkipsDeletedRecords) {
  std::string r;
  EXPECT_TRUE(use.Lookup("10", "SURNAME", "?", r));
  EXPECT_EQ(r, Cp("Петров"_cp));
  // The deleted "11" comes first in the file; the live one after it is found.
  EXPECT_TRUE(use.Lookup("11", "surname", "?", r));
  EXPECT_EQ(r, Cp("Сидорова"_cp));
  // On a miss the third argument lands in r, so r is set whichever way the call ends.
  EXPECT_FALSE(use.Lookup("99", "SURNAME", "none", r));
  EXPECT_EQ(r, "none");
  // Values compare exactly: no trimming of the key, no case folding.
  EXPECT_FALSE(use.Lookup("10 ", "SURNAME", "none", r));
  EXPECT_EQ(r, "none");
  // With NOM as the key the search runs the other way: 8 occurs only in record 3, whose CODE is
  // 12.
  use.SetKeyField("NOM");
  EXPECT_TRUE(use.Lookup("8", "CODE", "none", r));
  EXPECT_EQ(r, "12");
  EXPECT_TRUE(msgs.seen.empty());
}

TEST_F(DBF_UseTest, LookupOfOnlyDeletedMatchGivesDefault) {
  DbfFile f = People();
  // The vector counts from 0, so index 3 is record 4, the one live 11; now both are deleted.
  f.records[3].mark = '*';
  dir.Write("people.dbf", f.Bytes());
  std::string r;
  EXPECT_FALSE(use.Lookup("11", "SURNAME", "default", r));
  EXPECT_EQ(r, "default");
}

TEST_F(DBF_UseTest, UnreadableFileGivesDefault) {
  std::string r = "x";
  TDBF_Use none;
  EXPECT_FALSE(none.Lookup("10", "SURNAME", "d0", r));  // no file name: nothing asked
  EXPECT_EQ(r, "d0");
  EXPECT_TRUE(msgs.seen.empty());

  use.SetFileName(plat::Utf8ToCp1251(dir / "missing.dbf"));
  // The failed open asks through a message box, so its answer has to be waiting before Lookup
  // runs.
  msgs.Next(Cp("Отмена"_cp));
  EXPECT_FALSE(use.Lookup("10", "SURNAME", "d1", r));
  EXPECT_EQ(r, "d1");
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_NE(msgs.seen[0].text.find(Cp("Ошибка открытия Базы Даных!"_cp)), std::string::npos);
}

TEST_F(DBF_UseTest, KeyOfFindsKeyByAnotherField) {
  std::string r;
  // Records 1 and 5 both match; the first live one gives 10, not 13.
  EXPECT_TRUE(use.KeyOf("SURNAME", Cp("Петров"_cp), "-", r));
  EXPECT_EQ(r, "10");
  EXPECT_TRUE(use.KeyOf("SURNAME", Cp("Ёлкина"_cp), "-", r));
  EXPECT_EQ(r, "12");
  // The live Сидорова begins with this text but does not match, since the whole value is compared.
  EXPECT_FALSE(use.KeyOf("SURNAME", Cp("Сидоров"_cp), "-", r));  // only deleted
  EXPECT_EQ(r, "-");
  EXPECT_FALSE(use.KeyOf("NOSUCH", "7", "-", r));
  EXPECT_EQ(r, "-");
}

TEST_F(DBF_UseTest, LocateLeavesValuesInClosedFile) {
  TQvBase file;
  // The values and the record number outlive the closing. RecNo is the place in the file counted
  // from 1, so the deleted record 2 counts and code 12 is number 3.
  EXPECT_TRUE(use.Locate(file, "12"));
  EXPECT_FALSE(file.IsOpen);
  EXPECT_EQ(file.FieldByName("SURNAME"), Cp("Ёлкина"_cp));
  EXPECT_EQ(file.RecNo, 3);
  EXPECT_FALSE(use.Locate(file, "77"));
  EXPECT_FALSE(file.IsOpen);
}

TEST_F(DBF_UseTest, DeleteWhereMarksEveryLiveMatch) {
  EXPECT_TRUE(use.DeleteWhere("SURNAME", Cp("Петров"_cp)));
  const std::string bytes = dir.Read("people.dbf");
  const DbfFile src = People();
  // The mark is the first byte of a record. One byte plus fields of 5, 16 and 4 makes 26, so
  // record 5 starts 4 * 26 = 104 bytes after the header.
  auto mark = [&](int n) { return bytes[src.HeaderSize() + (n - 1) * src.RecordSize()]; };
  EXPECT_EQ(mark(1), '*');
  EXPECT_EQ(mark(2), '*');
  EXPECT_EQ(mark(3), ' ');
  EXPECT_EQ(mark(4), ' ');
  EXPECT_EQ(mark(5), '*');
  // Deleting only sets marks; the records stay in place and the file keeps its length.
  EXPECT_EQ(bytes.size(), src.Bytes().size());
  std::string r;
  EXPECT_FALSE(use.KeyOf("SURNAME", Cp("Петров"_cp), "-", r));
  // No match still gives true, so the result does not tell whether a record was marked.
  EXPECT_TRUE(use.DeleteWhere("SURNAME", "nobody"));
}

// Records the hook calls of a scan.
class Recorder : public TDBF_Use {
 public:
  std::vector<std::string> calls;
  int stopAfter = 0;
  bool throwAt = false;
  void BeforeOpen(TQvBase& file) override { calls.push_back("before"); }
  void ScanBegin(TQvBase& file) override { calls.push_back("begin"); }
  void ScanRecord(TQvBase& file) override {
    if (throwAt) throw std::runtime_error("stop");
    calls.push_back(file.FieldByName(KeyField));
    // "before" and "begin" are already in the list, hence the 2. With stopAfter 2, the list holds
    // four entries after code 12, and 4 - 2 sets Break.
    if (stopAfter && int(calls.size()) - 2 >= stopAfter) Break = true;
  }
  void ScanEnd(TQvBase& file) override {
    calls.push_back("end");
    EXPECT_TRUE(file.IsOpen);
  }
  void AfterClose(TQvBase& file) override {
    EXPECT_FALSE(file.IsOpen);
    calls.push_back("after");
    TDBF_Use::AfterClose(file);
  }
};

TEST_F(DBF_UseTest, ScanHandsLiveRecordsToHooks) {
  Recorder r;
  r.SetFileName(use.FileName);
  r.Scan();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"before", "begin", "10", "12", "11", "13", "end", "after"}));
  EXPECT_EQ(r.FileDate.size(), 6u);
  EXPECT_FALSE(r.Changed());

  // The stop count is taken from the length of calls, so the list must be empty before each scan.
  r.calls.clear();
  r.stopAfter = 2;
  r.Scan();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"before", "begin", "10", "12", "end", "after"}));
  // A new scan starts unbroken.
  r.stopAfter = 0;
  r.calls.clear();
  r.Scan();
  EXPECT_EQ(r.calls.size(), 8u);
}

TEST_F(DBF_UseTest, ScanEndsAndClosesWhenAHookThrows) {
  Recorder r;
  r.SetFileName(use.FileName);
  // The hook throws before it logs the key, so no code appears between "begin" and "end" below.
  r.throwAt = true;
  EXPECT_THROW(r.Scan(), std::runtime_error);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"before", "begin", "end", "after"}));
  // The file was closed: it can be opened again at once.
  TQzFile f;
  f.Assign(use.FileName);
  f.OpenReadWrite();
  EXPECT_TRUE(f.Error.Ok());
}

TEST_F(DBF_UseTest, ScanOfUnopenableFileCallsOnlyBeforeOpen) {
  Recorder r;
  r.SetFileName(plat::Utf8ToCp1251(dir / "none.dbf"));
  msgs.Next(Cp("Отмена"_cp));
  r.Scan();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"before"}));
}

TEST_F(DBF_UseTest, ChangedWhenFileReplacedAfterScan) {
  use.Scan();
  EXPECT_FALSE(use.Changed());
  // Another program replaces the file.
  DbfFile f = People();
  f.records.pop_back();
  dir.Write("people.dbf", f.Bytes());
  auto t = plat::GetFileTime(use.FileName);
  ASSERT_TRUE(t);
  // A rewrite right after the scan could carry the same time stamp; moving it by five seconds
  // makes the difference certain.
  t->seconds += 5;
  ASSERT_TRUE(plat::SetFileTime(use.FileName, *t));
  EXPECT_TRUE(use.Changed());
  // While somebody holds it, it cannot be opened, so it does not count as changed yet.
  {
    TQzFile holder;
    holder.Assign(use.FileName);
    holder.OpenReadWrite();
    ASSERT_TRUE(holder.Error.Ok());
    EXPECT_FALSE(use.Changed());
  }
  // The holder has left its block, so the file opens again, and this scan becomes the new state to
  // compare with.
  use.Scan();
  EXPECT_FALSE(use.Changed());
  std::filesystem::remove(dir / "people.dbf");
  EXPECT_FALSE(use.Changed());
}

TEST_F(DBF_UseTest, FindFirstNextWalkLiveRecords) {
  TQvBase file;
  std::int32_t n = -1;
  std::vector<std::string> codes;
  // The file stays open between the calls and n carries the position, so the caller has to finish
  // with FindClose. The numbers jump from 1 to 3 over the deleted record.
  for (bool ok = use.FindFirst(file, n); ok; ok = use.FindNext(file, n)) {
    EXPECT_TRUE(file.IsOpen);
    EXPECT_FALSE(file.RecordDeleted());
    codes.push_back(file.FieldByName("CODE") + "@" + std::to_string(n));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"10@1", "12@3", "11@4", "13@5"}));
  use.FindClose(file);
  EXPECT_FALSE(file.IsOpen);
}

}  // namespace
