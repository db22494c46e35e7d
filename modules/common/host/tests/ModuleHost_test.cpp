// The host driven in-process against the library's test module libraries,
// its windows answered by the headless driver.
#include "modules/common/host/ModuleHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "library/tests/ModuleFixture.h"

namespace ui = plat::ui;

namespace {

// Drives TModuleHost inside the test process and checks its return codes, printed answers, errors
// and the module's log. Settings gives the common starting point, which tests then alter. Run
// makes a whole run from a list of lines, while Started loads and sets up a host that a test then
// drives through Command. Both write to out_ and err_; Said empties out_ as it reads, whereas err_
// gathers everything up to the end of the test.
class Host : public ModuleFixture {
 protected:
  // A newer set-up under dir_ + "root/" in March 2017, the module's log in
  // dir_ + "mod/" at level 10.
  THostSettings Settings(const std::string& module) {
    THostSettings s;
    s.Candidates = {Built(module)};
    Folder("root");
    s.Folders.App = dir_ + "root/WinOrvel/";
    s.Folders.Data = dir_ + "root/WinOrvel/Data/";
    s.Folders.System = dir_ + "root/System/";
    s.LogFolder = Folder("mod");
    s.LogLevel = 10;
    s.Year = 2017;
    s.Month = 3;
    return s;
  }
  // A whole run as the program makes it, the lines standing as arguments.
  int Run(const THostSettings& s, const std::vector<std::string>& commands) {
    std::vector<THostLine> lines;
    // The size is read before the line is added, so the first command is "argument 1", as the
    // messages in the tests expect.
    for (const std::string& c : commands) lines.push_back({"argument " + std::to_string(lines.size() + 1), c});
    // The host is a temporary and gone when this returns, so a test may read the closed log
    // afterwards.
    return TModuleHost(out_, err_).Run(s, lines);
  }
  // A host loaded and set up, for commands one by one.
  std::unique_ptr<TModuleHost> Started(const THostSettings& s) {
    auto host = std::make_unique<TModuleHost>(out_, err_);
    // A failed load is reported but does not stop here, so a later failure in the same test may
    // only be its consequence.
    EXPECT_TRUE(host->Load(s));
    // Comes after Load, because the settings are handed to the loaded module.
    host->SetUp(s);
    return host;
  }
  std::string Said() {
    std::string s = out_.str();
    // Emptied so that the next call returns only what was printed since.
    out_.str("");
    return s;
  }
  // The clone record as the host prints it.
  std::string CloneInfo(TModuleHost& host) {
    // Returns all output not yet read, so call Said first if earlier answers should not be mixed
    // in.
    EXPECT_EQ(host.Command("find CloneInfo b:4095"), kHostOk) << err_.str();
    return Said();
  }
  // The line the clone record shows for a field ("Year=2017").
  static std::string Field(const std::string& printed, const std::string& name) {
    // The host prints a line end as a back slash and an n, so those two characters are searched,
    // not a real line end. Starting the key with them keeps a name from matching the tail of a
    // longer one.
    const std::string key = "\\n" + name + "=";
    std::size_t at = printed.find(key);
    // The question mark tells a missing field from an empty one, which returns an empty text.
    if (at == std::string::npos) return "?";
    at += key.size();
    return printed.substr(at, printed.find("\\n", at) - at);
  }
  static bool Logged(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  std::ostringstream out_, err_;
};

TEST_F(Host, TheProtocolSessionOfAHost) {
  std::string tooSmall;
  // Answers are set before the run, because the windows open while Run is still working.
  ui_->Answer("QzTestModForm", [](ui::Form& f) { f.SetModalResult(1); });
  ui_->Answer("FormQzMsg", [&](ui::Form& f) {
    // The caption is copied before the click, since the form may not outlive it.
    tooSmall = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "OKButton"));
  });
  EXPECT_EQ(Run(Settings("QzTestMod"),
                {"Alarm", "Execute", "ExecuteCard 12", "find FindNameOfCard t:1 b:10", "find LongChecked t:abcdef b:3",
                 "find JournalGet b:200", "Retreat", "CloneFree"}),
            kHostOk)
      << err_.str();
  // LongChecked fails because its text of 6 does not fit a capacity of 3, and the run goes on: a
  // false answer is no error. The journal's 35 is 8 for "Open(0);", 11 for "Execute(0);" and 16
  // for "ExecuteCard(12);".
  EXPECT_EQ(Said(), "Alarm 1\n"
                    "Execute 1\n"
                    "ExecuteCard true 3 \"K12\"\n"
                    "FindNameOfCard true 4 \"" +
                        plat::Cp1251ToUtf8("Один"_cp) +
                        "\"\n"
                        "LongChecked false 0 \"\"\n"
                        "JournalGet true 35 \"Open(0);Execute(0);ExecuteCard(12);\"\n"
                        "Retreat 1\n"
                        "CloneFree -\n");
  EXPECT_EQ(err_.str(), "");
  // The window names the capacity first, then the length that was needed.
  EXPECT_NE(tooSmall.find("(3 < 6)"), std::string::npos) << tooSmall;
  const std::vector<std::string> log = LogTexts(dir_ + "mod/");
  // This line is logged at level 10, which is why Settings asks for that level.
  EXPECT_TRUE(Logged(log, "QzTestMod: (10) Retreat(0): AlarmCount=0"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "QzTestMod: (0) ~~~~~~~~~~~~~~~~~~~~");  // LogDisable
}

TEST_F(Host, TheNewerSetUpHandsFoldersYearMonthStemLogAndIcon) {
  THostSettings s = Settings("QzTestMod");
  s.Stem = "Tessar";
  s.Folders.PrnApp = "viewer";
  s.Icon = ui::Bitmap(1, 2, ui::Rgb(1, 2, 3));
  auto host = Started(s);
  ASSERT_EQ(host->Command("Alarm"), kHostOk);
  // Drops "Alarm 1" so that only the record is read next.
  Said();
  const std::string info = CloneInfo(*host);
  // The newer set-up passes the folder with a step upwards added. The back slash appears doubled
  // because the answer is printed with escapes.
  EXPECT_EQ(Field(info, "PathQzBase"), dir_ + "root/WinOrvel/..\\\\");
  EXPECT_EQ(Field(info, "PathBD"), dir_ + "root/WinOrvel/Data/..\\\\..\\\\");
  EXPECT_EQ(Field(info, "PathSys"), dir_ + "root/System/..\\\\");
  EXPECT_EQ(Field(info, "PrnApp"), "viewer");
  EXPECT_EQ(Field(info, "Year"), "2017");
  EXPECT_EQ(Field(info, "Month"), "3");
  EXPECT_EQ(Field(info, "FileName"), "Tessar");
  EXPECT_EQ(Field(info, "LogFolder"), dir_ + "mod/");
  EXPECT_EQ(Field(info, "LogLevel"), "10");
  ASSERT_EQ(host->Command("CallBuffer IconInfo b:200"), kHostOk);
  // Rgb(1, 2, 3) comes out as 030201, blue first, once for each of the two pixels. The length 17
  // is 3 for the size plus twice a blank and six digits.
  EXPECT_EQ(Said(), "IconInfo - 17 \"1x2 030201 030201\"\n");
}

TEST_F(Host, TheOlderSetUpHandsTheFoldersReadyMade) {
  THostSettings s = Settings("QzTestOld");
  s.SetUp = THostSetUp::Older;
  // The values follow the order in which the folders are declared, with PrnApp before PrnPath.
  // Moving a member there would shift them silently, as all seven are texts.
  s.Folders = {"app\\", "data\\", "sys\\", "sys\\Kimsa\\", "dll\\", "viewer", "rtf\\"};
  s.Stem = "Tessar";
  s.Year = 2010;
  s.Month = 12;
  // The host lives to the end of this statement, long enough for CloneInfo to use it.
  const std::string info = CloneInfo(*Started(s));
  EXPECT_EQ(Field(info, "PathKimsa"), "sys\\\\Kimsa\\\\");
  EXPECT_EQ(Field(info, "PathSysDll"), "dll\\\\");
  EXPECT_EQ(Field(info, "PrnPath"), "rtf\\\\");
  // Shows how the parts join: data folder, year as a folder, stem, month and ending give
  // data\2010\Tessar12.QzB.
  EXPECT_EQ(Field(info, "RecordFile"), "data\\\\2010\\\\Tessar12.QzB");
  // Older modules take the log folder by its older name.
  EXPECT_EQ(Field(info, "LogFolder"), dir_ + "mod/");
}

TEST_F(Host, NoSetUpLeavesTheModulesDefaults) {
  THostSettings s = Settings("QzTestOld");
  s.SetUp = THostSetUp::None;
  // Set only to prove that it is not handed over: the module still answers Testo, and 2008 instead
  // of the 2017 from Settings.
  s.Stem = "Tessar";
  const std::string info = CloneInfo(*Started(s));
  // Empty, not "?", so the field is there without a value.
  EXPECT_EQ(Field(info, "PathData"), "");
  EXPECT_EQ(Field(info, "Year"), "2008");
  EXPECT_EQ(Field(info, "FileName"), "Testo");
}

TEST_F(Host, ARefusedAlarmStopsTheRun) {
  THostSettings s = Settings("QzTestOld");
  s.SetUp = THostSetUp::Older;
  s.Stem = "fail";  // the module's Open refuses it
  // The refusal has its own exit code and ends the run, so Execute leaves no answer.
  EXPECT_EQ(Run(s, {"Alarm", "Execute"}), kHostAlarmRefused);
  EXPECT_EQ(Said(), "Alarm 0\n");
  EXPECT_EQ(err_.str(), "QzModuleHost: argument 1: Alarm refused\n");
}

TEST_F(Host, WhatStandsIsUndoneInReverse) {
  {
    // The inner block destroys the host before the log is read.
    auto host = Started(Settings("QzTestMod"));
    ASSERT_EQ(host->Command("Alarm"), kHostOk);
    ASSERT_EQ(host->Command("Alarm"), kHostOk);
    ASSERT_EQ(host->Command("Retreat"), kHostOk);
    // Raised counts alarms not yet withdrawn: two raised and one withdrawn leave 1.
    EXPECT_EQ(host->Raised(), 1);
    // Withdraws the alarm still standing, closes the log and unloads the library.
    host->Finish();
    EXPECT_EQ(host->Raised(), 0);
    EXPECT_TRUE(host->Dll().Unloaded());
    host->Finish();  // again: nothing left to undo
    // A finished host refuses commands instead of calling into the unloaded library. Lines given
    // straight to Command have "command" as their place in the message.
    EXPECT_EQ(host->Command("Alarm"), kHostBadCommand);
  }
  const std::vector<std::string> log = LogTexts(dir_ + "mod/");
  ASSERT_GE(log.size(), 3u);
  // The last Retreat brings the count to 0 and must stand before the line that closes the log.
  EXPECT_EQ(log[log.size() - 3], "QzTestMod: (10) Retreat(0): AlarmCount=0");
  EXPECT_EQ(log.back(), "QzTestMod: (0) ~~~~~~~~~~~~~~~~~~~~");
  EXPECT_EQ(err_.str(), "QzModuleHost: command: no library is loaded\n");
}

TEST_F(Host, EveryRoutineOfTheBinding) {
  auto host = Started(Settings("QzTestMod"));
  // The order matters for the end of the list: JournalGet comes last to show what the calls before
  // it received, and its capacity of 400 must hold all 310 characters.
  for (const char* command : {"call CloneCall",
                              "call CloneTextCall t:\"a b\"",
                              "call CloneText3Call t:1 t:2 t:3",
                              "call CloneIntCall i:5",
                              "call CloneBufferCall b:10=xy",
                              "func CloneFunc",
                              "FuncCloneStatic CloneFunc",
                              "func CloneTextFunc t:abc",
                              "func CloneText2Func t:a t:b",
                              "func CloneText3Func t:1 t:2 t:3",
                              "func CloneTextIntFunc t:x i:9",
                              "func CloneText2IntFunc t:a t:b i:21",
                              "func FuncOut2 t:q b:5 b:5",
                              "func FuncOut2 t:none b:5=p b:5",
                              "find CloneBufferFunc b:10=xy",
                              "find Find1 t:a b:40",
                              "find Find1 t:none b:40=kept",
                              "find Find2Int t:a t:b i:4 b:40",
                              "find ClonePointerFunc p:1",
                              "find ClonePointerFalse p:1",
                              "CallVoid VoidCall",
                              "CallText TextCall t:z",
                              "CallInt IntCall i:6",
                              "CallPointer PointerCall p:0",
                              "CallBuffer BufferCall b:10=in",
                              "FuncText TextFunc t:abcd",
                              "FuncText2 Text2Func t:a t:b",
                              "FindText FindText1 t:abc b:50",
                              "FindText2 FindText2 t:none t:b b:40=kept",
                              "FuncText3 Text3Func t:x t:y t:z",
                              "FindTextInt FindTextInt t:c i:0 b:40",
                              "FindTextInt FindTextInt t:none i:3 b:40=kept",
                              "find JournalGet b:400"})
    ASSERT_EQ(host->Command(command), kHostOk) << command << ": " << err_.str();
  // A call prints "-", a func its number and a find true or false, each followed by the length and
  // text of its buffers. Where a function answers false, the buffer's first text comes back:
  // "b:40=kept" gives false 4 "kept". A pointer prints its value after the call, so p:0 becomes
  // 42. In the journal the Clone exports show clone number 0 after their name, while VoidCall or
  // TextCall show none.
  EXPECT_EQ(Said(), "CloneCall -\n"
                    "CloneTextCall -\n"
                    "CloneText3Call -\n"
                    "CloneIntCall -\n"
                    "CloneBufferCall - 6 \"answer\"\n"
                    "CloneFunc 100\n"
                    "CloneFunc 100\n"
                    "CloneTextFunc 1003\n"
                    "CloneText2Func 2\n"
                    "CloneText3Func 3\n"
                    "CloneTextIntFunc 10\n"
                    "CloneText2IntFunc 42\n"
                    "FuncOut2 2 3 \"q#1\" 3 \"q#2\"\n"
                    "FuncOut2 0 1 \"p\" 0 \"\"\n"
                    "CloneBufferFunc true 6 \"was|xy\"\n"
                    "Find1 true 7 \"Find1|a\"\n"
                    "Find1 false 4 \"kept\"\n"
                    "Find2Int true 14 \"Find2Int|a|b|4\"\n"
                    "ClonePointerFunc true 7\n"
                    "ClonePointerFalse false 1\n"
                    "VoidCall -\n"
                    "TextCall -\n"
                    "IntCall -\n"
                    "PointerCall - 42\n"
                    "BufferCall - 2 \"ok\"\n"
                    "TextFunc 4\n"
                    "Text2Func 22\n"
                    "FindText1 true 13 \"FindText1|abc\"\n"
                    "FindText2 false 4 \"kept\"\n"
                    "Text3Func 33\n"
                    "FindTextInt true 15 \"FindTextInt|c|0\"\n"
                    "FindTextInt false 4 \"kept\"\n"
                    "JournalGet true 310 \"CloneCall|0;CloneTextCall|0|a b;CloneText3Call|0|1|2|3;"
                    "CloneIntCall|0|5;CloneBufferCall|0|xy|10;CloneTextFunc|0|abc;CloneText2Func|0|a|b;"
                    "CloneText3Func|0|1|2|3;CloneTextIntFunc|0|x|9;CloneText2IntFunc|0|a|b|21;"
                    "VoidCall;TextCall|z;IntCall|6;PointerCall;BufferCall|in;TextFunc|abcd;"
                    "Text2Func|a|b;Text3Func|x|y|z;\"\n");
}

TEST_F(Host, TextsAndResultsInAnyNumber) {
  auto host = Started(Settings("QzTestMod"));
  // Shapes without a fixed routine, such as five texts or five results. Out5 gives each buffer
  // exactly the 3 characters its answer needs, and Out2 checks that both buffers keep their texts
  // on false. Find1 also works through FindTextsOut when that is named outright.
  for (const char* command :
       {"find Find5 t:a t:b t:c t:d t:e b:40", "find Out5 t:s b:3 b:3 b:3 b:3 b:3", "find Find2Out2 t:a t:b b:5 b:5",
        "find Out2 t:none b:5=one b:5=two", "FindTextsOut Find1 t:a b:40", "find FindScribble t:abc b:40"})
    ASSERT_EQ(host->Command(command), kHostOk) << command << ": " << err_.str();
  EXPECT_EQ(Said(), "Find5 true 15 \"Find5|a|b|c|d|e\"\n"
                    "Out5 true 3 \"s#1\" 3 \"s#2\" 3 \"s#3\" 3 \"s#4\" 3 \"s#5\"\n"
                    "Find2Out2 true 1 \"a\" 1 \"b\"\n"
                    "Out2 false 3 \"one\" 3 \"two\"\n"
                    "Find1 true 7 \"Find1|a\"\n"
                    "FindScribble true 16 \"FindScribble|xxx\"\n");
}

TEST_F(Host, AnswersQuoteTheirTexts) {
  auto host = Started(Settings("QzTestMod"));
  const std::string name = plat::Cp1251ToUtf8("Привет"_cp);
  // After unescaping, the text has 10 characters: five letters, a quote, a back slash, CR, LF and
  // a tab. The answer must be escaped again to the same form.
  ASSERT_EQ(host->Command("find LongChecked t:\"a\\\"b\\\\c\\r\\nd\\te\" b:20"), kHostOk);
  ASSERT_EQ(host->Command("find LongChecked t:" + name + " b:20"), kHostOk);
  // A raw control character is accepted as it stands and printed by its hex code, as it has no
  // short escape.
  ASSERT_EQ(host->Command("find LongChecked t:\"\x01\" b:20"), kHostOk);
  EXPECT_EQ(Said(), "LongChecked true 10 \"a\\\"b\\\\c\\r\\nd\\te\"\n"
                    "LongChecked true 6 \"" +
                        name +
                        "\"\n"
                        "LongChecked true 1 \"\\x01\"\n");
}

TEST_F(Host, ClonesFreedAndCreated) {
  auto host = Started(Settings("QzTestMod"));
  // Loading has already created clone 0, and a second one is refused while that one is held.
  EXPECT_EQ(host->Command("CloneCreate"), kHostBadCommand);
  EXPECT_EQ(err_.str(), "QzModuleHost: command: clone 0 is held (CloneFree first)\n");
  ASSERT_EQ(host->Command("Alarm"), kHostOk);
  ASSERT_EQ(host->Command("CloneFree"), kHostOk);
  EXPECT_EQ(host->Raised(), 0);  // the clone went with its alarm
  // Minus one means that no clone is held.
  EXPECT_EQ(host->Dll().Clone, -1);
  // Clone functions can still be called without a clone: the answer is 99 here, against 100 with
  // clone 0, because -1 is passed.
  ASSERT_EQ(host->Command("func CloneFunc"), kHostOk);
  ASSERT_EQ(host->Command("CloneCreate"), kHostOk);
  ASSERT_EQ(host->Command("find JournalGet b:100"), kHostOk);
  // The one Open(0) stems from the Alarm before CloneFree; creating the clone again adds no entry.
  // The module's journal therefore outlives the clone.
  EXPECT_EQ(Said(), "Alarm 1\nCloneFree -\nCloneFunc 99\nCloneCreate 0\n"
                    "JournalGet true 8 \"Open(0);\"\n");
}

TEST_F(Host, ACloneLessModuleIsDrivenTheSameWay) {
  THostSettings s = Settings("QzTestBare");
  // Both the short verb and the named Clone routine reach an export that takes no clone. The run
  // ends at Alarm, so the fourth line never counts to 3.
  EXPECT_EQ(Run(s, {"func CountCalls", "FuncClone CountCalls", "Alarm", "func CountCalls"}), kHostBadCommand);
  EXPECT_EQ(Said(), "CountCalls 1\nCountCalls 2\n");
  EXPECT_EQ(err_.str(), "QzModuleHost: argument 3: QzTestBare.so has no export Alarm\n");
}

TEST_F(Host, AnExportTheLibraryLacksStopsTheRunAtItsLine) {
  // A missing export is noticed only when its line is reached, so the answer of the line before it
  // is already printed.
  EXPECT_EQ(Run(Settings("QzTestMod"), {"func CloneFunc", "find NoSuchExport b:5", "Execute"}), kHostBadCommand);
  EXPECT_EQ(Said(), "CloneFunc 100\n");
  EXPECT_EQ(err_.str(), "QzModuleHost: argument 2: QzTestMod.so has no export NoSuchExport\n");
}

TEST_F(Host, ABadCommandStopsTheRunBeforeTheLoad) {
  // No window is answered: the missing library would show one.
  THostSettings s = Settings("QzTestMod");
  s.Candidates = {dir_ + "none/QzTestMod.so"};
  // All lines are parsed before anything is loaded, so the fault in the third stops even the Alarm
  // in the first. The empty line does nothing but still counts as argument 2.
  EXPECT_EQ(Run(s, {"Alarm", "", "call X i:x"}), kHostBadCommand);
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(err_.str(), "QzModuleHost: argument 3: \"i:x\" needs a 32-bit integer\n");
}

TEST_F(Host, AMissingLibraryShowsTheMessageFirst) {
  THostSettings s = Settings("QzTestMod");
  s.Candidates = {dir_ + "none/A.so"};
  s.Module = "QzTestMod";
  std::string text;
  // The star answers whichever window comes; Cancel gives up the search and leads to
  // kHostNoModule.
  ui_->Answer("*", [&](ui::Form& f) {
    text = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "CancelButton"));
  });
  EXPECT_EQ(Run(s, {"Alarm"}), kHostNoModule);
  EXPECT_NE(text.find("\"QzTestMod.so\""), std::string::npos) << text;
  EXPECT_EQ(Said(), "");
  const std::string app = dir_ + "root/WinOrvel/";
  // The given candidate is tried first, then four paths made from the application folder and the
  // module's name: directly in it, in a folder of that name, in Dll, and in such a folder under
  // Dll.
  EXPECT_EQ(err_.str(), "QzModuleHost: the library could not be loaded from " + dir_ + "none/A.so " + app +
                            "QzTestMod.so " + app + "QzTestMod\\QzTestMod.so " + app + "Dll\\QzTestMod.so " + app +
                            "Dll\\QzTestMod\\QzTestMod.so\n");
}

// The main program's candidates: the module found where the program keeps it.
TEST_F(Host, TheModuleByTheProgramsCandidates) {
  THostSettings s = Settings("QzTestMod");
  // Without candidates of its own, the host has only the module's name to go by.
  s.Candidates.clear();
  s.Module = "QzTestMod";
  Place("QzTestMod", "root/WinOrvel/Dll/QzTestMod.so");
  auto host = Started(s);
  // LoadedPath is the candidate as it was put together, back slash included, although the file was
  // placed with a forward slash.
  EXPECT_EQ(host->Dll().LoadedPath, dir_ + "root/WinOrvel/Dll\\QzTestMod.so");
}

}  // namespace
