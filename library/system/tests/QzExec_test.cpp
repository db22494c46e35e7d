#include "library/system/QzExec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "library/tests/msg_answer.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"

using qztest::MsgAnswers;
using qztest::TempDir;
namespace fs = std::filesystem;

namespace {

std::string Cp(std::string_view s) { return std::string(s); }

// The started program runs on its own; wait a little for what it makes.
bool AppearsSoon(const fs::path& p) {
  for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(p);
}

TEST(QzExec, SplitParameters) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a", {"a"}},
      {" a  b\tc ", {"a", "b", "c"}},
      {"\"C:\\My Documents\\Kore.rtf\"", {"C:\\My Documents\\Kore.rtf"}},
      {"/S:\"d:\\templates\\\" /F:\"d:\\out file.xml\"", {"/S:d:\\templates\\", "/F:d:\\out file.xml"}},
      {"\"\"", {""}},
      {"a;rm -rf $HOME|x", {"a;rm", "-rf", "$HOME|x"}},
      {"\"unclosed quote", {"unclosed quote"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExecSplitParameters(c.text), c.args) << c.text;
}

TEST(QzExec, StartsProgramWithArgumentsUntouchedByAnyShell) {
  TempDir dir;
  plat::ui::HeadlessScope ui;
  MsgAnswers msgs(ui);
  // A document name with blanks, quotes and shell syntax reaches the program as one argument.
  const std::string odd = dir / "My Doc; touch pwned $(id) `x`.rtf";
  EXPECT_EQ(ExecCommand("/usr/bin/touch", std::vector<std::string>{odd}, true), kExecStarted);
  EXPECT_TRUE(AppearsSoon(odd));
  // The text form: a path without its double quotes, enclosed in them, is one argument.
  const std::string spaced = dir / (plat::Cp1251ToUtf8("Расчет за март"_cp) + ".rtf");
  EXPECT_EQ(ExecCommandShow("touch", "\"" + plat::Utf8ToCp1251(spaced) + "\"", true, kShowNormal), kExecStarted);
  EXPECT_TRUE(AppearsSoon(spaced));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_TRUE(msgs.seen.empty());
}

TEST(QzExec, FailedStartGivesCodeAndOneMessage) {
  TempDir dir;
  plat::ui::HeadlessScope ui;
  MsgAnswers msgs(ui);
  const std::string missing = plat::Utf8ToCp1251(dir / "no-viewer");
  msgs.Next("OK");
  const int r = ExecCommand(missing, "\"doc 1.rtf\"", true);
  EXPECT_EQ(r, kExecFileNotFound);
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_EQ(msgs.seen[0].title, Cp("Внимание!"_cp));
  EXPECT_EQ(msgs.seen[0].text, Cp("\rОшибка выполнения команды:\r"_cp) + missing + " \"doc 1.rtf\"\r\r(2)\r");

  // Not asked to show: the code alone.
  EXPECT_EQ(ExecCommand(missing, "x", false), kExecFileNotFound);
  EXPECT_EQ(ExecCommand("", "x", false), kExecFileNotFound);
  // A file that is no program.
  dir.Write("plain.txt", "text");
  EXPECT_LT(ExecCommand(plat::Utf8ToCp1251(dir / "plain.txt"), std::vector<std::string>{}, false), 32);
  EXPECT_EQ(msgs.seen.size(), 1u);

  // The argument-list form shows an argument with blanks in double quotes.
  msgs.Next("OK");
  EXPECT_EQ(ExecCommand(missing, std::vector<std::string>{"a b", "c"}, true), kExecFileNotFound);
  ASSERT_EQ(msgs.seen.size(), 2u);
  EXPECT_EQ(msgs.seen[1].text, Cp("\rОшибка выполнения команды:\r"_cp) + missing + " \"a b\" c\r\r(2)\r");
}

TEST(QzExec, DocumentShowHandsTheViewerTheDocumentAsItsOneArgument) {
  TempDir dir;
  plat::ui::HeadlessScope ui;
  MsgAnswers msgs(ui);
  // The viewer notes the arguments it got, one a line.
  dir.Write("viewer", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/seen.txt\"\n");
  fs::permissions(dir / "viewer", fs::perms::owner_all);
  fs::create_directories(dir / "Rtf");
  dir.Write("Rtf/Tessar17.rtf", "{\\rtf1}");
  // the suite's own spelling of the path: backslashes and another case
  const std::string document = plat::Utf8ToCp1251(dir.path()) + "\\rtf\\Tessar17.rtf";
  EXPECT_EQ(DocumentShow(document, plat::Utf8ToCp1251(dir / "viewer")), kExecStarted);
  ASSERT_TRUE(AppearsSoon(dir / "seen.txt"));
  std::string seen;
  for (int i = 0; i < 500 && seen.empty(); ++i) {  // written once the shell ran echo
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen = dir.Read("seen.txt");
  }
  EXPECT_EQ(seen, (dir / "Rtf/Tessar17.rtf") + "\n");
  EXPECT_TRUE(msgs.seen.empty());

  // a viewer that cannot be started is reported as the command's failure
  msgs.Next("OK");
  EXPECT_EQ(DocumentShow(document, plat::Utf8ToCp1251(dir / "no-viewer")), kExecFileNotFound);
  ASSERT_EQ(msgs.seen.size(), 1u);
  EXPECT_NE(msgs.seen[0].text.find("Tessar17.rtf"), std::string::npos);
}

// Without a viewer the desktop's opener gets the document; where it cannot
// be started, or the document is not there, one message names the
// document's full path and what failed.
TEST(QzExec, DocumentShowWithoutAViewerOpensOrSaysWhereTheDocumentIs) {
  TempDir dir;
  fs::create_directories(dir / "bin");
  dir.Write("Rtf/Ulmar.rtf", "{\\rtf1}");
  const std::string document = plat::Utf8ToCp1251(dir.path()) + "\\rtf\\Ulmar.rtf";
  const std::string full = plat::Utf8ToCp1251(dir / "Rtf/Ulmar.rtf");
  const std::string failed = Cp("\rНе удалось открыть документ:\r"_cp);
  // the opener writes its argument beside itself (the PATH holds nothing else)
  const std::string recording = "#!/bin/sh\necho \"$1\" > '" + (dir / "bin/seen.txt") + "'\n";
  const std::string opener = Cp(
      "Не запускается программа открытия документов xdg-open: нет такой программы или права на ее запуск.\r"_cp);
  struct Case {
    const char* what;
    std::string opener;   // the script under bin/xdg-open; empty: none there
    std::string shown;    // the document to show
    std::string message;  // empty: none
  };
  const Case cases[] = {
      {"a recording opener", recording, document, ""},
      {"no opener", "", document, failed + full + "\r\r" + opener},
      {"an opener not to be run", "-", document, failed + full + "\r\r" + opener},
      {"no document", recording, plat::Utf8ToCp1251(dir.path()) + "\\rtf\\Gone.rtf",
       failed + plat::Utf8ToCp1251(dir / "Rtf") + "/Gone.rtf\r\r" + Cp("Файл документа не найден.\r"_cp)},
  };
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", (dir / "bin").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::HeadlessScope ui;
    MsgAnswers msgs(ui);
    fs::remove(dir / "bin/xdg-open");
    fs::remove(dir / "bin/seen.txt");
    if (!c.opener.empty()) {
      dir.Write("bin/xdg-open", c.opener);
      fs::permissions(dir / "bin/xdg-open", c.opener == "-" ? fs::perms::owner_read : fs::perms::owner_all);
    }
    if (!c.message.empty()) msgs.Next("OK");
    const int r = DocumentShow(c.shown, "");
    if (c.message.empty()) {
      EXPECT_EQ(r, kExecStarted);
      ASSERT_TRUE(AppearsSoon(dir / "bin/seen.txt"));
      std::string seen;
      for (int i = 0; i < 500 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = dir.Read("bin/seen.txt");
      }
      EXPECT_EQ(seen, (dir / "Rtf/Ulmar.rtf") + "\n");
      EXPECT_TRUE(msgs.seen.empty());
    } else {
      EXPECT_EQ(r, kExecFailed);
      ASSERT_EQ(msgs.seen.size(), 1u);
      EXPECT_EQ(msgs.seen[0].title, Cp("Внимание!"_cp));
      EXPECT_EQ(msgs.seen[0].text, c.message);
    }
  }
  setenv("PATH", kept.c_str(), 1);
}

}  // namespace
