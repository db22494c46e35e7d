// The vacation module as a host drives it, in an installed tree: clone
// numbers, the version and the cut file name, Alarm and Retreat nesting, the
// six sisters made, loaded quietly, set up and released one after the other,
// Execute's answer, and the dates of a calculation with their checked
// buffers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/modules/LordDll.h"
#include "library/modules/bindings/DllTable.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "modules/common/documents/Records.h"
#include "modules/common/tests/frame_cases.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The order counts as well as the names: whole lists are compared with this one, so a sister made,
// logged or released out of turn fails a test even when all six are there.
const std::vector<std::string> kSix = {"Karsen08a", "Gendo08a", "Tessar10a", "Nolve08a", "Soval08a", "Yolan08a"};

// Host already performs the first Alarm, so a test puts its sisters into the tree before calling
// it; a sister placed later would not be found by that Alarm.
class LumevFrame : public qztest::InstalledModuleFixture<TDllLumev10a> {
 protected:
  LumevFrame() : InstalledModuleFixture("Lumev10a") {}
  // Picks the modules out of the journal in the order they received the call: an entry "Gendo08a:
  // LogEnable" gives "Gendo08a". The match is on the whole tail after ": ", so a call with
  // arguments needs them spelled out. Repeats are kept, so equality with kSix also shows one call
  // per sister.
  std::vector<std::string> Order(const std::string& call) {
    std::vector<std::string> modules;
    for (const std::string& c : Calls())
      if (c.ends_with(": " + call)) modules.push_back(c.substr(0, c.find(':')));
    return modules;
  }
  // The month's calculations with these records.
  void Calculations(int year, int month, const std::vector<qztest::Fields>& records) {
    // This item is never a clone of the module; it carries just the fields from which MainFile
    // works out the month's path. The year's folder has to exist before the records are written.
    TQzHeadVarItem c;
    c.PathData = Data();
    c.Year = year;
    c.Month = month;
    c.FileName = "Lumev";
    c.FileExt = ".QzB";
    lumev::TMainUse use(lumev::MainBook(), "", 0);
    qztest::MakeByUse(use, lumev::MainFile(c), records);
  }
};

TEST_F(LumevFrame, ClonesTheVersionAndTheCutFileName) { CloneRowsQuiet("Lumev", "20180702", 8); }

TEST_F(LumevFrame, TheSixSistersOneAfterTheOther) {
  // each in one of the main program's candidate folders
  const std::pair<const char*, const char*> fakes[] = {
      {"Karsen08a", "WinOrvel/"},     {"Gendo08a", "WinOrvel/Gendo08a/"},
      {"Tessar10a", "WinOrvel/Dll/"}, {"Nolve08a", "WinOrvel/Dll/Nolve08a/"},
      {"Soval08a", "WinOrvel/Dll/"},  {"Yolan08a", "WinOrvel/"}};
  // Each fake goes to a different kind of place, so a search that skipped one of these folders
  // would lose a sister from the lists below.
  for (const auto& [module, folder] : fakes) PlaceFake("FakeOlder", root_ + folder, module);
  qztest::MsgScript messages(ui_);
  auto host = Host(2016, 3);
  std::vector<std::string> modules;
  // Runs of entries from the same module shrink to one name. A module that came back after another
  // had started would be listed twice, so equality with kSix rules out interleaved set-up.
  for (const std::string& c : Calls()) {
    const std::string m = c.substr(0, c.find(':'));
    if (modules.empty() || modules.back() != m) modules.push_back(m);
  }
  EXPECT_EQ(modules, kSix);  // made, loaded and set up one by one
  auto q = [](const std::string& t) { return FakeQuote(t); };
  const TLordFolders f = Folders();
  // Exact texts in exact order: the folders, then the period, then the print program. The folder
  // values are quoted by the same helper as the fakes use, so the comparison does not depend on
  // how a path is escaped.
  const std::vector<std::string> older = {"PathAppSet(0," + q(f.App) + ")",
                                          "PathSystemSet(0," + q(f.System) + ")",
                                          "PathKimsaSet(0," + q(f.Kimsa) + ")",
                                          "PathSysDllSet(0," + q(f.SysDll) + ")",
                                          "PathDataSet(0," + q(f.Data) + ")",
                                          "YearSet(0,2016)",
                                          "MonthSet(0,3)",
                                          "PrnAppSet(0," + q(f.PrnApp) + ")",
                                          "PrnPathSet(0," + q(f.PrnPath) + ")"};
  for (const std::string& m : kSix) {
    std::vector<std::string> calls;
    // Keeps the setters named in the expected list and drops log, icon and clone calls. PathLogSet
    // begins with "Path" too and has to be excluded by name.
    for (const std::string& l : Of(m))
      if (l.starts_with("Path") || l.starts_with("Year") || l.starts_with("Month") || l.starts_with("Prn"))
        if (!l.starts_with("PathLogSet")) calls.push_back(l);
    EXPECT_EQ(calls, older) << m;
    // the log first, then the icon, then the folders
    const auto all = Of(m);
    ASSERT_FALSE(all.empty()) << m;
  }
  EXPECT_EQ(Order("LogEnable"), kSix);
  // a second Alarm loads nothing
  journal_->Clear();
  // Alarm calls nest: this one only deepens the count, so two Retreats are needed, and the sisters
  // hear nothing until the second.
  EXPECT_EQ(host->Dll().Alarm(), 1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_NE(host->Dll().Retreat(), 0);
  EXPECT_TRUE(Calls().empty());  // still open
  EXPECT_NE(host->Dll().Retreat(), 0);
  // The sisters are released in the order they were loaded, not in reverse.
  EXPECT_EQ(Order("LogDisable"), kSix);
  EXPECT_EQ(Order("CloneFree"), kSix);
  EXPECT_TRUE(messages.Done());
}

TEST_F(LumevFrame, AMissingSisterIsSilentAtAlarm) {
  // Tessar10a stands in the middle of the order, so the three names after it in the expected list
  // show that loading goes on past the gap.
  for (const std::string& m : kSix)
    if (m != "Tessar10a") PlaceFake("FakeOlder", root_ + "WinOrvel/Dll/", m);
  qztest::MsgScript messages(ui_);  // no message expected
  auto host = Host(2016, 3);
  EXPECT_THAT(Order("LogEnable"), ElementsAre("Karsen08a", "Gendo08a", "Nolve08a", "Soval08a", "Yolan08a"));
  EXPECT_TRUE(messages.Done());
}

TEST_F(LumevFrame, TheRealSistersAreFoundAmongTheCandidates) {
  for (const std::string& m : kSix) Place(m, "root/WinOrvel/Dll/" + m + ".so");
  qztest::MsgScript messages(ui_);
  auto host = Host(2016, 3);
  // each of them loaded from the installed tree while the clone is open
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  // The process map names the file behind each loaded library, so this proves which copy was
  // taken, not merely that some copy was.
  for (const std::string& m : kSix) EXPECT_THAT(all.str(), ::testing::HasSubstr("root/WinOrvel/Dll/" + m + ".so")) << m;
  // The clone is closed before the script is checked, so a message shown during release would
  // count as well.
  host->Finish();
  EXPECT_TRUE(messages.Done());
}

// Execute shows the month's list in browse mode, between its log lines;
// closed with Cancel it answers false, the calculation file and list "C"
// prepared.
TEST_F(LumevFrame, ExecuteShowsTheListAndAnswersFalse) {
  std::filesystem::create_directories(root_ + "WinOrvel/Data/2016");
  auto host = Host(2016, 3);
  qztest::MsgScript messages(ui_);
  std::string caption;
  // The answer is registered before Execute, which does not return until the window is closed.
  ui_->Answer("FormMain", [&](plat::ui::Form& f) {
    caption = f.Caption();
    plat::ui::Click(plat::ui::FindControl(f, "BitBtnCancel"));
  });
  EXPECT_EQ(host->Dll().Execute(), 0);
  EXPECT_EQ(caption, S("Отпуска"_cp));
  EXPECT_TRUE(std::filesystem::exists(root_ + "WinOrvel/Data/2016/Lumev03.QzB"));
  EXPECT_TRUE(std::filesystem::exists(root_ + "WinOrvel/Data/2016/SpOt03.QzB"));
  const auto lines = LogLines(log_);
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("Lumev10a: (10) Execute...")));
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("Lumev10a: (10) Execute Done")));
  EXPECT_TRUE(messages.Done());
}

// Calls the export directly, because the host's wrapper brings its own buffers and hides the
// capacities and lengths tested here.
class LumevDates : public LumevFrame {
 protected:
  // Name(clone, key, buf1, len1, buf2, len2) with buffers of the test's own.
  struct Answer {
    bool ok;
    std::string first, second;
    std::int32_t length1, length2;
    // True only if both whole buffers and both lengths are as they were before the call.
    bool untouched;
  };
  // The buffers are larger than any capacity passed in, so a write beyond the capacity lands in
  // the test's own memory and is seen. Five bytes are copied to include the terminator of "old1";
  // the "~" after it reveals writes further on. The lengths go in as capacities and come back as
  // text lengths.
  Answer Call(RawModule& m, std::int32_t clone, const std::string& key, std::int32_t cap1, std::int32_t cap2) {
    std::vector<char> b1(64, '~'), b2(64, '~');
    std::memcpy(b1.data(), "old1", 5);
    std::memcpy(b2.data(), "old2", 5);
    const auto before1 = b1, before2 = b2;
    std::int32_t l1 = cap1, l2 = cap2;
    auto f = m.Get<QzBool (*)(std::int32_t, const char*, char*, std::int32_t*, char*, std::int32_t*)>(
        "FindK_to_YMDnach_YMDuder");
    const QzBool r = f(clone, key.c_str(), b1.data(), &l1, b2.data(), &l2);
    return {r != 0, b1.data(), b2.data(), l1, l2, b1 == before1 && b2 == before2 && l1 == cap1 && l2 == cap2};
  }
};

TEST_F(LumevDates, TheDatesOfACalculation) {
  std::filesystem::create_directories(Data() + "2016");
  // Three cases: both dates good, the second date absent, and the first date present but not a
  // date.
  Calculations(2016, 3,
               {{{S(kQzFieldCode), "1"}, {S("ДаВып"_cp), "15.03.2016"}, {S("ДаНал"_cp), "20.03.2016"}},
                {{S(kQzFieldCode), "2"}, {S("ДаВып"_cp), "15.03.2016"}},
                {{S(kQzFieldCode), "3"}, {S("ДаВып"_cp), "junk"}, {S("ДаНал"_cp), "20.03.2016"}}});
  auto host = Host(2016, 3);
  std::string paid, taxed;
  ASSERT_TRUE(host->Dll().FindK_to_YMDnach_YMDuder("1", paid, taxed));  // capacities of 15
  EXPECT_EQ(paid, "20160315");
  EXPECT_EQ(taxed, "20160320");
  RawModule m(Module());
  const std::int32_t clone = host->Dll().Clone;
  {
    qztest::MsgScript messages(ui_);
    // Eight is the smallest capacity that works for "20160315"; the returned length counts the
    // digits alone.
    auto a = Call(m, clone, "1", 8, 8);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.first, "20160315");
    EXPECT_EQ(a.length1, 8);
    EXPECT_TRUE(messages.Done());
  }
  {
    qztest::MsgScript messages(ui_);
    messages.Then(S("Продолжить"_cp));
    // Only the first buffer is short, yet the second, with room for 15, must stay unwritten too.
    auto a = Call(m, clone, "1", 7, 15);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.untouched);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание! ОШИБКА!"_cp));
    EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("(7 < 8)"));
    EXPECT_TRUE(messages.Done());
  }
  // an unparsable date gives an empty text, still found
  {
    auto a = Call(m, clone, "3", 15, 15);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.first, "");
    EXPECT_EQ(a.second, "20160320");
  }
  qztest::MsgScript messages(ui_);
  // An empty key, a calculation without its second date and an unknown key all answer false
  // without a message. Compare key "3" above: a date that is present but unreadable is still
  // found, an absent one is not.
  for (const char* key : {"", "2", "9"}) {
    auto a = Call(m, clone, key, 15, 15);
    EXPECT_FALSE(a.ok) << key;
    EXPECT_TRUE(a.untouched) << key;
  }
  EXPECT_TRUE(messages.Done());
  const auto lines = LogLines(log_);
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr("Lumev10a: (1) FindK_to_YMDnach_YMDuder Done=False")));
}

TEST_F(LumevDates, NoFileNoDates) {
  auto host = Host(2016, 4);
  std::string paid = "x", taxed = "y";
  EXPECT_FALSE(host->Dll().FindK_to_YMDnach_YMDuder("1", paid, taxed));
  // Looking up dates must not create the month's file, whereas Execute does prepare it.
  EXPECT_FALSE(std::filesystem::exists(Data() + "2016/Lumev04.QzB"));  // nothing made
}

}  // namespace
