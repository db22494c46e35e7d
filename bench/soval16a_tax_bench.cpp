// The income-tax data sets through the built Soval16a and its binding, with
// the real Karsen16a, Tessar16a and Parvis08a beside it, windows headless,
// over a generated year of 1,000 or 10,000 cards in five departments, each
// with a salary, its tax and a standard deduction a month (three lines):
// the register of one person (the card module's question), the annual data
// of everybody with each person's rates and text (the certificates' loop),
// and the quarterly data of the year (the leave modules missing: their
// messages are closed). ns_per_line is the time over the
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

struct Year : benchtax::TYear<TDllSoval16a> {
  explicit Year(int cards) : TYear(cards) {
    QzBuildSet(QzBuildOf("Soval16a"));
    // the leave modules are not beside it: their message each month is closed
    ui->Answer(
        "FormQzMsg", [](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrCancel); }, -1);
    root = (fs::temp_directory_path() /
            ("qz_soval_tax_bench_" + std::to_string(getpid()) + "_" + std::to_string(cards)))
               .string() +
           "/";
    const std::string k = S("К"_cp);
    benchtax::YearFiles(
        root + "WinOrvel/Data/2019/", cards, karsen::TCardFields::Newer, "930",
        {{{k, S("Код"_cp)}},
         {{k, "1"}, {S("КОД"_cp), "100"}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}},
         {{k, "2"}, {S("КОД"_cp), "930"}, {S("НДФЛ"_cp), "13"}, {S("Тип"_cp), "1"}, {S("Тип1"_cp), "1"}}});
    for (const char* m : {QZ_KARSEN16A, QZ_TESSAR16A, QZ_PARVIS08A}) {
      fs::create_directories(root + "WinOrvel/Dll");
      fs::copy_file(m, root + "WinOrvel/Dll/" + fs::path(m).filename().string());
    }
    fs::create_directories(root + "log");
    dll = std::make_unique<TDllSoval16a>();
    dll->Candidates.push_back(QZ_SOVAL16A);
    dll->LoadQuiet();
    dll->SetUpLog(root + "log/", 0, plat::ui::Bitmap());
    dll->SetUpNewer({root + "WinOrvel/", root + "WinOrvel/Data/", root + "System/", root + "System/Kimsa/",
                     root + "SysDll/", "", root + "WinOrvel/Rtf/"},
                    2019, 12);
    dll->Alarm();
  }
};

Year& YearOf(int cards) { return benchtax::YearOf<Year>(cards); }

void BM_Register(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  benchtax::Register(state, *y.dll, y.Lines());
}

void BM_Annual(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  benchtax::Annual(state, *y.dll, y.cards, y.Lines());
}

void BM_Quarter(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  for (auto _ : state)
    if (y.dll->NDFL616Text().empty()) state.SkipWithError("the quarterly data failed");
  benchtax::Report(state, y.Lines());
}

BENCHMARK(BM_Register)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Annual)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Quarter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
