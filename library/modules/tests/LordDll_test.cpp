// The common module protocol as a host drives it: set-up of both
// generations, the named exports, one command from load to release and its
// clean-up order, and two modules in use at once.
#include "library/modules/LordDll.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "library/tests/ModuleFixture.h"
#include "platform/file.h"

namespace ui = plat::ui;

namespace {

using std::int32_t;

// Reads a module's state back through its own exports: CloneInfo answers with lines of the form
// name=value, JournalGet with the calls the module noted.
class Lord : public ModuleFixture {
 protected:
  static std::string Info(TQzDll& d) {
    std::string info;
    d.FuncCloneBuffer("CloneInfo", info, 4095);
    return info;
  }
  static std::string Field(TQzDll& d, const std::string& name) {
    std::string info = Info(d);
    // The first line has no newline before it and needs its own test. For the others the newline
    // and "=" pin down the whole name, so "PathSys" does not match "PathSystem=".
    std::size_t p = info.rfind(name + "=", 0) == 0 ? 0 : info.find("\n" + name + "=");
    // Tells a name that is not listed from one whose value is empty.
    if (p == std::string::npos) return "<none>";
    if (p != 0) ++p;
    p += name.size() + 1;
    // On the last line find returns npos, and substr then simply stops at the end of the text.
    return info.substr(p, info.find('\n', p) - p);
  }
  static std::string Journal(TQzDll& d) {
    std::string j;
    d.FuncCloneBuffer("JournalGet", j, 4095);
    return j;
  }
  // Brings different spellings of one folder to a common form, so that they can be compared as
  // text.
  static std::string Native(const std::string& path) { return plat::NativePath(path).value_or("?"); }
};

TEST_F(Lord, NewerSetUpHandsTheParents) {
  // The folders are made first because the paths below climb out of them with "..", which a POSIX
  // system resolves only through directories that exist.
  std::filesystem::create_directories(dir_ + "root/WinOrvel/Data");
  std::filesystem::create_directories(dir_ + "root/System");
  TLordDll d;
  d.Candidates.push_back(Built("QzTestMod"));
  ASSERT_TRUE(d.Load());
  TLordFolders f;
  f.App = dir_ + "root\\WinOrvel\\";
  f.Data = dir_ + "root\\WinOrvel\\Data\\";
  f.System = dir_ + "root\\System\\";
  f.PrnApp = "viewer";
  d.SetUpNewer(f, 2017, 3);
  EXPECT_EQ(Field(d, "PathQzBase"), f.App + "..\\");
  // Data lies two levels below the root and so climbs twice, while the other two folders climb
  // once.
  EXPECT_EQ(Field(d, "PathBD"), f.Data + "..\\..\\");
  EXPECT_EQ(Field(d, "PathSys"), f.System + "..\\");
  EXPECT_EQ(Field(d, "PathExp"), f.Data + "..\\..\\");
  EXPECT_EQ(Field(d, "PrnApp"), "viewer");
  EXPECT_EQ(Field(d, "Year"), "2017");
  EXPECT_EQ(Field(d, "Month"), "3");
  // The module derives the same folders back from the parents.
  ASSERT_NE(d.Alarm(), 0);
  // Compared in native form, since the module builds these paths from the parents and may spell
  // them differently from the host.
  EXPECT_EQ(Native(Field(d, "PathApp")), Native(f.App));
  EXPECT_EQ(Native(Field(d, "PathData")), Native(f.Data));
  EXPECT_EQ(Native(Field(d, "PathSystem")), Native(f.System));
  // The year is a folder of its own and the month is padded to two digits: 3 becomes "03".
  EXPECT_EQ(Field(d, "RecordFile"), Field(d, "PathData") + "2017\\Testa03.QzB");
  EXPECT_NE(d.Retreat(), 0);
}

TEST_F(Lord, OlderSetUpHandsTheFoldersReadyMade) {
  // The braces fill the members by position, so this line depends on their order in TLordFolders.
  TLordFolders f{"app\\", "data\\", "sys\\", "sys\\Kimsa\\", "dll\\", "viewer", "rtf\\"};
  struct Case {
    const char* fileName;
    const char* expectedStem;
  };
  // An empty file name leaves the module with its own stem, "Testo".
  for (Case c : {Case{"Tessar", "Tessar"}, Case{"", "Testo"}}) {
    SCOPED_TRACE(c.fileName);
    // A new binding for each case keeps the first file name from reaching the second.
    TLordDll d;
    d.Candidates.push_back(Built("QzTestOld"));
    ASSERT_TRUE(d.Load());
    d.SetUpOlder(f, c.fileName, 2010, 12);
    EXPECT_EQ(Field(d, "PathApp"), "app\\");
    EXPECT_EQ(Field(d, "PathData"), "data\\");
    EXPECT_EQ(Field(d, "PathSystem"), "sys\\");
    EXPECT_EQ(Field(d, "PathKimsa"), "sys\\Kimsa\\");
    EXPECT_EQ(Field(d, "PathSysDll"), "dll\\");
    EXPECT_EQ(Field(d, "PrnApp"), "viewer");
    EXPECT_EQ(Field(d, "PrnPath"), "rtf\\");
    EXPECT_EQ(Field(d, "FileName"), c.expectedStem);
    EXPECT_EQ(Field(d, "RecordFile"), "data\\2010\\" + std::string(c.expectedStem) + "12.QzB");
    // The older module takes no parents; their setters are skipped.
    d.PathQzBaseSet("x");
    EXPECT_EQ(Field(d, "PathQzBase"), "");
  }
}

TEST_F(Lord, NamedQueriesAndChoosing) {
  TLordDll d;
  d.Candidates.push_back(Built("QzTestMod"));
  ASSERT_TRUE(d.Load());
  std::string text = "old";
  EXPECT_TRUE(d.FindNameOfCard("1", text));
  EXPECT_EQ(text, "Один"_cp);
  text = "old";
  EXPECT_FALSE(d.FindNameOfCard("2", text));
  // A miss leaves the caller's text alone; the Def variant below writes the default instead.
  EXPECT_EQ(text, "old");
  d.FindNameOfCardDef("2", "default", text);
  EXPECT_EQ(text, "default");
  d.FindNameOfCardDef("1", "default", text);
  EXPECT_EQ(text, "Один"_cp);
  d.FindkItOfCardDef("1", "default", text);  // the module lacks it
  // A query the module does not export ends like a card that was not found.
  EXPECT_EQ(text, "default");
  EXPECT_FALSE(d.FindkItOfCard("1", text));

  std::string code = "12";
  EXPECT_TRUE(d.ExecuteCard(code));
  // The code goes in and out through the same string, and a refused choice leaves it unchanged.
  EXPECT_EQ(code, "K12");
  code = "cancel";
  EXPECT_FALSE(d.ExecuteCard(code));
  EXPECT_EQ(code, "cancel");

  d.APoleSet("a");
  EXPECT_EQ(Field(d, "APole"), "a");
  d.BuhUchSet("x");  // not exported by this module: skipped
  d.MROTSet(5);
}

// A binding that records the steps of a command.
struct Recorder : TLordDll {
  // The list is held by reference and has to outlive the binding, because the destructor still
  // writes to it.
  explicit Recorder(std::vector<std::string>& steps) : steps(steps) {}
  ~Recorder() override { steps.push_back("destroy"); }
  bool LoadDll(bool withMessage) override {
    steps.push_back("load");
    return TLordDll::LoadDll(withMessage);
  }
  void LogDisable() override {
    steps.push_back("logdisable");
    TLordDll::LogDisable();
  }
  int32_t Alarm() override {
    steps.push_back("alarm");
    // The failing variant answers 0 without passing the call on, so the module's own Alarm does
    // not run.
    return failAlarm ? 0 : TLordDll::Alarm();
  }
  int32_t Retreat() override {
    steps.push_back("retreat");
    return TLordDll::Retreat();
  }
  void Unload() override {
    // Recorded only while the object is still a Recorder; a virtual call from the base destructor
    // would not arrive here.
    steps.push_back("unload");
    TLordDll::Unload();
  }
  std::vector<std::string>& steps;
  bool failAlarm = false;
};

TEST_F(Lord, ACommandUndoesItsStepsInReverse) {
  const ui::Bitmap icon;
  struct Case {
    const char* name;
    bool present;    // the module can be loaded
    bool failAlarm;  // its Alarm answers 0
    bool fail;       // the host's work throws
    // Clean-up mirrors what succeeded: without a successful Alarm there is no retreat, and without
    // a load there is nothing to unload.
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"Normal", true, false, false, {"load", "alarm", "retreat", "logdisable", "unload", "destroy"}},
      {"ExceptionInTheWork", true, false, true, {"load", "alarm", "retreat", "logdisable", "unload", "destroy"}},
      {"AlarmFails", true, true, false, {"load", "alarm", "logdisable", "unload", "destroy"}},
      {"LoadFails", false, false, false, {"load", "destroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> steps;
    try {
      auto dll = std::make_unique<Recorder>(steps);
      dll->Candidates.push_back(c.present ? Built("QzTestOld") : dir_ + "none.so");
      dll->failAlarm = c.failAlarm;
      // Ownership moves into use, and dll is null from here on.
      TLordUse<Recorder> use(std::move(dll));
      // Registered before Execute, because the module's window is modal and needs its answer while
      // that call is still running.
      ui_->Answer("QzTestOldForm", [](ui::Form& f) { f.SetModalResult(1); });
      if (use.LoadQuiet()) {
        use.SetUpLog(Folder("mod"), 10, icon);
        if (use.Alarm()) {
          use->Execute();
          // Skips both Finish calls, so the destructor of use has to do the clean-up while the
          // stack unwinds, in the same order.
          if (c.fail) throw std::runtime_error("host failed");
        }
        use.Finish();
        // Must add no steps; a second retreat or unload would break the comparison below.
        use.Finish();  // once only
      }
    } catch (const std::runtime_error&) {
      EXPECT_TRUE(c.fail);
    }
    // Compared outside the try block, after use is gone, so that "destroy" is already in the list.
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(Lord, OneCommandFromLoadToRelease) {
  std::filesystem::create_directories(dir_ + "root");
  // Puts the module below the App folder, where AddProgramCandidates is expected to find it.
  Place("QzTestMod", "root/WinOrvel/Dll/QzTestMod.so");
  TLordFolders f;
  f.App = dir_ + "root/WinOrvel/";
  f.Data = dir_ + "root/WinOrvel/Data/";
  f.System = dir_ + "root/System/";
  {
    // Finish is not called here: the end of this block releases the module, and the log is read
    // only after that.
    TLordUse<> use;
    use->AddProgramCandidates(f.App, "QzTestMod");
    use->SetMissingModule("QzTestMod");
    ASSERT_TRUE(use.Load());
    use.SetUpLog(Folder("mod"), 10, ui::Bitmap(1, 1));
    use->SetUpNewer(f, 2016, 5);
    ASSERT_TRUE(use.Alarm());
    ui_->Answer("QzTestModForm", [](ui::Form& f) { f.SetModalResult(1); });
    EXPECT_NE(use->Execute(), 0);
    // Has to be read before the release, since the journal comes from the loaded module.
    EXPECT_EQ(Journal(use.Dll()), "Open(0);Execute(0);");
  }
  std::vector<std::string> log = LogTexts(dir_ + "mod/");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "QzTestMod: (0) ~~~~~~~~~~~~~~~~~~~~");
  // The test never calls Retreat itself, so this line proves that the release did. It is searched
  // for anywhere in the log, as further lines follow it.
  EXPECT_NE(std::find(log.begin(), log.end(), "QzTestMod: (10) Retreat(0): AlarmCount=0"), log.end());
}

// Two modules at once: each keeps its own log settings and clones.
TEST_F(Lord, TwoModulesKeepTheirOwnState) {
  HostLog(20);
  const ui::Bitmap icon;
  TLordUse<> a, b;
  a->Candidates.push_back(Built("QzTestMod"));
  b->Candidates.push_back(Built("QzTestOld"));
  ASSERT_TRUE(a.Load());
  ASSERT_TRUE(b.Load());
  // Each module numbers its own clones, so both may hold number 0 at once.
  EXPECT_EQ(a->Clone, 0);
  EXPECT_EQ(b->Clone, 0);
  a.SetUpLog(Folder("a"), 10, icon);
  b.SetUpLog(Folder("b"), 0, icon);
  // Calls the export directly, as a module would log for itself. The cast has to match the
  // export's real signature, because the compiler can't check it.
  auto line = [](TQzDll& d, int32_t level, const char* text) {
    reinterpret_cast<void (*)(int32_t, const char*)>(plat::FindExport(d.Handle, "LogLine"))(level, text);
  };
  // Module a logs up to level 10 and b only level 0, so "five" reaches a's log alone, while "zero"
  // reaches both.
  line(a.Dll(), 5, "five");
  line(b.Dll(), 5, "five");
  line(a.Dll(), 0, "zero");
  line(b.Dll(), 0, "zero");
  LogWrite(0, "host");
  const std::vector<std::string> expectA = {Cp("QzTestMod: (0) .................... Версия=20180220"_cp),
                                            "QzTestMod: (5) five", "QzTestMod: (0) zero"};
  EXPECT_EQ(LogTexts(dir_ + "a/"), expectA);
  EXPECT_EQ(LogTexts(dir_ + "b/"), std::vector<std::string>{"QzTestOld: (0) zero"});
  std::vector<std::string> host = LogTexts(dir_ + "host/");
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.back(), "Host: (0) host");
  // No module line may end up in the host's log, though all three write within one process.
  for (const std::string& l : host) EXPECT_EQ(l.rfind("Host: ", 0), 0u) << l;
}

// Two modules and the host share one window layer: each module's window
// opens modally over the one below it, and every timer keeps running.
TEST_F(Lord, ModuleWindowsOpenOverTheHostsAndTimersKeepRunning) {
  const ui::Bitmap icon;
  TLordUse<> a, b;
  a->Candidates.push_back(Built("QzTestMod"));
  b->Candidates.push_back(Built("QzTestOld"));
  ASSERT_TRUE(a.Load());
  ASSERT_TRUE(b.Load());
  a.SetUpLog(Folder("a"), 10, icon);
  b.SetUpLog(Folder("b"), 10, icon);
  std::filesystem::create_directories(dir_ + "root");
  a->PathQzBaseSet(dir_ + "root\\");
  a->PathBDSet(dir_ + "root\\");
  a->PathSysSet(dir_ + "root\\");
  a->PathExpSet(dir_ + "root\\");
  ASSERT_TRUE(a.Alarm());
  ASSERT_TRUE(b.Alarm());

  ui::Form host;
  host.SetName("HostForm");
  int hostTicks = 0;
  // The host form is passed as the owner, so the timer is not deleted here.
  auto* timer = new ui::Timer(&host);
  timer->SetInterval(100);
  timer->OnTimer = [&](ui::Object*) { ++hostTicks; };

  int32_t executedA = -1, executedB = -1;
  // Lets the innermost handler check the window below its own.
  ui::Form* formA = nullptr;
  // The three handlers nest: the host's runs a, whose window's handler runs b, so both Execute
  // calls are still open when the last window appears.
  ui_->Answer("HostForm", [&](ui::Form& f) {
    executedA = a->Execute();
    f.SetModalResult(2);
  });
  ui_->Answer("QzTestModForm", [&](ui::Form& f) {
    formA = &f;
    ASSERT_EQ(ui::App().ModalStack().size(), 2u);
    EXPECT_EQ(ui::App().ModalStack()[0], &host);
    EXPECT_EQ(ui::App().ModalStack()[1], &f);
    // Time moves only through Advance. After 250 the caption shows 2 ticks, which fits one tick
    // per 100.
    ui_->Advance(250);
    EXPECT_EQ(f.Caption(), "QzTestMod 2");
    executedB = b->Execute();
    f.SetModalResult(1);
  });
  ui_->Answer("QzTestOldForm", [&](ui::Form& f) {
    const auto& stack = ui::App().ModalStack();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1], formA);
    EXPECT_EQ(stack[2], &f);
    EXPECT_EQ(ui::App().ActiveForm(), &f);
    ui_->Advance(300);
    EXPECT_EQ(f.Caption(), "QzTestOld 3");
    // a's window is covered but goes on counting: 250 + 300 = 550 gives 5 ticks. b's window opened
    // at 250 and has seen only 300, hence its 3.
    EXPECT_EQ(formA->Caption(), "QzTestMod 5");
    f.SetModalResult(1);
  });
  EXPECT_EQ(host.ShowModal(), 2);
  EXPECT_EQ(executedA, 1);
  EXPECT_EQ(executedB, 1);
  // The host's timer spans both advances: 550 at an interval of 100 gives 5 full ticks.
  EXPECT_EQ(hostTicks, 5);
  EXPECT_TRUE(ui::App().ModalStack().empty());
  // An answer left over would mean that a window never opened and that the checks in its handler
  // never ran.
  EXPECT_TRUE(ui_->UnusedAnswers().empty());
}

}  // namespace
