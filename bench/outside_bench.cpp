// The stand-ins of outside modules as a host calls them through their
// bindings, loaded from the staged tree:
// - Nolve08a: the monthly calculation asks Calculate_K_KKarsen for three
//   permanent rows of every card (a card parameter, another card parameter, a
//   calculation parameter). One pass = a fresh clone (every file read once)
//   and 3 x N calls; the goal is a pass over 10,000 cards under 0.3 s.
// - Dramin08a: FindTNOfK of every person, a fresh clone per pass (each card
//   found through the index once), and again on a clone that keeps them.
// Both per call should stay flat from 1,000 to 100,000 cards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/records/QzIndx.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

const std::string kK("К"_cp);

std::string Folder() {
  static const std::string dir = [] {
    const fs::path d = fs::temp_directory_path() / ("qz_outside_bench_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d.string() + "/";
  }();
  return dir;
}

void Append(TQzBase& b, const std::vector<std::pair<std::string, std::string>>& fields) {
  b.FieldsClear();
  for (const auto& [code, value] : fields) b.FieldAdd(code, value);
  b.RecordAppend();
}

void Create(TQzBase& b, const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  fs::remove(path);
  b.Assign(path);
  b.BaseCreate();
  b.BaseOpen();
  Append(b, {{kK, std::string("Код"_cp)}});
}

std::string CardKey(int i) { return std::to_string(100000 + i); }

// <data>/Nolve.QzB, <data>/2016/Karsen03.QzB of n cards, <data>/2016/Nubra03.QzB.
std::string NolveData(int n) {
  const std::string data = Folder() + "nolve" + std::to_string(n) + "/";
  if (fs::exists(data)) return data;
  TQzBase b;
  Create(b, data + "Nolve.QzB");
  const std::string name("НАЗ"_cp), source("ИСТ"_cp), factor("МНЖ"_cp);
  Append(b, {{kK, "1"}, {name, "a"}, {source, std::string("ОКЛ"_cp)}, {factor, "1"}});
  Append(b, {{kK, "2"}, {name, "b"}, {source, std::string("ОНАД"_cp)}, {factor, "0.5"}});
  Append(b, {{kK, "3"}, {name, "c"}, {source, std::string("ППРЕМ"_cp)}, {factor, "2"}});
  b.BaseClose();
  Create(b, data + "2016/Karsen03.QzB");
  for (int i = 0; i < n; ++i) {
    std::vector<std::pair<std::string, std::string>> card = {{kK, CardKey(i)},
                                                             {std::string("ФИО"_cp), "Name " + std::to_string(i)}};
    for (std::string_view code : {"ОКЛ"_cp, "ОНАД"_cp, "ОРК"_cp}) {
      card.emplace_back(std::string("ДПК"_cp), "1");
      card.emplace_back(std::string("КДП"_cp), std::string(code));
      card.emplace_back(std::string("СДП"_cp), std::to_string(20000 + i % 5000));
    }
    Append(b, card);
  }
  b.BaseClose();
  Create(b, data + "2016/Nubra03.QzB");
  Append(b, {{kK, "1"}, {std::string("КОД"_cp), std::string("ППРЕМ"_cp)}, {std::string("СУМ"_cp), "1500"}});
  b.BaseClose();
  return data;
}

// <data>/2016/Main.QzB of n cards and its index.
std::string DraminData(int n) {
  const std::string data = Folder() + "dramin" + std::to_string(n) + "/";
  if (fs::exists(data)) return data;
  const std::string path = data + "2016/Main.QzB";
  TQzBase b;
  Create(b, path);
  Append(b, {{std::string("Г"_cp), " "}, {std::string("Н"_cp), "root"}});
  for (int i = 0; i < n; ++i)
    Append(b, {{kK, CardKey(i)},
               {std::string("П"_cp), " "},
               {std::string("ФН"_cp), std::to_string(i + 1)},
               {std::string("ФФ"_cp), "Surname" + std::to_string(i)},
               {std::string("ФИ"_cp), "Name"},
               {std::string("ФО"_cp), "Patronymic"}});
  b.BaseClose();
  b.BaseOpen();
  b.RecordGo(1);
  TQzIndUs index;
  index.SetBaseName(path);
  index.IndxBuild(&b);
  b.BaseClose();
  return data;
}

template <class TDll>
void Load(TDll& dll, const char* file, const std::string& data) {
  dll.Candidates.push_back(std::string(QZ_STAGE_DIR) + "/" + file);
  dll.LoadQuiet();
  dll.PathDataSet(data);
  dll.YearSet(2016);
  dll.MonthSet(3);
}

void NolveMonthlyPass(benchmark::State& state) {
  const int n = int(state.range(0));
  TDllNolve08a nolve;
  Load(nolve, "WinOrvel/Dll/Nolve08a.so", NolveData(n));
  std::string sum;
  for (auto _ : state) {
    nolve.Alarm();
    for (int i = 0; i < n; ++i)
      for (const char* type : {"1", "2", "3"}) nolve.Calculate_K_KKarsen(type, CardKey(i), sum);
    nolve.Retreat();
  }
  if (sum != "3000.00") state.SkipWithError("unexpected sum");
  state.counters["per call"] = benchmark::Counter(double(3 * n), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

void DraminNumbers(benchmark::State& state, bool kept) {
  const int n = int(state.range(0));
  TDllDramin08a dramin;
  Load(dramin, "Bestor/Dramin08a.so", DraminData(n));
  std::string number;
  if (kept) {
    dramin.Alarm();
    for (int i = 0; i < n; ++i) number = dramin.FindTNOfK(CardKey(i), "");  // every card kept
  }
  for (auto _ : state) {
    if (!kept) dramin.Alarm();
    for (int i = 0; i < n; ++i) number = dramin.FindTNOfK(CardKey(i), "");
    if (!kept) dramin.Retreat();
  }
  if (number != std::to_string(n)) state.SkipWithError("unexpected number");
  if (kept) dramin.Retreat();
  state.counters["per call"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
void DraminNumbersFresh(benchmark::State& state) { DraminNumbers(state, false); }
void DraminNumbersKept(benchmark::State& state) { DraminNumbers(state, true); }

BENCHMARK(NolveMonthlyPass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DraminNumbersFresh)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DraminNumbersKept)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The builds of a host program that reads and writes record files.
  QzBuild build;
  build.generation = TQzGeneration::Newer;
  QzBuildSet(build);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
