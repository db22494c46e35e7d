// Reading every record of a record file against the floor of reading the same
// file with plain read() calls, in one run, for 1,000, 10,000 and 100,000
// records of ten text fields (two blocks each); and finding the last record
// by a field value, on the record file's side only.
//
// The floor is read() of the whole file into a buffer made beforehand (open,
// read, close), timed back to back before the walk, the median of 21. Reported
// time is the walk's: every record read and one field taken from each; the
// counters give the floor and walk / floor.
//
// ReadAll keeps the file open for work across iterations, as a program that
// reads it again and again does; OpenReadAllClose opens and closes it each
// time, so the walk also reads the file's pages.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/records/QzBase.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kCodes[] = {
    std::string("К"_cp),   std::string("ТНОМ"_cp), std::string("Ф"_cp),   std::string("И"_cp),   std::string("О"_cp),
    std::string("ОТД"_cp), std::string("ДОЛ"_cp),  std::string("ОКЛ"_cp), std::string("ДАТ"_cp), std::string("СЧ"_cp)};
const std::string& kTaken = kCodes[5];

std::string PathFor(int n) {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("qzread_bench_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return (dir / ("read" + std::to_string(n) + ".QzB")).string();
}

// A closed file of n records, made once per n.
const std::string& Made(int n) {
  static std::vector<std::pair<int, std::string>> made;
  for (const auto& [count, path] : made)
    if (count == n) return path;
  TQzBase b;
  b.Assign(PathFor(n));
  b.BaseCreate();
  b.BaseOpen();
  const std::string words[] = {std::string("Иванов"_cp), std::string("Петр"_cp), std::string("Сергеевич"_cp),
                               std::string("инженер"_cp)};
  for (int i = 0; i < n; ++i) {
    b.FieldsClear();
    const std::string values[] = {std::to_string(i),
                                  std::to_string(1000 + i),
                                  words[0] + std::to_string(i % 977),
                                  words[1],
                                  words[2],
                                  std::string("D").append(std::to_string(i)),
                                  words[3],
                                  std::to_string(20000 + i % 5000) + ".00",
                                  "20190307",
                                  std::string("70.1.").append(std::to_string(i % 90))};
    for (int f = 0; f < 10; ++f) b.FieldAdd(kCodes[f], values[f]);
    b.RecordAppend();
  }
  b.BaseClose();
  made.emplace_back(n, PathFor(n));
  return made.back().second;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The whole file with read() into buf; its length.
std::size_t ReadFile(const std::string& path, std::vector<char>& buf) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::size_t done = 0;
  for (ssize_t r; (r = ::read(fd, buf.data() + done, buf.size() - done)) > 0;) done += std::size_t(r);
  ::close(fd);
  return done;
}

// Every record read, one field taken from each; how many were read.
int Walk(TQzBase& b) {
  int count = 0;
  b.GoSystem();
  while (b.RecordNext()) {
    b.RecordRead();
    count += !b.FieldGet(kTaken, "").empty();
  }
  return count;
}

// The floor, then the walk in each iteration; `walk` gives the records read.
template <class W>
void AgainstRead(benchmark::State& st, const std::string& path, W&& walk) {
  const int n = int(st.range(0));
  std::vector<char> buf(std::size_t(fs::file_size(path)) + 1);
  std::vector<double> floors;
  for (int i = 0; i < 21; ++i) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ReadFile(path, buf));
    floors.push_back(Seconds(Clock::now() - t0));
  }
  std::nth_element(floors.begin(), floors.begin() + 10, floors.end());
  double walked = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    const int count = walk();
    const double t = Seconds(Clock::now() - t0);
    if (count != n) st.SkipWithError("records missing");
    walked += t;
    st.SetIterationTime(t);
  }
  st.counters["read_us"] = floors[10] * 1e6;
  st.counters["ratio"] = walked / double(st.iterations()) / floors[10];
  st.counters["file_MB"] = double(buf.size() - 1) / 1e6;
}

void ReadAll(benchmark::State& st) {
  const std::string& path = Made(int(st.range(0)));
  TQzBase b;
  b.Assign(path);
  b.BaseOpen();
  AgainstRead(st, path, [&] { return Walk(b); });
  b.BaseClose();
}

void OpenReadAllClose(benchmark::State& st) {
  const std::string& path = Made(int(st.range(0)));
  AgainstRead(st, path, [&] {
    TQzBase b;
    b.Assign(path);
    b.BaseOpen();
    const int count = Walk(b);
    b.BaseClose();
    return count;
  });
}

// The last record found by the value of its sixth field, from the first.
void Find(benchmark::State& st) {
  const int n = int(st.range(0));
  TQzBase b;
  b.Assign(Made(n));
  b.BaseOpen();
  const std::string wanted = std::string("D").append(std::to_string(n - 1));
  for (auto _ : st) {
    b.GoSystem();
    if (!b.RecordFind(kTaken, wanted)) st.SkipWithError("not found");
  }
  b.BaseClose();
}

}  // namespace

int main(int argc, char** argv) {
  QzBuild build;
  build.generation = TQzGeneration::Newer;
  QzBuildSet(build);
  for (auto* run : {benchmark::RegisterBenchmark("ReadAll", ReadAll),
                    benchmark::RegisterBenchmark("OpenReadAllClose", OpenReadAllClose)})
    run->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Find", Find)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(fs::path(PathFor(0)).parent_path(), ec);
  return 0;
}
