// The command line and the folder tree it derives, the program in a
// temporary Apps/Tiral10/ (the databases elsewhere in the same tree): the
// options as one table, the help wherever it stands, a folder that cannot
// be made, the help's lines and the year edit's key filter.
#include "tiral10/HeadVar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/dialogs/QzInfo.h"
#include "library/tests/ask_answers.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace ui = plat::ui;
namespace fs = std::filesystem;

// Turns argument lists into a TTiralVar through ParamsDefine and compares both the path fields and
// the directories that appear on disk. Define passes Apps/Tiral10 as the program's folder and Work
// as the current one, and leaves the result in hv for the test to read. The directory tree lives
// as long as the test, so it carries over between Define calls, while hv does not. The last two
// tests need no folders and call the help text and the key filter directly.
class Params : public ::testing::Test {
 protected:
  Params() {
    for (const char* f : {"Apps/Tiral10", "Work"}) fs::create_directories(dir / f);
  }
  bool Define(const std::vector<std::string>& args) {
    // Start from a fresh structure, so a path or log level from an earlier call in the same test
    // cannot pass for a result of this one.
    hv = TTiralVar{};
    return ParamsDefine(hv, args, dir / "Apps/Tiral10", dir / "Work");
  }
  // The rest is appended as plain text, so callers write it with backslashes and a closing one:
  // Apps("Tiral10\\") is the suite form of Apps followed by Tiral10\.
  std::string Apps(const std::string& rest = "") const { return qztest::SuiteFolder(dir / "Apps") + rest; }
  std::string Base(const std::string& rest = "") const { return qztest::SuiteFolder(dir / "Base") + rest; }

  qztest::TempDir dir;
  ui::HeadlessScope ui;
  qztest::AskAnswers answers;  // nothing may be asked: every folder is made quietly
  TTiralVar hv;
};

// With no options the program's parent folder, Apps, serves as QzBase, and the databases, service
// and local folders all fall back to it. Only PathDefault comes from the current folder.
TEST_F(Params, NoArgumentsMakeTheTreeAroundTheProgram) {
  ASSERT_TRUE(Define({}));
  EXPECT_EQ(hv.PathDefault, qztest::SuiteFolder(dir / "Work"));
  for (const std::string* f : {&hv.PathQzBase, &hv.PathBD, &hv.PathSys, &hv.PathExp}) EXPECT_EQ(*f, Apps());
  EXPECT_EQ(hv.PathApp, Apps("Tiral10\\"));
  EXPECT_EQ(hv.PathData, Apps("Tiral10\\Data\\"));
  EXPECT_EQ(hv.PathLocal, Apps("Tiral10\\"));
  EXPECT_EQ(hv.PathIniD, Apps("Tiral10\\Data\\"));
  EXPECT_EQ(hv.PathIniM, Apps("Tiral10\\Data\\"));
  EXPECT_EQ(hv.PathDll, Apps("Tiral10\\Dll\\"));
  EXPECT_EQ(hv.PathSystem, Apps("System\\"));
  EXPECT_EQ(hv.PathKimsa, Apps("System\\Kimsa\\"));
  EXPECT_EQ(hv.PathSysDll, Apps("SysDll\\"));
  EXPECT_EQ(hv.LogPath, Apps("Tiral10\\Log\\"));
  EXPECT_EQ(hv.PrnPath, Apps("Tiral10\\Rtf\\"));
  EXPECT_EQ(hv.FileIniD, Apps("Tiral10\\Data\\Init.QzB"));
  EXPECT_EQ(hv.FileIniM, Apps("Tiral10\\Data\\Init.QzB"));
  EXPECT_EQ(hv.LogLevel, 0);
  for (const char* made : {"Apps/Tiral10/Data", "Apps/Tiral10/Dll", "Apps/Tiral10/Log", "Apps/Tiral10/Rtf",
                           "Apps/System/Kimsa", "Apps/SysDll"})
    EXPECT_TRUE(fs::is_directory(dir / made)) << made;
  EXPECT_TRUE(answers.asked.empty());
}

TEST_F(Params, EachOptionCorrectsItsFolder) {
  // Arguments carry paths in code page 1251, so the native UTF-8 path is converted before it is
  // put behind /B:.
  const std::string base = plat::Utf8ToCp1251(dir / "Base");
  // One row checks one field, so the same arguments recur where several folders depend on them.
  // Options are resolved by dependency, not by position: /S:*B\Sys standing before /B: still gives
  // Base\Sys\. A star letter that an option does not know falls back to its usual base: /S:*E\Sys
  // gives Apps\Sys\.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // A pointer to member lets the row name which path to read from hv after the call.
    std::string TTiralVar::*field;
    std::string expected;
    // Rows that leave this out also check that folder options do not touch the log level. For /2L:
    // the leading digits count, so 7x gives 7 and abc gives 0.
    int level = 0;
  } cases[] = {
      {"absolute /B:", {"/B:" + base}, &TTiralVar::PathBD, Base()},
      {"the data follow the databases", {"/B:" + base}, &TTiralVar::PathData, Base("Tiral10\\Data\\")},
      {"the local folder follows them too", {"/B:" + base}, &TTiralVar::PathLocal, Base("Tiral10\\")},
      {"the programs stay", {"/B:" + base}, &TTiralVar::PathApp, Apps("Tiral10\\")},
      {"/E: from the current folder", {"/E:**\\Local"}, &TTiralVar::PathExp, qztest::SuiteFolder(dir / "Work/Local")},
      {"the log below it", {"/E:**\\Local"}, &TTiralVar::LogPath, qztest::SuiteFolder(dir / "Work/Local/Tiral10/Log")},
      {"/S: from the databases", {"/S:*B\\Sys", "/B:" + base}, &TTiralVar::PathSys, Base("Sys\\")},
      {"and its System below", {"/S:*B\\Sys", "/B:" + base}, &TTiralVar::PathSystem, Base("Sys\\System\\")},
      {"/S: of another letter keeps QzBase", {"/S:*E\\Sys"}, &TTiralVar::PathSys, Apps("Sys\\")},
      {"/E: from QzBase", {"/B:" + base, "/E:*K\\Loc"}, &TTiralVar::PathExp, Apps("Loc\\")},
      {"/E: from the service folder", {"/S:Srv", "/E:*S\\Loc"}, &TTiralVar::PathExp, Apps("Srv\\Loc\\")},
      {"/E: of another letter keeps the databases", {"/B:" + base, "/E:*E\\Loc"}, &TTiralVar::PathExp, Base("Loc\\")},
      {"/B: from QzBase", {"/B:*K\\Db"}, &TTiralVar::PathBD, Apps("Db\\")},
      {"/K: relative to the program's parent", {"/K:Qz"}, &TTiralVar::PathQzBase, Apps("Qz\\")},
      {"/k:x as /K:x", {"/k:x"}, &TTiralVar::PathQzBase, Apps("x\\")},
      {"and the rest follows", {"/k:x"}, &TTiralVar::PathApp, Apps("x\\Tiral10\\")},
      {"/K alone changes nothing", {"/K"}, &TTiralVar::PathQzBase, Apps()},
      {"/K: of the current folder", {"/K:**\\Q"}, &TTiralVar::PathQzBase, qztest::SuiteFolder(dir / "Work/Q")},
      {"the later one wins", {"/B:one", "/B:two"}, &TTiralVar::PathBD, Apps("two\\")},
      {"a Cyrillic letter is ignored", {std::string("/В:"_cp) + base}, &TTiralVar::PathBD, Apps()},
      {"/2L:20", {"/2L:20"}, &TTiralVar::PathBD, Apps(), 20},
      {"/2L:abc", {"/2L:abc"}, &TTiralVar::PathBD, Apps(), 0},
      {"/2l:7x", {"/2l:7x"}, &TTiralVar::PathBD, Apps(), 7},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Define(c.args)) << c.what;
    EXPECT_EQ(hv.*c.field, c.expected) << c.what;
    EXPECT_EQ(hv.LogLevel, c.level) << c.what;
    // The field holds a code page 1251 path with backslashes; the disk check needs UTF-8 and
    // forward slashes. Replacing byte by byte after the conversion is sound, because the bytes of
    // a multi-byte UTF-8 letter are never equal to a backslash.
    std::string native = plat::Cp1251ToUtf8(hv.*c.field);
    for (char& ch : native)
      if (ch == '\\') ch = '/';
    EXPECT_TRUE(fs::is_directory(native)) << c.what;
  }
  EXPECT_TRUE(answers.asked.empty());
}

TEST_F(Params, HelpAnywhereShowsTheHelpAndStops) {
  // The help option stands first, in the middle and last, once with a dash, so options before it
  // must have no effect either.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/?", "/B:Base"}, {"/B:Base", "-?", "/E:Loc"}, {"/B:Base", "/?"}}) {
    std::vector<std::string> shown;
    // The answer is registered before Define because the help window opens and has to be closed
    // inside that call.
    ui->Answer("FormQzInfo", [&](ui::Form& f) {
      auto& info = dynamic_cast<TFormQzInfo&>(f);
      shown = {f.Caption(), info.BitBtnCancel->Caption(), std::to_string(info.MemoMain->Lines().Count())};
      ui::Click(info.BitBtnCancel);
    });
    EXPECT_FALSE(Define(args)) << args[0];
    // If the window never opened, shown would still be empty and differ here. The 82 is the line
    // count that ParamsHelpLines returns.
    EXPECT_EQ(shown, (std::vector<std::string>{std::string("Сообщение"_cp), std::string("Закрыть"_cp), "82"}))
        << args[0];
    // An empty path shows that the call stopped before deriving folders, although two of the lists
    // hold a valid /B:.
    EXPECT_EQ(hv.PathApp, "");
    EXPECT_FALSE(fs::exists(dir / "Apps/Base"));
    EXPECT_FALSE(fs::exists(dir / "Apps/Tiral10/Data"));
  }
}

TEST_F(Params, AFolderThatCannotBeMadeStopsTheRest) {
  // a file stands where the databases' folder would be made
  dir.Write("Blocked", "");
  // Db would lie below a plain file, so creating it must fail. The level is passed as well, to
  // show that it is still read after the failure.
  EXPECT_FALSE(Define({"/B:" + plat::Utf8ToCp1251(dir / "Blocked/Db"), "/2L:5"}));
  EXPECT_FALSE(fs::exists(dir / "Apps/Tiral10/Data"));
  EXPECT_FALSE(fs::exists(dir / "Apps/Tiral10/Log"));
  EXPECT_FALSE(fs::exists(dir / "Apps/System"));
  // the later folders keep their bases; the files' names and the level are set
  EXPECT_EQ(hv.PathQzBase, Apps());
  // Without the failure this would be Apps\Tiral10\; the subfolder is not appended once the chain
  // has stopped.
  EXPECT_EQ(hv.PathApp, Apps());
  EXPECT_EQ(hv.FileIniD, hv.PathIniD + "Init.QzB");
  EXPECT_EQ(hv.FileIniM, hv.PathIniM + "Init.QzB");
  EXPECT_FALSE(hv.FileIniD.empty());
  EXPECT_EQ(hv.LogLevel, 5);
  EXPECT_TRUE(answers.asked.empty());
}

TEST(ParamsHelp, TheLinesAsTheyStand) {
  const std::vector<std::string> lines = ParamsHelpLines();
  // An assertion rather than an expectation, since the lookups below index up to the last line
  // unchecked.
  ASSERT_EQ(lines.size(), 82u);
  // Counts from one, so line(82) reads element 81, the last.
  auto line = [&](int n) { return lines[std::size_t(n - 1)]; };
  EXPECT_EQ(line(1), "ДОПУСТИМЫЕ ПАРАМЕТРЫ:"_cp);
  EXPECT_EQ(line(3), "\"/?\" - данная подсказка"_cp);
  EXPECT_EQ(line(9), "     принимается \"<Папка приложения>\"+\"..\\\""_cp);
  EXPECT_EQ(line(17), "\"/В:<Имя папки Баз Данных>\""_cp);  // written with the Cyrillic letter
  EXPECT_EQ(line(31), "     (System) и справочник адресов России (System\\Kimsa)"_cp);
  EXPECT_EQ(line(61), "\"/2L:<Уровень протоколирования>\""_cp);
  EXPECT_EQ(line(71), "   Принимается \"<Папка Баз Даных>\"+\"Tiral10\\Data\\\""_cp);
  EXPECT_EQ(line(82), "   Принимается \"<Папка Локальная>\"+\"Data\\\""_cp);
  for (int empty : {2, 4, 16, 28, 43, 60, 62, 64, 68, 72, 77, 80}) EXPECT_EQ(line(empty), "") << empty;
}

TEST(DigitKeyFilter, OnlyDigitsAndBackspacePass) {
  ui::HeadlessScope ui;
  ui::Form form;
  auto* edit = new ui::Edit(&form);
  ui::Label label(&form);
  // Each pair is the key pressed and what must be left of it; a zero character means the key is
  // swallowed, which includes Enter.
  for (auto [key, kept] :
       {std::pair{'0', '0'}, {'9', '9'}, {'\b', '\b'}, {'a', '\0'}, {'-', '\0'}, {' ', '\0'}, {'\r', '\0'}}) {
    // The filter changes its argument in place, so it gets a copy and the original key stays
    // available for the message.
    char k = key;
    DigitKeyFilter(edit, k);
    EXPECT_EQ(k, kept) << int(key);
  }
  char k = 'a';
  DigitKeyFilter(&label, k);  // not an edit: left alone
  EXPECT_EQ(k, 'a');
}

}  // namespace
