// The program as a user meets it: the tree installed into a test's folder
// (cmake --install), Tiral10/Tiral10 run there with its windows answered by a
// window script, fakes journaling under the builds' names in Tiral10/Dll/.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/tests/coded_files.h"
#include "library/tests/installed_tree.h"
#include "library/tests/scripted_run.h"
#include "modules/common/tests/fakes/fake_journal.h"
#include "platform/codepage.h"
#include "tiral10/Lord.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A 1251 text as the scripts and the program's output read here (UTF-8).
std::string U(std::string_view text) { return plat::Cp1251ToUtf8(text); }

constexpr const char* kBuilds[] = {"Tiral10a", "Tiral14a", "Tiral15a", "Tiral16a", "Tiral17a"};

class Installed : public ::testing::Test {
 protected:
  // One installed tree for the whole suite; each test starts on an empty
  // Tiral10/Data/ without builds, log or print folder.
  static void SetUpTestSuite() {
    tree_ = new qztest::TempDir;
    installed_ = qztest::InstallTreeInto(*tree_, tree_->path());
    // the real builds the installation placed, kept aside from the tests' fakes
    if (!installed_) return;
    fs::create_directories(*tree_ / "Real");
    for (const char* b : {"Tiral10a", "Tiral14a", "Tiral15a", "Tiral16a", "Tiral17a"})
      fs::copy_file(Tree("Tiral10/Dll/" + std::string(b) + ".so"), Tree("Real/" + std::string(b) + ".so"));
  }
  static void TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(installed_);
    for (const char* f : {"Tiral10/Data", "Tiral10/Dll", "Tiral10/Log", "Tiral10/Rtf"}) fs::remove_all(Tree(f));
    fs::create_directories(Tree("Tiral10/Data"));
  }
  static std::string Tree(const std::string& rel) { return *tree_ / rel; }
  void Builds(const std::string& sub = "") {
    for (const char* b : kBuilds) PlaceFake("FakeTiral", Tree("Tiral10/Dll/" + sub), b);
  }
  qztest::ScriptedRun Run(const std::string& script, const std::vector<std::string>& args = {"/2L:10"}) {
    return qztest::RunScripted(scripts, script, Tree("Tiral10/Tiral10"), args);
  }
  std::string Ini() const { return Tree("Tiral10/Data/Init.QzB"); }
  std::string Log() const {
    std::string all;
    if (!fs::exists(Tree("Tiral10/Log"))) return all;
    for (const auto& e : fs::directory_iterator(Tree("Tiral10/Log")))
      all += tree_->Read("Tiral10/Log/" + e.path().filename().string());
    return U(all);
  }
  // The main window's block.
  static std::string Main(const std::string& commands) { return "window FormLord\n" + commands + "end\n"; }
  // The next message window, its text printed, answered by the button.
  static std::string Msg(std::string_view button) {
    return "window FormQzMsg\n  print Label1\n  click \"" + U(button) + "\"\nend\n";
  }
  static std::string Open(const std::string& year) { return "  set EditYear \"" + year + "\"\n  click BitBtnOpen\n"; }
  std::vector<std::string> Calls(const std::string& build) const { return journal.Lines(build); }

  static inline qztest::TempDir* tree_ = nullptr;
  static inline bool installed_ = false;
  qztest::TempDir scripts;
  FakeJournal journal{scripts / "journal.txt"};
};

TEST_F(Installed, AFirstStartMakesItsTreeAndSettingsAndSavesTheYearOnClosing) {
  const auto r = Run(Main("  print EditYear\n  print BitBtnOptions\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, qztest::ThisYear() + "\n" + U("Настро&йка"_cp) + "\n");
  for (const char* f : {"Tiral10/Dll", "Tiral10/Log", "Tiral10/Rtf", "System/Kimsa"})
    EXPECT_TRUE(fs::is_directory(Tree(f))) << f;
  ASSERT_TRUE(fs::exists(Ini()));
  EXPECT_EQ(qztest::GetSetting(Ini(), kYearRecord, kYearField), qztest::ThisYear());
  // the header describes the year
  {
    TQzBase base;
    base.Assign(plat::Utf8ToCp1251(Ini()));
    ASSERT_TRUE(base.BaseOpen());
    ASSERT_TRUE(base.RecordGo(1));
    ASSERT_TRUE(base.RecordRead());
    EXPECT_EQ(base.FieldGet(kYearField, ""), kYearCaption);
    base.BaseClose();
  }
  const std::string log = Log();
  for (const std::string& line : std::vector<std::string>{
           "Tiral10: (0) " + std::string(30, '-') + U(" Версия=20170505"_cp),
           std::string("Tiral10: (10) FormLord: FormCreate..."),
           "Tiral10: (0) PathQzBase=", "Tiral10: (1) PathApp=", "Tiral10: (1) FileIniD=", "Tiral10: (1) LogLevel=10",
           "Tiral10: (1) PrnPath=", U("Tiral10: (0) Рабочий год: "_cp) + qztest::ThisYear(),
           U("Tiral10: (0) Рабочий год (перед завершением): "_cp) + qztest::ThisYear(),
           U("Tiral10: (0) Освобождение ресурсов завершено"_cp), "Tiral10: (10) FormLord: FormDestroy Done",
           "Tiral10: (0) " + std::string(30, '=')})
    EXPECT_THAT(log, HasSubstr(line));
  EXPECT_THAT(log, HasSubstr("Tiral10: (1) PathData=" + U(qztest::SuiteFolder(Tree("Tiral10/Data")))));
}

TEST_F(Installed, EachYearRunsItsBuildWithItsYear) {
  Builds();
  std::string main, msgs;
  struct Case {
    const char* typed;
    const char* build;  // nullptr: refused
    const char* passed;
    bool warned;
  } cases[] = {
      {"2009", nullptr, "2009", false},     {"", nullptr, "0", false},           {"2010", "Tiral10a", "2010", false},
      {"2011", "Tiral10a", "2011", false},  {"2012", "Tiral10a", "2012", false}, {"2013", "Tiral10a", "2013", false},
      {"2015", "Tiral15a", "2015", false},  {"2016", "Tiral16a", "2016", false}, {"2017", "Tiral17a", "2017", false},
      {"2018", "Tiral17a", "2018", true},   {"2030", "Tiral17a", "2030", true},  {"20170", "Tiral17a", "20170", true},
      {"02015", "Tiral15a", "2015", false},
  };
  std::string expectedOut;
  for (const Case& c : cases) {
    main += Open(c.typed);
    if (!c.build) {
      msgs += Msg("Отмена"_cp);
      expectedOut += U("\rГод ("_cp) + c.passed + U(") НЕВЕРЕН!\r\rРабота с указанным годом\rНЕ ПРЕДУСМОТРЕНА!\r"_cp) +
                     "\n";
    } else if (c.warned) {
      msgs += Msg("Продолжить"_cp);
      expectedOut += U("\rТекущая версия может не соответствовать\r2018 и последующим годам!\r\r"_cp
                       "Рекомендуется установить новую версию.\rОбратитесь к обслуживающему персоналу.\r"_cp) +
                     "\n";
    }
  }
  const auto r = Run(Main(main) + msgs);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, expectedOut);

  // the runs one after the other, each closed before the next began
  std::vector<std::string> years;
  for (const std::string& line : journal.Lines()) {
    const auto at = line.find(": YearSet(0,\"");
    if (at != std::string::npos)
      years.push_back(line.substr(0, at) + " " + line.substr(at + 13, line.size() - at - 15));
  }
  std::vector<std::string> want;
  for (const Case& c : cases)
    if (c.build) want.push_back(std::string(c.build) + " " + c.passed);
  EXPECT_EQ(years, want);
  const std::vector<std::string> all = journal.Lines();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.ends_with("CloneCreate()=0"); }),
            std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.ends_with("CloneFree(0)"); }));
  // the print folder for the 2010 and 2015 builds only
  for (const char* b : {"Tiral10a", "Tiral15a"})
    EXPECT_THAT(Calls(b), ::testing::Contains(HasSubstr("PrnPathSet(0,"))) << b;
  for (const char* b : {"Tiral16a", "Tiral17a"})
    EXPECT_THAT(Calls(b), Not(::testing::Contains(HasSubstr("PrnPathSet(0,")))) << b;
  // the last year typed is kept as typed
  EXPECT_EQ(qztest::GetSetting(Ini(), kYearRecord, kYearField), "02015");
  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr(U("Tiral10: (0) Год (2009) НЕВЕРЕН!"_cp)));
  EXPECT_THAT(log, HasSubstr(U("Tiral10: (0) Год (0) НЕВЕРЕН!"_cp)));
  EXPECT_THAT(log, HasSubstr(U("Tiral10: (0) Год (2030). Рекомендуется ОБНОВЛЕНИЕ."_cp)));
  EXPECT_THAT(log, HasSubstr(U("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral16a)..."_cp)));
  EXPECT_THAT(log, HasSubstr(U("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral16a) завершена"_cp)));
}

TEST_F(Installed, OneRunInItsOrderAndAnAlarmThatRefuses) {
  Builds();
  const auto r = Run(Main(Open("2014")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string root = qztest::SuiteFolder(tree_->path());
  const std::string local = root + "Tiral10\\";
  std::vector<std::string> calls = Calls("Tiral14a");
  ASSERT_EQ(calls.size(), 18u) << ::testing::PrintToString(calls);
  calls[5] = calls[5].substr(0, calls[5].find('('));  // the icon's size is the picture's
  EXPECT_EQ(calls, (std::vector<std::string>{"CloneCreate()=0", "LogPathSet(\"" + local + "Log\\\")", "LogLevelSet(10)",
                                             "LogDefine()", "LogEnable()", "AppIconDefine",
                                             "PathQzBaseSet(0,\"" + root + "\")", "PathBDSet(0,\"" + root + "\")",
                                             "PathSysSet(0,\"" + root + "\")", "PathExpSet(0,\"" + root + "\")",
                                             "PrnAppSet(0,\"\")", "PrnPathSet(0,\"" + local + "Rtf\\\")",
                                             "YearSet(0,\"2014\")", "Alarm(0)=1 count=1", "Execute(0)=1",
                                             "Retreat(0)=1 count=0", "LogDisable()", "CloneFree(0)"}));

  journal.Clear();
  WriteFakeAnswers(Tree("Tiral10/Dll/"), "Tiral14a", {"Alarm=0"});
  const auto refused = Run(Main(Open("2014")));
  ASSERT_EQ(refused.exitCode, 0) << refused.err;
  calls = Calls("Tiral14a");
  EXPECT_THAT(calls, ::testing::Contains("Alarm(0)=0 count=0"));
  EXPECT_THAT(calls, Not(::testing::Contains(HasSubstr("Execute"))));
  EXPECT_THAT(calls, Not(::testing::Contains(HasSubstr("Retreat"))));
  EXPECT_EQ(calls.back(), "CloneFree(0)");
}

TEST_F(Installed, TheThirdCandidateAndAMissingBuild) {
  PlaceFake("FakeTiral", Tree("Tiral10/Dll/Tiral14a"), "Tiral14a");
  const auto r = Run(Main(Open("2014") + Open("2016")) + Msg("Отмена"_cp));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(Calls("Tiral14a"), ::testing::Contains("Execute(0)=1"));
  EXPECT_EQ(
      r.out,
      U("\rВыполнение невозможно!\rНеобходим модуль \"Tiral16a.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp) +
          "\n");
  EXPECT_THAT(Log(), HasSubstr(U("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral16a) завершена"_cp)));
}

TEST_F(Installed, TheHelpAndAFailedFolderEndTheProgram) {
  const auto help = Run("window FormQzInfo\n  print MemoMain\n  click BitBtnCancel\nend\n", {"/B:x", "/?"});
  ASSERT_EQ(help.exitCode, 0) << help.err;
  EXPECT_THAT(help.out, HasSubstr(U("ДОПУСТИМЫЕ ПАРАМЕТРЫ:"_cp)));
  EXPECT_FALSE(fs::exists(Tree("Tiral10/Log")));
  EXPECT_FALSE(fs::exists(Ini()));

  scripts.Write("Blocked", "");
  const auto failed = Run("", {"/B:" + scripts / "Blocked/Db", "/2L:10"});
  ASSERT_EQ(failed.exitCode, 0) << failed.err;
  EXPECT_FALSE(fs::exists(Tree("Tiral10/Log")));
  EXPECT_FALSE(fs::exists(Ini()));
}

TEST_F(Installed, TheBuildsRecordsStayWhenTheYearIsSaved) {
  ASSERT_TRUE(qztest::PutSetting(plat::Utf8ToCp1251(Ini()), "Основные"_cp, "ГОД"_cp, "2016"));
  ASSERT_TRUE(qztest::PutSetting(plat::Utf8ToCp1251(Ini()), "Локальные"_cp, "ПФ"_cp, "Rtf\\"));
  const auto r = Run(Main("  set EditYear 2017\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), kYearRecord, kYearField), "2017");
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), "Основные"_cp, "ГОД"_cp), "2016");
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), "Локальные"_cp, "ПФ"_cp), "Rtf\\");
}

// The installed program with the real builds of 2016 and 2017 in its Dll
// folder: each runs for its year, logs under its own prefix with its version
// and makes its folders under the program's.
TEST_F(Installed, TheRealBuildsOf2016And2017RunForTheirYears) {
  for (const char* b : {"Tiral16a", "Tiral17a"}) {
    fs::create_directories(Tree("Tiral10/Dll"));
    fs::copy_file(Tree("Real/" + std::string(b) + ".so"), Tree("Tiral10/Dll/" + std::string(b) + ".so"));
  }
  fs::remove_all(Tree("People"));
  // each build's main window over the sister modules the tree holds: the
  // personnel module's message about the year's missing file answered, the
  // 2016 notice, the limits shown, then Esc
  const std::string window = "window FormMain\n  print EditPredSym\n  print EditPredFSS\n  key . Esc\nend\n";
  const auto r = Run(Main(Open("2016") + Open("2017")) + "window FormQzMsg every\n  click \"" + U("Отмена"_cp) +
                     "\"\nend\n" + window + "window FormQzInfo\n  click \"" + U("Продолжить"_cp) + "\"\nend\n" +
                     window);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.out, "796000\n718000\n876000\n755000\n");
  const std::string log = Log();
  for (const std::string& line : std::vector<std::string>{
           "Tiral16a: (0) " + std::string(20, '.') + U(" Версия=20170306"_cp), "Tiral16a: (10) Alarm(0)=True",
           "Tiral16a: (10) Retreat(0)=True", "Tiral16a: (0) " + std::string(20, '~'),
           "Tiral17a: (0) " + std::string(20, '.') + U(" Версия=20180514"_cp), "Tiral17a: (10) Alarm(0)=True",
           "Tiral17a: (10) Retreat(0)=True", "Tiral17a: (0) " + std::string(20, '~'),
           U("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral17a) завершена"_cp)})
    EXPECT_THAT(log, HasSubstr(line));
  for (const char* f : {"People", "Orvel", "WinOrvel/Data", "Bestor/Data", "Tiral10/Data", "Tiral10/Rtf"})
    EXPECT_TRUE(fs::is_directory(Tree(f))) << f;
  // the program's log folder was handed over, so no other is made
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), kYearRecord, kYearField), "2017");
}

// The installed program with the real build of 2010 to 2013 for 2012: its
// folders formed under the program's, logged under its own prefix, no
// version marker and no count; its main window shows the year's limit and
// closes with Esc (the sisters' messages, where one is not installed, cancelled).
TEST_F(Installed, TheRealBuildOf2010To2013RunsFor2012) {
  fs::create_directories(Tree("Tiral10/Dll"));
  fs::copy_file(Tree("Real/Tiral10a.so"), Tree("Tiral10/Dll/Tiral10a.so"));
  fs::remove_all(Tree("People"));
  const std::string msgs = "window FormQzMsg every\n  click \"" + U("Отмена"_cp) + "\"\nend\n";
  const auto r = Run(Main(Open("2012")) + msgs +
                     "window FormMain\n  expect EditPredSym 512000.00\n  expect Label11 \"" +
                     U("С начала 2012 года"_cp) + "\"\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  const std::string log = Log();
  for (const char* line : {"Tiral10a: (10) Alarm(0)...", "Tiral10a: (10) Alarm(0) Done", "Tiral10a: (10) Retreat(0)...",
                           "Tiral10a: (10) Retreat(0) Done"})
    EXPECT_THAT(log, HasSubstr(line));
  EXPECT_THAT(log, HasSubstr("Tiral10a: (0) " + std::string(20, '.')));
  EXPECT_THAT(log, Not(HasSubstr("Tiral10a: (10) Alarm(0): AlarmCount")));
  EXPECT_THAT(log, HasSubstr(U("Tiral10: (0) Работа с картотекой внебюджетных фондов (Tiral10a) завершена"_cp)));
  for (const char* f : {"People", "Orvel", "WinOrvel/Data", "Bestor/Data", "Tiral10/Data", "Tiral10/Rtf", "Tiral10/Log",
                        "System/Kimsa", "SysDll"})
    EXPECT_TRUE(fs::is_directory(Tree(f))) << f;
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), kYearRecord, kYearField), "2012");
}

// A new user's first years with the real builds and the six real sister
// modules the installation placed: 2017 on an empty data folder, then 2018,
// then 2016, each window checked and closed with Esc.
TEST_F(Installed, ANewUsersFirstYearsWithTheRealBuildsAndTheirSisters) {
  for (const char* b : {"Tiral16a", "Tiral17a"}) {
    fs::create_directories(Tree("Tiral10/Dll"));
    fs::copy_file(Tree("Real/" + std::string(b) + ".so"), Tree("Tiral10/Dll/" + std::string(b) + ".so"));
  }
  // the personnel module's message about the year's missing file, answered
  const std::string msgs = "window FormQzMsg every\n  click \"" + U("Отмена"_cp) + "\"\nend\n";
  auto window = [](const std::string& year, const char* pf, const char* fss) {
    return "window FormMain\n  expect EditPredSym " + std::string(pf) + "\n  expect EditPredFSS " + fss +
           "\n  expect Label11 \"" + U("С начала "_cp) + year + U(" года"_cp) + "\"\n  key . Esc\nend\n";
  };
  const std::string data = qztest::SuiteFolder(Tree("Tiral10/Data"));
  auto copied = [&](const std::string& log, const std::string& to, const std::string& from) {
    return log.find(U("Копирование Ini-файла \""_cp) + U(data + to) + U("\" из \""_cp) + U(data + from) +
                    U("\" выполнено"_cp)) != std::string::npos;
  };

  auto r = Run(Main(Open("2017")) + msgs + window("2017", "876000", "755000"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::string log = Log();
  EXPECT_THAT(log, Not(HasSubstr(U("НЕ загружен"_cp))));
  EXPECT_THAT(log, HasSubstr(U("Нет Ini-файла \""_cp) + U(data + "2017\\Init.QzB") + "\""));
  EXPECT_TRUE(copied(log, "2017\\Init.QzB", "Init.QzB")) << log;
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), "Основные"_cp, "ГОД"_cp), "2017");
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), kYearRecord, kYearField), "2017");
  // the year's record, begun as that copy
  const std::string year17 = plat::Utf8ToCp1251(Tree("Tiral10/Data/2017/Init.QzB"));
  EXPECT_EQ(qztest::GetSetting(year17, "Основные"_cp, "ГОД"_cp), "2017");
  const std::string cards = Tree("Tiral10/Data/2017/SocProf.QzB");
  ASSERT_TRUE(fs::exists(cards));
  EXPECT_TRUE(qztest::Records(cards).empty());
  // the two sisters that log were released before the build's closing line
  const size_t closing = log.rfind("Tiral17a: (0) " + std::string(20, '~'));
  ASSERT_NE(closing, std::string::npos) << log;
  for (const char* m : {"Dramin16a", "Parvis08a"}) {
    const size_t released = log.rfind(std::string(m) + ": (0) " + std::string(20, '~'));
    EXPECT_LT(released, closing) << m;
  }

  fs::remove_all(Tree("Tiral10/Log"));
  // the newer year's warning first
  r = Run(Main(Open("2018")) + Msg("Продолжить"_cp) + msgs + window("2018", "1021000", "815000"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_TRUE(copied(Log(), "2018\\Init.QzB", "2017\\Init.QzB")) << Log();
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), "Основные"_cp, "ГОД"_cp), "2018");

  r = Run(Main(Open("2016")) + msgs + window("2016", "796000", "718000") +
          "window FormQzInfo\n  print BitBtnCancel\n  click \"" + U("Продолжить"_cp) + "\"\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  size_t notices = 0;
  for (size_t at = r.out.find(U("Продолжить"_cp)); at != std::string::npos; at = r.out.find(U("Продолжить"_cp), at + 1))
    ++notices;
  EXPECT_EQ(notices, 1u) << r.out;
  EXPECT_TRUE(fs::exists(Tree("Tiral10/Data/2016/SocProf.QzB")));
  EXPECT_EQ(qztest::GetSetting(plat::Utf8ToCp1251(Ini()), "Основные"_cp, "ГОД"_cp), "2016");
}

// The real builds of 2014 and 2015 with the sisters the installation
// placed, the tariff-code stand-in among them: each window checked and
// closed with Esc; the 2015 build counts its Alarm and writes its version
// and closing lines. Without the tariff-code stand-in the 2014 window shows
// its message, logs its line and closes.
TEST_F(Installed, TheRealBuildsOf2014And2015RunWithTheTariffCodes) {
  fs::create_directories(Tree("Tiral10/Dll"));
  for (const char* b : {"Tiral14a", "Tiral15a"})
    fs::copy_file(Tree("Real/" + std::string(b) + ".so"), Tree("Tiral10/Dll/" + std::string(b) + ".so"));
  const std::string msgs = "window FormQzMsg every\n  click \"" + U("Отмена"_cp) + "\"\nend\n";
  auto r = Run(Main(Open("2014")) + msgs + "window FormMain\n  expect EditPredSym 624000.00\n  expect Label11 \"" +
               U("С начала 2014 года"_cp) + "\"\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  std::string log = Log();
  EXPECT_THAT(log, Not(HasSubstr(U("НЕ загружен"_cp))));
  EXPECT_THAT(log, HasSubstr("Tiral14a: (10) Alarm(0) Done"));
  EXPECT_THAT(log, HasSubstr(U("Tiral14a: (0) Начало"_cp)));

  fs::remove_all(Tree("Tiral10/Log"));
  r = Run(Main(Open("2015")) + msgs + "window FormMain\n  expect Label11 \"" + U("С начала 2015 года"_cp) +
          "\"\n  key . Esc\nend\n");
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  log = Log();
  EXPECT_THAT(log, Not(HasSubstr(U("НЕ загружен"_cp))));
  for (const std::string& line :
       {"Tiral15a: (0) " + std::string(20, '.') + U(" Версия=20161214"_cp),
        std::string("Tiral15a: (10) Alarm(0): AlarmCount=1"), std::string("Tiral15a: (10) Retreat(0): AlarmCount=0"),
        "Tiral15a: (0) " + std::string(20, '~')})
    EXPECT_THAT(log, HasSubstr(line));
  EXPECT_THAT(log, Not(HasSubstr(U("Tiral15a: (0) Начало"_cp))));
  EXPECT_THAT(log, Not(HasSubstr(U("Tiral15a: (0) Конец"_cp))));

  // the tariff-code stand-in moved away for one run
  fs::remove_all(Tree("Tiral10/Log"));
  fs::rename(Tree("Tiral10/Mirel14a.so"), Tree("Real/Mirel14a.so"));
  r = Run(Main(Open("2014")) + Msg("Отмена"_cp));
  fs::rename(Tree("Real/Mirel14a.so"), Tree("Tiral10/Mirel14a.so"));
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(r.out, HasSubstr(U("Необходим модуль \"Mirel14a.so\"."_cp)));
  EXPECT_THAT(Log(), HasSubstr(U("Tiral14a: (0) Mirel14a.so НЕ загружен"_cp)));
}

}  // namespace
