// The register of benefit data of a month with 500 cases of one register
// number over a personnel file of 5,000 cards of the bench's layout, built
// by the sick-leave module's register writer as its window runs it: the
// settings, the sheets and the persons read, the 147 rows of each case
// written. Prints Google Benchmark's lines, then the lines written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/personnel_files.h"
#include "library/base/QzBuild.h"
#include "library/efiles/EFFile.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Brenik16a/MainUse.h"
#include "modules/Brenik16a/MainXml.h"
#include "modules/common/settings/IniDUse.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCases = 500, kCards = 5000;

struct Month {
  Month() {
    QzBuildSet(QzBuildOf("Brenik16a"));
    root = (fs::temp_directory_path() / ("qz_brenik_bench_" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(root);
    benchcards::PersonnelFile(root + "Main.QzB", kCards);
    TQzBase b;
    benchcards::OpenNewBy(brenik16::TMainUse(), b, root + "HsAl03.QzB");
    for (int i = 0; i < kCases; ++i) {
      b.FieldsClear();
      auto set = [&](std::string_view code, const std::string& value) { b.FieldAdd(code, value); };
      set("К"_cp, std::to_string(i + 1));
      set("КОД"_cp, "2017" + std::to_string(i * (kCards / kCases)));
      set("РеНМ"_cp, "1");
      set("ПРЧ"_cp, std::to_string(i % 7));
      set("ДНБ"_cp, "01.03.2017");
      set("ДКБ"_cp, "10.03.2017");
      set("ДСРХ"_cp, "11.03.2017");
      set("СУМ1"_cp, "500000.00");
      set("СУМ2"_cp, "480000.00");
      set("ТБ1"_cp, "730");
      set("СрДн"_cp, "1342.47");
      set("РРП"_cp, "80");
      set("РеНБЛ"_cp, "2100000" + std::to_string(i));
      set("РеДБЛ"_cp, "01.03.2017");
      set("БЛКДнз"_cp, i % 3 ? "01" : "09");
      set("СМФ"_cp, "9397.29");
      set("НЧСВСЕ"_cp, "13424.70");
      b.RecordAppend();
    }
    b.BaseClose();
    TDatabaseIni ini;
    ini.SetFileName(root + "Init.QzB");
    ini.Load();
    ini.SetText("ПРД"_cp, "ООО Ромашка"_cp);
    ini.SetText("РНСХ"_cp, "7701234567");
    ini.Save();
  }
  ~Month() { fs::remove_all(root); }
  plat::ui::HeadlessScope ui;
  std::string root;
};

Month& M() {
  static Month m;
  return m;
}

int lines = 0;

void BM_Register(benchmark::State& state) {
  const brenik16::TRegisterRun run{
      "1", "15.03.2017", "1", M().root + "HsAl03.QzB", M().root + "Main.QzB", M().root + "Init.QzB", "2017_03_15"};
  for (auto _ : state) {
    TEFFileLines out;
    std::string name;
    brenik16::RegisterGenerate(run, out, name);
    lines = out.Lines.Count();
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("lines written: %d\n", lines);
  return 0;
}
