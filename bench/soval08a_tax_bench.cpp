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

#include "bench/card_files.h"
#include "library/base/QzBuild.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "modules/Karsen/MainUse.h"
#include "modules/common/totals/Totals.h"
#include "platform/codepage.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

using Fields = std::vector<std::pair<std::string, std::string>>;
std::string S(std::string_view t) { return std::string(t); }

std::string Two(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

struct Year {
  explicit Year(int cards) : cards(cards) {
    QzBuildSet(QzBuildOf("Soval08a"));
    root = (fs::temp_directory_path() / ("qz_soval08_tax_bench_" + std::to_string(getpid()) + "_" +
                                         std::to_string(cards)))
               .string() +
           "/";
    const std::string data = root + "WinOrvel/Data/2015/";
    fs::create_directories(data);
    {
      TQzBase b;
      benchcards::OpenNewBy(karsen::TMainUse(karsen::TCardFields::Older), b, data + "Karsen01.QzB");
      for (int i = 1; i <= cards; ++i) {
        b.FieldsClear();
        b.FieldAdd(S("К"_cp), std::to_string(i));
        b.FieldAdd(S("ТНОМ"_cp), std::to_string(i));
        b.FieldAdd(S("ФИО"_cp), S("ИВАНОВ ПЕТР "_cp) + std::to_string(i % 977));
        b.FieldAdd(S("ФК"_cp), "|G" + std::to_string(i));
        b.RecordAppend();
      }
      b.BaseClose();
    }
    const std::string k = S("К"_cp);
    std::vector<Fields> departments = {{{k, S("Код"_cp)}, {S("НАЗ"_cp), S("Название"_cp)}, {S("ТРР"_cp), S("Код ОКТМО"_cp)},
                                        {S("КПП"_cp), S("КПП"_cp)}}};
    for (int d = 1; d <= 5; ++d)
      departments.push_back({{k, std::to_string(d)}, {S("НАЗ"_cp), "D" + std::to_string(d)},
                             {S("ТРР"_cp), "4500" + std::to_string(d)}, {S("КПП"_cp), d % 2 ? std::string("7701") : std::string()}});
    for (int m = 1; m <= 12; ++m) {
      if (m > 1) fs::copy_file(data + "Karsen01.QzB", data + "Karsen" + Two(m) + ".QzB");
      benchcards::WriteRecords(data + "Parvis" + Two(m) + ".QzB", departments);
      benchcards::TaxMonth(data + "Soval" + Two(m) + ".QzB", cards, "820");
    }
    const std::vector<Fields> book = {{{k, S("Код"_cp)}},
                                      {{k, "1"}, {S("КОД"_cp), "100"}, {S("НДФЛ"_cp), "13"}, {S("НУД"_cp), "2000"}},
                                      {{k, "2"}, {S("КОД"_cp), "820"}}};
    benchcards::WriteRecords(data + "Tessar.QzB", book);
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
  ~Year() {
    dll->Retreat();
    dll->LogDisable();
    dll->Unload();
    fs::remove_all(root);
  }
  double Lines() const { return 36.0 * cards; }
  plat::ui::HeadlessScope ui;
  int cards;
  std::string root;
  std::unique_ptr<TDllSoval08a> dll;
};

Year& YearOf(int cards) {
  static std::unique_ptr<Year> year;
  if (!year || year->cards != cards) {
    year.reset();
    year = std::make_unique<Year>(cards);
  }
  return *year;
}

void Report(benchmark::State& state, double lines) {
  state.counters["ns_per_line"] =
      benchmark::Counter(lines * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Register08(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  Ndfl116Data data;
  for (auto _ : state) {
    if (y.dll->NDFL1CalculateOfQKBestor("\rG7") == 0 || !y.dll->NDFL116Read("G7", "13", data))
      state.SkipWithError("the register failed");
    y.dll->NDFL1Free();
  }
  Report(state, y.Lines());
}

void BM_Annual08(benchmark::State& state) {
  Year& y = YearOf(int(state.range(0)));
  Ndfl215Data data;
  StrList rates;
  for (auto _ : state) {
    // an empty list takes everybody
    if (y.dll->FuncCloneText("NDFL215Calculate", "") == 0) state.SkipWithError("the annual data failed");
    for (int i = 1; i <= y.cards; ++i) {
      const std::string key = "G" + std::to_string(i);
      if (!y.dll->NDFL215TaxList(key, rates) || !y.dll->NDFL215Read(key, "13", data))
        state.SkipWithError("a person's text failed");
    }
    y.dll->NDFL215Free();
  }
  Report(state, y.Lines());
}

BENCHMARK(BM_Register08)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Annual08)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
