// Execute under the rows through the host side: the run with the directory's
// stand-in and a scripted window (cancel, a year typed over), the directory
// missing, a fake in its place journaling the calls in their order (and a
// refused Alarm), a payroll folder refused, the run's log lines and levels
// per row, nested runs on one directory object, a run that throws, and the
// address module bound beside the directory by the pension report's row.
#include <gmock/gmock.h>

#include <signal.h>

#include "modules/common/reports/HeadVar.h"
#include "modules/common/reports/tests/report_fixture.h"

namespace reports_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The values follow TReportTextIndex. The organisation selector ends in 1, which is the key the
// log lines and the directory calls are expected to show.
TReportTexts Texts() { return {"\\ \\1", "2018", "21", "1", "20190301", "7"}; }

// The export names of a module's journal lines, in order.
std::vector<std::string> Calls(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  // The cut at the first parenthesis turns ParamSet(0,"run parameter") into ParamSet; a line
  // without one is kept whole, because substr accepts npos as a length.
  for (const std::string& l : lines) names.push_back(l.substr(0, l.find('(')));
  return names;
}

// The module's log lines from its prefix on, without the time.
std::vector<std::string> LogLines(const std::string& log, const std::string& module) {
  std::vector<std::string> lines;
  std::stringstream in(log);
  for (std::string line; std::getline(in, line);) {
    // getline splits at the line feed only, so the carriage return of a CRLF ending has to be
    // taken off before lines are compared.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t at = line.find(module + ": ");
    // The 2 skips the colon and the blank after the module's name, so the result starts at the
    // level, as in "(0) ...". Lines of other modules lack the prefix and are dropped.
    if (at != std::string::npos) lines.push_back(line.substr(at + module.size() + 2));
  }
  return lines;
}

// The lines of a run: from "Отчет..." on, each cut after its head (up to
// "=" of a folder line, else whole).
std::vector<std::string> RunLines(const std::string& log, const std::string& module) {
  std::vector<std::string> out;
  bool run = false;
  for (const std::string& l : LogLines(log, module)) {
    // Once the opening line is met the flag stays set, so everything the module logged while
    // loading is left out and the closing lines are kept.
    run = run || l == S("(0) Отчет..."_cp);
    if (!run || l.starts_with("(0) ~") || l.find(S("Исключение"_cp)) != std::string::npos) continue;
    const std::size_t eq = l.find('=');
    // Folder values depend on where the test tree stands, so only the name up to the equals sign
    // is compared.
    out.push_back(eq == std::string::npos ? l : l.substr(0, eq + 1));
  }
  return out;
}

const std::string kDirectoryMissing = S(
    "\rВыполнение невозможно!\rНеобходим модуль \"Gavro08a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);

TEST_F(ReportTree, ACancelLeavesTheTextsAndAConfirmBringsTheYearTypedOver) {
  PlaceDirectory();
  TReportDll& r = Load("Gorva218a");
  // The script checks that the year passed in reached the window before it cancels; the second
  // script types 2019 over it and confirms.
  Script("window FormTestReport\nexpect EditYear 2018\nclick BitBtnCancel\nend\n");
  TReportTexts t = Texts();
  EXPECT_FALSE(r.Execute(S("Отчет"_cp), t));
  EXPECT_EQ(t, Texts());
  Script("window FormTestReport\nset EditYear 2019\nclick BitBtnOK\nend\n");
  r.DllFirmSet("Other.so");  // ignored: the directory keeps its name
  EXPECT_TRUE(r.Execute(S("Отчет"_cp), t));
  TReportTexts want = Texts();
  want[kReportYear] = "2019";
  EXPECT_EQ(t, want);
  // One probe line for each of the two runs: the cancelled one reached the module as well.
  EXPECT_EQ(Probe().size(), 2u);
  // the directory prepared its file for the run
  EXPECT_TRUE(fs::exists(Root() + "Ulmar/Data/Firm.QzB"));
}

TEST_F(ReportTree, WithoutTheDirectoryTheRunIsRefusedWithItsMessage) {
  for (const char* row : {"Gorva218a", "Gorva617a", "Pelkor18a"}) {
    SCOPED_TRACE(row);
    TReportDll& r = Load(row);
    qztest::MsgScript messages(ui_);
    // The answer is queued before Execute because the message opens inside that call.
    messages.Then(S("Отмена"_cp));
    TReportTexts t = Texts();
    EXPECT_FALSE(r.Execute("probe", t));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание!"_cp));
    EXPECT_EQ(messages.shown[0].text, kDirectoryMissing);
    EXPECT_EQ(t, Texts());
    EXPECT_THAT(Probe(), IsEmpty());
    Unload();
  }
}

TEST_F(ReportTree, TheDirectoryIsCalledInItsOrderAndGivenItsParameterBack) {
  PlaceFakeDirectory();
  TReportDll& r = Load("Gorva218a");
  TReportTexts t = Texts();
  EXPECT_TRUE(r.Execute("probe", t));
  const std::vector<std::string> lines = journal_.Lines("Gavro08a");
  // ParamGet comes before the first ParamSet so that the directory's own parameter is known and
  // the second ParamSet can give it back. The undoing runs backwards: record file, parameter,
  // Retreat, log, clone.
  EXPECT_THAT(Calls(lines), ElementsAre("CloneCreate", "ParamGet", "ParamSet", "LogPathSet", "LogLevelSet", "LogDefine",
                                        "LogEnable", "AppIconDefine", "PathSystemSet", "PathKimsaSet", "PathSysDllSet",
                                        "FileMainQzBSet", "Alarm", "MainQzBCreate",
                                        // the organisation's name for the run's log lines, opening and closing
                                        "FindTypeOfCard", "FindUNameOfCard", "FindTypeOfCard", "FindUNameOfCard",
                                        "MainQzBFree", "ParamSet", "Retreat", "LogDisable", "CloneFree"));
  // The indexes below count from 0 in the list above, so a call added to or taken from the frame
  // shifts them: 2 is the first ParamSet, 11 FileMainQzBSet, 14 the first FindTypeOfCard, 19 the
  // second ParamSet.
  EXPECT_EQ(lines[2], "ParamSet(0,\"run parameter\")");
  EXPECT_EQ(lines[11], "FileMainQzBSet(0,\"" + Root() + "Ulmar/Data/Firm.QzB\")");
  EXPECT_EQ(lines[14], "FindTypeOfCard(0,\"\\ \\1\",cap=1024)=1");
  EXPECT_EQ(lines[19], "ParamSet(0," + FakeQuote(S("свой параметр"_cp)) + ")");
}

TEST_F(ReportTree, ARefusedAlarmMeansNoRun) {
  PlaceFakeDirectory();
  WriteFakeAnswers(Root() + "Ulmar/", "Gavro08a", {"Alarm=0"});
  for (const char* row : {"Gorva218a", "Gorva617a", "Pelkor18a"}) {
    SCOPED_TRACE(row);
    // The journal outlives a module, so without clearing it the calls of the previous row would
    // stand in front of this one's.
    journal_.Clear();
    TReportDll& r = Load(row);
    TReportTexts t = Texts();
    EXPECT_FALSE(r.Execute("probe", t));
    EXPECT_EQ(t, Texts());
    EXPECT_THAT(Probe(), IsEmpty());
    // Alarm is the dividing step. MainQzBCreate, MainQzBFree, the second ParamSet and Retreat
    // belong to a raised directory and must be absent; only the log and the clone are undone.
    EXPECT_THAT(Calls(journal_.Lines("Gavro08a")),
                ElementsAre("CloneCreate", "ParamGet", "ParamSet", "LogPathSet", "LogLevelSet", "LogDefine",
                            "LogEnable", "AppIconDefine", "PathSystemSet", "PathKimsaSet", "PathSysDllSet",
                            "FileMainQzBSet", "Alarm", "LogDisable", "CloneFree"));
    Unload();
  }
}

TEST_F(ReportTree, ARefusedPayrollFolderStopsBeforeTheRun) {
  struct Case {
    const char* row;
    const char* folder;  // removed, then offered for creation and refused
  } cases[] = {{"Gorva218a", "Orvel"}, {"Gorva617a", "WinOrvel"}, {"Pelkor18a", "Bestor"}};
  PlaceFakeDirectory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The folder goes before Load, so the check finds it missing, offers to make it and gets the
    // scripted refusal.
    fs::remove_all(Root() + c.folder);
    journal_.Clear();
    TReportDll& r = Load(c.row);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    TReportTexts t = Texts();
    EXPECT_FALSE(r.Execute("probe", t));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0].text, HasSubstr(c.folder));
    EXPECT_THAT(Probe(), IsEmpty());
    // The folders are checked after the directory's record file is opened, so the refusal must
    // still close that file, lower the directory and free the clone. The matcher ignores order and
    // further calls.
    EXPECT_THAT(Calls(journal_.Lines("Gavro08a")),
                testing::IsSupersetOf({"MainQzBCreate", "MainQzBFree", "Retreat", "CloneFree"}));
    // The folder is put back with its Data for the next case: Pelkor18a enters Orvel before
    // Bestor, so a missing Orvel would stop it there and the message would name the wrong folder.
    fs::create_directories(Root() + c.folder + "/Data");
    Unload();
  }
}

TEST_F(ReportTree, TheRunIsLoggedAsTheRowSays) {
  PlaceFakeDirectory();
  // The digit in parentheses is the line's log level. Folder lines end at the equals sign because
  // RunLines cuts them there.
  const std::vector<std::string> opening = {S("(0) Отчет..."_cp),
                                            S("(1) - Организация (G-код): \\ \\1"_cp),
                                            S("(1) - Организация (K-код): 1"_cp),
                                            S("(0) - Организация: ООО Ромашка"_cp),
                                            S("(0) - Год: 2018"_cp),
                                            S("(1) - Период: 21"_cp),
                                            S("(1) - Статус: 1"_cp),
                                            S("(0) - Дата (ГМД):20190301"_cp),
                                            S("(1) - Номер: 7"_cp),
                                            "(1) PathApplication=",
                                            "(1) PathSystem=",
                                            "(1) PathKimsa=",
                                            "(1) PathJob=",
                                            "(1) PathPelvano=",
                                            "(1) PathOrvelMain=",
                                            "(1) PathOrvelPeople=",
                                            "(1) PathOrvelTaxcard=",
                                            "(1) PathBestor=",
                                            "(1) PathBestorData="};
  std::vector<std::string> full = opening;
  full.push_back(S("(0) Отчет закрыт"_cp));
  // Elements 1 to 8 are the run's values without the heading and the folders, so the full list has
  // 19 + 1 + 8 = 28 lines.
  full.insert(full.end(), opening.begin() + 1, opening.begin() + 9);
  auto atZero = [](std::vector<std::string> lines) {
    // At level 0 eight lines remain: the heading, organisation, year and date, the closing line,
    // then organisation, year and date again.
    std::erase_if(lines, [](const std::string& l) { return !l.starts_with("(0)"); });
    return lines;
  };

  // the certificates: every line, the closing ones whatever the run answered
  TReportDll& r = Load("Gorva218a", 1);
  TReportTexts t = Texts();
  Script("window FormTestReport\nclick BitBtnCancel\nend\n");
  EXPECT_FALSE(r.Execute("form", t));
  EXPECT_THAT(RunLines(Log(), "Gorva218a"), ElementsAreArray(full));
  Unload();
  // The log file is removed so that the lines of the level 1 run are not counted with those of the
  // level 0 run.
  fs::remove(Root() + "Ulmar/Log/20240514.txt");
  Load("Gorva218a", 0);
  // The reference r came from the load that Unload has ended, so the later runs go through
  // report_.
  EXPECT_TRUE(report_->Execute("probe", t));
  EXPECT_THAT(RunLines(Log(), "Gorva218a"), ElementsAreArray(atZero(full)));
  Unload();

  // the quarterly calculation: none
  Load("Gorva617a", 1);
  EXPECT_TRUE(report_->Execute("probe", t));
  // The log is not removed before this load, but LogLines picks lines by module prefix, so those
  // of Gorva218a cannot disturb the check.
  EXPECT_THAT(LogLines(Log(), "Gorva617a"), Not(testing::Contains(HasSubstr(S("Отчет"_cp)))));
  Unload();

  // the pension report: period, status and number at level 0, the closing
  // values only after a save
  std::vector<std::string> pelkor = full;
  for (std::string& l : pelkor)
    if (l.starts_with("(1) - ") && l.find(S("(1) - Организация"_cp)) == std::string::npos) l.replace(1, 1, "0");
  Load("Pelkor18a", 1);
  Script("window FormTestReport\nclick BitBtnCancel\nend\n");
  EXPECT_FALSE(report_->Execute("form", t));
  // The first 20 lines are the 19 opening ones and the closing line; a cancelled run of this row
  // repeats no values after it.
  std::vector<std::string> cancelled(pelkor.begin(), pelkor.begin() + 20);
  EXPECT_THAT(RunLines(Log(), "Pelkor18a"), ElementsAreArray(cancelled));
  Unload();
  fs::remove(Root() + "Ulmar/Log/20240514.txt");
  Load("Pelkor18a", 1);
  EXPECT_TRUE(report_->Execute("probe", t));
  EXPECT_THAT(RunLines(Log(), "Pelkor18a"), ElementsAreArray(pelkor));
}

TEST_F(ReportTree, NestedRunsShareOneDirectoryObject) {
  PlaceFakeDirectory();
  TReportDll& r = Load("Gorva617a");
  TReportTexts t = Texts();
  EXPECT_TRUE(r.Execute("nested", t));
  const std::vector<std::string> probe = Probe();
  ASSERT_EQ(probe.size(), 2u);
  auto token = [](const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=");
    // Takes the text between "name=" and the next blank; for the last token find gives npos and
    // substr stops at the end of the line.
    return line.substr(at + name.size() + 1, line.find(' ', at) - at - name.size() - 1);
  };
  // Both levels must see the same directory object while its use count rises from 1 to 2.
  EXPECT_EQ(token(probe[0], "directory"), token(probe[1], "directory"));
  EXPECT_EQ(token(probe[0], "count"), "1");
  EXPECT_EQ(token(probe[1], "count"), "2");
  // one library load, one clone, two raises
  const std::vector<std::string> calls = Calls(journal_.Lines("Gavro08a"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "CloneCreate"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Alarm"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Retreat"), 2);
  // The inner run's release only lowers the count; the clone is freed by the outer one, after the
  // last Retreat.
  EXPECT_EQ(calls.back(), "CloneFree");
}

TEST_F(ReportTree, ARunThatThrowsReleasesEveryStep) {
  PlaceFakeDirectory();
  TReportDll& r = Load("Gorva218a", 0);
  TReportTexts t = Texts();
  // The exception ends at the export: the host sees a plain false and its texts as it passed them.
  EXPECT_FALSE(r.Execute("throw", t));
  EXPECT_EQ(t, Texts());
  std::vector<std::string> calls = Calls(journal_.Lines("Gavro08a"));
  // An assertion that ends the test here, since end() - 5 below would be undefined on a shorter
  // list.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_THAT(std::vector<std::string>(calls.end() - 5, calls.end()),
              ElementsAre("MainQzBFree", "ParamSet", "Retreat", "LogDisable", "CloneFree"));
  EXPECT_THAT(LogLines(Log(), "Gorva218a"), testing::Contains(S("(0) Исключение: test run failed"_cp)));
  // the module stays usable
  EXPECT_TRUE(r.Execute("probe", t));
}

TEST_F(ReportTree, ThePensionReportBindsTheAddressModuleAroundTheDirectory) {
  PlaceFakeDirectory();
  PlaceFakeDirectory("SysDll/", "Kimsa08a");
  TReportDll& r = Load("Pelkor18a");
  TReportTexts t = Texts();
  EXPECT_TRUE(r.Execute("probe", t));
  // Lines without a module name covers all fakes in one sequence, each line prefixed with its
  // module, which is what allows the order between two modules to be compared.
  const std::vector<std::string> lines = journal_.Lines();
  std::vector<std::string> order;
  for (const std::string& l : lines) order.push_back(l.substr(0, l.find('(')));
  EXPECT_EQ(order.front(), "Kimsa08a: CloneCreate");
  // The address module is given its log, icon and folders but no Alarm, as LoadAndSetUp asks for
  // no more than that.
  EXPECT_THAT(Calls(journal_.Lines("Kimsa08a")),
              ElementsAre("CloneCreate", "LogPathSet", "LogLevelSet", "LogDefine", "LogEnable", "AppIconDefine",
                          "PathSystemSet", "PathKimsaSet", "PathSysDllSet", "LogDisable", "CloneFree"));
  // the directory goes before the address module
  const auto directoryFreed = std::find(order.begin(), order.end(), "Gavro08a: CloneFree");
  const auto addressFreed = std::find(order.begin(), order.end(), "Kimsa08a: CloneFree");
  // If the directory were never freed, find would return end() and the comparison would fail. The
  // address module's CloneFree is already proved by the list above.
  EXPECT_LT(directoryFreed, addressFreed);
}

TEST(HeadVar, TheOrganisationKeyIsTheSelectorsLastField) {
  // The pairs fit a selector whose first character is its separator: "/a/b" gives b, and "17"
  // gives 7 because the 1 is taken as the separator. An empty selector gives an empty key.
  const std::pair<const char*, const char*> cases[] = {
      {"\\ \\17", "17"}, {"", ""}, {"17", "7"}, {"\\ \\\\ \\17", "17"}, {"/a/b", "b"}};
  for (const auto& [code, key] : cases) {
    THeadVar v;
    v.OrgCodeSet(code);
    EXPECT_EQ(v.OrgCode, code);
    EXPECT_EQ(v.OrgKey, key) << code;
  }
}

TEST(HeadVar, ACountedBindingLivesFromTheFirstUseToTheLastRelease) {
  TQzCounted<TDllLisko08a> held;
  // Get only looks and creates nothing; the object appears with the first Acquire, and the second
  // returns the same one.
  EXPECT_EQ(held.Get(), nullptr);
  TDllLisko08a& first = held.Acquire();
  EXPECT_EQ(&held.Acquire(), &first);
  EXPECT_EQ(held.Count(), 2u);
  held.Release();
  // Two uses less one release leave a count of 1, so the object must still be there; the next
  // release drops it.
  EXPECT_EQ(held.Get(), &first);
  held.Release();
  EXPECT_EQ(held.Get(), nullptr);
  held.Release();  // never below 0
  EXPECT_EQ(held.Count(), 0u);
}

}  // namespace
}  // namespace reports_test
