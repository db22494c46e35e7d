#pragma once
// The frame cases the older-generation module builds share, one body each
// over a table of a build's differences, run by each build's own test on its
// own built library: the clone rows through the raw exports (reuse, the cut
// stem, Alarm and Retreat nesting, the version); the sisters bound one by
// one with their set-up and released in their order, the real ones found,
// and the module test host's protocol (FrameCases, over a fixture of the
// timesheet tests' tree); a build's library installed in a program tree and
// driven through its binding class (InstalledModuleFixture).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "library/modules/LordDll.h"
#include "library/tests/msg_script.h"
#include "modules/common/tests/host_fixture.h"
#include "modules/common/tests/older_use.h"
#include "modules/common/tests/ref_calls.h"

namespace qztest {

// ---- the clone rows through the raw exports ----

struct CloneRowsCase {
  std::string Stem;  // the default file stem
  std::string Version;
  // The whole stem into a buffer of this capacity: answered true, or (false)
  // its full length told.
  std::int32_t WholeCapacity = 1023;
  bool WholeAnswered = true;
  // A Retreat before any Alarm: 1, nothing changes.
  bool RetreatFirst = false;
  // The version over a buffer of '~' compared on this many bytes (9: its
  // terminating zero too); 0: over a zeroed buffer, as text.
  std::size_t VersionBytes = 0;
  // The build's own calls: on clone 0 before it is freed, and after the
  // nesting of clone 1.
  std::function<void(const RawModule&)> BeforeFree, AfterNesting;
};

// Clone 0 freed is taken again with its defaults; the stem whole and cut
// (the full length told); Alarm always 1, a Retreat past the last still 1.
inline void CloneRowsReused(const RawModule& m, const CloneRowsCase& k) {
  using ::testing::ElementsAre;
  ASSERT_TRUE(m.Loaded());
  auto create = m.Get<void (*)(std::int32_t*)>("CloneCreate");
  auto release = m.Get<void (*)(std::int32_t)>("CloneFree");
  auto stem = m.Get<void (*)(std::int32_t, const char*)>("FileNameSet");
  auto alarm = m.Get<QzBool (*)(std::int32_t)>("Alarm");
  auto retreat = m.Get<QzBool (*)(std::int32_t)>("Retreat");
  std::int32_t n[3] = {-1, -1, -1};
  create(&n[0]);
  create(&n[1]);
  stem(0, "Other");
  if (k.BeforeFree) k.BeforeFree(m);
  release(0);
  create(&n[2]);  // the free row again, with its defaults
  EXPECT_THAT(n, ElementsAre(0, 1, 0));
  auto whole = RawCall(m, 0, "FileNameGet", {}, "", k.WholeCapacity);
  if (k.WholeAnswered) {
    EXPECT_TRUE(whole.ok);
  }
  EXPECT_EQ(whole.text, k.Stem);
  if (!k.WholeAnswered) {
    EXPECT_EQ(whole.length, std::int32_t(k.Stem.size()));
  }
  auto cut = RawCall(m, 0, "FileNameGet", {}, "", 3);
  EXPECT_EQ(cut.text, k.Stem.substr(0, 3));
  EXPECT_EQ(cut.length, std::int32_t(k.Stem.size()));  // the full length: the caller sees the cut
  if (k.RetreatFirst) {
    EXPECT_EQ(retreat(1), 1);  // at 0: nothing changes
  }
  EXPECT_EQ(alarm(1), 1);
  EXPECT_EQ(alarm(1), 1);  // nested: nothing made again
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  EXPECT_EQ(retreat(1), 1);
  if (k.AfterNesting) k.AfterNesting(m);
  for (std::int32_t c : {0, 1}) release(c);
  char version[16];
  if (k.VersionBytes > 0) {
    std::memset(version, '~', sizeof version);
    m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
    EXPECT_EQ(std::string(version, k.VersionBytes), std::string(k.Version.c_str(), k.VersionBytes));
  } else {
    std::memset(version, 0, sizeof version);
    m.Get<void (*)(char*)>("VersionYYYYMMDD")(version);
    EXPECT_STREQ(version, k.Version.c_str());
  }
}

// ---- the sisters of a build in the timesheet tests' tree ----

// The set-up calls a sister gets: the older set-up, or the program and data
// folders only (the employee cards).
inline const std::vector<std::string> kOlderSetUp = {"PathAppSet",    "PathSystemSet", "PathKimsaSet",
                                                     "PathSysDllSet", "PathDataSet",   "YearSet",
                                                     "MonthSet",      "PrnAppSet",     "PrnPathSet"};
inline const std::vector<std::string> kAppDataSetUp = {"PathAppSet", "PathDataSet", "YearSet", "MonthSet"};

struct SistersCase {
  std::string Build;
  // In the order they are bound, each with its set-up.
  std::vector<std::pair<std::string, std::vector<std::string>>> Sisters;
  int Year = 0, Month = 0;
  // Journal lines checked whole: the line that begins so, as it must read
  // ("{data}" standing for the data folder).
  std::vector<std::pair<std::string, std::string>> Lines;
  // The last Retreat makes no call but the releases; else only they are
  // looked at.
  bool ReleasesAlone = false;
  bool NothingSaid = false;  // nothing told, also at the end
  std::function<void()> AfterRaise;
};

struct HostCase {
  std::vector<std::string> Arguments;
  std::string Out;
  std::string Script;       // the windows' answers
  bool YearFolder = false;  // the data folder of the year there
  int Year = 0;
};

// Over a fixture of the timesheet tests' tree (Place, PlaceFakeAs, Raise,
// LogOn, Root, Data and the messages said_) with the build's binding class.
template <class Base, class TDll>
class FrameCases : public Base {
 protected:
  std::vector<std::string> Calls(const FakeJournal& j) const {
    std::vector<std::string> out;
    for (const std::string& l : j.Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }

  // The log set-up, the icon and each sister's own set-up, one by one; a
  // second Alarm only counts; the last Retreat releases them in their order.
  void SistersBoundOneByOne(const SistersCase& k) {
    for (const auto& s : k.Sisters) this->PlaceFakeAs("FakeOlderSister", s.first);
    this->Place({k.Build});
    FakeJournal journal(this->Root() + "journal.txt");
    TDll dll;
    this->LogOn(dll);
    this->Raise(dll, k.Year, k.Month);
    std::vector<std::string> want;
    const std::vector<std::string> common = {"CloneCreate", "LogPathSet", "LogLevelSet",
                                             "LogDefine",   "LogEnable",  "AppIconDefine"};
    for (const auto& [m, own] : k.Sisters) {
      for (const std::string& call : common) want.push_back(m + ": " + call);
      for (const std::string& call : own) want.push_back(m + ": " + call);
    }
    EXPECT_EQ(Calls(journal), want);
    for (const std::string& l : journal.Lines())
      for (const auto& [prefix, line] : k.Lines)
        if (l.rfind(prefix, 0) == 0) {
          std::string expected = line;
          const std::size_t at = expected.find("{data}");
          if (at != std::string::npos) expected.replace(at, 6, this->Data());
          EXPECT_EQ(l, expected);
        }
    if (k.AfterRaise) k.AfterRaise();
    // a second Alarm only counts
    journal.Clear();
    EXPECT_NE(dll.Alarm(), 0);
    EXPECT_NE(dll.Retreat(), 0);
    EXPECT_TRUE(journal.Lines().empty());
    // the last Retreat releases them in the same order
    EXPECT_NE(dll.Retreat(), 0);
    std::vector<std::string> order;
    for (const auto& s : k.Sisters) {
      order.push_back(s.first + ": LogDisable");
      order.push_back(s.first + ": CloneFree");
    }
    std::vector<std::string> released;
    for (const std::string& c : Calls(journal))
      if (k.ReleasesAlone || c.find("LogDisable") != std::string::npos || c.find("CloneFree") != std::string::npos)
        released.push_back(c);
    EXPECT_EQ(released, order);
    dll.Unload();
    if (k.NothingSaid) {
      EXPECT_TRUE(this->said_.said.empty());
    }
  }

  // The real libraries placed beside the build: those it binds are loaded,
  // the others not; nothing told.
  void RealSistersFound(const std::vector<std::string>& placed, const std::vector<std::string>& loaded,
                        const std::vector<std::string>& notLoaded, int year, int month) {
    for (const std::string& m : placed) this->Place({m});
    TDll dll;
    this->Raise(dll, year, month);
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    for (const std::string& m : loaded) EXPECT_NE(all.str().find("/" + m + ".so"), std::string::npos) << m;
    for (const std::string& m : notLoaded) EXPECT_EQ(all.str().find("/" + m + ".so"), std::string::npos) << m;
    EXPECT_NE(dll.Retreat(), 0);
    dll.Unload();
    EXPECT_TRUE(this->said_.said.empty());
  }
};

// The module test host as the main program drives the build.
inline void HostProtocol(const std::string& host, const std::string& library, const HostCase& k) {
  TempDir dir;
  if (k.YearFolder) std::filesystem::create_directories(dir / std::to_string(k.Year));
  const ProgramRun r = RefHostRun(dir, host, library, "", k.Arguments, k.Script);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, k.Out);
}

// ---- a build installed in a program tree ----

// The build's library in "root/WinOrvel/Dll/", loaded through its binding
// class as the main program finds it.
template <class TDll>
class InstalledModuleFixture : public HostFixture {
 protected:
  explicit InstalledModuleFixture(std::string build) : build_(std::move(build)) {}
  void SetUp() override {
    HostFixture::SetUp();
    Place(build_, "root/WinOrvel/Dll/" + build_ + ".so");
  }
  TLordFolders Folders() const {
    return {root_ + "WinOrvel/", Data(),   root_ + "System/",      root_ + "System/Kimsa/",
            root_ + "SysDll/",   "viewer", root_ + "WinOrvel/Rtf/"};
  }
  std::string Data() const { return root_ + "WinOrvel/Data/"; }
  std::string Module() const { return root_ + "WinOrvel/Dll/" + build_ + ".so"; }

  // Loaded from the installed tree as the main program finds it, its log at
  // level 10, set up in the older order; raised when asked.
  std::unique_ptr<TLordUse<TDll>> Host(int year, int month, bool alarm = true) {
    return OlderUse<TDll>([this](TDll& d) { d.AddProgramCandidates(root_ + "WinOrvel/", build_); }, log_, Folders(), "",
                          year, month, alarm);
  }
  // The clone rows of the installed library (the whole stem into 9 bytes, a
  // Retreat first), no message shown.
  void CloneRowsQuiet(const std::string& stem, const std::string& version, std::size_t versionBytes) {
    MsgScript messages(ui_);
    CloneRowsReused(RawModule(Module()), {.Stem = stem,
                                          .Version = version,
                                          .WholeCapacity = 9,
                                          .WholeAnswered = false,
                                          .RetreatFirst = true,
                                          .VersionBytes = versionBytes});
    EXPECT_TRUE(messages.Done());
  }
  // The journal's calls of one module, arguments kept.
  std::vector<std::string> Of(const std::string& module) {
    std::vector<std::string> out;
    for (const std::string& l : journal_->Lines())
      if (l.rfind(module + ": ", 0) == 0) out.push_back(l.substr(module.size() + 2));
    return out;
  }

  std::string build_;
};

}  // namespace qztest
