// The build of each working year and one run of it, in the program's own
// process: fakes of the builds journal what the run hands them, the message
// windows are answered headless.
#include "tiral10/Builds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzLog.h"
#include "library/tests/msg_answer.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;
using ::testing::HasSubstr;

TEST(TiralBuildOf, TheYearTable) {
  struct Case {
    int year;
    const char* build;  // nullptr: refused
    bool prnPath;
  } cases[] = {
      {0, nullptr, false},        {2009, nullptr, false},    {2010, "Tiral10a", true},  {2011, "Tiral10a", true},
      {2012, "Tiral10a", true},   {2013, "Tiral10a", true},  {2014, "Tiral14a", true},  {2015, "Tiral15a", true},
      {2016, "Tiral16a", false},  {2017, "Tiral17a", false}, {2018, "Tiral17a", false}, {2030, "Tiral17a", false},
      {20170, "Tiral17a", false},
  };
  for (const Case& c : cases) {
    const TTiralBuild* b = TiralBuildOf(c.year);
    if (!c.build) {
      EXPECT_EQ(b, nullptr) << c.year;
      continue;
    }
    ASSERT_NE(b, nullptr) << c.year;
    EXPECT_EQ(b->Name, c.build) << c.year;
    EXPECT_EQ(b->PrnPath, c.prnPath) << c.year;
  }
}

TEST(TiralBindingOf, CandidatesAndMissingText) {
  const auto dll = TiralBindingOf(*TiralBuildOf(2014), "/apps/Tiral10\\");
  EXPECT_EQ(dll->Candidates, (std::vector<std::string>{"/apps/Tiral10\\Tiral14a.so", "/apps/Tiral10\\Dll\\Tiral14a.so",
                                                       "/apps/Tiral10\\Dll\\Tiral14a\\Tiral14a.so"}));
  EXPECT_EQ(
      dll->MissingText,
      "\rВыполнение невозможно!\rНеобходим модуль \"Tiral14a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);
  EXPECT_EQ(dll->MissingTitle, "Внимание!"_cp);
  EXPECT_EQ(dll->MissingButton, "Отмена"_cp);
}

class Run : public ::testing::Test {
 protected:
  Run() {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    hv.PathQzBase = plat::Utf8ToCp1251(dir.path()) + "/";
    hv.PathApp = hv.PathQzBase + "Tiral10/";
    hv.PathBD = hv.PathQzBase + "Bd/";
    hv.PathSys = hv.PathQzBase + "Sys/";
    hv.PathExp = hv.PathQzBase + "Exp/";
    hv.LogPath = hv.PathQzBase + "Log/";
    hv.PrnPath = hv.PathQzBase + "Rtf/";
    hv.LogLevel = 3;
    std::filesystem::create_directories(dir / "Log");
    LogSetup(hv.LogPath, "Tiral10: ", 0, 0);
    LogBegin();
  }
  ~Run() override { LogEnd(); }
  std::string Place(const std::string& module, const std::string& sub = "") {
    return PlaceFake("FakeTiral", dir / ("Tiral10/" + sub), module);
  }
  std::vector<std::string> Calls(const std::string& module) const { return journal.Lines(module); }
  std::string Log() const {
    std::string all;
    for (const auto& e : std::filesystem::directory_iterator(dir / "Log"))
      all += dir.Read("Log/" + e.path().filename().string());
    return all;
  }

  qztest::TempDir dir;
  ui::HeadlessScope ui_;
  qztest::MsgAnswers msgs{ui_};
  FakeJournal journal{dir / "journal.txt"};
  TTiralVar hv;
  ui::Bitmap icon{16, 16, ui::Rgb(0, 0, 128)};
};

TEST_F(Run, OneRunInItsOrder) {
  Place("Tiral15a");
  TiralRun(hv, "02015", icon);
  const std::string q = hv.PathQzBase;
  const std::string bytes = "bytes=" + std::to_string(TQzDllFrm::IconBytes(icon).size());
  EXPECT_EQ(Calls("Tiral15a"),
            (std::vector<std::string>{
                "CloneCreate()=0", "LogPathSet(\"" + q + "Log/\")", "LogLevelSet(3)", "LogDefine()", "LogEnable()",
                "AppIconDefine(" + bytes + ")", "PathQzBaseSet(0,\"" + q + "\")", "PathBDSet(0,\"" + q + "Bd/\")",
                "PathSysSet(0,\"" + q + "Sys/\")", "PathExpSet(0,\"" + q + "Exp/\")", "PrnAppSet(0,\"\")",
                "PrnPathSet(0,\"" + q + "Rtf/\")", "YearSet(0,\"2015\")", "Alarm(0)=1 count=1", "Execute(0)=1",
                "Retreat(0)=1 count=0", "LogDisable()", "CloneFree(0)"}));
  EXPECT_TRUE(msgs.seen.empty());
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("Tiral10: (0) Рабочий год: 02015\r\n"_cp));
  EXPECT_THAT(log, HasSubstr("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral15a)...\r\n"_cp));
  EXPECT_THAT(log, HasSubstr("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral15a) завершена\r\n"_cp));
}

TEST_F(Run, EachYearItsBuildItsYearAndThePrintFolderWhereItGoes) {
  for (const char* m : {"Tiral10a", "Tiral14a", "Tiral15a", "Tiral16a", "Tiral17a"}) Place(m);
  struct Case {
    const char* year;
    const char* build;
    const char* passed;
    bool prnPath, warned;
  } cases[] = {
      {"2010", "Tiral10a", "2010", true, false},  {"2011", "Tiral10a", "2011", true, false},
      {"2012", "Tiral10a", "2012", true, false},  {"2013", "Tiral10a", "2013", true, false},
      {"2014", "Tiral14a", "2014", true, false},  {"2015", "Tiral15a", "2015", true, false},
      {"2016", "Tiral16a", "2016", false, false}, {"2017", "Tiral17a", "2017", false, false},
      {"2018", "Tiral17a", "2018", false, true},  {"2030", "Tiral17a", "2030", false, true},
      {"02015", "Tiral15a", "2015", true, false}, {"20170", "Tiral17a", "20170", false, true},
  };
  for (const Case& c : cases) {
    journal.Clear();
    msgs.seen.clear();
    if (c.warned) msgs.Next(std::string("Продолжить"_cp));
    TiralRun(hv, c.year, icon);
    const std::vector<std::string> calls = Calls(c.build);
    EXPECT_THAT(calls, ::testing::Contains("YearSet(0,\"" + std::string(c.passed) + "\")")) << c.year;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& l) { return l.starts_with("PrnPathSet("); }),
              c.prnPath ? 1 : 0)
        << c.year;
    EXPECT_EQ(journal.Lines().size(), calls.size()) << c.year << ": only its build";
    ASSERT_EQ(msgs.seen.size(), c.warned ? 1u : 0u) << c.year;
    if (c.warned) {
      EXPECT_EQ(msgs.seen[0].title, "Внимание!"_cp);
      EXPECT_THAT(msgs.seen[0].text, HasSubstr("2018 и последующим годам!"_cp));
      EXPECT_THAT(Log(), HasSubstr(std::string("Tiral10: (0) Год ("_cp) + c.passed +
                                   std::string("). Рекомендуется ОБНОВЛЕНИЕ."_cp)));
    }
  }
}

TEST_F(Run, YearsUpTo2009AreRefusedAndNothingIsLoaded) {
  Place("Tiral10a");
  for (auto [text, named] : {std::pair{"2009", "2009"}, {"", "0"}, {"1999", "1999"}}) {
    msgs.seen.clear();
    msgs.Next(std::string("Отмена"_cp));
    TiralRun(hv, text, icon);
    ASSERT_EQ(msgs.seen.size(), 1u) << text;
    EXPECT_EQ(msgs.seen[0].title, "Внимание!"_cp);
    EXPECT_THAT(msgs.seen[0].text, HasSubstr(std::string("Год ("_cp) + named + std::string(") НЕВЕРЕН!"_cp))) << text;
    EXPECT_THAT(msgs.seen[0].text, HasSubstr("НЕ ПРЕДУСМОТРЕНА!"_cp));
    EXPECT_THAT(Log(), HasSubstr(std::string("Tiral10: (0) Год ("_cp) + named + std::string(") НЕВЕРЕН!\r\n"_cp)));
  }
  EXPECT_TRUE(journal.Lines().empty());
  EXPECT_THAT(Log(), ::testing::Not(HasSubstr("Работа с картотекой"_cp)));
}

TEST_F(Run, AnAlarmAnsweringZeroSkipsTheCardFile) {
  Place("Tiral16a");
  WriteFakeAnswers(dir / "Tiral10/", "Tiral16a", {"Alarm=0"});
  TiralRun(hv, "2016", icon);
  const std::vector<std::string> calls = Calls("Tiral16a");
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"Alarm(0)=0 count=0", "LogDisable()", "CloneFree(0)"}));
}

TEST_F(Run, TheThirdCandidateAndNoneAtAll) {
  Place("Tiral14a", "Dll/Tiral14a");
  TiralRun(hv, "2014", icon);
  EXPECT_THAT(Calls("Tiral14a"), ::testing::Contains("Execute(0)=1"));
  EXPECT_TRUE(msgs.seen.empty());

  msgs.Next(std::string("Отмена"_cp));
  TiralRun(hv, "2017", icon);
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].title, "Внимание!"_cp);
  EXPECT_THAT(msgs.seen[0].text, HasSubstr("Необходим модуль \"Tiral17a.so\"."_cp));
  EXPECT_TRUE(Calls("Tiral17a").empty());
  EXPECT_THAT(Log(), HasSubstr("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral17a) завершена"_cp));
}

}  // namespace
