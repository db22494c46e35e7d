// The 2010 build's summary card of 1,000 persons for December: every card
// (payments in every month, one pension exemption, one territorial one)
// gathered under the 2010 rules over the installed rate tables, added into
// the sum table and written as the summary card.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/base/QzFile.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/OlderPrint.h"
#include "modules/Tiral/PrintDocuments.h"

namespace {

namespace fs = std::filesystem;
namespace older = tiral::older;

class Rows final : public tiral::TPrintRows {
 public:
  std::vector<std::unique_ptr<TQzBFieldList>> Cards;
  older::TOlderCalc Calc;
  older::TOlderGather In;
  tiral::CardPrintMatrix M;
  tiral::CardExemptMatrix E;
  std::int32_t Count() override { return std::int32_t(Cards.size()); }
  bool Passes(std::int32_t) override { return true; }
  const tiral::CardPrintMatrix& Gather(std::int32_t row) override {
    std::string tariff;
    older::GatherCardPrint(Calc, In, Cards[std::size_t(row)].get(), M, E, tariff);
    return M;
  }
  bool Travm(std::int32_t, tiral::TTravmData&, const tiral::CardPrintMatrix*&) override { return false; }
  std::string TabNumber(std::int32_t) override { return {}; }
  std::string Name(std::int32_t) override { return {}; }
  bool Next() override {
    tiral::TRateTablesKept::LookAgain();
    return true;
  }
};

tiral::TExemptRow Exempt(const std::string& code) {
  tiral::TExemptRow r;
  r.Code = code;
  for (auto& m : r.Months) m = "1000.00";
  r.Cap = " ";
  return r;
}

void BM_OlderSummaryCard(benchmark::State& state) {
  const std::string root =
      (fs::temp_directory_path() / ("qz_tiral_older_summary_" + std::to_string(getpid()))).string() + "/";
  fs::create_directories(root + "System");
  for (const char* t : {"VozPf", "Brimo", "FssTax"})
    fs::copy_file(std::string(QZ_STAGE_DIR) + "/System/" + t + ".QzB", root + "System/" + t + ".QzB",
                  fs::copy_options::overwrite_existing);
  Rows rows;
  rows.Calc.Rules = &older::Rules2010();
  rows.Calc.System = root + "System/";
  rows.Calc.Year = "2010";
  rows.Calc.BornOf = [](std::string_view) { return std::string("19800115"); };
  rows.In.Month = 12;
  rows.In.LimitPF = "415000";
  rows.In.Ask = [] { return true; };
  for (std::size_t i = 0; i < std::size_t(state.range(0)); ++i) {
    TQzBFieldList& c = *rows.Cards.emplace_back(std::make_unique<TQzBFieldList>());
    c.FieldAdd(tiral::kCardKey, std::to_string(i + 1));
    c.FieldAdd(tiral::kCardPerson, std::to_string(i + 1));
    c.FieldAdd(tiral::kCardTariff, "01");
    for (int m = 1; m <= 12; ++m) c.FieldAdd(tiral::AmountCode(m), std::to_string(30000 + int(i) * 10) + ".00");
    tiral::GroupRowsWrite(c, tiral::kGroupPfrf, {Exempt("9.2")});
    tiral::GroupRowsWrite(c, tiral::kGroupTo, {Exempt("9.3.1")});
  }
  const std::string file = root + "Ulmar.rtf";
  for (auto _ : state) {
    const tiral::TRateTablesKept kept;
    tiral::CardPrintMatrix sum;
    tiral::SummarySum(rows, sum);
    TQzFile f;
    f.Assign(file);
    f.CreateNew();
    f.OpenReadWrite();
    tiral::PrnSummaryCard(f, {}, tiral::kCardLabels212, sum, "", "", older::SummaryHeadRatesOlder("3.1", "2"));
    f.Close();
    benchmark::DoNotOptimize(sum);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_OlderSummaryCard)->Arg(1000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
