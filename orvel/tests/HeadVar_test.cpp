// The command line and the folders it derives, on a temporary installed
// tree: the options as one table, the help, the working period.
#include "orvel/HeadVar.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "library/dialogs/QzInfo.h"
#include "library/tests/ask_answers.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace ui = plat::ui;

// The suite's form of a native folder: 1251, "\" between names and at the end.
std::string F(const std::string& native) {
  // Adds the closing "\" only where it is lacking, so /tmp/x/Work and /tmp/x/Work/ both give
  // \tmp\x\Work\.
  std::string s = plat::Utf8ToCp1251(native);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s.ends_with('\\') ? s : s + "\\";
}

class Options : public ::testing::Test {
 protected:
  // Log, Rtf and System/Kimsa are left out on purpose: the parse makes them without a question,
  // which the empty list of questions in the first test confirms.
  Options() {
    for (const char* f : {"WinOrvel/Data", "WinOrvel/1st", "System", "SysDll", "Work"})
      std::filesystem::create_directories(dir / f);
  }
  // The arguments come without the program's name; the two folders after them are the program's
  // folder and the current one.
  bool Parse(const std::vector<std::string>& args) { return OptionsParse(hv, args, dir / "WinOrvel", dir / "Work"); }
  std::string App(const std::string& rest = "") const { return F(dir / "WinOrvel") + rest; }

  qztest::TempDir dir;
  ui::HeadlessScope ui;
  // One queue serves all the parses of a test. An AskAnswers made later inside a test takes over
  // the questions from this one.
  qztest::AskAnswers answers{std::deque<int>(100, kQzAskOK)};  // "Создать" for missing folders
  THeadVar hv;
};

TEST_F(Options, NoArgumentsGiveTheInstalledLayout) {
  ASSERT_TRUE(Parse({}));
  EXPECT_EQ(hv.PathApp, App());
  EXPECT_EQ(hv.PathCurrent, F(dir / "Work"));
  EXPECT_EQ(hv.PathData, App("Data\\"));
  EXPECT_EQ(hv.PathLocal, App());
  EXPECT_EQ(hv.PathSystem, F(dir / "System"));
  EXPECT_EQ(hv.PathKimsa, F(dir / "System/Kimsa"));  // made quietly
  EXPECT_EQ(hv.PathSysDll, F(dir / "SysDll"));
  EXPECT_EQ(hv.PathLog, App("Log\\"));
  EXPECT_EQ(hv.PathPrn, App("Rtf\\"));
  EXPECT_EQ(hv.Path1st, App("1st\\"));
  EXPECT_EQ(hv.FileIniM, App("Data\\Init.QzB"));
  EXPECT_EQ(hv.FileIniD, App("Data\\Init.QzB"));
  EXPECT_EQ(hv.LogLevel, 0);
  EXPECT_TRUE(answers.asked.empty());
}

// A bare name and "*A\" start from the program's folder, "*D\" from the data folder and "**\" from
// the current folder. /L gives the parent of both Log and Rtf. /S names the system folder itself,
// and SysDll becomes its neighbour: Data\Books goes with Data\SysDll. /IMB and /IDB add their text
// to the file name, so 7 gives Init7.QzB, while /IM and /ID choose the folder.
TEST_F(Options, EachOptionTakesItsBase) {
  const std::string absolute = dir / "Elsewhere/Pay";
  struct Case {
    std::vector<std::string> args;
    // A pointer to member lets one table check a different field in each row.
    std::string THeadVar::*field;
    std::string expected;
  } cases[] = {
      {{"/D:*D\\Archive"}, &THeadVar::PathData, App("Data\\Archive\\")},
      {{"/D:**\\Base"}, &THeadVar::PathData, F(dir / "Work/Base")},
      {{"/D:" + plat::Utf8ToCp1251(absolute)}, &THeadVar::PathData, F(absolute)},
      {{"-d:Base"}, &THeadVar::PathData, App("Base\\")},
      {{"/D:*A\\Base"}, &THeadVar::PathData, App("Base\\")},
      {{"/D:*q\\ Base "}, &THeadVar::PathData, App("Base\\")},  // any other letter; blanks cut
      {{"/L:*D\\Local"}, &THeadVar::PathLog, App("Data\\Local\\Log\\")},
      {{"/L:*D\\Local"}, &THeadVar::PathPrn, App("Data\\Local\\Rtf\\")},
      {{"/IMB:7"}, &THeadVar::FileIniM, App("Data\\Init7.QzB")},
      {{"/IMB:7"}, &THeadVar::FileIniD, App("Data\\Init.QzB")},
      {{"/IM:Machine", "/IDB:x"}, &THeadVar::FileIniM, App("Data\\Machine\\Init.QzB")},
      {{"/IM:Machine", "/IDB:x"}, &THeadVar::FileIniD, App("Data\\Initx.QzB")},
      {{"/ID:*A\\Base"}, &THeadVar::PathIniD, App("Base\\")},
      {{"/S:*D\\Books"}, &THeadVar::PathSystem, App("Data\\Books\\")},
      {{"/S:*D\\Books"}, &THeadVar::PathSysDll, App("Data\\SysDll\\")},
      {{"/1:*D\\First"}, &THeadVar::Path1st, App("Data\\First\\")},
      {{"/D:One", "/D:Two"}, &THeadVar::PathData, App("Two\\")},       // the later one holds
      {{"D:One", "/X:Two", "/"}, &THeadVar::PathData, App("Data\\")},  // no options
  };
  for (const Case& c : cases) {
    // A fresh record for every case, so that a path left by the previous row cannot satisfy this
    // one. Folders made by earlier rows do stay on disk.
    hv = THeadVar{};
    EXPECT_TRUE(Parse(c.args)) << c.args[0];
    EXPECT_EQ(hv.*c.field, c.expected) << c.args[0];
  }
}

TEST_F(Options, LogLevelIsTheLeadingNumber) {
  // The option's letter may be of either case, and reading stops at the first character that is no
  // digit: "+7x" gives 7. The record is not reset between the values, so the 0 for "abc" also
  // shows that the 7 before it is not kept.
  for (auto [value, level] : {std::pair{"/2L:20", 20}, {"/2l:+7x", 7}, {"/2L:abc", 0}, {"/2L:-3", -3}}) {
    ASSERT_TRUE(Parse({value}));
    EXPECT_EQ(hv.LogLevel, level) << value;
  }
}

TEST_F(Options, AMissingFolderIsMadeAfterAsking) {
  // Works because the folder is still empty; remove does not delete a folder with content.
  std::filesystem::remove(dir / "WinOrvel/Data");
  qztest::AskAnswers refuse{{kQzAskCancel}};
  EXPECT_FALSE(Parse({}));
  ASSERT_EQ(refuse.asked.size(), 1u);
  EXPECT_NE(refuse.asked[0].text.find("не существует"_cp), std::string::npos);
  // the first failure stops the walk: the later folders keep their bases
  EXPECT_EQ(hv.PathData, App());
  EXPECT_EQ(hv.PathSystem, App());
  // Log comes after the data folder in the walk, so it must not have been made.
  EXPECT_FALSE(std::filesystem::exists(dir / "WinOrvel/Log"));
  // Takes over from the refusing answers. The second parse runs on the same record and must not be
  // hindered by what the stopped one left in it.
  qztest::AskAnswers make{{kQzAskOK}};
  EXPECT_TRUE(Parse({}));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "WinOrvel/Data"));
}

TEST_F(Options, HelpAnywhereShowsTheHelpAndStops) {
  // The help is asked for alone, after other options and before them; the other options must have
  // no effect in either position.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/?"}, {"/D:Base", "/L:x", "-?"}, {"/?", "/D:Base"}}) {
    hv = THeadVar{};
    std::vector<std::string> shown;
    // Registered anew in each pass, before the parse that opens the window. It notes what the
    // window shows and then closes it with its own button.
    ui->Answer("FormQzInfo", [&](ui::Form& f) {
      auto& info = dynamic_cast<TFormQzInfo&>(f);
      shown.push_back(f.Caption());
      shown.push_back(info.BitBtnCancel->Caption());
      shown.push_back(std::to_string(info.MemoMain->Lines().Count()));
      ui::Click(info.BitBtnCancel);
    });
    // False is also the result when a folder is refused, so a caller stops in both cases alike.
    EXPECT_FALSE(Parse(args));
    EXPECT_EQ(shown, (std::vector<std::string>{std::string("Сообщение"_cp), std::string("Закрыть"_cp), "84"}))
        << args[0];
    // The options are not applied even when they stand before "-?": the path stays empty and no
    // Base folder appears.
    EXPECT_EQ(hv.PathData, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "Base"));
  }
}

TEST(OptionsHelp, TheLinesAsTheyStand) {
  const std::vector<std::string> lines = OptionsHelpLines();
  ASSERT_EQ(lines.size(), 84u);
  // Counts from 1, so the numbers below are those of the lines as shown. The size is asserted
  // first because the indexing itself is unchecked.
  auto line = [&](int n) { return lines[std::size_t(n - 1)]; };
  EXPECT_EQ(line(1), "Допустимые параметры:"_cp);
  EXPECT_EQ(line(2), "\"/?\" - данная подсказка"_cp);
  EXPECT_EQ(line(7), "     принимается \"<Папка приложения>\"+\"Data\\\""_cp);
  // The explanation of the bases is repeated under several options, and these comparisons keep the
  // repeats in step with the first wording.
  EXPECT_EQ(line(20), line(6));
  EXPECT_EQ(line(27), "     \"*D\\<>\" - принимается \"<Папка Базы Данных>\""_cp);
  EXPECT_EQ(line(40), line(27));
  EXPECT_EQ(line(48), "     принимается \"<Папка приложения>\"+\"1st\\\""_cp);
  EXPECT_EQ(line(69), "\"/IMB:<Код настроек машины>\""_cp);
  EXPECT_EQ(line(73), line(60));
  EXPECT_EQ(line(80), line(67));
  EXPECT_EQ(line(82), "\"/IDB:<Код настроек Базы Данных>\";"_cp);
  EXPECT_EQ(line(84), "\"/2L:<Уровень протоколирования>\""_cp);
  // The empty lines part the groups of options, so adding a line to the help moves these numbers
  // too.
  for (int empty : {3, 16, 30, 43, 57, 70, 83}) EXPECT_EQ(line(empty), "") << empty;
}

TEST_F(Options, WorkPeriodPadsAndEntersTheYearFolder) {
  // The year folder is built on PathData, so the options have to be parsed first.
  ASSERT_TRUE(Parse({}));
  ASSERT_TRUE(WorkPeriodSet(hv, "2019", "3"));
  EXPECT_EQ(hv.Year, "2019");
  EXPECT_EQ(hv.Month, "03");
  EXPECT_EQ(hv.PathYear, App("Data\\2019\\"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "WinOrvel/Data/2019"));
  qztest::AskAnswers refuse{{kQzAskCancel}};
  // The month keeps its last two characters: "3" becomes "03" and "123" becomes "23". The refusal
  // comes only at the missing folder 2020, when Year and Month are already set, so after a false
  // result PathYear still points to 2019.
  EXPECT_FALSE(WorkPeriodSet(hv, "2020", "123"));
  EXPECT_EQ(hv.Year, "2020");
  EXPECT_EQ(hv.Month, "23");
  EXPECT_EQ(hv.PathYear, App("Data\\2019\\"));
}

}  // namespace
