// The built sick-leave module through its binding class, as the hosts drive
// it: the frame's edge cases as one table (clone numbers, Alarm and Retreat
// nesting, the log-folder rule, the sheet file named from the year, month
// and stem, the version line, the dates of a sheet with their checked
// buffers); the six sisters (kit fakes in some of their candidates) made,
// loaded and set up in three passes and released; a missing one; and the
// protocol under the module test host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/exports.h"
#include "modules/common/tests/host_fixture.h"
#include "platform/codepage.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using BrenikUse = TLordUse<TDllBrenik16a>;

// The order counts: the journal of Alarm and of Retreat is compared with this sequence, so moving
// a name here fails the checks on CloneCreate, LogDefine, LogDisable and CloneFree.
const std::vector<std::string> kSix = {"Karsen16a", "Gendo08a", "Nolve08a", "Tessar16a", "Zentra16a", "Yolan08a"};

// What FindK_to_YMDnach_YMDuder left in two buffers of the caller's own.
struct Dates {
  bool ok = false;
  // Read up to the first zero byte, so buffers the export did not write come back as "a" and "b".
  std::string accrued, paid;
  // Capacity going in, length of the date coming out: 15 becomes 8 for a date found and 0 for one
  // that cannot be read.
  std::int32_t length1 = 0, length2 = 0;
  // True when all 32 bytes of both buffers and both lengths are as they were before the call, so a
  // write past the stated capacity counts too.
  bool untouched = false;
};

class BrenikFrame : public qztest::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    module_ = Place("Brenik16a", "root/WinOrvel/Dll/Brenik16a.so");
  }
  // The parts are appended without a separator, so root has to end with a slash. The values go in
  // by position: swapping two of them still compiles but sends a folder to the wrong setter.
  TLordFolders Folders(const std::string& root) const {
    return {root + "WinOrvel/", root + "WinOrvel/Data/", root + "System/", root + "System/Kimsa/", root + "SysDll/",
            "viewer",           root + "WinOrvel/Rtf/"};
  }
  std::string Data() const { return root_ + "WinOrvel/Data/"; }
  // Loaded through the binding, its log at level 10 into log/ unless none
  // is handed over, set up as the hosts do (the stem after the set-up).
  std::unique_ptr<BrenikUse> Host(int year, int month, const std::string& stem = "", bool log = true,
                                  const std::string& root = "") {
    auto use = std::make_unique<BrenikUse>();
    (*use)->Candidates.push_back(module_);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this method returns
    // one. The set-up goes on after a failed load.
    EXPECT_TRUE(use->Load());
    use->SetUpLog(log ? log_ : std::string(), 10, plat::ui::Bitmap());
    (*use)->SetUpNewer(Folders(root.empty() ? root_ : root), year, month);
    // Without a stem FileNameSet is not called and the module keeps its own, which the sheet file
    // case below relies on.
    if (!stem.empty()) (*use)->FileNameSet(stem);
    return use;
  }
  // The export with two buffers of capacities c1 and c2 holding "a" and "b".
  static Dates Find(TDllBrenik16a& d, const std::string& key, std::int32_t c1, std::int32_t c2) {
    using Fn = QzBool (*)(std::int32_t, const char*, char*, std::int32_t*, char*, std::int32_t*);
    // Nothing checks this cast, so Fn has to follow the export exactly: the clone number, the key,
    // then twice a buffer with the pointer to its length.
    auto f = reinterpret_cast<Fn>(plat::FindExport(d.Handle, "FindK_to_YMDnach_YMDuder"));
    // 32 bytes is more than the largest capacity passed here (15), so a write somewhat past the
    // stated capacity stays inside the vector and can be seen. The '~' filling also shows whether
    // the export ended its text with a zero.
    std::vector<char> b1(32, '~'), b2(32, '~');
    b1[0] = 'a';
    b1[1] = 0;
    b2[0] = 'b';
    b2[1] = 0;
    const auto before1 = b1, before2 = b2;
    Dates r;
    r.length1 = c1;
    r.length2 = c2;
    r.ok = f(d.Clone, key.c_str(), b1.data(), &r.length1, b2.data(), &r.length2) != 0;
    r.accrued = b1.data();
    r.paid = b2.data();
    r.untouched = b1 == before1 && b2 == before2 && r.length1 == c1 && r.length2 == c2;
    return r;
  }
  // rfind from position 0 matches at the start of a line and nowhere else. The prefix carries the
  // level, so "Brenik16a: (0) " leaves out the lines of levels 1 and 10.
  std::vector<std::string> Log(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : LogTexts(log_))
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // The journal's modules that got this call, in order.
  std::vector<std::string> Order(const std::string& call) const {
    // "Karsen16a: CloneCreate" gives "Karsen16a" for the call CloneCreate. The ": " in front of
    // the name keeps out a longer call name with the same ending. A module that got the call twice
    // is listed twice.
    std::vector<std::string> modules;
    for (const std::string& c : Calls())
      if (c.ends_with(": " + call)) modules.push_back(c.substr(0, c.find(':')));
    return modules;
  }

  std::string module_;
};

TEST_F(BrenikFrame, TheFramesEdgeCases) {
  const std::string sheet = Data() + "2016/HsAl03.QzB";
  std::filesystem::create_directories(Data() + "2016");
  // Key 1 has two well-formed dates, key 2 a paid date without leading zeros, key 3 no paid date
  // at all. The lookups below depend on these three differences, and all cases share the file.
  qztest::MakeRecordFile(sheet, {{{S("К"_cp), S("Код"_cp)}},
                                 {{S("К"_cp), "1"}, {S("ДаВып"_cp), "31.03.2016"}, {S("ДаНал"_cp), "05.04.2016"}},
                                 {{S("К"_cp), "2"}, {S("ДаВып"_cp), "31.03.2016"}, {S("ДаНал"_cp), "5.4.2016"}},
                                 {{S("К"_cp), "3"}, {S("ДаВып"_cp), "31.03.2016"}}});
  // The cases run in table order inside one test and share root_ and log_. An ASSERT in a case
  // leaves just its lambda, so the cases after it still run.
  struct Case {
    const char* what;
    std::function<void()> run;
  } cases[] = {
      {"clone numbers: 0 first, after 0, 1, 2 and 1 freed 3",
       [&] {
         // Loaded without the binding, so that the numbers come from the CloneCreate calls made
         // here and from no others.
         RawModule m(module_);
         ASSERT_TRUE(m.Loaded());
         auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
         auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
         // -1 shows a number that CloneCreate did not write, which a 0 would hide.
         std::int32_t n[4] = {-1, -1, -1, -1};
         for (int i = 0; i < 3; ++i) create(&n[i]);
         // A freed number is not given out again: with 0, 1 and 2 made and 1 freed, the next clone
         // is 3.
         release(1);
         create(&n[3]);
         EXPECT_THAT(n, ElementsAre(0, 1, 2, 3));
         release(1);  // not in the list: nothing
         for (std::int32_t c : {0, 2, 3}) release(c);
       }},
      {"Alarm twice, Retreat once: still open; the second closes it; a third is false",
       [&] {
         // The lines are compared as an exact list below, so whatever an earlier case logged has
         // to go before the host is made.
         std::filesystem::remove(log_ + "20240131.txt");
         auto host = Host(2016, 3, "HsAl");
         TDllBrenik16a& d = host->Dll();
         EXPECT_NE(d.Alarm(), 0);
         EXPECT_NE(d.Alarm(), 0);
         EXPECT_NE(d.Retreat(), 0);
         EXPECT_TRUE(Find(d, "1", 15, 15).ok);  // still open
         EXPECT_NE(d.Retreat(), 0);
         EXPECT_FALSE(Find(d, "1", 15, 15).ok);  // closed
         EXPECT_EQ(d.Retreat(), 0);
         // Released before the log is read, so lines written during the release are in the list
         // too, and an additional Retreat there would fail the comparison.
         host.reset();
         const std::string a = "Brenik16a: (10) Alarm(0)", r = "Brenik16a: (10) Retreat(0)";
         std::vector<std::string> counted;
         // Keeps two kinds of the level 10 lines, those with the counter and those with the
         // result, and drops the rest.
         for (const std::string& l : Log("Brenik16a: (10) "))
           if (l.find("AlarmCount=") != std::string::npos || l.ends_with("=True") || l.ends_with("=False"))
             counted.push_back(l);
         // Each call logs the counter as it leaves it, then its result. The counter runs 1, 2, 1,
         // 0 and stays at 0 for the third Retreat, which never takes it below zero.
         EXPECT_THAT(counted, ElementsAre(a + ": AlarmCount=1", a + "=True", a + ": AlarmCount=2", a + "=True",
                                          r + ": AlarmCount=1", r + "=True", r + ": AlarmCount=0", r + "=True",
                                          r + ": AlarmCount=0", r + "=False"));
       }},
      {"the host's log folder stays; without one the first clone's Log folder serves every clone",
       [&] {
         {
           // The block ends this host before the second part starts, so its log folder cannot
           // serve the clones made there.
           auto host = Host(2016, 3);
           EXPECT_TRUE(host->Alarm());
           EXPECT_FALSE(std::filesystem::exists(root_ + "WinOrvel/Log"));
         }
         const std::string first = Folder("first"), second = Folder("second");
         auto a = Host(2016, 3, "", false, first);
         // The bare binding class, without TLordUse around it, as a second clone. Both load the
         // same shared library file and so share its global state, which is how one clone's log
         // folder can serve the other.
         TDllBrenik16a other;
         other.Candidates.push_back(module_);
         ASSERT_TRUE(other.LoadQuiet());
         other.SetUpNewer(Folders(second), 2016, 3);
         // The clone with the root "first" is set up and opened before the other; the checks below
         // name that folder, so the order has to stay.
         EXPECT_TRUE(a->Alarm());
         EXPECT_NE(other.Alarm(), 0);
         EXPECT_TRUE(std::filesystem::is_directory(first + "WinOrvel/Log"));
         EXPECT_FALSE(std::filesystem::exists(second + "WinOrvel/Log"));
         // a later LogDefine writes there
         other.LogLevelSet(10);
         // This clone was set up with the folders of "second", yet its version line has to turn up
         // under "first".
         other.LogDefine();
         other.LogEnable();
         other.LogDisable();
         EXPECT_THAT(LogTexts(first + "WinOrvel/Log/"), ::testing::Contains(HasSubstr(S("Версия=20180702"_cp))));
         other.Retreat();
         other.Unload();
       }},
      {"2016, March, stem HsAl: the sheets of <root>/WinOrvel/Data/2016/HsAl03.QzB",
       [&] {
         auto host = Host(2016, 3, "HsAl");
         ASSERT_TRUE(host->Alarm());
         const Dates r = Find(host->Dll(), "1", 15, 15);
         EXPECT_TRUE(r.ok);
         // The sheet holds DD.MM.YYYY and the export answers YYYYMMDD: 31.03.2016 comes back as
         // 20160331.
         EXPECT_EQ(r.accrued + "/" + r.paid, "20160331/20160405");
         // the module's own stem names another file
         auto own = Host(2016, 3);
         // Alarm succeeds although no sheet file exists for this stem; the lookup is what fails.
         ASSERT_TRUE(own->Alarm());
         EXPECT_FALSE(Find(own->Dll(), "1", 15, 15).ok);
       }},
      {"the version line once, the closing line once",
       [&] {
         std::filesystem::remove(log_ + "20240131.txt");
         {
           auto host = Host(2016, 3);
           // One more LogEnable and LogDisable on the host's clone. Neither may add a second
           // version line or closing line, since the list below is exact.
           host->Dll().LogEnable();
           host->Dll().LogDisable();
         }
         // Read after the block has released the host, so the closing line is already in the file.
         EXPECT_THAT(Log("Brenik16a: (0) "),
                     ElementsAre("Brenik16a: (0) " + std::string(20, '.') + S(" Версия=20180702"_cp),
                                 "Brenik16a: (0) " + std::string(20, '~')));
       }},
      {"the dates of a sheet and their buffers",
       [&] {
         auto host = Host(2016, 3, "HsAl");
         ASSERT_TRUE(host->Alarm());
         TDllBrenik16a& d = host->Dll();
         // The capacity counts characters without the closing zero: 8 is enough for "20160331",
         // and the zero goes into the ninth byte. A caller's buffer therefore needs one byte more
         // than the capacity it states.
         Dates r = Find(d, "1", 8, 8);
         EXPECT_TRUE(r.ok);
         EXPECT_EQ(r.accrued + "/" + r.paid, "20160331/20160405");
         EXPECT_EQ(r.length1, 8);
         EXPECT_EQ(r.length2, 8);
         {
           qztest::MsgScript messages(ui_);
           messages.Then(S("Продолжить"_cp));
           // The first buffer is one character short (7 < 8) and the second is large enough.
           // Neither may be written, so both are checked before the first date is copied.
           r = Find(d, "1", 7, 8);
           EXPECT_FALSE(r.ok);
           EXPECT_TRUE(r.untouched);
           // ASSERT, because the lines below index the first message.
           ASSERT_EQ(messages.shown.size(), 1u);
           EXPECT_EQ(messages.shown[0].title, S("Внимание! ОШИБКА!"_cp));
           EXPECT_THAT(messages.shown[0].text, HasSubstr(S("\rНЕДОСТАТОЧНО ПАМЯТИ!\r(7 < 8)\r"_cp)));
           EXPECT_TRUE(messages.Done());
         }
         // A date that is there but cannot be read is no failure: the call returns true, with an
         // empty text and length 0 for that date alone.
         r = Find(d, "2", 15, 15);  // 5.4.2016 is no DD.MM.YYYY date
         EXPECT_TRUE(r.ok);
         EXPECT_EQ(r.accrued + "/" + r.paid, "20160331/");
         EXPECT_EQ(r.length2, 0);
         // Key 3 is in the file but has no paid date, and key 9 is not in it. Unlike the
         // unreadable date of key 2, these make the whole call fail and leave the caller's buffers
         // alone.
         for (const char* key : {"", "3", "9"}) {
           SCOPED_TRACE(key);
           r = Find(d, key, 15, 15);
           EXPECT_FALSE(r.ok);
           EXPECT_TRUE(r.untouched);
         }
         auto april = Host(2016, 4, "HsAl");  // no sheet file of April
         // The missing month file does not keep the clone from opening; it shows first in the
         // lookup, as a plain false.
         ASSERT_TRUE(april->Alarm());
         r = Find(april->Dll(), "1", 15, 15);
         EXPECT_FALSE(r.ok);
         EXPECT_TRUE(r.untouched);
         // Other lookups log under this prefix as well, so one matching line is asked for and not
         // an exact list.
         EXPECT_THAT(Log("Brenik16a: (1) FindK"),
                     ::testing::Contains("Brenik16a: (1) FindK_to_YMDnach_YMDuder Done=True"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
  }
}

TEST_F(BrenikFrame, ExportsExactlyTheFramesSet) {
  // Compared as whole sets: a symbol exported by accident fails as much as a missing one, and a
  // new export has to be added here.
  EXPECT_EQ(qztest::DefinedExports(module_),
            (std::set<std::string>{"VersionYYYYMMDD", "AppIconDefine", "LogPathSet", "LogLevelSet",
                                   "LogDefine",       "LogEnable",     "LogDisable", "CloneCreate",
                                   "CloneFree",       "Alarm",         "Retreat",    "PathQzBaseSet",
                                   "PathBDSet",       "PathSysSet",    "PathExpSet", "PrnAppSet",
                                   "FileNameSet",     "FileNameGet",   "FileExtSet", "YearSet",
                                   "MonthSet",        "MROTSet",       "Execute",    "FindK_to_YMDnach_YMDuder"}));
}

TEST_F(BrenikFrame, TheSixSistersInThreePassesAndTheirRelease) {
  // The table decides which set-up calls the fake offers, and with them which of the two sequences
  // below it has to receive. The folder is relative to root_ and varies, so that several candidate
  // places are covered.
  struct Fake {
    const char* module;
    const char* table;
    const char* folder;
  } fakes[] = {
      {"Karsen16a", "FakeNewer", "WinOrvel/"},
      // a later candidate of the same module is never tried
      {"Karsen16a", "FakeOlderSister", "WinOrvel/Dll/"},
      {"Gendo08a", "FakeOlderSister", "WinOrvel/Dll/"},
      {"Nolve08a", "FakeOlderSister", "WinOrvel/Nolve08a/"},
      {"Tessar16a", "FakeNewer", "WinOrvel/Dll/Tessar16a/"},
      {"Zentra16a", "FakeNewer", "WinOrvel/Dll/"},
      {"Yolan08a", "FakeOlderSister", "WinOrvel/"},
  };
  // The fakes have to be in place before Alarm, which is the call that makes the sisters.
  for (const Fake& f : fakes) PlaceFake(f.table, root_ + f.folder, f.module);
  auto host = Host(2016, 3, "HsAl");
  ASSERT_TRUE(host->Alarm());
  // An exact list: each sister makes one clone. A second Karsen16a from the later candidate would
  // show up here.
  EXPECT_THAT(Order("CloneCreate"), ElementsAreArray(kSix));
  EXPECT_THAT(Order("LogDefine"), ElementsAreArray(kSix));
  // every sister loaded before the first is set up
  const auto calls = Calls();
  // Searched from the back. base() of a reverse iterator points one past the element, so the
  // distance counts the calls up to and including the last CloneCreate. With six of them at
  // positions 0 to 5 it is 6, the earliest place for the first LogPathSet. That the entry exists
  // is covered by the check on CloneCreate above.
  const auto lastMade = std::find(calls.rbegin(), calls.rend(), "Yolan08a: CloneCreate");
  const auto firstSetUp = std::find(calls.begin(), calls.end(), "Karsen16a: LogPathSet");
  EXPECT_LE(std::distance(calls.begin(), lastMade.base()), std::distance(calls.begin(), firstSetUp));
  auto of = [&](const std::string& module) {
    std::vector<std::string> out;
    for (const std::string& l : journal_->Lines(module)) out.push_back(l);
    return out;
  };
  for (const std::string& m : {std::string("Karsen16a"), std::string("Tessar16a"), std::string("Zentra16a")}) {
    SCOPED_TRACE(m);
    std::vector<std::string> calls1;
    // Cut at the bracket to compare names without arguments; a line without a bracket stays whole,
    // as find then gives npos.
    for (const std::string& l : of(m)) calls1.push_back(l.substr(0, l.find('(')));
    // In this sequence the print program comes before the year and month; in the older one it
    // comes after them, with the print folder last. The fixed positions 6 and 12 below rest on
    // this order.
    EXPECT_THAT(calls1, ElementsAre("CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable",
                                    "AppIconDefine", "PathQzBaseSet", "PathBDSet", "PathSysSet", "PathExpSet",
                                    "PrnAppSet", "YearSet", "MonthSet"));
  }
  for (const std::string& m : {std::string("Gendo08a"), std::string("Nolve08a"), std::string("Yolan08a")}) {
    SCOPED_TRACE(m);
    std::vector<std::string> calls1;
    for (const std::string& l : of(m)) calls1.push_back(l.substr(0, l.find('(')));
    EXPECT_THAT(calls1, ElementsAre("CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable",
                                    "AppIconDefine", "PathAppSet", "PathSystemSet", "PathKimsaSet", "PathSysDllSet",
                                    "PathDataSet", "YearSet", "MonthSet", "PrnAppSet", "PrnPathSet"));
  }
  // the clone's folders: the parents as given, the derived ones with the print folder
  const std::vector<std::string> karsen = of("Karsen16a"), gendo = of("Gendo08a");
  // The first argument is the sister's own clone number, 0. The parent folder is passed as the
  // application folder with "..\" appended, not resolved, and its forward slashes are kept.
  EXPECT_EQ(karsen[6], "PathQzBaseSet(0," + FakeQuote(root_ + "WinOrvel/..\\") + ")");
  EXPECT_EQ(karsen[12], "MonthSet(0,3)");
  std::string windows = root_;
  // The older sisters get their folders with backslashes throughout, unlike the path above, so the
  // expected root is converted first.
  std::replace(windows.begin(), windows.end(), '/', '\\');
  EXPECT_EQ(gendo[6], "PathAppSet(0," + FakeQuote(windows + "WinOrvel\\") + ")");
  EXPECT_EQ(gendo[10], "PathDataSet(0," + FakeQuote(windows + "WinOrvel\\Data\\") + ")");
  EXPECT_EQ(gendo[14], "PrnPathSet(0," + FakeQuote(windows + "WinOrvel\\Rtf\\") + ")");
  // Drops the set-up calls, so that the journal holds just what the release does.
  journal_->Clear();
  // One Retreat matches the one Alarm, so this call closes the clone and releases the sisters.
  EXPECT_NE(host->Dll().Retreat(), 0);
  EXPECT_THAT(Order("LogDisable"), ElementsAreArray(kSix));
  EXPECT_THAT(Order("CloneFree"), ElementsAreArray(kSix));
  for (const std::string& m : kSix) {
    const auto lines = journal_->Lines(m);
    // Two lines and no more: the log is closed first, then the clone is freed. ASSERT also guards
    // the index below.
    ASSERT_EQ(lines.size(), 2u) << m;
    EXPECT_THAT(lines[0], ::testing::StartsWith("LogDisable")) << m;
  }
}

// The main program's protocol under the module test host: the newer set-up,
// the stem, Alarm nesting, the minimum wage kept, the checked stem, Execute
// showing the list in browse mode (closed with "Отмена": false), the dates of
// a sheet.
TEST_F(BrenikFrame, TheProtocolThroughTheModuleTestHost) {
  std::filesystem::create_directories(Data() + "2016");
  qztest::MakeRecordFile(Data() + "2016/HsAl03.QzB",
                         {{{S("К"_cp), S("Код"_cp)}},
                          {{S("К"_cp), "4"}, {S("ДаВып"_cp), "15.03.2016"}, {S("ДаНал"_cp), "20.03.2016"}}});
  qztest::TempDir scripts;
  // Options come first, then one command per argument, run in this order on one clone. Each b:
  // gives a buffer's capacity and t: a text; b:4 is just enough for the four characters of "HsAl".
  const std::vector<std::string> args = {"--dll",
                                         module_,
                                         "--setup",
                                         "newer",
                                         "--app",
                                         root_ + "WinOrvel/",
                                         "--data",
                                         Data(),
                                         "--system",
                                         root_ + "System/",
                                         "--year",
                                         "2016",
                                         "--month",
                                         "3",
                                         "--stem",
                                         "HsAl",
                                         "call MROTSet i:7500",
                                         "Alarm",
                                         "Alarm",
                                         "find FileNameGet b:4",
                                         "find FileNameGet b:1023",
                                         "find FindK_to_YMDnach_YMDuder t:4 b:15 b:15",
                                         "Execute",
                                         "Retreat",
                                         "Retreat",
                                         "Retreat"};
  // The script answers the window that Execute opens. Cancelling it is what makes Execute print 0
  // below.
  const qztest::ScriptedRun r = qztest::RunScripted(scripts,
                                                    "window FormMain\n"
                                                    "  click BitBtnCancel\n"
                                                    "end\n",
                                                    QZ_MODULE_HOST, args);
  // The exit code stays 0 although Execute and the last Retreat return 0: the host reports results
  // and does not judge them.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // One output line per command, with "-" for a call without a result. The number before a text is
  // its length, so FileNameGet says 4 for a capacity of 4 and of 1023 alike.
  EXPECT_EQ(r.out, "MROTSet -\nAlarm 1\nAlarm 1\n"
                   "FileNameGet true 4 \"HsAl\"\nFileNameGet true 4 \"HsAl\"\n"
                   "FindK_to_YMDnach_YMDuder true 8 \"20160315\" 8 \"20160320\"\n"
                   "Execute 0\nRetreat 1\nRetreat 1\nRetreat 0\n");
}

}  // namespace
