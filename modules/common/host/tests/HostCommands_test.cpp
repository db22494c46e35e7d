// The host's command language and options, read without any library.
#include <gtest/gtest.h>

#include <sstream>

#include "modules/common/host/ModuleHost.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

namespace {

using TKind = THostArg::TKind;

// Feeds command lines to HostParse and argument lists to HostArgs and checks what they yield.
// Parsed and Refused cover the accepting and refusing side of HostParse, both giving "here" as the
// place of the line. Args runs HostArgs once in its constructor, so a test can look at the
// settings, the lines, the error and the outcome of one call together. Refusals are mostly
// compared as whole texts, so rewording a message means changing it here too.
THostCommand Parsed(const std::string& text) {
  THostCommand c;
  std::string error;
  EXPECT_TRUE(HostParse({"here", text}, c, error)) << text << ": " << error;
  return c;
}

// The error is returned even if the line was wrongly accepted, so a caller's comparison can then
// fail as well.
std::string Refused(const std::string& text) {
  THostCommand c;
  std::string error;
  EXPECT_FALSE(HostParse({"here", text}, c, error)) << text;
  return error;
}

std::string Kinds(const THostCommand& c) {
  std::string out;
  // The kind's number is the index into the letters: 0 gives t, 1 i, 2 b and 3 p. Reordering
  // TKind, or adding a kind without a letter here, breaks every check made through Kinds.
  for (const THostArg& a : c.Args) out += "tibp"[std::size_t(a.Kind)];
  return out;
}

TEST(HostCommands, VerbsPickTheRoutineByTheirArguments) {
  struct Case {
    const char* text;
    const char* routine;
  };
  // A find whose kinds match no fixed shape goes to FindTextsOut as long as they are texts and
  // buffers, in whatever order, or absent. So "t b" picks FindClone, while "b t b" and a bare find
  // fall through. The capital FIND shows that the verb's case does not matter.
  for (Case c :
       {Case{"call X", "CallClone"}, Case{"call X t:a", "CallCloneText"}, Case{"call X t:a t:b t:c", "CallCloneText3"},
        Case{"call X i:1", "CallCloneInt"}, Case{"call X b:9", "CallCloneBuffer"}, Case{"func X", "FuncClone"},
        Case{"func X t:a", "FuncCloneText"}, Case{"func X t:a t:b", "FuncCloneText2"},
        Case{"func X t:a t:b t:c", "FuncCloneText3"}, Case{"func X t:a i:2", "FuncCloneTextInt"},
        Case{"func X t:a t:b i:2", "FuncCloneText2Int"}, Case{"func X t:a b:1 b:2", "FuncCloneOut2"},
        Case{"find X b:5", "FuncCloneBuffer"}, Case{"find X t:a b:5", "FindClone"},
        Case{"find X t:a t:b i:3 b:5", "FindClone2Int"}, Case{"find X p:0", "FuncClonePointer"},
        Case{"find X t:a t:b b:1 b:2", "FindTextsOut"}, Case{"find X b:1 t:a b:2", "FindTextsOut"},
        Case{"FIND X", "FindTextsOut"}}) {
    SCOPED_TRACE(c.text);
    THostCommand p = Parsed(c.text);
    // Verb holds the chosen routine's name afterwards, not the short word that was typed.
    EXPECT_EQ(p.Verb, c.routine);
    EXPECT_EQ(p.Export, "X");
    // A routine marks a call of an export; the protocol commands further down have none.
    EXPECT_NE(p.Routine, nullptr);
  }
}

TEST(HostCommands, RoutinesByNameTheCloneLessOnesAmongThem) {
  // A routine named outright skips the choice by kinds. That is how the routines without a clone
  // are reached, since the short verbs in the cases above pick Clone routines or FindTextsOut.
  for (const char* text :
       {"CallVoid X", "CallText X t:a", "CallInt X i:1", "CallPointer X p:0", "CallBuffer X b:8", "FuncText X t:a",
        "FuncText2 X t:a t:b", "FindText X t:a b:8", "FindText2 X t:a t:b b:8", "FuncText3 X t:a t:b t:c",
        "FindTextInt X t:a i:0 b:8", "FuncCloneStatic X", "FindTextsOut X t:a", "findclone X t:a b:1"}) {
    SCOPED_TRACE(text);
    THostCommand c = Parsed(text);
    // Takes the text up to the first blank and ignores case, so "findclone" passes whichever
    // spelling Verb keeps.
    EXPECT_TRUE(plat::AnsiSameText(c.Verb, std::string(text).substr(0, std::string(text).find(' '))));
    EXPECT_NE(c.Routine, nullptr);
  }
}

TEST(HostCommands, ArgumentsAndTheirValues) {
  THostCommand c = Parsed("find X t:\"a b\" t: i:-7 b:10=start");
  // A bare "t:" is a valid empty text and still counts as an argument.
  EXPECT_EQ(Kinds(c), "ttib");
  EXPECT_EQ(c.Args[0].Text, "a b");
  EXPECT_EQ(c.Args[1].Text, "");
  EXPECT_EQ(c.Args[2].Value, -7);
  // A buffer uses both fields: Text is what it holds before the call, Value its capacity.
  EXPECT_EQ(c.Args[3].Text, "start");
  EXPECT_EQ(c.Args[3].Value, 10);
  c = Parsed("find X p:42");
  EXPECT_EQ(Kinds(c), "p");
  EXPECT_EQ(c.Args[0].Value, 42);
  c = Parsed("find X b:0");
  // Zero is the lowest capacity allowed.
  EXPECT_EQ(c.Args[0].Text, "");
  EXPECT_EQ(c.Args[0].Value, 0);
  // A quoted part belongs to its word; its escapes; UTF-8 becomes 1251.
  c = Parsed("find X \"t:q\\\"uo\\\\te\" t:a\"\\r\\n\\t\"b t:" + plat::Cp1251ToUtf8("Пётр"_cp) + " b:4=x=y");
  // The quotes enclose the whole word, prefix included. The pair of back slashes is read as one,
  // so the "te" behind it stays two letters and does not become a tab.
  EXPECT_EQ(c.Args[0].Text, "q\"uo\\te");
  // The quote closes before the b, which still joins the same word because no blank stands between
  // them.
  EXPECT_EQ(c.Args[1].Text, "a\r\n\tb");
  EXPECT_EQ(c.Args[2].Text, "Пётр"_cp);
  // Only the first equals sign separates: "4=x=y" is capacity 4 with the text "x=y".
  EXPECT_EQ(c.Args[3].Text, "x=y");
  // A path keeps its back slashes outside quotes.
  EXPECT_EQ(Parsed("call X t:C\\dir\\").Args[0].Text, "C\\dir\\");
}

TEST(HostCommands, ProtocolCommands) {
  for (const char* verb : {"Alarm", "Retreat", "Execute", "CloneCreate", "CloneFree"}) {
    // The two blanks in front check that leading space is skipped.
    THostCommand c = Parsed(std::string("  ") + verb);
    EXPECT_EQ(c.Verb, verb);
    EXPECT_EQ(c.Routine, nullptr);
    EXPECT_TRUE(c.Args.empty());
  }
  // Verb takes the command's own spelling, however it was typed.
  EXPECT_EQ(Parsed("alarm").Verb, "Alarm");
  THostCommand card = Parsed("ExecuteCard");
  // ExecuteCard without a key still gets one buffer argument, empty and of capacity kDllText, so
  // it has the same form with and without a key.
  ASSERT_EQ(Kinds(card), "b");
  EXPECT_EQ(card.Args[0].Text, "");
  EXPECT_EQ(card.Args[0].Value, kDllText);
  EXPECT_EQ(Parsed("ExecuteCard \"1 2\"").Args[0].Text, "1 2");
}

TEST(HostCommands, EmptyAndCommentLinesDoNothing) {
  // The last text has an open quote behind the sign. It passes only if a comment is recognised
  // before the line is split into words.
  for (const char* text : {"", "   ", "\t", "# a note", "  # \"unclosed"}) {
    THostCommand c = Parsed(text);
    EXPECT_EQ(c.Verb, "");
    EXPECT_EQ(c.Where, "here");
  }
}

TEST(HostCommands, BadCommandsSayWhy) {
  EXPECT_EQ(Refused("Frobnicate"), "unknown command \"Frobnicate\"");
  EXPECT_EQ(Refused("call"), "call names no export");
  EXPECT_EQ(Refused("Alarm now"), "Alarm takes no arguments");
  EXPECT_EQ(Refused("ExecuteCard 1 2"), "ExecuteCard takes one key");
  EXPECT_EQ(Refused("call X \"open"), "unterminated quote");
  EXPECT_EQ(Refused("call X q:1"), "argument \"q:1\" is none of t:TEXT, i:N, b:CAP[=TEXT], p:N");
  EXPECT_EQ(Refused("call X text"), "argument \"text\" is none of t:TEXT, i:N, b:CAP[=TEXT], p:N");
  // The whole value must be a number that fits: letters, 99999999999 (above 2147483647) and
  // nothing at all get the same message.
  EXPECT_EQ(Refused("call X i:x"), "\"i:x\" needs a 32-bit integer");
  EXPECT_EQ(Refused("call X i:99999999999"), "\"i:99999999999\" needs a 32-bit integer");
  EXPECT_EQ(Refused("call X p:"), "\"p:\" needs a 32-bit integer");
  // A sign or a missing number is refused like a capacity out of range; the upper bound 16777216
  // is 2 to the power 24.
  EXPECT_EQ(Refused("call X b:-1"), "capacity of \"b:-1\" is not a number from 0 to 16777216");
  EXPECT_EQ(Refused("call X b:=a"), "capacity of \"b:=a\" is not a number from 0 to 16777216");
  EXPECT_EQ(Refused("func X b:1"), "no func routine takes b");
  EXPECT_EQ(Refused("call X t:a t:b"), "no call routine takes t t");
  EXPECT_EQ(Refused("find X i:1"), "no find routine takes i");
  EXPECT_EQ(Refused("CallText X i:1"), "CallText takes t, not i");
  EXPECT_EQ(Refused("CallVoid X t:a"), "CallVoid takes no arguments, not t");
  std::string wide = "find X", kinds;
  // Twenty-five buffers are one more than the 24 that FindTextsOut takes, so find has no routine
  // left. The kinds are gathered in the same loop because the message lists each of them.
  for (int k = 0; k < 25; ++k) {
    wide += " b:1";
    kinds += " b";
  }
  EXPECT_EQ(Refused(wide), "no find routine takes" + kinds);
  EXPECT_EQ(Refused("FindTextsOut X i:1"), "FindTextsOut takes up to 24 texts and results, not i");
}

// ---- Options ----

struct Args {
  THostSettings settings;
  std::vector<THostLine> lines;
  std::string error;
  bool ok = false;
  // The second parameter stands in for standard input, which HostArgs reads for "--commands -".
  Args(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    ok = HostArgs(args, settings, lines, error, in);
  }
};

TEST(HostOptions, EveryOptionReachesTheSettings) {
  qztest::TempDir dir;
  // The first line ends in CR LF and the others in LF; the texts checked below must carry neither.
  dir.Write("cmds.txt", "Alarm\r\n# note\nExecute\n");
  Args a({"--dll",      "/a/M.so",
          "--dll",      "/b/M.so",
          "--module",   "Mod",
          "--log",      "/log",
          "--level",    "20",
          "--setup",    "older",
          "--app",      "/app",
          "--data",     "/data/",
          "--system",   "/sys",
          "--kimsa",    "/kim",
          "--sysdll",   "/dll",
          "--prnpath",  "/rtf",
          "--prnapp",   "viewer",
          "--year",     "2010",
          "--month",    "12",
          "--stem",     plat::Cp1251ToUtf8("Тест"_cp),
          "--commands", dir / "cmds.txt",
          "Retreat",    "CloneFree"});
  ASSERT_TRUE(a.ok) << a.error;
  const THostSettings& s = a.settings;
  // A repeated --dll adds a candidate instead of replacing the one before, and the order is kept.
  EXPECT_EQ(s.Candidates, (std::vector<std::string>{"/a/M.so", "/b/M.so"}));
  EXPECT_EQ(s.Module, "Mod");
  // A folder given without a closing slash gets one, while "/data/" keeps its single slash. PrnApp
  // names a program, not a folder, and stays as typed.
  EXPECT_EQ(s.LogFolder, "/log/");
  EXPECT_EQ(s.LogLevel, 20);
  EXPECT_EQ(s.SetUp, THostSetUp::Older);
  EXPECT_EQ(s.Folders.App, "/app/");
  EXPECT_EQ(s.Folders.Data, "/data/");
  EXPECT_EQ(s.Folders.System, "/sys/");
  EXPECT_EQ(s.Folders.Kimsa, "/kim/");
  EXPECT_EQ(s.Folders.SysDll, "/dll/");
  EXPECT_EQ(s.Folders.PrnPath, "/rtf/");
  EXPECT_EQ(s.Folders.PrnApp, "viewer");
  EXPECT_EQ(s.Year, 2010);
  EXPECT_EQ(s.Month, 12);
  EXPECT_EQ(s.Stem, "Тест"_cp);
  // The file's lines first, then the arguments, each saying where it stands.
  ASSERT_EQ(a.lines.size(), 5u);
  EXPECT_EQ(a.lines[0].Where, dir / "cmds.txt line 1");
  EXPECT_EQ(a.lines[0].Text, "Alarm");
  EXPECT_EQ(a.lines[1].Text, "# note");
  EXPECT_EQ(a.lines[2].Text, "Execute");
  // Places count from 1 over all arguments: 17 options with their values take 34, so Retreat is
  // number 35.
  EXPECT_EQ(a.lines[3].Where, "argument 35");
  EXPECT_EQ(a.lines[3].Text, "Retreat");
  EXPECT_EQ(a.lines[4].Text, "CloneFree");
}

TEST(HostOptions, DefaultsAndStandardInput) {
  // The clock is fixed because year and month default to the current date.
  plat::SetNowForTest(plat::DateTime{2024, 1, 31, 10, 0, 0, 0, 3});
  Args a({"--module", "Mod", "--commands", "-", "Alarm"}, "Execute\nRetreat");
  // Released before the first ASSERT, which could leave the test and pass the fixed clock on to
  // later ones.
  plat::SetNowForTest(std::nullopt);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_TRUE(a.settings.Candidates.empty());
  EXPECT_EQ(a.settings.SetUp, THostSetUp::Newer);
  EXPECT_EQ(a.settings.LogFolder, "");
  EXPECT_EQ(a.settings.LogLevel, 0);
  EXPECT_EQ(a.settings.Year, 2024);
  EXPECT_EQ(a.settings.Month, 1);
  EXPECT_EQ(a.settings.Icon.Width(), 16);
  EXPECT_EQ(a.settings.Icon.Height(), 16);
  ASSERT_EQ(a.lines.size(), 3u);
  EXPECT_EQ(a.lines[0].Where, "- line 1");
  // The input's last line has no line end and must still be delivered.
  EXPECT_EQ(a.lines[1].Text, "Retreat");
  EXPECT_EQ(a.lines[2].Where, "argument 5");
  EXPECT_EQ(Args({"--dll", "x", "--setup", "none"}).settings.SetUp, THostSetUp::None);
  EXPECT_EQ(Args({"--dll", "x", "--setup", "newer"}).settings.SetUp, THostSetUp::Newer);
}

TEST(HostOptions, TheIconFromABmpFile) {
  qztest::TempDir dir;
  // Width and height differ so that swapping them would show; pixel (2, 1) below is the far
  // corner.
  plat::ui::Bitmap icon(3, 2, plat::ui::Rgb(9, 8, 7));
  dir.Write("icon.bmp", TQzDllFrm::IconBytes(icon));
  Args a({"--dll", "x", "--icon", dir / "icon.bmp"});
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.settings.Icon.Width(), 3);
  EXPECT_EQ(a.settings.Icon.Pixel(2, 1), plat::ui::Rgb(9, 8, 7));
  dir.Write("not.bmp", "text");
  EXPECT_EQ(Args({"--dll", "x", "--icon", dir / "not.bmp"}).error,
            "--icon: \"" + (dir / "not.bmp") + "\" is no BMP picture");
}

TEST(HostOptions, BadOptionsSayWhy) {
  EXPECT_EQ(Args({}).error, "no library: give --dll PATH or --module NAME");
  // Commands alone do not do: a library must be named.
  EXPECT_EQ(Args({"Alarm"}).error, "no library: give --dll PATH or --module NAME");
  EXPECT_EQ(Args({"--dll"}).error, "--dll needs a value");
  EXPECT_EQ(Args({"--dll", "x", "--color", "red"}).error, "unknown option --color");
  // Digits followed by something else are refused whole, not read as 20.
  EXPECT_EQ(Args({"--dll", "x", "--year", "20x"}).error, "--year needs a whole number, not \"20x\"");
  EXPECT_EQ(Args({"--dll", "x", "--setup", "old"}).error, "--setup takes newer, older or none, not \"old\"");
  EXPECT_EQ(Args({"--dll", "x", "--commands", "/no/such/file"}).error, "cannot read the commands in \"/no/such/file\"");
  EXPECT_FALSE(Args({"--dll", "x", "--level", ""}).ok);
}

}  // namespace
