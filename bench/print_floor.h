#pragma once
// The engine's floor of a print, measured beside the print in the same
// benchmark: what the print cannot do without, through the engine's own
// calls. Every record of the card base read, every rate table it asks read
// once, and the document's bytes written anew as one text into a file of
// its own. The counters give the print's and the floor's processor time
// and their ratio.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "library/base/QzFile.h"
#include "library/records/QzBase.h"
#include "modules/common/QzPrint.h"

namespace benchfloor {

inline double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Every record after the header read; the count of those read.
inline std::int64_t ReadAll(const std::string& path) {
  TQzBase b;
  b.Assign(path);
  if (!b.BaseOpen()) return -1;
  std::int64_t n = 0;
  if (b.RecordGo(1))
    while (b.RecordNext())
      if (b.RecordRead()) ++n;
  b.BaseClose();
  return n;
}

inline std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TFloor {
  std::vector<std::string> Reads;  // the card base and the tables
  std::string Document;            // the bytes the print wrote
  std::string Into;                // the floor's own file
  // The floor once; false when a file did not read or the bytes did not go out.
  bool Run() const {
    for (const std::string& path : Reads)
      if (ReadAll(path) < 0) return false;
    return QzDocumentWrite(Into, [&](TQzFile& f) { f.WriteStr(Document); });
  }
};

// The print's processor time a run from the timed loop (`jobSeconds` over
// its iterations), then the floor's (the median of five runs), as counters
// job_ms, floor_ms and ratio.
inline void Report(benchmark::State& state, double jobSeconds, const TFloor& floor) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    const double start = ProcessSeconds();
    if (!floor.Run()) {
      state.SkipWithError("the floor did not run");
      return;
    }
    runs.push_back(ProcessSeconds() - start);
  }
  std::sort(runs.begin(), runs.end());
  const double job = jobSeconds / double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["job_ms"] = job * 1e3;
  state.counters["floor_ms"] = runs[2] * 1e3;
  state.counters["ratio"] = runs[2] > 0 ? job / runs[2] : 0;
}

}  // namespace benchfloor
