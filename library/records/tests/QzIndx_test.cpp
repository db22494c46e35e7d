// Index files on real files: the layout written, widths, case-insensitive
// look-up, hold byte and stamp, builds from a record file, and the check
// before work that never trusts an index whose stamp differs from its file.
#include "library/records/QzIndx.h"
#include "library/base/QzBuild.h"
#include "library/tests/build_scope.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "library/tests/other_program.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/record_clock.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using qztest::Fields;
using qztest::Int;
using qztest::kG;
using qztest::kK;
using qztest::kN;
using qztest::ReadAll;

// Title expected on the held-index message, where the refusal test compares it in full.
const std::string kTitle(S("QzIndx - Сообщение"_cp));
// The header record itself fills К, so a build that began at record 0 would have a keyed record
// too many. That is why the helpers below move to record 1 first.
const Fields kHeader{{kK, S("Код"_cp)}};

using qztest::Shown;
using qztest::ShownOf;

// Fixture for one record file and its index in a temporary directory. Tests queue answers to the
// messages they expect, run index calls, then compare the raw bytes of Data.Qzi and the messages
// kept in shown. The parameter picks the generation set for the run.
class QzIndxTest : public ::testing::TestWithParam<TQzGeneration> {
 protected:
  // The generation is process-wide, so it is set before a test touches any file. The alarm ends
  // the whole process after 60 seconds, so a message window that is never answered can't hang the
  // run.
  void SetUp() override {
    QzBuildSet(BuildWith(&QzBuild::generation, GetParam()));
    base = dir / "Data.QzB";
    index = dir / "Data.Qzi";
    alarm(60);
  }
  // Cancels the alarm, which would otherwise go off in a later test, and puts the generation back
  // to Older so the setting doesn't leak into tests outside this suite.
  void TearDown() override {
    alarm(0);
    QzBuildSet(BuildWith(&QzBuild::generation, TQzGeneration::Older));
  }

  // Answers the next message with the button of that caption, keeping what it said.
  void Answer(const std::string& caption) {
    // The handler runs later, when the message is shown, so it keeps its own copy of caption.
    // Queued answers are used in the order given; a test expecting three messages calls this three
    // times.
    ui->Answer("*", [this, caption](ui::Form& f) {
      shown.push_back(ShownOf(f));
      ui::Click(ui::FindIn<ui::Button>(f, caption));
    });
  }

  // The data file: header record, then К = 1, К = 22, Г = 5.
  std::vector<std::int32_t> ThreeRecords() {
    // Returns the block of each record with the header at 0, so pos[1] to pos[3] belong to "1",
    // "22" and "5". Only those three can be compared with index entries. The fields kN are there
    // to show that they get no entry of their own.
    return qztest::MakeRecordFile(base, {kHeader, {{kK, "1"}, {kN, "one"}}, {{kK, "22"}}, {{kN, "x"}, {kG, "5"}}});
  }

  // Builds the index of the data file, positioned after the header record.
  bool Build(TQzIndUs& x) {
    // BaseClose stands before ok in the return so that the record file is closed even after a
    // failed build. IndxBuild is skipped if the move past the header record fails.
    TQzBase b;
    b.Assign(base);
    if (!b.BaseOpen()) return false;
    x.SetBaseName(base);
    bool ok = b.RecordGo(1) && x.IndxBuild(&b);
    return b.BaseClose() && ok;
  }

  // Read from the record file on disk, not from an object, so it can be compared with bytes 24 to
  // 29 of the index.
  std::string FileStamp() { return qztest::DiskStamp(base); }

  // Members are destroyed in reverse order, so the directory outlives the interface scope and the
  // clock declared after it.
  qztest::TempDir dir;
  qztest::TestClock clock;
  ui::HeadlessScope ui;
  std::vector<Shown> shown;
  std::string base, index;
};

// Runs each test of this suite once per generation; the lambda supplies the name suffix.
INSTANTIATE_TEST_SUITE_P(Generations, QzIndxTest, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzIndxTest, NameIsTheRecordFileNameWithItsExtensionReplaced) {
  struct Case {
    std::string in, out;
  };
  // Only a dot in the last path part counts as an extension: "a.b\File" has its dot in the
  // directory, so .Qzi is appended and not put in place of "b\File". Both kinds of slash end a
  // directory.
  for (const auto& c : {Case{"C:\\Data\\Karsen01.QzB", "C:\\Data\\Karsen01.Qzi"}, Case{"a.b\\File", "a.b\\File.Qzi"},
                        Case{"/x/y.v1/Init.QzB", "/x/y.v1/Init.Qzi"}, Case{"Plain", "Plain.Qzi"}}) {
    TQzIndx x;
    x.SetBaseName(c.in);
    EXPECT_EQ(x.FileName, c.out) << c.in;
  }
}

// Pins the 32-byte header: signature in bytes 0 to 15, key width at 16, value width at 20, stamp
// at 24 to 29, a zero at 30 and the hold byte at 31. Creating takes the stamp from BaseStamp and
// leaves the index closed.
TEST_P(QzIndxTest, NewIndexIsItsHeaderOnly) {
  TQzIndx x;
  x.SetBaseName(base);
  x.BaseStamp = "\x7E\x33\x3B\x83\x1C\x34";
  ASSERT_TRUE(x.IndxCreate());
  EXPECT_FALSE(x.IsOpen);
  std::string bytes = ReadAll(index);
  ASSERT_EQ(bytes.size(), 32u);
  EXPECT_EQ(bytes.substr(0, 16), "QzIndx  20071112");
  EXPECT_EQ(Int(bytes, 16), 2);
  EXPECT_EQ(Int(bytes, 20), 14);
  EXPECT_EQ(bytes.substr(24, 6), "\x7E\x33\x3B\x83\x1C\x34");
  EXPECT_EQ(bytes.substr(30, 2), std::string(2, '\0'));
  EXPECT_EQ(x.Stamp, x.BaseStamp);
  EXPECT_TRUE(x.IndxEnsure());  // exists: left as it is
  EXPECT_EQ(ReadAll(index), bytes);
}

TEST_P(QzIndxTest, BuildWritesOneEntryPerKeyedRecord) {
  auto pos = ThreeRecords();
  {  // a record without К or Г gets no entry
    TQzBase b;
    b.Assign(base);
    ASSERT_TRUE(b.BaseOpen());
    qztest::AppendRecord(b, {{kN, "no key"}});
    ASSERT_TRUE(b.BaseClose());
  }
  TQzIndUs x;
  ASSERT_TRUE(Build(x));
  const std::string bytes = ReadAll(index);
  // With widths 2 and 14 an entry takes 2 + 14 + 16 = 32 bytes, so three entries after the header
  // make 128. The fourth record, without a key, adds nothing.
  ASSERT_EQ(bytes.size(), 32u + 3 * 32u);
  EXPECT_EQ(bytes.substr(24, 6), FileStamp());
  EXPECT_EQ(bytes[31], '\0');  // closed: not held
  struct Want {
    std::string key, value;
    std::int32_t block;
  };
  // Entries follow the order of the records in the file, not the order of keys or values.
  const Want want[] = {{kK, "1", pos[1]}, {kK, "22", pos[2]}, {kG, "5", pos[3]}};
  for (int i = 0; i < 3; ++i) {
    const std::string e = bytes.substr(32 + 32 * std::size_t(i), 32);
    // Key and value are padded with zero bytes: "22" is stored as two characters and 12 zeros.
    // Four 32-bit integers follow, the first holding the record's block at offset 16 and the other
    // three zero.
    EXPECT_EQ(e.substr(0, 2), want[i].key + '\0') << i;
    EXPECT_EQ(e.substr(2, 14), want[i].value + std::string(14 - want[i].value.size(), '\0')) << i;
    EXPECT_EQ(Int(e, 16), want[i].block) << i;
    EXPECT_EQ(e.substr(20), std::string(12, '\0')) << i;
  }
}

// A value needs its length plus one zero byte. When it doesn't fit, V becomes that need plus 16 -
// (K + V + 16) % 16. For 14 characters: need 15, 2 + 15 + 16 = 33, add 15, V is 30. An exact
// multiple still gains a full 16, which is how 29 characters lead to 46.
TEST_P(QzIndxTest, WidthsGrowToFitAndKeepEntriesAMultipleOf16) {
  struct Case {
    std::string first, second;
    std::int32_t k, v;
  };
  const Case cases[] = {
      {"12345678901234", "abc", 2, 30},   // 14 characters: V 14 -> 30 (entry 48); 3 later keeps 30
      {"1234567890123", "", 2, 14},       // 13 fit the initial width
      {std::string(29, 'x'), "", 2, 46},  // 2 + 30 + 16 is a multiple of 16 already: V grows by 16
  };
  for (const auto& c : cases) {
    TQzIndx x;
    x.EntryAdd(kK, c.first);
    // An empty second value means no second entry. In the first case the short "abc" shows that
    // widths don't shrink again.
    if (!c.second.empty()) x.EntryAdd(kK, c.second);
    EXPECT_EQ(x.KeyWidth(), c.k) << c.first;
    EXPECT_EQ(x.ValueWidth(), c.v) << c.first;
    EXPECT_EQ((x.KeyWidth() + x.ValueWidth() + 16) % 16, 0);
  }
  TQzIndx x;
  // 5 + 14 + 16 = 35, so 13 is added and V becomes 27, for entries of 48 bytes.
  x.WidthsSet(5, 14);  // a longer key: V makes up the rest
  EXPECT_EQ(x.KeyWidth(), 5);
  EXPECT_EQ(x.ValueWidth(), 27);
  // 3 and 20 are both within the present 5 and 27. Ensuring only ever has to widen here, while
  // setting starts from the widths given.
  x.WidthsEnsure(3, 20);  // fits: nothing changes
  EXPECT_EQ(x.ValueWidth(), 27);
}

TEST_P(QzIndxTest, EntryFindIgnoresLetterCaseOnPaddedKeyAndValue) {
  TQzIndx x;
  x.EntryAdd(kK, "A");
  x.EntryAdd(kK, "ab");
  x.EntryAdd(kG, S("Иванов"_cp));
  // The value takes V from 14 to 30, so the padding of the three entries already held must be
  // extended too, or comparing at the new width would miss them.
  x.EntryAdd(kK, "12345678901234");  // widens V: earlier entries must still be found
  struct Case {
    std::string key, value;
    int want;
  };
  // want is the entry's position in order of adding, or -1 when nothing matches. Key and value
  // must both match over their full width, which is why a prefix, a trailing blank and a value
  // longer than V all fail.
  const Case cases[] = {
      {kK, "a", 0},
      {kK, "A", 0},
      {kK, "AB", 1},
      {kK, "Ab", 1},
      {S("к"_cp), "a", 0},  // the key code in lower case
      {kG, S("иВАНОВ"_cp), 2},
      {kK, S("иванов"_cp), -1},  // the key decides as well
      {kK, "", -1},
      {kK, "a ", -1},             // padding is zero bytes, not blanks
      {kK, "1234567890123", -1},  // a prefix of a stored value
      {kK, "12345678901234", 3},
      {kK, std::string(40, 'a'), -1},  // longer than the width
      {"", "a", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(x.EntryFind(c.key, c.value), c.want) << c.key << "/" << c.value;
}

TEST_P(QzIndxTest, SaveAndLoadKeepEveryEntryByteForByte) {
  TQzIndx x;
  x.SetBaseName(base);
  ASSERT_TRUE(x.IndxCreate());
  ASSERT_TRUE(x.IndxOpen());
  for (int i = 0; i < 5; ++i) {
    // The integers start at -2 for entry 0, so negative numbers make the round trip as well.
    int n = x.EntryAdd(kK, std::to_string(i * 11));
    for (int c = 0; c < 4; ++c) x.EntryIntSet(n, c, i * 100 + c - 2);
  }
  // Added last on purpose: it widens V from 14 to 30 after five entries are already held with
  // their integers, and those integers must move with the wider value.
  x.EntryAdd(kG, S("ГруппаСДлиннымИменем"_cp));  // 20 characters: V 30
  ASSERT_TRUE(x.IndxSave());
  ASSERT_TRUE(x.IndxClose());
  const std::string bytes = ReadAll(index);
  ASSERT_EQ(bytes.size(), 32u + 6 * 48u);
  EXPECT_EQ(Int(bytes, 20), 30);
  // Offset: 32 for the header, two entries of 48, 2 + 30 for key and value, then 4 to pass the
  // first integer. The value is 2 * 100 + 1 - 2 = 199.
  EXPECT_EQ(Int(bytes, 32 + 48 * 2 + 32 + 4), 199);  // entry 2, second integer

  TQzIndx y;
  y.SetBaseName(base);
  ASSERT_TRUE(y.IndxOpen());
  // Opening writes the hold byte to disk at once, so another program sees the index as taken
  // before anything is loaded or saved.
  EXPECT_EQ(ReadAll(index)[31], '\xFF');  // held while open
  ASSERT_TRUE(y.IndxLoad());
  ASSERT_EQ(y.EntryCount(), 6);
  EXPECT_EQ(y.ValueWidth(), 30);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(y.Entry(i).Key, kK);
    EXPECT_EQ(y.Entry(i).Value, std::to_string(i * 11));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(y.Entry(i).Ints[std::size_t(c)], i * 100 + c - 2);
  }
  EXPECT_EQ(y.EntryFind(kG, S("группасдлиннымименем"_cp)), 5);
  // Fewer entries: the file is cut after them.
  y.EntriesClear();
  y.EntryAdd(kK, "7");
  ASSERT_TRUE(y.IndxSave());
  ASSERT_TRUE(y.IndxClose());
  // One entry still takes 48 bytes: clearing the entries keeps V at 30, although "7" would fit in
  // 14.
  EXPECT_EQ(ReadAll(index).size(), 32u + 48u);
  EXPECT_EQ(ReadAll(index)[31], '\0');
}

TEST_P(QzIndxTest, EntriesHeldWhenOpeningKeepWhatTheyNeed) {
  TQzIndx x;
  x.SetBaseName(base);
  ASSERT_TRUE(x.IndxCreate());  // widths 2 and 14 on disk
  // Entries are added before opening, while the file's header still says 14. 20 characters need V
  // 30, so the opening must not fall back to the narrower width on disk and cut the value.
  const int n = x.EntryAdd(kK, std::string(20, 'w'));
  x.EntryIntSet(n, 3, 77);
  x.EntryAdd(kK, "5");
  ASSERT_TRUE(x.IndxOpen());
  // The wider of the held and stored widths wins, and the integers stay with their entries. The
  // header on disk gets the 30 later, as checked after saving and closing.
  EXPECT_EQ(x.ValueWidth(), 30);
  EXPECT_EQ(x.EntryFind(kK, std::string(20, 'W')), 0);
  EXPECT_EQ(x.EntryInt(0, 3), 77);
  EXPECT_EQ(x.EntryFind(kK, "5"), 1);
  ASSERT_TRUE(x.IndxSave());
  ASSERT_TRUE(x.IndxClose());
  EXPECT_EQ(Int(ReadAll(index), 20), 30);
  EXPECT_EQ(ReadAll(index).size(), 32u + 2 * 48u);
}

TEST_P(QzIndxTest, LoadOfAHeaderOnlyIndexGivesNoEntries) {
  TQzIndx x;
  x.SetBaseName(base);
  ASSERT_TRUE(x.IndxCreate());
  ASSERT_TRUE(x.IndxOpen());
  // Loading replaces what is held, so this entry must be gone afterwards. An index with no entries
  // is a success, not an error.
  x.EntryAdd(kK, "left over");
  EXPECT_TRUE(x.IndxLoad());
  EXPECT_EQ(x.EntryCount(), 0);
  EXPECT_TRUE(x.Error.Ok());
  EXPECT_TRUE(x.IndxClose());
  EXPECT_TRUE(shown.empty());
}

TEST_P(QzIndxTest, PartEntryAtTheEndIsIgnored) {
  TQzIndUs x;
  ThreeRecords();
  ASSERT_TRUE(Build(x));
  // Writing at the file's size appends. The 20 bytes are less than an entry of 32, and (148 - 32)
  // / 32 gives 3 whole entries, so the rest is left out without failing the load.
  qztest::Patch(index, ReadAll(index).size(), std::string(20, 'z'));
  ASSERT_TRUE(x.IndxOpen());
  ASSERT_TRUE(x.IndxLoad());
  EXPECT_EQ(x.EntryCount(), 3);
  ASSERT_TRUE(x.IndxClose());
}

TEST_P(QzIndxTest, CloseWritesTheStampAndFreesTheHold) {
  TQzIndx x;
  x.SetBaseName(base);
  ASSERT_TRUE(x.IndxCreate());
  ASSERT_TRUE(x.IndxOpen());
  EXPECT_EQ(x.Opened(), 255);
  // Set while the index is open, to show that closing writes Stamp as it is at that moment
  // together with a zero hold byte.
  x.Stamp = "\x01\x02\x03\x04\x05\x06";
  ASSERT_TRUE(x.IndxClose());
  EXPECT_EQ(x.Opened(), 0);
  EXPECT_FALSE(x.IsOpen);
  const std::string bytes = ReadAll(index);
  EXPECT_EQ(bytes.substr(24, 6), "\x01\x02\x03\x04\x05\x06");
  EXPECT_EQ(bytes[31], '\0');
  ASSERT_TRUE(x.IndxStampRead());
  EXPECT_EQ(x.Stamp, "\x01\x02\x03\x04\x05\x06");
}

TEST_P(QzIndxTest, HeldIndexIsRefusedWithItsWaitTime) {
  TQzIndx x;
  x.SetBaseName(base);
  ASSERT_TRUE(x.IndxCreate());
  struct Case {
    char hold;
    const char* seconds;
    int ms;
  };
  // Hold byte 255 gives a wait of 2 seconds; the other value tried, 7, is itself the number of
  // seconds.
  for (const auto c : {Case{'\xFF', "2", 2000}, Case{'\x07', "7", 7000}}) {
    qztest::Patch(index, 31, std::string(1, c.hold));
    shown.clear();
    bool early = false;
    // One millisecond before the time is up the window must still have no result, and the last
    // millisecond makes it retry. The file is still held, so a second message comes, which the
    // next queued answer cancels. That accounts for two messages.
    ui->Answer("*", [&](ui::Form& f) {  // the window answers "Повтор" itself after the wait
      shown.push_back(ShownOf(f));
      ui->Advance(c.ms - 1);
      early |= f.ModalResult() != 0;
      ui->Advance(1);
    });
    Answer(S("Отмена"_cp));
    EXPECT_FALSE(x.IndxOpen());
    EXPECT_FALSE(early);
    EXPECT_FALSE(x.IsOpen);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, kTitle);
    EXPECT_EQ(shown[0].text, S("\rИндексный файл\r"_cp) + index +
                                 S("\rуже открыт и используется для работы!\r\rЧерез "_cp) + c.seconds +
                                 S(" сек. будет осуществлена\rновая попытка открытия файла.\r"_cp));
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{S("Повтор"_cp), S("Отмена"_cp)}));
    // A refused open leaves the hold byte alone; clearing it would take the index from whoever
    // holds it.
    EXPECT_EQ(ReadAll(index)[31], c.hold);
  }
}

TEST_P(QzIndxTest, FilesThatAreNoIndexAreRefusedOnce) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A valid free header, from which the bad cases are cut or changed. The first differs from it
  // only in the last digit of the signature.
  std::string good = qzi::HeaderBytes(2, 14, "", 0);
  std::string zeroWidth = good;
  zeroWidth.replace(20, 4, std::string(4, '\0'));
  qztest::MakeRecordFile(base, {kHeader});
  const Case cases[] = {
      {"other signature", "QzIndx  20071113" + good.substr(16)},
      {"record file", ReadAll(base)},
      {"empty file", ""},
      {"cut inside the header", good.substr(0, 20)},
      {"no value width", zeroWidth},
  };
  for (const auto& c : cases) {
    qztest::WriteAll(index, c.bytes);
    shown.clear();
    Answer(S("Отмена"_cp));
    TQzIndx x;
    x.SetBaseName(base);
    EXPECT_FALSE(x.IndxOpen()) << c.name;
    EXPECT_FALSE(x.IsOpen);
    // Waiting can't turn a wrong file into an index, so there is one message with a single button
    // and no retry.
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].text, S("\rФайл: "_cp) + index + S("\rне является индексным файлом формата QzIndx!\r"_cp));
    EXPECT_EQ(shown[0].buttons, std::vector<std::string>{S("Отмена"_cp)});
    // Drops an answer left unused, so that it can't be taken for the next case.
    ui->ClearAnswers();
  }
}

// A look-up's read of the index: the entries of a current, free index; for
// anything else false, without a question and without a byte written.
TEST_P(QzIndxTest, PeekReadsOnlyACurrentFreeIndexAndAsksNothing) {
  auto pos = ThreeRecords();
  TQzIndUs built;
  ASSERT_TRUE(Build(built));
  const std::string current = ReadAll(index);
  TQzIndUs x;
  x.SetBaseName(base);
  // The peek compares the index with BaseStamp, so the caller must set it to the record file's
  // stamp first.
  x.BaseStamp = FileStamp();
  ASSERT_TRUE(x.IndxPeek());
  EXPECT_FALSE(x.IsOpen);
  ASSERT_EQ(x.EntryCount(), 3);
  EXPECT_EQ(x.Entry(1).Value, "22");
  EXPECT_EQ(x.Entry(1).Ints[0], pos[2]);
  EXPECT_EQ(ReadAll(index), current);
  std::string held = current;
  held[31] = static_cast<char>(255);
  std::string cut = current;
  // Taking 7 bytes off leaves two whole entries and 25 bytes of the third; the peek succeeds with
  // the two.
  cut.resize(cut.size() - 7);  // its last entry in part
  // entries is the count expected from a successful peek, -1 when it must be refused. A refusal
  // leaves no entries, hence the max with 0 below.
  const struct {
    const char* name;
    std::string bytes, stamp;
    int entries;
  } cases[] = {
      {"stale", current, "\x7E\x33\x3B\x83\x1C\x34", -1},
      {"held", held, FileStamp(), -1},
      {"other signature", "QzIndx  20071113" + current.substr(16), FileStamp(), -1},
      {"cut inside the header", current.substr(0, 20), FileStamp(), -1},
      {"a part entry at the end", cut, FileStamp(), 2},
  };
  for (const auto& c : cases) {
    qztest::WriteAll(index, c.bytes);
    TQzIndUs y;
    y.SetBaseName(base);
    y.BaseStamp = c.stamp;
    EXPECT_EQ(y.IndxPeek(), c.entries >= 0) << c.name;
    EXPECT_EQ(y.EntryCount(), std::max(c.entries, 0)) << c.name;
    EXPECT_EQ(ReadAll(index), c.bytes) << c.name;
  }
  std::filesystem::remove(index);
  // x still holds three entries from the first peek; a failed one must empty them, so old blocks
  // can't be used for a file that has gone.
  EXPECT_FALSE(x.IndxPeek());
  EXPECT_EQ(x.EntryCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(index));
  EXPECT_TRUE(shown.empty());
}

// Entries of up to 64 KiB are an index's; a header that claims wider ones is
// no index of ours, and nothing is written into it.
TEST_P(QzIndxTest, EntriesWiderThanAnIndexHasAreNoIndex) {
  struct Case {
    std::int32_t k, v;
    bool index;
  };
  // Entry size is K + V + 16: 2 + 65518 + 16 is exactly 65536 and accepted whichever width is the
  // large one, while one byte more in K or V gives 65537 and is refused.
  for (const auto c : {Case{2, 65518, true}, Case{65518, 2, true}, Case{2, 65519, false}, Case{3, 65518, false},
                       Case{2, (1 << 28) - 16, false}, Case{1 << 28, 1 << 28, false}}) {
    SCOPED_TRACE(std::to_string(c.k) + " " + std::to_string(c.v));
    const std::string bytes = qzi::HeaderBytes(c.k, c.v, "", 0);
    qztest::WriteAll(index, bytes);
    shown.clear();
    Answer(S("Отмена"_cp));
    TQzIndx x;
    // Passing the index's own name works because replacing its extension gives the same name.
    x.SetBaseName(index);
    EXPECT_EQ(x.IndxOpen(), c.index);
    if (c.index) {
      EXPECT_EQ(qzi::EntrySize(x.KeyWidth(), x.ValueWidth()), 65536);
      x.EntryAdd("K", "1");
      EXPECT_TRUE(x.IndxSave());
      EXPECT_TRUE(x.IndxClose());
      EXPECT_EQ(ReadAll(index).size(), 32u + 65536);
      EXPECT_TRUE(shown.empty());
    } else {
      EXPECT_FALSE(x.IsOpen);
      x.EntryAdd("K", "1");
      // With the open refused, a save must fail and leave the file as it was, even though an entry
      // is held in memory.
      EXPECT_FALSE(x.IndxSave());
      EXPECT_TRUE(ReadAll(index) == bytes);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, S("\rФайл: "_cp) + index + S("\rне является индексным файлом формата QzIndx!\r"_cp));
    }
    // The accepted cases show no message and leave their queued answer unused.
    ui->ClearAnswers();
  }
}

TEST_P(QzIndxTest, IndexThatAnotherProgramHasOpenIsWaitedFor) {
  TQzIndx x;
  x.SetBaseName(base);
  ASSERT_TRUE(x.IndxCreate());
  // The index is held by an open handle here, not by its hold byte, so the opening itself fails
  // and the message is a different one.
  auto other = std::make_unique<qztest::OtherProgram>(index);
  ASSERT_TRUE(other->holding());
  ui->Answer("*", [&](ui::Form& f) {
    shown.push_back(ShownOf(f));
    other.reset();      // the other program closes it meanwhile
    // Closing first and then letting 2 seconds pass makes the automatic retry find the file free,
    // so one message is enough.
    ui->Advance(2000);  // and the window tries again by itself
  });
  EXPECT_TRUE(x.IndxOpen());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, S("\rОшибка открытия индексного файла!\r"_cp) + index +
                               S("\r\rЧерез 2 сек. будет осуществлена\rновая попытка открытия файла.\r"_cp));
  EXPECT_TRUE(x.IndxClose());
}

TEST_P(QzIndxTest, StampUpdateMovesOnlyACurrentIndex) {
  ThreeRecords();
  TQzIndUs x;
  ASSERT_TRUE(Build(x));
  const std::string built = x.Stamp;
  // The length is given because the stamp has zero bytes in it; without it the string would end
  // after two bytes.
  const std::string later("\x7E\x40\x00\x00\x00\x01", 6);
  struct Case {
    const char* name;
    std::string baseStamp;
    bool taken;
  };
  // The stale case goes first, as it expects the stamp on disk to be the built one, which the
  // current case then replaces. BaseStamp is compared with the index's stamp, and only a match
  // lets the new one be written.
  for (const auto& c : {Case{"stale", "\x11\x11\x11\x11\x11\x11", false}, Case{"current", built, true}}) {
    TQzIndx y;
    y.SetBaseName(base);
    y.BaseStamp = c.baseStamp;
    EXPECT_EQ(y.IndxStampUpdate(later), c.taken) << c.name;
    EXPECT_EQ(ReadAll(index).substr(24, 6), c.taken ? later : built) << c.name;
    EXPECT_EQ(ReadAll(index)[31], '\0');
  }
  TQzIndx missing;
  missing.SetBaseName(dir / "None.QzB");
  missing.BaseStamp = later;
  // With no index file the update fails and must not create one.
  EXPECT_FALSE(missing.IndxStampUpdate(later));
  EXPECT_FALSE(missing.Exists());
}

// ---- the check before work ----

class QzIndxControl : public QzIndxTest {
 protected:
  // Runs the check with the record file open after its header record.
  bool Control(TQzIndUs& x, bool header, bool access, bool stamp, bool rebuild = false) {
    // BaseStamp is taken from the opened record file before the check, which compares the index
    // with it. The record file is closed whatever the check returns.
    TQzBase b;
    b.Assign(base);
    if (!b.BaseOpen()) return false;
    b.RecordGo(1);
    x.SetBaseName(base);
    x.BaseStamp = b.Stamp();
    bool ok = x.IndxControl(header, access, stamp, rebuild, &b);
    return b.BaseClose() && ok;
  }
  // The entries on disk as "value@block".
  std::vector<std::string> Entries() {
    // Reads through a separate object, so the result shows what was written and not what the
    // tested object holds. If the index can't be opened or loaded the list is empty, and the
    // comparison in the test fails.
    TQzIndUs x;
    x.SetBaseName(base);
    std::vector<std::string> out;
    if (!x.IndxOpen() || !x.IndxLoad()) return out;
    for (int i = 0; i < x.EntryCount(); ++i) out.push_back(x.Entry(i).Value + "@" + std::to_string(x.Entry(i).Ints[0]));
    x.IndxClose();
    return out;
  }
  static std::string At(const std::string& value, std::int32_t block) { return value + "@" + std::to_string(block); }
  // Leaves out pos[0], the header record's block, which must not be indexed.
  std::vector<std::string> Built(const std::vector<std::int32_t>& pos) {
    return {At("1", pos[1]), At("22", pos[2]), At("5", pos[3])};
  }
};

// A derived fixture is a suite of its own and needs its own parameters; it takes over the helpers
// of QzIndxTest but not its tests.
INSTANTIATE_TEST_SUITE_P(Generations, QzIndxControl, ::testing::Values(TQzGeneration::Older, TQzGeneration::Newer),
                         [](const auto& info) { return info.param == TQzGeneration::Older ? "Older" : "Newer"; });

TEST_P(QzIndxControl, MissingIndexIsCreatedAndBuilt) {
  auto pos = ThreeRecords();
  TQzIndUs x;
  ASSERT_TRUE(Control(x, true, true, true));
  EXPECT_EQ(Entries(), Built(pos));
  EXPECT_EQ(ReadAll(index).substr(24, 6), FileStamp());
  EXPECT_TRUE(shown.empty());
}

TEST_P(QzIndxControl, IndexIsRebuiltWhenTheRecordFileChangedUnderIt) {
  auto pos = ThreeRecords();
  TQzIndUs x;
  ASSERT_TRUE(Control(x, true, true, true));
  // Another writer removes record К = 1 and appends К = 9: the file's stamp moves.
  clock.Tick();
  std::int32_t added = 0;
  {
    TQzBase b;
    b.Assign(base);
    ASSERT_TRUE(b.BaseOpen());
    // Moves past the header before the search for "1", as in the other helpers.
    ASSERT_TRUE(b.RecordGo(1));
    ASSERT_TRUE(b.RecordFind(kK, "1"));
    ASSERT_TRUE(b.RecordDelete());
    added = qztest::AppendRecord(b, {{kK, "9"}});
    ASSERT_TRUE(b.BaseClose());
  }
  // Guards the premise: if the stamps were still equal, the checked case below would find nothing
  // to rebuild.
  ASSERT_NE(ReadAll(index).substr(24, 6), FileStamp());
  struct Case {
    const char* name;
    bool checkStamp;
    bool rebuilt;
  };
  // The unchecked case must run first, because the checked one rebuilds the index and leaves
  // nothing stale to show. After it "1" is gone, "22" and "5" keep their blocks, and "9" comes
  // last with the block it was given.
  for (const auto& c : {Case{"stamp not checked: used as it is", false, false}, Case{"stamp checked", true, true}}) {
    TQzIndUs y;
    ASSERT_TRUE(Control(y, true, true, c.checkStamp)) << c.name;
    if (c.rebuilt) {
      EXPECT_EQ(Entries(), (std::vector<std::string>{At("22", pos[2]), At("5", pos[3]), At("9", added)})) << c.name;
      EXPECT_EQ(ReadAll(index).substr(24, 6), FileStamp());
    } else {
      EXPECT_EQ(Entries(), Built(pos)) << c.name;
    }
  }
  EXPECT_TRUE(shown.empty());
}

TEST_P(QzIndxControl, RebuildOnRequestAndUnnamedIndex) {
  auto pos = ThreeRecords();
  TQzIndUs x;
  // With all checks off a missing index is still created and built.
  ASSERT_TRUE(Control(x, false, false, false));
  // Entry 0 has its first integer after 2 + 14 bytes of key and value. The stamp stays right, so
  // only the rebuild flag gives a reason to replace the damaged entry.
  qztest::Patch(index, 32 + 16, qztest::IntBytes(12345));  // a wrong block in entry 0
  TQzIndUs y;
  ASSERT_TRUE(Control(y, false, false, false, true));
  EXPECT_EQ(Entries(), Built(pos));

  TQzIndUs unnamed;
  TQzBase b;
  // No base name was set and b was never opened; the check returns false at once and asks nothing,
  // even with every flag on.
  EXPECT_FALSE(unnamed.IndxControl(true, true, true, true, &b));
  EXPECT_TRUE(shown.empty());
}

TEST_P(QzIndxControl, WrongHeaderIsMadeAnewWhenChecked) {
  auto pos = ThreeRecords();
  qztest::WriteAll(index, std::string(64, 'x'));
  TQzIndUs x;
  // Only the header check is on, and it alone is enough to have the file replaced. No message is
  // expected, unlike a plain open of such a file.
  ASSERT_TRUE(Control(x, true, false, false));
  EXPECT_EQ(ReadAll(index).substr(0, 16), "QzIndx  20071112");
  EXPECT_EQ(Entries(), Built(pos));
}

TEST_P(QzIndxControl, HoldLeftByABrokenRunIsFreedWithConsent) {
  auto pos = ThreeRecords();
  TQzIndUs x;
  ASSERT_TRUE(Control(x, true, true, true));
  const std::string question = std::string(
      "\rЗакрыт доступ к индексному файлу!\r\r\rЕсли ошибка возникла после сбоя программы, то"_cp
      "\rдля восстановления доступа нажмите \"Разрешить\".\r"_cp);

  // "Отменить": no access, the failure is reported.
  qztest::Patch(index, 31, "\xFF");
  // The three answers must be queued in this order, since each is used by the next message shown.
  Answer(S("Отмена"_cp));     // the held message
  Answer(S("Отменить"_cp));   // the question
  Answer(S("Завершить"_cp));  // the failure
  TQzIndUs y;
  EXPECT_FALSE(Control(y, true, true, true));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].title, S("Внимание!"_cp));
  EXPECT_EQ(shown[1].text, question);
  EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{S("Разрешить"_cp), S("Отменить"_cp)}));
  EXPECT_EQ(shown[2].title, S("Внимание! Ошибка!"_cp));
  EXPECT_EQ(shown[2].text, S("\rНет прав доступа к индексному файлу!\r"_cp) + index +
                               S("\r\rСообщите об этом обслуживающему персоналу.\r"_cp));
  EXPECT_EQ(shown[2].buttons, std::vector<std::string>{S("Завершить"_cp)});
  // Refusing consent leaves the index held as before.
  EXPECT_EQ(ReadAll(index)[31], '\xFF');

  // "Разрешить": the index is made anew and built.
  shown.clear();
  Answer(S("Отмена"_cp));
  Answer(S("Разрешить"_cp));
  TQzIndUs z;
  EXPECT_TRUE(Control(z, true, true, true));
  // With consent there is no third message: the failure is reported only when access is not
  // regained.
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(ReadAll(index)[31], '\0');
  EXPECT_EQ(Entries(), Built(pos));
}

TEST_P(QzIndxControl, FailedBuildIsReported) {
  ThreeRecords();
  TQzIndUs x;  // without key codes nothing can be built
  // KeyCodes says which fields give entries. The missing index is created without trouble, so the
  // build is the only step that fails and the only one reported.
  x.KeyCodes.clear();
  Answer(S("Завершить"_cp));
  EXPECT_FALSE(Control(x, true, true, true));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, S("\rОшибка построения индексного файла!\r"_cp) + index +
                               S("\r\rСообщите об этом обслуживающему персоналу.\r"_cp));
}

TEST_P(QzIndxTest, LogLinesOfAnOpenAndABuild) {
  ThreeRecords();
  LogSetup(dir.path() + "/", "T: ", 0, 20);
  LogBegin();
  TQzIndUs x;
  ASSERT_TRUE(Build(x));
  LogEnd();
  std::string log;
  // The log goes to the same temporary directory as the data, so it is found by its extension.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".txt") log = ReadAll(e.path().string());
  TD_Class stamp;
  stamp.SetStamp(FileStamp());
  const std::string built = "QzIndUs: IndxBuild: Stamp:=" + stamp.ToTextStd();
  // The prefix has 27 characters and date with time 19, so 46 ends at the seconds and leaves out
  // whatever the stamp's text has after them.
  EXPECT_EQ(built.substr(0, 46), "QzIndUs: IndxBuild: Stamp:=2024.05.14 10:20:00");
  // Each line is looked for anywhere in the log; their order is not checked. Steps carry the name
  // of the class that logs them, so one build shows both QzIndUs and QzIndx lines.
  for (const std::string& line :
       {std::string("QzIndUs: IndxBuild..."), std::string("QzIndx: IndxCreate..."), std::string("QzIndx: IndxOpen..."),
        std::string("QzIndx: IndxOpen Done"), std::string("QzIndx: IndxSave=True"), built,
        std::string("QzIndx: IndxClose Done"), std::string("QzIndUs: IndxBuild Done")})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
