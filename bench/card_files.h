#pragma once
// Record files the benchmarks fill: employee card files (a new file of the
// newer field set, opened for appending, and one row of a card), a month's
// totals file of a generated tax year, any file made by its record class
// (opened, or with generated records), any file of given records, and the
// kept fixtures and per-item counters of the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzBase.h"
#include "library/records/QzFresh.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/totals/Totals.h"
#include "orvel/HeadVar.h"
#include "platform/codepage.h"

namespace benchcards {

// The values of one row group of a record in writing order.
inline void Cells(TQzBase& b, std::initializer_list<std::pair<std::string_view, std::string>> cells) {
  for (const auto& [code, value] : cells) b.FieldAdd(code, value);
}

inline void Row(TQzBase& b, karsen::TGroupIndex group, std::initializer_list<std::string> cells) {
  std::size_t i = 0;
  for (const std::string& v : cells) b.FieldAdd(karsen::kGroups[group].Codes[i++], v);
}

// Makes the file at path by its record class (folders made) and opens it in b.
template <class TUse>
void OpenNewBy(TUse&& use, TQzBase& b, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  use.SetFileName(path);
  use.BasePrepare(true, true, true);
  b.Assign(path);
  b.BaseOpen();
}

// Makes the card file at path with its header (folders made) and opens it in b.
inline void OpenNew(TQzBase& b, const std::string& path) {
  OpenNewBy(karsen::TMainUse(karsen::TCardFields::Newer), b, path);
}

// A card file of persons 1..n, each keyed and numbered by its number, in
// departments 1..departments in turn.
inline void PeopleCards(const std::string& path, int persons, int departments = 10) {
  TQzBase b;
  OpenNew(b, path);
  for (int i = 0; i < persons; ++i) {
    b.FieldsClear();
    b.FieldAdd("К"_cp, std::to_string(i + 1));
    b.FieldAdd("ТНОМ"_cp, std::to_string(i + 1));
    b.FieldAdd("ФИО"_cp, std::string("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
    b.FieldAdd("ОТД"_cp, std::to_string(i % departments + 1));
    b.RecordAppend();
  }
  b.BaseClose();
}

// A month's totals file of a generated year: for each card 1..cards a salary
// (code 100) in department 1 + i % 5, its tax (930, or the code given) after
// the standard deduction, and the deduction 126 of 1400.
inline void TaxMonth(const std::string& path, int cards, const std::string& tax = "930") {
  soval::TMainUse use;
  use.SetFileName(path);
  use.BasePrepare(true, true, true);
  use.Hold();
  for (int i = 1; i <= cards; ++i) {
    soval::TTotalsLine l;
    l.Kod = std::to_string(i), l.Otd = std::to_string(1 + i % 5);
    l.Nach = "100", l.Sum = std::to_string(20000 + i % 5000);
    soval::TotalsLineAppend(use, l);
    l.Nach = tax, l.Sum = std::to_string((20000 + i % 5000 - 1400) * 13 / 100);
    soval::TotalsLineAppend(use, l);
    l.Nach.clear(), l.Sum.clear(), l.Kvych = "126", l.Svych = "1400";
    soval::TotalsLineAppend(use, l);
  }
  use.Release();
}

// A new file made by its record class (constructed with the path), then the
// records, each filled by fill(record, its index).
template <class TUse>
void MakeFile(const std::string& path, int records, const std::function<void(TQzBase&, int)>& fill) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  TUse use(path);
  use.BasePrepare(true, true, true);
  TQzBase b;
  b.Assign(path);
  b.BaseOpen();
  for (int i = 0; i < records; ++i) {
    b.FieldsClear();
    fill(b, i);
    b.RecordAppend();
  }
  b.BaseClose();
}

// A new record file with these records, each its (code, value) pairs (the
// first usually a header record), folders made as needed.
template <class Records>
void WriteRecords(const std::string& path, const Records& records) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  TQzBase b;
  b.Assign(path);
  b.BaseCreate();
  b.BaseOpen();
  for (const auto& r : records) {
    b.FieldsClear();
    for (const auto& [code, value] : r) b.FieldAdd(code, value);
    b.RecordAppend();
  }
  b.BaseClose();
}

// The main program's tree below root (ending with "/") for a document
// printed through the modules: the built modules linked into WinOrvel/Dll,
// (from the build's folder dll), the folders, an "xdg-open" that does
// nothing first on the PATH, and the program's folders and working period in hv.
inline void OrvelTreeMake(const std::string& root, const std::string& dll, std::initializer_list<const char*> modules,
                          THeadVar& hv, const std::string& year, const std::string& month) {
  namespace fs = std::filesystem;
  fs::create_directories(root + "WinOrvel/Dll");
  for (const char* m : modules) fs::create_symlink(dll + "/" + m + ".so", root + "WinOrvel/Dll/" + m + ".so");
  for (const char* f : {"log", "System", "SysDll", "Rtf", "bin"}) fs::create_directories(root + f);
  std::ofstream(root + "bin/xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(root + "bin/xdg-open", fs::perms::owner_all);
  setenv("PATH", (root + "bin:" + (std::getenv("PATH") ? std::getenv("PATH") : "")).c_str(), 1);
  hv.PathApp = root + "WinOrvel/";
  hv.PathData = root + "WinOrvel/Data/";
  hv.PathSystem = root + "System/";
  hv.PathKimsa = root + "System/Kimsa/";
  hv.PathSysDll = root + "SysDll/";
  hv.PathLog = root + "log/";
  hv.PathPrn = root + "Rtf/";
  hv.Year = year;
  hv.Month = month;
}

// A built module loaded through its binding from path and set up over the
// host's folders under root (the print program given) for the year and
// month; true when it rose.
template <class TDll>
bool HostOpen(TDll& host, const char* path, const std::string& root, const std::string& viewer, int year, int month) {
  host.Candidates.push_back(path);
  host.LoadQuiet();
  host.SetUpNewer({root + "WinOrvel/", root + "WinOrvel/Data/", root + "System/", root + "System/Kimsa/",
                   root + "SysDll/", viewer, root + "WinOrvel/Rtf/"},
                  year, month);
  return host.Alarm() != 0;
}

// The fixture of that size, made at its first use and kept for the run.
template <class T>
T& Kept(int size) {
  static std::map<int, std::unique_ptr<T>> made;
  auto& p = made[size];
  if (!p) p = std::make_unique<T>(size);
  return *p;
}

// The records of a file after its header record; -1 when it does not open.
inline std::int64_t Records(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return -1;
  std::int64_t n = 0;
  if (b.RecordGo(1))
    while (b.RecordNext()) ++n;
  b.BaseClose();
  return n;
}

// The floor of a job that reads the file at path: the engine's walk of it,
// every record after the header record read.
inline void EngineWalk(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    int records = 0;
    if (!QzFileRecordsEach(path, 1, [&](TQzBase&) { ++records; })) state.SkipWithError("the file was not walked");
    benchmark::DoNotOptimize(records);
  }
}

// Runs the benchmarks that add(n) registers for each size, the cases of one
// size one after the other (so that one size's files are made at a time
// unless the repetitions are interleaved).
inline int RunSized(int argc, char** argv, std::initializer_list<int> sizes, const std::function<void(int)>& add) {
  for (const int n : sizes) add(n);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The time per item of a pass over `items`.
inline void PerItem(benchmark::State& state, const char* name, int items) {
  state.counters[name] = benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

}  // namespace benchcards
