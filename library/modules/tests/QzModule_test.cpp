// The module side of the common protocol: the kit's result texts, clone
// tables, Alarm/Retreat counting and log exports, seen through the exports of
// real module libraries as any caller sees them.
#include "library/modules/QzModule.h"

#include <gtest/gtest.h>

#include <cstring>

#include "library/tests/ModuleFixture.h"
#include "platform/file.h"

namespace ui = plat::ui;

namespace {

using std::int32_t;

// ---- Result texts ----

struct PutCase {
  const char* name;
  TQzResultKind kind;
  // The capacity goes in through the same variable that brings the length out, so a row where both
  // numbers agree can mean that it was left alone.
  int32_t capacity;
  const char* entry;  // what the buffer holds on entry
  const char* text;   // the lookup's result
  bool found;
  bool answer;
  const char* buffer;   // afterwards
  int32_t length;       // afterwards
  const char* message;  // the "(C < L)" of the complaint, "" for none
};

// The kinds differ mainly in the length they leave. Cutting "Karsen" to 3 gives length 3 for
// TruncMin and 6 for TruncFull. When nothing is found, those two report the length of the entry
// text, 3 for "pre", while Checked and TruncMinFound leave the capacity there. A negative capacity
// is shown as 0 in the complaint.
const PutCase kPutCases[] = {
    {"CheckedFits", TQzResultKind::Checked, 6, "pre", "Karsen", true, true, "Karsen", 6, ""},
    {"CheckedTooSmall", TQzResultKind::Checked, 3, "pre", "Karsen", true, false, "pre", 3, "(3 < 6)"},
    {"CheckedNotFound", TQzResultKind::Checked, 10, "pre", "", false, false, "pre", 10, ""},
    {"CheckedEmptyInNothing", TQzResultKind::Checked, 0, "", "", true, true, "", 0, ""},
    {"CheckedNegativeCapacity", TQzResultKind::Checked, -4, "", "a", true, false, "", -4, "(0 < 1)"},
    {"MinCut", TQzResultKind::TruncMin, 3, "pre", "Karsen", true, true, "Kar", 3, ""},
    {"MinFits", TQzResultKind::TruncMin, 10, "pre", "Karsen", true, true, "Karsen", 6, ""},
    {"MinNotFoundKeepsEntry", TQzResultKind::TruncMin, 10, "pre", "x", false, false, "pre", 3, ""},
    {"FullCut", TQzResultKind::TruncFull, 3, "pre", "Karsen", true, true, "Kar", 6, ""},
    {"FullFits", TQzResultKind::TruncFull, 10, "", "Karsen", true, true, "Karsen", 6, ""},
    {"FullNotFoundKeepsEntry", TQzResultKind::TruncFull, 10, "pre", "x", false, false, "pre", 3, ""},
    {"MinFoundCut", TQzResultKind::TruncMinFound, 3, "pre", "Karsen", true, true, "Kar", 3, ""},
    {"MinFoundNotFoundTouchesNothing", TQzResultKind::TruncMinFound, 10, "pre", "x", false, false, "pre", 10, ""},
};

class ResultPut : public ModuleFixture, public ::testing::WithParamInterface<PutCase> {};

TEST_P(ResultPut, WritesAsTheKindSays) {
  const PutCase& c = GetParam();
  std::string message;
  // An answer is prepared just for the rows that expect a complaint, so a window in any other row
  // stays unanswered and fails the test.
  if (*c.message)
    ui_->Answer("*", [&](ui::Form& f) {
      message = ui::FindIn<ui::Label>(f, "Label1")->Caption();
      ui::Click(ui::FindControl(f, "OKButton"));
    });
  char buffer[32];
  // The filling leaves no zero bytes beyond the entry text, so a result written without its
  // closing zero would be read on into the # signs and fail the comparison.
  std::memset(buffer, '#', sizeof buffer);
  std::memcpy(buffer, c.entry, std::strlen(c.entry) + 1);
  int32_t length = c.capacity;
  EXPECT_EQ(QzResultPut(c.kind, buffer, &length, c.text, c.found), c.answer);
  EXPECT_STREQ(buffer, c.buffer);
  EXPECT_EQ(length, c.length);
  if (*c.message) {
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// The case names become parts of test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultPut, ::testing::ValuesIn(kPutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultPutBad, NoBufferOrNoLengthAnswersFalse) {
  char buffer[4] = "abc";
  int32_t length = 3;
  // Either pointer may be null. The answer is then false even for a found text, and whichever
  // variable was given keeps its content.
  EXPECT_FALSE(QzResultPut(TQzResultKind::TruncMin, nullptr, &length, "x", true));
  EXPECT_FALSE(QzResultPut(TQzResultKind::TruncMin, buffer, nullptr, "x", true));
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(length, 3);
}

// ---- The exports of the test modules ----

using FnCloneCreate = void (*)(int32_t*);
using FnClone = void (*)(int32_t);
using FnCloneBool = QzBool (*)(int32_t);
using FnText = void (*)(const char*);
using FnInt = void (*)(int32_t);
using FnVoid = void (*)();
using FnCloneText = void (*)(int32_t, const char*);
using FnCloneInt = void (*)(int32_t, int32_t);
using FnCloneBuffer = QzBool (*)(int32_t, char*, int32_t*);
using FnLogLine = void (*)(int32_t, const char*);

class Kit : public ModuleFixture {
 protected:
  // Wraps one loaded library and calls its exports by name through raw pointers, without the
  // host's binding, so the tests see exactly what an export writes. Creating a clone is left to
  // the test.
  struct Module {
    explicit Module(const std::string& path) : raw(path) {}
    RawModule raw;
    int32_t Create() {
      // The start value is no possible clone number, so an export that fails to write its answer
      // is noticed.
      int32_t n = -7;
      raw.Get<FnCloneCreate>("CloneCreate")(&n);
      return n;
    }
    void Free(int32_t n) { raw.Get<FnClone>("CloneFree")(n); }
    bool Alarm(int32_t n) { return raw.Get<FnCloneBool>("Alarm")(n) != 0; }
    bool Retreat(int32_t n) { return raw.Get<FnCloneBool>("Retreat")(n) != 0; }
    void SetText(const char* name, int32_t n, const std::string& t) { raw.Get<FnCloneText>(name)(n, t.c_str()); }
    void Log(const std::string& folder, int32_t level) {
      // Newer modules export LogPathSet and older ones PathLogSet. The folder has to be set before
      // LogEnable, which does nothing without one.
      const char* setter = raw.Find("LogPathSet") ? "LogPathSet" : "PathLogSet";
      raw.Get<FnText>(setter)(folder.c_str());
      raw.Get<FnInt>("LogLevelSet")(level);
      raw.Get<FnVoid>("LogDefine")();
      raw.Get<FnVoid>("LogEnable")();
    }
    std::string Buffer(const char* name, int32_t n, int32_t capacity = 4095) {
      // One byte more than the capacity is reserved for the closing zero, since the capacity
      // counts characters alone.
      std::vector<char> buf(std::size_t(capacity) + 1, '\0');
      int32_t len = capacity;
      // A refusal comes back as a marker text, so a test can tell it from an empty answer.
      if (!raw.Get<FnCloneBuffer>(name)(n, buf.data(), &len)) return "<false>";
      return std::string(buf.data(), std::size_t(len));
    }
    std::string Info(int32_t n) { return Buffer("CloneInfo", n); }
    std::string Journal() { return Buffer("JournalGet", 0); }
    // One field of CloneInfo.
    std::string Field(int32_t n, const std::string& name) {
      std::string info = Info(n);
      // The line break in front keeps a name from matching the end of a longer one. The first
      // field has no line break before it, so the next line tests for it separately; the other
      // case steps over the break with ++p.
      std::size_t p = info.find("\n" + name + "=");
      if (info.rfind(name + "=", 0) == 0) p = 0;
      else if (p == std::string::npos) return "<none>";
      else ++p;
      p += name.size() + 1;
      // If the last line has no line break, find returns npos and substr simply takes the rest of
      // the text.
      return info.substr(p, info.find('\n', p) - p);
    }
  };
  // The newer module with the four parents all at dir_ + "root/".
  void NewerParents(Module& m, int32_t n) {
    // The folder is made beforehand because the first Alarm fails when a parent cannot be entered.
    // The setters get it with a closing backslash.
    std::filesystem::create_directories(dir_ + "root");
    for (const char* s : {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet"}) m.SetText(s, n, dir_ + "root\\");
  }
  static std::string Native(const std::string& path) { return plat::NativePath(path).value_or("?"); }
};

TEST_F(Kit, CloneNumbersOfBothTableKinds) {
  struct Case {
    const char* module;
    int32_t afterFreeingTheFirst;
  };
  // The two modules number differently. After clones 0 and 1 are made and 0 is freed, QzTestMod
  // goes on to 2, while QzTestOld takes the free row 0 again.
  for (Case c : {Case{"QzTestMod", 2}, Case{"QzTestOld", 0}}) {
    SCOPED_TRACE(c.module);
    Module m(Built(c.module));
    EXPECT_EQ(m.Create(), 0);
    EXPECT_EQ(m.Create(), 1);
    m.Free(0);
    m.Free(0);  // no longer there: nothing happens
    m.Free(-1);
    m.Free(99);
    EXPECT_EQ(m.Field(1, "Clone"), "1");
    // A freed clone is refused like one that never existed, so callers must not keep its number.
    // In QzTestOld the same number may soon belong to a new clone.
    EXPECT_EQ(m.Info(0), "<false>");
    EXPECT_EQ(m.Create(), c.afterFreeingTheFirst);
    EXPECT_EQ(m.Field(c.afterFreeingTheFirst, "AlarmCount"), "0");
  }
}

TEST_F(Kit, CloneDefaults) {
  Module m(Built("QzTestMod"));
  int32_t n = m.Create();
  EXPECT_EQ(m.Field(n, "Year"), "2016");
  EXPECT_EQ(m.Field(n, "Month"), "1");
  EXPECT_EQ(m.Field(n, "FileName"), "Testa");
  EXPECT_EQ(m.Field(n, "FileExt"), ".QzB");
  EXPECT_EQ(m.Field(n, "PathData"), "");
  Module old(Built("QzTestOld"));
  n = old.Create();
  EXPECT_EQ(old.Field(n, "Year"), "2008");
  EXPECT_EQ(old.Field(n, "FileName"), "Testo");
  // An array row is reset to the defaults when it is taken again.
  old.SetText("FileNameSet", n, "Other");
  old.SetText("PrefixSet", n, "P");
  old.Free(n);
  // The same row comes back here, so a name or prefix left over from the earlier clone would show.
  n = old.Create();
  EXPECT_EQ(old.Field(n, "FileName"), "Testo");
  EXPECT_EQ(old.Field(n, "Prefix"), "");
}

TEST_F(Kit, NewerAlarmAndRetreatCountAndLog) {
  Module m(Built("QzTestMod"));
  m.Log(Folder("mod"), 10);
  int32_t n = m.Create();
  NewerParents(m, n);
  EXPECT_TRUE(m.Alarm(n));
  EXPECT_TRUE(m.Alarm(n));
  // Two Alarms open the clone once. The journal is emptied by this reading, so the empty text
  // after the first Retreat means that nothing was closed yet; the second one brings the count to
  // 0 and closes.
  EXPECT_EQ(m.Journal(), "Open(0);");
  EXPECT_TRUE(m.Retreat(n));
  EXPECT_EQ(m.Journal(), "");
  EXPECT_TRUE(m.Retreat(n));
  EXPECT_EQ(m.Journal(), "Close(0);");
  EXPECT_FALSE(m.Retreat(n));
  EXPECT_FALSE(m.Alarm(5));
  EXPECT_FALSE(m.Retreat(5));
  // The version line comes from LogEnable. A call on a known clone writes three lines with the
  // count after the change, and a Retreat at zero leaves it at 0 and ends in False. For the
  // unknown clone 5 there is no count, so its calls write two lines.
  const std::vector<std::string> expected = {
      Cp("QzTestMod: (0) .................... Версия=20180220"_cp),
      "QzTestMod: (10) Alarm(0)...",
      "QzTestMod: (10) Alarm(0): AlarmCount=1",
      "QzTestMod: (10) Alarm(0)=True",
      "QzTestMod: (10) Alarm(0)...",
      "QzTestMod: (10) Alarm(0): AlarmCount=2",
      "QzTestMod: (10) Alarm(0)=True",
      "QzTestMod: (10) Retreat(0)...",
      "QzTestMod: (10) Retreat(0): AlarmCount=1",
      "QzTestMod: (10) Retreat(0)=True",
      "QzTestMod: (10) Retreat(0)...",
      "QzTestMod: (10) Retreat(0): AlarmCount=0",
      "QzTestMod: (10) Retreat(0)=True",
      "QzTestMod: (10) Retreat(0)...",
      "QzTestMod: (10) Retreat(0): AlarmCount=0",
      "QzTestMod: (10) Retreat(0)=False",
      "QzTestMod: (10) Alarm(5)...",
      "QzTestMod: (10) Alarm(5)=False",
      "QzTestMod: (10) Retreat(5)...",
      "QzTestMod: (10) Retreat(5)=False",
  };
  EXPECT_EQ(LogTexts(dir_ + "mod/"), expected);
}

TEST_F(Kit, OlderAlarmAndRetreatLogWithoutTheCount) {
  Module m(Built("QzTestOld"));
  m.Log(Folder("mod"), 10);
  int32_t n = m.Create();
  EXPECT_TRUE(m.Alarm(n));
  EXPECT_TRUE(m.Alarm(n));
  EXPECT_TRUE(m.Retreat(n));
  EXPECT_TRUE(m.Retreat(n));
  EXPECT_TRUE(m.Retreat(n));  // already closed: still true
  // One Open and one Close for five calls show that this kind counts as well, although its log
  // lines do not mention it. Unlike the newer kind, it accepts a Retreat too many.
  EXPECT_EQ(m.Journal(), "Open(0);Close(0);");
  EXPECT_FALSE(m.Alarm(3));
  const std::vector<std::string> expected = {
      "QzTestOld: (10) Alarm(0)...",     "QzTestOld: (10) Alarm(0)=True",   "QzTestOld: (10) Alarm(0)...",
      "QzTestOld: (10) Alarm(0)=True",   "QzTestOld: (10) Retreat(0)...",   "QzTestOld: (10) Retreat(0)=True",
      "QzTestOld: (10) Retreat(0)...",   "QzTestOld: (10) Retreat(0)=True", "QzTestOld: (10) Retreat(0)...",
      "QzTestOld: (10) Retreat(0)=True", "QzTestOld: (10) Alarm(3)...",     "QzTestOld: (10) Alarm(3)=False",
  };
  EXPECT_EQ(LogTexts(dir_ + "mod/"), expected);
}

TEST_F(Kit, AFailedFirstAlarmLeavesTheCloneClosed) {
  Module m(Built("QzTestMod"));
  m.Log(Folder("mod"), 0);
  int32_t n = m.Create();
  NewerParents(m, n);
  // This name makes the test module's opening fail. Close runs all the same, so it has to cope
  // with a clone that was opened halfway, and the count returns to 0.
  m.SetText("FileNameSet", n, "fail");
  EXPECT_FALSE(m.Alarm(n));
  EXPECT_EQ(m.Field(n, "AlarmCount"), "0");
  EXPECT_EQ(m.Journal(), "Open(0);Close(0);");
  // An exception while opening ends the same way as a false answer: Close is called, the count is
  // 0 and Alarm answers false. The difference is a log line at level 0.
  m.SetText("FileNameSet", n, "throw");
  EXPECT_FALSE(m.Alarm(n));
  EXPECT_EQ(m.Field(n, "AlarmCount"), "0");
  EXPECT_EQ(m.Journal(), "Open(0);Close(0);");
  m.SetText("FileNameSet", n, "good");
  // The earlier failures leave nothing behind, so the same clone can be opened once its settings
  // are right.
  EXPECT_TRUE(m.Alarm(n));
  EXPECT_EQ(m.Field(n, "AlarmCount"), "1");
  std::vector<std::string> log = LogTexts(dir_ + "mod/");
  EXPECT_NE(std::find(log.begin(), log.end(), Cp("QzTestMod: (0) Исключение: open failed"_cp)), log.end());
}

TEST_F(Kit, TheFirstAlarmDerivesTheFolders) {
  Module m(Built("QzTestMod"));
  int32_t n = m.Create();
  NewerParents(m, n);
  m.SetText("PrnAppSet", n, "viewer");
  m.raw.Get<FnCloneInt>("YearSet")(n, 2017);
  m.raw.Get<FnCloneInt>("MonthSet")(n, 3);
  ASSERT_TRUE(m.Alarm(n));
  const std::string root = dir_ + "root/";
  const struct {
    const char* field;
    std::string folder;
  } folders[] = {
      {"PathApp", root + "WinOrvel/"},          {"PathData", root + "WinOrvel/Data/"},
      {"PathLocal", root + "WinOrvel/"},        {"PathModule", root + "WinOrvel/"},
      {"PathSystem", root + "System/"},         {"PathKimsa", root + "System/Kimsa/"},
      {"PathSysDll", root + "SysDll/"},         {"PathLocalData", root + "WinOrvel/Data/"},
      {"PathIniData", root + "WinOrvel/Data/"}, {"PrnPath", root + "WinOrvel/Rtf/"},
      {"LogFolder", root + "WinOrvel/Log/"},
  };
  // The paths are compared in native form because a field may be spelled with backslashes. The
  // test itself made nothing below root, so the folders found here were created by Alarm, and each
  // value has to end in a separator since file names are appended directly.
  for (const auto& f : folders) {
    SCOPED_TRACE(f.field);
    std::string value = m.Field(n, f.field);
    EXPECT_EQ(Native(value), Native(f.folder)) << value;
    EXPECT_TRUE(std::filesystem::is_directory(f.folder));
    EXPECT_TRUE(value.back() == '\\' || value.back() == '/') << value;
  }
  EXPECT_EQ(Native(m.Field(n, "FileIniM")), Native(root + "WinOrvel/Data/Init.QzB"));
  EXPECT_EQ(Native(m.Field(n, "FileIniD")), Native(root + "WinOrvel/Data/Init.QzB"));
  // The record file is built from year folder, file name, two-digit month and extension: 2017,
  // Testa, 03 and .QzB.
  EXPECT_EQ(m.Field(n, "RecordFile"), m.Field(n, "PathData") + "2017\\Testa03.QzB");
  EXPECT_EQ(m.Field(n, "PrnApp"), "viewer");
}

TEST_F(Kit, AGivenLogFolderStays) {
  Module m(Built("QzTestMod"));
  m.Log(Folder("mod"), 0);
  int32_t n = m.Create();
  NewerParents(m, n);
  ASSERT_TRUE(m.Alarm(n));
  // The log folder was set before the first Alarm, so it is kept instead of the derived one, and
  // the derived folder is not even created.
  EXPECT_EQ(m.Field(n, "LogFolder"), dir_ + "mod/");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "root/WinOrvel/Log"));
}

TEST_F(Kit, AParentThatCannotBeEnteredFailsTheAlarm) {
  Module m(Built("QzTestMod"));
  int32_t n = m.Create();
  for (const char* s : {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet"}) m.SetText(s, n, dir_ + "missing\\");
  int asked = 0;
  ui_->Answer(
      "*",
      [&](ui::Form& f) {
        ++asked;
        ui::Click(ui::FindControl(f, "AbortButton"));
      },
      -1);
  EXPECT_FALSE(m.Alarm(n));
  // How often the window appears is left open; the test asks for at least one, and any repeat gets
  // the same answer.
  EXPECT_GE(asked, 1);
  EXPECT_EQ(m.Field(n, "AlarmCount"), "0");
  // Close is called even though Open was never reached, so a module's Close must accept a clone
  // with nothing opened.
  EXPECT_EQ(m.Journal(), "Close(0);");  // never opened
  ui_->ClearAnswers();
}

TEST_F(Kit, LogEnableWritesTheVersionLineOnce) {
  Module m(Built("QzTestMod"));
  auto line = m.raw.Get<FnLogLine>("LogLine");
  // Without a folder LogEnable does nothing.
  m.Log("", 0);
  // The call above enabled the log while no folder was set, and that must not count. Setting the
  // folder afterwards is not enough, so the line written next is lost.
  m.raw.Get<FnText>("LogPathSet")(Folder("mod").c_str());
  m.raw.Get<FnVoid>("LogDefine")();
  line(0, "not enabled");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "mod/20240131.txt"));

  m.raw.Get<FnVoid>("LogEnable")();
  m.raw.Get<FnVoid>("LogEnable")();
  line(0, "on");
  // Two enables are outstanding, so the first disable leaves the log on. The second one reaches 0
  // and writes the closing row of tildes, and the third writes nothing.
  m.raw.Get<FnVoid>("LogDisable")();
  line(0, "still on");
  m.raw.Get<FnVoid>("LogDisable")();
  line(0, "off");
  m.raw.Get<FnVoid>("LogDisable")();  // at 0: stays 0
  const std::vector<std::string> expected = {
      Cp("QzTestMod: (0) .................... Версия=20180220"_cp),
      "QzTestMod: (0) on",
      "QzTestMod: (0) still on",
      "QzTestMod: (0) ~~~~~~~~~~~~~~~~~~~~",
  };
  EXPECT_EQ(LogTexts(dir_ + "mod/"), expected);
}

TEST_F(Kit, OlderModulesWriteNoVersionLines) {
  Module m(Built("QzTestOld"));
  m.Log(Folder("mod"), 0);
  m.raw.Get<FnLogLine>("LogLine")(0, "on");
  m.raw.Get<FnVoid>("LogDisable")();
  EXPECT_EQ(LogTexts(dir_ + "mod/"), std::vector<std::string>{"QzTestOld: (0) on"});
}

TEST_F(Kit, LevelsAboveTheSetOneAreNotWritten) {
  Module m(Built("QzTestMod"));
  m.Log(Folder("mod"), 1);
  auto line = m.raw.Get<FnLogLine>("LogLine");
  line(1, "one");
  line(2, "two");
  int32_t n = m.Create();
  m.Alarm(n);  // level 10 lines
  std::vector<std::string> log = LogTexts(dir_ + "mod/");
  // The first of the two lines is the version line at level 0. Neither the level 2 line nor those
  // of Alarm at level 10 pass a limit of 1.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "QzTestMod: (1) one");
}

TEST_F(Kit, FileNameGetOfEachKind) {
  Module m(Built("QzTestMod"));
  int32_t n = m.Create();
  m.SetText("FileNameSet", n, "Karsen");
  std::string message;
  ui_->Answer("*", [&](ui::Form& f) {
    message = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "OKButton"));
  });
  char buf[16] = "untouched";
  int32_t len = 3;
  auto get = m.raw.Get<FnCloneBuffer>("FileNameGet");
  // This export is of the checked kind: with 3 offered for the 6 characters of "Karsen", buffer
  // and length both stay as they were.
  EXPECT_FALSE(get(n, buf, &len));
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(len, 3);
  EXPECT_NE(message.find("(3 < 6)"), std::string::npos);
  len = 6;
  EXPECT_TRUE(get(n, buf, &len));
  EXPECT_STREQ(buf, "Karsen");
  EXPECT_EQ(len, 6);

  Module old(Built("QzTestOld"));
  n = old.Create();
  auto oldGet = old.raw.Get<FnCloneBuffer>("FileNameGet");
  len = 3;
  EXPECT_TRUE(oldGet(n, buf, &len));
  EXPECT_STREQ(buf, "Tes");
  // The older module cuts instead. "Testo" becomes "Tes" while the length reports the full 5, so a
  // caller must not take the length as the number of characters in the buffer.
  EXPECT_EQ(len, 5);
}

TEST_F(Kit, ExecuteCardTakesTheStartKeyAndGivesTheChosenOne) {
  Module m(Built("QzTestMod"));
  int32_t n = m.Create();
  auto card = m.raw.Get<FnCloneBuffer>("ExecuteCard");
  // The buffer carries the start key in and the chosen key out, so it must hold a terminated text
  // before the call. The length starts at 15, one less than the array.
  char buf[16] = "12";
  int32_t len = 15;
  EXPECT_TRUE(card(n, buf, &len));
  EXPECT_STREQ(buf, "K12");
  EXPECT_EQ(len, 3);
  buf[0] = 0;
  len = 15;
  EXPECT_TRUE(card(n, buf, &len));
  EXPECT_STREQ(buf, "first");
  std::strcpy(buf, "cancel");
  // The call before wrote the length of its answer here, so the capacity has to be set anew for
  // each call.
  len = 15;
  EXPECT_FALSE(card(n, buf, &len));
  EXPECT_STREQ(buf, "cancel");
  EXPECT_EQ(len, 15);
  EXPECT_EQ(m.Journal(), "ExecuteCard(12);ExecuteCard();ExecuteCard(cancel);");
  EXPECT_FALSE(card(9, buf, &len));  // no such clone

  Module old(Built("QzTestOld"));
  n = old.Create();
  auto oldCard = old.raw.Get<FnCloneBuffer>("ExecuteCard");
  len = 15;
  EXPECT_FALSE(oldCard(n, buf, &len));
  EXPECT_STREQ(buf, "cancel");
  // Both modules answer false on cancel and keep the key, but the older one sets the length to
  // that of the key, 6, where the newer one left 15.
  EXPECT_EQ(len, 6);
}

TEST_F(Kit, VersionIsEightDigitsAndAZero) {
  Module m(Built("QzTestMod"));
  char buf[12];
  std::memset(buf, 'x', sizeof buf);
  m.raw.Get<void (*)(char*)>("VersionYYYYMMDD")(buf);
  // The length is given on both sides because the expected text includes the closing zero. The
  // export writes 9 bytes, and the x behind them shows that it stops there.
  EXPECT_EQ(std::string(buf, 9), std::string("20180220\0", 9));
  EXPECT_EQ(buf[9], 'x');
}

TEST_F(Kit, AnExceptionNeverLeavesAnExport) {
  Module m(Built("QzTestMod"));
  m.Log(Folder("mod"), 0);
  int32_t n = m.Create();
  // The exception is caught inside the module and turned into an answer of 0 plus a log line at
  // level 0, so the caller sees an ordinary return.
  EXPECT_EQ(m.raw.Get<int32_t (*)(int32_t)>("Throw")(n), 0);
  EXPECT_EQ(LogTexts(dir_ + "mod/").back(), Cp("QzTestMod: (0) Исключение: boom"_cp));
}

TEST_F(Kit, SettersStoreInTheirCloneOnly) {
  Module m(Built("QzTestMod"));
  int32_t a = m.Create(), b = m.Create();
  m.SetText("APoleSet", a, "for a");
  m.SetText("PathBDSet", b, "for b");
  m.SetText("APoleSet", 42, "nobody");  // unknown clone: ignored
  EXPECT_EQ(m.Field(a, "APole"), "for a");
  EXPECT_EQ(m.Field(a, "PathBD"), "");
  EXPECT_EQ(m.Field(b, "APole"), "");
  EXPECT_EQ(m.Field(b, "PathBD"), "for b");
}

TEST_F(Kit, ReleasingTheLibraryDisposesOfItsState) {
  {
    // The inner block ends the life of this Module and with it the library. If its data survived,
    // the next clone would be 2 rather than 0, and the log folder and level would still be set.
    Module m(Built("QzTestMod"));
    m.Create();
    m.Create();
    m.Log(Folder("mod"), 3);
  }
  Module m(Built("QzTestMod"));
  int32_t n = m.Create();
  EXPECT_EQ(n, 0);
  EXPECT_EQ(m.Field(n, "LogFolder"), "");
  EXPECT_EQ(m.Field(n, "LogLevel"), "0");
}

// Only the named exports are visible; the kit and the library stay inside.
TEST_F(Kit, OnlyTheExportsAreVisible) {
  RawModule m(Built("QzTestMod"));
  ASSERT_TRUE(m.Loaded());
  EXPECT_NE(m.Find("CloneCreate"), nullptr);
  EXPECT_NE(m.Find("FindNameOfCard"), nullptr);
  // These are the mangled names of QzThisModule() and TQzModule::Alarm(int). They have to stay
  // hidden, so that several loaded modules cannot bind to one another's copy of the kit.
  EXPECT_EQ(m.Find("_Z12QzThisModulev"), nullptr);
  EXPECT_EQ(m.Find("_ZN9TQzModule5AlarmEi"), nullptr);
  EXPECT_EQ(m.Find("PathLogSet"), nullptr);
  RawModule old(Built("QzTestOld"));
  EXPECT_NE(old.Find("PathLogSet"), nullptr);
  EXPECT_EQ(old.Find("LogPathSet"), nullptr);
  EXPECT_NE(old.Find("ApplicationDefineIcon"), nullptr);
  EXPECT_EQ(old.Find("AppIconDefine"), nullptr);
}

}  // namespace

namespace {

// The Alarm/Retreat kinds, driven in-process on a module object of the kit.
class CountingModule : public TQzModule {
 public:
  // The module object lives in the test program, so its lines go to the host log rather than to a
  // log of its own. Its Open succeeds every time, which leaves the answers to the kind alone.
  explicit CountingModule(TQzAlarmKind kind) : TQzModule({.Name = "Count", .Version = "20240101", .Alarm = kind}) {}
  bool Open(TQzHeadVarItem&) override {
    ++opens;
    return true;
  }
  void Close(TQzHeadVarItem&) override { ++closes; }
  int opens = 0, closes = 0;
};

struct KindCase {
  const char* name;
  TQzAlarmKind kind;
  const char* answers;  // Alarm, Alarm, Retreat, Retreat, Retreat
  int opens, closes;
  std::size_t logLines;
};

// Three lines for each of the five calls make 15 and two make 10; the other two kinds write
// nothing. Uncounted opens on both Alarms and closes on all three Retreats, while the rest do each
// once. Only NewerNoFolders refuses the last Retreat.
const KindCase kKindCases[] = {
    {"NewerNoFolders", TQzAlarmKind::NewerNoFolders, "11110", 1, 1, 15},
    {"OlderLogged", TQzAlarmKind::OlderLogged, "11111", 1, 1, 10},
    {"Older", TQzAlarmKind::Older, "11111", 1, 1, 0},
    {"Uncounted", TQzAlarmKind::Uncounted, "11111", 2, 3, 0},
};

class AlarmKinds : public ModuleFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AlarmKinds, CountOpenAndLogAsTheKindSays) {
  const KindCase& c = GetParam();
  HostLog(10);
  CountingModule m(c.kind);
  int32_t n = -1;
  m.CloneCreate(&n);
  std::string answers;
  answers += m.Alarm(n) ? '1' : '0';
  answers += m.Alarm(n) ? '1' : '0';
  answers += m.Retreat(n) ? '1' : '0';
  answers += m.Retreat(n) ? '1' : '0';
  answers += m.Retreat(n) ? '1' : '0';
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(m.opens, c.opens);
  EXPECT_EQ(m.closes, c.closes);
  // The lines are counted before the calls on clone 7, which would add their own. An unknown clone
  // gives 0 in all four kinds, even in those that accept a Retreat too many.
  EXPECT_EQ(LogLines(dir_ + "host/").size(), c.logLines);
  EXPECT_EQ(m.Alarm(7), 0);
  EXPECT_EQ(m.Retreat(7), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AlarmKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
