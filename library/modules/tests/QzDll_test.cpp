// The host side of module binding: candidate paths, load counting, the
// missing-module message, and every call shape against a real module library.
#include "library/modules/QzDll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "library/modules/LordDll.h"
#include "library/tests/ModuleFixture.h"

namespace ui = plat::ui;

using TOut = TQzDll::TOut;

namespace {

class Binding : public ModuleFixture {
 protected:
  // A binding of a built test module, loaded from where the build put it.
  std::unique_ptr<TLordDll> Bound(const std::string& module) {
    // This load is the first one counted, so a test that calls Load twice more stands at LoadCount
    // 3. It is checked with EXPECT because a fatal assertion cannot be used in a function that
    // returns a value; the binding is handed back even when loading failed.
    auto d = std::make_unique<TLordDll>();
    d->Candidates.push_back(Built(module));
    EXPECT_TRUE(d->LoadQuiet());
    return d;
  }
  // Reading the journal also empties it, so a second call returns just what the module recorded
  // since the first. Tests rely on this to check a group of calls at a time.
  static std::string Journal(TQzDll& d) {
    std::string j;
    d.FuncCloneBuffer("JournalGet", j, 4095);
    return j;
  }
  // Whole lines are compared, not parts of them, so the expected text must include the program
  // name and the level in front.
  static std::int32_t Count(const std::vector<std::string>& lines, std::string_view text) {
    return std::int32_t(std::count(lines.begin(), lines.end(), text));
  }
};

// Which candidate loads: the first that exists, in the program's order.
TEST_F(Binding, LoadsTheFirstCandidateThatExists) {
  const std::vector<std::string> where = {"WinOrvel/QzTestMod.so", "WinOrvel/QzTestMod/QzTestMod.so",
                                          "WinOrvel/Dll/QzTestMod.so", "WinOrvel/Dll/QzTestMod/QzTestMod.so"};
  for (std::size_t first = 0; first < where.size(); ++first) {
    SCOPED_TRACE(where[first]);
    std::filesystem::remove_all(dir_ + "WinOrvel");
    // The module is placed at the position under test and at all later ones. With first = 2, the
    // two Dll paths exist and the two before them do not, so Candidates[2] has to win although
    // Candidates[3] would load too.
    for (std::size_t k = first; k < where.size(); ++k) Place("QzTestMod", where[k]);
    // The binding lives for one round. Its destruction frees the library before the next round
    // deletes the folders, which is why LoadCount is 1 and Clone is 0 every time.
    TLordDll d;
    d.AddProgramCandidates(dir_ + "WinOrvel/", "QzTestMod");
    ASSERT_EQ(d.Candidates.size(), 4u);
    // Candidates are joined with backslashes while the files were placed with forward slashes. The
    // path must therefore be translated for opening, yet LoadedPath below keeps the candidate
    // exactly as it was spelled.
    EXPECT_EQ(d.Candidates[1], dir_ + "WinOrvel/QzTestMod\\QzTestMod.so");
    EXPECT_EQ(d.Candidates[3], dir_ + "WinOrvel/Dll\\QzTestMod\\QzTestMod.so");
    ASSERT_TRUE(d.Load());
    EXPECT_EQ(d.LoadedPath, d.Candidates[first]);
    EXPECT_EQ(d.LoadedName, "QzTestMod.so");
    EXPECT_EQ(d.LoadCount, 1);
    EXPECT_EQ(d.Clone, 0);
  }
}

TEST_F(Binding, MissingModuleShowsTheMessageAndChangesNothing) {
  HostLog(20);
  TLordDll d;
  d.AddProgramCandidates(dir_ + "WinOrvel/", "QzTestMod");
  d.SetMissingModule("QzTestMod");
  std::string title, text;
  // The captions are copied while the window is open, and the click on its button is what lets
  // Load return.
  ui_->Answer("*", [&](ui::Form& f) {
    title = f.Caption();
    text = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Click(ui::FindControl(f, "CancelButton"));
  });
  EXPECT_FALSE(d.Load());
  EXPECT_EQ(title, "Внимание!"_cp);
  EXPECT_EQ(
      text,
      "\rВыполнение невозможно!\rНеобходим модуль \"QzTestMod.so\".\r\rОбратитесь к обслуживающему персоналу.\r"_cp);
  EXPECT_TRUE(d.Unloaded());
  EXPECT_EQ(d.Handle, nullptr);
  // The number -1 means that no clone was made; the first real clone is 0, so zero could not serve
  // as the mark.
  EXPECT_EQ(d.Clone, -1);
  // Quietly: no window (an unanswered one would fail the test).
  EXPECT_FALSE(d.LoadQuiet());
  EXPECT_TRUE(d.Unloaded());
  std::vector<std::string> log = LogTexts(dir_ + "host/");
  // Both attempts count, the one with the window and the quiet one, so each line is expected
  // twice. The quiet variant leaves out the window but not the log.
  EXPECT_EQ(Count(log, "Host: (20) QzDll: QzTestMod.so НЕ загружен"_cp), 2);
  EXPECT_EQ(Count(log, "Host: (20) QzDll: " + d.Candidates[3]), 2);
}

TEST_F(Binding, DefaultMissingTextsAndAnEmptyCandidateList) {
  HostLog(20);
  TQzDll d;
  EXPECT_EQ(d.MissingTitle, "Внимание!"_cp);
  EXPECT_EQ(d.MissingText, "\rВыполнение невозможно!\r\rНеобходим соответствующий Dll-модуль.\r"_cp);
  EXPECT_EQ(d.MissingButton, "Отмена"_cp);
  EXPECT_FALSE(d.LoadQuiet());
  // Releasing a binding that never loaded still writes its line, with the count at 0. With no
  // candidates there is no file name to show, so both lines carry a question mark.
  d.Unload();
  std::vector<std::string> log = LogTexts(dir_ + "host/");
  EXPECT_EQ(Count(log, "Host: (20) QzDll: ? НЕ загружен"_cp), 1);
  EXPECT_EQ(Count(log, "Host: (20) QzDll: ? выгружен (0)"_cp), 1);
}

TEST_F(Binding, LoadsAreCountedAndTheLastReleaseFreesTheLibrary) {
  HostLog(20);
  auto d = Bound("QzTestMod");
  const std::string path = d->LoadedPath;
  ASSERT_TRUE(d->Load());
  ASSERT_TRUE(d->Load());
  // Bound loaded once and the two calls above add two more. Three releases are then needed before
  // the library goes, and the two below leave it at 1 with its exports still callable.
  EXPECT_EQ(d->LoadCount, 3);
  EXPECT_EQ(d->Clone, 0);   // one clone, made by the first load
  d->CallVoid("VoidCall");  // module state that must vanish with the library
  d->Unload();
  d->Unload();
  EXPECT_EQ(d->LoadCount, 1);
  EXPECT_TRUE(d->ProcExists("VoidCall"));
  d->Unload();
  EXPECT_EQ(d->LoadCount, 0);
  EXPECT_EQ(d->Handle, nullptr);
  EXPECT_EQ(d->LoadedPath, "");
  EXPECT_EQ(d->LoadedName, "");
  EXPECT_EQ(d->Clone, 0);  // not reset
  EXPECT_FALSE(d->ProcExists("VoidCall"));
  // One release too many must leave the count at 0. If it went to -1, the next Load would bring it
  // to 0 and the binding would look unloaded.
  d->Unload();
  EXPECT_EQ(d->LoadCount, 0);

  std::vector<std::string> log = LogTexts(dir_ + "host/");
  std::vector<std::string> dll;
  // The 11 characters of "Host: (20) " are cut off, so the list below compares from "QzDll: "
  // onwards.
  for (const auto& l : log)
    if (l.find("QzDll: ") != std::string::npos) dll.push_back(l.substr(std::string("Host: (20) ").size()));
  // The path being tried comes first. Load lines show the count after it was raised, release lines
  // the count before it is lowered, so (3), (2), (1) ends at zero. The fourth release finds
  // LoadedPath already cleared, so its line has the bare file name and 0.
  const std::vector<std::string> expected = {
      "QzDll: " + path,
      "QzDll: " + path + Cp(" загружен (1)"_cp),
      "QzDll: " + path + Cp(" загружен (2)"_cp),
      "QzDll: " + path + Cp(" загружен (3)"_cp),
      "QzDll: " + path + Cp(" выгружен (3)"_cp),
      "QzDll: " + path + Cp(" выгружен (2)"_cp),
      "QzDll: " + path + Cp(" выгружен (1)"_cp),
      Cp("QzDll: QzTestMod.so выгружен (0)"_cp),
  };
  EXPECT_EQ(dll, expected);

  // Loaded afresh, the module starts from nothing.
  ASSERT_TRUE(d->Load());
  // The journal entry of VoidCall was never read before the release. An empty journal now proves
  // that the library really left memory and did not merely lose its handle.
  EXPECT_EQ(Journal(*d), "");
}

TEST_F(Binding, DestroyingALoadedBindingFreesTheLibraryOnce) {
  HostLog(20);
  auto d = Bound("QzTestMod");
  d->Load();
  d->Load();
  d->CallVoid("VoidCall");
  const std::string path = d->LoadedPath;
  // The binding holds three loads at this point. Destroying it must drop them all in one step,
  // which the log shows as a single release line with (1) and none with (3).
  d.reset();
  auto again = Bound("QzTestMod");
  // QzTestMod does not hand out a freed number again, so had the old library stayed in memory this
  // clone would be 1, not 0.
  EXPECT_EQ(again->Clone, 0);
  EXPECT_EQ(Journal(*again), "");
  std::vector<std::string> log = LogTexts(dir_ + "host/");
  EXPECT_EQ(Count(log, "Host: (20) QzDll: " + path + Cp(" выгружен (1)"_cp)), 1);
  EXPECT_EQ(Count(log, "Host: (20) QzDll: " + path + Cp(" выгружен (3)"_cp)), 0);
}

// A window that releases its module when it closes, closed while the module
// lets messages through inside a call made from it: the close waits until
// the call has returned, so the module is still there to return from, and
// goes after it.
TEST_F(Binding, AWindowClosedDuringACallClosesOnceTheCallReturned) {
  auto d = Bound("QzTestMod");
  ui::Form window;
  window.SetName("FormWithModule");
  std::vector<std::string> order;
  // This handler gives back the one load the binding has, so running it early would remove the
  // library while PumpFunc is still on the stack.
  window.OnClose = [&](ui::Object*, ui::CloseAction&) {
    order.push_back("closed");
    d->Unload();
  };
  ui_->OnPump = [&] {
    // The hook removes itself first, so later pumping, such as that of the modal loop, does not
    // ask for the close a second time.
    ui_->OnPump = nullptr;
    order.push_back("closing");
    window.UserClose();
  };
  std::int32_t answer = 0;
  std::string journal;
  // This runs inside ShowModal. PumpFunc lets messages through, the hook calls UserClose, and that
  // request has to stay pending until this handler is done. The journal is read here because after
  // the close there is no library to ask.
  ui_->Answer("FormWithModule", [&](ui::Form&) {
    answer = d->FuncClone("PumpFunc");
    order.push_back("returned");
    journal = Journal(*d);
  });
  EXPECT_EQ(window.ShowModal(), ui::mrCancel);
  EXPECT_EQ(answer, 200);
  EXPECT_EQ(journal, "PumpFunc begins;PumpFunc ends;");
  // "closing" comes from inside the call, "returned" from after it, and "closed" from OnClose. Any
  // other order would mean that the module was released under a running call.
  EXPECT_EQ(order, (std::vector<std::string>{"closing", "returned", "closed"}));
  EXPECT_TRUE(d->Unloaded());
}

TEST_F(Binding, LogLinesOnlyWhenTheHostLogWantsLevel20) {
  HostLog(10);
  auto d = Bound("QzTestMod");
  d->Unload();
  // The binding writes its lines at level 20, so a host log set to 10 stays empty through both a
  // load and a release.
  EXPECT_TRUE(LogLines(dir_ + "host/").empty());
}

TEST_F(Binding, EveryCallShapeHandsOverItsArguments) {
  auto d = Bound("QzTestMod");
  d->CloneCreate();  // a second clone, so the clone number shows
  // The expected journal texts below contain this number. Clone 0 would not do, since it could not
  // be told from an argument that was never handed over.
  ASSERT_EQ(d->Clone, 1);

  d->CallVoid("VoidCall");
  d->CallClone("CloneCall");
  d->CallText("TextCall", Cp("т"_cp));
  d->CallText("TextCall", "");
  d->CallCloneText("CloneTextCall", "a");
  d->CallCloneText3("CloneText3Call", "a", "b", "c");
  d->CallCloneInt("CloneIntCall", -5);
  d->CallInt("IntCall", 7);
  // Entries stand in call order with their arguments between bars. The second TextCall ends in a
  // bar with nothing behind it, so an empty text arrives as an empty string.
  EXPECT_EQ(
      Journal(*d),
      "VoidCall;CloneCall|1;TextCall|т;TextCall|;CloneTextCall|1|a;CloneText3Call|1|a|b|c;CloneIntCall|1|-5;IntCall|7;"_cp);

  std::int32_t value = 0;
  d->CallPointer("PointerCall", &value);
  EXPECT_EQ(value, 42);
  std::string text = "preset";
  d->CallBuffer("BufferCall", text, 10);
  EXPECT_EQ(text, "ok");
  text = "in";
  // The last argument is the capacity in characters, and the module receives it too. The answer is
  // cut to those four, "answ"; the test further down gets "ans" for three.
  d->CallCloneBuffer("CloneBufferCall", text, 4);
  EXPECT_EQ(text, "answ");
  EXPECT_EQ(Journal(*d), "PointerCall;BufferCall|preset;CloneBufferCall|1|in|4;");

  // The expected answers of these functions are all nonzero, because zero is what a missing export
  // yields and would hide a call that never happened.
  EXPECT_EQ(d->FuncClone("CloneFunc"), 101);
  EXPECT_EQ(d->FuncCloneStatic("CloneFunc"), 101);
  EXPECT_EQ(d->FuncCloneText("CloneTextFunc", "abc"), 1003);
  EXPECT_EQ(d->FuncCloneText2("CloneText2Func", "a", "b"), 2);
  EXPECT_EQ(d->FuncCloneText3("CloneText3Func", "a", "b", "c"), 3);
  EXPECT_EQ(d->FuncCloneText2Int("CloneText2IntFunc", "a", "b", 21), 42);
  EXPECT_EQ(d->FuncCloneTextInt("CloneTextIntFunc", "a", 9), 10);
  EXPECT_EQ(d->FuncText("TextFunc", "abcd"), 4);
  EXPECT_EQ(d->FuncText2("Text2Func", "x", "y"), 22);
  EXPECT_EQ(Journal(*d), "CloneTextFunc|1|abc;CloneText2Func|1|a|b;CloneText3Func|1|a|b|c;"
                         "CloneText2IntFunc|1|a|b|21;CloneTextIntFunc|1|a|9;TextFunc|abcd;Text2Func|x|y;");

  // A Boolean is the lowest byte of the answer.
  EXPECT_TRUE(d->FuncClonePointer("ClonePointerFunc", &value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(d->FuncClonePointer("ClonePointerFalse", &value));

  // The same string is input and output: its text travels to the module in the buffer and is
  // replaced by the answer.
  text = "start";
  EXPECT_TRUE(d->FuncCloneBuffer("CloneBufferFunc", text, 1023));
  EXPECT_EQ(text, "was|start");
  EXPECT_TRUE(d->FindClone("Find1", "k", text, 1023));
  EXPECT_EQ(text, "Find1|k");
  // FindTextsOut takes the shape of the call from its arguments: plain texts are inputs, and each
  // TOut pairs a result string with its capacity. The export must have the same number of both in
  // the same order.
  EXPECT_TRUE(d->FindTextsOut("Find2", "a", "b", TOut{text, 1023}));
  EXPECT_EQ(text, "Find2|a|b");
  EXPECT_TRUE(d->FindTextsOut("Find3", "a", "b", "c", TOut{text, 1023}));
  EXPECT_EQ(text, "Find3|a|b|c");
  EXPECT_TRUE(d->FindTextsOut("Find4", "a", "b", "c", "d", TOut{text, 1023}));
  EXPECT_EQ(text, "Find4|a|b|c|d");
  EXPECT_TRUE(d->FindTextsOut("Find5", "a", "b", "c", "d", "e", TOut{text, 1023}));
  EXPECT_EQ(text, "Find5|a|b|c|d|e");
  EXPECT_TRUE(d->FindClone2Int("Find2Int", "a", "b", 3, text, 1023));
  EXPECT_EQ(text, "Find2Int|a|b|3");
  const std::string source = "abc";
  // This export overwrites the text it is given, as its answer "xxx" shows. The caller's string
  // stays "abc", so the module must be working on a copy.
  EXPECT_TRUE(d->FindClone("FindScribble", source, text, 1023));
  EXPECT_EQ(text, "FindScribble|xxx");
  EXPECT_EQ(source, "abc");

  std::string o1, o2, o3, o4, o5;
  EXPECT_TRUE(d->FindTextsOut("Out2", "s", TOut{o1, 99}, TOut{o2, 99}));
  EXPECT_EQ(o1 + "," + o2, "s#1,s#2");
  EXPECT_TRUE(d->FindTextsOut("Out3", "t", TOut{o1, 99}, TOut{o2, 99}, TOut{o3, 99}));
  EXPECT_EQ(o1 + "," + o2 + "," + o3, "t#1,t#2,t#3");
  EXPECT_TRUE(d->FindTextsOut("Out4", "u", TOut{o1, 99}, TOut{o2, 99}, TOut{o3, 99}, TOut{o4, 99}));
  EXPECT_EQ(o1 + "," + o4, "u#1,u#4");
  EXPECT_TRUE(d->FindTextsOut("Out5", "v", TOut{o1, 99}, TOut{o2, 99}, TOut{o3, 99}, TOut{o4, 99}, TOut{o5, 99}));
  EXPECT_EQ(o1 + "," + o2 + "," + o3 + "," + o4 + "," + o5, "v#1,v#2,v#3,v#4,v#5");
  EXPECT_TRUE(d->FindTextsOut("Find2Out2", "a", "b", TOut{o1, 99}, TOut{o2, 99}));
  EXPECT_EQ(o1 + "," + o2, "a,b");
  // This shape returns a number instead of a Boolean, here 2, and fills both texts as well.
  EXPECT_EQ(d->FuncCloneOut2("FuncOut2", "w", {o1, 99}, {o2, 99}), 2);
  EXPECT_EQ(o1 + "," + o2, "w#1,w#2");

  EXPECT_TRUE(d->FindText("FindText1", "q", text, 1023));
  EXPECT_EQ(text, "FindText1|q");
  EXPECT_TRUE(d->FindText2("FindText2", "q", "r", text, 1023));
  EXPECT_EQ(text, "FindText2|q|r");
}

// A false answer leaves every result text as the caller preset it.
TEST_F(Binding, FalseAnswersLeaveTheResultTexts) {
  auto d = Bound("QzTestMod");
  // The five presets differ, so a result written to the wrong output would show in the joined text
  // at the end.
  std::string t = "keep", o1 = "k1", o2 = "k2", o3 = "k3", o4 = "k4", o5 = "k5";
  // The first text "none" makes the test exports answer false. The variable t goes through eight
  // calls without being reset, so a change by any of them would show in the single check after
  // them.
  EXPECT_FALSE(d->FindClone("Find1", "none", t, 1023));
  EXPECT_FALSE(d->FindTextsOut("Find2", "none", "b", TOut{t, 1023}));
  EXPECT_FALSE(d->FindTextsOut("Find3", "none", "b", "c", TOut{t, 1023}));
  EXPECT_FALSE(d->FindTextsOut("Find4", "none", "b", "c", "d", TOut{t, 1023}));
  EXPECT_FALSE(d->FindTextsOut("Find5", "none", "b", "c", "d", "e", TOut{t, 1023}));
  EXPECT_FALSE(d->FindClone2Int("Find2Int", "none", "b", 1, t, 1023));
  EXPECT_FALSE(d->FindText("FindText1", "none", t, 1023));
  EXPECT_FALSE(d->FindText2("FindText2", "none", "b", t, 1023));
  EXPECT_EQ(t, "keep");
  EXPECT_FALSE(d->FindTextsOut("Out2", "none", TOut{o1, 9}, TOut{o2, 9}));
  EXPECT_FALSE(d->FindTextsOut("Out3", "none", TOut{o1, 9}, TOut{o2, 9}, TOut{o3, 9}));
  EXPECT_FALSE(d->FindTextsOut("Out4", "none", TOut{o1, 9}, TOut{o2, 9}, TOut{o3, 9}, TOut{o4, 9}));
  EXPECT_FALSE(d->FindTextsOut("Out5", "none", TOut{o1, 9}, TOut{o2, 9}, TOut{o3, 9}, TOut{o4, 9}, TOut{o5, 9}));
  EXPECT_FALSE(d->FindTextsOut("Find2Out2", "none", "b", TOut{o1, 9}, TOut{o2, 9}));
  EXPECT_EQ(d->FuncCloneOut2("FuncOut2", "none", {o1, 9}, {o2, 9}), 0);
  EXPECT_EQ(o1 + o2 + o3 + o4 + o5, "k1k2k3k4k5");
}

// The buffer comes preset with the variable's text cut to MaxLen.
TEST_F(Binding, TheBufferComesPresetAndCut) {
  auto d = Bound("QzTestMod");
  std::string text = "0123456789";
  d->CallBuffer("BufferCall", text, 8);
  // Ten characters meet a capacity of 8, so the module sees "01234567". With a capacity of 20
  // below, the text arrives whole.
  EXPECT_EQ(Journal(*d), "BufferCall|01234567;");
  text = "0123456789";
  EXPECT_TRUE(d->FuncCloneBuffer("CloneBufferFunc", text, 20));
  EXPECT_EQ(text, "was|0123456789");
  text = "0123456789";
  d->CallCloneBuffer("CloneBufferCall", text, 3);
  EXPECT_EQ(Journal(*d), "CloneBufferCall|0|012|3;");
  EXPECT_EQ(text, "ans");
}

// A buffer a call used before comes to the next call as a fresh one would:
// nothing of the earlier texts after the new preset.
TEST_F(Binding, ABufferUsedBeforeComesClean) {
  auto d = Bound("QzTestMod");
  // The presets shrink from 20 characters to 2 to none at the same capacity, so a buffer that is
  // used again still holds more old text than new. The three sizes repeat this for small and large
  // buffers.
  for (std::int32_t cap : {40, 1024, 16383}) {
    SCOPED_TRACE(cap);
    std::string text = "0123456789ABCDEFGHIJ";
    EXPECT_TRUE(d->FuncCloneBuffer("CloneBufferFunc", text, cap));
    EXPECT_EQ(text, "was|0123456789ABCDEFGHIJ");
    text = "xy";
    EXPECT_TRUE(d->FuncCloneBuffer("CloneBufferFunc", text, cap));
    EXPECT_EQ(text, "was|xy");
    text.clear();
    EXPECT_TRUE(d->FuncCloneBuffer("CloneBufferFunc", text, cap));
    EXPECT_EQ(text, "was|");
  }
}

// Nothing is called and nothing changes when the export or the library is missing.
TEST_F(Binding, AMissingExportOrLibraryYieldsZero) {
  auto loaded = Bound("QzTestMod");
  TLordDll notLoaded;
  // The casts give both pointers one type, which the braced list needs. Both causes of failure
  // have to look alike to the caller: zero, false, and variables left as they were.
  for (TQzDll* d : {static_cast<TQzDll*>(loaded.get()), static_cast<TQzDll*>(&notLoaded)}) {
    SCOPED_TRACE(d->Handle ? "export missing" : "library not loaded");
    const char* none = "NoSuchExport";
    std::string t = "keep", o1 = "k1", o2 = "k2", o3 = "k3", o4 = "k4", o5 = "k5";
    std::int32_t p = 5;
    EXPECT_FALSE(d->ProcExists(none));
    d->CallVoid(none);
    d->CallClone(none);
    d->CallText(none, "x");
    d->CallCloneText(none, "x");
    d->CallCloneText3(none, "x", "y", "z");
    d->CallCloneInt(none, 1);
    d->CallInt(none, 1);
    d->CallPointer(none, &p);
    d->CallBuffer(none, t, 10);
    d->CallCloneBuffer(none, t, 10);
    EXPECT_EQ(d->FuncClone(none), 0);
    EXPECT_EQ(d->FuncCloneStatic(none), 0);
    EXPECT_EQ(d->FuncCloneText(none, "x"), 0);
    EXPECT_EQ(d->FuncCloneText2(none, "x", "y"), 0);
    EXPECT_EQ(d->FuncCloneText3(none, "x", "y", "z"), 0);
    EXPECT_EQ(d->FuncCloneText2Int(none, "x", "y", 1), 0);
    EXPECT_EQ(d->FuncCloneTextInt(none, "x", 1), 0);
    EXPECT_FALSE(d->FuncClonePointer(none, &p));
    EXPECT_FALSE(d->FuncCloneBuffer(none, t, 10));
    EXPECT_FALSE(d->FindClone(none, "x", t, 10));
    EXPECT_FALSE(d->FindTextsOut(none, "x", "y", TOut{t, 10}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", "y", "z", TOut{t, 10}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", "y", "z", "w", TOut{t, 10}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", "y", "z", "w", "v", TOut{t, 10}));
    EXPECT_FALSE(d->FindClone2Int(none, "x", "y", 1, t, 10));
    EXPECT_FALSE(d->FindTextsOut(none, "x", TOut{o1, 9}, TOut{o2, 9}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", TOut{o1, 9}, TOut{o2, 9}, TOut{o3, 9}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", TOut{o1, 9}, TOut{o2, 9}, TOut{o3, 9}, TOut{o4, 9}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", TOut{o1, 9}, TOut{o2, 9}, TOut{o3, 9}, TOut{o4, 9}, TOut{o5, 9}));
    EXPECT_FALSE(d->FindTextsOut(none, "x", "y", TOut{o1, 9}, TOut{o2, 9}));
    EXPECT_EQ(d->FuncCloneOut2(none, "x", {o1, 9}, {o2, 9}), 0);
    EXPECT_EQ(d->FuncText(none, "x"), 0);
    EXPECT_EQ(d->FuncText2(none, "x", "y"), 0);
    EXPECT_FALSE(d->FindText(none, "x", t, 10));
    EXPECT_FALSE(d->FindText2(none, "x", "y", t, 10));
    EXPECT_EQ(t + o1 + o2 + o3 + o4 + o5, "keepk1k2k3k4k5");
    EXPECT_EQ(p, 5);
  }
  EXPECT_EQ(notLoaded.Alarm(), 0);
  EXPECT_EQ(notLoaded.Retreat(), 0);
  EXPECT_EQ(notLoaded.Version(), "");
  EXPECT_EQ(notLoaded.Execute(), 0);
}

// A result longer than the caller's capacity: each kind as it says.
TEST_F(Binding, AResultLongerThanTheBuffer) {
  auto d = Bound("QzTestMod");
  std::string title, text, button;
  ui_->Answer("*", [&](ui::Form& f) {
    title = f.Caption();
    text = ui::FindIn<ui::Label>(f, "Label1")->Caption();
    ui::Control* ok = ui::FindControl(f, "OKButton");
    button = ok->Caption();
    ui::Click(ok);
  });
  std::string result = "pre";
  // The result needs 6 characters and 3 are offered. The checked kind then answers false, keeps
  // the text and reports both numbers in its window, "(3 < 6)".
  EXPECT_FALSE(d->FindClone("LongChecked", "abcdef", result, 3));
  EXPECT_EQ(result, "pre");
  EXPECT_EQ(title, "Внимание! ОШИБКА!"_cp);
  EXPECT_EQ(button, "Продолжить"_cp);
  EXPECT_EQ(
      text,
      "\rНЕДОСТАТОЧНО ПАМЯТИ!\r(3 < 6)\r\rСообщение не должно появляться!\r\rОБЯЗАТЕЛЬНО СООБЩИТЕ РАЗРАБОТЧИКУ\rили обслуживающему персоналу!\r"_cp);
  // Six characters fit a capacity of 6 exactly, so the capacity does not count the closing zero.
  EXPECT_TRUE(d->FindClone("LongChecked", "abcdef", result, 6));
  EXPECT_EQ(result, "abcdef");

  result = "pre";
  EXPECT_TRUE(d->FindClone("LongTruncMin", "abcdef", result, 3));
  EXPECT_EQ(result, "abc");
  // Cut as well; the full length the module reports never reads past the buffer.
  result = "pre";
  EXPECT_TRUE(d->FindClone("LongTruncFull", "abcdef", result, 3));
  EXPECT_EQ(result, "abc");
  // A failed lookup of a truncating kind: false, the text as it was.
  for (const char* kind : {"LongTruncMin", "LongTruncFull"}) {
    result = "pre";
    // An empty search text makes these exports answer false. The preset of 3 characters goes out
    // cut to 2, so "pre" survives only because the string is not read back from the buffer after a
    // false answer.
    EXPECT_FALSE(d->FindClone(kind, "", result, 2));
    EXPECT_EQ(result, "pre");
  }
}

TEST_F(Binding, VersionOfTheModule) {
  auto d = Bound("QzTestMod");
  EXPECT_EQ(d->Version(), "20180220");
  std::string v = "x";
  d->VersionYYYYMMDD(v);
  EXPECT_EQ(v, "20180220");
  auto bare = Bound("QzTestBare");
  EXPECT_EQ(bare->Version(), "");
}

// The log folder goes by the older name where the module lacks LogPathSet;
// a module with neither is not called.
TEST_F(Binding, LogFolderByEitherName) {
  auto older = Bound("QzTestOld");
  older->LogPathSet(Folder("old"));
  older->LogLevelSet(7);
  std::string info;
  ASSERT_TRUE(older->FuncCloneBuffer("CloneInfo", info, 4095));
  // The line breaks on both sides make this a match of the whole line; a level of 70 would not
  // pass for 7 below.
  EXPECT_NE(info.find("\nLogFolder=" + dir_ + "old/\n"), std::string::npos) << info;
  EXPECT_NE(info.find("\nLogLevel=7\n"), std::string::npos);

  auto bare = Bound("QzTestBare");
  EXPECT_EQ(bare->Clone, -1);  // no CloneCreate either
  bare->LogPathSet(dir_);
  bare->LogDefine();
  bare->LogEnable();
  // The export counts the calls made to the module, this one included. An answer of 1 shows that
  // the three log calls before it did not reach the module.
  EXPECT_EQ(bare->FuncClone("CountCalls"), 1);
}

TEST_F(Binding, TheIconReachesTheModule) {
  ui::Bitmap icon(2, 2, ui::Rgb(1, 2, 3));
  // The two coloured pixels sit on opposite corners, so swapping rows with columns or turning the
  // picture upside down would exchange them in the answer.
  icon.SetPixel(1, 0, ui::Rgb(255, 0, 0));
  icon.SetPixel(0, 1, ui::Rgb(0, 0, 255));
  for (const char* module : {"QzTestMod", "QzTestOld"}) {
    SCOPED_TRACE(module);
    auto d = Bound(module);
    std::string info;
    d->CallBuffer("IconInfo", info, 200);
    EXPECT_EQ(info, "0x0");
    d->AppIconDefine(icon);
    d->CallBuffer("IconInfo", info, 200);
    // Pixels are listed row by row with blue first: Rgb(1, 2, 3) reads 030201, red at (1, 0) reads
    // 0000FF and blue at (0, 1) reads FF0000.
    EXPECT_EQ(info, "2x2 030201 0000FF FF0000 030201");
  }
  TQzDllFrm notLoaded;
  notLoaded.IconDefine(icon);  // nothing to hand it to
}

}  // namespace
