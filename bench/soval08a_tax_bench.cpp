// The income-tax data sets of the older build through the built Soval08a and
// its binding, with the real Karsen08a, Tessar12a and Parvis08a beside it,
// windows headless, over a generated year of 1,000 or 10,000 cards in five
// departments, each with a salary, its tax (82) and a standard deduction a
// month (three lines): the register of one person (the card module's
// question) and the 2-NDFL data of 2015 of everybody with each person's
// rates and text (the certificates' loop). ns_per_line is the time over the
// year's totals lines: it should not grow with the number of persons.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/tax_year.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

struct Year : benchtax::TYear<TDllSoval08a> {
  explicit Year(int cards) : TYear(cards) {
    QzBuildSet(QzBuildOf("Soval08a"));
    root = (fs::temp_directory_path() /
            ("qz_soval08_tax_bench_" + std::to_string(getpid()) + "_" + std::to_string(cards)))
               .string() +
           "/";
    const std::string k = S("К"_cp);
    benchtax::YearFiles(root + "WinOrvel/Data/2015/", cards, karsen::TCardFields::Older, "820",
                        {{{k, S("Код"_cp)}},
                         {{k, "1"}, {S("КОД"_cp), "100"}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}},
                         {{k, "2"}, {S("КОД"_cp), "820"}}});
    for (const char* m : {QZ_KARSEN08A, QZ_TESSAR12A, QZ_PARVIS08A}) {
      fs::create_directories(root + "WinOrvel/Dll");
      fs::copy_file(m, root + "WinOrvel/Dll/" + fs::path(m).filename().string());
    }
    fs::create_directories(root + "log");
    dll = std::make_unique<TDllSoval08a>();
    dll->Candidates.push_back(QZ_SOVAL08A);
    dll->LoadQuiet();
    dll->SetUpLog(root + "log/", 0, plat::ui::Bitmap());
    dll->SetUpOlder({root + "WinOrvel/", root + "WinOrvel/Data/", root + "System/", root + "System/Kimsa/",
                     root + "SysDll/", "", root + "WinOrvel/Rtf/"},
                    "", 2015, 12);
    dll->Alarm();
  }
};

Year& YearOf(int cards) { return benchtax::YearOf<Year>(cards); }

void BM_Register08(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  benchtax::Register(state, *y.dll, y.Lines());
}

void BM_Annual08(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  benchtax::Annual(state, *y.dll, y.cards, y.Lines());
}

BENCHMARK(BM_Register08)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Annual08)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
