#pragma once
// An import killed as a program is killed mid-way, at each of the places it
// lets messages through in turn: the run goes in a child process that kills
// itself at its n-th pump; the parent then looks at the year folder (the
// next start's look, which puts the bases back) and compares the card bases
// with those before the run, byte for byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "library/records/QzBase.h"

namespace qztest {

// The card bases and their indexes in a year folder (native path), by name.
inline std::map<std::string, std::string> YearBases(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name.find("SocProf") == std::string::npos) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// How two sets of bases differ ("" when they do not): the names that
// differ, not the bytes.
inline std::string BasesDiffer(const std::map<std::string, std::string>& a,
                               const std::map<std::string, std::string>& b) {
  std::string out;
  for (const auto& [name, bytes] : a)
    if (!b.count(name)) out += name + " gone; ";
    else if (b.at(name) != bytes) out += name + " changed; ";
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) out += name + " made; ";
  return out;
}

// The pump a killed run is given: its n-th call kills the process.
inline int& KillCountdown() {
  static int left = -1;
  return left;
}
inline void KillingPump() {
  int& left = KillCountdown();
  if (left >= 0 && left-- == 0) raise(SIGKILL);
}

// body in a child process killed at its n-th KillingPump; true when it was
// killed, false when it ran to its end. At a pump the run is inside no use
// of a file it shares with this process, so no lock of a shared file
// outlives the child.
inline bool RunKilledAt(int n, const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    KillCountdown() = n;
    body();
    std::_Exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The hold bytes a killed run left in the record files of a folder (native
// path) given back, as the library's question after a crash lets the user
// give them back ("Разрешить").
inline void HoldBytesFreed(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (!e.is_regular_file() || e.path().extension() != ".QzB") continue;
    TQzBase b;
    b.Assign(e.path().string());
    b.BaseHoldFree();
  }
}

// The run killed at its first pump, then its second, and so on until it runs
// to its end. After each kill the hold bytes it left in the payroll's files
// are given back, and `look` (the next start's look at the year folder)
// leaves the bases as they were before the run; the number of kills after
// which the look put the bases back is returned.
inline int EveryKillPutsTheBasesBack(const std::string& folder, const std::string& payroll,
                                     const std::function<void()>& run, const std::function<void()>& look) {
  const std::map<std::string, std::string> before = YearBases(folder);
  int restored = 0;
  for (int n = 0; n < 10000; ++n) {
    SCOPED_TRACE("killed at pump " + std::to_string(n));
    if (!RunKilledAt(n, run)) break;
    HoldBytesFreed(payroll);
    if (std::filesystem::exists(folder + "Import._Run")) ++restored;
    look();
    EXPECT_FALSE(std::filesystem::exists(folder + "Import._Run"));
    EXPECT_EQ(BasesDiffer(before, YearBases(folder)), "");
    if (::testing::Test::HasFailure()) break;
  }
  return restored;
}

}  // namespace qztest
