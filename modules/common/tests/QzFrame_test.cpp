// The module frame through the library's real binding: which exports each row
// offers, the version, clone numbers, the Alarm log lines of each kind, the
// result kinds of FileNameGet, the folder steps, list captions, and builds
// kept apart in two libraries of one process.
#include "modules/common/QzFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/LordDll.h"
#include "library/tests/ModuleFixture.h"
#include "platform/codepage.h"

namespace {

namespace ui = plat::ui;

// Loads the built frame modules as real libraries and compares what each variant exports, writes
// and returns. Bind goes through the program's own binding class, while RawModule fetches single
// exports where the exact arguments and buffers matter. A bound module gets its folders and log
// settings first and then Alarm, which does the start-up work; Retreat follows it. The expected
// differences between the variants stand in tables inside the tests.
class Frame : public ModuleFixture {
 protected:
  // A binding to the built frame module of that row, loaded, with a clone.
  std::unique_ptr<TLordDll> Bind(const std::string& row) { return BindPath(Built("QzFrame_" + row)); }
  std::unique_ptr<TLordDll> BindPath(const std::string& path) {
    // Loading is part of the check: a module that does not load fails the test here, with its
    // path.
    auto b = std::make_unique<TLordDll>();
    b->Candidates.push_back(path);
    EXPECT_TRUE(b->LoadQuiet()) << path;
    return b;
  }
};

// ---- Which exports each row offers ----

const char* const kCommon[] = {"VersionYYYYMMDD", "AppIconDefine", "LogPathSet",  "LogLevelSet", "LogDefine",
                               "LogEnable",       "LogDisable",    "CloneCreate", "CloneFree",   "Alarm",
                               "Retreat",         "FileNameSet",   "FileNameGet", "FileExtSet",  "Execute"};
// Every set-up export that some row offers. A name missing from this list would not be checked for
// any row, so a new export has to be added here as well as to its row.
const char* const kSetUps[] = {"PathQzBaseSet", "PathBDSet",   "PathSysSet",    "PathExpSet",   "PrnAppSet",
                               "PathAppSet",    "PathDataSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet",
                               "PrnPathSet",    "PrefixSet",   "YearSet",       "MonthSet"};

TEST_F(Frame, EachRowExportsExactlyItsSet) {
  struct Row {
    const char* row;
    std::vector<std::string> setUp;
    const char* version;
  } rows[] = {
      {"newer",
       {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet", "PrnAppSet", "YearSet", "MonthSet"},
       "20180220"},
      {"bestor", {"PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet", "PrnAppSet", "YearSet"}, "20190218"},
      {"karsen08",
       {"PathAppSet", "PathDataSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "YearSet", "MonthSet",
        "PrnAppSet", "PrnPathSet"},
       "20161209"},
      {"tessar10",
       {"PathAppSet", "PathDataSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "YearSet", "MonthSet"},
       "20161124"},
      {"reference", {"PathAppSet", "PathDataSet", "PrefixSet", "YearSet", "MonthSet"}, "20161124"},
      {"jelko", {"PathAppSet", "PathDataSet", "PrefixSet"}, "20110511"},
      {"ferrin", {"PathAppSet", "PathDataSet", "YearSet", "MonthSet", "PrnAppSet", "PrnPathSet"}, "20150610"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    auto b = Bind(r.row);
    for (const char* name : kCommon) EXPECT_TRUE(b->ProcExists(name)) << name;
    for (const char* name : kSetUps) {
      // Compared both ways, so an export too many fails just like a missing one.
      const bool want = std::find(r.setUp.begin(), r.setUp.end(), name) != r.setUp.end();
      EXPECT_EQ(b->ProcExists(name), want) << name;
    }
    EXPECT_FALSE(b->ProcExists("ExecuteCard"));  // only where a module offers it
    EXPECT_EQ(b->Version(), r.version);
  }
}

TEST_F(Frame, CloneNumbersOfListAndArrayTables) {
  // After 0 and 1 are given out and 0 is freed, the list table goes on with 2, while the array
  // table gives the free 0 out again.
  for (const auto& [row, third] : {std::pair{"newer", 2}, std::pair{"tessar10", 0}}) {
    SCOPED_TRACE(row);
    RawModule m(Built(std::string("QzFrame_") + row));
    auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
    auto free = m.Get<void (*)(std::int32_t)>("CloneFree");
    // Starting at -1 shows that CloneCreate really wrote each number, 0 included.
    std::int32_t a = -1, b = -1, c = -1;
    create(&a);
    create(&b);
    free(a);
    create(&c);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, third);
  }
}

TEST_F(Frame, AlarmLogLinesOfEachKind) {
  struct Case {
    const char* row;
    std::vector<std::string> lines;
  } cases[] = {
      {"newer",
       {Cp("FrameNewer: (0) .................... Версия=20180220"_cp), "FrameNewer: (10) Alarm(0)...",
        "FrameNewer: (10) Alarm(0): AlarmCount=1", "FrameNewer: (10) Alarm(0)=True"}},
      {"karsen08", {"FrameKarsen08: (10) Alarm(0)...", "FrameKarsen08: (10) Alarm(0)=True"}},
      {"tessar10", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string log = Folder(std::string("log_") + c.row);
    auto b = Bind(c.row);
    // the newer row derives its folders at the first Alarm
    b->PathQzBaseSet(Folder("root"));
    b->PathBDSet(Folder("root"));
    b->PathSysSet(Folder("root"));
    b->PathExpSet(Folder("root"));
    b->LogPathSet(log);
    // The level and the path are set before the log is defined and enabled, and all of it before
    // Alarm, whose lines are the ones compared.
    b->LogLevelSet(10);
    b->LogDefine();
    b->LogEnable();
    EXPECT_TRUE(b->Alarm());
    // The whole list is compared, so an extra line fails too, and for tessar10 the log must stay
    // empty.
    EXPECT_EQ(LogTexts(log), c.lines);
    b->Retreat();
    b->LogDisable();
  }
}

TEST_F(Frame, FileNameGetOfEachResultKind) {
  struct Case {
    const char* row;
    bool result;
    const char* text;
    std::int32_t length;
  } cases[] = {
      {"newer", false, "untouched", 3},  // checked: nothing written, the message names 3 and 6
      {"karsen08", true, "Kar", 6},      // truncating-full
      {"ferrin", true, "Kar", 3},        // truncating-min
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::string message;
    // Keeps the text of a message box and closes it. The two truncating rows must show none, so
    // their message stays empty.
    ui_->Answer("*", [&](ui::Form& f) {
      message = ui::FindIn<ui::Label>(f, "Label1")->Caption();
      ui::Click(ui::FindControl(f, "OKButton"));
    });
    RawModule m(Built(std::string("QzFrame_") + c.row));
    std::int32_t n = -1;
    m.Get<void (*)(std::int32_t*)>("CloneCreate")(&n);
    m.Get<void (*)(std::int32_t, const char*)>("FileNameSet")(n, "Karsen");
    char buf[16] = "untouched";
    // The caller offers 3 characters for the 6 of "Karsen". The checked kind refuses and leaves 3,
    // truncating-full copies "Kar" but reports the full 6, and truncating-min reports the 3 it
    // copied.
    std::int32_t len = 3;
    const bool ok = m.Get<QzBool (*)(std::int32_t, char*, std::int32_t*)>("FileNameGet")(n, buf, &len) != 0;
    EXPECT_EQ(ok, c.result);
    // For "Kar" to compare equal, a closing zero must follow the three characters, so the buffer
    // needs one byte more than the length passed.
    EXPECT_STREQ(buf, c.text);
    EXPECT_EQ(len, c.length);
    if (!c.result) EXPECT_NE(message.find("(3 < 6)"), std::string::npos) << message;
    else EXPECT_EQ(message, "");
  }
}

TEST_F(Frame, NewerFoldersFollowTheSteps) {
  auto b = Bind("newer");
  const std::string root = Folder("root");
  b->PathQzBaseSet(root);
  b->PathBDSet(root);
  b->PathSysSet(root);
  b->PathExpSet(root);
  // Nothing but the root exists before this call; the folders checked next are made by the first
  // Alarm.
  ASSERT_TRUE(b->Alarm());
  for (const char* folder : {"WinOrvel/Data", "WinOrvel/Rtf", "WinOrvel/Log", "System/Kimsa", "SysDll"})
    EXPECT_TRUE(std::filesystem::is_directory(root + folder)) << folder;
  b->Retreat();

  // a parent that cannot be entered fails the first Alarm; later folders are not made
  auto c = Bind("newer");
  ui_->Answer(
      "*", [](ui::Form& f) { ui::Click(ui::FindControl(f, "AbortButton")); }, -1);
  // This folder is named but never created, while the other three paths are good, so the failure
  // comes from this one alone.
  c->PathQzBaseSet(dir_ + "missing\\");
  c->PathBDSet(Folder("other"));
  c->PathSysSet(Folder("other"));
  c->PathExpSet(Folder("other"));
  EXPECT_FALSE(c->Alarm());
  // Even the good folder stays empty of WinOrvel, which shows that the steps stop at the first
  // failure.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "other/WinOrvel"));
}

TEST(FrameCaption, PluralCapitalThenVersion) {
  EXPECT_EQ(QzListCaption("карточки"_cp, "20180220"), Cp("Карточки (Версия 2018.02.20)"_cp));
  // An empty noun has no letter to capitalise and leaves the space before the bracket in place.
  EXPECT_EQ(QzListCaption("", "20161209"), Cp(" (Версия 2016.12.09)"_cp));
  EXPECT_EQ(QzListCaptionModule2008("карточки"_cp), Cp("Карточки (Модуль 2008)"_cp));
}

TEST_F(Frame, TwoModulesOfDifferentBuildsKeepTheirSettingsApart) {
  // the start reads the builds by the library's own file name
  const std::string older = Place("QzFrame_reference", "a/Lumev08a.so");
  const std::string newer = Place("QzFrame_newer", "b/Soval16a.so");
  auto a = BindPath(older);
  auto b = BindPath(newer);
  // Asks each library for the builds it works with, as text, through a buffer of 63 characters.
  auto build = [](TLordDll& d) {
    std::string text;
    d.CallBuffer("FrameBuild", text, 63);
    return text;
  };
  // Both libraries are loaded when the builds are read, so settings shared within the process
  // would give the same text twice.
  EXPECT_EQ(build(*a), "0 1 2");       // older generation, older rounding, written keys
  EXPECT_EQ(build(*b), "1 0 0");       // newer generation, current numbers and keys
  EXPECT_EQ(QzBuildGet(), QzBuild{});  // the test program's own builds untouched
}

}  // namespace
